// The plan labels' view of the obstacles: turned into a label's own frame, kept to a region, and the test that
// keeps a leader from running across a line.

#include "drawing/services/ChoNhanMatBang.h"

#include "platform/cad/model/EntityGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kp::drawing {
namespace {

// A line of the plan seen from a label reading along a turned beam: turned by -angle about the beam's end,
// a line along the beam lies level, one across it upright, at the same distance from the end.
TEST(XoayVatCan, ALineAlongATurnedBeamLiesLevelInItsFrame) {
    const double cases[] = {0.0, 0.3, 1.57, -0.7, 2.5};
    for (const double goc : cases) {
        SCOPED_TRACE(goc);
        const double c = std::cos(goc), s = std::sin(goc);
        VatCanGhiChu o;
        // From (1000, 2000), 500 along the beam at 200 off it, then 300 across the beam.
        const double x = 1000 + 500 * c - 200 * s, y = 2000 + 500 * s + 200 * c;
        o.duong.push_back({x, y, x + 800 * c, y + 800 * s});
        o.duong.push_back({x, y, x - 300 * s, y + 300 * c});
        o.bong.push_back({x, y, 50});
        o.chu.push_back({cad::Extents{}, 10});
        o.chu.back().box.add({x - 5, y - 5, 0});
        o.chu.back().box.add({x + 5, y + 5, 0});
        const VatCanGhiChu q = XoayVatCan(o, 1000, 2000, goc);
        ASSERT_EQ(q.duong.size(), 2u);
        EXPECT_NEAR(q.duong[0].x1, 1500, 1e-9);
        EXPECT_NEAR(q.duong[0].y1, 2200, 1e-9);
        EXPECT_NEAR(q.duong[0].x2, 2300, 1e-9);
        EXPECT_NEAR(q.duong[0].y2, 2200, 1e-9);
        EXPECT_NEAR(q.duong[1].x2, 1500, 1e-9);
        EXPECT_NEAR(q.duong[1].y2, 2500, 1e-9);
        EXPECT_NEAR(q.bong[0].x, 1500, 1e-9);
        EXPECT_NEAR(q.bong[0].y, 2200, 1e-9);
        EXPECT_EQ(q.bong[0].r, 50);
        // A box becomes the box around its turned corners: it still holds the point it held.
        EXPECT_LE(q.chu[0].box.min.x, 1500);
        EXPECT_GE(q.chu[0].box.max.x, 1500);
        EXPECT_LE(q.chu[0].box.max.x - q.chu[0].box.min.x, 10 * std::sqrt(2.0) + 1e-9);
    }
}

// A leader may start on the outline it points to (a column's corner), not cross a line past its start; lines
// that only come near it do not count.
TEST(DuongCatDuong, ALeaderMayStartOnALineButNotCrossOne) {
    VatCanGhiChu o;
    // The column's outline, 300 square, whose upper left corner (0, 300) the leader starts from.
    o.duong.push_back({0, 0, 0, 300});
    o.duong.push_back({0, 300, 300, 300});
    o.duong.push_back({300, 300, 300, 0});
    o.duong.push_back({300, 0, 0, 0});
    o.duong.push_back({500, 1000, 2000, 1000});
    const struct {
        const char* what;
        std::vector<HinhGhiChu::Doan> leader;
        bool crosses;
    } cases[] = {
        {"from the corner outwards", {{0, 300, 281, 1050}, {281, 1050, 1000, 1050}}, false},
        {"from the corner, its shelf under a line", {{0, 300, 281, 750}, {281, 750, 1200, 750}}, false},
        {"passing beside a line's end", {{0, 300, 400, 900}, {400, 900, 400, 1200}}, false},
        {"its shelf running through a line", {{0, 300, 600, 900}, {600, 900, 600, 1100}}, true},
        {"its leg back through the column", {{0, 300, 100, -200}}, true},
        {"touching a line's end", {{0, 300, 500, 1000}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DuongCatDuong(c.leader, o), c.crosses);
    }
}

TEST(VatCanTrongVung, KeepsWhatMeetsTheRegion) {
    VatCanGhiChu o;
    o.duong.push_back({0, 0, 1000, 0});
    o.duong.push_back({5000, 5000, 6000, 5000});
    o.bong.push_back({900, 900, 200});
    o.bong.push_back({3000, 3000, 200});
    cad::Extents vung;
    vung.add({500, -100, 0});
    vung.add({1000, 1000, 0});
    const VatCanGhiChu q = VatCanTrongVung(o, vung);
    ASSERT_EQ(q.duong.size(), 1u);
    EXPECT_EQ(q.duong[0].x2, 1000);
    ASSERT_EQ(q.bong.size(), 1u);
    EXPECT_EQ(q.bong[0].x, 900);
}

// A dimension's text too long for its span, placed beside it: the dimension's own text stands exactly where the
// chosen place shows it (same corners, same angle), past the chosen arrow, on the line carried on or turned
// across it; along the line it keeps the dimension's own angle, turned it carries an angle of its own.
TEST(DatChuKichThuoc, TheDimensionsOwnTextStandsWhereItsPlaceWasChosen) {
    cad::Document doc;
    cad::DimStyle& style = doc.addDimStyle("Dim");
    style.textHeight = 375;
    style.textVerticalPosition = 1;
    style.textGap = 90;
    style.arrowSize = 150;
    doc.setCurrentDimStyle("Dim");
    struct Case {
        const char* what;
        cad::Point3 p1, p2, location;
    };
    const Case cases[] = {
        {"level", {0, 0, 0}, {300, 0, 0}, {0, -600, 0}},
        {"upright", {0, 0, 0}, {0, 300, 0}, {-600, 0, 0}},
        {"slanted", {0, 0, 0}, {180, 240, 0}, {-480, 360, 0}},
        {"running left", {300, 0, 0}, {0, 0, 0}, {0, 600, 0}},
    };
    for (const Case& c : cases)
        for (const bool sau : {true, false})
            for (const bool xoay : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + (sau ? ", first end" : ", second end") + (xoay ? ", turned" : ""));
                cad::Entity& e = doc.addAlignedDimension(c.p1, c.p2, c.location);
                cad::DimensionData d = *e.as<cad::DimensionData>();
                const cad::DimensionLayout l = cad::layoutDimension(d, doc.dimStyleOf(d));
                const cad::TextData t = ChuKichThuocBenNgoai(doc, d, sau, xoay);
                DatChuKichThuoc(doc, d, t);
                ASSERT_TRUE(d.textPosition.has_value());
                EXPECT_EQ(d.textRotation.has_value(), xoay);
                const cad::TextData placed = cad::layoutDimension(d, doc.dimStyleOf(d)).text;
                EXPECT_EQ(placed.text, "300");
                EXPECT_NEAR(std::remainder(placed.rotation - t.rotation, 2 * cad::kPi), 0, 1e-9);
                const std::vector<cad::Point3> want = cad::textCorners(cad::textFrame(t, doc));
                const std::vector<cad::Point3> got = cad::textCorners(cad::textFrame(placed, doc));
                ASSERT_EQ(got.size(), want.size());
                for (std::size_t k = 0; k < got.size(); ++k) {
                    EXPECT_NEAR(got[k].x, want[k].x, 1e-6) << k;
                    EXPECT_NEAR(got[k].y, want[k].y, 1e-6) << k;
                }
                // Past the chosen arrow: every corner beyond that end of the dimension line, along the line.
                const cad::Point3 q1 = l.lines.back().start, q2 = l.lines.back().end;
                const cad::Point3 end = sau ? q1 : q2, other = sau ? q2 : q1;
                const double len = std::hypot(end.x - other.x, end.y - other.y);
                const double ux = (end.x - other.x) / len, uy = (end.y - other.y) / len;
                for (const cad::Point3& p : got)
                    EXPECT_GT((p.x - end.x) * ux + (p.y - end.y) * uy, l.arrowSize) << p.x << " " << p.y;
                // Turned, it reads across the line.
                if (xoay) {
                    EXPECT_NEAR(std::cos(placed.rotation) * ux + std::sin(placed.rotation) * uy, 0, 1e-9);
                }
            }
}

} // namespace
} // namespace kp::drawing
