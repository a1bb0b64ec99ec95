// The plan model read from the sibling analysis program's result database, on databases written here.

#include "drawing/Norvikcad.h"
#include "drawing/services/FileVesk.h"
#include "KpBuildPaths.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kp::drawing::KNutGiaoTruc;
using kp::drawing::LibraryState;

namespace {

// The tests write small result databases, let DocDuLieuFileVesk read them into a LibraryState, and
// compare the plans, axes and settings it fills with values worked out by hand. Schema holds the
// tables the tests' rows go into; a test inserts only what it needs, so the remaining tables stay
// empty. The outcome shows in three places: the returned bool, the model under
// state.CacMatBangKetCau, and the messages caught by the recording notifier. The later tests cover
// reads that return false, where the bool alone does not tell a failure from a database without
// level lines.
const char* const Schema = R"sql(
CREATE TABLE Gridlines (GridID TEXT, GridDir TEXT, GridCoord REAL, Visible INTEGER);
CREATE TABLE Bangslv (ID INTEGER, Xd REAL, Yd REAL, zd REAL, Xc REAL, Yc REAL, Zc REAL, t2 REAL, t3 REAL, kieutk TEXT);
CREATE TABLE Bangkqthepdam (id INTEGER, Station REAL, Fat REAL, Fad REAL);
CREATE TABLE Bangkqthepcottron (id INTEGER, Station REAL, Fa REAL);
CREATE TABLE Bangkqthepcotlechtamxien (id INTEGER, Station REAL, Fa REAL);
CREATE TABLE Bangkqthepcottonghop (id INTEGER, Station REAL, Fa3 REAL, Fa2 REAL);
CREATE TABLE ShellPro (Xc REAL, Yc REAL, zc REAL, DaySan REAL);
CREATE TABLE bangslvcot (xd REAL, yd REAL);
)sql";

// Googletest builds a new fixture object for every test, so the state and the recorded messages
// start fresh; only the folder on disk could outlive a test, hence SetUp and TearDown.
class FileVeskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests of this fixture running side by
        // side in separate processes don't delete one another's files.
        folder = fs::temp_directory_path() /
                 ("vesk-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, since TearDown did not run then.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A database with the sibling's tables, filled by `sql`.
    std::string database(const std::string& sql, const std::string& name = "ketqua.db") {
        const std::string path = (folder / name).string();
        auto c = db::Connection::open(path, db::OpenMode::Create);
        // The tables must exist before the rows of `sql` go in.
        c->execute(Schema);
        if (!sql.empty()) c->execute(sql);
        return path;
    }

    fs::path folder;
    ui::RecordingNotifier notes;
    // Must stay declared after `notes`: members are destroyed in reverse order, so the scoped
    // notifier goes before the recorder it was given.
    ui::ScopedNotifier scoped{notes};
    LibraryState state;
};

