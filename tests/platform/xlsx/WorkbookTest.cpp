#include "platform/xlsx/Workbook.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using namespace xlsx;

namespace {

std::string run(const std::string& cmd) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buf{};
    while (pipe && fgets(buf.data(), buf.size(), pipe.get()))
        out += buf.data();
    return out;
}

std::string readBack(const std::string& path) {
    return run("/usr/bin/python3 '" KP_SOURCE_DIR "/tests/platform/xlsx/read_workbook.py' '" + path + "' 2>&1");
}

// The cells of sheet `n` (1-based) as its XML stores them: "A2 <style> <value or ->" a line.
std::string sheetCells(const std::string& path, int n) {
    return run("/usr/bin/python3 '" KP_SOURCE_DIR "/tests/platform/xlsx/sheet_cells.py' '" + path + "' " +
               std::to_string(n) + " 2>&1");
}

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("xlsx-test-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

} // namespace

TEST(CellAddress, ParsesAndRejects) {
    struct Case {
        const char* a1;
        int row, col; // -1 when malformed
    } cases[] = {{"A1", 0, 0},        {"D17", 16, 3}, {"z2", 1, 25},  {"AA3", 2, 26}, {"XFD1048576", 1048575, 16383},
                 {"XFE1", -1, -1},    {"A0", -1, -1}, {"17", -1, -1}, {"A", -1, -1},  {"A1B", -1, -1},
                 {"A1048577", -1, -1}};
    for (const Case& c : cases) {
        auto rc = cellAddress(c.a1);
        if (c.row < 0) {
            EXPECT_FALSE(rc) << c.a1;
        } else {
            ASSERT_TRUE(rc) << c.a1;
            EXPECT_EQ(rc->first, c.row) << c.a1;
            EXPECT_EQ(rc->second, c.col) << c.a1;
        }
    }
}

TEST(Workbook, SheetsAreFoundByNameAndReordered) {
    Workbook wb;
    ASSERT_TRUE(wb.addSheet("Bìa"));
    ASSERT_TRUE(wb.addSheet("Phản lực"));
    ASSERT_TRUE(wb.addSheet("temp"));
    EXPECT_FALSE(wb.addSheet("PHẢN LỰC")) << "names are unique without regard to case";
    EXPECT_FALSE(wb.addSheet("a/b"));
    EXPECT_FALSE(wb.addSheet(std::string(32, 'x')));
    EXPECT_EQ(wb.sheet("phản lực"), wb.sheetAt(1));
    EXPECT_TRUE(wb.moveSheet("temp", 0));
    EXPECT_TRUE(wb.removeSheet("Bìa"));
    EXPECT_FALSE(wb.removeSheet("Bìa"));
    EXPECT_EQ(wb.sheetNames(), (std::vector<std::string>{"temp", "Phản lực"}));
}

TEST(Worksheet, WritesOutsideTheSheetAreRefusedAndCounted) {
    Worksheet s("x");
    EXPECT_TRUE(s.setNumber(MaxRows - 1, 0, 1.0));
    EXPECT_FALSE(s.setNumber(MaxRows, 0, 1.0));
    EXPECT_FALSE(s.setText(0, MaxCols, "a"));
    EXPECT_FALSE(s.setText("A0", "a"));
    EXPECT_EQ(s.refusedWrites(), 3);
    EXPECT_EQ(s.lastRow(), MaxRows - 1);
    EXPECT_TRUE(s.merge("A5", "C5"));
    EXPECT_FALSE(s.merge("B5", "D6")) << "overlapping merged ranges are refused";
}

