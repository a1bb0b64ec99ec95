/*
 * Checks the search for closed bays among loose line segments. find() hands the segments to a
 * clsTimPoly and runs TimKiem, whose result holds one TDaGiac per bay: the corner ring Dinh, the
 * slightly inset ring DinhOffset and the centroid Tam. Both rings repeat their first point at the
 * end, so a rectangle has five entries and a triangle four. The two ClsLine tests cover the line
 * equation and the pair of parallel offset lines on their own. Tests with several bays sort the
 * centroids before comparing, so they do not depend on the order in which bays are found.
 */
#include "shared/geometry/clsTimPoly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using kp::geometry::ClsLine;
using kp::geometry::clsTimPoly;
using kp::geometry::TDaGiac;
using kp::geometry::TPoint;
using kp::geometry::TPol;

struct Seg {
    double x1, y1, x2, y2;
};

// Pass keep to look at the finder's own state after the search, such as its line list or SoPol;
// otherwise a local finder is used and dropped.
TPol find(const std::vector<Seg>& segs, clsTimPoly* keep = nullptr) {
    clsTimPoly local;
    clsTimPoly& f = keep ? *keep : local;
    // AddLine takes both x values first and then both y values, unlike the x1, y1, x2, y2 order of
    // Seg. Passing the fields in Seg order would compile and give other lines.
    for (const Seg& s : segs)
        f.AddLine(s.x1, s.x2, s.y1, s.y2);
    return f.TimKiem();
}

std::vector<Seg> rectangle(double x0, double y0, double w, double h) {
    return {{x0, y0, x0 + w, y0}, {x0 + w, y0, x0 + w, y0 + h}, {x0 + w, y0 + h, x0, y0 + h}, {x0, y0 + h, x0, y0}};
}

constexpr double coordTol = 1e-9; // whole-unit and exact results

TEST(ClsLine, MakeLineTakesNearAxisLinesAsAxisParallel) {
    ClsLine v{};
    v.X1 = 5;
    v.Y1 = 0;
    // Only 0.005 off vertical over a height of 10, so the line is taken as exactly x = 5. The
    // constant comes from the first point: c is -5, not -5.005.
    v.X2 = 5.005;
    v.Y2 = 10;
    v.MakeLine();
    EXPECT_EQ(v.a, 1.0);
    EXPECT_EQ(v.b, 0.0);
    EXPECT_EQ(v.c, -5.0);
    ClsLine g{};
    g.X1 = 0;
    g.Y1 = 0;
    g.X2 = 4;
    g.Y2 = 2;
    g.MakeLine();
    // a·x + b·y + c vanishes at both ends
    EXPECT_NEAR(g.a * 4 + g.b * 2 + g.c, 0.0, coordTol);
    EXPECT_NEAR(g.c, 0.0, coordTol);
}

// The width 3 is split evenly, 1.5 to each side. For the rising diagonal (3, 4), of length 5, the
// unit normal is (-0.8, 0.6) and the shift (-1.2, 0.9), which puts l1 on the side of larger y. A
// vertical line has no such side, so there l1 takes the smaller x.
TEST(ClsLine, OffsetPutsFirstLineOnTheLargerYSide) {
    struct Case {
        const char* name;
        Seg base;
        Seg l1, l2;
    };
    const std::vector<Case> cases = {
        {"horizontal", {0, 0, 10, 0}, {0, 1.5, 10, 1.5}, {0, -1.5, 10, -1.5}},
        {"vertical (smaller x first)", {0, 0, 0, 10}, {-1.5, 0, -1.5, 10}, {1.5, 0, 1.5, 10}},
        {"rising diagonal", {0, 0, 3, 4}, {-1.2, 0.9, 1.8, 4.9}, {1.2, -0.9, 4.2, 3.1}},
        {"falling diagonal", {0, 4, 3, 0}, {1.2, 4.9, 4.2, 0.9}, {-1.2, 3.1, 1.8, -0.9}},
    };
    for (const Case& c : cases) {
        ClsLine base{}, l1{}, l2{};
        base.X1 = c.base.x1;
        base.Y1 = c.base.y1;
        base.X2 = c.base.x2;
        base.Y2 = c.base.y2;
        base.ID = 7;
        base.Offset(l1, l2, 3.0);
        EXPECT_NEAR(l1.X1, c.l1.x1, coordTol) << c.name;
        EXPECT_NEAR(l1.Y1, c.l1.y1, coordTol) << c.name;
        EXPECT_NEAR(l1.X2, c.l1.x2, coordTol) << c.name;
        EXPECT_NEAR(l1.Y2, c.l1.y2, coordTol) << c.name;
        EXPECT_NEAR(l2.X1, c.l2.x1, coordTol) << c.name;
        EXPECT_NEAR(l2.Y1, c.l2.y1, coordTol) << c.name;
        EXPECT_NEAR(l2.X2, c.l2.x2, coordTol) << c.name;
        EXPECT_NEAR(l2.Y2, c.l2.y2, coordTol) << c.name;
        EXPECT_EQ(l1.Layer, "1");
        EXPECT_EQ(l2.ID, 7);
    }
}

