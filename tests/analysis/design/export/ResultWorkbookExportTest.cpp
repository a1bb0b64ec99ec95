// A results workbook written from a fixture run and read back with openpyxl.
#include "ExportFixture.h"

#include "analysis/design/ResultWorkbookExport.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace exporttest;
using kp::design::exportResultWorkbook;
using kp::design::ResultWorkbookExport;

namespace {

// This text is passed to the export and expected back at A6. The template has the bare
// "KelvanePro" in that cell, so the two strings tell a sheet that was filled from one that was
// left as built.
constexpr const char* kVersion = "KelvanePro 5.20.1215.0";
constexpr double kValueTolerance = 1e-9; // sums of factored reactions, t and t·m

// Export and read-back run once for the suite, and the tests then look at the one shared book and
// log. A test added here should leave both unchanged, because the tests that follow it see the
// same objects.
struct FinishedRun : ::testing::Test {
    // One run without the biaxial option, with round columns, designed by TCVN 5574-91.
    static void SetUpTestSuite() {
        // Held through a static pointer so that the fixture lives until TearDownTestSuite, not
        // just to the end of this function.
        fixture = new ExportFixture();
        fixture->fillResults();
        ui::RecordingNotifier notes;
        // Declared after notes and therefore destroyed before it, so the scoped object is gone
        // before the recorder it was given.
        ui::ScopedNotifier scoped(notes);
        kp::TCongtrinh project;
        // The five texts differ from each other, so two fields swapped on the cover would show up
        // in the cover test.
        project.TenCT = "Nhà A";
        project.ChuDT = "Công ty Cổ phần B";
        project.DDXD = "Đà Nẵng";
        project.NguoiTinh = "Nguyễn Văn Tính";
        project.NguoiKiem = "Trần Thị Kiểm";
        // The design code decides the wording on the sheets. With this value the steel sheets are
        // expected to say "Fa" and "5574-1991", where the template says "As" and "5574-2012".
        project.TCTK.Dam = "TCVN 5574-91";
        // The two flags are the biaxial option (off) and round columns (on). The result is kept in
        // ok and not asserted here; the sheet-order test asserts it.
        ok = exportResultWorkbook(fixture->working, fixture->project, project, kVersion, false, true,
                                  fixture->runData(), &log);
        // The path is worked out again from the project file and not taken from the export, so
        // targetPath and the export have to agree on where the workbook goes.
        book = new WorkbookReadBack(readWorkbook(ResultWorkbookExport::targetPath(fixture->project)));
    }
    // Both pointers start as null and delete ignores null, so this also works when the set-up
    // stopped before book was assigned.
    static void TearDownTestSuite() {
        delete book;
        delete fixture;
    }
    static ExportFixture* fixture;
    static WorkbookReadBack* book;
    // Filled during the set-up. The sheet-order test looks for the column message in it, and the
    // reactions test looks for the report of the unknown load case.
    static kp::solver::RecordingRunLog log;
    static bool ok;
};
// Static data members declared without inline need a definition outside the class. These give them
// storage and the null or false values they hold until the set-up runs.
ExportFixture* FinishedRun::fixture = nullptr;
WorkbookReadBack* FinishedRun::book = nullptr;
kp::solver::RecordingRunLog FinishedRun::log;
bool FinishedRun::ok = false;

// One expected cell. When text is set, number is ignored and the tables write 0 as a filler. With
// a null text the number counts, so {"A12", nullptr, 0} asks for a numeric 0 at A12, not for an
// empty cell.
struct Spot {
    const char* sheet;
    const char* a1;
    const char* text; // nullptr: a number
    double number;
};

// Uses EXPECT and not ASSERT, so one wrong cell does not hide the ones after it. The sheet and
// address are added to the message because the failing line is the same for the whole table.
void expectSpots(const WorkbookReadBack& b, std::initializer_list<Spot> spots) {
    for (const Spot& s : spots) {
        // The null test has to come first: comparing a string with a null character pointer is
        // undefined behaviour.
        if (s.text)
            EXPECT_EQ(b.text(s.sheet, s.a1), s.text) << s.sheet << " " << s.a1;
        else
            EXPECT_NEAR(b.number(s.sheet, s.a1), s.number, kValueTolerance) << s.sheet << " " << s.a1;
    }
}

} // namespace

