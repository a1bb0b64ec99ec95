// The plan frame: axis lines, dimension chains, bubbles and the title with the plan's level.

#include "drawing/services/LuoiTrucMatBang.h"
#include "platform/cad/model/EntityGeometry.h"
#include "tests/drawing/services/PlanFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kp::drawing {
namespace {

using namespace plantest;

TEST(TieuDeMatBang, LevelInMetresWithThreeDecimals) {
    const std::string floor = "%%uMẶT BẰNG KẾT CẤU CAO ĐỘ ";
    const struct {
        double level;
        const char* ending;
    } cases[] = {{3600, "+3.600"}, {-1200, "-1.200"}, {0, "%%p0.000"}, {0.5, "%%p0.000"}, {-0.999, "%%p0.000"},
                 {1, "+0.001"},    {-1, "-0.001"},    {11100, "+11.100"}};
    for (const auto& c : cases) EXPECT_EQ(TieuDeMatBang(1, c.level), floor + c.ending) << c.level;
    EXPECT_EQ(TieuDeMatBang(0, 3600), "%%uMẶT BẰNG MÓNG");
}

struct Grid {
    std::vector<const cad::Entity*> axisLines, stubs, circles, labels, dimensions;
    const cad::Entity* title = nullptr;
};

// The figures from index `from` on (those drawn before the grid left out).
Grid gridOf(const cad::Document& doc, int from = 0) {
    Grid g;
    for (int i = from; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.kind() == cad::EntityKind::Dimension) {
            EXPECT_EQ(e.layer, "Dimension");
            EXPECT_EQ(e.color, 0);
            EXPECT_EQ(e.as<cad::DimensionData>()->style, "Dim");
            g.dimensions.push_back(&e);
            continue;
        }
        EXPECT_EQ(e.layer, "Axis");
        if (e.kind() == cad::EntityKind::Line) {
            EXPECT_EQ(e.color, 0);
            (e.lineType == 999 ? g.axisLines : g.stubs).push_back(&e);
        } else if (e.kind() == cad::EntityKind::Circle) {
            EXPECT_EQ(e.color, 0);
            EXPECT_EQ(e.lineType, 0);
            g.circles.push_back(&e);
        } else if (const cad::TextData* t = e.as<cad::TextData>()) {
            EXPECT_EQ(e.color, 4);
            EXPECT_EQ(t->hAlign, cad::TextHAlign::Center);
            EXPECT_EQ(t->vAlign, cad::TextVAlign::Baseline);
            EXPECT_EQ(t->style, "DTHoa");
            if (t->text.rfind("%%u", 0) == 0) {
                g.title = &e;
            } else {
                g.labels.push_back(&e);
            }
        }
    }
    return g;
}

bool hasDimension(const Grid& g, double x1, double y1, double x2, double y2, double x3, double y3) {
    return std::any_of(g.dimensions.begin(), g.dimensions.end(), [&](const cad::Entity* e) {
        const cad::DimensionData& d = *e->as<cad::DimensionData>();
        return near(d.p1, x1, y1) && near(d.p2, x2, y2) && near(d.location, x3, y3);
    });
}

// One bay of 6000 by 5000 with columns at its corners.
LibraryState bay() {
    LibraryState s = stateWith({span(0, 0, 6000, 0), span(0, 0, 0, 5000), span(6000, 0, 6000, 5000),
                                span(0, 5000, 6000, 5000)},
                               {column(0, 0), column(6000, 0), column(0, 5000), column(6000, 5000)}, 3600);
    KCacTrucKienTruc& axes = s.CacMatBangKetCau.CacTrucKienTruc;
    // "3" lies exactly 1 past the plan and "9" far outside: neither gets a line or a bubble.
    axes.CacTKTPhuongX = {{"1", 0}, {"2", 6000}, {"3", 6001}, {"9", 20000}};
    axes.CacTKTPhuongY = {{"A", 0}, {"B", 5000}};
    return s;
}

