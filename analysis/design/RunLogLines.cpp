/*
 * Turns the messages of a run into fixed-width rows and keeps them for a window to show. A message
 * first has its file names replaced, is then laid out by kind and appended, while kind 7
 * overwrites a row instead. The number of rows and the line counter are separate state, since a
 * rewrite past the end adds a row without moving the counter.
 */
#include "analysis/design/RunLogLines.h"

#include "shared/util/Utf8Text.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

namespace kp::design {

namespace {

// Text already at or past `width` comes back whole, never cut; the early return also keeps the
// unsigned `width - n` from wrapping.
std::string padded(const std::string& text, std::size_t width, char fill) {
    const std::size_t n = soKyTu(text);
    return n >= width ? text : text + std::string(width - n, fill);
}

} // namespace

std::string formatRunLogLine(int kind, const std::string& text, const std::string& timeText) {
    const auto width = static_cast<std::size_t>(DoRongDongNhatKy);
    switch (kind) {
    case 1:
        return solver::formatLogLine(text, timeText);
    case 2:
        return padded(text, width, '=');
    case 4:
        return padded(text, 60, ' ') + "OK";
    case 6: {
        const std::size_t n = soKyTu(text);
        if (n >= width)
            return text;
        // Half to even: 1.5 -> 2, 2.5 -> 2.
        const auto side = static_cast<std::size_t>(std::nearbyint(static_cast<double>(width - n) / 2.0));
        // With 59 characters the side is 1.5, rounded to 2, and the row is 63 wide; with 57 it is
        // 2.5, also 2, giving 61.
        return std::string(side, ' ') + text + std::string(side, ' ');
    }
    case 8:
        return padded(text, 56, ' ') + "Có lỗi";
    default:
        return text;
    }
}

std::string localTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &local);
    return buf;
}

RunLogLines::RunLogLines(std::function<std::string()> timeText) : m_timeText(std::move(timeText)) {
    if (!m_timeText)
        m_timeText = localTimeText;
}

std::string RunLogLines::shownNames(std::string text) const {
    if (m_runName.empty())
        return text;
    // The search resumes after the inserted name, so a user name that itself contains the run name
    // cannot loop forever.
    for (std::size_t at = text.find(m_runName); at != std::string::npos; at = text.find(m_runName, at)) {
        const std::size_t end = at + m_runName.size();
        if (end < text.size() && (text[end] == '.' || text[end] == '_')) {
            text.replace(at, m_runName.size(), m_userName);
            at += m_userName.size();
        } else {
            at = end;
        }
    }
    return text;
}

void RunLogLines::addchuoi(int kind, const std::string& written) {
    // Names are replaced before the padding is worked out, because the replacement changes the
    // length.
    const std::string text = shownNames(written);
    if (kind == 7) {
        // With 3 rows and the counter at 3, the first kind-7 line adds row 3 and the next one
        // overwrites it.
        m_selected = m_counter;
        rewriteRow(m_counter, text);
        return;
    }
    const std::string timeText = kind == 1 ? m_timeText() : std::string();
    std::string tail;
    if (kind == 1)
        tail = timeText;
    else if (kind == 4)
        tail = "OK";
    else if (kind == 8)
        tail = "Có lỗi";
    append({formatRunLogLine(kind, text, timeText), kind == 5, std::move(tail)});
}

std::string RunLogLines::Row::body() const {
    std::string b = text;
    // The size test comes first so that the subtraction cannot wrap.
    if (!tail.empty() && b.size() >= tail.size() && b.compare(b.size() - tail.size(), tail.size(), tail) == 0)
        b.resize(b.size() - tail.size());
    while (!b.empty() && b.back() == ' ')
        b.pop_back();
    return b;
}

void RunLogLines::append(Row row) {
    m_rows.push_back(std::move(row));
    ++m_counter;
    m_selected = m_counter - 1;
    changed(lastRow());
}

void RunLogLines::rewriteRow(int row, const std::string& written) {
    if (row < 0)
        return;
    const std::string text = shownNames(written);
    // The new row goes at the end whatever index was asked: row 9 of a 3-row log becomes row 3.
    if (row >= static_cast<int>(m_rows.size())) {
        m_rows.push_back({text, false, {}});
        changed(lastRow());
        return;
    }
    // The row's text takes the new one in its own room (a line rewritten for every element of a run).
    Row& r = m_rows[static_cast<std::size_t>(row)];
    r.text = text;
    r.red = false;
    r.tail.clear();
    changed(row);
}

void RunLogLines::clear() {
    m_rows.clear();
    m_counter = 0;
    m_selected = -1;
    changed(-1);
}

void RunLogLines::backTo(const Mark& mark) {
    if (mark.rows >= m_rows.size() && mark.counter == m_counter && mark.selected == m_selected)
        return;
    // Only ever shrinks: growing to an older, longer mark would add blank rows.
    if (mark.rows < m_rows.size())
        m_rows.resize(mark.rows);
    m_counter = mark.counter;
    m_selected = mark.selected;
    changed(-1);
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        changed(static_cast<int>(row));
}

// `other` must be a different log, as appending to m_rows would invalidate the loop over it.
void RunLogLines::addRows(const RunLogLines& other) {
    for (Row row : other.rows()) {
        row.text = shownNames(std::move(row.text));
        append(std::move(row));
    }
}

// Compares whole laid-out rows, so a kind-4 line matches only with its blanks and "OK".
bool RunLogLines::contains(const std::string& text) const {
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const Row& r) { return r.text == text; });
}

void RunLogLines::changed(int row) {
    if (m_listener)
        m_listener(row);
}

} // namespace kp::design
