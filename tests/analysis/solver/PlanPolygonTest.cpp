// Plan polygons of the slab panels: overlaps, clipping, kernels, points inside and the nesting of faces.
#include "analysis/solver/PlanPolygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using kp::KDiem;
using namespace kp::solver;

namespace {

constexpr double kAreaTolerance = 1e-9;

PlanRing ring(std::vector<std::pair<double, double>> corners) {
    PlanRing r;
    for (const auto& [x, y] : corners)
        r.push_back({x, y, 0.0});
    return r;
}

PlanRing reversed(PlanRing r) {
    std::reverse(r.begin(), r.end());
    return r;
}

const PlanRing square = ring({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
// 6 x 6 less the 3 x 3 corner at the top right.
const PlanRing ell = ring({{0, 0}, {6, 0}, {6, 3}, {3, 3}, {3, 6}, {0, 6}});
// 6 x 6 less a 2 x 4 notch from the top middle.
const PlanRing you = ring({{0, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 2}, {2, 2}, {2, 6}, {0, 6}});

} // namespace

// The overlap of two rings, whichever way round they run, with edges shared on the same side, on either
// side, crossing and touching at a corner.
TEST(PlanPolygon, OverlapAreaOfTwoRings) {
    struct Case {
        std::string what;
        PlanRing a, b;
        double area;
    };
    const std::vector<Case> cases = {
        {"the same square", square, square, 16},
        {"the same square the other way round", square, reversed(square), 16},
        {"neighbours sharing an edge", square, ring({{4, 0}, {8, 0}, {8, 4}, {4, 4}}), 0},
        {"a half sharing three edges", square, ring({{0, 0}, {2, 0}, {2, 4}, {0, 4}}), 8},
        {"crossing squares", square, ring({{2, 1}, {6, 1}, {6, 3}, {2, 3}}), 4},
        {"touching at a corner", square, ring({{4, 4}, {6, 4}, {6, 6}, {4, 6}}), 0},
        {"a square inside", ring({{0, 0}, {6, 0}, {6, 6}, {0, 6}}), ring({{2, 2}, {4, 2}, {4, 4}, {2, 4}}), 4},
        {"apart", square, ring({{10, 10}, {12, 10}, {12, 12}}), 0},
        {"an L over a square on its notch", ell, ring({{2, 2}, {5, 2}, {5, 5}, {2, 5}}), 9 - 4},
        {"a U over the bar across its notch", you, ring({{0, 3}, {6, 3}, {6, 5}, {0, 5}}), 12 - 4},
        {"an L and a U", ell, you, 36 - (9 + 8 - 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(overlapArea(c.a, c.b), c.area, kAreaTolerance);
        EXPECT_NEAR(overlapArea(c.b, c.a), c.area, kAreaTolerance);
    }
}

// A traced panel with an extra corner on an edge of the drawn outline, the outline a fraction of a
// millimetre off the panel's nodes, turned to the axes and placed far from the origin (thousandths of a
// metre, as the subdivision passes them): the overlap is the panel's area, less at most the strip
// between the two outlines.
TEST(PlanPolygon, OverlapOfAPanelWithAnExtraCornerOnTheOutlineIsThePanel) {
    constexpr double w = 5500, h = 3600; // 19.8 square metres
    for (const double ox : {0.0, 512345.6}) {
        const double oy = ox == 0.0 ? 0.0 : -287910.0;
        for (int step = 0; step <= 180; ++step) {
            const double a = step * 0.5 * 3.14159265358979323846 / 180;
            SCOPED_TRACE(testing::Message() << "turned by " << step * 0.5 << " degrees, at " << ox);
            auto at = [&](double x, double y) {
                return KDiem{ox + x * std::cos(a) - y * std::sin(a), oy + x * std::sin(a) + y * std::cos(a), 0.0};
            };
            // The panel: its corners and one on the lower edge (a beam of the next bay ending there).
            const PlanRing panel = {at(0, 0), at(2200, 0), at(w, 0), at(w, h), at(0, h)};
            // The outline drawn on four corners, each off its node by under a millimetre.
            const PlanRing outline = {at(0.6, -0.7), at(w - 0.4, 0.8), at(w + 0.7, h - 0.5), at(-0.8, h + 0.3)};
            const double strip = 2 * (w + h) * 1.0;
            for (const auto& [p, q] :
                 {std::pair{panel, outline}, std::pair{outline, panel}, std::pair{reversed(panel), outline}}) {
                const double overlap = overlapArea(p, q);
                EXPECT_GT(overlap, w * h - strip);
                EXPECT_LE(overlap, w * h + 1e-6 * w * h);
            }
            // Exactly on the nodes, the overlap is the panel.
            EXPECT_NEAR(overlapArea(panel, {at(0, 0), at(w, 0), at(w, h), at(0, h)}), w * h, 1e-6 * w * h);
            if (HasFailure())
                return;
        }
    }
}

TEST(PlanPolygon, ClippingByAConvexRingKeepsTheOverlap) {
    const PlanRing triangle = ring({{0, 0}, {4, 0}, {2, 2}});
    EXPECT_NEAR(std::fabs(signedArea(clipToConvex(ring({{1, 0}, {3, 0}, {3, 3}, {1, 3}}), triangle))), 4 - 1,
                kAreaTolerance);
    EXPECT_NEAR(std::fabs(signedArea(clipToConvex(you, square))), 16 - 4, kAreaTolerance);
    EXPECT_TRUE(clipToConvex(ring({{10, 10}, {11, 10}, {11, 11}}), triangle).empty());
}

// The kernel is where every edge is seen from the inside: the L's lower left square; a U has none.
TEST(PlanPolygon, KernelOfAnLAndOfAU) {
    EXPECT_NEAR(signedArea(kernelOf(ell)), 9, kAreaTolerance);
    const KDiem c = areaCentroid(kernelOf(ell));
    EXPECT_NEAR(c.x, 1.5, kAreaTolerance);
    EXPECT_NEAR(c.y, 1.5, kAreaTolerance);
    EXPECT_NEAR(signedArea(kernelOf(square)), 16, kAreaTolerance);
    EXPECT_FALSE(signedArea(kernelOf(you)) > kAreaTolerance);
}

// A point inside: the centroid where it is inside and clear of the edges, else a point inside the ring
// and outside its holes.
TEST(PlanPolygon, InteriorPointAvoidsTheOutsideAndTheHoles) {
    const KDiem u = areaCentroid(you); // in the notch
    ASSERT_FALSE(insideRing(you, u.x, u.y));
    const KDiem p = interiorPoint(you, {}, u, 0.001);
    EXPECT_TRUE(insideRing(you, p.x, p.y));
    EXPECT_GT(distanceToRing(you, p.x, p.y), 0.001);

    const PlanRing big = ring({{0, 0}, {6, 0}, {6, 6}, {0, 6}});
    const PlanRing hole = ring({{2, 2}, {4, 2}, {4, 4}, {2, 4}});
    const KDiem q = interiorPoint(big, {hole}, areaCentroid(big), 0.001);
    EXPECT_TRUE(insideRing(big, q.x, q.y));
    EXPECT_FALSE(insideRing(hole, q.x, q.y));
    const KDiem centre = interiorPoint(square, {}, areaCentroid(square), 0.001);
    EXPECT_EQ(centre.x, 2.0);
    EXPECT_EQ(centre.y, 2.0);
}

// Faces of a level (thousandths of a metre): a bay, a ring inside it, a ring inside the ring, a bay beside.
TEST(PlanPolygon, NestedFacesFindTheFaceDirectlyAroundThem) {
    const std::vector<PlanRing> faces = {
        ring({{2000, 2000}, {4000, 2000}, {4000, 4000}, {2000, 4000}}),
        ring({{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}}),
        ring({{6000, 0}, {9000, 0}, {9000, 6000}, {6000, 6000}}),
        ring({{2500, 2500}, {3500, 2500}, {3500, 3500}, {2500, 3500}}),
    };
    std::vector<KDiem> centroids;
    for (const PlanRing& f : faces)
        centroids.push_back(areaCentroid(f));
    const FaceNesting n = nestFaces(faces, centroids);
    EXPECT_EQ(n.parent, (std::vector<int>{1, -1, -1, 0}));
    // The match points of the bay and the outer ring lie in them and outside the rings they enclose;
    // the others are their centroids.
    for (const auto& [outer, inner] : {std::pair{1, 0}, std::pair{0, 3}}) {
        const KDiem& m = n.matchPoint[static_cast<std::size_t>(outer)];
        EXPECT_TRUE(insideRing(faces[static_cast<std::size_t>(outer)], m.x, m.y));
        EXPECT_FALSE(insideRing(faces[static_cast<std::size_t>(inner)], m.x, m.y));
    }
    for (std::size_t i : {2u, 3u}) {
        EXPECT_EQ(n.matchPoint[i].x, centroids[i].x);
        EXPECT_EQ(n.matchPoint[i].y, centroids[i].y);
    }
}

// A 5 x 4 m panel in thousandths of a metre, turned 41 degrees about the site coordinates (587,123.456,
// 1,168,234.567 m): its area and its overlap with itself and with its half are those at the origin, to
// a hundredth of a square millimetre (products of coordinates there are about 7e17, whose doubles step by
// 128).
TEST(PlanPolygon, AreasAtSiteCoordinatesAreThoseAtTheOrigin) {
    const double g = 41 * 3.14159265358979323846 / 180;
    auto turned = [&](const PlanRing& r) {
        PlanRing out;
        for (const KDiem& p : r)
            out.push_back({587123456 + p.x * std::cos(g) - p.y * std::sin(g),
                           1168234567 + p.x * std::sin(g) + p.y * std::cos(g), 0.0});
        return out;
    };
    const PlanRing panel = ring({{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}});
    const PlanRing half = ring({{0, 0}, {2500, 0}, {2500, 4000}, {0, 4000}});
    const PlanRing triangle = ring({{0, 0}, {5000, 4000}, {0, 4000}});
    for (const PlanRing* r : {&panel, &half, &triangle})
        EXPECT_NEAR(signedArea(turned(*r)), signedArea(*r), 1e-2);
    EXPECT_NEAR(overlapArea(turned(panel), turned(half)), 10e6, 1e-2);
    EXPECT_NEAR(overlapArea(turned(panel), turned(triangle)), 10e6, 1e-2);
}
