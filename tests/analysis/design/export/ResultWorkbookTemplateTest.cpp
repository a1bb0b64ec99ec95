// The template of the results workbook, saved and read back with openpyxl.
#include "ExportFixture.h"

#include "analysis/design/ResultWorkbookTemplate.h"

#include <gtest/gtest.h>

using namespace exporttest;

namespace {

// The workbook stores a column width with the cell padding that Excel adds to the characters shown.
constexpr double kWidthPadding = 0.71;    // characters
// Allows for the rounding of stored widths. With the padding, 15.29 characters are expected as
// 16.00 and 7.29 as 8.00.
constexpr double kWidthTolerance = 0.02;  // characters
constexpr double kMarginTolerance = 1e-3; // inches
// The margins are laid out in centimetres but stored in inches: 2.5 cm becomes 0.984.
constexpr double kCmPerInch = 2.54;

// Builds the bare template once, without running an export, and reads it back for the tests to
// share. What they fix here is the starting point that the export tests see changed.
struct Fixture : ::testing::Test {
    static void SetUpTestSuite() {
        // Needed for its folder only. The results tables are not filled, because the template is
        // built without data.
        dir = new ExportFixture();
        const std::string path = (dir->dir / "template.xlsx").string();
        auto wb = kp::design::buildResultWorkbookTemplate();
        std::string error;
        // Prints the message that save() left in error. ASSERT leaves the function here, so a file
        // that was not written is not read.
        ASSERT_TRUE(wb->save(path, &error)) << error;
        book = new WorkbookReadBack(readWorkbook(path));
    }
    static void TearDownTestSuite() {
        delete book;
        delete dir;
    }
    static ExportFixture* dir;
    static WorkbookReadBack* book;
};
ExportFixture* Fixture::dir = nullptr;
WorkbookReadBack* Fixture::book = nullptr;

} // namespace

// The order here is that of the template, with "temp" and the reaction sheets at the end. A
// completed export removes "temp" and moves the reaction sheets forward.
TEST_F(Fixture, TwelveSheetsInTemplateOrderCoverActive) {
    EXPECT_TRUE(book->error.empty()) << book->error;
    EXPECT_EQ(book->sheets,
              (std::vector<std::string>{"Bìa", "Nội lực dài hạn", "Tổ hợp nội lực", "Thép dầm", "Thép cột-M2",
                                        "Thép cột-M3", "Thép Cột tổng hợp", "Thép Cột lệch tâm xiên", "Thép Cột tròn",
                                        "temp", "Phản lực", "Phản Lực TH"}));
    EXPECT_EQ(book->active, "Bìa");
}

