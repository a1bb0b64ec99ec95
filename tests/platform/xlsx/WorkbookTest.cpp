#include "KpBuildPaths.h"
#include "CommandOutput.h"

#include "platform/xlsx/Workbook.h"
#include "tests/platform/files/MountedDisk.h"
#include "tests/platform/files/WriteAttacks.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include <QString>

namespace fs = std::filesystem;
using namespace xlsx;
using kp::test::commandOutput;

namespace {

std::string readBack(const std::string& path) {
    return commandOutput("/usr/bin/python3 '" + std::string(KP_SOURCE_DIR) +
                         "/tests/platform/xlsx/read_workbook.py' '" + path +
                         "' 2>&1");
}

// The cells of sheet `n` (1-based) as its XML stores them: "A2 <style> <value or ->" a line.
std::string sheetCells(const std::string& path, int n) {
    return commandOutput("/usr/bin/python3 '" + std::string(KP_SOURCE_DIR) +
                         "/tests/platform/xlsx/sheet_cells.py' '" + path + "' " +
                         std::to_string(n) + " 2>&1");
}

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("xlsx-test-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// A cell's address as the sheet's XML writes it ("A1").
std::string address(int row, int col) {
    std::string letters;
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters + std::to_string(row + 1);
}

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
    // Names spreadsheet programs refuse or that the file cannot hold; an apostrophe within is fine.
    for (const char* refused : {"'Dầm", "Dầm'", "'", "Dầm\tcột", "a\x01"})
        EXPECT_FALSE(wb.addSheet(refused)) << refused;
    EXPECT_TRUE(wb.addSheet("Dầm 'A' & <B>"));
    EXPECT_TRUE(wb.removeSheet("Dầm 'A' & <B>"));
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

// Merged ranges are refused exactly when they share a cell with an accepted one, whatever their shape and
// the order they come in (checked against every accepted range): anywhere at random, or mostly each below
// the ones before (as writers merge) with now and then one reaching back up.
TEST(Worksheet, MergedRangesOverlapAsRectangles) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        const bool downwards = round >= 20;
        Worksheet s("x");
        std::vector<MergedRange> accepted;
        int below = 0; // where the next range of a downward round starts
        for (int i = 0; i < 300; ++i) {
            std::uniform_int_distribution<int> at(0, 40), size(0, round % 2 ? 6 : 1), step(0, 3), back(0, 9);
            int r = at(random);
            if (downwards) {
                below += step(random);
                r = back(random) == 0 ? std::max(0, below - at(random) / 2) : below;
            }
            const int c = at(random) / 2;
            const MergedRange m{r, c, r + size(random), c + size(random)};
            const bool single = m.firstRow == m.lastRow && m.firstCol == m.lastCol;
            const bool overlaps = std::any_of(accepted.begin(), accepted.end(), [&](const MergedRange& a) {
                return a.firstRow <= m.lastRow && m.firstRow <= a.lastRow && a.firstCol <= m.lastCol &&
                       m.firstCol <= a.lastCol;
            });
            // Given corner to corner in either order.
            const bool ok = i % 2 ? s.merge(m.firstRow, m.firstCol, m.lastRow, m.lastCol)
                                  : s.merge(m.lastRow, m.lastCol, m.firstRow, m.firstCol);
            ASSERT_EQ(ok, !single && !overlaps) << round << " " << i;
            if (ok)
                accepted.push_back(m);
        }
        ASSERT_EQ(s.merges().size(), accepted.size());
        for (std::size_t i = 0; i < accepted.size(); ++i) {
            EXPECT_EQ(s.merges()[i].firstRow, accepted[i].firstRow);
            EXPECT_EQ(s.merges()[i].lastCol, accepted[i].lastCol);
        }
        // A copy, and a sheet it was moved into, refuse the same overlaps.
        Worksheet copy = s;
        Worksheet moved("y");
        moved = Worksheet(s);
        for (std::size_t k = 0; k < accepted.size(); k += 7) {
            const MergedRange& a = accepted[k];
            EXPECT_FALSE(copy.merge(a.lastRow, a.lastCol, a.lastRow + 1, a.lastCol + 1)) << round << " " << k;
            EXPECT_FALSE(moved.merge(a.firstRow, a.firstCol, a.firstRow, a.firstCol + 1)) << round << " " << k;
        }
        if (!accepted.empty()) {
            const MergedRange& a = accepted.back();
            EXPECT_FALSE(copy.merge(a.lastRow, a.lastCol, a.lastRow + 1, a.lastCol + 1));
        }
    }
}

// Values survive every later write of the row, copies of the sheet are independent of it, and a moved
// sheet keeps its cells.
TEST(Worksheet, CellsKeepTheirValuesThroughRewritesAndCopies) {
    Worksheet s("x");
    s.setText(0, 0, "đầu");
    s.setNumber(0, 1, 2.5, 3);
    s.setText(0, 2, "");
    s.setFormat(0, 3, 4);
    s.setText(1, 0, "a");
    s.setNumber(1, 0, 7);        // a number replaces a text
    s.setNumber(2, 0, 8);
    s.setText(2, 0, "b");        // and a text a number
    s.setText(3, 0, "c");
    s.setText(3, 0, "dài hơn mười sáu ký tự");
    s.setText(4, 0, "x");
    s.clear(4, 0);
    s.setText(0, 200, "xa");     // widens row 0 after its cells were written
    auto expect = [](const Worksheet& w) {
        ASSERT_TRUE(w.cell(0, 0) && w.cell(0, 0)->isText());
        EXPECT_EQ(w.cell(0, 0)->text(), "đầu");
        EXPECT_EQ(w.cell(0, 1)->number(), 2.5);
        EXPECT_EQ(w.cell(0, 1)->format(), 3);
        EXPECT_TRUE(w.cell(0, 2)->isText());
        EXPECT_EQ(w.cell(0, 2)->text(), "");
        EXPECT_FALSE(w.cell(0, 3)->isText() || w.cell(0, 3)->isNumber());
        EXPECT_EQ(w.cell(0, 3)->format(), 4);
        EXPECT_EQ(w.cell(0, 200)->text(), "xa");
        EXPECT_TRUE(w.cell(1, 0)->isNumber() && !w.cell(1, 0)->isText());
        EXPECT_EQ(w.cell(1, 0)->number(), 7);
        EXPECT_EQ(w.cell(2, 0)->text(), "b");
        EXPECT_FALSE(w.cell(2, 0)->isNumber());
        EXPECT_EQ(w.cell(3, 0)->text(), "dài hơn mười sáu ký tự");
        EXPECT_EQ(w.cell(4, 0), nullptr);
        EXPECT_EQ(w.cell(0, 4), nullptr);
        EXPECT_EQ(w.rows().at(0).count(), 5);
    };
    expect(s);
    Worksheet copy = s;
    s.setText(0, 0, "khác");
    s.setText(3, 0, "khác");
    s.setNumber(0, 1, -1.0);
    expect(copy);
    Worksheet moved = std::move(copy);
    expect(moved);
    Worksheet assigned("y");
    assigned = moved;
    moved.setText(0, 0, "khác");
    expect(assigned);
}

// Texts up to Cell::ShortText bytes are held in the cell, longer ones in the sheet: both sides of the limit
// read back alike after rewrites in either direction, copies, moves between sheets and a save.
TEST(Worksheet, TextsOnBothSidesOfTheShortLimitReadBack) {
    const std::string texts[] = {"", "a", "TH1", "Q2ln", "1234567", "12345678", "123456789", "đầu",
                                 "đầu tiê", std::string("a\0b", 3), "dài hơn mười sáu ký tự"};
    Worksheet s("s");
    s.setContinued(0, 0);
    int row = 0;
    for (const std::string& t : texts) {
        for (const std::string& before : texts) {
            s.setText(row, 1, before, 2);
            s.setText(row, 1, t);
            s.setText(row, 2, t);
            ++row;
        }
    }
    auto expect = [&](const Worksheet& w, int first) {
        int r = first;
        for (const std::string& t : texts)
            for (std::size_t k = 0; k < std::size(texts); ++k, ++r) {
                for (int col = 1; col <= 2; ++col) {
                    const Cell* c = w.cell(r, col);
                    ASSERT_TRUE(c && c->isText()) << r << "," << col;
                    EXPECT_EQ(c->text(), t) << r << "," << col;
                }
                EXPECT_EQ(w.cell(r, 1)->format(), 2);
            }
    };
    expect(s, 0);
    const Worksheet copy = s;
    Worksheet to("t");
    to.setContinued(0, 0);
    s.moveRowsFrom(0, to, 5);
    for (int r = 5; r < 5 + row; ++r)
        to.setText(r, 3, "khác"); // later writes leave the moved texts alone
    expect(copy, 0);
    expect(to, 5);

    TempDir dir;
    const std::string path = (dir.path / "short.xlsx").string();
    Workbook wb;
    *wb.addSheet("s") = copy;
    std::string error;
    ASSERT_TRUE(wb.save(path, &error)) << error;
    // Each text's first row, column C, as the file stores it (the NUL of "a\0b" is not written).
    std::istringstream cells(sheetCells(path, 1));
    std::set<std::string> lines;
    for (std::string line; std::getline(cells, line);)
        lines.insert(line);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        if (texts[i].empty() || texts[i].find('\0') != std::string::npos)
            continue;
        const std::string line = "C" + std::to_string(i * std::size(texts) + 1) + " 0 " + texts[i];
        EXPECT_TRUE(lines.count(line)) << line;
    }
}

