#include "analysis/solver/RunContextLog.h"

#include <algorithm>

namespace kp::solver {

namespace {

// Number of characters (code points) of a UTF-8 text: every byte that does not continue a sequence.
std::size_t characterCount(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

std::string formatLogLine(const std::string& text, const std::string& timeText) {
    constexpr std::size_t lastColumn = 62;
    const std::size_t used = characterCount(text) + characterCount(timeText);
    std::string line = text;
    if (used < lastColumn)
        line.append(lastColumn - used, ' ');
    line += timeText;
    return line;
}

bool RecordingRunLog::contains(const std::string& text) const {
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const Line& l) { return l.text == text; });
}

} // namespace kp::solver