// Rows are inserted out of order on purpose: level 7.8 before 3.9, and stations 6, 0, 3. Member 11
// has its ends 0.0005 above and below level 3.9 and still belongs to it, while an end 0.002 away
// drops member 12, so the level tolerance lies between the two.
TEST_F(FileVeskTest, BeamSpansOfALevelWithTheirStationAreas) {
    const std::string path = database(R"sql(
INSERT INTO Gridlines VALUES ('Z2', 'Z', 7.8, 1), ('Z1', 'Z', 3.9, 1), ('X1', 'X', 0, 1);
INSERT INTO Bangslv VALUES (11, 0, 0, 3.9005, 6, 0, 3.8995, 0.25, 0.5, 'DAM');
INSERT INTO Bangslv VALUES (12, 0, 5, 3.9, 6, 5, 3.898, 0.25, 0.5, 'DAM');
INSERT INTO Bangslv VALUES (13, 0, 9, 3.9, 6, 9, 3.9, 0.2225, 0.2235, 'DAM');
INSERT INTO Bangkqthepdam VALUES (11, 6, 3.0, 1.5), (11, 0, 1.0, 0.5), (11, 3, 2.0, 1.0);
)sql");
    ASSERT_TRUE(norvikcad::DocDuLieuFileVesk(state, path, 1000));
    const auto& mbkc = state.CacMatBangKetCau.MBKC;
    // Only the two 'Z' lines become plans, in rising order; the 'X' line does not. The ASSERT also
    // guards the indexing below.
    ASSERT_EQ(mbkc.size(), 2u);
    EXPECT_DOUBLE_EQ(mbkc[0].CaoDoMBKC, 3.9);
    EXPECT_DOUBLE_EQ(mbkc[1].CaoDoMBKC, 7.8);
    const auto& nhip = mbkc[0].CacNhipDam.CacNhipDamSan;
    ASSERT_EQ(nhip.size(), 2u); // member 12 ends 0.002 below the level
    // STTGoc counts the beams kept on the plan from 0: members 11 and 13 get 0 and 1, neither
    // their ids nor their row positions.
    EXPECT_EQ(nhip[0].STTGoc, 0);
    EXPECT_EQ(nhip[1].STTGoc, 1);
    EXPECT_DOUBLE_EQ(nhip[0].DiemCuoi.X, 6);
    EXPECT_DOUBLE_EQ(nhip[0].TietDien.Rong, 250);
    EXPECT_DOUBLE_EQ(nhip[0].TietDien.Cao, 500);
    // Half the width: 250 / 2.
    EXPECT_DOUBLE_EQ(nhip[0].TietDien.LechTrucDam, 125);
    EXPECT_DOUBLE_EQ(nhip[0].TietDien.DaySanTrai, -1.0);
    EXPECT_DOUBLE_EQ(nhip[0].TietDien.LechSanPhai, -1.0);
    // Areas come out in station order and times 100: Fat is 1, 2, 3 at stations 0, 3, 6, giving
    // 100, 200, 300. Fad fills the lower list the same way.
    EXPECT_EQ(nhip[0].DTThepMCTren, (std::vector<double>{100, 200, 300}));
    EXPECT_EQ(nhip[0].DTThepMCDuoi, (std::vector<double>{50, 100, 150}));
    // Member 13 has no result rows, which leaves its lists empty and is no error.
    EXPECT_TRUE(nhip[1].DTThepMCTren.empty());
    // Halves round to the even neighbour: 222.5 to 222, 223.5 to 224.
    EXPECT_DOUBLE_EQ(nhip[1].TietDien.Rong, 222);
    EXPECT_DOUBLE_EQ(nhip[1].TietDien.Cao, 224);
    EXPECT_TRUE(mbkc[1].CacNhipDam.CacNhipDamSan.empty());
    EXPECT_TRUE(notes.messages().empty());
}