// Spaces at the end of a text and doubled spaces inside it are part of the comparison. The sheets
// carry the "As" wording of TCVN 5574-2012; the "Fa" headings for the older code are kept on
// "temp" (S34, AC43) and appear on the sheets when a project uses that code.
TEST_F(Fixture, FixedTextsAtTheirAddresses) {
    struct Case {
        const char* sheet;
        const char* a1;
        const char* text;
    } cases[] = {
        {"Bìa", "D2", "CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM"},
        {"Bìa", "D3", "Độc lập - Tự do - Hạnh phúc"},
        {"Bìa", "D4", "---o0o---"},
        {"Bìa", "B12", "THUYẾT MINH TÍNH TOÁN KẾT CẤU"},
        {"Bìa", "B17", "CÔNG TRÌNH :"},
        {"Bìa", "B18", "CHỦ ĐẦU TƯ:"},
        {"Bìa", "B19", "CÁN BỘ TK :"},
        {"Bìa", "B25", "CÁC TIÊU CHUẨN -  QUY PHẠM ĐƯỢC ÁP DỤNG"},
        {"Bìa", "B27", "* TCVN 2737 - 95:"},
        {"Bìa", "D27", "Tải trọng và tác động. Tiêu chuẩn thiết kế."},
        {"Bìa", "B28", "* TCVN 5574-2012:"},
        {"Bìa", "D28", "Kết cấu BTCT. Tiêu chuẩn thiết kế."},
        {"Bìa", "B29", "* TCVN 5575-2012:"},
        {"Bìa", "D29", "Kết cấu Thép. Tiêu chuẩn thiết kế."},
        {"Bìa", "E50", "Hà nội "},
        {"Bìa", "A6", "KelvanePro"},
        {"Nội lực dài hạn", "D2", "KẾT QUẢ TÍNH TOÁN NỘI LỰC DÀI HẠN "},
        {"Nội lực dài hạn", "G8", "(Đơn vị: Tấn-m)"},
        {"Nội lực dài hạn", "A9", "Tên thanh"},
        {"Nội lực dài hạn", "A10", "Vị trí"},
        {"Nội lực dài hạn", "H9", "MM xoắn G"},
        {"Nội lực dài hạn", "H10", "(T)"},
        {"Tổ hợp nội lực", "D3", "KẾT QUẢ TÍNH TOÁN TOÁN NỘI LỰC TỔ HỢP "},
        {"Tổ hợp nội lực", "D4", "THEO TCVN 5574-2012"},
        {"Tổ hợp nội lực", "A8", "Danh sách trường hợp tải trọng"},
        {"Tổ hợp nội lực", "G9", "THCB4"},
        {"Thép dầm", "D3", "KẾT QUẢ TÍNH TOÁN THIẾT KẾ DẦM "},
        {"Thép dầm", "D4", "TÍNH THEO TCVN 5574-2012"},
        {"Thép dầm", "I9", "(Đơn vị: Tấn-m)"},
        {"Thép dầm", "B10", "As trên"},
        {"Thép dầm", "B11", "(cm²)"},
        {"Thép dầm", "H11", "(M3+)"},
        {"Thép dầm", "J10", "Ghi chú"},
        {"Thép cột-M2", "D3", "KẾT QUẢ THIẾT KẾ CỘT PHƯƠNG 2"},
        {"Thép cột-M2", "B10", "As2-"},
        {"Thép cột-M3", "D3", "KẾT QUẢ THIẾT KẾ CỘT PHƯƠNG 3"},
        {"Thép cột-M3", "D10", "As3+"},
        {"Thép Cột tổng hợp", "D3", "KẾT QUẢ TÍNH TOÁN CỘT TỔNG HỢP"},
        {"Thép Cột tổng hợp", "K8", "(Đơn vị: Tấn-m)"},
        {"Thép Cột tổng hợp", "B9", "Σ As3"},
        {"Thép Cột tổng hợp", "G9", "M.men/Lực dọc"},
        {"Thép Cột tổng hợp", "H10", "(N)"},
        {"Thép Cột tổng hợp", "L9", "Ghi chú"},
        {"Thép Cột lệch tâm xiên", "D3", "KẾT QUẢ TÍNH TOÁN THIẾT KẾ CỘT LỆCH TÂM XIÊN"},
        {"Thép Cột lệch tâm xiên", "D4", "TÍNH THEO TCVN 5574-2012 + BS"},
        {"Thép Cột lệch tâm xiên", "B9", "Tổng As"},
        {"Thép Cột tròn", "D3", "KẾT QUẢ TÍNH TOÁN THIẾT KẾ CỘT TRÒN"},
        {"Thép Cột tròn", "I10", "(N)"},
        {"Phản lực", "D2", "KẾT QUẢ TÍNH TOÁN PHẢN LỰC NÚT "},
        {"Phản lực", "A9", "Tên nút"},
        {"Phản lực", "B10", "tải"},
        {"Phản Lực TH", "D3", "KẾT QUẢ TÍNH TOÁN PHẢN LỰC TỔ HỢP "},
        {"Phản Lực TH", "D4", "THEO TCVN 2737-95"},
        {"temp", "A2", "Tên thanh"},
        {"temp", "I3", "(Max/Min)"},
        {"temp", "A19", "Danh sách tổ hợp tải trọng"},
        {"temp", "C20", "Thành phần tải trọng trong tổ hợp"},
        {"temp", "A38", "Tên nút"},
        {"temp", "C39", "(My)"},
        {"temp", "S34", "Fa trên"},
        {"temp", "AC43", "Σ Fa3"},
        {"temp", "M26", "nội lực dài hạn"},
        {"temp", "U32", "Thiết kế dầm-Thép cột 2,3- thép cột lệch tâm xiên- thép cột tròn"},
        {"temp", "AF41", "Thép tổng hợp 2 phương"},
    };
    // Goes through the whole table even after a mismatch, so one run lists each text that differs.
    for (const Case& c : cases)
        EXPECT_EQ(book->text(c.sheet, c.a1), c.text) << c.sheet << " " << c.a1;
    // Cells with numbers are checked apart from the texts. The 2015 on the cover is what a bare
    // template shows; a completed export puts the year of the run there.
    EXPECT_EQ(book->number("Bìa", "F50"), 2015);
    EXPECT_EQ(book->number("temp", "Y27"), 45);
}

