// Plan spans cut at their crossings, rounded and oriented, and their required areas from BangThep of working
// databases copied from the project template with rows written by the test.

#include "KpBuildPaths.h"
#include "drawing/services/ModelIntake.h"
#include "drawing/services/PlanSpans.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"
#include "tests/drawing/services/FrameModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

namespace fs = std::filesystem;

KNhipDamSan planSpan(double x1, double y1, double x2, double y2, int stt = 1) {
    KNhipDamSan s;
    s.DiemDau = {x1, y1, 0};
    s.DiemCuoi = {x2, y2, 0};
    s.STTGoc = stt;
    s.TietDien.Rong = 220;
    s.TietDien.Cao = 500;
    s.TietDien.LechTrucDam = 110;
    return s;
}

struct BeamRow {
    int id;
    double xm, ym;
    std::string Fadamt, Fadamd;
};

struct PlanSpansTest : ::testing::Test {
    LibraryState state;
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("kp_planspans_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        state.CacMatBangKetCau.MBKC.resize(1);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<KNhipDamSan>& spans() { return state.CacMatBangKetCau.MBKC[0].CacNhipDam.CacNhipDamSan; }

    std::string database(const std::vector<BeamRow>& rows) {
        const fs::path p = dir / "work.mdb";
        fs::copy_file(fs::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", p);
        auto c = db::Connection::open(p.string());
        for (const BeamRow& r : rows)
            c->execute("INSERT INTO BangThep(ID, xm, ym, Fadamt, fadamd) VALUES(?, ?, ?, ?, ?)",
                       {r.id, r.xm, r.ym, r.Fadamt, r.Fadamd});
        return p.string();
    }

    std::vector<KNhipDamSan> cut(std::uint8_t mode = 0, const std::string& path = "") {
        KCacNhipDamSan r;
        ChiaNhipVaDocThepDam(state, mode, path, r);
        return r.CacNhipDamSan;
    }
};

TEST_F(PlanSpansTest, CrossingsCutSpansIntoPiecesWithoutZeroLengthOnes) {
    struct Case {
        const char* what;
        std::vector<KNhipDamSan> spans;
        std::size_t pieces;
    } cases[] = {
        {"two spans crossing inside", {planSpan(0, 0, 6000, 0), planSpan(3000, -2000, 3000, 2000)}, 4},
        {"two spans meeting at their ends", {planSpan(0, 0, 6000, 0), planSpan(6000, 0, 6000, 5000)}, 2},
        {"a span ending on another's inside (T)", {planSpan(0, 0, 6000, 0), planSpan(3000, 0, 3000, 5000)}, 3},
        {"three spans through one point",
         {planSpan(-3000, 0, 3000, 0), planSpan(0, -3000, 0, 3000), planSpan(-3000, -3000, 3000, 3000)},
         6},
        {"parallel and collinear spans are not cut",
         {planSpan(0, 0, 6000, 0), planSpan(0, 100, 6000, 100), planSpan(6000, 0, 9000, 0)},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spans() = c.spans;
        const std::vector<KNhipDamSan> before = spans();
        const std::vector<KNhipDamSan> r = cut();
        ASSERT_EQ(r.size(), c.pieces);
        double total = 0;
        for (const KNhipDamSan& s : r) {
            const double len = std::hypot(s.DiemCuoi.X - s.DiemDau.X, s.DiemCuoi.Y - s.DiemDau.Y);
            EXPECT_GT(len, 0.5);
            total += len;
        }
        double original = 0;
        for (const KNhipDamSan& s : c.spans) original += std::hypot(s.DiemCuoi.X - s.DiemDau.X, s.DiemCuoi.Y - s.DiemDau.Y);
        EXPECT_NEAR(total, original, 2); // rounding of the diagonal's cut ends
        EXPECT_EQ(spans(), before); // the plan's own list stays as it was
    }
}

TEST_F(PlanSpansTest, PiecesAreOrientedRoundedAndCarryTheSpansFields) {
    KNhipDamSan s = planSpan(6000, 11.5, 10.5, 11.5, 7);
    s.Tendam_don = "D1";
    s.Tendam = "N1";
    s.Vach = 1;
    s.TenVach = "W";
    s.TrucChinh = true;
    s.ThepAmSan.DuongKinhTrai = 10;
    s.ThepDuongSanPhai.DuongKinh = {8, 8};
    s.isLeft = true;
    s.DTThepMCTren = {1, 2, 3};
    s.DiemDauBaoTrai = {1, 1, 1};
    KNhipDamSan v = planSpan(-500, 3000, -499.5, -1000, 8);
    spans() = {s, v};
    const std::vector<KNhipDamSan> r = cut();
    ASSERT_EQ(r.size(), 2u);
    const KNhipDamSan& h = r[0];
    // Drawn right to left, it comes out left to right; 10.5 rounds to 10 and 11.5 to 12.
    // The ends are exchanged with their distances from the start of the cut.
    EXPECT_EQ(h.DiemDau, (KToaDoDiem{10, 12, 5989.5}));
    EXPECT_EQ(h.DiemCuoi, (KToaDoDiem{6000, 12, 0}));
    EXPECT_EQ(h.DiemGiua, (KToaDoDiem{3005, 12, 0})); // 3005.25 and 11.5
    EXPECT_EQ(h.Tendam_don, "D1");
    EXPECT_EQ(h.Tendam, "N1");
    EXPECT_EQ(h.Vach, 1);
    EXPECT_EQ(h.STTGoc, 7);
    EXPECT_TRUE(h.TrucChinh);
    EXPECT_EQ(h.ThepAmSan, s.ThepAmSan);
    EXPECT_EQ(h.ThepDuongSanPhai, s.ThepDuongSanPhai);
    EXPECT_EQ(h.TietDien, s.TietDien);
    // What is not carried starts empty.
    EXPECT_EQ(h.TenVach, "");
    EXPECT_FALSE(h.isLeft);
    EXPECT_TRUE(h.DTThepMCTren.empty());
    EXPECT_EQ(h.DiemDauBaoTrai, KToaDoDiem{});
    // A sloping span drawn downwards runs upwards; -499.5 rounds to -500 (even).
    EXPECT_EQ(r[1].DiemDau.Y, -1000);
    EXPECT_EQ(r[1].DiemDau.X, -500);
    EXPECT_EQ(r[1].DiemCuoi.Y, 3000);
}

TEST_F(PlanSpansTest, SectionGuardsKeepTheAxisOffTheFaces) {
    struct Case {
        double lech, expected;
    } cases[] = {{0, 0.01}, {220, 219.99}, {110, 110}, {0.005, 0.005}};
    for (const Case& c : cases) {
        KNhipDamSan s = planSpan(0, 0, 6000, 0);
        s.TietDien.LechTrucDam = c.lech;
        spans() = {s};
        EXPECT_DOUBLE_EQ(cut().at(0).TietDien.LechTrucDam, c.expected) << c.lech;
    }
}

TEST_F(PlanSpansTest, AreasFromTheFirstMatchingRowOfBangThep) {
    struct Case {
        const char* Fadamd;
        std::vector<double> bottom;
    } cases[] = {
        {"1.5-0.8-1.5", {150, 80, 150}}, {"2.1", {210, 210, 210}}, {"1.2-3.4", {120, 340}},
        {"1-2-3-4", {100, 200, 300, 400}}, {"", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fadamd);
        fs::remove_all(dir);
        fs::create_directories(dir);
        spans() = {planSpan(0, 0, 6000, 0, 3)};
        // Midpoint (3000, 0): another member at it, the same member 1 away, then the matching row, then a later one.
        const std::string db = database({{4, 3000, 0, "9", "9"},
                                         {3, 3001, 0, "8", "8"},
                                         {3, 3000, -1, "8", "8"},
                                         {3, 3000.5, 0.9, "0.5-0.6-0.7", c.Fadamd},
                                         {3, 3000, 0, "7", "7"}});
        const std::vector<KNhipDamSan> r = cut(1, db);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].DTThepMCDuoi, c.bottom);
        EXPECT_EQ(r[0].DTThepMCTren, (std::vector<double>{50, 60, 70}));
        EXPECT_EQ(state.DKDaiCSDL, 8); // the template's default of the column
    }
}

TEST_F(PlanSpansTest, SpansWithoutARowKeepZerosAndModeZeroReadsNothing) {
    spans() = {planSpan(0, 0, 6000, 0, 3), planSpan(6000, 0, 6000, 5000, 4)};
    const std::string db = database({{3, 3000, 0, "1", "2"}});
    const std::vector<KNhipDamSan> r = cut(1, db);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].DTThepMCTren, (std::vector<double>{100, 100, 100}));
    EXPECT_EQ(r[1].DTThepMCTren, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(r[1].DTThepMCDuoi, (std::vector<double>{0, 0, 0}));
    state.DKDaiCSDL = 12;
    const std::vector<KNhipDamSan> r0 = cut(0, "/no/such/file");
    EXPECT_TRUE(r0[0].DTThepMCTren.empty());
    EXPECT_EQ(state.DKDaiCSDL, 12);
}