// Coordinates are in thousands here, yet the sections are still given as 0.3 by 0.5 and scaled by
// the factor 1000. Positions and levels are matched in the database's own unit.
TEST_F(FileVeskTest, ColumnNodesWithTheirSectionsAndSteel) {
    const std::string path = database(R"sql(
INSERT INTO Gridlines VALUES ('Z1', 'Z', 3900, 1);
INSERT INTO Bangslv VALUES (1, 100, 200, 0, 100, 200, 3900, 0.3, 0.5, 'COT');
INSERT INTO Bangslv VALUES (2, 100, 200, 3900, 100, 200, 7800, 0.3, 0.5, 'COT');
INSERT INTO Bangslv VALUES (3, 900, 200, 3900, 900, 200, 7800, 0.4, 0, 'COT');
INSERT INTO Bangkqthepcottonghop VALUES (1, 3.9, 6, 2), (1, 0, 2, 4), (1, 1.9, 8, 8);
INSERT INTO Bangkqthepcottron VALUES (3, 0, 8), (3, 3.9, 12);
)sql");
    ASSERT_TRUE(norvikcad::DocDuLieuFileVesk(state, path, 1000));
    const auto& nut = state.CacMatBangKetCau.MBKC.at(0).CacNutGiaoTruc.CacNutGiaoTruc;
    ASSERT_EQ(nut.size(), 3u); // the lower column ends at the level, the upper one starts there
    const KNutGiaoTruc& a = nut[0];
    EXPECT_EQ(a.STTGoc, 1);
    EXPECT_EQ(a.KieuBoTri, 1);
    EXPECT_EQ(a.TietDienCot.KieuTietDien, 0);
    EXPECT_DOUBLE_EQ(a.TietDienCot.B, 300);
    EXPECT_DOUBLE_EQ(a.TietDienCot.H, 500);
    // Centred on its node: H runs along x, B along y.
    EXPECT_DOUBLE_EQ(a.TietDienCot.LechTrucX, 250);
    EXPECT_DOUBLE_EQ(a.TietDienCot.LechTrucY, 150);
    // Fa3 fills the first two places and Fa2 the last two, each with half the area times 100: 2
    // gives 100 and 4 gives 200.
    EXPECT_EQ(a.DTThepMCDuoi, (std::array<double, 4>{100, 100, 200, 200})); // station 0
    // The row of station 3.9 was inserted first, so "last" means the largest station, not the last
    // row. The middle station 1.9, which would give 400, is not used.
    EXPECT_EQ(a.DTThepMCTren, (std::array<double, 4>{300, 300, 100, 100})); // the last station
    // The upper column keeps a node of its own at the same point; the two are not merged.
    EXPECT_EQ(nut[1].STTGoc, 2);
    EXPECT_DOUBLE_EQ(nut[1].X, a.X);
    EXPECT_EQ(nut[1].DTThepMCDuoi, (std::array<double, 4>{}));
    // A section height of 0 marks a round column, with B as its diameter. Its area is spread over
    // four places: 8 * 100 / 4 = 200 at the bottom and 12 * 100 / 4 = 300 at the top.
    const KNutGiaoTruc& tron = nut[2];
    EXPECT_EQ(tron.TietDienCot.KieuTietDien, 1);
    EXPECT_DOUBLE_EQ(tron.TietDienCot.B, 400);
    EXPECT_DOUBLE_EQ(tron.TietDienCot.H, 0);
    EXPECT_DOUBLE_EQ(tron.TietDienCot.LechTrucX, 200);
    EXPECT_DOUBLE_EQ(tron.TietDienCot.LechTrucY, 200);
    EXPECT_EQ(tron.DTThepMCDuoi, (std::array<double, 4>{200, 200, 200, 200}));
    EXPECT_EQ(tron.DTThepMCTren, (std::array<double, 4>{300, 300, 300, 300}));
}

// Both columns have rows in two tables, with areas chosen so that the result tells which one was
// read.
TEST_F(FileVeskTest, BiaxialResultsChooseTheirTableButNotForRoundColumns) {
    const std::string path = database(R"sql(
INSERT INTO Gridlines VALUES ('Z1', 'Z', 0, 1);
INSERT INTO Bangslv VALUES (1, 0, 0, 0, 0, 0, 3900, 0.3, 0.3, 'COT');
INSERT INTO Bangslv VALUES (2, 5, 0, 0, 5, 0, 3900, 0.3, 0, 'COT');
INSERT INTO Bangkqthepcotlechtamxien VALUES (1, 0, 16), (2, 0, 40);
INSERT INTO Bangkqthepcottron VALUES (2, 0, 20);
INSERT INTO Bangkqthepcottonghop VALUES (1, 0, 1, 1);
)sql");
    ASSERT_TRUE(norvikcad::DocDuLieuFileVesk(state, path, 1000));
    const auto& nut = state.CacMatBangKetCau.MBKC.at(0).CacNutGiaoTruc.CacNutGiaoTruc;
    ASSERT_EQ(nut.size(), 2u);
    EXPECT_EQ(nut[0].KieuBoTri, 2);
    // 16 * 100 / 4 from the biaxial table; the row in Bangkqthepcottonghop would have given 50.
    EXPECT_EQ(nut[0].DTThepMCDuoi, (std::array<double, 4>{400, 400, 400, 400}));
    // 20 * 100 / 4 from Bangkqthepcottron; the biaxial row with 40 would have given 1000.
    EXPECT_EQ(nut[1].DTThepMCDuoi, (std::array<double, 4>{500, 500, 500, 500}));
}