// Checks a selection of areas on the sheets, but the complete set on "temp".
TEST_F(Fixture, MergedAreas) {
    struct Case {
        const char* sheet;
        const char* range;
    } cases[] = {
        {"Bìa", "D2:I2"},
        {"Bìa", "B12:I12"},
        {"Bìa", "B17:C17"},
        {"Bìa", "D20:I20"},
        {"Bìa", "A6:C6"},
        {"Nội lực dài hạn", "G8:H8"},
        {"Tổ hợp nội lực", "D4:H4"},
        {"Thép dầm", "D3:H3"},
        {"Thép dầm", "J10:J11"},
        {"Thép dầm", "I9:J9"},
        {"Thép Cột tổng hợp", "D3:L3"},
        {"Thép Cột tổng hợp", "G9:H9"},
        {"Thép Cột tổng hợp", "I9:J9"},
        {"Thép Cột tổng hợp", "L9:L10"},
        {"Thép Cột lệch tâm xiên", "L9:L10"},
        {"Thép Cột tròn", "J9:J10"},
        {"Phản lực", "A9:A10"},
        {"Phản Lực TH", "D4:H4"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(book->merged(c.sheet, c.range)) << c.sheet << " " << c.range;
    for (const char* range : {"C20:I20", "C21:I21", "C23:I23", "C25:I25", "C27:I27", "J29:Q29", "A33:I33", "AA34:AA35",
                              "R37:AA37", "R41:AA41", "AH43:AI43", "AJ43:AK43", "AM43:AM44", "AB47:AM47"})
        EXPECT_TRUE(book->merged("temp", range)) << range;
    // The fourteen ranges listed above together with this count pin the set exactly: one more
    // merged area on "temp" fails here, even if it is on no list.
    EXPECT_EQ(book->merges.at("temp").size(), 14u) << "no other merged area on temp";
}

TEST_F(Fixture, WidthsFrozenPanesAndPages) {
    struct Width {
        const char* sheet;
        const char* col;
        double chars;
    } widths[] = {{"Bìa", "E", 15.29},
                  {"Bìa", "J", 11.57},
                  {"Nội lực dài hạn", "A", 11.00},
                  {"Tổ hợp nội lực", "I", 16.00},
                  {"Thép Cột tổng hợp", "L", 7.29},
                  {"temp", "AC", 7.29},
                  {"Phản lực", "B", 11.00}};
    // The table gives the characters shown and the padding is added here, so the numbers can be
    // compared with the widths Excel displays.
    for (const Width& w : widths)
        EXPECT_NEAR(book->widths[w.sheet][w.col], w.chars + kWidthPadding, kWidthTolerance) << w.sheet << " " << w.col;

    // The address is the first cell that scrolls. A11 keeps rows 1 to 10 in view and no column;
    // the beam sheet has A12 because its header reaches row 11.
    EXPECT_EQ(book->freeze["Nội lực dài hạn"], "A11");
    EXPECT_EQ(book->freeze["Tổ hợp nội lực"], "A10");
    EXPECT_EQ(book->freeze["Thép dầm"], "A12");
    EXPECT_EQ(book->freeze["Thép Cột tròn"], "A11");
    // count() asks whether there is an entry at all, which is how a sheet without frozen panes
    // shows.
    EXPECT_EQ(book->freeze.count("Phản lực"), 0u);

    // Every sheet A4, one page wide; the cover one page.
    for (const std::string& sheet : book->sheets) {
        EXPECT_EQ(book->paper[sheet], "9") << sheet; // A4
        // The three parts are the fit switch, pages across and pages down. A 0 for pages down
        // means as many as the rows need, so long tables are not shrunk to one page.
        EXPECT_EQ(book->fit[sheet], sheet == "Bìa" ? "True,1,1" : "True,1,0") << sheet;
    }
    // Expected values in inches: 2.5 cm is 0.984, 1.2 cm is 0.472 and 2.0 cm is 0.787.
    EXPECT_NEAR(book->margins["Bìa"][0], 2.5 / kCmPerInch, kMarginTolerance);
    EXPECT_NEAR(book->margins["Bìa"][1], 1.2 / kCmPerInch, kMarginTolerance);
    EXPECT_NEAR(book->margins["Thép dầm"][0], 2.0 / kCmPerInch, kMarginTolerance);
    EXPECT_NEAR(book->margins["Phản Lực TH"][0], 2.5 / kCmPerInch, kMarginTolerance);
    // &P is Excel's code for the page number, filled in when printing.
    EXPECT_EQ(book->footer["Nội lực dài hạn"], "Trang &P");
    EXPECT_EQ(book->footer["Thép Cột tròn"], "Trang &P");
    EXPECT_EQ(book->footer.count("Bìa"), 0u);
    EXPECT_EQ(book->footer.count("Phản lực"), 0u);
    EXPECT_EQ(book->grid["Bìa"], "False");
    EXPECT_NE(book->grid["temp"], "False") << "gridlines shown (the default)";
}

TEST_F(Fixture, StylesOfHeadersAndFormatRows) {
    // The order of the names must match the order in which the reader lists the style parts, since
    // each one is used as an index. The export tests use the same positions as plain numbers, such
    // as 5 for the number format and 8 and 9 for the top and bottom lines.
    enum { Font, Size, Bold, Colour, Fill, NumberFormat, Left, Right, Top, Bottom, Align };
    EXPECT_EQ(book->style("Thép dầm", "B10", Font), "Arial");
    EXPECT_EQ(book->style("Thép dầm", "B10", Fill), "CCFFCC");
    EXPECT_EQ(book->style("Thép dầm", "B10", Bottom), "None") << "no line between the two header rows";
    EXPECT_EQ(book->style("Thép dầm", "B11", Bottom), "thin");
    EXPECT_EQ(book->style("Thép dầm", "D3", Font), "Times New Roman");
    EXPECT_EQ(book->style("Thép dầm", "D3", Bold), "True");
    // Yellow fill with red text is the highlighted row format; the export test finds the same
    // FFFF00 on flagged beam and column rows.
    EXPECT_EQ(book->style("temp", "R51", Fill), "FFFF00");
    EXPECT_EQ(book->style("temp", "R51", Colour), "FF0000");
    EXPECT_EQ(book->style("temp", "R39", NumberFormat), "#,##0.00");
    // The first column of a row has a thin outer line and the next one a hair line, so the columns
    // are divided more lightly than the table is framed.
    EXPECT_EQ(book->style("temp", "R39", Left), "thin");
    EXPECT_EQ(book->style("temp", "S39", Left), "hair");
    EXPECT_EQ(book->style("temp", "AG49", NumberFormat), "0");
    // A number format per column: areas, ratios and forces to 2 decimals, spacings in whole millimetres,
    // load-case factors as typed.
    const struct {
        const char* a1;
        const char* format;
    } formats[] = {{"S39", "#,##0.00"}, {"W39", "0"}, {"W51", "0"}, {"X39", "#,##0.00"}, {"S55", "#,##0.00"},
                   {"U55", "0"},        {"U57", "0"}, {"W55", "#,##0.00"}, {"AC49", "#,##0.00"},
                   {"AE53", "#,##0.00"}, {"AG53", "0"}, {"D12", "General"}, {"G16", "General"}};
    for (const auto& f : formats)
        EXPECT_EQ(book->style("temp", f.a1, NumberFormat), f.format) << f.a1;
    EXPECT_EQ(book->style("temp", "J44", Bottom), "thin");
    EXPECT_EQ(book->style("temp", "J46", Top), "thin");
    // The double frame of the cover is checked at two opposite corners, A1 on the left and J51 on
    // the right.
    EXPECT_EQ(book->style("Bìa", "A1", Left), "double");
    EXPECT_EQ(book->style("Bìa", "J51", Right), "double");
    EXPECT_EQ(book->style("Bìa", "A5", Colour), "0000FF");
}