// setFormats does what setFormat does cell by cell (KeepMissing: the format of a present cell taken away,
// a missing cell left missing), refusals included.
TEST(Worksheet, SetFormatsIsSetFormatCellByCell) {
    const int formats[] = {5, Worksheet::KeepMissing, 6, Worksheet::KeepMissing, -1};
    struct Case {
        int row, col;
    } cases[] = {{0, 0}, {3, 2}, {1, MaxCols - 3}, {MaxRows - 1, 4}, {MaxRows, 0}, {-1, 1}, {2, -2}};
    for (const Case& c : cases) {
        Worksheet a("a"), b("b");
        for (Worksheet* w : {&a, &b}) {
            if (c.row >= 0 && c.row < MaxRows)
                for (int col = std::max(c.col, 0); col < std::min(c.col + 5, MaxCols); ++col)
                    if (col % 2)
                        w->setNumber(c.row, col, col, 9);
        }
        a.setFormats(c.row, c.col, formats, 5);
        for (int i = 0; i < 5; ++i) {
            if (formats[i] != Worksheet::KeepMissing)
                b.setFormat(c.row, c.col + i, formats[i]);
            else if (b.cell(c.row, c.col + i))
                b.setFormat(c.row, c.col + i, -1);
        }
        EXPECT_EQ(a.refusedWrites(), b.refusedWrites()) << c.row << " " << c.col;
        for (int col = c.col - 1; col < c.col + 6; ++col) {
            const Cell* x = a.cell(c.row, col);
            const Cell* y = b.cell(c.row, col);
            ASSERT_EQ(x != nullptr, y != nullptr) << c.row << " " << col;
            if (x) {
                EXPECT_EQ(x->format(), y->format()) << c.row << " " << col;
                EXPECT_EQ(x->number(), y->number());
            }
        }
    }
}

// A sheet of millions of cells keeps them in large blocks mapped from the system (zeroed, aligned for huge
// pages), their texts in blocks of thousands, then (past 100,000 texts) in mapped blocks, and its rows past
// the first 16,384 in mapped blocks too: every cell reads back after the blocks' edges, through rows moved in
// from a part filled apart (at an offset of no whole number of pages, the part written again afterwards), a
// copy, a move and a split onto a continued sheet (whose cut rows are written again), and cells never
// written stay missing.
TEST(Worksheet, CellsOfVeryLargeSheetsReadBack) {
    constexpr int Rows = 250000, Cols = 9;
    // A seventh of the cells texts (some too long to be kept inside their string), a seventh missing.
    auto text = [](int r, int c) {
        return (r % 100 == 0 ? "một dòng chữ dài hơn mười lăm byte " : "hàng ") + std::to_string(r * Cols + c);
    };
    // Row r written at row r - shift.
    auto fill = [&](Worksheet& w, int from, int to, int shift = 0) {
        for (int r = from; r < to; ++r)
            for (int c = 0; c < Cols; ++c)
                if ((r + c) % 7 == 5)
                    w.setText(r - shift, c, text(r, c));
                else if ((r + c) % 7 != 3)
                    w.setNumber(r - shift, c, r * 16.0 + c, r % 5);
    };
    auto check = [&](const Worksheet& w, int from, int to, int shift) {
        long long bad = 0;
        for (int r = from; r < to; ++r)
            for (int c = 0; c < Cols; ++c) {
                const Cell* x = w.cell(r - shift, c);
                if ((r + c) % 7 == 5)
                    bad += !x || x->text() != text(r, c);
                else if ((r + c) % 7 == 3)
                    bad += x != nullptr;
                else
                    bad += !x || x->number() != r * 16.0 + c || x->format() != r % 5;
            }
        return bad;
    };
    Worksheet s("lớn");
    s.setContinued(0, 1);
    fill(s, 0, Rows / 2);
    Worksheet part("phần");
    part.setContinued(0, 0);
    // As the workbook fills its parts: from row 1, row 0 standing for the sheet's last row.
    constexpr int PartShift = Rows / 2 - 1;
    fill(part, Rows / 2, Rows, PartShift);
    part.moveRowsFrom(0, s, PartShift);
    EXPECT_EQ(part.lastRow(), -1);
    EXPECT_EQ(check(s, 0, Rows, 0), 0);
    for (int r = 0; r <= Rows / 2 + 1; ++r) // the part's rows written again leave the moved ones alone
        for (int c = 0; c < Cols; ++c)
            part.setNumber(r, c, -1.0);
    EXPECT_EQ(check(s, 0, Rows, 0), 0);
    EXPECT_EQ(part.cell(Rows / 2 + 1, Cols - 1)->number(), -1.0);
    Worksheet copy = s;
    Worksheet moved = std::move(s);
    EXPECT_EQ(check(copy, 0, Rows, 0), 0);
    EXPECT_EQ(check(moved, 0, Rows, 0), 0);
    Worksheet next("tiếp");
    next.setContinued(0, 0);
    moved.moveRowsFrom(Rows / 3, next, 0);
    EXPECT_EQ(check(moved, 0, Rows / 3, 0), 0);
    EXPECT_EQ(check(next, Rows / 3, Rows, Rows / 3), 0);
    for (int r = Rows / 3 - 1; r < Rows / 3 + 2 * 1024; ++r) // a cell the pattern holds
        moved.setNumber(r, (r + Cols - 1) % 7 == 3 ? Cols - 2 : Cols - 1, -1.0);
    EXPECT_EQ(check(next, Rows / 3, Rows, Rows / 3), 0);
    fill(moved, Rows / 3 - 1, Rows / 2); // the rows cut off are made again
    EXPECT_EQ(check(moved, 0, Rows / 2, 0), 0);
    EXPECT_EQ(moved.cell(Rows / 2, 0), nullptr);
    EXPECT_EQ(check(next, Rows / 3, Rows, Rows / 3), 0);
    copy.setNumber(Rows, 0, 1.5); // the copy still takes writes
    EXPECT_EQ(copy.cell(Rows, 0)->number(), 1.5);
    EXPECT_EQ(check(copy, 0, Rows, 0), 0);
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

// Many sheets of different sizes (planned side by side): each keeps its own cells, merges and size.
TEST(Workbook, ManySheetsKeepTheirOwnCells) {
    TempDir dir;
    Workbook wb;
    CellFormat bold;
    bold.bold = true;
    const int f = wb.addFormat("f", bold);
    for (int i = 0; i < 11; ++i) {
        Worksheet* s = wb.addSheet("S" + std::to_string(i));
        ASSERT_TRUE(s);
        const int rows = i % 3 == 0 ? 3000 : 1 + i;
        for (int r = 0; r < rows; ++r)
            s->setNumber(r, i % 4, i * 10000 + r + 0.25, r % 2 ? f : -1);
        s->merge(rows, 0, rows + 1, 1);
        s->setFormat(rows, 0, f);
    }
    std::string path = (dir.path / "many.xlsx").string();
    std::string error;
    ASSERT_TRUE(wb.save(path, &error)) << error;
    std::string out = readBack(path);
    for (int i = 0; i < 11; ++i) {
        const int rows = i % 3 == 0 ? 3000 : 1 + i;
        const std::string col(1, static_cast<char>('A' + i % 4));
        const std::string name = "S" + std::to_string(i);
        for (const std::string& expected :
             {"cell " + name + " " + col + "1 " + std::to_string(i * 10000) + ".25\n",
              "cell " + name + " " + col + std::to_string(rows) + " " + std::to_string(i * 10000 + rows - 1) + ".25\n",
              "merge " + name + " A" + std::to_string(rows + 1) + ":B" + std::to_string(rows + 2) + "\n"})
            EXPECT_NE(out.find(expected), std::string::npos) << "missing: " << expected;
        EXPECT_EQ(out.find("cell " + name + " " + col + std::to_string(rows + 1) + " "), std::string::npos);
    }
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

// A workbook written but not yet committed: the target keeps its old bytes until the commit, which puts in
// place what the workbook held when it was written (not its later changes); a written file dropped without
// a commit leaves the target and its folder as they were.
TEST(Workbook, AStagedWriteTakesThePlaceOfTheTargetOnlyWhenCommitted) {
    TempDir dir;
    const std::string path = (dir.path / "kq.xlsx").string();
    std::ofstream(path) << "old";
    auto folderFiles = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path))
            names.insert(e.path().filename().string());
        return names;
    };
    auto targetBytes = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    Workbook wb;
    wb.addSheet("a")->setText("A1", "written");
    std::string error;
    {
        StagedWorkbook dropped;
        ASSERT_TRUE(wb.write(path, dropped, &error)) << error;
        EXPECT_EQ(targetBytes(), "old");
    }
    EXPECT_EQ(targetBytes(), "old");
    EXPECT_EQ(folderFiles(), std::set<std::string>{"kq.xlsx"}) << "nothing of the dropped write stays";

    StagedWorkbook staged;
    ASSERT_TRUE(wb.write(path, staged, &error)) << error;
    wb.sheet("a")->setText("A1", "changed after");
    wb.addSheet("b");
    EXPECT_EQ(targetBytes(), "old");
    ASSERT_TRUE(staged.commit(&error)) << error;
    const std::string out = readBack(path);
    EXPECT_EQ(out.rfind("sheets a\n", 0), 0u) << out;
    EXPECT_NE(out.find("cell a A1 'written'\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("changed after"), std::string::npos) << out;
    EXPECT_EQ(folderFiles(), std::set<std::string>{"kq.xlsx"});
    EXPECT_FALSE(staged.commit(&error)) << "committed once";
    EXPECT_FALSE(error.empty());
}

// A write told to stop between its pieces (each sheet's spans; here the third time it asks, on any of its
// threads) ends as a failure with nothing left behind and the target as it was, asking no more once told
// (but for threads asking at that moment); one never told writes the whole file.
TEST(Workbook, AWriteToldToStopEndsWithNothingLeftBehind) {
    TempDir dir;
    const std::string path = (dir.path / "kq.xlsx").string();
    std::ofstream(path) << "old";
    Workbook wb;
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        wb.addSheet(name)->setText("A1", name);
    std::atomic<int> asked{0};
    const auto stopAtThird = [&] { return ++asked >= 3; };
    std::string error;
    {
        StagedWorkbook staged;
        EXPECT_FALSE(wb.write(path, staged, &error, stopAtThird));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(staged.commit());
    }
    // Threads that asked at the same moment as the third each asked once more; fewer than a whole write.
    EXPECT_GE(asked, 3);
    EXPECT_LT(asked, 1 + 6);
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>{"kq.xlsx"});
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");

    asked = 0;
    StagedWorkbook whole;
    ASSERT_TRUE(wb.write(path, whole, &error, [&] { return ++asked < 0; })) << error;
    EXPECT_EQ(asked, 1 + 6); // once before the pieces, then once a piece
    ASSERT_TRUE(whole.commit(&error)) << error;
    EXPECT_EQ(readBack(path).rfind("sheets a|b|c|d|e|f\n", 0), 0u);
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

// Formatted merged ranges merged in any order fill every cell of theirs with the range's format: ranges a
// little out of row order, ranges merged from the last row up (far out of order), and ranges of one row
// merged right to left.
TEST(Workbook, MergedRangesInAnyOrderFillTheirCells) {
    constexpr int Rows = 3000;
    const struct {
        const char* name;
        std::function<int(int)> rowOf; // the row (from 1) of the i-th range merged
    } orders[] = {
        {"row after row, every tenth a step back", [](int i) { return i % 10 == 9 ? i : i % 10 == 8 ? i + 2 : i + 1; }},
        {"from the last row up", [](int i) { return Rows - i; }},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.name);
        TempDir dir;
        Workbook wb;
        CellFormat boxed;
        boxed.top = boxed.bottom = Border::Thin;
        const int format = wb.addFormat("boxed", boxed);
        Worksheet* s = wb.addSheet("a");
        ASSERT_TRUE(s);
        for (int i = 0; i < Rows; ++i) {
            const int row = order.rowOf(i) - 1;
            s->setNumber(row, 0, row + 1, format);
            s->setNumber(row, 3, row + 1, format);
            ASSERT_TRUE(s->merge(row, 3, row, 4)); // right first: ranges of one row out of column order
            ASSERT_TRUE(s->merge(row, 0, row, 2));
        }
        const std::string path = (dir.path / "m.xlsx").string();
        std::string error;
        ASSERT_TRUE(wb.save(path, &error)) << error;
        const std::string out = sheetCells(path, 1);
        const std::string style = out.substr(3, out.find(' ', 3) - 3); // "A1 <style> 1"
        std::string expected;
        for (int r = 1; r <= Rows; ++r) {
            const std::string n = std::to_string(r);
            expected += "A" + n + " " + style + " " + n + "\nB" + n + " " + style + " -\nC" + n + " " + style +
                        " -\nD" + n + " " + style + " " + n + "\nE" + n + " " + style + " -\n";
        }
        EXPECT_EQ(out.substr(0, out.find("merge")), expected);
    }
}

