/*
 * Sets a log line's time at the right edge and finds recorded lines by their exact text.
 */
#include "analysis/solver/RunContextLog.h"

#include "shared/util/Utf8Text.h"

#include <algorithm>

namespace kp::solver {

std::string formatLogLine(const std::string& text, const std::string& timeText) {
    constexpr std::size_t lastColumn = 62;
    const std::size_t used = soKyTu(text) + soKyTu(timeText);
    std::string line = text;
    // Compared before subtracting, since the unsigned difference would wrap to a huge count.
    if (used < lastColumn)
        line.append(lastColumn - used, ' ');
    line += timeText;
    return line;
}

bool RecordingRunLog::contains(const std::string& text) const {
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const Line& l) { return l.text == text; });
}

} // namespace kp::solver