TEST(ResultWorkbookPath, ExtensionBecomesXlsx) {
    EXPECT_EQ(ResultWorkbookExport::targetPath("/d/Nhà A.tzk"), "/d/Nhà A.xlsx");
    // The dot belongs to the folder a.b, not to the file, so nothing is cut off and the extension
    // is added at the end.
    EXPECT_EQ(ResultWorkbookExport::targetPath("/d/a.b/Du an"), "/d/a.b/Du an.xlsx");
    // Of two suffixes only the last one goes: x.v2.tzk keeps its .v2.
    EXPECT_EQ(ResultWorkbookExport::targetPath("/d/x.v2.tzk"), "/d/x.v2.xlsx");
}

// The finished order is not the template's. Of the twelve template sheets, "temp" and the biaxial
// sheet are gone, which leaves ten, and the two reaction sheets have moved from the end to
// directly after the long-term forces.
TEST_F(FinishedRun, SheetOrderWithoutBiaxialOptionWithRoundColumns) {
    // Stops here when the export reported failure, since the sheet list of a broken-off export
    // would only add misleading messages.
    ASSERT_TRUE(ok);
    EXPECT_TRUE(book->error.empty()) << book->error;
    EXPECT_EQ(book->sheets, (std::vector<std::string>{"Bìa", "Nội lực dài hạn", "Phản lực", "Phản Lực TH",
                                                      "Tổ hợp nội lực", "Thép dầm", "Thép cột-M2", "Thép cột-M3",
                                                      "Thép Cột tổng hợp", "Thép Cột tròn"}));
    EXPECT_EQ(book->active, "Bìa");
    EXPECT_TRUE(log.contains("  + Xuất kết quả thiết kế cột sang excel (tệp .xlsx)"));
}

// A6 is checked on written sheets and on one without rows. B28 must have changed from the
// template's "* TCVN 5574-2012:" to the code set in the project, while the description in D28 is
// the same as in the template.
TEST_F(FinishedRun, CoverAndVersionText) {
    expectSpots(*book, {{"Bìa", "A6", kVersion, 0},
                        {"Bìa", "B28", "* TCVN 5574-91:", 0},
                        {"Bìa", "D28", "Kết cấu BTCT. Tiêu chuẩn thiết kế.", 0},
                        {"Nội lực dài hạn", "A6", kVersion, 0},
                        {"Phản lực", "A6", kVersion, 0},
                        {"Phản Lực TH", "A6", kVersion, 0},
                        {"Tổ hợp nội lực", "A6", kVersion, 0},
                        {"Thép dầm", "A6", kVersion, 0},
                        {"Thép cột-M2", "A6", "KelvanePro", 0}, // empty table: the template stays
                        {"Thép Cột tròn", "A6", kVersion, 0}});
    // Row 12 is where the first member heading goes, as "3" does on the M3 sheet, so an empty A12
    // means that no member was written.
    EXPECT_FALSE(book->has("Thép cột-M2", "A12"));
}

// The labels in column B stay as in the template and the project's values go beside them in column
// D. The place name in E50 ends in a space, as the template's own text there does.
TEST_F(FinishedRun, CoverCarriesTheProjectInformationAndTheYearOfTheRun) {
    const std::time_t now = std::time(nullptr);
    // tm_year counts from 1900, which is why 1900 is added below: 125 stands for 2025. The
    // template holds 2015 in F50, so a year left unwritten fails the check.
    std::tm local{};
    localtime_r(&now, &local);
    expectSpots(*book, {{"Bìa", "D17", "Nhà A", 0},
                        {"Bìa", "D18", "Công ty Cổ phần B", 0},
                        {"Bìa", "D19", "Nguyễn Văn Tính", 0},
                        {"Bìa", "D20", "Trần Thị Kiểm", 0},
                        {"Bìa", "B17", "CÔNG TRÌNH :", 0},
                        {"Bìa", "B19", "CÁN BỘ TK :", 0},
                        {"Bìa", "E50", "Đà Nẵng ", 0},
                        {"Bìa", "F50", nullptr, static_cast<double>(local.tm_year + 1900)}});
    // Filling the field must not undo the merge. The text sits in D17, the top left cell, which is
    // the one that shows in a merged area.
    EXPECT_TRUE(book->merged("Bìa", "D17:I17"));
    // Index 0 of a style is the font name.
    EXPECT_EQ(book->style("Bìa", "D17", 0), "Times New Roman") << "the field keeps its style";
}

