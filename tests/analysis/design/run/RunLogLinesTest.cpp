// The run log: the eight kinds of line on 62 characters, the counter and the selected row.

#include "analysis/design/RunLogLines.h"

#include <gtest/gtest.h>

#include <string>

namespace kp::design {
namespace {

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

struct LineCase {
    const char* name;
    int kind;
    std::string text;
    std::string expected;
};

class LogLineLayout : public ::testing::TestWithParam<LineCase> {};

TEST_P(LogLineLayout, Formats) {
    EXPECT_EQ(formatRunLogLine(GetParam().kind, GetParam().text, "10:20:30"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LogLineLayout,
    ::testing::Values(
        LineCase{"TimeAtColumn62", 1, "  + Lưu trữ vecto tải",
                 "  + Lưu trữ vecto tải" + blanks(62 - 21 - 8) + "10:20:30"},
        LineCase{"TimeAfterLongText", 1, std::string(60, 'x'), std::string(60, 'x') + "10:20:30"},
        LineCase{"Equals", 2, "abc", "abc" + std::string(59, '=')}, LineCase{"Plain", 3, "", ""},
        LineCase{"OkAt60", 4, "  - Kiểm tra số liệu tổ hợp", "  - Kiểm tra số liệu tổ hợp" + blanks(33) + "OK"},
        LineCase{"OkBehindLongText", 4, std::string(60, 'y'), std::string(60, 'y') + "OK"},
        LineCase{"Red", 5, "đỏ", "đỏ"},
        // (62 - 59) / 2 = 1.5 and (62 - 57) / 2 = 2.5 both round to 2.
        LineCase{"Centred59", 6, std::string(59, 'c'), blanks(2) + std::string(59, 'c') + blanks(2)},
        LineCase{"Centred57", 6, std::string(57, 'c'), blanks(2) + std::string(57, 'c') + blanks(2)},
        LineCase{"Centred58", 6, std::string(58, 'c'), blanks(2) + std::string(58, 'c') + blanks(2)},
        LineCase{"CentredLong", 6, std::string(70, 'c'), std::string(70, 'c')},
        LineCase{"ErrorAt56", 8, "  - Kiểm tra số liệu tổ hợp", "  - Kiểm tra số liệu tổ hợp" + blanks(29) + "Có lỗi"},
        LineCase{"ErrorBehindLongText", 8, std::string(56, 'z'), std::string(56, 'z') + "Có lỗi"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunLog, CounterSelectionAndReplacement) {
    RunLogLines log([] { return std::string("00:00:00"); });
    log.addchuoi(3, "a");
    log.addchuoi(5, "b");
    EXPECT_EQ(log.lineCounter(), 2);
    EXPECT_EQ(log.selectedRow(), 1);
    EXPECT_TRUE(log.rows()[1].red);
    EXPECT_FALSE(log.rows()[0].red);

    // Kind 7 writes at index = counter: appended while that row does not exist, replaced after that.
    log.addchuoi(7, "tiến trình 1");
    ASSERT_EQ(log.rows().size(), 3u);
    EXPECT_EQ(log.lineCounter(), 2);
    EXPECT_EQ(log.selectedRow(), 2);
    log.addchuoi(7, "tiến trình 2");
    ASSERT_EQ(log.rows().size(), 3u);
    EXPECT_EQ(log.rows()[2].text, "tiến trình 2");

    // A remembered row is rewritten in place without moving the counter.
    log.rewriteRow(0, "A");
    EXPECT_EQ(log.rows()[0].text, "A");
    EXPECT_EQ(log.lineCounter(), 2);

    log.clear();
    EXPECT_TRUE(log.rows().empty());
    EXPECT_EQ(log.lineCounter(), 0);
}

TEST(RunLog, ListenerHearsEveryChangedRow) {
    RunLogLines log([] { return std::string("00:00:00"); });
    std::vector<int> heard;
    log.setListener([&](int row) { heard.push_back(row); });
    log.addchuoi(3, "a");
    log.addchuoi(3, "b");
    log.rewriteRow(0, "c");
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 0}));
}

// Taking the log back to a mark drops the rows written since, shows the window the rows kept again (it is
// cleared first) and puts the counter and the selection back; later lines follow the kept rows.
TEST(RunLog, BackToAMarkDropsTheLaterRows) {
    RunLogLines log([] { return std::string("00:00:00"); });
    log.addchuoi(3, "a");
    log.addchuoi(3, "b");
    const RunLogLines::Mark mark = log.mark();
    log.addchuoi(3, "c");
    log.addchuoi(5, "d");
    log.rewriteRow(2, "c2");
    std::vector<int> heard;
    log.setListener([&](int row) { heard.push_back(row); });
    log.backTo(mark);
    ASSERT_EQ(log.rows().size(), 2u);
    EXPECT_EQ(log.rows()[1].text, "b");
    EXPECT_EQ(log.lineCounter(), 2);
    EXPECT_EQ(log.selectedRow(), 1);
    EXPECT_EQ(heard, (std::vector<int>{-1, 0, 1}));
    log.addchuoi(3, "e");
    EXPECT_EQ(log.rows()[2].text, "e");
    EXPECT_EQ(log.lineCounter(), 3);
}

// A padded line keeps the end it was padded up to (the time, "OK", "Có lỗi") apart from its text, so that
// the window can show it in a column of its own; a text too long for the line is not run into it there.
TEST(RunLog, PaddedLinesKeepTheirEndApart) {
    RunLogLines log([] { return std::string("17:26:49"); });
    const std::string longText = "  + Không ghi được bảng kết quả tổng hợp vào tệp Excel (tệp .xlsx)";
    struct Case {
        int kind;
        std::string text, tail, body;
    };
    const std::vector<Case> cases = {
        {1, "  + Chuẩn bị số liệu phân tích", "17:26:49", "  + Chuẩn bị số liệu phân tích"},
        {1, longText, "17:26:49", longText},
        {4, "  - Kiểm tra số liệu tổ hợp", "OK", "  - Kiểm tra số liệu tổ hợp"},
        {8, "  - Kiểm tra số liệu tổ hợp", "Có lỗi", "  - Kiểm tra số liệu tổ hợp"},
        {3, "  + Dòng thường   ", "", "  + Dòng thường"},
        {5, "Đã hủy quá trình tính toán", "", "Đã hủy quá trình tính toán"},
        {6, "KẾT THÚC", "", blanks(27) + "KẾT THÚC"}, // (62 - 8) / 2 blanks before it
    };
    for (const Case& c : cases) {
        log.addchuoi(c.kind, c.text);
        const RunLogLines::Row& row = log.rows().back();
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.text, formatRunLogLine(c.kind, c.text, "17:26:49"));
        EXPECT_EQ(row.tail, c.tail);
        EXPECT_EQ(row.body(), c.body);
    }
    // A row rewritten in place (a progress counter) has no end of its own.
    log.rewriteRow(1, "tiến trình 1");
    EXPECT_EQ(log.rows()[1].tail, "");
    EXPECT_EQ(log.rows()[1].body(), "tiến trình 1");
}

// The run's own file names are shown as the names the files take beside the project, in every way a line
// reaches the log; a name that only begins like the run's is left as written.
TEST(RunLog, RunFileNamesAreShownAsTheUsers) {
    RunLogLines log([] { return std::string("17:26:49"); });
    log.showFileNamesAs("/d/Nhà A~chay", "/d/Nhà A");
    const struct {
        std::string written, shown;
    } cases[] = {
        {"  Không ghi được tệp /d/Nhà A~chay.xlsx: ổ đĩa đã đầy", "  Không ghi được tệp /d/Nhà A.xlsx: ổ đĩa đã đầy"},
        {"  Không ghi được tệp /d/Nhà A~chay_slv.mdb: ổ đĩa đã đầy",
         "  Không ghi được tệp /d/Nhà A_slv.mdb: ổ đĩa đã đầy"},
        {"   Không ghi được kết quả phân tích /d/Nhà A~chay.ff7: ổ đĩa đã đầy",
         "   Không ghi được kết quả phân tích /d/Nhà A.ff7: ổ đĩa đã đầy"},
        {"/d/Nhà A~chay.ff1 và /d/Nhà A~chay.dl1", "/d/Nhà A.ff1 và /d/Nhà A.dl1"},
        {"/d/Nhà A~chayB.ff1 /d/Nhà A~chay", "/d/Nhà A~chayB.ff1 /d/Nhà A~chay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        log.addchuoi(3, c.written);
        EXPECT_EQ(log.rows().back().text, c.shown);
        log.rewriteRow(log.lastRow(), c.written);
        EXPECT_EQ(log.rows().back().text, c.shown);
        RunLogLines beside;
        beside.addchuoi(3, c.written);
        log.addRows(beside);
        EXPECT_EQ(log.rows().back().text, c.shown);
    }
    // A padded line is laid out on the name shown.
    log.addchuoi(1, "/d/Nhà A~chay.Max");
    EXPECT_EQ(log.rows().back().text, formatRunLogLine(1, "/d/Nhà A.Max", "17:26:49"));
    log.showFileNamesAs({}, {});
    log.addchuoi(3, "/d/Nhà A~chay.Max");
    EXPECT_EQ(log.rows().back().text, "/d/Nhà A~chay.Max");
}

} // namespace
} // namespace kp::design
