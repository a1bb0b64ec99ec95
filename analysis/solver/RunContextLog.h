#pragma once
// The run's log: the analysis steps write their progress lines to it and the run window shows them.

#include <string>
#include <vector>

namespace kp::solver {

// Receiver of the run's log lines. The run window implements it (it pads the text, appends the time of
// day, selects the new line and lets the window repaint); tests record the lines.
class RunLog {
public:
    virtual ~RunLog() = default;
    // Appends one line. The analysis uses kind 1 only (a plain progress line).
    virtual void addchuoi(int kind, const std::string& text) = 0;
};

// The text of a kind-1 line as the run window lists it: `text` padded with blanks so that `timeText`
// appended after it ends at column 62 (columns counted in characters, not bytes); a text that is already
// too long gets no padding.
std::string formatLogLine(const std::string& text, const std::string& timeText);

// A log that keeps its lines (without the time), for tests and for callers that show them later.
class RecordingRunLog final : public RunLog {
public:
    void addchuoi(int kind, const std::string& text) override { m_lines.push_back({kind, text}); }

    struct Line {
        int kind;
        std::string text;
    };
    const std::vector<Line>& lines() const { return m_lines; }
    bool contains(const std::string& text) const;

private:
    std::vector<Line> m_lines;
};

} // namespace kp::solver