TEST(Workbook, SavedFileReadsBackWithAnIndependentReader) {
    TempDir dir;
    Workbook wb;
    CellFormat header;
    header.fontName = "Arial";
    header.fontSize = 10;
    header.bold = true;
    header.hAlign = HAlign::Center;
    header.left = header.right = header.top = header.bottom = Border::Thin;
    header.fill = 0xCCFFCC;
    int h = wb.addFormat("header", header);
    CellFormat dataFormat;
    dataFormat.fontName = "Arial";
    dataFormat.fontSize = 9;
    int data = wb.addFormat("data", dataFormat);

    Worksheet* cover = wb.addSheet("Bìa");
    Worksheet* forces = wb.addSheet("Tổ hợp nội lực");
    Worksheet* temp = wb.addSheet("temp");
    ASSERT_TRUE(cover && forces && temp);
    cover->setText("D2", "CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM", h);
    cover->merge("D2", "I2");
    cover->setNumber("F50", 2015);
    cover->setColumnWidth(4, 15.29);
    forces->setText("A9", "Tên", h);
    forces->setNumber(9, 0, -12.5, data);
    forces->freeze(9, 0);
    forces->page().paper = Paper::Letter;
    forces->page().left = 2.54;
    forces->page().footer = "&CTrang &P";
    wb.removeSheet("temp");
    wb.moveSheet("Tổ hợp nội lực", 0);
    wb.setActiveSheet("Bìa");

    std::string path = (dir.path / "kq.xlsx").string();
    std::string error;
    ASSERT_TRUE(wb.save(path, &error)) << error;
    std::string out = readBack(path);

    for (const char* expected : {
             "sheets Tổ hợp nội lực|Bìa\n",
             "active Bìa\n",
             "cell Bìa D2 'CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM'\n",
             "cell Bìa F50 2015\n",
             "merge Bìa D2:I2\n",
             // Excel shows 15.29 characters; the file stores the width with its cell padding, 16.
             "width Bìa E 16.0",
             "cell Tổ hợp nội lực A10 -12.5\n",
             "freeze Tổ hợp nội lực A10\n",
             "paper Tổ hợp nội lực 1 portrait\n",
             "margin_left_in Tổ hợp nội lực 1.0\n",
             "footer Tổ hợp nội lực Trang &P\n",
             "bold Tổ hợp nội lực A9 Arial 10.0\n",
             "fill Tổ hợp nội lực A9 FFCCFFCC\n",
         }) {
        EXPECT_NE(out.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << out;
    }
    EXPECT_EQ(out.find("temp"), std::string::npos);
    for (const auto& e : fs::directory_iterator(dir.path))
        EXPECT_EQ(e.path().filename(), "kq.xlsx") << "no temporary file stays behind";
}

TEST(Workbook, FailedSaveReportsAndLeavesNoFile) {
    TempDir dir;
    Workbook wb;
    std::string error;
    EXPECT_FALSE(wb.save((dir.path / "empty.xlsx").string(), &error)) << "a workbook without sheets";
    EXPECT_FALSE(error.empty());
    wb.addSheet("a")->setText("A1", "x");
    error.clear();
    EXPECT_FALSE(wb.save((dir.path / "missing" / "a.xlsx").string(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_empty(dir.path));
}

// Every cell of a merged range carries a format in the file: the cell's own where the sheet gives the cell
// one (or a value), the top-left cell's otherwise.
TEST(Workbook, MergedCellsKeepTheirFormatsInTheFile) {
    TempDir dir;
    Workbook wb;
    CellFormat sides;
    sides.left = sides.right = Border::Thin;
    CellFormat under;
    under.bold = true;
    under.bottom = Border::Thin;
    const int sidesIndex = wb.addFormat("sides", sides);
    const int underIndex = wb.addFormat("under", under);
    Worksheet* s = wb.addSheet("a");
    ASSERT_TRUE(s);
    s->setText("F1", "sides", sidesIndex); // style references
    s->setText("G1", "under", underIndex);
    s->setNumber("A2", 1, sidesIndex);
    s->setText("A3", "");           // neither value nor format
    s->setFormat(3, 0, underIndex); // A4: a blank of its own format
    s->setNumber("A5", 7);          // a value without format
    s->setText("B4", "x", sidesIndex);
    s->setText("B5", "");
    s->setNumber("D3", 2.5, underIndex);
    s->setNumber("E2", 4, underIndex); // E3 and E4 hold no cell
    s->setNumber("C6", 3);
    s->setText("B6", "h", underIndex);
    ASSERT_TRUE(s->merge("A2", "A5"));
    ASSERT_TRUE(s->merge("B4", "B5"));
    ASSERT_TRUE(s->merge("E2", "E4"));
    ASSERT_TRUE(s->merge("B6", "D6"));
    const std::string path = (dir.path / "m.xlsx").string();
    std::string error;
    ASSERT_TRUE(wb.save(path, &error)) << error;

    const std::string out = sheetCells(path, 1);
    auto styleOf = [&](const std::string& a1) {
        const auto at = out.find(a1 + " ");
        return at == std::string::npos
                   ? std::string("missing")
                   : out.substr(at + a1.size() + 1, out.find(' ', at + a1.size() + 1) - at - a1.size() - 1);
    };
    const std::string S = styleOf("F1");
    const std::string U = styleOf("G1");
    ASSERT_NE(S, U);
    const std::string expected = "F1 " + S + " sides\nG1 " + U + " under\n" + "A2 " + S + " 1\nE2 " + U + " 4\n" +
                                 "A3 " + S + " -\nD3 " + U + " 2.5\nE3 " + U + " -\n" + "A4 " + U + " -\nB4 " + S +
                                 " x\nE4 " + U + " -\n" + "A5 0 7\nB5 " + S + " -\n" + "B6 " + U + " h\nC6 0 3\nD6 " +
                                 U + " -\n";
    EXPECT_EQ(out.substr(0, out.find("merge")), expected) << out;
    for (const char* m : {"merge A2:A5\n", "merge B4:B5\n", "merge E2:E4\n", "merge B6:D6\n"})
        EXPECT_NE(out.find(m), std::string::npos) << m << " in\n" << out;
}