// Each member takes a merged heading row and then one row per station, without a gap: heading in
// 11, stations 0 and 3 in rows 12 and 13, next heading in 14, its first row 15. Member names are
// read as text and stations as numbers.
TEST_F(FinishedRun, LongTermForces) {
    expectSpots(*book, {{"Nội lực dài hạn", "A11", "1", 0},
                        {"Nội lực dài hạn", "A12", nullptr, 0},
                        {"Nội lực dài hạn", "B12", "TTDH", 0},
                        {"Nội lực dài hạn", "C12", nullptr, 1.25},
                        {"Nội lực dài hạn", "D12", nullptr, 2.5},
                        {"Nội lực dài hạn", "E12", nullptr, -10},
                        {"Nội lực dài hạn", "F12", nullptr, 0.25},
                        {"Nội lực dài hạn", "G12", nullptr, 0.5},
                        {"Nội lực dài hạn", "A13", nullptr, 3},
                        {"Nội lực dài hạn", "C13", nullptr, -2.5},
                        {"Nội lực dài hạn", "A14", "2", 0},
                        {"Nội lực dài hạn", "C15", nullptr, 4}});
    EXPECT_TRUE(book->merged("Nội lực dài hạn", "A11:H11"));
    EXPECT_TRUE(book->merged("Nội lực dài hạn", "A14:H14"));
    // Index 5 of a style is the number format.
    EXPECT_EQ(book->style("Nội lực dài hạn", "C12", 5), "#,##0.00");
}

// Each column prints as an engineer writes it: areas, ratios and forces to two decimals, stirrup spacings
// in whole millimetres, load-case factors as typed (also one an earlier version stored at single precision).
TEST_F(FinishedRun, NumberFormatsPerColumnAndFactorsAsTyped) {
    // An unscoped enumerator converts to the plain int that style() takes, so the name can stand
    // in for the index 5.
    enum { NumberFormat = 5 };
    const struct {
        const char* sheet;
        const char* a1;
        const char* format;
    } formats[] = {
        {"Thép dầm", "B13", "#,##0.00"},          {"Thép dầm", "F13", "0"},
        {"Thép dầm", "G13", "#,##0.00"},          {"Thép dầm", "F14", "0"}, // a "P/H" row
        {"Thép cột-M3", "F13", "0"},              {"Thép cột-M3", "B13", "#,##0.00"},
        {"Thép Cột tổng hợp", "B12", "#,##0.00"}, {"Thép Cột tổng hợp", "D12", "#,##0.00"},
        {"Thép Cột tổng hợp", "F12", "0"},        {"Thép Cột tròn", "B12", "#,##0.00"},
        {"Thép Cột tròn", "D12", "0"},            {"Thép Cột tròn", "F12", "#,##0.00"},
        {"Tổ hợp nội lực", "D10", "General"},     {"Tổ hợp nội lực", "G11", "General"},
        {"Nội lực dài hạn", "C12", "#,##0.00"},
    };
    // Formats are checked apart from values because a wrong format leaves the stored number intact
    // and would pass every value check.
    for (const auto& f : formats)
        EXPECT_EQ(book->style(f.sheet, f.a1, NumberFormat), f.format) << f.sheet << " " << f.a1;
    // Compared as the whole stored text, not within a tolerance. A 0.9 held in single precision
    // and merely widened to double would read 0.8999999761581421, which is not what the engineer
    // typed.
    EXPECT_EQ(book->cells["Tổ hợp nội lực"]["E11"], "n:0.9");
    EXPECT_EQ(book->cells["Tổ hợp nội lực"]["G11"], "n:1.3");
}