namespace {

std::string describe(const std::string& path) {
    return commandOutput("/usr/bin/python3 '" + std::string(KP_SOURCE_DIR) +
                         "/tests/platform/xlsx/describe_workbook.py' '" + path +
                         "' 2>&1");
}

std::string fileBytes(const fs::path& p) {
    std::string s;
    if (FILE* f = std::fopen(p.c_str(), "rb")) {
        char buf[65536];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            s.append(buf, n);
        std::fclose(f);
    }
    return s;
}

void expectLines(const std::string& out, std::initializer_list<std::string> lines) {
    for (const std::string& line : lines)
        EXPECT_NE(out.find(line + "\n"), std::string::npos) << "missing: " << line << "\nin:\n" << out;
}

} // namespace

// Everything a sheet can carry, read back by openpyxl: values of every kind, texts that need escaping or hold
// characters XML does not allow, each attribute of a format, merges, widths, heights, panes and page set-up.
TEST(Workbook, EverythingWrittenReadsBack) {
    TempDir dir;
    Workbook wb;
    CellFormat a;
    a.fontName = "Times New Roman";
    a.fontSize = 12.5;
    a.bold = true;
    a.italic = true;
    a.fontColor = 0x0000FF;
    a.hAlign = HAlign::Right;
    a.vAlign = VAlign::Center;
    a.wrap = true;
    a.left = Border::Thin;
    a.right = Border::Hair;
    a.top = Border::Medium;
    a.bottom = Border::Double;
    a.fill = 0xFFFF00;
    a.numberFormat = "#,##0.000";
    CellFormat b;
    b.fontName = "Arial";
    b.fontSize = 9;
    b.hAlign = HAlign::Left;
    b.vAlign = VAlign::Top;
    b.numberFormat = "0.00";
    CellFormat black; // black text reads as the automatic colour
    black.fontColor = 0x000000;
    black.bold = true;
    const int ia = wb.addFormat("a", a);
    const int ib = wb.addFormat("b", b);
    const int ic = wb.addFormat("black", black);

    Worksheet* s = wb.addSheet("Số liệu & <kết quả>");
    Worksheet* p = wb.addSheet("Trang 2");
    Worksheet* q = wb.addSheet("Cột");
    ASSERT_TRUE(s && p && q);
    s->setNumber("A1", 0.1 + 0.2, ia);
    s->setNumber("A2", 1e300);
    s->setNumber("A3", -2.5e-300, ib);
    s->setNumber("A4", 123456789012345680000.0);
    s->setNumber("A5", 4.0);
    s->setNumber("A6", 1.0 / 3.0);
    s->setText("B1", "Cốt thép dọc Ø22 – “tiết diện” ≥ 25 mm²", ic);
    s->setText("B2", "a & b < c > d \"e\" 'f'");
    s->setText("B3", std::string("x\x01y\x1Fz\tw\xEF\xBF\xBFv"));
    s->setText("B4", "  hai khoảng trắng  ");
    s->setText("B5", std::string("bad \xC3 byte"));
    s->setText("B6", "dòng 1\ndòng 2", ia);
    s->setFormat(6, 2, ib); // C7: a blank of its own format
    s->setText("D1", "gộp", ia);
    ASSERT_TRUE(s->merge("D1", "F2"));
    s->setColumnWidth(1, 40);
    s->setColumnWidth(3, 0.5);
    s->setRowHeight(0, 30);
    s->setRowHeight(9, 12.75); // a row with a height and no cell
    s->freeze(2, 1);
    s->setHideGridlines(true);
    s->page().paper = Paper::A4;
    s->page().landscape = true;
    s->page().left = 2.5;
    s->page().right = 1.2;
    s->page().top = 1.5;
    s->page().bottom = 1.0;
    s->page().footer = "&C&\"Arial,Regular\"&8Trang &P";
    p->setText("A1", "x");
    p->freeze(3, 0);
    p->page().paper = Paper::Letter;
    q->setText("A1", "y");
    q->freeze(0, 2);
    q->page().stored = false;
    wb.setActiveSheet("Trang 2");

    const std::string path = (dir.path / "đủ.xlsx").string();
    std::string error;
    ASSERT_TRUE(wb.save(path, &error)) << error;
    const std::string out = describe(path);
    const std::string S = "Số liệu & <kết quả>";
    expectLines(out, {
        "sheets " + S + "|Trang 2|Cột",
        "active Trang 2",
        "selected " + S + " None",
        "selected Trang 2 True",
        // Numbers come back as the same double.
        "cell " + S + " A1 n 0.30000000000000004",
        "cell " + S + " A2 n 1e+300",
        "cell " + S + " A3 n -2.5e-300",
        "cell " + S + " A4 n 1.2345678901234568e+20", // as a double, not as a 21-digit integer
        "cell " + S + " A5 n 4",
        "cell " + S + " A6 n 0.3333333333333333",
        "cell " + S + " B1 s 'Cốt thép dọc Ø22 – “tiết diện” ≥ 25 mm²'",
        "cell " + S + " B2 s 'a & b < c > d \"e\" \\'f\\''",
        "cell " + S + " B3 s 'xyz\\twv'",
        "cell " + S + " B4 s '  hai khoảng trắng  '",
        "cell " + S + " B5 s 'bad \xEF\xBF\xBD byte'",
        "cell " + S + " B6 s 'dòng 1\\ndòng 2'",
        "cell " + S + " C7 n None",
        "style " + S + " A1 '#,##0.000' Times New Roman 12.5 True True FF0000FF solid FFFFFF00 thin hair medium double "
                       "right center True",
        "style " + S + " A3 '0.00' Arial 9.0 False False auto None - None None None None left top False",
        "style " + S + " B1 'General' Calibri 11.0 True False auto None - None None None None None None False",
        "style " + S + " C7 '0.00' Arial 9.0 False False auto None - None None None None left top False",
        "merge " + S + " D1:F2",
        "width " + S + " B 40.7109",
        "width " + S + " D 0.8555",
        "height " + S + " 1 30.0",
        "height " + S + " 10 12.75",
        "freeze " + S + " B3",
        "gridlines " + S + " False",
        "page " + S + " 9 landscape 0.984252 0.472441 0.590551 0.393701",
        "footer " + S + " 'Trang &P' 'Arial,Regular' 8",
        "freeze Trang 2 A4",
        "gridlines Trang 2 None",
        "page Trang 2 1 portrait 0.787402 0.393701 0.393701 0.393701",
        "freeze Cột C1",
        "page Cột None None 0.7 0.7 0.75 0.75",
    });
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
}