// No database stands for no design results: every piece has three zeros, whatever rows a database would give.
TEST_F(PlanSpansTest, NoDatabaseGivesZerosAsWithoutDesignResults) {
    spans() = {planSpan(0, 0, 6000, 0, 3), planSpan(6000, 0, 6000, 5000, 4)};
    state.DKDaiCSDL = 12;
    const std::vector<KNhipDamSan> r = cut(1, "");
    ASSERT_EQ(r.size(), 2u);
    for (const KNhipDamSan& s : r) {
        EXPECT_EQ(s.DTThepMCTren, (std::vector<double>{0, 0, 0}));
        EXPECT_EQ(s.DTThepMCDuoi, (std::vector<double>{0, 0, 0}));
    }
    EXPECT_EQ(state.DKDaiCSDL, 6);
}

TEST_F(PlanSpansTest, StirrupDiameterFromTheFirstRowThatHasOne) {
    spans() = {planSpan(0, 0, 6000, 0, 3)};
    const std::string db = database({{3, 3000, 0, "1", "1"}, {5, 0, 0, "1", "1"}, {6, 0, 0, "1", "1"}});
    {
        auto c = db::Connection::open(db);
        c->execute("UPDATE BangThep SET DKDai = NULL WHERE ID = 3");
        c->execute("UPDATE BangThep SET DKDai = 10 WHERE ID = 5");
    }
    cut(1, db);
    EXPECT_EQ(state.DKDaiCSDL, 10);
    {
        auto c = db::Connection::open(db);
        c->execute("UPDATE BangThep SET DKDai = NULL");
    }
    cut(1, db);
    EXPECT_EQ(state.DKDaiCSDL, 6);
    // A results table of an older version, without the column.
    const std::string older = (dir / "older.mdb").string();
    {
        auto c = db::Connection::open(older, db::OpenMode::Create);
        c->execute("CREATE TABLE BangThep (ID SMALLINT, Fadamt TEXT(255), fadamd TEXT(255), xm DOUBLE, ym DOUBLE)");
        c->execute("INSERT INTO BangThep VALUES (3, '1', '1', 3000, 0)");
    }
    state.DKDaiCSDL = 8;
    const std::vector<KNhipDamSan> r = cut(1, older);
    EXPECT_EQ(state.DKDaiCSDL, 6);
    EXPECT_EQ(r.at(0).DTThepMCTren, (std::vector<double>{100, 100, 100}));
}