// The totals start in row 15 with one row for TT and one for HT. The reaction row that names the
// case "XX" must not add a third row, and it must leave a line in the log.
TEST_F(FinishedRun, ReactionsAndTotalsSkipAnUnknownCase) {
    expectSpots(*book, {{"Phản lực", "A11", "1", 0},
                        {"Phản lực", "A15", "Tổng:", 0},
                        {"Phản lực", "B15", "TT", 0},
                        {"Phản lực", "C15", nullptr, 2},
                        {"Phản lực", "E15", nullptr, 30},
                        {"Phản lực", "B16", "HT", 0},
                        {"Phản lực", "E16", nullptr, 5}});
    EXPECT_FALSE(book->has("Phản lực", "A17")) << "one totals row per load case of the run";
    // Index 8 is the top line and index 9 the bottom line. With two totals rows the block's upper
    // edge is on row 15 and its lower edge on row 16.
    EXPECT_EQ(book->style("Phản lực", "C15", 8), "thin") << "first totals row: thin top line";
    EXPECT_EQ(book->style("Phản lực", "C16", 9), "thin") << "last totals row: thin bottom line";
    bool logged = false;
    // The quotes are part of the search text, so the case name has to appear quoted in the
    // message. Once a line matches, logged stays true for the remaining lines.
    for (const auto& l : log.lines())
        logged = logged || l.text.find("\"XX\"") != std::string::npos;
    EXPECT_TRUE(logged) << "the row of an unknown load case is reported";
}

// Row numbers follow from the amount of data. Two load cases fill rows 10 and 11, the two listed
// combinations rows 15 and 16, the header of the forces rows 19 and 20, and the first member
// starts at 21. THCB3 comes straight after THCB1 in the list, so the names need not be
// consecutive.
TEST_F(FinishedRun, CombinationsAndExtremes) {
    const char* s = "Tổ hợp nội lực";
    expectSpots(*book, {{s, "A10", nullptr, 1},
                        {s, "B10", "TT", 0},
                        {s, "C10", "Tĩnh tải", 0},
                        {s, "F10", nullptr, 1.1},
                        {s, "A11", nullptr, 2},
                        {s, "G11", nullptr, 1.3},
                        {s, "A13", "Danh sách tổ hợp tải trọng", 0},
                        {s, "A14", "Số tt", 0},
                        {s, "C14", "Thành phần tải trọng trong tổ hợp", 0},
                        {s, "A15", nullptr, 1},
                        {s, "B15", "THCB1", 0},
                        {s, "C15", "1.00 [TT] + 1.00 [HT]", 0},
                        {s, "B16", "THCB3", 0},
                        {s, "A19", "Tên thanh", 0},
                        {s, "I20", "(Max/Min)", 0},
                        {s, "A21", "1", 0},
                        {s, "A22", nullptr, 0},
                        {s, "B22", "THCB1", 0},
                        {s, "C22", nullptr, 5},
                        {s, "D22", nullptr, 3},
                        {s, "E22", nullptr, -12},
                        {s, "I22", "M3max", 0},
                        {s, "C23", nullptr, -3},
                        {s, "A24", nullptr, 1.5},
                        {s, "A25", "2", 0},
                        {s, "A26", nullptr, 0},
                        {s, "I26", "Nmax", 0}});
    // Rows 22 and 23 belong to station 0 of member 1. The station is in A22, and A22:A23 is merged
    // over the group.
    EXPECT_FALSE(book->has(s, "A23")) << "a station is written once per group";
    for (const char* range : {"C14:I14", "C15:I15", "C16:I16", "A21:I21", "A22:A23", "A25:I25"})
        EXPECT_TRUE(book->merged(s, range)) << range;
    // Station 1.5 has a single row, so there is nothing to merge.
    EXPECT_FALSE(book->merged(s, "A24:A24"));
    // Index 6 is the left line, which on column A is the outer edge of the table.
    EXPECT_EQ(book->style(s, "A10", 6), "thin") << "load-case rows have the thin outer edge";
}

