// The steel table row: coordinates in millimetres, the layout without a stirrup column, and the closing
// updates of the beam table.

#include "analysis/design/SteelTable.h"
#include "shared/db/Connection.h"

#include <gtest/gtest.h>

#include <filesystem>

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

} // namespace
} // namespace kp::design
