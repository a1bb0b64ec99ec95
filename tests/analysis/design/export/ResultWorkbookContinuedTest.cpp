// A table longer than a sheet holds runs on over sheets of its own ("<name> (2)", ...): read back with
// openpyxl, the rows of the sheets in order are the rows of the table as one long sheet holds them.
#include "ExportFixture.h"

#include "analysis/design/ResultWorkbookExport.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

using namespace exporttest;
using kp::design::ResultWorkbookExport;

namespace {

// The export as the run does it (sheets built ahead), each sheet of the file holding at most `rowLimit` rows.
WorkbookReadBack exportWith(int rowLimit, std::vector<std::string>* log = nullptr) {
    ExportFixture f;
    f.fillResults();
    // 25 members of four long-term stations, of twelve combination rows and of four beam stations.
    f.conn->execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99) "
                    "INSERT INTO BangTaiTrongDaiHan (ID, FRAME, Taitrong, STATION, M3dh, Q3dh, M2dh, Q2dh, Ndh, Gdh) "
                    "SELECT 3 + i / 4, 'F' || (i / 4), 'TTDH', (i % 4) * 0.5, i, -i, 1, 2, 3, 4 FROM n");
    // Integer division groups twelve rows to a member and four to a station. Row i = 17 gives ID
    // 4, frame F1, station 5 / 4 * 0.5 = 0.5, load THCB2, P 4.25 and V2 -17.
    f.conn->execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
                    "INSERT INTO Bangkqtohop (ID, Frame, Station, Load, P, V2, V3, T, M2, M3, KieuGT) "
                    "SELECT 3 + i / 12, 'F' || (i / 12), (i % 12) / 4 * 0.5, 'THCB' || (i % 3), i * 0.25, -i, 1, 0, "
                    "2, i % 7, 'M3max' FROM n");
    // The note falls on every fifth row while a member has four, so it moves through the stations:
    // i = 0 is D0 at station 0, i = 5 is D1 at station 1.
    f.conn->execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99) "
                    "INSERT INTO Bangkqthepdam (ID, Frame, Station, Fat, hamluongt, Fad, hamluongd, kctd, m3max, m3min, "
                    "v2max, Ghichu) SELECT 10 + i / 4, 'D' || (i / 4), i % 4, i, 0.5, 1, 0.25, 150, 1, -1, 2, "
                    "CASE WHEN i % 5 = 0 THEN 'P/H' ELSE '' END FROM n");
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scoped(notes);
    // Declared before the exporter because the exporter writes to it through a pointer; the lines
    // are read after the block below has ended the exporter.
    kp::solver::RecordingRunLog runLog;
    {
        ResultWorkbookExport x(f.working, f.project, f.runData(), &runLog);
        // Set before the workbook is opened and before building ahead starts, so the limit is in
        // place before any sheet is written.
        x.setSheetRowLimit(rowLimit);
        bool ok = x.MoFileKetQuaXLS("Nhà A", "v", 1);
        if (ok)
            x.buildAhead(false, true);
        // Each step runs only if the ones before it succeeded. The options of the last step are
        // the ones given to buildAhead.
        ok = ok && x.XuatNoiLucDaiHanXLS() && x.XuatPhanLucXLS() && x.XuatToHopNoiLucXLS() && x.XuatThepDamXLS();
        ok = ok && x.XuatPhanLucToHopXLS() && x.XuatThepCotVaKetThucXLS(false, true);
        EXPECT_TRUE(ok) << rowLimit;
    }
    if (log)
        for (const auto& l : runLog.lines())
            log->push_back(l.text);
    // Read while the fixture still exists, since the workbook's path comes from its project path.
    return readWorkbook(ResultWorkbookExport::targetPath(f.project));
}

// One row as read: column -> value and style.
using Row = std::map<std::string, std::string>;