TEST(VeLuoiTrucVaTieuDe, FloorPlanGridAroundThePlanBox) {
    LibraryState s = bay();
    cad::Document doc;
    VeLuoiTrucVaTieuDe(s, doc, 1, 375);
    EXPECT_EQ(s.KhungBaoMatBang, (KhungBao{6000, 0, 5000, 0}));
    EXPECT_EQ(doc.currentTextStyle(), "DTThuong");
    const cad::DimStyle* dim = doc.findDimStyle("Dim");
    ASSERT_NE(dim, nullptr);

    const Grid g = gridOf(doc);
    ASSERT_EQ(g.axisLines.size(), 4u);
    EXPECT_TRUE(joins(*g.axisLines[0], 0, 0, 0, 5000));
    EXPECT_TRUE(joins(*g.axisLines[1], 6000, 0, 6000, 5000));
    EXPECT_TRUE(joins(*g.axisLines[2], 0, 0, 6000, 0));
    EXPECT_TRUE(joins(*g.axisLines[3], 0, 5000, 6000, 5000));

    // T = 750: chains at -750, overall dimensions at -1500, both placed T further out.
    ASSERT_EQ(g.dimensions.size(), 4u);
    EXPECT_TRUE(hasDimension(g, -750, 0, -750, 5000, -1500, 0));
    EXPECT_TRUE(hasDimension(g, -1500, 0, -1500, 5000, -2250, 0));
    EXPECT_TRUE(hasDimension(g, 0, -750, 6000, -750, 0, -1500));
    EXPECT_TRUE(hasDimension(g, 0, -1500, 6000, -1500, 0, -2250));

    // Bubbles of radius 750 at -3750 with their labels, the left stubs 0.5 T long, the bottom ones 0.8 T.
    ASSERT_EQ(g.circles.size(), 4u);
    ASSERT_EQ(g.labels.size(), 4u);
    ASSERT_EQ(g.stubs.size(), 4u);
    const struct {
        const char* name;
        double x, y;
    } bubbles[] = {{"A", -3750, 0}, {"B", -3750, 5000}, {"1", 0, -3750}, {"2", 6000, -3750}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(bubbles[i].name);
        const cad::CircleData& c = *g.circles[i]->as<cad::CircleData>();
        EXPECT_TRUE(near(c.center, bubbles[i].x, bubbles[i].y));
        EXPECT_EQ(c.radius, 750);
        const cad::TextData& t = *g.labels[i]->as<cad::TextData>();
        EXPECT_EQ(t.text, bubbles[i].name);
        EXPECT_EQ(t.height, 750);
        EXPECT_TRUE(near(t.position, bubbles[i].x, bubbles[i].y - 375));
    }
    EXPECT_TRUE(joins(*g.stubs[0], -3000, 0, -2625, 0));
    EXPECT_TRUE(joins(*g.stubs[2], 0, -3000, 0, -2400));

    ASSERT_NE(g.title, nullptr);
    const cad::TextData& t = *g.title->as<cad::TextData>();
    EXPECT_EQ(t.text, "%%uMẶT BẰNG KẾT CẤU CAO ĐỘ +3.600");
    EXPECT_EQ(t.height, 750);
    EXPECT_TRUE(near(t.position, 3000, -6000));
}

TEST(VeLuoiTrucVaTieuDe, AChainMayRunToAnAxisBeyondThePlan) {
    LibraryState s = bay();
    s.CacMatBangKetCau.CacTrucKienTruc.CacTKTPhuongY = {{"A", 0}, {"A'", 2500}, {"B", 5000}, {"Z", 40000}};
    cad::Document doc;
    VeLuoiTrucVaTieuDe(s, doc, 1, 375);
    const Grid g = gridOf(doc);
    EXPECT_TRUE(hasDimension(g, -750, 0, -750, 2500, -1500, 0));
    EXPECT_TRUE(hasDimension(g, -750, 2500, -750, 5000, -1500, 2500));
    // The top axis starts no chain dimension; "Z" gets neither a line nor a bubble.
    EXPECT_FALSE(hasDimension(g, -750, 5000, -750, 40000, -1500, 5000));
    EXPECT_EQ(g.circles.size(), 3u + 2);
}