TEST_F(FinishedRun, CombinedReactionsOfRestrainedNodes) {
    const char* s = "Phản Lực TH";
    expectSpots(*book, {{s, "B10", "TT", 0},
                        {s, "B16", "THCB3", 0},
                        {s, "A19", "Tên nút", 0},
                        {s, "C20", "(My)", 0},
                        {s, "A21", "Nút 1   Tọa độ X=1.50000  Y=0.00000  Z=3.00000", 0},
                        {s, "B22", "THCB3", 0},
                        {s, "C22", nullptr, 0.8},
                        {s, "D22", nullptr, 1.75},
                        {s, "E22", nullptr, 17.5},
                        {s, "F22", nullptr, 0.05},
                        {s, "G22", nullptr, 3.5},
                        {s, "I22", "Fz", 0},
                        {s, "B23", "THCB1", 0},
                        {s, "F23", nullptr, 0.2},
                        {s, "I23", "Mx", 0},
                        {s, "B24", "THCB3", 0},
                        {s, "I24", "My", 0},
                        {s, "A25", "Nút 3   Tọa độ X=0.00000  Y=0.00000  Z=0.00000", 0},
                        {s, "B26", "THCB1", 0}, // a tie keeps the earlier combination
                        {s, "E26", nullptr, 20},
                        {s, "B28", "THCB1", 0}});
    // Node 3 ends with row 28, so a further node would have its heading here. Its own heading in
    // row 25, right after node 1, already shows that node 2 was passed over.
    EXPECT_FALSE(book->has(s, "A29")) << "node 2 is not restrained";
    EXPECT_TRUE(book->merged(s, "A21:I21"));
}

// Data starts one row lower on the beam and M2/M3 sheets (heading in 12) than on the combined and
// round column sheets (heading in 11), because their header ends one row lower.
TEST_F(FinishedRun, MemberSteelSheets) {
    // Position of the fill colour in a style.
    enum { Fill = 4 };
    const char* beam = "Thép dầm";
    expectSpots(*book, {{beam, "D4", "TÍNH TOÁN THEO TCVN 5574-1991", 0},
                        {beam, "B10", "Fa trên", 0},
                        {beam, "D10", "Fa dưới", 0},
                        {beam, "A12", "1", 0},
                        {beam, "A13", nullptr, 0},
                        {beam, "B13", nullptr, 3.5},
                        {beam, "F13", nullptr, 150},
                        {beam, "G13", nullptr, -5.2},
                        {beam, "I13", nullptr, 3.3},
                        {beam, "H14", nullptr, 4.1},
                        {beam, "J14", "P/H", 0},
                        {beam, "J15", "X", 0},
                        {beam, "A16", "9", 0},
                        {beam, "B17", nullptr, 1},
                        {"Thép cột-M3", "B10", "Fa trên", 0},
                        {"Thép cột-M3", "A12", "3", 0},
                        {"Thép cột-M3", "G13", nullptr, 2.2},
                        {"Thép cột-M3", "J13", "X", 0},
                        {"Thép Cột tổng hợp", "D4", "TÍNH TOÁN THEO TCVN 5574-1991", 0},
                        {"Thép Cột tổng hợp", "B9", "Σ Fa3", 0},
                        {"Thép Cột tổng hợp", "D9", "Σ Fa2", 0},
                        {"Thép Cột tổng hợp", "A11", "3", 0},
                        {"Thép Cột tổng hợp", "B12", nullptr, 12},
                        {"Thép Cột tổng hợp", "D12", nullptr, 8},
                        {"Thép Cột tổng hợp", "K12", nullptr, 1.1},
                        {"Thép Cột tròn", "B9", "Tổng Fa", 0},
                        {"Thép Cột tròn", "B12", nullptr, 20},
                        {"Thép Cột tròn", "I12", nullptr, -50}});
    // An empty cell and a 0 mean different things to the reader: no moment of that sign was given,
    // as opposed to a moment of zero.
    EXPECT_FALSE(book->has(beam, "H13")) << "a null m3max leaves the cell empty";
    EXPECT_FALSE(book->has(beam, "G14")) << "a null m3min leaves the cell empty";
    // Row 14 carries the note "P/H" and is highlighted in yellow as a whole, so a cell without a
    // value must be coloured too or the band would have a hole.
    EXPECT_EQ(book->style(beam, "G14", Fill), "FFFF00") << "the empty cell keeps the flagged format";
    // The same note X is treated differently by the two kinds of sheet: it leaves a beam row plain
    // and highlights a column row. Sharing one rule between them would break one of these two
    // checks.
    EXPECT_EQ(book->style(beam, "B15", Fill), "-") << "a beam row noted X is not flagged";
    EXPECT_EQ(book->style("Thép cột-M3", "B13", Fill), "FFFF00") << "a column row noted X is flagged";
    EXPECT_TRUE(book->merged(beam, "A12:J12"));
    EXPECT_TRUE(book->merged(beam, "A16:J16")) << "the next member follows without a blank row";
    EXPECT_TRUE(book->merged("Thép Cột tổng hợp", "A11:L11"));
}

