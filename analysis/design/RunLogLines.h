#pragma once
// The log of a design run as the progress window lists it: one row per line, 62 characters wide, eight
// kinds of line, a line counter and the selected row. The run's steps write to it through the solver's
// RunLog interface; the window that shows it listens for changes and repaints after every line.
//
// Kinds of line (the text is UTF-8; widths count characters, not bytes):
//   1  text, blanks, then the time of day so that the line ends at column 62
//   2  text, then "=" up to 62 characters
//   3  text unchanged
//   4  text, blanks up to 60 characters, then "OK"
//   5  text unchanged, shown in red
//   6  text centred in 62 characters (n blanks each side, n = (62 - length) / 2 rounded half to even)
//   7  text replaces the row at index = line counter (appended when that row does not exist yet); the
//      counter does not move
//   8  text, blanks up to 56 characters, then "Có lỗi"
// Every kind but 7 adds one to the line counter. After a line the selected row is counter - 1 (kind 7:
// the counter).

#include "analysis/solver/RunContextLog.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kp::design {

inline constexpr int DoRongDongNhatKy = 62; // characters per log line

// The text of a line of `kind` (1..6, 8) as it is listed, `timeText` used by kind 1 only. Kind 7 and
// unknown kinds give the text unchanged.
std::string formatRunLogLine(int kind, const std::string& text, const std::string& timeText);

// The current local time as "HH:MM:SS".
std::string localTimeText();

class RunLogLines final : public solver::RunLog {
public:
    struct Row {
        std::string text;
        bool red = false; // kind 5: red instead of the usual aqua
        // The end of a padded line, which the window shows in a column of its own so that a long text never
        // runs into it: the time of a kind-1 line, "OK" of kind 4, "Có lỗi" of kind 8; empty otherwise.
        // `text` ends with it.
        std::string tail;
        // `text` without `tail` and the blanks that padded up to it.
        std::string body() const;
    };

    // `timeText` gives the time text of kind-1 lines; the default is localTimeText.
    explicit RunLogLines(std::function<std::string()> timeText = localTimeText);

    void addchuoi(int kind, const std::string& text) override;

    // Rewrites row `row` (0-based) in place, as the combination step does with its progress row. A row
    // that does not exist is appended. The counter and the selection do not move.
    void rewriteRow(int row, const std::string& text);

    // Empties the log and sets the counter to 0 (start of a run).
    void clear();

    // Where the log stands: its rows, counter and selection.
    struct Mark {
        std::size_t rows = 0;
        int counter = 0;
        int selected = -1;
    };
    Mark mark() const { return {m_rows.size(), m_counter, m_selected}; }
    // Takes the log back to `mark`: the rows written since are removed (the window is cleared and shown
    // the rows kept again) and the counter and the selection are those of the mark. A row rewritten since
    // keeps its new text.
    void backTo(const Mark& mark);

    // Adds the rows of `other` as they stand (a step that wrote its lines to a log of its own, on another
    // thread, has them added in their place): each moves the counter and the selection as a line does.
    void addRows(const RunLogLines& other);

    const std::vector<Row>& rows() const { return m_rows; }
    int lineCounter() const { return m_counter; }
    int selectedRow() const { return m_selected; }
    // Index of the last row, -1 when the log is empty.
    int lastRow() const { return static_cast<int>(m_rows.size()) - 1; }
    // True when some row's text equals `text`.
    bool contains(const std::string& text) const;

    // From now on every text written shows `userName` where it holds `runName` followed by '.' or '_': a
    // run writes its files under a name of its own (the project's path with "~chay" after its stem, each
    // file's suffix after it) and the user is told of them by the names they take once the run completes.
    // Empty names show every text as it is written.
    void showFileNamesAs(std::string runName, std::string userName) {
        m_runName = std::move(runName);
        m_userName = std::move(userName);
    }
    // `text` with the run's file names shown as the user's (showFileNamesAs).
    std::string shownNames(std::string text) const;

    // Called after every change with the index of the changed row (the window repaints it and lets
    // pending events run). Not owned; an empty function removes it.
    void setListener(std::function<void(int row)> listener) { m_listener = std::move(listener); }

private:
    // Adds a row at the end as the last one written.
    void append(Row row);
    void changed(int row);

    std::function<std::string()> m_timeText;
    std::function<void(int)> m_listener;
    std::vector<Row> m_rows;
    std::string m_runName, m_userName;
    int m_counter = 0;
    int m_selected = -1;
};

} // namespace kp::design
