// The drawing library's polygon finder on small plans: faces, their edges' segments, areas and order.

#include "drawing/services/clsTimPoly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kp::drawing {
namespace {

// Each test lists plan edges as segments, feeds them in order to a new clsTimPoly and checks the
// polygons TimKiem returns. A segment's index in the list is its identity: the vt of a returned
// vertex is compared with it, so the finder and expectEdgesOnSegments must get the same list in
// the same order. Polygon counts are asserted first, because the edge check passes on an empty
// result.
struct Seg {
    double x1, y1, x2, y2;
};

TPol find(const std::vector<Seg>& segs) {
    clsTimPoly f;
    // AddLine takes both x values before both y values, unlike Seg; all four are doubles, so a
    // swapped order would still compile.
    for (const Seg& s : segs) f.AddLine(s.x1, s.x2, s.y1, s.y2);
    return f.TimKiem();
}

// The tolerance applies to each axis separately. Its default of 0.01 accepts ends 0.005 apart and
// rejects ends 0.02 apart.
bool samePoint(double ax, double ay, double bx, double by, double tol = 0.01) {
    return std::abs(ax - bx) <= tol && std::abs(ay - by) <= tol;
}

// Every polygon is closed, and each edge runs along the segment its end vertex names.
void expectEdgesOnSegments(const TPol& p, const std::vector<Seg>& segs) {
    for (const TDaGiac& g : p.DGiac) {
        // A triangle is the smallest face: three corners plus the first repeated. The assert also
        // keeps front() and back() off an empty list.
        ASSERT_GE(g.Dinh.size(), 4u);
        EXPECT_TRUE(samePoint(g.Dinh.front().X, g.Dinh.front().Y, g.Dinh.back().X, g.Dinh.back().Y));
        // The loop below reads vt only from end vertices, so it never looks at the first vertex's
        // own vt.
        EXPECT_EQ(g.Dinh.front().vt, g.Dinh.back().vt);
        for (std::size_t k = 1; k < g.Dinh.size(); ++k) {
            const TPoint& a = g.Dinh[k - 1];
            const TPoint& b = g.Dinh[k];
            ASSERT_GE(b.vt, 0);
            ASSERT_LT(b.vt, static_cast<int>(segs.size()));
            const Seg& s = segs[static_cast<std::size_t>(b.vt)];
            // A face may run along a segment in either direction, but the edge must cover it from
            // end to end.
            const bool forward = samePoint(a.X, a.Y, s.x1, s.y1) && samePoint(b.X, b.Y, s.x2, s.y2);
            const bool backward = samePoint(a.X, a.Y, s.x2, s.y2) && samePoint(b.X, b.Y, s.x1, s.y1);
            EXPECT_TRUE(forward || backward) << "edge " << k << " is not segment " << b.vt;
        }
    }
}

TEST(clsTimPolyDrawing, RectangleGivesOnePolygonOfFiveVerticesWithItsSegmentsAndArea) {
    const std::vector<Seg> segs = {{0, 0, 6000, 0}, {6000, 0, 6000, 5000}, {6000, 5000, 0, 5000}, {0, 5000, 0, 0}};
    const TPol p = find(segs);
    ASSERT_EQ(p.DGiac.size(), 1u);
    const TDaGiac& g = p.DGiac[0];
    ASSERT_EQ(g.Dinh.size(), 5u);
    EXPECT_DOUBLE_EQ(g.S, 30e6);
    std::vector<int> vts;
    // Starts at 1 because vertex 0 repeats the last vertex's vt and would list that segment twice.
    for (std::size_t k = 1; k < 5; ++k) vts.push_back(g.Dinh[k].vt);
    std::sort(vts.begin(), vts.end());
    EXPECT_EQ(vts, (std::vector<int>{0, 1, 2, 3}));
    expectEdgesOnSegments(p, segs);
}

TEST(clsTimPolyDrawing, FacesCountsOfSmallPlans) {
    const std::vector<Seg> rectangle = {{0, 0, 10, 0}, {10, 0, 10, 5}, {10, 5, 0, 5}, {0, 5, 0, 0}};
    struct Case {
        const char* what;
        std::vector<Seg> segs;
        std::vector<double> areas; // smallest first
    } cases[] = {
        {"two rectangles from seven segments",
         {{0, 0, 4, 0}, {4, 0, 10, 0}, {0, 3, 4, 3}, {4, 3, 10, 3}, {0, 0, 0, 3}, {4, 0, 4, 3}, {10, 0, 10, 3}},
         {12, 18}},
        {"a cantilever out of a corner adds none",
         {{0, 0, 10, 0}, {10, 0, 10, 5}, {10, 5, 0, 5}, {0, 5, 0, 0}, {10, 5, 14, 5}},
         {50}},
        {"a cantilever out of a side adds none",
         {{0, 0, 10, 0}, {10, 0, 10, 2}, {10, 2, 10, 5}, {10, 5, 0, 5}, {0, 5, 0, 0}, {10, 2, 15, 2}},
         {50}},
        {"an open chain gives none", {{0, 0, 10, 0}, {10, 0, 10, 5}, {10, 5, 0, 5}}, {}},
        {"a lone segment gives none", {{0, 0, 10, 0}}, {}},
        {"ends 0.005 apart are one point",
         {{0, 0, 10, 0}, {10, 0.005, 10, 5}, {10.005, 5, 0, 5}, {0, 5, 0.005, 0.004}},
         {50}},
        {"ends 0.02 apart do not close", {{0, 0, 10, 0}, {10, 0.02, 10, 5}, {10, 5, 0, 5}, {0, 5, 0, 0}}, {}},
        {"a triangle", {{0, 0, 8, 0}, {8, 0, 0, 6}, {0, 6, 0, 0}}, {24}},
        {"a zero-length segment takes no part",
         {{0, 0, 10, 0}, {10, 0, 10, 5}, {10, 5, 10, 5}, {10, 5, 0, 5}, {0, 5, 0, 0}},
         {50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TPol p = find(c.segs);
        ASSERT_EQ(p.DGiac.size(), c.areas.size());
        // Joining ends slightly apart shifts the area: a corner moved 0.005 in y beside a side of
        // 10 changes it by 0.025, within the 0.1 allowed.
        for (std::size_t i = 0; i < c.areas.size(); ++i) EXPECT_NEAR(p.DGiac[i].S, c.areas[i], 0.1);
        // In the zero-length case the skipped segment keeps index 2, so the two after it must
        // still be named 3 and 4.
        expectEdgesOnSegments(p, c.segs);
    }
}

TEST(clsTimPolyDrawing, GridOfThreeByTwoPanelsOfUnequalSizesGivesSixFacesSmallestFirst) {
    const std::vector<double> xs = {0, 4000, 10000, 13000};
    const std::vector<double> ys = {0, 5000, 8000};
    std::vector<Seg> segs;
    for (double y : ys)
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) segs.push_back({xs[i], y, xs[i + 1], y});
    for (double x : xs)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) segs.push_back({x, ys[j + 1], x, ys[j]});
    // The finder is kept here, instead of calling find, because SoPol and GTMinX are read from it
    // after the search.
    clsTimPoly f;
    for (const Seg& s : segs) f.AddLine(s.x1, s.x2, s.y1, s.y2);
    const TPol p = f.TimKiem();
    ASSERT_EQ(p.DGiac.size(), 6u);
    EXPECT_EQ(f.SoPol, 6);
    EXPECT_DOUBLE_EQ(f.GTMinX, 0);
    std::vector<double> expected;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) expected.push_back((xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]));
    // The areas are 9, 12, 15, 18, 20 and 30 million, all different, so the sorted order has no
    // ties.
    std::sort(expected.begin(), expected.end());
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(p.DGiac[i].S, expected[i]) << i;
        // Each face is one panel: its four corners, the first repeated.
        EXPECT_EQ(p.DGiac[i].Dinh.size(), 5u);
    }
    expectEdgesOnSegments(p, segs);
}

} // namespace
} // namespace kp::drawing