TEST_F(FileVeskTest, SlabsAxesLabelsAndSettings) {
    std::string sql = "INSERT INTO Gridlines VALUES ('Z1', 'Z', 3.9, 1);\n"
                      "INSERT INTO ShellPro VALUES (1.5, 2.5, 3.9, 120), (1.5, 2.5, 7.8, 150);\n";
    // Yields 27 different x values in falling order, and y values 0, 1, 2 repeated nine times, so
    // the axes must be both sorted and freed of duplicates.
    for (int i = 0; i < 27; ++i)
        sql += "INSERT INTO bangslvcot VALUES (" + std::to_string(27 - i) + ", " + std::to_string(i % 3) + ");\n";
    const std::string path = database(sql);
    ASSERT_TRUE(norvikcad::DocDuLieuFileVesk(state, path, 1000));
    const auto& m = state.CacMatBangKetCau;
    // The slab at 7.8 has no level line and is left out. The thickness 120 is taken over unscaled.
    ASSERT_EQ(m.MBKC.at(0).ArrSanVesk.size(), 1u);
    EXPECT_DOUBLE_EQ(m.MBKC[0].ArrSanVesk[0].TamSan.X, 1.5);
    EXPECT_DOUBLE_EQ(m.MBKC[0].ArrSanVesk[0].ChieuDay, 120);
    const auto& x = m.CacTrucKienTruc.CacTKTPhuongX;
    ASSERT_EQ(x.size(), 27u);
    EXPECT_DOUBLE_EQ(x[0].ToaDo, 1);
    EXPECT_EQ(x[0].TenTKT, "A");
    EXPECT_EQ(x[25].TenTKT, "Z");
    EXPECT_EQ(x[26].TenTKT, "AA");
    const auto& y = m.CacTrucKienTruc.CacTKTPhuongY;
    ASSERT_EQ(y.size(), 3u);
    EXPECT_EQ(y[2].TenTKT, "3");
    EXPECT_DOUBLE_EQ(y[2].ToaDo, 2);
    // No table in Schema holds these settings, so they cannot come from the rows.
    EXPECT_TRUE(m.GhepCotIsTD);
    EXPECT_DOUBLE_EQ(m.CLThepTuyetDoiCot, 10.0);
    EXPECT_EQ(m.CaoChu_MBKC, 300);
    EXPECT_EQ(m.CaoChuDIM_MBKC, 180);
    EXPECT_EQ(m.CaoChuTHEP_MBKC, 180);
    EXPECT_DOUBLE_EQ(m.CaoChuMC_san, 180.0);
    // The index starts at 0 and the letters run on like spreadsheet columns: 51 = 26 + 25 is "AZ",
    // and 52 begins the next row with "BA".
    EXPECT_EQ(kp::drawing::nhanTrucX(51), "AZ");
    EXPECT_EQ(kp::drawing::nhanTrucX(52), "BA");
}

TEST_F(FileVeskTest, WithoutLevelLinesThePlansStayAndAxesAndSettingsAreSet) {
    state.CacMatBangKetCau.MBKC.resize(2);
    state.CacMatBangKetCau.MBKC[1].CaoDoMBKC = 42;
    // Secondary axes an earlier intake of the program's model left: the database's axes replace them.
    state.CacMatBangKetCau.CacTrucKienTruc.CacTrucPhuPhuongX = {{"1'", 3000}};
    state.CacMatBangKetCau.CacTrucKienTruc.CacTrucPhuPhuongY = {{"A'", 2000}};
    const std::string path = database("INSERT INTO Gridlines VALUES ('X1', 'X', 0, 1);\n"
                                      "INSERT INTO bangslvcot VALUES (0, 0), (6, 0);");
    // False without any message: a database lacking level lines is not reported as an error,
    // unlike the failing reads further down.
    EXPECT_FALSE(norvikcad::DocDuLieuFileVesk(state, path, 1000));
    EXPECT_EQ(state.CacMatBangKetCau.MBKC.size(), 2u);
    EXPECT_DOUBLE_EQ(state.CacMatBangKetCau.MBKC[1].CaoDoMBKC, 42);
    // The two axes come from the x values 0 and 6 in bangslvcot; the single 'X' row in Gridlines
    // would give one.
    EXPECT_EQ(state.CacMatBangKetCau.CacTrucKienTruc.CacTKTPhuongX.size(), 2u);
    EXPECT_TRUE(state.CacMatBangKetCau.CacTrucKienTruc.CacTrucPhuPhuongX.empty());
    EXPECT_TRUE(state.CacMatBangKetCau.CacTrucKienTruc.CacTrucPhuPhuongY.empty());
    EXPECT_EQ(state.CacMatBangKetCau.CaoChu_MBKC, 300);
    EXPECT_TRUE(notes.messages().empty());
}