// A number the format cannot hold is written as the error value #NUM!, not as text the readers refuse.
TEST(Workbook, NonFiniteNumbersAreWrittenAsErrors) {
    TempDir dir;
    Workbook wb;
    Worksheet* s = wb.addSheet("a");
    s->setNumber("A1", std::numeric_limits<double>::quiet_NaN());
    s->setNumber("A2", -std::numeric_limits<double>::infinity());
    s->setNumber("A3", 1.5);
    const std::string path = (dir.path / "e.xlsx").string();
    ASSERT_TRUE(wb.save(path));
    expectLines(describe(path), {"cell a A1 e '#NUM!'", "cell a A2 e '#NUM!'", "cell a A3 n 1.5"});
}

// Style numbers on either side of those whose attributes the writer keeps made (4,096): each cell reads back with
// its own format, as openpyxl resolves its style number.
TEST(Workbook, CellsOfThousandsOfFormatsKeepTheirOwn) {
    TempDir dir;
    Workbook wb;
    Worksheet& s = *wb.addSheet("kiểu");
    constexpr int Formats = 4200;
    for (int i = 0; i < Formats; ++i) {
        CellFormat f;
        f.fontSize = 6 + i * 0.01; // a font of its own: every format a style of its own
        wb.addFormat("f" + std::to_string(i), f);
    }
    const int used[] = {0, 1, 9, 10, 99, 100, 4093, 4094, 4095, 4096, 4199};
    for (int r = 0; r < static_cast<int>(std::size(used)); ++r) {
        s.setNumber(r, 0, used[r], used[r]);
        s.setText(r, 1, "x", used[r]);
    }
    const std::string path = (dir.path / "k.xlsx").string();
    ASSERT_TRUE(wb.save(path));
    const std::string out = commandOutput("/usr/bin/python3 - '" + path +
                                          "' <<'EOF'\n"
                                          "import sys, openpyxl\n"
                                          "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                          "for a, b in ws.iter_rows():\n"
                                          "    print(int(a.value), round((a.font.sz - 6) * 100), round((b.font.sz - 6) * 100))\n"
                                          "EOF");
    std::string want;
    for (int u : used)
        want += std::to_string(u) + " " + std::to_string(u) + " " + std::to_string(u) + "\n";
    EXPECT_EQ(out, want);
}

// Numbers repeated in any order, among more distinct numbers than the writer keeps the texts of, and zero and
// minus zero side by side: every stored text reads back as its number, bit for bit.
TEST(Workbook, RepeatedNumbersKeepTheirOwnTexts) {
    TempDir dir;
    Workbook wb;
    Worksheet& s = *wb.addSheet("số");
    std::vector<double> values;
    for (int k = 0; k < 3000; ++k)
        values.push_back(k * 0.1 + 1e-7 * k - 150);
    values.push_back(0.0);
    values.push_back(-0.0);
    values.push_back(123456789012345680000.0);
    values.push_back(static_cast<double>(0.81808f));
    const int n = static_cast<int>(values.size());
    constexpr int Rows = 4000;
    auto at = [&](int r, int c) { return values[static_cast<std::size_t>((r * (7 + 6 * c) + c) % n)]; };
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < 3; ++c)
            s.setNumber(r, c, at(r, c));
    const std::string path = (dir.path / "n.xlsx").string();
    ASSERT_TRUE(wb.save(path));
    std::istringstream lines(sheetCells(path, 1));
    int cells = 0, bad = 0;
    for (std::string ref, style, text; lines >> ref >> style >> text; ++cells) {
        const auto rc = cellAddress(ref);
        ASSERT_TRUE(rc) << ref;
        double v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v);
        const double want = at(rc->first, rc->second);
        bad += std::memcmp(&v, &want, sizeof v) != 0;
    }
    EXPECT_EQ(cells, Rows * 3);
    EXPECT_EQ(bad, 0);
}