TEST(clsTimPoly, RectangleGivesOneInsideRing) {
    clsTimPoly f;
    const TPol pol = find(rectangle(0, 0, 6000, 4000), &f);
    ASSERT_EQ(pol.DGiac.size(), 1u);
    EXPECT_EQ(f.SoPol, 1);
    const TDaGiac& g = pol.DGiac[0];
    ASSERT_EQ(g.Dinh.size(), 5u);
    // The ring starts at the bottom right corner and runs clockwise with y upwards. Here the
    // offsets lie 2 units inside the sides; the rectangle of the same size at (1, 1) has them 1
    // unit inside, so the inset is not one fixed distance.
    const std::vector<TPoint> offsets = {{5998, 2}, {2, 2}, {2, 3998}, {5998, 3998}, {5998, 2}};
    ASSERT_EQ(g.DinhOffset.size(), offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        EXPECT_NEAR(g.DinhOffset[i].X, offsets[i].X, coordTol) << i;
        EXPECT_NEAR(g.DinhOffset[i].Y, offsets[i].Y, coordTol) << i;
    }
    const std::vector<TPoint> corners = {{6000, 0}, {0, 0}, {0, 4000}, {6000, 4000}, {6000, 0}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(g.Dinh[i].X, corners[i].X, coordTol) << i;
        EXPECT_NEAR(g.Dinh[i].Y, corners[i].Y, coordTol) << i;
    }
    // vt: the base line each edge runs along (left side is line 3, top line 2, right side line 1)
    EXPECT_EQ(g.Dinh[0].vt, 0);
    EXPECT_EQ(g.Dinh[1].vt, 0);
    EXPECT_EQ(g.Dinh[2].vt, 3);
    EXPECT_EQ(g.Dinh[3].vt, 2);
    EXPECT_EQ(g.Dinh[4].vt, 1);
    EXPECT_NEAR(g.Tam.X, 3000, coordTol);
    EXPECT_NEAR(g.Tam.Y, 2000, coordTol);
    EXPECT_EQ(g.S, 0.0);
    EXPECT_TRUE(g.link.empty());
}

TEST(clsTimPoly, ShiftedRectangleHasOffsetsOneUnitInside) {
    const TPol pol = find(rectangle(1, 1, 6000, 4000));
    ASSERT_EQ(pol.DGiac.size(), 1u);
    const TDaGiac& g = pol.DGiac[0];
    for (const TPoint& p : g.DinhOffset) {
        // Distance to the nearer vertical side, and below it to the nearer horizontal side. The
        // smaller and the larger of the two must both be 1, which rules out a point that is close
        // to one side only.
        const double dx = std::min(p.X - 1, 6001 - p.X);
        const double dy = std::min(p.Y - 1, 4001 - p.Y);
        EXPECT_NEAR(std::min(dx, dy), 1.0, coordTol) << p.X << "," << p.Y;
        EXPECT_NEAR(std::max(dx, dy), 1.0, coordTol) << p.X << "," << p.Y; // a corner: 1 from both sides
    }
    EXPECT_NEAR(g.Tam.X, 3001, coordTol);
    EXPECT_NEAR(g.Tam.Y, 2001, coordTol);
}

struct CountCase {
    const char* name;
    std::vector<Seg> segs;
    std::size_t polygons;
};