// Bangkqthepdam rows (member, spacing mm, note) in the order the design writes them.
struct StationRow {
    int id;
    double kctd;
    const char* note;
};

void addStations(const std::string& db, const std::vector<StationRow>& rows) {
    auto c = db::Connection::open(db);
    double station = 0;
    for (const StationRow& r : rows)
        c->execute("INSERT INTO Bangkqthepdam(ID, Station, kctd, Ghichu) VALUES(?, ?, ?, ?)",
                   {r.id, station++, r.kctd, std::string(r.note)});
}

TEST_F(PlanSpansTest, DesignStirrupsAndFailuresOfEveryElement) {
    struct Case {
        const char* what;
        std::vector<BeamRow> rows;
        std::vector<StationRow> stations;
        std::vector<double> first, second; // spacings of the two pieces of member 3
        std::vector<bool> failedFirst, failedSecond;
    } cases[] = {
        {"three stations per element, split in order",
         {{3, 1500, 0, "1-2-3", "1-1-1"}, {3, 4500, 0, "3-2-1", "1-1-1"}},
         {{3, 120, "Đạt"}, {3, 150, "Đạt"}, {3, 200, "Đạt"}, {3, 210, "C.T"}, {3, 0, "Đạt"}, {3, 130, "P/H"}},
         {120, 150, 200},
         {210, 0, 130},
         {false, false, false},
         {false, true, true}},
        {"a short element listed with one area takes its smallest spacing",
         {{3, 1500, 0, "1-2-3-4", "1-1-1-1"}, {3, 4500, 0, "2.1", "1"}},
         {{3, 120, ""}, {3, 150, ""}, {3, 200, ""}, {3, 220, ""}, {3, 210, ""}, {3, 160, "P.H"}, {3, 230, ""},
          {3, 240, ""}},
         {120, 150, 200, 220},
         {160, 160, 160},
         {false, false, false, false},
         {true, true, true}},
        {"stations that do not split evenly give every section the member's extreme",
         {{3, 1500, 0, "1-2-3", "1-1-1"}, {3, 4500, 0, "3-2-1", "1-1-1"}},
         {{3, 120, ""}, {3, 150, ""}, {3, 200, ""}, {3, 210, ""}, {3, 110, ""}},
         {110, 110, 110},
         {110, 110, 110},
         {false, false, false},
         {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        spans() = {planSpan(0, 0, 6000, 0, 3), planSpan(3000, -100, 3000, 100, 4)};
        const std::string db = database(c.rows);
        addStations(db, c.stations);
        const std::vector<KNhipDamSan> r = cut(1, db);
        std::vector<const KNhipDamSan*> pieces;
        for (const KNhipDamSan& p : r)
            if (p.STTGoc == 3) pieces.push_back(&p);
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_EQ(pieces[0]->UDaiMC, c.first);
        EXPECT_EQ(pieces[1]->UDaiMC, c.second);
        EXPECT_EQ(pieces[0]->MCPhaHoai, c.failedFirst);
        EXPECT_EQ(pieces[1]->MCPhaHoai, c.failedSecond);
        EXPECT_EQ(pieces[0]->DKDai, 8); // the template's default of BangThep.DKDai
    }
}

TEST_F(PlanSpansTest, AShortElementKeptAsOneAreaTakesTheAreasOfItsStations) {
    // Member 3 of two elements: 4.5 m written station by station, then a 1.5 m cantilever that BangThep keeps as
    // its largest areas alone (11.25 and 0.8 cm2) while its three stations ask 11.25, 2.11 and 0.26 on the top. The
    // cantilever reads its stations' areas where they are given; without them it keeps the one value.
    struct Station {
        double Fat, Fad, kctd;
    };
    const std::vector<Station> stations = {{5, 1, 150}, {2, 3, 200}, {6, 1, 150},
                                           {11.25, 0.8, 100}, {2.11, 0.4, 150}, {0.26, 0, 200}};
    for (const bool withAreas : {true, false}) {
        SCOPED_TRACE(withAreas ? "stations with their areas" : "stations without areas");
        fs::remove_all(dir);
        fs::create_directories(dir);
        spans() = {planSpan(0, 0, 4500, 0, 3), planSpan(4500, 0, 6000, 0, 3)};
        const std::string db = database({{3, 2250, 0, "5-2-6", "1-3-1"}, {3, 5250, 0, "11.25", "0.8"}});
        {
            auto c = db::Connection::open(db);
            double at = 0;
            for (const Station& st : stations)
                c->execute("INSERT INTO Bangkqthepdam(ID, Station, Fat, Fad, kctd, Ghichu) VALUES(?, ?, ?, ?, ?, ?)",
                           {3, at++, withAreas ? db::DbValue(st.Fat) : db::DbValue(nullptr),
                            withAreas ? db::DbValue(st.Fad) : db::DbValue(nullptr), st.kctd, std::string("")});
        }
        const std::vector<KNhipDamSan> r = cut(1, db);
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0].DTThepMCTren, (std::vector<double>{500, 200, 600}));
        const std::vector<double> top = withAreas ? std::vector<double>{1125, 211, 26} : std::vector<double>{1125, 1125, 1125};
        const std::vector<double> bottom = withAreas ? std::vector<double>{80, 40, 0} : std::vector<double>{80, 80, 80};
        ASSERT_EQ(r[1].DTThepMCTren.size(), 3u);
        ASSERT_EQ(r[1].DTThepMCDuoi.size(), 3u);
        for (std::size_t j = 0; j < 3; ++j) {
            EXPECT_NEAR(r[1].DTThepMCTren[j], top[j], 1e-9) << j;
            EXPECT_NEAR(r[1].DTThepMCDuoi[j], bottom[j], 1e-9) << j;
        }
        // The stirrups of its stations one for one either way: three stations for three sections.
        EXPECT_EQ(r[1].UDaiMC, (std::vector<double>{100, 150, 200}));
    }
}