// Cells and rows are placed by the reader: a cell next to the previous one of its row, and a row below the
// previous one, may be written without their references. A sheet with gaps between rows and columns (a first
// cell past column A, a far column, a row far below), rows with a height and no cell, texts with leading and
// trailing spaces, numbers, errors, styled blanks and a filled merged range reads back cell for cell as the
// writer that wrote every reference gave it.
TEST(Workbook, CellsAndRowsAfterGapsReadBackInPlace) {
    TempDir dir;
    Workbook wb;
    CellFormat bold;
    bold.bold = true;
    bold.left = bold.bottom = Border::Thin;
    CellFormat fill;
    fill.fill = 0xFFCC00;
    fill.numberFormat = "0.000";
    fill.hAlign = HAlign::Center;
    const int b = wb.addFormat("bold", bold), f = wb.addFormat("fill", fill);
    Worksheet& s = *wb.addSheet("gaps");
    s.setText(0, 0, "  leading", b);
    s.setNumber(0, 1, 1.5);
    s.setText(0, 3, "after a gap");
    s.setNumber(0, 4, -0.1, f);
    s.setRowHeight(1, 30);  // a row with a height and no cell
    s.setRowHeight(2, -1);  // no height: nothing written
    s.setText(3, 2, "trailing  ", b);
    s.setNumber(3, 3, std::numeric_limits<double>::quiet_NaN());
    s.setText(3, 4, " ");
    s.setFormat(3, 5, f);   // a styled blank
    s.setText(3, 6, "");    // an empty text: nothing
    s.setNumber(3, 7, 1e300);
    s.setRowHeight(4, 20.25);
    s.setNumber(4, 0, 7);
    s.setNumber(4, 1, 8, b);
    s.setText(7, 1, "merged", f);
    s.merge(7, 1, 8, 3);    // C8:D9 written as styled blanks
    s.setNumber(7, 4, 9);
    s.setNumber(7, 7, 10);
    s.setRowHeight(9, 12);
    s.setNumber(10, 60, 11);
    s.setNumber(10, 61, 12, b);
    s.setText(10, 63, "far");
    s.setNumber(100, 0, 13);
    s.setRowHeight(101, 40);
    s.setText(102, 5, "last", b);
    // A sheet whose first row is not the first, nor its first cell in column A.
    Worksheet& t = *wb.addSheet("late");
    t.setText(5, 2, "C6");
    t.setNumber(5, 3, 2.5, f);
    t.setRowHeight(6, 18);
    t.setNumber(7, 1, 3);
    const std::string path = (dir.path / "gaps.xlsx").string();
    ASSERT_TRUE(wb.save(path));
    // As stored (the styled blanks of the merged range too) and as openpyxl reads it.
    EXPECT_EQ(sheetCells(path, 1) + sheetCells(path, 2),
              "A1 1   leading\n"
              "B1 0 1.5\n"
              "D1 0 after a gap\n"
              "E1 2 -0.1\n"
              "C4 1 trailing  \n"
              "D4 0 #NUM!\n"
              "E4 0  \n"
              "F4 2 -\n"
              "H4 0 1e+300\n"
              "A5 0 7\n"
              "B5 1 8\n"
              "B8 2 merged\n"
              "C8 2 -\n"
              "D8 2 -\n"
              "E8 0 9\n"
              "H8 0 10\n"
              "B9 2 -\n"
              "C9 2 -\n"
              "D9 2 -\n"
              "BI11 0 11\n"
              "BJ11 1 12\n"
              "BL11 0 far\n"
              "A101 0 13\n"
              "F103 1 last\n"
              "merge B8:D9\n"
              "C6 0 C6\n"
              "D6 2 2.5\n"
              "B8 0 3\n");
    EXPECT_EQ(describe(path),
              "sheets gaps|late\n"
              "active gaps\n"
              "selected gaps True\n"
              "cell gaps A1 s '  leading'\n"
              "style gaps A1 'General' Calibri 11.0 True False auto None - thin None None thin None None False\n"
              "cell gaps B1 n 1.5\n"
              "cell gaps D1 s 'after a gap'\n"
              "cell gaps E1 n -0.1\n"
              "style gaps E1 '0.000' Calibri 11.0 False False auto solid FFFFCC00 None None None None center None False\n"
              "cell gaps C4 s 'trailing  '\n"
              "style gaps C4 'General' Calibri 11.0 True False auto None - thin None None thin None None False\n"
              "cell gaps D4 e '#NUM!'\n"
              "cell gaps E4 s ' '\n"
              "cell gaps F4 n None\n"
              "style gaps F4 '0.000' Calibri 11.0 False False auto solid FFFFCC00 None None None None center None False\n"
              "cell gaps H4 n 1e+300\n"
              "cell gaps A5 n 7\n"
              "cell gaps B5 n 8\n"
              "style gaps B5 'General' Calibri 11.0 True False auto None - thin None None thin None None False\n"
              "cell gaps B8 s 'merged'\n"
              "style gaps B8 '0.000' Calibri 11.0 False False auto solid FFFFCC00 None None None None center None False\n"
              "cell gaps E8 n 9\n"
              "cell gaps H8 n 10\n"
              "cell gaps BI11 n 11\n"
              "cell gaps BJ11 n 12\n"
              "style gaps BJ11 'General' Calibri 11.0 True False auto None - thin None None thin None None False\n"
              "cell gaps BL11 s 'far'\n"
              "cell gaps A101 n 13\n"
              "cell gaps F103 s 'last'\n"
              "style gaps F103 'General' Calibri 11.0 True False auto None - thin None None thin None None False\n"
              "merge gaps B8:D9\n"
              "height gaps 2 30.0\n"
              "height gaps 5 20.25\n"
              "height gaps 10 12.0\n"
              "height gaps 102 40.0\n"
              "freeze gaps None\n"
              "gridlines gaps None\n"
              "page gaps 9 portrait 0.787402 0.393701 0.393701 0.393701\n"
              "footer gaps None None None\n"
              "selected late None\n"
              "cell late C6 s 'C6'\n"
              "cell late D6 n 2.5\n"
              "style late D6 '0.000' Calibri 11.0 False False auto solid FFFFCC00 None None None None center None False\n"
              "cell late B8 n 3\n"
              "height late 7 18.0\n"
              "freeze late None\n"
              "gridlines late None\n"
              "page late 9 portrait 0.787402 0.393701 0.393701 0.393701\n"
              "footer late None None None\n");
}

// Rows whose XML is many times what the writer formats at once (long texts, texts about the length it copies
// without escaping, texts to escape between plain ones), and between them rows of only a height and rows
// that write nothing (which must not take the rows formatted before them along): every cell in its place.
TEST(Workbook, LongRowsAndDroppedRowsReadBackCellForCell) {
    TempDir dir;
    Workbook wb;
    CellFormat bold;
    bold.bold = true;
    const int b = wb.addFormat("bold", bold);
    Worksheet& s = *wb.addSheet("dài");
    std::string expected;
    auto text = [&](int row, int col, const std::string& t, int format = -1) {
        s.setText(row, col, t, format);
        expected += address(row, col) + " " + (format < 0 ? "0" : "1") + " " + t + "\n";
    };
    auto number = [&](int row, int col, double v, int format = -1) {
        s.setNumber(row, col, v, format);
        char buf[32];
        expected += address(row, col) + " " + (format < 0 ? "0" : "1") + " " +
                    std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr) + "\n";
    };
    for (int col = 0; col < 120; ++col) {
        if (col % 3 == 0)
            text(0, col, std::string(300 + col, static_cast<char>('a' + col % 26)));
        else if (col % 3 == 1)
            number(0, col, col * 1.5, b);
        else
            text(0, col, "x & <y> \"" + std::to_string(col) + "\"", b);
    }
    s.setRowHeight(1, 20);
    text(2, 0, std::string(4095, 'p'));
    text(2, 1, std::string(4096, 'q'), b);
    text(2, 2, std::string(4097, 'r'));
    text(2, 3, std::string(5000, 's') + "ằ");
    text(2, 5, "ngắn");
    s.setText(3, 0, ""); // writes nothing
    for (int col = 0; col < 40; ++col)
        text(4, col + 2, std::string(1000, static_cast<char>('A' + col % 26)));
    for (int row = 5; row < 400; ++row) {
        if (row % 50 == 0) {
            s.setText(row, 1, "");
            continue;
        }
        if (row % 70 == 0) {
            s.setRowHeight(row, 25);
            continue;
        }
        number(row, 0, row * 0.25);
        text(row, 1, row % 7 == 0 ? "a<b" : "hàng " + std::to_string(row));
        if (row % 11 == 0)
            text(row, 4, std::string(3000 + row, 'z'), b);
    }
    const std::string path = (dir.path / "long.xlsx").string();
    std::string error;
    ASSERT_TRUE(wb.save(path, &error)) << error;
    EXPECT_EQ(sheetCells(path, 1), expected);
}