// Takes the first list by value, so the caller's list stays unchanged.
std::vector<Seg> plus(std::vector<Seg> a, const std::vector<Seg>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(clsTimPoly, PolygonCounts) {
    // A side shared by two bays has to be given once. The last case draws x = 3000 from both
    // rectangles and finds no bay at all, while the side by side case gives that kind of side once
    // and finds both. Chains that do not close give none, even if only 100 units are missing.
    const std::vector<CountCase> cases = {
        {"no lines", {}, 0},
        {"single segment", {{0, 0, 5000, 0}}, 0},
        {"two crossing segments", {{0, 0, 4000, 4000}, {0, 4000, 4000, 0}}, 0},
        {"open chain", {{0, 0, 4000, 0}, {4000, 0, 4000, 3000}, {4000, 3000, 0, 3000}}, 0},
        {"gap in one side", {{0, 0, 6000, 0}, {6000, 0, 6000, 4000}, {6000, 4000, 0, 4000}, {0, 4000, 0, 100}}, 0},
        {"zero-length line only", {{10, 10, 10, 10}}, 0},
        {"two rectangles side by side",
         {{0, 0, 12000, 0}, {0, 4000, 12000, 4000}, {0, 0, 0, 4000}, {6000, 0, 6000, 4000}, {12000, 0, 12000, 4000}},
         2},
        {"rectangle divided by a cross",
         plus(rectangle(0, 0, 6000, 4000), {{3000, 0, 3000, 4000}, {0, 2000, 6000, 2000}}), 4},
        {"triangle", {{0, 0, 6000, 0}, {6000, 0, 0, 4000}, {0, 4000, 0, 0}}, 1},
        {"two separate rectangles", plus(rectangle(0, 0, 3000, 3000), rectangle(5000, 0, 3000, 3000)), 2},
        {"same side given twice", plus(rectangle(0, 0, 3000, 3000), rectangle(3000, 0, 3000, 3000)), 0},
    };
    for (const CountCase& c : cases) {
        const TPol pol = find(c.segs);
        EXPECT_EQ(pol.DGiac.size(), c.polygons) << c.name;
        for (const TDaGiac& g : pol.DGiac) {
            // Every corner has its offset point at the same index, also in triangles and divided
            // bays.
            EXPECT_EQ(g.Dinh.size(), g.DinhOffset.size()) << c.name;
            // Dividing by a zero area would give NaN or infinity here.
            EXPECT_TRUE(std::isfinite(g.Tam.X) && std::isfinite(g.Tam.Y)) << c.name;
        }
    }
}

TEST(clsTimPoly, SideBySideRectanglesHaveTheirOwnCentroids) {
    const TPol pol = find(
        {{0, 0, 12000, 0}, {0, 4000, 12000, 4000}, {0, 0, 0, 4000}, {6000, 0, 6000, 4000}, {12000, 0, 12000, 4000}});
    ASSERT_EQ(pol.DGiac.size(), 2u);
    // Sorted, so the left bay comes first whichever was found first.
    std::vector<double> xs = {pol.DGiac[0].Tam.X, pol.DGiac[1].Tam.X};
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], 3000, coordTol);
    EXPECT_NEAR(xs[1], 9000, coordTol);
    for (const TDaGiac& g : pol.DGiac)
        EXPECT_NEAR(g.Tam.Y, 2000, coordTol);
}

TEST(clsTimPoly, CrossingNearAnEndReplacesTheEndInsteadOfMakingAShortPiece) {
    clsTimPoly f;
    // The left side overshoots the top line by 2 units.
    const TPol pol = find({{0, 0, 6000, 0}, {6000, 0, 6000, 4000}, {6000, 4000, 0, 4000}, {0, 0, 0, 4002}}, &f);
    // Splitting the left side at y = 4000 would leave a piece 2 units long and raise the count to
    // 5. Instead the line's end moves from 4002 to 4000 and the count stays at 4.
    EXPECT_EQ(f.NLine(), 4);
    EXPECT_NEAR(f.l0()[3].Y2, 4000, coordTol);
    ASSERT_EQ(pol.DGiac.size(), 1u);
    EXPECT_EQ(pol.DGiac[0].Dinh.size(), 5u);
}

// A grid of full-length lines: every line is split at every crossing and each of the 3 x 2 cells is
// one face (Euler: F = E - V + 1 for one connected plane graph), its centroid the cell centre.
TEST(clsTimPoly, GridOfFullLinesGivesOneFacePerCell) {
    // Four vertical and three horizontal lines give 12 nodes and 4 x 2 + 3 x 3 = 17 pieces, so 17
    // - 12 + 1 = 6 faces. The spacing is uneven so that each cell has a centre of its own.
    std::vector<Seg> segs;
    for (double x : {0.0, 3000.0, 7000.0, 9000.0})
        segs.push_back({x, 0, x, 8000});
    for (double y : {0.0, 5000.0, 8000.0})
        segs.push_back({0, y, 9000, y});
    const TPol pol = find(segs);
    ASSERT_EQ(pol.DGiac.size(), 6u);
    std::vector<std::pair<double, double>> centres;
    for (const TDaGiac& g : pol.DGiac) {
        EXPECT_EQ(g.Dinh.size(), 5u);
        centres.push_back({g.Tam.X, g.Tam.Y});
    }
    std::sort(centres.begin(), centres.end());
    const std::vector<std::pair<double, double>> expected = {{1500, 2500}, {1500, 6500}, {5000, 2500},
                                                             {5000, 6500}, {8000, 2500}, {8000, 6500}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(centres[i].first, expected[i].first, coordTol);
        EXPECT_NEAR(centres[i].second, expected[i].second, coordTol);
    }
}

