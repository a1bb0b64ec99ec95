// Column detailing data from plans built in code and working databases copied from the project template with
// BangThep rows written by the test.

#include "KpBuildPaths.h"
#include "drawing/columndata/ColumnData.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

namespace fs = std::filesystem;

// Each test builds plans in memory, writes BangThep rows into a database of its own, runs
// XuLySoLieuVeCot over both and checks the column data left in the LibraryState. A Row reaches a
// node when its id equals the node's STTGoc and its zd lies at the plan's level. The fixture holds
// what a test's builds share: the state, the message and an emptied directory. Plans are set
// before build(), and section() reads the result afterwards. Plans and nodes count from 0, while
// storeys, columns and sections count from 1.
struct Row {
    int id;
    double zd;
    std::string fa3;
    std::string fa2;
};

// The number stt ties the node to the BangThep rows with that ID, and ten is the column it belongs
// to. A round section is passed as kieu 1 with the diameter in b and h at 0.
KNutGiaoTruc nut(int stt, const std::string& ten, double x = 0, double y = 0, double b = 300, double h = 400,
                 std::uint8_t kieu = 0) {
    KNutGiaoTruc n;
    n.STTGoc = stt;
    n.TenCot = ten;
    n.X = x;
    n.Y = y;
    n.TietDienCot.KieuTietDien = kieu;
    n.TietDienCot.B = b;
    n.TietDienCot.H = h;
    // Half of the default 300 x 400, and not adjusted to other sizes: a 350 x 500 node still gets
    // 150 and 200. They come back as eb and eh of the section.
    n.TietDienCot.LechTrucX = 150;
    n.TietDienCot.LechTrucY = 200;
    n.KieuBoTri = 1;
    return n;
}

// The level is in mm. The tests end their plans with one that only closes the storey below it,
// which is why a lone floor at 0 is followed by an empty plan at 3300.
KMatBangKetCau mb(double level, std::vector<KNutGiaoTruc> nuts) {
    KMatBangKetCau m;
    m.CaoDoMBKC = level;
    m.CacNutGiaoTruc.CacNutGiaoTruc = std::move(nuts);
    return m;
}

// GoogleTest makes a new fixture for each test, so the state starts from its defaults there, but
// it carries over between several builds inside one test.
struct ColumnDataTest : ::testing::Test {
    LibraryState state;
    ui::RecordingNotifier messages;
    // Declared after messages, so it is constructed on a live recorder and destroyed before it.
    ui::ScopedNotifier guard{messages};
    fs::path dir;
    std::string message;

