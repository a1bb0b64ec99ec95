/*
 * Checks the layout of a formatted log line and that a run context hands its lines to the log it
 * points to, or drops them when it has none.
 */
#include "analysis/solver/RunContext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace kp::solver;

// Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx), so "ẩ", three bytes
// long, counts once.
std::size_t characters(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

TEST(RunContextLog, LinePutsTheTimeAtColumn62) {
    struct Case {
        std::string text;
        std::size_t width; // characters of the formatted line
    };
    // The eight-character time ends at column 62, leaving 54 for the text; 70 letters overrun that
    // and give 70 + 8 = 78.
    const std::vector<Case> cases = {
        {"  + Chuẩn bị số liệu phân tích", 62}, // Vietnamese letters count as one column each
        {"", 62},
        {std::string(70, 'x'), 78}, // already too long: no padding
    };
    for (const Case& c : cases) {
        const std::string line = formatLogLine(c.text, "14:05:03");
        EXPECT_EQ(characters(line), c.width) << c.text;
        EXPECT_EQ(line.rfind("14:05:03"), line.size() - 8);
        EXPECT_EQ(line.substr(0, c.text.size()), c.text);
    }
}

TEST(RunContextLog, ContextWritesKindOneLinesWhenItHasALog) {
    RunContext run;
    run.addchuoi("dropped"); // no log: nothing happens
    RecordingRunLog log;
    run.log = &log;
    run.addchuoi("  + Khởi tạo vecto tải");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].kind, 1);
    EXPECT_TRUE(log.contains("  + Khởi tạo vecto tải"));
}

} // namespace