TEST_F(FileVeskTest, APathWithABlankAndAQuoteIsRead) {
    // The name mixes blanks, both kinds of quote and non-ASCII letters, so the path has to reach
    // the opening call unaltered. It needs a file system that allows a double quote in names.
    const std::string path = database("INSERT INTO Gridlines VALUES ('Z1', 'Z', 3.9, 1);", "kết quả d'x \".db");
    EXPECT_TRUE(norvikcad::DocDuLieuFileVesk(state, path, 1000));
    EXPECT_EQ(state.CacMatBangKetCau.MBKC.size(), 1u);
}

// Failing reads: one message naming the failure, false, the plan model unchanged.
TEST_F(FileVeskTest, FailingReadsLeaveThePlanModelAsItWas) {
    state.CacMatBangKetCau.MBKC.resize(1);
    // A value no database here contains, so a plan that was replaced or reset shows up in the
    // comparison with `before`.
    state.CacMatBangKetCau.MBKC[0].CaoDoMBKC = 42;
    const LibraryState before = state;

    const std::string notDb = (folder / "khong-phai.db").string();
    std::ofstream(notDb) << "không phải cơ sở dữ liệu, chỉ là một tệp văn bản đủ dài để có phần đầu.";
    const std::string noTable = (folder / "thieu-bang.db").string();
    db::Connection::open(noTable, db::OpenMode::Create)->execute("CREATE TABLE Gridlines (GridDir TEXT, GridCoord REAL)");
    // Column Xd gets text. The level line is valid, so the failure arises while the member is
    // read, and the message must quote the offending value.
    const std::string badNumber = database("INSERT INTO Gridlines VALUES ('Z1', 'Z', 3.9, 1);\n"
                                           "INSERT INTO Bangslv VALUES (1, 'abc', 0, 3.9, 6, 0, 3.9, 0.2, 0.3, 'DAM');",
                                           "sai-so.db");
    const struct {
        std::string path;
        std::string named;
    } cases[] = {
        {notDb, ""},
        {(folder / "khong-co.db").string(), ""},
        {noTable, "Bangkqthepcotlechtamxien"},
        {badNumber, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The recorder gathers messages over all cases; without this the count of one below would
        // hold only for the first.
        notes.clear();
        EXPECT_FALSE(norvikcad::DocDuLieuFileVesk(state, c.path, 1000));
        ASSERT_EQ(notes.messages().size(), 1u);
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(notes.messages()[0].text.rfind("Có lỗi khi đọc cơ sở dữ liệu kết quả: ", 0), 0u);
        EXPECT_NE(notes.messages()[0].text.find(c.named), std::string::npos) << notes.messages()[0].text;
        EXPECT_EQ(state, before);
    }
}

// A real Jet file without the sibling's tables goes through the conversion and fails on the first table.
TEST_F(FileVeskTest, AJetFileIsConvertedInAPrivateFolderThatIsRemoved) {
    const std::string jetFile = std::string(KP_SOURCE_DIR) + "/tests/platform/jet/data/DateTestDatabase.mdb";
    const fs::path tmp = folder / "tmp";
    fs::create_directories(tmp);
    const char* oldTmp = std::getenv("TMPDIR");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv.
    const std::string saved = oldTmp ? oldTmp : "";
    ::setenv("TMPDIR", tmp.c_str(), 1);
    state.CacMatBangKetCau.MBKC.resize(1);
    const LibraryState before = state;
    const bool ok = norvikcad::DocDuLieuFileVesk(state, jetFile, 1000);
    // Restored before the checks: a failing ASSERT leaves the function and would otherwise hand
    // the changed variable to later tests in the process. A variable that was unset is removed
    // again, not set to empty.
    if (oldTmp) ::setenv("TMPDIR", saved.c_str(), 1);
    else ::unsetenv("TMPDIR");
    EXPECT_FALSE(ok);
    ASSERT_EQ(notes.messages().size(), 1u);
    // Naming a missing table shows that the conversion itself worked and its result could be
    // opened and queried.
    EXPECT_NE(notes.messages()[0].text.find("Bangkqthepcotlechtamxien"), std::string::npos) << notes.messages()[0].text;
    EXPECT_EQ(state, before);
    // TMPDIR pointed at this empty folder during the read, so anything the conversion left behind
    // would be found here, even though the read failed.
    EXPECT_TRUE(fs::is_empty(tmp));
}

} // namespace
