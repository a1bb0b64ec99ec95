// The pieces the results workbook writers are built from: the rows of a result table in member order, and
// the format rows of "temp" laid onto the rows written.
#include "analysis/design/WorkbookQueryRows.h"
#include "analysis/design/WorkbookRangeCopy.h"

#include "shared/db/Connection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;
using kp::design::CellRange;
using kp::design::FormatPattern;
using kp::design::WorkbookQueryRows;

namespace {

struct TempDatabase {
    fs::path path = fs::temp_directory_path() / ("workbook-rows-" + std::to_string(::getpid()) + ".db");
    std::unique_ptr<db::Connection> c;
    TempDatabase() {
        fs::remove(path);
        c = db::Connection::open(path.string(), db::OpenMode::Create);
    }
    ~TempDatabase() {
        c.reset();
        fs::remove(path);
    }
};

// The values of field N of the rows a reader gives, in order.
std::vector<int> order(WorkbookQueryRows& q) {
    std::vector<int> n;
    const int field = q.field("N");
    for (; !q.eof(); q.next())
        n.push_back(static_cast<int>(q.number(field)));
    return n;
}

} // namespace

// The rows come in the order "order by ID,STATION" gives, rows of equal keys in stored order, whether the
// table stands in that order (read as stored, from the file's pages) or not (sorted); a table whose records
// cannot all be read from their pages (a name spilling to overflow pages) is walked and read through SQLite.
TEST(WorkbookQueryRows, MemberOrderIsTheSortedOrder) {
    struct Case {
        const char* name;
        const char* values; // (ID, Station) of the rows in stored order
        bool pages;         // read from the file's pages
    } cases[] = {
        {"in order with equal keys", "(1, 0), (1, 0), (1, 1.5), (1, 1.5), (1, 3), (2, 0), (2, 0), (10, 0)", true},
        {"whole and real numbers", "(1, 0), (1, 0.0), (1.0, 0), (1, 1), (1, 1.0), (1.5, 0), (2, -1), (2, 2)", true},
        {"one row out of order", "(1, 0), (1, 3), (1, 1.5), (2, 0), (2, 0)", false},
        {"members out of order", "(2, 0), (2, 1), (1, 0), (1, 1), (1, 0)", false},
        {"a text key", "(0, 0), ('a', 0), (2, 0), (2, 1)", false},
        {"a text station", "(1, 0), (1, 'a'), (1, 5), (2, 0)", false},
        {"numbers given as text", "(1, 0), ('1', '0.5'), (1, ' 2'), (2, '1e0')", true}, // stored as numbers
        {"null keys", "(1, 0), (1, NULL), (2, 0), (NULL, 1)", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        TempDatabase d;
        d.c->execute("CREATE TABLE T (N INTEGER, ID INTEGER, Frame TEXT, Station SINGLE)");
        if (*c.values) {
            d.c->execute(std::string("CREATE TEMP TABLE V (ID, Station); INSERT INTO V VALUES ") + c.values);
            d.c->execute("INSERT INTO T (N, ID, Frame, Station) SELECT rowid, ID, 'F', Station FROM V ORDER BY rowid");
        }
        WorkbookQueryRows sorted(*d.c, "select * from T order by ID,STATION");
        const auto quick = WorkbookQueryRows::byMember(*d.c, "T");
        EXPECT_EQ(quick->readsPages(), c.pages) << c.name;
        EXPECT_EQ(order(*quick), order(sorted)) << c.name;
    }
    // A long table in order, then with one pair swapped near its end, then in order with a name too long for
    // its page.
    for (const char* variant : {"in order", "swapped", "a long name"}) {
        const std::string v = variant;
        TempDatabase d;
        d.c->execute("CREATE TABLE T (N INTEGER, ID INTEGER, Station SINGLE, Frame TEXT)");
        d.c->begin();
        for (int i = 0; i < 3000; ++i) {
            int member = i / 12, station = (i % 12) / 4;
            if (v == "swapped" && i == 2995) // station 0.5 of member 249 set to 0, after its 0.5s
                station = 0;
            const std::string frame = v == "a long name" && i == 1500 ? std::string(9000, 'x') : "F";
            d.c->execute("INSERT INTO T VALUES (?, ?, ?, ?)", {i, member, station * 0.5, frame});
        }
        d.c->commit();
        WorkbookQueryRows sorted(*d.c, "select * from T order by ID,STATION");
        const auto quick = WorkbookQueryRows::byMember(*d.c, "T");
        EXPECT_EQ(quick->readsPages(), v == "in order") << variant;
        EXPECT_EQ(order(*quick), order(sorted)) << variant;
    }
}

namespace {

// The per-cell copy of formats and merged areas that FormatPattern stands for.
void referenceCopyFormats(const xlsx::Worksheet& src, const CellRange& from, xlsx::Worksheet& dst, int dstRow,
                          int dstCol) {
    for (int r = 0; r < from.rows(); ++r)
        for (int c = 0; c < from.cols(); ++c) {
            const xlsx::Cell* s = src.cell(from.firstRow + r, from.firstCol + c);
            if (s)
                dst.setFormat(dstRow + r, dstCol + c, s->format());
            else if (dst.cell(dstRow + r, dstCol + c))
                dst.setFormat(dstRow + r, dstCol + c, -1);
        }
    for (const xlsx::MergedRange& m : src.merges())
        if (m.firstRow >= from.firstRow && m.lastRow <= from.lastRow && m.firstCol >= from.firstCol &&
            m.lastCol <= from.lastCol)
            dst.merge(m.firstRow + dstRow - from.firstRow, m.firstCol + dstCol - from.firstCol,
                      m.lastRow + dstRow - from.firstRow, m.lastCol + dstCol - from.firstCol);
}

} // namespace

TEST(FormatPattern, LaysFormatsAndMergesAsACellByCellCopy) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coin(0, 2), format(-1, 5);
    xlsx::Worksheet src("temp");
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 10; ++c)
            if (coin(random))
                src.setFormat(r, c, format(random));
    src.merge(1, 1, 1, 3);
    src.merge(2, 0, 4, 0);
    src.merge(5, 8, 7, 9); // reaches past the blocks below on the right
    src.setNumber(3, 3, 1.5, 2);
    const CellRange blocks[] = {{0, 0, 0, 9}, {1, 0, 4, 9}, {1, 1, 1, 3}, {5, 2, 7, 8}, {0, 0, 7, 9}};
    const int places[][2] = {{0, 0}, {3, 4}, {20, 0}, {xlsx::MaxRows - 2, 1}, {6, xlsx::MaxCols - 5}};
    for (const CellRange& b : blocks) {
        xlsx::Worksheet a("a");
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 14; ++c)
                if (!coin(random))
                    a.setNumber(r, c, r * 100 + c, format(random));
        a.merge(10, 0, 11, 1);
        xlsx::Worksheet expected = a;
        const FormatPattern pattern(src, b);
        for (const auto& p : places) {
            pattern.apply(a, p[0], p[1]);
            referenceCopyFormats(src, b, expected, p[0], p[1]);
        }
        EXPECT_EQ(a.refusedWrites(), expected.refusedWrites());
        ASSERT_EQ(a.merges().size(), expected.merges().size());
        for (std::size_t i = 0; i < a.merges().size(); ++i) {
            EXPECT_EQ(a.merges()[i].firstRow, expected.merges()[i].firstRow);
            EXPECT_EQ(a.merges()[i].firstCol, expected.merges()[i].firstCol);
            EXPECT_EQ(a.merges()[i].lastRow, expected.merges()[i].lastRow);
            EXPECT_EQ(a.merges()[i].lastCol, expected.merges()[i].lastCol);
        }
        ASSERT_EQ(a.rows().size(), expected.rows().size());
        for (const auto& [row, cells] : expected.rows())
            for (int c = 0; c < std::max(cells.size(), a.rows().at(row).size()); ++c) {
                const xlsx::Cell* x = a.cell(row, c);
                const xlsx::Cell* y = expected.cell(row, c);
                ASSERT_EQ(x != nullptr, y != nullptr) << row << " " << c;
                if (x) {
                    EXPECT_EQ(x->format(), y->format()) << row << " " << c;
                    EXPECT_EQ(x->number(), y->number()) << row << " " << c;
                }
            }
    }
}