    void SetUp() override {
        // The test's name in the path keeps tests that run at the same time in separate processes
        // out of each other's files.
        dir = fs::temp_directory_path() /
              ("kp_columndata_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An aborted run may have left files here, and copying the template onto an existing file
        // would throw.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A working database from the template with these column rows (DKDai left at its default unless given).
    std::string database(const std::vector<Row>& rows, const std::string& name = "work.mdb") {
        const fs::path p = dir / name;
        // copy_file throws when the target exists, so a test that needs a second database either
        // passes another name or empties the directory first.
        fs::copy_file(fs::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", p);
        auto c = db::Connection::open(p.string());
        // Insertion order matters: with two rows for one member at one level, the build takes the
        // first. Each zc is put one storey of 3300 above its zd.
        for (const Row& r : rows)
            c->execute("INSERT INTO BangThep(ID, fa3cott, fa2cott, zd, zc) VALUES(?, ?, ?, ?, ?)",
                       {r.id, r.fa3, r.fa2, r.zd, r.zd + 3300});
        return p.string();
    }
    void plans(std::vector<KMatBangKetCau> m) { state.CacMatBangKetCau.MBKC = std::move(m); }
    // Runs without the optional stop question. The message is the fixture's, so after a failed
    // build it holds that build's text.
    bool build(const std::string& path) { return XuLySoLieuVeCot(state, true, path, message); }
    // Both indices count from 1. at() turns a missing column or storey into an exception that
    // fails the test, where operator[] would read out of bounds.
    const KmcThepCot& section(std::size_t c, std::size_t k) { return state.DuLieuCotVe.mtcot.at(c).MCthep.at(k); }
};

// A steel text is split at the dashes: the first number is the bottom area, the last the top one,
// each times 100. "12.5-8-10.2" gives 1250 and 1020, with the middle 8 in neither, and a lone "7"
// gives 700 at both ends. fa3 fills faces 0 and 1, fa2 faces 2 and 3, and "N/A" counts as 0.
TEST_F(ColumnDataTest, SteelTextsGiveBottomAndTopAreas) {
    struct Case {
        std::string fa3, fa2;
        std::uint8_t kieu;
        std::array<double, 4> duoi, tren;
    };
    const std::vector<Case> cases = {
        {"12.5-8-10.2", "N/A", 0, {1250, 1250, 0, 0}, {1020, 1020, 0, 0}},
        {"7", "3.5-4", 0, {700, 700, 350, 350}, {700, 700, 400, 400}},
        {"24-24", "N/A", 1, {600, 600, 0, 0}, {600, 600, 0, 0}}, // round: a quarter of the total per face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fa3);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The round case has H 0 and B 400. Its "24" becomes 2400, and a quarter of that, 600,
        // goes into entries 0 and 1.
        plans({mb(0, {nut(5, "C1", 0, 0, 400, c.kieu ? 0 : 400, c.kieu)}), mb(3300, {})});
        // The row's zd of 0.4 is deliberately off the plan's level 0: a small difference must
        // still match.
        ASSERT_TRUE(build(database({{5, 0.4, c.fa3, c.fa2}}))) << message;
        const auto& n = state.CacMatBangKetCau.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc[0];
        const auto& mc = section(1, 1);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(n.DTThepMCDuoi[i], c.duoi[i], 1e-9);
            EXPECT_NEAR(n.DTThepMCTren[i], c.tren[i], 1e-9);
            // The section keeps the larger of bottom and top for each face, so the first case
            // gives max(1250, 1020) = 1250.
            EXPECT_NEAR(mc.DTThepMax[i], std::max(c.duoi[i], c.tren[i]), 1e-9);
        }
    }
}

// Only the exact "N/A" stands for no steel; the lower-case "n/a" is treated as a bad number. The
// message has to give the text, the database column and the member.
TEST_F(ColumnDataTest, TextThatIsNotANumberEndsTheBuildAndKeepsTheData) {
    plans({mb(0, {nut(5, "C1")}), mb(3300, {})});
    ASSERT_TRUE(build(database({{5, 0, "10", "N/A"}})));
    // Copies, not references, because the failing build works on the same state.
    const KDuLieuCot before = state.DuLieuCotVe;
    const auto nodes = state.CacMatBangKetCau;
    // The fa3 text "20" is valid and differs from the earlier "10", so areas written before the
    // bad fa2 text was met would show up as 2000 in place of 1000.
    EXPECT_FALSE(build(database({{5, 0, "20", "n/a"}}, "second.mdb")));
    EXPECT_NE(message.find("n/a"), std::string::npos);
    EXPECT_NE(message.find("fa2cott"), std::string::npos);
    EXPECT_NE(message.find("5"), std::string::npos);
    EXPECT_EQ(state.DuLieuCotVe, before);
    EXPECT_EQ(state.CacMatBangKetCau, nodes);
}

// Storeys lie between neighbouring levels, so the top plan only closes the last one and fills no
// section. With the lowest plan at 3300 the foot still goes to 0: a storey "1" is put in below,
// and the first plan fills section 2.
TEST_F(ColumnDataTest, StoreysAndTheSectionsEachPlanFills) {
    struct Case {
        std::vector<double> levels;
        double chan;
        std::vector<std::string> names;
        std::vector<double> heights;
        // Indexed by plan from 0, while the values are section numbers from 1.
        std::vector<int> sectionOfPlan; // 0: the plan is not read
    };
    const std::vector<Case> cases = {
        {{-3000, 0, 3300, 6600}, -3000, {"Hầm", "Tầng 2", "Mái"}, {3000, 3300, 3300}, {1, 2, 3, 0}},
        {{0, 3300, 6600}, 0, {"Tầng 1", "Mái"}, {3300, 3300}, {1, 2, 0}},
        {{-0.00005, 3300, 6600}, 0, {"Tầng 1", "Mái"}, {3300.00005, 3300}, {1, 2, 0}},
        {{3300, 6600}, 0, {"1", "Mái"}, {3300, 3300}, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels.front());
        std::vector<KMatBangKetCau> m;
        std::vector<Row> rows;
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            m.push_back(mb(c.levels[i], {nut(static_cast<int>(i + 1), "C1")}));
            // Plan i carries member i + 1 with steel text i + 1, so an area of 100 * (i + 1) tells
            // which plan a section was filled from.
            rows.push_back({static_cast<int>(i + 1), c.levels[i], std::to_string(i + 1), "N/A"});
        }
        plans(m);
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(build(database(rows))) << message;
        const KDuLieuCot& d = state.DuLieuCotVe;
        // Compared exactly: a lowest level of -0.00005 must give a foot of 0, although the first
        // storey's height still measures from the level itself, 3300.00005.
        EXPECT_EQ(d.CaoDoChanCot, c.chan);
        ASSERT_EQ(d.sotang, static_cast<int>(c.names.size()));
        // One entry more than there are storeys, because entry 0 is unused.
        ASSERT_EQ(d.mttang.size(), c.names.size() + 1);
        for (std::size_t k = 1; k <= c.names.size(); ++k) {
            EXPECT_EQ(d.mttang[k].tentang, c.names[k - 1]);
            EXPECT_NEAR(d.mttang[k].htang, c.heights[k - 1], 1e-9);
            EXPECT_EQ(d.mttang[k].sltang, 1);
        }
        ASSERT_EQ(d.socot, 1);
        ASSERT_EQ(d.mtcot[1].MCthep.size(), c.names.size() + 1);
        // Sections that no plan fills keep 0. For the levels 3300 and 6600 this becomes {0, 0,
        // 100}: section 1 is empty and the first plan's 100 stands in section 2.
        std::vector<double> want(c.names.size() + 1, 0);
        for (std::size_t i = 0; i < c.sectionOfPlan.size(); ++i)
            if (c.sectionOfPlan[i]) want[static_cast<std::size_t>(c.sectionOfPlan[i])] = 100.0 * static_cast<double>(i + 1);
        for (std::size_t k = 1; k < want.size(); ++k) {
            EXPECT_EQ(section(1, k).DTThepMax[0], want[k]) << "section " << k;
            // A section without a plan has width 0, which is how later code can tell that the
            // column is absent there.
            EXPECT_EQ(section(1, k).bmc, want[k] > 0 ? 300 : 0);
        }
    }
}

TEST_F(ColumnDataTest, ColumnsAxesCountsAndSections) {
    auto& truc = state.CacMatBangKetCau.CacTrucKienTruc;
    // Axes "11" and "1" are only 0.0005 apart, so a node at X 0 lies on both. Their order matters
    // here: "11" has to be in the list before "1" is looked at.
    truc.CacTKTPhuongX = {{"11", 0}, {"1", 0.0005}, {"2", 6000}};
    truc.CacTKTPhuongY = {{"A", 0}, {"B", 5000}};
    KNutGiaoTruc a = nut(1, "C1", 0, 0);
    KNutGiaoTruc b = nut(2, "C1", 6000, 0, 350, 500);
    KNutGiaoTruc c = nut(3, "C1", 0, 5000);
    // A node without a column name. It must not become a column of its own, so socot stays 1.
    KNutGiaoTruc e = nut(4, "");
    // C1 stands at three nodes on the first plan and at two on the second. The expected count is
    // 3, not the sum 5.
    plans({mb(0, {a, b, c, e}), mb(3300, {a, b}), mb(6600, {})});
    // The rows give 1000, 1200 with 500, and 800. The maximum {1200, 1200, 500, 500} thus comes
    // entirely from node 2, while the size comes from node 3.
    ASSERT_TRUE(build(database({{1, 0, "10", "N/A"}, {2, 0, "12", "5"}, {3, 0, "8", "N/A"}})));
    const KDuLieuCot& d = state.DuLieuCotVe;
    ASSERT_EQ(d.socot, 1);
    const KCOT& col = d.mtcot[1];
    EXPECT_EQ(col.tencot, "C1");
    EXPECT_EQ(col.sl, 3);
    EXPECT_EQ(col.tentkt2, "11,2"); // "1" is contained in "11"
    EXPECT_EQ(col.tentkt1, "A,B");
    EXPECT_EQ(col.ThongSoThietKe.DKThepMax, 28);
    EXPECT_EQ(col.ThongSoThietKe.DkThepDai, 8); // the template's default DKDai
    // Largest of the three nodes, geometry of the last one visited.
    EXPECT_EQ(section(1, 1).DTThepMax, (std::array<double, 4>{1200, 1200, 500, 500}));
    // Node 2 is 350 x 500, so 300 x 400 shows that its size does not follow its steel into the
    // section.
    EXPECT_EQ(section(1, 1).bmc, 300);
    EXPECT_EQ(section(1, 1).hmc, 400);
    EXPECT_EQ(section(1, 1).kbt, 1);
    EXPECT_EQ(section(1, 1).eb, 150);
    EXPECT_EQ(section(1, 1).eh, 200);
    // Nothing in the test's plans or rows sets these four drawing settings.
    EXPECT_EQ(d.KieuNoiThep, 1);
    EXPECT_EQ(d.TiLeMC, 2.0);
    EXPECT_EQ(d.CaoChu, 100);
    EXPECT_EQ(d.DkThep, 40.0);
}

TEST_F(ColumnDataTest, StirrupDiameterOfTheDesignResults) {
    plans({mb(0, {nut(1, "C1")}), mb(3300, {})});
    // The column missing: 6.
    {
        const fs::path p = dir / "old.mdb";
        auto c = db::Connection::open(p.string(), db::OpenMode::Create);
        // The table is written by hand because the template's BangThep already has a DKDai column.
        c->execute("CREATE TABLE BangThep (ID SMALLINT, fa3cott TEXT(50), fa2cott TEXT(50), zd DOUBLE, zc DOUBLE)");
        c->execute("INSERT INTO BangThep VALUES(1, '10', 'N/A', 0, 3300)");
        // Lets go of the connection before the build opens the same file.
        c.reset();
        ASSERT_TRUE(build(p.string())) << message;
        EXPECT_EQ(state.DKDaiCSDL, 6);
    }
    // Null in the first row, 10 in the second: 10.
    const std::string p = database({{1, 0, "10", "N/A"}, {7, 0, "10", "N/A"}});
    {
        auto c = db::Connection::open(p);
        // An explicit NULL is needed, since the template would otherwise give the row its default
        // of 8.
        c->execute("UPDATE BangThep SET DKDai = NULL WHERE ID = 1");
        // Member 7 is not a node of any plan, so the diameter is looked for in the whole table and
        // not just in the rows of the columns.
        c->execute("UPDATE BangThep SET DKDai = 10 WHERE ID = 7");
    }
    ASSERT_TRUE(build(p)) << message;
    EXPECT_EQ(state.DKDaiCSDL, 10);
    EXPECT_EQ(state.DuLieuCotVe.mtcot[1].ThongSoThietKe.DkThepDai, 10);
}

TEST_F(ColumnDataTest, DesignStirrupSpacingAndBiaxialDesignOfEachSection) {
    // C1 (members 1 and 2 on the first plan, one section) was designed per direction, C2 (member 3) under
    // biaxial bending; member 4 has no design row. The closest positive spacing of a section's members over
    // every table counts.
    plans({mb(0, {nut(1, "C1"), nut(2, "C1", 5000), nut(3, "C2", 0, 4000), nut(4, "C3", 5000, 4000)}),
           mb(3300, {nut(1, "C1")}), mb(6600, {})});
    const std::string p = database({{1, 0, "10", "5"}, {2, 0, "10", "5"}, {3, 0, "8", "8"}, {4, 0, "8", "8"}});
    {
        auto c = db::Connection::open(p);
        // Without a WHERE, so every row has 8, including that of member 4, which has no design row
        // but still gets DkDaiTK 8.
        c->execute("UPDATE BangThep SET DKDai = 8");
        // The 0 of member 2 must be passed over, or it would win as the smallest value.
        c->execute("INSERT INTO Bangkqthepcotp2 (ID, Station, Kctd) VALUES (1, 0, 180), (1, 3.3, 126), (2, 0, 0)");
        c->execute("INSERT INTO Bangkqthepcotp3 (ID, Station, Kctd) VALUES (2, 0, 110), (2, 3.3, 140)");
        c->execute("INSERT INTO Bangkqthepcottonghop (ID, Station, Kctd) VALUES (1, 0, 126), (2, 0, 110)");
        // A row in this table is also what marks the section of C2 as designed under biaxial
        // bending.
        c->execute("INSERT INTO Bangkqthepcotlechtamxien (ID, Station, Kctd) VALUES (3, 0, 95.6), (3, 3.3, 200)");
    }
    ASSERT_TRUE(build(p)) << message;
    const KmcThepCot& c1 = section(1, 1);
    // The positive values of members 1 and 2 are 180, 126, 110 and 140, with 126 and 110 repeated
    // in the combined table; the smallest is 110.
    EXPECT_EQ(c1.KctdTK, 110);
    EXPECT_EQ(c1.DkDaiTK, 8);
    EXPECT_FALSE(c1.ThietKeXien);
    // The second storey of C1 has no row of its own at that level: no design values.
    EXPECT_EQ(section(1, 2).KctdTK, 0);
    // 95.6 is cut to 95. Rounding to the nearest would give 96, wider than the design allows.
    EXPECT_EQ(section(2, 1).KctdTK, 95);
    EXPECT_TRUE(section(2, 1).ThietKeXien);
    // Zero stands for no designed spacing, not for a spacing of nothing.
    EXPECT_EQ(section(3, 1).KctdTK, 0);
    EXPECT_EQ(section(3, 1).DkDaiTK, 8);
    EXPECT_FALSE(section(3, 1).ThietKeXien);
}

TEST_F(ColumnDataTest, EveryBuildStartsAfreshAndTheFirstRowInTableOrderCounts) {
    plans({mb(0, {nut(1, "C1")}), mb(3300, {})});
    // Two rows of the member at the level: the first in table order gives the areas.
    const std::string p = database({{1, 0.5, "20", "N/A"}, {1, 0, "30", "N/A"}, {1, 3300, "40", "N/A"}});
    ASSERT_TRUE(build(p));
    const KDuLieuCot first = state.DuLieuCotVe;
    // The first row wins although it lies at 0.5 and the second lies exactly at level 0 with the
    // larger area: 2000, not 3000.
    EXPECT_EQ(section(1, 1).DTThepMax[0], 2000);
    // Building again from the same input must change nothing, so counts and lists may not add up
    // over builds.
    ASSERT_TRUE(build(p));
    EXPECT_EQ(state.DuLieuCotVe, first);
    // A new design run with lower areas gives the lower areas; data handed in earlier do not survive.
    state.DuLieuCotVe.mtcot.push_back(KCOT{});
    state.DuLieuCotVe.mtcot.back().tencot = "old";
    {
        auto c = db::Connection::open(p);
        // All three rows now have 5. A maximum carried over from the earlier build would still
        // show 2000 where 500 is expected.
        c->execute("UPDATE BangThep SET fa3cott = '5'");
    }
    ASSERT_TRUE(build(p));
    EXPECT_EQ(state.DuLieuCotVe.socot, 1);
    EXPECT_EQ(section(1, 1).DTThepMax[0], 500);
}

TEST_F(ColumnDataTest, MissingDatabaseIsReported) {
    plans({mb(0, {nut(1, "C1")}), mb(3300, {})});
    // The directory was emptied in SetUp, so the file cannot exist. No build came before, hence
    // the comparison with default data at the end.
    EXPECT_FALSE(build((dir / "none.mdb").string()));
    EXPECT_NE(message.find("none.mdb"), std::string::npos);
    EXPECT_EQ(state.DuLieuCotVe, KDuLieuCot{});
}

// A stop asked for at any of the build's questions: false with no message, the column data, the nodes' areas and
// the stirrup diameter as they were. The questions come during a long table (every thousand rows) and once per
// plan; unstopped, the build is the one made without questions.
TEST_F(ColumnDataTest, AStopAskedAtAnyQuestionLeavesTheStateAsItWas) {
    // The last of the four plans has no nodes and only closes the third storey.
    constexpr int kPlans = 4;
    constexpr int kRows = 5000;
    std::vector<KMatBangKetCau> m;
    for (int k = 0; k < kPlans; ++k)
        m.push_back(mb(3300.0 * k, k + 1 < kPlans ? std::vector<KNutGiaoTruc>{nut(k + 1, "C1"), nut(10 + k, "C2", 5000)}
                                                  : std::vector<KNutGiaoTruc>{}));
    plans(std::move(m));
    const std::string p = database({});
    {
        auto c = db::Connection::open(p);
        // One transaction around all 5006 inserts, so that they are not committed one by one.
        c->execute("BEGIN");
        // The columns' rows at their plans' levels, then rows of members that are no column node.
        const auto row = [&c](int id, double zd, int r) {
            c->execute("INSERT INTO BangThep(ID, fa3cott, fa2cott, zd, zc, DKDai) VALUES(?, ?, ?, ?, ?, ?)",
                       {id, std::to_string(10 + r % 7), std::string("N/A"), zd, zd + 3300, 10});
        };
        for (int k = 0; k + 1 < kPlans; ++k) {
            row(k + 1, 3300.0 * k, k);
            row(10 + k, 3300.0 * k, k + 3);
        }
        // Numbers from 1000 up match no node, which uses 1 to 3 and 10 to 12. These rows only make
        // the table long enough for questions to be asked while it is read.
        for (int r = 0; r < kRows; ++r)
            row(1000 + r, 0, r);
        c->execute("COMMIT");
    }
    // Different from the 10 in the table, so that a diameter written before the stop would be
    // noticed.
    state.DKDaiCSDL = 6;
    const LibraryState before = state;

    // The reference is built on a copy, which leaves the state as it was for the counted run.
    LibraryState plain = state;
    std::string plainMessage;
    ASSERT_TRUE(XuLySoLieuVeCot(plain, true, p, plainMessage)) << plainMessage;
    // The reference has to differ from the starting state, or the comparisons after a stop would
    // prove nothing.
    ASSERT_EQ(plain.DKDaiCSDL, 10);
    ASSERT_GT(plain.DuLieuCotVe.mtcot.at(1).MCthep.at(1).DTThepMax[0], 0);

    long long questions = 0;
    // The callback counts but never says yes, because the incremented counter is never below 0.
    ASSERT_TRUE(XuLySoLieuVeCot(state, true, p, message, [&] { return ++questions < 0; })) << message;
    EXPECT_EQ(state.DuLieuCotVe, plain.DuLieuCotVe);
    EXPECT_EQ(state.CacMatBangKetCau, plain.CacMatBangKetCau);
    EXPECT_EQ(state.DKDaiCSDL, plain.DKDaiCSDL);
    // 5000 / 1024 is 4 in whole numbers and 2 * 4 plans is 8, so at least 12 questions are
    // required.
    EXPECT_GE(questions, kRows / 1024 + 2 * kPlans) << "asked during the table and per plan";

    // Stops once at each question counted above, from the first to the last.
    for (long long stopAt = 1; stopAt <= questions; ++stopAt) {
        SCOPED_TRACE(stopAt);
        state = before;
        // Text left from before, so that an empty message afterwards shows the stopped build
        // cleared it.
        message = "earlier";
        long long asked = 0;
        // With >= the answer stays yes from stopAt on, so a build that went on asking would push
        // the count past stopAt.
        EXPECT_FALSE(XuLySoLieuVeCot(state, true, p, message, [&] { return ++asked >= stopAt; }));
        EXPECT_EQ(asked, stopAt) << "nothing asked once stopped";
        EXPECT_TRUE(message.empty()) << message;
        EXPECT_EQ(state.DuLieuCotVe, before.DuLieuCotVe);
        EXPECT_EQ(state.CacMatBangKetCau, before.CacMatBangKetCau);
        EXPECT_EQ(state.DKDaiCSDL, before.DKDaiCSDL);
    }
}

} // namespace
} // namespace kp::drawing