// The pair lists case 2 twice, with 0.9 and -0.9. Adding up all three terms would cancel HT and
// leave Fz 10 and Mx 0.5, so each sign has to be worked out as a vector of its own.
TEST(ResultWorkbookCombinedReactions, ADynamicPairCountsBothItsVectors) {
    ExportFixture f;
    f.fillResults();
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scoped(notes);
    // A local copy, so the combinations can be replaced for this test before the export gets the
    // data.
    auto data = f.runData();
    // Node 1: TT gives Fz 10, Mx 0.5, My 0.2; HT gives Fz 5, Mx -0.3, My 0.4. The pair stands for
    // TT + 0.9 HT (Fz 14.5, Mx 0.23, My 0.56) and TT - 0.9 HT (Fz 5.5, Mx 0.77, My -0.16).
    data.combinations = {combination("THCB1", {{1, 1.0}}), combination("GDX", {{1, 1.0}, {2, 0.9}, {2, -0.9}}, true)};
    ASSERT_TRUE(exportResultWorkbook(f.working, f.project, kp::TCongtrinh{}, kVersion, false, false, data, nullptr));
    WorkbookReadBack b = readWorkbook(ResultWorkbookExport::targetPath(f.project));
    const char* s = "Phản Lực TH";
    // The Fz and My rows come from the plus vector and the Mx row from the minus one. E23 checks
    // that a row stays one vector: beside Mx 0.77 stands its own Fz 5.5, not the larger 14.5 of
    // the row above.
    expectSpots(b, {{s, "B22", "GDX", 0},
                    {s, "E22", nullptr, 14.5},
                    {s, "B23", "GDX", 0},
                    {s, "F23", nullptr, 0.77},
                    {s, "E23", nullptr, 5.5},
                    {s, "B24", "GDX", 0},
                    {s, "C24", nullptr, 0.56}});
}

// With the biaxial option on, one sheet takes the place of the M2, M3 and combined column sheets.
// Round columns are off, so their sheet is gone as well and seven remain.
TEST(ResultWorkbookBiaxial, SevenSheetsAndTemplateCodeTexts) {
    ExportFixture f;
    f.fillResults();
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scoped(notes);
    kp::TCongtrinh project;
    // For this code the sheets keep the template's wording: "As" in the headings and TCVN
    // 5574-2012 in the titles and on the cover.
    project.TCTK.Dam = "TCVN 356-2005";
    kp::solver::RecordingRunLog log;
    ASSERT_TRUE(exportResultWorkbook(f.working, f.project, project, kVersion, true, false, f.runData(), &log));
    WorkbookReadBack b = readWorkbook(ResultWorkbookExport::targetPath(f.project));
    EXPECT_EQ(b.sheets, (std::vector<std::string>{"Bìa", "Nội lực dài hạn", "Phản lực", "Phản Lực TH", "Tổ hợp nội lực",
                                                  "Thép dầm", "Thép Cột lệch tâm xiên"}));
    expectSpots(b, {{"Bìa", "B28", "* TCVN 5574-2012:", 0},
                    {"Thép dầm", "D4", "TÍNH THEO TCVN 5574-2012", 0},
                    {"Thép dầm", "B10", "As trên", 0},
                    {"Thép Cột lệch tâm xiên", "D4", "TÍNH THEO TCVN 5574-2012 + BS", 0},
                    {"Thép Cột lệch tâm xiên", "A11", "4", 0},
                    {"Thép Cột lệch tâm xiên", "B12", nullptr, 16},
                    {"Thép Cột lệch tâm xiên", "I12", nullptr, -40}});
}

