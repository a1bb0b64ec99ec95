#include "KpBuildPaths.h"
#include "PlaneFixture.h"

#include "app/view/LabelPlacement.h"

#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"

#include <filesystem>
#include <numbers>
#include <unistd.h>

namespace kp::test {
namespace {

// Steel areas from a working copy of the project template with BangThep rows inserted by the test.
class SteelLabels : public PlaneFixture {
protected:
    void SetUp() override {
        buildPlaneFrame();
        model().DsTietDien[0].Chieucao = 0.4; // C30x40: CR 300, CH 400
        dir = std::filesystem::temp_directory_path() / ("kp_steel_labels_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        file = (dir / "work.mdb").string();
        std::filesystem::copy_file(std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", file,
                                   std::filesystem::copy_options::overwrite_existing);
        host.tepCSDL = file;
        doHoa->setHienThi(eKieuHienThi::eDTThep);
        doHoa->HienThiThepCot = doHoa->HienThiThepDam = true;
    }
    void TearDown() override {
        HienThi3MCThepDam = false;
        std::filesystem::remove_all(dir);
    }
    // A row for member `ten` (position + 1) at the member's own midpoint (mm) unless moved.
    void row(int ten, const char* fa3, const char* fa2, const char* top = nullptr, const char* bot = nullptr,
             const char* top3 = nullptr, double moved = 0) {
        const TGraphLine& t = model().MangThanh[static_cast<size_t>(ten - 1)];
        const T3DPoint& a = model().MangNut[static_cast<size_t>(model().LayTTNut(t.StartPoint))];
        const T3DPoint& b = model().MangNut[static_cast<size_t>(model().LayTTNut(t.StopPoint))];
        auto v = [](const char* s) { return s ? db::DbValue(std::string(s)) : db::DbValue(); };
        auto c = db::Connection::open(file);
        c->execute("INSERT INTO BangThep (ID, fa3cott, fa2cott, Fadamt, fadamd, Fadamt3MC, xm, ym, zm, zd, zc) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {ten, v(fa3), v(fa2), v(top), v(bot), v(top3), (a.x + b.x) / 2 * 1000 + moved,
                    (a.y + b.y) / 2 * 1000, (a.z + b.z) / 2 * 1000, a.z * 1000, b.z * 1000});
    }
    // The texts of a layer with their positions, rounded to whole units.
    std::vector<std::tuple<std::string, long, long>> placed(const std::string& layer) {
        std::vector<std::tuple<std::string, long, long>> out;
        for (const cad::Entity* e : on(doc2D(), layer, "VDTEXT")) {
            const auto* t = e->as<cad::TextData>();
            out.emplace_back(t->text, std::lround(t->position.x), std::lround(t->position.y));
        }
        return out;
    }
    std::filesystem::path dir;
    std::string file;
};

using P = std::vector<std::tuple<std::string, long, long>>;

// The values of a face stand beside its column, and beside the beams and axes through the column's centre
// rather than across them: the beam along X through the column at (6, 0) takes the values of its left face
// down and those of its right face up, the inner and outer values together.
TEST_F(SteelLabels, PlanColumnTextsBothSidesAtZeroAndNinetyDegrees) {
    row(8, "12.5-10.2", nullptr); // column at (6, 0) rising from 3.5
    for (double beta : {0.0, 90.0}) {
        model().MangThanh[7].beta = beta;
        ASSERT_EQ(show("XY", 1), kViewOk);
        EXPECT_EQ(placed("ThepCot"),
                  (P{{"12.5", 5600, -290}, {"12.5", 6400, 290}, {"10.2", 5300, -290}, {"10.2", 6700, 290}}));
        for (const cad::Entity* e : on(doc2D(), "ThepCot", "VDTEXT")) {
            EXPECT_DOUBLE_EQ(e->as<cad::TextData>()->rotation, std::numbers::pi / 2);
            EXPECT_EQ(e->color, 6);
        }
        EXPECT_EQ(doHoa->HienThiSoDo2D, eTheHienSoDo::eSoDo); // steel is shown over the plain scheme
    }
    model().MangThanh[7].beta = 45;
    show("XY", 1);
    EXPECT_TRUE(placed("ThepCot").empty());
}

// Each face's values slide off the line through the column into the corner on the left of their outward
// direction: the left face's down, the right face's up, the upper face's (across the beam along Y) to the left,
// the lower face's (across axis 2 and its bubble's leader) to the right.
TEST_F(SteelLabels, SingleValueGivesTheOuterPairAndDirectionTwoStandsAboveAndBelow) {
    row(8, "8.04", "3.1-4.2");
    show("XY", 1);
    EXPECT_EQ(placed("ThepCot"), (P{{"8.04", 5300, -290}, {"8.04", 6700, 290}, {"3.1", 5770, 300}, {"3.1", 6230, -300},
                                    {"4.2", 5770, 600}, {"4.2", 6230, -600}}));
}

TEST_F(SteelLabels, RoundColumnAndTopStorey) {
    row(7, "20.1-18.0", nullptr);  // round column at (0, 0), D40: CH 400
    row(12, "9.0-7.5", nullptr);   // column ending at the roof, at (12, 5)
    show("XY", 1);
    const P storey = placed("ThepCot");
    EXPECT_EQ(storey.size(), 2u + 4u);
    // on its left, below the line of axis A that runs through it
    EXPECT_EQ(std::count(storey.begin(), storey.end(), std::tuple(std::string("20.1"), -400L, -290L)), 1);
    EXPECT_EQ(std::count(storey.begin(), storey.end(), std::tuple(std::string("18.0"), -700L, -290L)), 1);
    // the roof plan labels the columns that end there
    show("XY", 2);
    EXPECT_EQ(placed("ThepCot").size(), 2u + 4u);
    EXPECT_DOUBLE_EQ(doHoa->zmai, 7);
}

TEST_F(SteelLabels, BeamTextsAQuarterTextHeightEitherSide) {
    row(13, nullptr, nullptr, "5.1", "3.2", "1.0-2.0-1.0"); // beam along X at y 0, midpoint (3000, 0)
    show("XY", 1);
    EXPECT_EQ(placed("ThepDam"), (P{{"5.1", 3000, 50}, {"3.2", 3000, -50}}));
    const auto top = on(doc2D(), "ThepDam", "VDTEXT");
    EXPECT_EQ(top[0]->color, 11);
    // The top steel stands on its line, the bottom steel hangs from its line: the two never touch.
    EXPECT_EQ(top[0]->as<cad::TextData>()->vAlign, cad::TextVAlign::Bottom);
    EXPECT_EQ(top[1]->as<cad::TextData>()->vAlign, cad::TextVAlign::Top);
    HienThi3MCThepDam = true; // the top text at three sections; no bottom one stored
    show("XY", 1);
    EXPECT_EQ(placed("ThepDam"), (P{{"1.0-2.0-1.0", 3000, 50}}));
}

// A beam's value longer than the room its beam leaves between the columns' values stands off the beam,
// parallel to it and on its own side, a little further out, clear of the columns' values; a short value of
// the beam keeps its place beside the beam.
TEST_F(SteelLabels, ABeamValueLongerThanTheRoomBetweenTheColumnsValuesStandsOffItsBeamOnItsOwnSide) {
    const std::string lang = "123.45-123.45-123.45-123.45-123.45-123.45";
    struct Case {
        const char* top;
        const char* bot;
        bool topMoves;
    };
    // Below this beam the bottom faces' values and the dimension line leave the long bottom value no free place
    // further out: it keeps beside the beam on its own side, never going over to the top steel's side.
    for (const Case& c :
         {Case{lang.c_str(), "3.2", true}, Case{"5.1", lang.c_str(), false}, Case{lang.c_str(), lang.c_str(), true}}) {
        SCOPED_TRACE(std::string(c.top) + " / " + c.bot);
        std::filesystem::copy_file(std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", file,
                                   std::filesystem::copy_options::overwrite_existing);
        row(8, "12.5-10.2", "8.04-9.6"); // the columns at (6, 0) and (12, 0), the ends of beam 14
        row(9, "12.5-10.2", "8.04-9.6");
        row(14, nullptr, nullptr, c.top, c.bot); // beam along X at y 0 from 6000 to 12000
        ASSERT_EQ(show("XY", 1), kViewOk);
        const double TH = on(doc2D(), "ThepDam", "VDTEXT").front()->as<cad::TextData>()->height;
        std::vector<cad::Extents> cot;
        for (const cad::Entity* e : on(doc2D(), "ThepCot", "VDTEXT")) cot.push_back(doc2D().extentsOf(*e));
        ASSERT_EQ(cot.size(), 8u * 2u);
        const auto dam = on(doc2D(), "ThepDam", "VDTEXT");
        ASSERT_EQ(dam.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const cad::Entity& e = *dam[i];
            const bool tren = i == 0, diChuyen = tren && c.topMoves;
            const cad::Extents x = doc2D().extentsOf(e);
            EXPECT_DOUBLE_EQ(e.as<cad::TextData>()->rotation, 0.0); // parallel to its beam
            // On its own side of the beam's line, beside it: moved off by a few text heights at most, or not.
            const double tu = tren ? x.min.y : -x.max.y;
            EXPECT_GE(tu, 0.0);
            EXPECT_LE(tu, 3.5 * TH);
            if (diChuyen) {
                EXPECT_GT(tu, TH);
                for (const cad::Extents& k : cot) EXPECT_FALSE(DatNhanKhongChong::chong(x, k));
            } else if (std::string(e.as<cad::TextData>()->text) != lang) {
                EXPECT_EQ(std::lround(e.as<cad::TextData>()->position.x), 9000);
                EXPECT_EQ(std::lround(e.as<cad::TextData>()->position.y), tren ? 50 : -50);
            }
            // Along the beam, over its span.
            EXPECT_GT(0.5 * (x.min.x + x.max.x), 6000.0);
            EXPECT_LT(0.5 * (x.min.x + x.max.x), 12000.0);
        }
        EXPECT_FALSE(DatNhanKhongChong::chong(doc2D().extentsOf(*dam[0]), doc2D().extentsOf(*dam[1])));
    }
}

TEST_F(SteelLabels, ThreeSectionModeWithoutTopTextWritesNoTopText) {
    HienThi3MCThepDam = true;
    row(13, nullptr, nullptr, "5.1", "3.2", nullptr);
    show("XY", 1);
    EXPECT_TRUE(placed("ThepDam").empty());
}

// On an elevation a rectangular column's value stands on either side of its line, each box (the font's blank
// space included) clear of the line by half the gap values keep: the left one, whose box reaches across the
// line by the blank space below the letters, a little further out than a quarter text height.
TEST_F(SteelLabels, ElevationColumnsByDirection) {
    row(2, "11", "22"); // column at (6, 0) from 0 to 3.5: in "XZ" Y 0 and in "YZ" X 6
    row(1, "33", "44"); // the round one at (0, 0)
    auto expectApart = [&] {
        const auto t = on(doc2D(), "ThepCot", "VDTEXT");
        ASSERT_GE(t.size(), 2u);
        const cad::Extents a = doc2D().extentsOf(*t[0]), b = doc2D().extentsOf(*t[1]);
        EXPECT_GE(b.min.x - a.max.x, DatNhanKhongChong::khe(a) - 1e-9);
    };
    show("XZ", 0);
    EXPECT_EQ(placed("ThepCot"), (P{{"11", 5926, 1750}, {"11", 6050, 1750}, {"As=33", -50, 1750}}));
    expectApart();
    show("YZ", 1);
    EXPECT_EQ(placed("ThepCot"), (P{{"22", -74, 1750}, {"22", 50, 1750}}));
    expectApart();
    doHoa->HienThiThepCot2Phuong = true;
    show("YZ", 1);
    EXPECT_EQ(std::get<0>(placed("ThepCot").at(0)), "As3=11    As2=22");
}

TEST_F(SteelLabels, MovedMemberOrNoRowsWriteNothing) {
    show("XY", 1);
    EXPECT_TRUE(placed("ThepCot").empty());
    EXPECT_TRUE(placed("ThepDam").empty());
    row(8, "12.5-10.2", nullptr, nullptr, nullptr, nullptr, 500);
    row(13, nullptr, nullptr, "5.1", "3.2", nullptr, 300);
    show("XY", 1);
    EXPECT_TRUE(placed("ThepCot").empty());
    EXPECT_TRUE(placed("ThepDam").empty());
}

TEST_F(SteelLabels, MissingDatabaseFailsTheLabelsWithAMessage) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    host.tepCSDL = (dir / "none.mdb").string();
    show("XY", 1);
    rec.clear();
    EXPECT_EQ(doHoa->ThayDoiHienThi2D(doHoa->Cp, false), kViewFailed);
    EXPECT_FALSE(rec.messages().empty());
}

} // namespace
} // namespace kp::test