// A sheet of fewer rows than one span but several megabytes of XML: its XML is handed to the compressor in
// several chunks and written in several pieces of rows, with texts that must be escaped (some longer than
// the room the writer asks for at a time), rows holding only a height and rows whose cells were all
// cleared. Every cell comes back in its place with its value and style.
TEST(Workbook, SpanOfManyMegabytesReadsBackCellForCell) {
    TempDir dir;
    Workbook wb;
    CellFormat bold;
    bold.bold = true;
    const int b = wb.addFormat("bold", bold);
    Worksheet& s = *wb.addSheet("nhiều");
    std::string expected;
    for (int row = 0; row < 3000; ++row) {
        if (row % 13 == 5) {
            s.setRowHeight(row, 18);
            continue;
        }
        if (row % 17 == 3) {
            s.setNumber(row, 0, 1);
            s.clear(row, 0);
            continue;
        }
        for (int col = 0; col < 6; ++col) {
            const int format = (row + col) % 3 == 0 ? b : -1;
            const std::string style = format < 0 ? "0 " : "1 ";
            if (col % 2 == 0) {
                const double v = row * 0.125 + col;
                s.setNumber(row, col, v, format);
                char buf[32];
                expected += address(row, col) + " " + style + std::string(buf, std::to_chars(buf, buf + 32, v).ptr) + "\n";
            } else {
                // Every other row a text of 3,000 characters to escape (12 KB of XML), every 100th one of
                // 20,000 (80 KB).
                const std::string t = col == 1 && row % 2 == 1 ? std::string(row % 100 == 1 ? 20000 : 3000, '<') + std::to_string(row)
                                                               : "ô " + std::to_string(row) + " & " + std::to_string(col);
                s.setText(row, col, t, format);
                expected += address(row, col) + " " + style + t + "\n";
            }
        }
    }
    const std::string path = (dir.path / "span.xlsx").string();
    std::string error;
    ASSERT_TRUE(wb.save(path, &error)) << error;
    // Megabytes of cells: compared in files, the first differences shown.
    const fs::path want = dir.path / "want.txt", got = dir.path / "got.txt";
    std::FILE* f = std::fopen(want.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(expected.data(), 1, expected.size(), f);
    std::fclose(f);
    EXPECT_EQ(commandOutput("/usr/bin/python3 '" + std::string(KP_SOURCE_DIR) + "/tests/platform/xlsx/sheet_cells.py' '" +
                            path + "' 1 > '" + got.string() + "' 2>&1; cmp -s '" + got.string() + "' '" +
                            want.string() + "' && echo same || diff '" + got.string() + "' '" + want.string() +
                            "' | head -c 2000"),
              "same\n");
}

// A sheet far larger than one piece of the writer (and planned in several spans of rows side by side), with
// rows left empty here and there and a filled merged range across the spans: every row comes back in its
// place, in order, with its values.
TEST(Workbook, LargeSheetReadsBackWhole) {
    TempDir dir;
    Workbook wb;
    CellFormat f;
    f.bottom = Border::Hair;
    const int fi = wb.addFormat("f", f);
    Worksheet* s = wb.addSheet("lớn");
    constexpr int Rows = 60000;
    for (int r = 0; r < Rows; ++r) {
        if (r % 1000 == 0)
            s->merge(r, 3, r + 1, 4);
        if (r % 97 == 50)
            continue;
        s->setNumber(r, 0, r * 0.25 - 7, fi);
        s->setText(r, 1, "hàng " + std::to_string(r));
        if (r % 3 == 0)
            s->setFormat(r, 2, fi);
    }
    s->setText(0, 3, "gộp", fi);
    // A formatted merged range over rows 10,001 to 50,001: its blanks written in column I of every row.
    s->setFormat(10000, 8, fi);
    ASSERT_TRUE(s->merge(10000, 8, 50000, 8));
    const std::string path = (dir.path / "big.xlsx").string();
    std::string error;
    ASSERT_TRUE(wb.save(path, &error)) << error;
    // Rows in order, each where the reader places it; per row: A the number, B the text, C a styled blank
    // every third row.
    const std::string out = commandOutput(
        "/usr/bin/python3 - '" + path +
        "' <<'EOF'\n"
        "import re, sys, zipfile\n"
        "import xml.etree.ElementTree as ET\n"
        "NS = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "assert z.testzip() is None\n"
        "root = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))\n"
        "rows, a, b, c, i, n = [], {}, {}, set(), set(), 0\n"
        "for row in root.iter(NS + 'row'):\n"
        "    n = int(row.get('r')) if row.get('r') else n + 1\n"
        "    rows.append(n)\n"
        "    col = 0\n"
        "    for cell in row.findall(NS + 'c'):\n"
        "        ref = cell.get('r')\n"
        "        if ref:\n"
        "            m = re.fullmatch('([A-Z]+)([0-9]+)', ref)\n"
        "            assert int(m.group(2)) == n\n"
        "            col = 0\n"
        "            for ch in m.group(1):\n"
        "                col = col * 26 + ord(ch) - 64\n"
        "        else:\n"
        "            col += 1\n"
        "        if col == 1:\n"
        "            a[n] = float(cell.find(NS + 'v').text)\n"
        "        elif col == 2:\n"
        "            b[n] = cell.find(NS + 'is/' + NS + 't').text\n"
        "        elif col == 3:\n"
        "            c.add(n)\n"
        "        elif col == 9:\n"
        "            i.add(n)\n"
        "full = [r + 1 for r in range(60000) if r % 97 != 50]\n"
        "want = sorted(set(full) | set(range(10001, 50002)))\n"
        "bad = sum(1 for r in full if a.get(r) != (r - 1) * 0.25 - 7 or b.get(r) != 'hàng %d' % (r - 1) "
        "or (r in c) != ((r - 1) % 3 == 0))\n"
        "bad += len(i ^ set(range(10001, 50002)))\n"
        "print('rows', len(rows), rows == want, 'bad', bad, 'merges', len(list(root.iter(NS + 'mergeCell'))))\n"
        "EOF");
    EXPECT_EQ(out, "rows 59793 True bad 0 merges 61\n");
}

// A sheet whose merged ranges alone take megabytes of XML, handed to the compressor in several pieces: every
// range comes back once, in order, with the list's count, and the XML after the list is whole.
TEST(Workbook, ManyMegabytesOfMergedRangesReadBackInOrder) {
    TempDir dir;
    Workbook wb;
    Worksheet* s = wb.addSheet("gộp");
    s->setText(0, 0, "đầu");
    constexpr int Ranges = 200000; // about 7 MB of XML
    for (int k = 0; k < Ranges; ++k) {
        const int col = (k * 37) % 800; // one to three letters
        ASSERT_TRUE(s->merge(2 * k + 1, col, 2 * k + 2, col + k % 3));
    }
    s->page().footer = "&CTrang &P";
    const std::string path = (dir.path / "merged.xlsx").string();
    std::string error;
    ASSERT_TRUE(wb.save(path, &error)) << error;
    const std::string out = commandOutput(
        "/usr/bin/python3 - '" + path +
        "' <<'EOF'\n"
        "import sys, zipfile\n"
        "import xml.etree.ElementTree as ET\n"
        "NS = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'\n"
        "def name(c):\n"
        "    s = ''\n"
        "    c += 1\n"
        "    while c:\n"
        "        c, r = divmod(c - 1, 26)\n"
        "        s = chr(65 + r) + s\n"
        "    return s\n"
        "root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml'))\n"
        "cells = root.find(NS + 'mergeCells')\n"
        "refs = [m.get('ref') for m in cells.iter(NS + 'mergeCell')]\n"
        "want = ['%s%d:%s%d' % (name(k * 37 % 800), 2 * k + 2, name(k * 37 % 800 + k % 3), 2 * k + 3)\n"
        "        for k in range(200000)]\n"
        "print('ranges', len(refs), cells.get('count'), refs == want,\n"
        "      [c.tag[len(NS):] for c in root][-4:], root.find(NS + 'headerFooter/' + NS + 'oddFooter').text)\n"
        "EOF");
    EXPECT_EQ(out, "ranges 200000 200000 True ['mergeCells', 'pageMargins', 'pageSetup', 'headerFooter'] &CTrang &P\n");
}

// The target is replaced only by a complete file: a damaged file is replaced, a failed save leaves what
// was there (a good file, a folder) as it was, and no temporary file stays behind.
TEST(Workbook, SaveReplacesOnlyWhenComplete) {
    TempDir dir;
    Workbook wb;
    wb.addSheet("a")->setText("A1", "mới");
    const fs::path target = dir.path / "kq.xlsx";
    {
        std::FILE* f = std::fopen(target.c_str(), "wb");
        std::fputs("PK\x03\x04 not a workbook", f);
        std::fclose(f);
    }
    std::string error;
    ASSERT_TRUE(wb.save(target.string(), &error)) << error;
    expectLines(describe(target.string()), {"cell a A1 s 'mới'"});

    // A text longer than a cell may hold fails the save; the good file stays.
    const std::string good = fileBytes(target);
    Workbook tooLong;
    tooLong.addSheet("a")->setText("B2", std::string(32768, 'x'));
    EXPECT_FALSE(tooLong.save(target.string(), &error));
    EXPECT_NE(error.find("B2"), std::string::npos) << error;
    EXPECT_EQ(fileBytes(target), good);

    // A folder where the file should be, and a file where the folder should be.
    const fs::path folder = dir.path / "thư mục.xlsx";
    fs::create_directories(folder / "inside");
    error.clear();
    EXPECT_FALSE(wb.save(folder.string(), &error));
    EXPECT_NE(error.find(folder.string() + " là một thư mục"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    error.clear();
    EXPECT_FALSE(wb.save((target / "x.xlsx").string(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(fileBytes(target), good);

    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"kq.xlsx", "thư mục.xlsx"})) << "no temporary file stays behind";
}

// A file being replaced keeps its permissions (a private one stays private); a read-only one is not
// replaced, and the save says why.
TEST(Workbook, ReplacedFileKeepsItsPermissionsAndReadOnlyOnesStay) {
    TempDir dir;
    Workbook wb;
    wb.addSheet("a")->setText("A1", "mới");
    const fs::path target = dir.path / "kq.xlsx";
    std::string error;
    ASSERT_TRUE(wb.save(target.string(), &error)) << error;
    fs::permissions(target, fs::perms(0600));
    ASSERT_TRUE(wb.save(target.string(), &error)) << error;
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0600));

    for (const auto perms : {fs::perms(0444), fs::perms(0400)}) {
        fs::permissions(target, perms);
        const std::string before = fileBytes(target);
        Workbook other;
        other.addSheet("b")->setNumber("A1", 1.0);
        error.clear();
        EXPECT_FALSE(other.save(target.string(), &error));
        EXPECT_NE(error.find("chỉ cho đọc"), std::string::npos) << error;
        EXPECT_EQ(fileBytes(target), before);
        EXPECT_EQ(fs::status(target).permissions(), perms);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1)
        << "no temporary file stays behind";
}

// A workbook on a disk with less room than it needs (more than any fixed threshold would call full) and on
// a read-only disk: the message names the disk, not the file, and the old file stays.
TEST(Workbook, AFullOrReadOnlyDiskIsNamed) {
    TempDir dir;
    Workbook wb;
    Worksheet* sheet = wb.addSheet("kq");
    unsigned state = 11;
    for (int r = 1; r <= 20000; ++r)
        for (int c = 1; c <= 8; ++c) {
            state = state * 1103515245u + 12345u;
            sheet->setNumber(r, c, (state >> 8) / 7.0);
        }
    std::string error;
    ASSERT_TRUE(wb.save((dir.path / "đo.xlsx").string(), &error)) << error;
    const auto size = fs::file_size(dir.path / "đo.xlsx");
    ASSERT_GT(size, 256u * 1024) << "a workbook larger than the room left";
    KP_MOUNT_OR_SKIP(disk, (dir.path / "disk").string(), size / 1024 + 1024);
    const std::string target = *disk / "kq.xlsx";
    files::test::writeBytes(target, "cũ");
    disk->fill(128 * 1024);
    error.clear();
    EXPECT_FALSE(wb.save(target, &error));
    EXPECT_NE(error.find(files::test::SaysFull), std::string::npos) << error;
    EXPECT_EQ(files::test::bytesOf(target), "cũ");
    KP_READ_ONLY_OR_SKIP(disk);
    error.clear();
    EXPECT_FALSE(wb.save(target, &error));
    EXPECT_NE(error.find(files::test::SaysReadOnly), std::string::npos) << error;
    EXPECT_EQ(error.find("tệp " + target + " chỉ cho đọc"), std::string::npos) << error;
    EXPECT_EQ(files::test::bytesOf(target), "cũ");
    error.clear();
    EXPECT_FALSE(wb.save(*disk / "mới.xlsx", &error));
    EXPECT_NE(error.find(files::test::SaysReadOnly), std::string::npos) << error;
}

// A save never replaces what is not a regular file (a folder, a pipe, a socket, a link to a device or a
// folder) and is refused in a read-only folder: the message says why, within a time limit, and the node
// stays what it was with nothing left beside it.
TEST(Workbook, SaveRefusesTargetsThatAreNotRegularFiles) {
    Workbook wb;
    wb.addSheet("a")->setText("A1", "mới");
    files::test::expectBadTargetsRefused("kq.xlsx", [&](const std::string& path, std::string& error) {
        return wb.save(path, &error);
    });
}

// Links to a file of the user's and named pipes at the names a temporary workbook could have are neither
// followed nor waited on.
TEST(Workbook, LinksAndPipesAtTemporaryNamesAreIgnored) {
    Workbook wb;
    wb.addSheet("a")->setText("A1", "mới");
    files::test::expectLinksAndPipesIgnored("kq.xlsx", [&](const std::string& path, std::string& error) {
        return wb.save(path, &error);
    });
}

// Saves killed at random moments leave the old workbook or the new one, whole (its archive ends with the
// end record of its central directory), and the next save removes what they left.
TEST(Workbook, KilledSavesLeaveAWholeWorkbook) {
    Workbook small, large;
    small.addSheet("a")->setText("A1", "nhỏ");
    Worksheet* big = large.addSheet("b");
    for (int r = 0; r < 20000; ++r)
        for (int c = 0; c < 8; ++c)
            big->setNumber(r, c, r * 8.0 + c + 0.5);
    files::test::ScratchFolder folder;
    const std::string target = folder / "kq.xlsx";
    files::test::expectKillsLeaveWholeFiles(
        target, 30, 150000,
        [&] {
            for (int i = 0;; ++i)
                (i % 2 ? small : large).save(target);
        },
        [](const std::string& t) {
            const std::string bytes = files::test::bytesOf(t);
            return bytes.size() > 22 && bytes.compare(bytes.size() - 22, 4, std::string("PK\x05\x06", 4)) == 0;
        },
        [&] { return small.save(target); });
}

// Sizes outside what readers accept (not a number, negative, too large) are written within their limits
// or left out, never as text a reader cannot take.
TEST(Workbook, SizesAreWrittenWithinTheReadersLimits) {
    TempDir dir;
    Workbook wb;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    int col = 0;
    for (const double size : {nan, inf, -inf, -5.0, 0.0, 1e9, 12.5}) {
        CellFormat f;
        f.fontSize = size;
        wb.addFormat("f" + std::to_string(col), f);
        ++col;
    }
    Worksheet* s = wb.addSheet("a");
    col = 0;
    for (const double size : {nan, inf, -inf, -5.0, 0.0, 1e9, 12.5}) {
        s->setNumber(0, col, 1.0, col);
        s->setColumnWidth(col, size);
        s->setRowHeight(col + 1, size);
        ++col;
    }
    const fs::path file = dir.path / "kq.xlsx";
    std::string error;
    ASSERT_TRUE(wb.save(file.string(), &error)) << error;
    // Every size as the file holds it: "<element> <attribute> <text>" a line.
    const std::string sizes =
        commandOutput("/usr/bin/python3 -c \"\nimport sys, zipfile, re\nz = zipfile.ZipFile(sys.argv[1])\n"
                      "for part, pattern in (('xl/styles.xml', r'<(sz) (val)=\\\"([^\\\"]*)\\\"'),"
                      " ('xl/worksheets/sheet1.xml', r'<(col) [^>]* (width)=\\\"([^\\\"]*)\\\"'),"
                      " ('xl/worksheets/sheet1.xml', r'<(row)[^>]* (ht)=\\\"([^\\\"]*)\\\"')):\n"
                      "    for m in re.finditer(pattern, z.read(part).decode()): print(*m.groups())\n\" '" +
                      file.string() + "' 2>&1");
    EXPECT_EQ(sizes, "sz val 11\nsz val 1\nsz val 409\nsz val 12.5\n"
                     "col width 0\ncol width 0\ncol width 0\ncol width 0\ncol width 0\ncol width 255\n"
                     "col width 13.28515625\n"
                     "row ht 0\nrow ht 409\nrow ht 12.5\n");
    EXPECT_EQ(readBack(file.string()).find("Error"), std::string::npos);
}

// A continued sheet's name: the base shortened by whole characters (UTF-16 units, as the 31-character limit
// counts them, never half a pair) and without trailing spaces, so that the suffix fits; further while the
// name is taken; the next free number when every shortening is taken.
TEST(ContinuationSheetName, FitsTheNameLimitAndStaysUnique) {
    const std::string x31(31, 'x');
    const std::string emoji = "\xF0\x9F\x98\x80"; // one character, two UTF-16 units
    struct Case {
        std::string base;
        int n;
        std::vector<std::string> taken;
        std::string expected;
    } cases[] = {
        {"Tổ hợp nội lực", 2, {}, "Tổ hợp nội lực (2)"},
        {x31, 2, {}, std::string(27, 'x') + " (2)"},
        {x31, 10, {}, std::string(26, 'x') + " (10)"},
        {"abcdefghijklmnopqrstuvwxyz ABCD", 2, {}, "abcdefghijklmnopqrstuvwxyz (2)"},
        {"Kết quả thiết kế cột lệch tâm xi", 3, {}, "Kết quả thiết kế cột lệch t (3)"},
        {std::string(26, 'a') + emoji + "bbb", 2, {}, std::string(26, 'a') + " (2)"},
        {std::string(25, 'a') + emoji + "bbb", 2, {}, std::string(25, 'a') + emoji + " (2)"},
        {"Thép dầm", 2, {"thép dầm (2)"}, "Thép dầ (2)"},
        {"Thép dầm", 2, {"Thép dầm (2)", "Thép dầ (2)"}, "Thép d (2)"},
        {"AB", 2, {"AB (2)", "A (2)"}, "AB (3)"},
    };
    for (const Case& c : cases) {
        const std::string name = continuationSheetName(c.base, c.n, [&](const std::string& n) {
            return std::any_of(c.taken.begin(), c.taken.end(), [&](const std::string& t) {
                return QString::fromStdString(t).compare(QString::fromStdString(n), Qt::CaseInsensitive) == 0;
            });
        });
        EXPECT_EQ(name, c.expected) << c.base << " " << c.n;
        EXPECT_LE(QString::fromStdString(name).size(), 31) << name;
    }
}

namespace {

struct ReadSheet {
    std::string name, freeze;
    std::vector<std::string> rows; // values of each row, tab-joined, from row 1
    std::set<std::string> merges;
};

// A number as the file holds it and Python prints what openpyxl reads from it: the shortest text.
std::string shortest(double v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// The sheets of a saved file as openpyxl reads them (sheet_rows.py).
std::vector<ReadSheet> readSheets(const std::string& path) {
    const std::string out = commandOutput("/usr/bin/python3 '" + std::string(KP_SOURCE_DIR) +
                                          "/tests/platform/xlsx/sheet_rows.py' '" + path + "' 2>&1");
    std::vector<ReadSheet> sheets;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f;
        std::istringstream parts(line);
        for (std::string p; std::getline(parts, p, '\t');)
            f.push_back(p);
        if (f.size() >= 3 && f[0] == "sheet") {
            sheets.push_back({f[1], f[2], {}, {}});
        } else if (f.size() >= 2 && f[0] == "row" && !sheets.empty()) {
            const auto at = line.find('\t', 4);
            sheets.back().rows.resize(static_cast<std::size_t>(std::stoi(f[1])));
            sheets.back().rows.back() = at == std::string::npos ? "" : line.substr(at + 1);
        } else if (f.size() == 2 && f[0] == "merge" && !sheets.empty()) {
            sheets.back().merges.insert(f[1]);
        } else {
            ADD_FAILURE() << "reader: " << line;
        }
    }
    return sheets;
}

} // namespace

// A table longer than a sheet holds runs on over sheets after it, each headed by the table's headings;
// read back, the rows of the sheets in order are every row of the table; a group of rows merged together
// is not split; the sheets after keep their place.
TEST(Workbook, ContinuedSheetHoldsEveryRowReadBack) {
    TempDir dir;
    Workbook wb;
    wb.addSheet("Bìa")->setText(0, 0, "bìa");
    Worksheet& s = *wb.addSheet("Bảng dài");
    s.setText(0, 0, "Tiêu đề");
    s.setText(2, 0, "Tên");
    s.setText(2, 1, "Giá trị");
    s.merge(2, 0, 3, 0);
    s.setText(3, 1, "(t)");
    s.setContinued(2, 2);
    s.freeze(4, 0);
    s.setColumnWidth(1, 14);
    wb.addSheet("Sau")->setText(0, 0, "sau");
    // Members of a heading row and three-row station groups, merged in A.
    constexpr int Members = 23;
    std::vector<std::string> expected; // data rows as the reader prints them
    int r = 4;
    for (int m = 0; m < Members; ++m) {
        s.setText(r++, 0, "D" + std::to_string(m));
        expected.push_back("'D" + std::to_string(m) + "'");
        s.merge(r, 0, r + 2, 0);
        s.setNumber(r, 0, m * 0.5);
        for (int k = 0; k < 3; ++k, ++r) {
            s.setNumber(r, 1, m * 10 + k + 0.25);
            s.setText(r, 2, "TH" + std::to_string(k));
            expected.push_back((k == 0 ? shortest(m * 0.5) : std::string()) + "\t" + shortest(m * 10 + k + 0.25) +
                               "\t'TH" + std::to_string(k) + "'");
        }
    }
    constexpr int Limit = 21;
    std::string error;

    const std::vector<ContinuedSheet> split = wb.continueLongSheets(Limit);
    ASSERT_EQ(split.size(), 1u);
    EXPECT_EQ(split[0].sheet, "Bảng dài");
    ASSERT_GE(split[0].continuations.size(), 4u);
    std::vector<std::string> order{"Bìa", "Bảng dài"};
    for (const std::string& n : split[0].continuations)
        order.push_back(n);
    order.push_back("Sau");
    EXPECT_EQ(wb.sheetNames(), order);
    EXPECT_EQ(split[0].continuations[0], "Bảng dài (2)");

    const fs::path file = dir.path / "dai.xlsx";
    ASSERT_TRUE(wb.save(file.string(), &error)) << error;
    const std::vector<ReadSheet> read = readSheets(file.string());
    ASSERT_EQ(read.size(), order.size());
    std::vector<std::string> rows;
    for (std::size_t i = 1; i + 1 < read.size(); ++i) {
        const ReadSheet& sheet = read[i];
        EXPECT_EQ(sheet.name, order[i]);
        EXPECT_LE(sheet.rows.size(), std::size_t{Limit}) << sheet.name;
        const std::size_t first = i == 1 ? 4 : 2;
        ASSERT_GT(sheet.rows.size(), first) << sheet.name;
        if (i > 1) {
            EXPECT_EQ(sheet.rows[0], "'Tên'\t'Giá trị'") << sheet.name;
            EXPECT_EQ(sheet.rows[1], "\t'(t)'") << sheet.name;
            EXPECT_EQ(sheet.freeze, "A3") << sheet.name;
            EXPECT_TRUE(sheet.merges.count("A1:A2")) << sheet.name;
        }
        // Every merged range of the data is a whole station group.
        for (const std::string& m : sheet.merges) {
            if (m == (i == 1 ? "A3:A4" : "A1:A2"))
                continue; // the headings'
            const auto colon = m.find(':');
            EXPECT_EQ(std::stoi(m.substr(colon + 2)) - std::stoi(m.substr(1, colon - 1)), 2) << sheet.name << " " << m;
        }
        rows.insert(rows.end(), sheet.rows.begin() + static_cast<std::ptrdiff_t>(first), sheet.rows.end());
    }
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(read.back().name, "Sau");
}

// A continued sheet holds rows past the format's last row in memory; the file takes them only split.
TEST(Workbook, RowsPastTheLastAreSplitNotLost) {
    TempDir dir;
    Workbook wb;
    Worksheet& s = *wb.addSheet("Tổ hợp nội lực");
    s.setText(0, 0, "Tên");
    s.setContinued(0, 1);
    EXPECT_TRUE(s.setNumber(MaxRows, 1, 7.0));
    EXPECT_TRUE(s.setNumber(MaxRows + 1, 1, 8.0));
    EXPECT_EQ(s.refusedWrites(), 0);
    Worksheet plain("p");
    EXPECT_FALSE(plain.setNumber(MaxRows, 1, 7.0)) << "only a continued sheet takes them";
    std::string error;
    EXPECT_FALSE(wb.save((dir.path / "a.xlsx").string(), &error));
    EXPECT_NE(error.find("Tổ hợp nội lực"), std::string::npos) << error;

    const std::vector<ContinuedSheet> split = wb.continueLongSheets();
    ASSERT_EQ(split.size(), 1u);
    EXPECT_EQ(split[0].continuations, std::vector<std::string>{"Tổ hợp nội lực (2)"});
    const Worksheet* next = wb.sheet("Tổ hợp nội lực (2)");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->cell(0, 0)->text(), "Tên");
    EXPECT_EQ(next->cell(1, 1)->number(), 7.0);
    EXPECT_EQ(next->cell(2, 1)->number(), 8.0);
    EXPECT_EQ(s.lastRow(), 0);
    EXPECT_TRUE(wb.continueLongSheets().empty()) << "nothing is split twice";
    ASSERT_TRUE(wb.save((dir.path / "b.xlsx").string(), &error)) << error;
}