namespace {

// The file at `target` as one file: its inode, and whether it is the bare template (its sheets still hold
// "temp"), read through one descriptor (a copy of its bytes read back), so that a rename meanwhile cannot
// mix two files. Nullopt while there is no file.
std::optional<std::pair<ino_t, bool>> fileAtTarget(const std::string& target) {
    // The open descriptor stays tied to the file it was opened on, even when another file is
    // renamed over the path while this function is reading.
    const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::string bytes;
    char buffer[65536];
    // Up to 64 KiB come in per round, and 0 marks the end of the file. Inside the loop n is
    // positive, so the cast to an unsigned size keeps its value.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(n));
    // Asks the descriptor and not the path, so the inode belongs to the bytes just read. The
    // answer is stored so that the descriptor is closed on both ways out.
    const bool known = ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!known)
        return std::nullopt;
    // The process id keeps test processes that run at the same time from overwriting each other's
    // copy.
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / ("kp-seen-" + std::to_string(::getpid()) + ".xlsx");
    // The stream is a temporary and is destroyed at the end of this statement, which flushes and
    // closes the copy before it is read back.
    std::ofstream(copy, std::ios::binary) << bytes;
    const std::vector<std::string> sheets = readWorkbook(copy.string()).sheets;
    std::filesystem::remove(copy);
    // A finished workbook has no "temp" sheet, so finding one marks the bare template.
    return std::make_pair(st.st_ino, std::find(sheets.begin(), sheets.end(), "temp") != sheets.end());
}

} // namespace

// The hook called once the sheets are built may wait for other work (the run commits its member-force
// report there): the workbook's save goes on beside it. The hook here returns only once the finished
// workbook has replaced the bare template at the target, or gives up after a while. The bare template is
// put in place beside the sheets, so it may not stand there yet when the hook is called, or the finished
// workbook may stand there already.
TEST(ResultWorkbookSaving, TheSaveGoesOnWhileTheHookWaits) {
    namespace fs = std::filesystem;
    ExportFixture f;
    f.fillResults();
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scoped(notes);
    const std::string target = ResultWorkbookExport::targetPath(f.project);
    auto data = f.runData();
    int calls = 0;
    bool savedMeanwhile = false;
    // The hook works on locals by reference; they outlive the export call below, during which it
    // runs.
    data.saving = [&] {
        ++calls;
        std::optional<ino_t> bare;
        // A steady clock does not jump when the system time is set. The limit turns a save that
        // waits for the hook into a failed check after 20 seconds instead of a test that hangs.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!savedMeanwhile && std::chrono::steady_clock::now() < giveUp) {
            if (!bare) {
                // The first file seen decides how to go on. If it is already the finished workbook
                // the loop ends; otherwise its inode is remembered as that of the bare template.
                if (const auto seen = fileAtTarget(target)) {
                    savedMeanwhile = !seen->second;
                    bare = seen->first;
                }
            } else {
                // From the second sighting on, comparing inodes is enough and the workbook need
                // not be read again. A failed stat counts as not saved yet.
                struct stat now {};
                // The finished workbook is renamed over the target: a file of its own.
                savedMeanwhile = ::stat(target.c_str(), &now) == 0 && now.st_ino != *bare;
            }
            // A short pause, so that the polling does not take a whole processor from the save it
            // is waiting for.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    ASSERT_TRUE(exportResultWorkbook(f.working, f.project, kp::TCongtrinh{}, kVersion, false, true, data, nullptr));
    EXPECT_EQ(calls, 1);
    // Still false when the hook gave up, which would mean that the save did not finish beside it.
    EXPECT_TRUE(savedMeanwhile);
    WorkbookReadBack b = readWorkbook(target);
    EXPECT_EQ(b.sheets.size(), 10u);
}

// A hook that fails is reported to the caller as before, once the workbook is saved.
TEST(ResultWorkbookSaving, AFailingHookIsRaisedToTheCaller) {
    ExportFixture f;
    f.fillResults();
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scoped(notes);
    auto data = f.runData();
    // The exception has to travel out of exportResultWorkbook with its type intact, as the check
    // below asks for a std::runtime_error.
    data.saving = [] { throw std::runtime_error("hook failed"); };
    EXPECT_THROW(exportResultWorkbook(f.working, f.project, kp::TCongtrinh{}, kVersion, false, true, data, nullptr),
                 std::runtime_error);
}
