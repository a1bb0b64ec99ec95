// The steel table row: coordinates in millimetres, the layout without a stirrup column, and the closing
// updates of the beam table.

#include "analysis/design/SteelTable.h"
#include "shared/db/Connection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

namespace kp::design {
namespace {

class SteelTable : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kp-steel-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        conn = db::Connection::open((dir / "t.db").string(), db::OpenMode::Create);
    }
    void TearDown() override {
        conn.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::unique_ptr<db::Connection> conn;
};

TEST_F(SteelTable, CoordinatesAreWholeMillimetres) {
    SteelTableRow beam;
    setCoordinates(beam, 0, 0, 3.2, 6.0, 0, 3.2);
    EXPECT_EQ(beam.xm, 3000);
    EXPECT_EQ(beam.ym, 0);
    EXPECT_EQ(beam.zm, 3200);
    SteelTableRow column;
    setCoordinates(column, 1.0, 2.0, 0.0, 1.0, 2.0, 3.6);
    EXPECT_EQ(column.zd, 0);
    EXPECT_EQ(column.zc, 3600);
    EXPECT_EQ(column.zm, 1800);
    // Halves go to the even millimetre: (0.0005 + 0.002)/2 m = 1.25 mm → 1; 0.0025 m = 2.5 mm → 2.
    SteelTableRow halves;
    setCoordinates(halves, 0.0005, 0, 0, 0.002, 0, 0.0025);
    EXPECT_EQ(halves.xm, 1);
    EXPECT_EQ(halves.zc, 2);
}

TEST_F(SteelTable, OlderLayoutWithoutStirrupDiameterStillGetsEveryRow) {
    conn->execute("CREATE TABLE BangThep (ID SMALLINT, Fadamt TEXT, fadamd TEXT, fa3cott TEXT, fa2cott TEXT, "
                  "Fadamt3MC TEXT, fadamd3Mc TEXT, xm DOUBLE, ym DOUBLE, zm DOUBLE, zd DOUBLE, zc DOUBLE)");
    SteelTableRow beam;
    beam.ID = 4;
    beam.texts = {"1.2-3.4", "5.6", "", "", "1.2   3.4", "5.6"};
    GhiBangThep(*conn, beam, false);
    SteelTableRow column;
    column.ID = 5;
    column.beam = false;
    column.texts.fa3cott = "4.52-3.8";
    column.texts.fa2cott = "N/A";
    column.zc = 3600;
    GhiBangThep(*conn, column, false);
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM BangThep").toInt(), 2);
    EXPECT_EQ(conn->scalar("SELECT Fadamt3MC FROM BangThep WHERE ID = 4").toString(), "1.2   3.4");
    EXPECT_EQ(conn->scalar("SELECT fa3cott FROM BangThep WHERE ID = 5").toString(), "4.52-3.8");
    EXPECT_EQ(conn->scalar("SELECT zc FROM BangThep WHERE ID = 5").toDouble(), 3600);
}

TEST_F(SteelTable, TextsWithQuotesAreStoredAsGiven) {
    conn->execute("CREATE TABLE BangThep (ID SMALLINT, Fadamt TEXT, fadamd TEXT, fa3cott TEXT, fa2cott TEXT, "
                  "Fadamt3MC TEXT, fadamd3Mc TEXT, xm DOUBLE, ym DOUBLE, zm DOUBLE, zd DOUBLE, zc DOUBLE, "
                  "DKDai BYTE DEFAULT 8)");
    SteelTableRow beam;
    beam.ID = 1;
    beam.texts.Fadamt = "a\"); DROP TABLE BangThep; --";
    beam.DKDai = 10;
    GhiBangThep(*conn, beam, true);
    EXPECT_EQ(conn->scalar("SELECT Fadamt FROM BangThep").toString(), beam.texts.Fadamt);
    EXPECT_EQ(conn->scalar("SELECT DKDai FROM BangThep").toInt(), 10);
}

// Rows held and written many per statement are the rows GhiBangThep inserts one by one: beams and columns
// interleaved, with and without the stirrup column, and an older layout where a column a beam leaves out
// has a default (written one by one then).
TEST_F(SteelTable, HeldRowsEqualRowsInsertedOneByOne) {
    const struct {
        const char* layout;
        bool dkdai;
    } cases[] = {{"zd DOUBLE, zc DOUBLE, DKDai BYTE DEFAULT 8", true},
                 {"zd DOUBLE, zc DOUBLE", false},
                 {"zd DOUBLE DEFAULT 0, zc DOUBLE, DKDai BYTE DEFAULT 8", true}};
    conn->execute("PRAGMA synchronous = OFF");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        for (const char* t : {"A", "B"}) {
            conn->execute(std::string("DROP TABLE IF EXISTS ") + t);
            conn->execute(std::string("CREATE TABLE ") + t +
                          " (ID SMALLINT, Fadamt TEXT, fadamd TEXT, fa3cott TEXT, fa2cott TEXT, Fadamt3MC TEXT, "
                          "fadamd3Mc TEXT, xm DOUBLE, ym DOUBLE, zm DOUBLE, " + c.layout + ")");
        }
        std::vector<SteelTableRow> rows;
        for (int i = 0; i < 150; ++i) {
            SteelTableRow r;
            r.ID = i / 2;
            r.beam = i % 3 != 0;
            r.texts = {"1.2-" + std::to_string(i), "", "N/A", i % 4 ? "4.52" : "", "  3.4", "5.6"};
            setCoordinates(r, 0.5 * i, 1.0, 3.3, 0.5 * i + 6.0, 1.0, 6.6);
            r.DKDai = 6 + i % 3;
            rows.push_back(r);
        }
        conn->begin();
        conn->execute("ALTER TABLE A RENAME TO BangThep");
        for (const SteelTableRow& r : rows)
            GhiBangThep(*conn, r, c.dkdai);
        conn->execute("ALTER TABLE BangThep RENAME TO A");
        conn->execute("ALTER TABLE B RENAME TO BangThep");
        {
            SteelTableRows held(*conn, c.dkdai);
            for (const SteelTableRow& r : rows)
                held.add(r);
            held.flush();
        }
        conn->execute("ALTER TABLE BangThep RENAME TO B");
        conn->commit();
        const auto dump = [&](const char* t) {
            std::string row = "quote(rowid)";
            for (const std::string& f : conn->fieldNames(t))
                row += " || ' ' || quote(" + f + ") || ':' || typeof(" + f + ")";
            return conn->scalar("SELECT group_concat(r, char(10)) FROM (SELECT " + row + " AS r FROM " + t +
                                " ORDER BY rowid)")
                .toString();
        };
        EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM B").toInt(), 150);
        EXPECT_EQ(dump("B"), dump("A"));
    }
}

} // namespace
} // namespace kp::design