TEST(VeLuoiTrucVaTieuDe, SpansOnOneLine) {
    LibraryState s = stateWith({span(0, 0, 6000, 0)});
    s.CacMatBangKetCau.CacTrucKienTruc.CacTKTPhuongX = {{"1", 0}, {"2", 6000}};
    s.CacMatBangKetCau.CacTrucKienTruc.CacTKTPhuongY = {{"A", 0}};
    cad::Document doc;
    VeLuoiTrucVaTieuDe(s, doc, 1, 375);
    const Grid g = gridOf(doc);
    // No line of constant x and no overall left dimension; the rest is drawn.
    ASSERT_EQ(g.axisLines.size(), 1u);
    EXPECT_TRUE(joins(*g.axisLines[0], 0, 0, 6000, 0));
    EXPECT_EQ(g.dimensions.size(), 2u); // the bottom chain and overall dimension
    EXPECT_EQ(g.circles.size(), 3u);
    ASSERT_NE(g.title, nullptr);
}

TEST(VeLuoiTrucVaTieuDe, FootingPlanPlacesTheFrameFromTheOutlines) {
    LibraryState s = bay();
    s.CacMatBangKetCau.MBKC[0].CaoDoMBKC = 0;
    cad::Document doc;
    cad::Entity& outline = doc.addLine({-500, -400, 0}, {6500, 5600, 0});
    doc.setLayer(outline, "Bao");
    doc.addCircle({-9000, -9000, 0}, 10).layer = "Bao"; // not a line: not part of the frame
    VeLuoiTrucVaTieuDe(s, doc, 0, 375);
    EXPECT_EQ(s.KhungBaoMatBang, (KhungBao{6500, -500, 5600, -400}));
    EXPECT_EQ(doc.currentTextStyle(), "DTThuong");
    const Grid g = gridOf(doc, 2);
    ASSERT_EQ(g.axisLines.size(), 4u);
    ASSERT_EQ(g.circles.size(), 4u);
    // The axis lines still span the plan box; chains and bubbles stand off the outlines.
    EXPECT_TRUE(joins(*g.axisLines[0], 0, 0, 0, 5000));
    EXPECT_TRUE(hasDimension(g, -1250, 0, -1250, 5000, -2000, 0));
    EXPECT_TRUE(hasDimension(g, 0, -1150, 6000, -1150, 0, -1900));
    EXPECT_TRUE(near(g.circles[0]->as<cad::CircleData>()->center, -500 - 3750, 0));
    ASSERT_NE(g.title, nullptr);
    EXPECT_EQ(g.title->as<cad::TextData>()->text, "%%uMẶT BẰNG MÓNG");
    EXPECT_TRUE(near(g.title->as<cad::TextData>()->position, 3000, -400 - 6000));
}