// The rows of a sheet from `first` (1-based) on, in order, empty rows included; `merges` receives the
// merged ranges from `first` on, as "<column><row>:<column><row>" counted from `offset` + 1.
std::vector<Row> rowsOf(const WorkbookReadBack& b, const std::string& sheet, int first, int offset,
                        std::vector<std::string>& merges) {
    // Index 0 stands for row `first`. The list grows only to the last row with a value or style,
    // so gaps between rows are kept as empty maps but empty rows at the end do not appear.
    std::vector<Row> rows;
    // Splits an address into its column letters, returned, and its row number: "AB12" gives "AB"
    // and 12.
    auto place = [&](const std::string& a1, int& row) {
        std::size_t i = 0;
        while (i < a1.size() && std::isalpha(static_cast<unsigned char>(a1[i])))
            ++i;
        row = std::stoi(a1.substr(i));
        return a1.substr(0, i);
    };
    // Appends to what the column already holds. Values are added before styles, so a cell ends up
    // as its value followed by "|" and each style field, and one string comparison covers both.
    auto add = [&](const std::string& a1, const std::string& what) {
        int row = 0;
        const std::string col = place(a1, row);
        if (row < first)
            return;
        if (rows.size() < static_cast<std::size_t>(row - first + 1))
            rows.resize(static_cast<std::size_t>(row - first + 1));
        rows[row - first][col] += what;
    };
    if (auto s = b.cells.find(sheet); s != b.cells.end())
        for (const auto& [a1, value] : s->second)
            add(a1, value);
    if (auto s = b.styles.find(sheet); s != b.styles.end())
        for (const auto& [a1, style] : s->second)
            for (const std::string& field : style)
                add(a1, "|" + field);
    if (auto s = b.merges.find(sheet); s != b.merges.end())
        for (const std::string& m : s->second) {
            const auto colon = m.find(':');
            int a = 0, z = 0;
            const std::string c1 = place(m.substr(0, colon), a), c2 = place(m.substr(colon + 1), z);
            // Ranges starting above `first` are dropped; the others move with their rows. With
            // `first` 4 and `offset` 60, "A4:A7" becomes "A61:A64".
            if (a >= first)
                merges.push_back(c1 + std::to_string(a - first + offset + 1) + ":" + c2 +
                                 std::to_string(z - first + offset + 1));
        }
    return rows;
}

int rowNumber(const std::string& a1) {
    std::size_t i = 0;
    while (i < a1.size() && std::isalpha(static_cast<unsigned char>(a1[i])))
        ++i;
    return std::stoi(a1.substr(i));
}
int firstRowOf(const std::string& range) {
    return rowNumber(range.substr(0, range.find(':')));
}
// For a one-cell range without a colon, npos + 1 wraps to 0, so the whole address is used and its
// own row is returned.
int lastRowOf(const std::string& range) {
    return rowNumber(range.substr(range.find(':') + 1));
}

} // namespace

