#include "shared/geometry/PlanFaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

namespace {

using kp::geometry::boundedFaces;
using kp::geometry::cutPlanLines;
using kp::geometry::PlanPoint;

std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// A face's corners: anticlockwise and no point twice.
void expectSimpleAnticlockwise(const std::vector<PlanPoint>& pts, const std::vector<int>& face) {
    EXPECT_EQ(std::set<int>(face.begin(), face.end()).size(), face.size());
    EXPECT_GT(kp::geometry::ringArea(pts, face), 0.0);
}

// A bay of four points with a line hanging into it from one side and a ring of four lines standing free
// inside: two faces (the bay and the ring), the hanging line in none, the bay's boundary without the
// hanging line and without the ring.
TEST(PlanFaces, HangingLinesAndFreeRingsBoundNoFaceOfTheirOwn) {
    const std::vector<PlanPoint> pts = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {3, 0}, {3, 1}, {2, 2}, {4, 2}, {4, 4}, {2, 4}};
    const std::vector<std::pair<int, int>> edges = {{0, 4}, {4, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5},
                                                    {6, 7}, {7, 8}, {8, 9}, {9, 6}, {0, 4}};
    const auto faces = boundedFaces(pts, edges);
    ASSERT_EQ(faces.size(), 2u);
    for (const auto& f : faces)
        expectSimpleAnticlockwise(pts, f);
    EXPECT_EQ(sorted(faces[0]), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(sorted(faces[1]), (std::vector<int>{6, 7, 8, 9}));
}

// A ring inside a bay touching it at one corner: the bay's boundary passes that corner twice and is split
// there; the ring is a face of its own.
TEST(PlanFaces, BoundaryTouchingItselfIsSplitAtThePoint) {
    const std::vector<PlanPoint> pts = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {3, 0}, {3, 2}, {1, 2}};
    // The ring 4-5-6 hangs from point 4 of the bay's bottom side.
    const std::vector<std::pair<int, int>> edges = {{0, 4}, {4, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 4}};
    const auto faces = boundedFaces(pts, edges);
    ASSERT_EQ(faces.size(), 2u);
    for (const auto& f : faces)
        expectSimpleAnticlockwise(pts, f);
    EXPECT_EQ(sorted(faces[0]), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(sorted(faces[1]), (std::vector<int>{4, 5, 6}));
}

// Four 5 x 4 panels drawn as six full-length lines through nine points, turned by every whole degree and
// rounded to a thousandth: the lines are cut at the points within the tolerance of them and the four
// faces are the four panels, each of four points, whatever the angle.
TEST(PlanFaces, FullLengthLinesOnATurnedGridGiveTheirPanelsAtEveryAngle) {
    for (int degrees = 0; degrees <= 90; ++degrees) {
        for (const bool rounded : {false, true}) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees" << (rounded ? ", rounded" : ""));
            const double a = degrees * std::numbers::pi / 180;
            std::vector<PlanPoint> pts;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    const double x = 5.0 * i, y = 4.0 * j;
                    PlanPoint p{3.21 + x * std::cos(a) - y * std::sin(a), -1.7 + x * std::sin(a) + y * std::cos(a)};
                    if (rounded)
                        p = {std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000};
                    pts.push_back(p);
                }
            const std::vector<std::pair<int, int>> lines = {{0, 2}, {3, 5}, {6, 8}, {0, 6}, {1, 7}, {2, 8}};
            const auto cut = cutPlanLines(pts, lines, 0.001);
            EXPECT_EQ(cut.points.size(), 9u); // no crossing point of its own
            EXPECT_EQ(cut.pieces.size(), 12u);
            const auto faces = boundedFaces(cut.points, cut.pieces);
            ASSERT_EQ(faces.size(), 4u);
            std::set<std::vector<int>> got;
            for (const auto& f : faces) {
                expectSimpleAnticlockwise(cut.points, f);
                got.insert(sorted(f));
            }
            EXPECT_EQ(got, (std::set<std::vector<int>>{{0, 1, 3, 4}, {1, 2, 4, 5}, {3, 4, 6, 7}, {4, 5, 7, 8}}));
        }
    }
}

// Where two lines cross with no point there, the crossing becomes a point; a point 0.8 of the tolerance
// off a line cuts it, one 1.2 off does not; a crossing 0.7 of the tolerance beside a point lying on both
// lines is that point.
TEST(PlanFaces, CutRule) {
    {
        const auto cut = cutPlanLines({{0, 0}, {4, 4}, {0, 4}, {4, 0}}, {{0, 1}, {2, 3}}, 0.001);
        ASSERT_EQ(cut.points.size(), 5u);
        EXPECT_NEAR(cut.points[4].x, 2, 1e-12);
        EXPECT_NEAR(cut.points[4].y, 2, 1e-12);
        EXPECT_EQ(cut.pieces.size(), 4u);
    }
    for (const auto& [off, pieces] : std::vector<std::pair<double, std::size_t>>{{0.0008, 2}, {0.0012, 1}}) {
        const auto cut = cutPlanLines({{0, 0}, {6, 0}, {3, off}}, {{0, 1}}, 0.001);
        EXPECT_EQ(cut.pieces.size(), pieces) << off;
    }
    {
        // Point 4 lies 0.0005 off both lines, 0.0007 from their crossing.
        const auto cut = cutPlanLines({{0, 0}, {6, 0}, {3, -3}, {3, 3}, {3.0005, 0.0005}}, {{0, 1}, {2, 3}}, 0.001);
        EXPECT_EQ(cut.points.size(), 5u);
        ASSERT_EQ(cut.pieces.size(), 4u);
        EXPECT_EQ(cut.pieces[0].second, 4);
        EXPECT_EQ(cut.pieces[2].second, 4);
    }
    {
        // A second point within the tolerance of the first stands for it.
        const auto cut = cutPlanLines({{0, 0}, {6, 0}, {0.0004, 0}, {0, 5}}, {{0, 1}, {2, 3}}, 0.001);
        ASSERT_EQ(cut.pieces.size(), 2u);
        EXPECT_EQ(cut.pieces[1].first, 0);
    }
}

TEST(PlanFaces, AreaCentroidAndInset) {
    const std::vector<PlanPoint> pts = {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 5}, {0, 5}};
    const std::vector<int> ring = {0, 1, 2, 3, 4, 5};
    EXPECT_NEAR(kp::geometry::ringArea(pts, ring), 18, 1e-12);
    const PlanPoint c = kp::geometry::ringCentroid(pts, ring);
    EXPECT_NEAR(c.x, (12 * 3 + 6 * 1) / 18.0, 1e-12);
    EXPECT_NEAR(c.y, (12 * 1 + 6 * 3.5) / 18.0, 1e-12);
    const auto in = kp::geometry::insetRing(pts, ring, 0.5);
    const std::vector<PlanPoint> want = {{0.5, 0.5}, {5.5, 0.5}, {5.5, 1.5}, {1.5, 1.5}, {1.5, 4.5}, {0.5, 4.5}};
    ASSERT_EQ(in.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_NEAR(in[k].x, want[k].x, 1e-12) << k;
        EXPECT_NEAR(in[k].y, want[k].y, 1e-12) << k;
    }
}

} // namespace