// An axis put in 300 mm beside another (a node moved off its axis): the two bubbles would overlap and read as
// one name, so the second hangs one row further out on a longer stub; the title stays below the lowest row.
TEST(VeLuoiTrucVaTieuDe, BubblesOfCloseAxesAreStaggered) {
    LibraryState s = stateWith({span(0, 0, 12000, 0), span(0, 0, 0, 5000)}, {}, 3600);
    s.CacMatBangKetCau.CacTrucKienTruc.CacTKTPhuongX = {{"1", 0}, {"2", 6000}, {"3", 6300}, {"4", 12000}};
    s.CacMatBangKetCau.CacTrucKienTruc.CacTKTPhuongY = {{"A", 0}, {"B", 5000}};
    cad::Document doc;
    VeLuoiTrucVaTieuDe(s, doc, 1, 375);
    const Grid g = gridOf(doc);
    ASSERT_EQ(g.circles.size(), 6u);
    ASSERT_EQ(g.labels.size(), 6u);
    // T = 750: the usual row at -3750, the next 2.5 T (1875) further out.
    const struct {
        const char* name;
        double x, y;
    } bubbles[] = {{"1", 0, -3750}, {"2", 6000, -3750}, {"3", 6300, -5625}, {"4", 12000, -3750}};
    for (const auto& b : bubbles) {
        SCOPED_TRACE(b.name);
        bool found = false;
        for (std::size_t i = 0; i < g.labels.size(); ++i) {
            const cad::TextData& t = *g.labels[i]->as<cad::TextData>();
            if (t.text != b.name) continue;
            found = true;
            EXPECT_TRUE(near(t.position, b.x, b.y - 375));
            EXPECT_TRUE(near(g.circles[i]->as<cad::CircleData>()->center, b.x, b.y));
            // The stub reaches from the bubble back to the usual row's stub end.
            EXPECT_TRUE(joins(*g.stubs[i], b.x, b.y + 750, b.x, -2400));
        }
        EXPECT_TRUE(found);
    }
    ASSERT_NE(g.title, nullptr);
    EXPECT_TRUE(near(g.title->as<cad::TextData>()->position, 6000, -7875));
    // The chain's "300" has no room between its ticks: its text is placed outside them, in the longer bay
    // beside (the 6000 one before it). The overall "12000" would stand in the middle, across the chain's
    // extension lines at 6000 and 6300: it is placed beside, clear of both. Each is its dimension's own text,
    // no separate text is written (gridOf finds none on the layer).
    int apart = 0;
    for (const cad::Entity* e : g.dimensions) {
        const cad::DimensionData& d = *e->as<cad::DimensionData>();
        if (!d.textPosition) continue;
        ++apart;
        EXPECT_TRUE(d.textOverride.empty());
        EXPECT_FALSE(d.textRotation.has_value());
        const cad::TextData t = cad::layoutDimension(d, doc.dimStyleOf(d)).text;
        SCOPED_TRACE(t.text);
        EXPECT_TRUE(t.text == "300" || t.text == "12000");
        cad::Extents box;
        for (const cad::Point3& c : cad::textCorners(cad::textFrame(t, doc))) box.add(c);
        EXPECT_TRUE(box.max.x < 6000 - 0.2 * 375 || box.min.x > 6300 + 0.2 * 375) << box.min.x << " " << box.max.x;
        if (t.text == "300") {
            EXPECT_LT(box.max.x, 6000);
        }
    }
    EXPECT_EQ(apart, 2);
}

// Whatever the gap between two axes, no two bubbles of the grid overlap.
TEST(VeLuoiTrucVaTieuDe, NoTwoBubblesOverlapAtAnyGap) {
    for (double gap = 0; gap <= 3000; gap += 50) {
        SCOPED_TRACE(gap);
        LibraryState s = stateWith({span(0, 0, 12000, 0), span(0, 0, 0, 6000)}, {}, 3600);
        s.CacMatBangKetCau.CacTrucKienTruc.CacTKTPhuongX = {
            {"1", 0}, {"2", 6000}, {"3", 6000 + gap}, {"4", 6000 + 2 * gap}, {"5", 12000}};
        s.CacMatBangKetCau.CacTrucKienTruc.CacTKTPhuongY = {{"A", 0}, {"B", gap}, {"C", 6000}};
        cad::Document doc;
        VeLuoiTrucVaTieuDe(s, doc, 1, 375);
        const Grid g = gridOf(doc);
        for (std::size_t i = 0; i < g.circles.size(); ++i)
            for (std::size_t j = i + 1; j < g.circles.size(); ++j) {
                const cad::CircleData& a = *g.circles[i]->as<cad::CircleData>();
                const cad::CircleData& b = *g.circles[j]->as<cad::CircleData>();
                EXPECT_GE(std::hypot(a.center.x - b.center.x, a.center.y - b.center.y), a.radius + b.radius)
                    << i << " " << j;
            }
    }
}

} // namespace
} // namespace kp::drawing
