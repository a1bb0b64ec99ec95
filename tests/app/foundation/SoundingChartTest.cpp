// The sounding charts drawn into a CAD document, checked against values computed by hand from the chart's
// constants, and the highlight of the reading nearest to the mouse.

#include "app/foundation/SoundingChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kp::foundation {
namespace {

// Counts the entities of one kind on one layer. Filtering by both lets a test count the grid lines
// on "aLuoi" apart from the lines that join the readings.
int dem(const cad::Document& d, const std::string& layer, cad::EntityKind kind) {
    int n = 0;
    for (int i = 0; i < d.count(); ++i)
        if (d.item(i).layer == layer && d.item(i).kind() == kind) ++n;
    return n;
}

// Collects the texts of a layer in document order, so comparing the whole vector also pins the
// order in which titles and labels are drawn.
std::vector<std::string> chu(const cad::Document& d, const std::string& layer) {
    std::vector<std::string> out;
    for (int i = 0; i < d.count(); ++i)
        if (const auto* t = d.item(i).as<cad::TextData>(); t && d.item(i).layer == layer) out.push_back(t->text);
    return out;
}

// Returns the first rectangle in the document. The reference points into `d`, so use it before the
// document changes or goes away.
const cad::RectData& khung(const cad::Document& d) {
    for (int i = 0; i < d.count(); ++i)
        if (const auto* r = d.item(i).as<cad::RectData>()) return *r;
    // Static because the function returns a reference, which must outlive the call. ADD_FAILURE
    // marks the test failed without leaving the function, so the caller continues with this
    // default rectangle.
    static cad::RectData none;
    ADD_FAILURE() << "no frame";
    return none;
}

TEST(SoundingChart, ConeChartFromTheHandComputedCase) {
    cad::Document d;
    // Depths 0.5, 1.0, 4.1 m with qc 60, 100, 20 kgf/cm².
    const BieuDoXuyen b = veBieuDoXuyen(d, LoaiXuyen::XuyenTinh, {{500, 60}, {1000, 100}, {4100, 20}}, 10);
    // A division count is the rounded quotient plus one: 2 + 1 = 3, each division being 2000 mm
    // deep.
    EXPECT_EQ(b.nY, 3); // 4100 / 2000 = 2.05 rounds to 2
    EXPECT_EQ(b.nX, 3); // 100 / 40 = 2.5 rounds to 2
    const cad::RectData& k = khung(d);
    // 3 divisions of 40 kgf/cm² at 4 drawing units each. The height is negative because depth runs
    // down from the origin: 3 x 160 units.
    EXPECT_DOUBLE_EQ(k.width, 480);
    EXPECT_DOUBLE_EQ(k.height, -480);
    EXPECT_EQ(chu(d, "aTruc"), (std::vector<std::string>{"Qc", "H", "0", "40", "80", "120", "2", "4", "6"}));
    // Grid: 2 major and 3 x 7 minor vertical lines, 2 major and 3 x 3 minor horizontal lines.
    EXPECT_EQ(dem(d, "aLuoi", cad::EntityKind::Line), 2 + 21 + 2 + 9);
    EXPECT_EQ(dem(d, "aXuyenTinh", cad::EntityKind::Point), 3);
    EXPECT_EQ(dem(d, "aXuyenTinh", cad::EntityKind::Circle), 3);
    // Each segment joins two successive readings, so three readings give two.
    EXPECT_EQ(dem(d, "aXuyenTinh", cad::EntityKind::Line), 2);
    EXPECT_EQ(dem(d, "aGhiChu", cad::EntityKind::Line), 0);
    ASSERT_EQ(b.diem.size(), 3u);
    // 100 kgf/cm² x 4 = 400, while two divisions end at 320; the extra division keeps the point
    // within the 480 wide frame.
    EXPECT_DOUBLE_EQ(b.diem[1].x, 400); // beyond the second division, inside the frame
    EXPECT_DOUBLE_EQ(b.diem[1].y, -80);
    EXPECT_DOUBLE_EQ(b.diem[2].y, -328);
    for (const char* l : {"aTruc", "aXuyenTinh", "aGhiChu", "aLuoi"}) {
        ASSERT_NE(d.findLayer(l), nullptr) << l;
        EXPECT_TRUE(d.findLayer(l)->locked);
    }
    EXPECT_EQ(d.findLayer("aXuyenTinh")->color, 1);
    EXPECT_EQ(d.findLayer("aLuoi")->color, 8);
}

TEST(SoundingChart, DivisionsRoundHalfToEvenAndStayBounded) {
    struct Case {
        double qmax;
        int nX;
    };
    // 60 / 40 = 1.5 and 100 / 40 = 2.5 both round to 2 and give 3; rounding halves up would give 4
    // for 100, rounding them down 2 for 60. Zero and negative maxima keep one division, and 1e9
    // stops at 100.
    for (const Case& c : {Case{60, 3}, Case{100, 3}, Case{0, 1}, Case{-5, 1}, Case{1e9, 100}}) {
        cad::Document d;
        EXPECT_EQ(veBieuDoXuyen(d, LoaiXuyen::XuyenTinh, {{1000, c.qmax}}, 10).nX, c.nX) << c.qmax;
    }
    cad::Document d;
    const BieuDoXuyen b = veBieuDoXuyen(d, LoaiXuyen::XuyenTinh, {{1e12, 1e9}}, 10);
    EXPECT_EQ(b.nY, 100);
    // With n divisions there are n - 1 major lines each way, plus 7 minor vertical and 3 minor
    // horizontal lines per division.
    EXPECT_EQ(dem(d, "aLuoi", cad::EntityKind::Line), 99 + 100 * 7 + 99 + 100 * 3);
    EXPECT_DOUBLE_EQ(b.diem[0].x, 4e9); // plotted beyond the frame
}

TEST(SoundingChart, OneReadingHasNoLineAndReadingsJoinInEntryOrder) {
    cad::Document d;
    veBieuDoXuyen(d, LoaiXuyen::XuyenTinh, {{2000, 10}}, 10);
    EXPECT_EQ(dem(d, "aXuyenTinh", cad::EntityKind::Point), 1);
    EXPECT_EQ(dem(d, "aXuyenTinh", cad::EntityKind::Circle), 1);
    EXPECT_EQ(dem(d, "aXuyenTinh", cad::EntityKind::Line), 0);
    EXPECT_GT(dem(d, "aLuoi", cad::EntityKind::Line), 0);

    cad::Document e;
    veBieuDoXuyen(e, LoaiXuyen::XuyenTinh, {{3000, 10}, {1000, 20}, {2000, 30}}, 10);
    std::vector<std::pair<double, double>> lines;
    for (int i = 0; i < e.count(); ++i)
        if (const auto* l = e.item(i).as<cad::LineData>(); l && e.item(i).layer == "aXuyenTinh")
            lines.emplace_back(l->start.y, l->end.y);
    // The depths give y = -240, -80, -160. Each line starts at the newer reading and ends at the
    // one before it, and nothing is sorted by depth.
    EXPECT_EQ(lines, (std::vector<std::pair<double, double>>{{-80, -240}, {-160, -80}}));

    cad::Document f;
    // No readings give zero divisions and an untouched document, unlike a reading of qc 0, which
    // still gets one division.
    EXPECT_EQ(veBieuDoXuyen(f, LoaiXuyen::XuyenTinh, {}, 10).nX, 0);
    EXPECT_EQ(f.count(), 0);
}

TEST(SoundingChart, QcPlotsAlikeInEveryUnit) {
    struct Case {
        const char *luc, *dai;
        double qc, doSau; // the same soil and depth (2 m) in the project's units
    };
    // All three are 5 kgf/cm² at 2000 mm, hence x = 5 x 4 = 20 and y = -160. The KN case holds
    // only with 98 kN/m² to 1 kgf/cm², that is g = 9.8.
    for (const Case& c : {Case{"Ton", "m", 50, 2}, Case{"KGF", "cm", 5, 200}, Case{"KN", "m", 490, 2}}) {
        SCOPED_TRACE(c.luc);
        cad::Document d;
        const BieuDoXuyen b = veBieuDoXuyen(
            d, LoaiXuyen::XuyenTinh, {{c.doSau * heSoMM(c.luc, c.dai), c.qc * heSoQc(c.luc, c.dai)}}, 10);
        EXPECT_NEAR(b.diem[0].x, 20, 1e-9);
        EXPECT_NEAR(b.diem[0].y, -160, 1e-9);
    }
}

TEST(SoundingChart, StandardChartDifferences) {
    cad::Document d;
    const BieuDoXuyen b = veBieuDoXuyen(d, LoaiXuyen::XuyenTC, {{3000, 7}, {4500, 12}, {4000, 31}}, 10);
    // Divisions are 10 wide here: 31 / 10 rounds to 3, plus one. Each takes 100 drawing units, so
    // the frame is 400 wide and the value 31 lands at x = 310.
    EXPECT_EQ(b.nX, 4);
    EXPECT_EQ(b.nY, 3); // 4500 / 2000 = 2.25
    EXPECT_DOUBLE_EQ(khung(d).width, 400);
    // Unlike the cone chart, there are no "Qc" and "H" titles, and the depth labels stop at 4
    // although the frame has three depth divisions.
    EXPECT_EQ(chu(d, "aTruc"), (std::vector<std::string>{"0", "10", "20", "30", "40", "2", "4"}));
    // 3 major and 4 x 4 minor vertical lines, then 2 major and 3 x 3 minor horizontal ones.
    EXPECT_EQ(dem(d, "aLuoi", cad::EntityKind::Line), 3 + 4 * 4 + 2 + 9);
    EXPECT_EQ(dem(d, "aXuyenTC", cad::EntityKind::Point), 3);
    EXPECT_DOUBLE_EQ(b.diem[2].x, 310);
    EXPECT_EQ(d.findLayer("aXuyenTinh"), nullptr);
}

TEST(SoundingChart, TheHighlightFollowsTheNearestReading) {
    cad::Document d;
    const BieuDoXuyen b = veBieuDoXuyen(d, LoaiXuyen::XuyenTinh, {{500, 60}, {1000, 100}, {4100, 20}}, 10);
    DiemSang hl;
    auto nhan = [](int i) { return "row " + std::to_string(i); };
    // Taken after the chart is drawn, so later counts show only what the highlight adds or
    // removes.
    const int truoc = d.count();
    // The result tells whether the highlight changed. The mouse is nearest to the second reading
    // at (400, -80), so the label callback receives index 1.
    EXPECT_TRUE(AutoSnapToPoint(d, hl, {398, -79, 0}, 5, true, b.diem, nhan, 2));
    ASSERT_NE(hl.vong, cad::kNoHandle);
    const cad::Entity* c = d.find(hl.vong);
    EXPECT_EQ(c->layer, "0");
    EXPECT_EQ(c->color, 7);
    EXPECT_DOUBLE_EQ(c->as<cad::CircleData>()->center.x, 400);
    EXPECT_DOUBLE_EQ(c->as<cad::CircleData>()->radius, 5);
    const cad::Entity* t = d.find(hl.nhan);
    EXPECT_EQ(t->as<cad::TextData>()->text, "row 1");
    // The label sits one radius above the point: -80 + 5.
    EXPECT_DOUBLE_EQ(t->as<cad::TextData>()->position.y, -75);
    EXPECT_EQ(t->color, 4);
    EXPECT_EQ(d.count(), truoc + 2);
    // The same point again: nothing changes; far away: still the nearest.
    EXPECT_FALSE(AutoSnapToPoint(d, hl, {401, -80, 0}, 5, true, b.diem, nhan, 2));
    EXPECT_TRUE(AutoSnapToPoint(d, hl, {-5000, -9000, 0}, 5, true, b.diem, nhan, 2));
    EXPECT_EQ(d.find(hl.nhan)->as<cad::TextData>()->text, "row 2");
    // Still two extra entities: moving the highlight leaves no old circle or label behind.
    EXPECT_EQ(d.count(), truoc + 2);
    // Highlighting switched off: circle and label go.
    EXPECT_TRUE(AutoSnapToPoint(d, hl, {0, 0, 0}, 5, false, b.diem, nhan, 2));
    EXPECT_EQ(d.count(), truoc);
    EXPECT_EQ(hl.vong, cad::kNoHandle);
}

TEST(SoundingChart, EqualDistancesGoToTheLaterPoint) {
    cad::Document d;
    d.addPoint({0, 0, 0});
    d.addPoint({10, 0, 0});
    DiemSang hl;
    // The reading list is empty, yet a point is found: candidates come from the document's point
    // entities, and the list serves the label. Both points are 5 away from the mouse.
    AutoSnapToPoint(d, hl, {5, 0, 0}, 1, true, {}, [](int) { return std::string(); }, 1);
    EXPECT_DOUBLE_EQ(d.find(hl.vong)->as<cad::CircleData>()->center.x, 10);
    EXPECT_EQ(hl.nhan, cad::kNoHandle); // no reading there: the circle only
}

} // namespace
} // namespace kp::foundation