// A storey of 30 x 30 bays drawn span by span, with both diagonals drawn whole across it: each diagonal
// bay becomes two triangles, every other bay one face (long lines among many short ones, nodes shared by
// up to eight lines).
TEST(clsTimPoly, ManySpansAndTwoLongDiagonals) {
    std::vector<Seg> segs;
    // Each pass adds one vertical and one horizontal span, so no span is given twice: 31 x 30 x 2
    // = 1860 short lines before the diagonals.
    for (int i = 0; i <= 30; ++i)
        for (int j = 0; j < 30; ++j) {
            segs.push_back({i * 1000.0, j * 1000.0, i * 1000.0, (j + 1) * 1000.0});
            segs.push_back({j * 1000.0, i * 1000.0, (j + 1) * 1000.0, i * 1000.0});
        }
    segs.push_back({0, 0, 30000, 30000});
    segs.push_back({0, 30000, 30000, 0});
    const TPol pol = find(segs);
    // The diagonals cross at the node (15000, 15000) and share no bay, so they divide 30 + 30 = 60
    // of the 900 bays: 840 whole bays and 120 triangles make 960.
    ASSERT_EQ(pol.DGiac.size(), 960u);
    int triangles = 0;
    for (const TDaGiac& g : pol.DGiac) {
        // Three corners and the closing repeat make four entries.
        triangles += g.Dinh.size() == 4;
        EXPECT_TRUE(g.Dinh.size() == 4 || g.Dinh.size() == 5);
    }
    EXPECT_EQ(triangles, 120);
}

// An L-shaped bay: the centroid is the area-weighted mean of its two rectangles.
TEST(clsTimPoly, LShapedBayHasItsAreaCentroid) {
    const TPol pol = find({{0, 0, 6000, 0},
                           {6000, 0, 6000, 2000},
                           {6000, 2000, 2000, 2000},
                           {2000, 2000, 2000, 5000},
                           {2000, 5000, 0, 5000},
                           {0, 5000, 0, 0}});
    ASSERT_EQ(pol.DGiac.size(), 1u);
    // 6000 x 2000 at (3000, 1000) and 2000 x 3000 at (1000, 3500)
    const double a1 = 12e6, a2 = 6e6;
    // (12 x 3000 + 6 x 1000) / 18 = 2333.3, whereas the plain mean of the six corners would be
    // 2666.7, so the test tells the two apart. The thirds are not exact in binary, hence the wider
    // tolerance.
    EXPECT_NEAR(pol.DGiac[0].Tam.X, (a1 * 3000 + a2 * 1000) / (a1 + a2), 1e-6);
    EXPECT_NEAR(pol.DGiac[0].Tam.Y, (a1 * 1000 + a2 * 3500) / (a1 + a2), 1e-6);
    EXPECT_EQ(pol.DGiac[0].Dinh.size(), 7u);
}

// A line hanging into the bay from the middle of the bottom side, free at its top end.
TEST(clsTimPoly, FreeLineEndGivesNoOutlineSpike) {
    // The ring passes the foot of the hanging line on the way in and on the way out and starts
    // there too: four corners, the foot twice, the free end once and the closing repeat make eight
    // entries.
    const TPol pol = find(plus(rectangle(0, 0, 6000, 4000), {{3000, 0, 3000, 2000}}));
    ASSERT_EQ(pol.DGiac.size(), 1u);
    const TDaGiac& g = pol.DGiac[0];
    // Round the rectangle and out and back along the hanging line, closing repeat included.
    ASSERT_EQ(g.Dinh.size(), 8u);
    EXPECT_EQ(std::count_if(g.Dinh.begin(), g.Dinh.end(), [](const TPoint& p) { return p.X == 3000 && p.Y == 2000; }),
              1);
    // The band closes 1.5 units beyond the free end instead of at the far crossing of its two offsets
    // (which lies at (3000, 7994), outside the bay): every outline point stays inside the bay.
    const std::vector<TPoint> offsets = {{2998, 2},    {2, 2},          {2, 3998}, {5998, 3998},
                                         {5998, 2},    {3002, 2},       {3000, 2001.5}, {2998, 2}};
    ASSERT_EQ(g.DinhOffset.size(), offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        EXPECT_NEAR(g.DinhOffset[i].X, offsets[i].X, coordTol) << i;
        EXPECT_NEAR(g.DinhOffset[i].Y, offsets[i].Y, coordTol) << i;
    }
    // The way out and back along the hanging line encloses no area, so the centroid is that of the
    // plain rectangle.
    EXPECT_NEAR(g.Tam.X, 3000, coordTol);
    EXPECT_NEAR(g.Tam.Y, 2000, coordTol);
}

} // namespace