TEST_F(PlanSpansTest, GroupDrawingTakesTheDemandOfItsStrongerBeams) {
    // Group N1 of D2 (representative, this storey, member 3) with D1 (the storey below, member 7, 15 to 20 %
    // more at the supports and a failed mid-span), D3 (member 8, within 10 %) and D4 (two elements where the
    // representative has one, little steel).
    KNhipDamSan piece = planSpan(0, 0, 6000, 0, 3);
    piece.Tendam_don = "D2";
    spans() = {piece};
    KNhomDamBV g;
    g.Ten = "N1";
    g.HienThi = true;
    g.DaiDien = "D2";
    g.DanhSachDam = {"D1", "D2", "D3", "D4"};
    state.NhomDamBV = {g};
    state.ThanhCuaDam = {{"D1", {7}}, {"D2", {3}}, {"D3", {8}}, {"D4", {9}}};
    const std::string db = database({{3, 3000, 0, "10-5-10", "3-8-3"},
                                     {7, 3000, 0, "11.5-5-12", "3-9.5-3"},
                                     {8, 3000, 0, "10.5-5-10", "3-8-3"},
                                     {9, 1500, 0, "1-1-1", "1-1-1"},
                                     {9, 4500, 0, "1-1-1", "1-1-1"}});
    addStations(db, {{3, 150, ""}, {3, 200, ""}, {3, 150, ""}, {7, 120, ""}, {7, 200, "P/H"}, {7, 130, ""},
                     {8, 145, ""}, {8, 200, ""}, {8, 150, ""}, {9, 300, ""}, {9, 300, ""}, {9, 300, ""},
                     {9, 300, ""}, {9, 300, ""}, {9, 300, ""}});
    const std::vector<KNhipDamSan> r = cut(1, db);
    ASSERT_EQ(r.size(), 1u);
    // Section by section the largest areas and the closest spacing of the group, either way along the
    // member's elements; the failure of D1 marks the representative's section.
    EXPECT_EQ(r[0].DTThepMCTren, (std::vector<double>{1200, 500, 1200}));
    EXPECT_EQ(r[0].DTThepMCDuoi, (std::vector<double>{300, 950, 300}));
    EXPECT_EQ(r[0].UDaiMC, (std::vector<double>{120, 200, 120}));
    EXPECT_EQ(r[0].MCPhaHoai, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(state.DamKhacDaiDien.at("D2"), (std::vector<std::string>{"D1", "D4"}));
}

TEST_F(PlanSpansTest, GroupBeamsPairStationByStationAsTheirMembersRun) {
    // Representative D2 (member 3) and D1 (member 7) of one element each; the design writes an element's stations
    // from its member's start node. D1 pairs section for section when the members run the same way along their
    // beams, mirrored when they run opposite ways, and either way (the larger demand) when its direction is not
    // known. A beam across the representative's (along Y) runs "the same way" along +Y.
    struct Case {
        const char* what;
        std::array<double, 2> repDirection;
        std::optional<std::array<double, 2>> otherDirection;
        std::string repTop, otherTop;
        std::vector<StationRow> otherStations;
        std::vector<double> top, spacing;
        std::vector<bool> failed;
        bool differs;
    };
    const std::vector<StationRow> cantilever = {{7, 100, "P/H"}, {7, 150, ""}, {7, 250, ""}};
    const std::vector<StationRow> even = {{7, 200, ""}, {7, 200, ""}, {7, 200, ""}};
    const Case cases[] = {
        {"same way", {6, 0}, {{6, 0}}, "1-1-1", "12-2-0.3", cantilever, {1200, 200, 100}, {100, 150, 200},
         {true, false, false}, true},
        {"opposite ways", {6, 0}, {{-6, 0}}, "1-1-1", "12-2-0.3", cantilever, {100, 200, 1200}, {200, 150, 100},
         {false, false, true}, true},
        {"both leftwards", {-6, 0}, {{-6, 0}}, "1-1-1", "12-2-0.3", cantilever, {1200, 200, 100}, {100, 150, 200},
         {true, false, false}, true},
        {"direction not known", {6, 0}, std::nullopt, "1-1-1", "12-2-0.3", cantilever, {1200, 200, 1200},
         {100, 150, 100}, {true, false, true}, true},
        {"across, upwards", {6, 0}, {{0, 4}}, "1-1-1", "12-2-0.3", cantilever, {1200, 200, 100}, {100, 150, 200},
         {true, false, false}, true},
        {"across, downwards", {6, 0}, {{0, -4}}, "1-1-1", "12-2-0.3", cantilever, {100, 200, 1200},
         {200, 150, 100}, {false, false, true}, true},
        {"the representative's mirror image", {6, 0}, {{-6, 0}}, "12-2-0.3", "0.3-2-12", even, {1200, 200, 30},
         {200, 200, 200}, {false, false, false}, false},
        {"the same texts, opposite ways", {6, 0}, {{-6, 0}}, "12-2-0.3", "12-2-0.3", even, {1200, 200, 1200},
         {200, 200, 200}, {false, false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        KNhipDamSan piece = planSpan(0, 0, 6000, 0, 3);
        piece.Tendam_don = "D2";
        spans() = {piece};
        KNhomDamBV g;
        g.DaiDien = "D2";
        g.DanhSachDam = {"D1", "D2"};
        state.NhomDamBV = {g};
        state.ThanhCuaDam = {{"D1", {7}}, {"D2", {3}}};
        state.HuongThanh = {{3, c.repDirection}};
        if (c.otherDirection) state.HuongThanh[7] = *c.otherDirection;
        const std::string db = database({{3, 3000, 0, c.repTop, "1-1-1"}, {7, 3000, 9000, c.otherTop, "1-1-1"}});
        std::vector<StationRow> stations = {{3, 200, ""}, {3, 200, ""}, {3, 200, ""}};
        stations.insert(stations.end(), c.otherStations.begin(), c.otherStations.end());
        addStations(db, stations);
        const std::vector<KNhipDamSan> r = cut(1, db);
        ASSERT_EQ(r.size(), 1u);
        ASSERT_EQ(r[0].DTThepMCTren.size(), 3u);
        for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(r[0].DTThepMCTren[j], c.top[j], 1e-9) << j;
        EXPECT_EQ(r[0].UDaiMC, c.spacing);
        EXPECT_EQ(r[0].MCPhaHoai, c.failed);
        EXPECT_EQ(state.DamKhacDaiDien.count("D2"), c.differs ? 1u : 0u);
    }
}

TEST_F(PlanSpansTest, GroupPairingTakesTheMembersDirectionsFromTheModel) {
    // Cantilevers of 1.5 m on one plan line at levels 3 and 6, their root at x = 0: the lower one (member 1, D1)
    // drawn from its root, the upper one (member 2, D2, the representative) from its tip. Both ask the root's
    // steel at the root alone; the representative's tip asks what it asks, not D1's root.
    testing::FrameModel m;
    m.section("D20x40", 0.2, 0.4);
    m.storey("T1", 3);
    m.storey("T2", 6);
    m.member(0, 0, 3, 1.5, 0, 3, 1, "D20x40", "N1", "D1");
    m.member(1.5, 0, 6, 0, 0, 6, 1, "D20x40", "N1", "D2");
    TNhomDam g;
    g.Ten = "N1";
    g.KieuNhom = true;
    g.HienThi = true;
    g.DaiDien = "D2";
    g.DanhSachDam = {"D1", "D2"};
    m.groups = {g};
    ASSERT_TRUE(docDuLieuTuZRM(state, m.members, m.nodes, m.shells, m.slabSections, m.xAxes, m.yAxes, m.storeys,
                               m.sections, 1, 1, 1000, 250, m.groups));
    ASSERT_EQ(spans().size(), 1u);
    const std::string db = database({{1, 750, 0, "12-2-0.3", "1-1-1"}, {2, 750, 0, "0.3-2-11", "1-1-1"}});
    const std::vector<KNhipDamSan> r = cut(1, db);
    ASSERT_EQ(r.size(), 1u);
    // The representative's own stations from its tip: its tip keeps 30 mm2, its root takes D1's 1200.
    ASSERT_EQ(r[0].DTThepMCTren.size(), 3u);
    EXPECT_NEAR(r[0].DTThepMCTren[0], 30, 1e-9);
    EXPECT_NEAR(r[0].DTThepMCTren[1], 200, 1e-9);
    EXPECT_NEAR(r[0].DTThepMCTren[2], 1200, 1e-9);
}

TEST_F(PlanSpansTest, FailuresNameWhatFailedAndChangeNothing) {
    spans() = {planSpan(0, 0, 6000, 0, 3), planSpan(3000, -100, 3000, 100, 4)};
    const std::vector<KNhipDamSan> before = spans();
    const fs::path notDb = dir / "notes.mdb";
    std::ofstream(notDb) << "this is not a database\n";
    const std::string bad = database({{3, 1500, 0, "1,5x", "1"}});
    const std::string noTable = (dir / "empty.mdb").string();
    { auto c = db::Connection::open(noTable, db::OpenMode::Create); c->execute("CREATE TABLE Other(a INTEGER)"); }
    struct Case {
        std::string path, says;
    } cases[] = {
        {notDb.string(), "notes.mdb"},
        {(dir / "missing.mdb").string(), "missing.mdb"},
        {noTable, "BangThep"},
        {bad, "1,5x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        state.DKDaiCSDL = 9;
        KCacNhipDamSan r;
        r.CacNhipDamSan = {planSpan(1, 1, 2, 2)};
        const KCacNhipDamSan kept = r;
        try {
            ChiaNhipVaDocThepDam(state, 1, c.path, r);
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(r, kept);
        EXPECT_EQ(spans(), before);
        EXPECT_EQ(state.DKDaiCSDL, 9);
    }
}

TEST_F(PlanSpansTest, ProjectInCentimetresMatchesMidpointsInMillimetres) {
    // A beam 600 cm long at level 300 cm taken in with the millimetre factor 10: its plan span runs 0..6000.
    testing::FrameModel m;
    m.section("D22x50", 22, 50);
    m.storey("T1", 300);
    m.member(0, 0, 300, 600, 0, 300, 1, "D22x50");
    ASSERT_TRUE(docDuLieuTuZRM(state, m.members, m.nodes, m.shells, m.slabSections, m.xAxes, m.yAxes, m.storeys,
                               m.sections, 0, 1, 10, 25, m.groups));
    ASSERT_EQ(spans().size(), 1u);
    const std::string db = database({{1, 3000, 0, "2.5", "1.5-1-1.5"}});
    const std::vector<KNhipDamSan> r = cut(1, db);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].DiemCuoi.X, 6000);
    EXPECT_EQ(r[0].DTThepMCTren, (std::vector<double>{250, 250, 250}));
    EXPECT_EQ(r[0].DTThepMCDuoi, (std::vector<double>{150, 100, 150}));
}

TEST_F(PlanSpansTest, StripSpansAreCutRoundedAndOrientedAlike) {
    auto strip = [](double x1, double y1, double x2, double y2) {
        KNhipDamMBMBang s;
        s.DiemDau = {x1, y1, 0};
        s.DiemCuoi = {x2, y2, 0};
        s.STTGoc = 2;
        s.Tendam = "M1";
        s.TietDien.Rong = 300;
        s.TietDien.LechTrucDam = 300;
        return s;
    };
    state.CacMatBangKetCau.MBKC[0].CacNhipDamMbang.CacNhipDamMBMBang = {strip(6000.5, 0, 0, 0),
                                                                        strip(3000, -2000, 3000, 2000)};
    KCacNhipDamMBMBang r;
    ChiaNhipMongBang(state, r);
    ASSERT_EQ(r.CacNhipDamMBMBang.size(), 4u);
    const KNhipDamMBMBang& first = r.CacNhipDamMBMBang[0];
    EXPECT_EQ(first.DiemDau.X, 3000);
    EXPECT_EQ(first.DiemCuoi.X, 6000);
    EXPECT_EQ(first.STTGoc, 2);
    EXPECT_EQ(first.Tendam, ""); // not carried on strip spans
    EXPECT_DOUBLE_EQ(first.TietDien.LechTrucDam, 299.99);
    EXPECT_EQ(first.DiemGiua, KToaDoDiem{});
    EXPECT_EQ(state.CacMatBangKetCau.MBKC[0].CacNhipDamMbang.CacNhipDamMBMBang.size(), 2u);
}

} // namespace
} // namespace kp::drawing