TEST(ResultWorkbookContinued, EveryRowInOrderOverTheContinuedSheets) {
    // Below the 100 or 300 rows added to each table, so all three must run on. With three heading
    // rows, a continued sheet has room for 57 table rows.
    constexpr int Limit = 60;
    // 1048576 is the most rows an Excel sheet can have, so here each table stays on one sheet and
    // serves as the reference.
    const WorkbookReadBack whole = exportWith(1048576);
    std::vector<std::string> log;
    const WorkbookReadBack split = exportWith(Limit, &log);
    ASSERT_TRUE(whole.error.empty()) << whole.error;
    ASSERT_TRUE(split.error.empty()) << split.error;

    // A heading row of 0 means the position is looked up in the whole workbook before it is used.
    struct Table {
        const char* sheet;
        int headingRow; // first heading row of the whole sheet (1-based)
        int headings;   // heading rows
    } tables[] = {{"Nội lực dài hạn", 8, 3}, {"Tổ hợp nội lực", 0, 2}, {"Thép dầm", 9, 3}};
    std::vector<std::string> expectedSheets;
    // Row of the cover's first continuation line; it moves down one for each table, in sheet
    // order.
    int coverLine = 31;
    for (const std::string& name : whole.sheets) {
        expectedSheets.push_back(name);
        // Sheets that are not listed here only contribute their name to the expected order.
        for (Table& t : tables) {
            if (name != t.sheet)
                continue;
            std::vector<std::string> wholeMerges, splitMerges;
            const std::vector<Row> wholeRows = rowsOf(whole, name, 1, 0, wholeMerges);
            std::vector<Row> rows = rowsOf(split, name, 1, 0, splitMerges);
            EXPECT_LE(rows.size(), std::size_t{Limit}) << name;
            if (t.headingRow == 0) // the extremes' headings, below the load cases and combinations
                for (const auto& [a1, value] : whole.cells.at(name))
                    if (value == "s:Tên thanh")
                        t.headingRow = std::stoi(a1.substr(1));
            ASSERT_GT(t.headingRow, 0);
            std::vector<std::string> headingMerges, expectedHeadingMerges;
            // Reading from the heading row renumbers merges from 1, so headings in rows 9 to 11
            // become rows 1 to 3 and can be compared directly with the top of a continued sheet.
            const std::vector<Row> headings = rowsOf(whole, name, t.headingRow, 0, headingMerges);
            for (const std::string& m : headingMerges)
                if (lastRowOf(m) <= t.headings)
                    expectedHeadingMerges.push_back(m);
            std::string continued;
            for (int n = 2;; ++n) {
                const std::string next = name + " (" + std::to_string(n) + ")";
                // Stops at the first number missing from the split workbook. A name that the whole
                // workbook also has is a sheet in its own right, not a continuation.
                if (whole.cells.count(next) || !split.cells.count(next))
                    break;
                expectedSheets.push_back(next);
                continued += (continued.empty() ? "\"" : ", \"") + next + "\"";
                std::vector<std::string> merges, continuedHeadingMerges, dataMerges;
                const std::vector<Row> more = rowsOf(split, next, 1, 0, merges);
                // Requires at least one table row below the headings, and also keeps the heading
                // comparison below within bounds.
                ASSERT_GT(more.size(), static_cast<std::size_t>(t.headings)) << next;
                EXPECT_LE(more.size(), std::size_t{Limit}) << next;
                for (int h = 0; h < t.headings; ++h)
                    EXPECT_EQ(more[h], headings[h]) << next << " heading row " << h + 1;
                for (const std::string& m : merges)
                    if (firstRowOf(m) <= t.headings)
                        continuedHeadingMerges.push_back(m);
                EXPECT_EQ(continuedHeadingMerges, expectedHeadingMerges) << next;
                // The frozen pane starts at the first row below the headings: "A4" for three
                // heading rows.
                EXPECT_EQ(split.freeze.at(next), "A" + std::to_string(t.headings + 1)) << next;
                EXPECT_EQ(split.widths.at(next), whole.widths.at(name)) << next;
                // The rows after the headings, numbered as the whole sheet numbers them.
                const std::vector<Row> data =
                    rowsOf(split, next, t.headings + 1, static_cast<int>(rows.size()), dataMerges);
                splitMerges.insert(splitMerges.end(), dataMerges.begin(), dataMerges.end());
                // Appended only after the merges were numbered, because the row count so far is
                // their offset: after 60 rows, the next sheet's first table row counts as row 61.
                rows.insert(rows.end(), data.begin(), data.end());
            }
            EXPECT_FALSE(continued.empty()) << name << " is longer than a sheet";
            // Must hold before the loop below, which indexes both lists by the same row.
            ASSERT_EQ(rows.size(), wholeRows.size()) << name;
            for (std::size_t r = 0; r < rows.size(); ++r)
                ASSERT_EQ(rows[r], wholeRows[r]) << name << " row " << r + 1 << " of the table";
            // The two lists were gathered in different orders, sheet by sheet against all at once.
            // Once sorted, a range cut in two at a sheet break would show up as a difference.
            std::sort(wholeMerges.begin(), wholeMerges.end());
            std::sort(splitMerges.begin(), splitMerges.end());
            EXPECT_EQ(splitMerges, wholeMerges) << name << ": merged ranges whole and in place";
            // The cover and the log say where the table runs on.
            const std::string line = "* Bảng \"" + name + "\" dài hơn một trang Excel, tiếp tục ở trang " + continued;
            EXPECT_EQ(split.text("Bìa", "B" + std::to_string(coverLine++)), line);
            EXPECT_NE(std::find(log.begin(), log.end(),
                                "  Bảng \"" + name + "\" vượt quá số dòng của một trang Excel, tiếp tục ở trang " +
                                    continued),
                      log.end())
                << name;
        }
    }
    // Continued sheets must come directly after the sheet they continue, with the other sheets in
    // their usual order.
    EXPECT_EQ(split.sheets, expectedSheets);
    EXPECT_FALSE(whole.has("Bìa", "B31")) << "a workbook whose tables fit says nothing";
}
