/*
 * Checks the geometry of points, members and plan polygons: points on a line, members running
 * straight on, crossings, points on a corner's bisector, and containment in a polygon or window.
 * The member tests first fill a Model with nodes and members. Members refer to nodes by the number
 * given to addNode, but the tested functions take members by their position in MangThanh, counted
 * from 0. Crossing points come back through reference arguments, as float from InterSection and as
 * double from GiaoDiemHaiThanh, beside a bool that says whether the members really meet.
 */
#include "shared/geometry/GeometryTests.h"
#include "shared/model/NameIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace kp {
namespace {

constexpr double Metres = 1000; // HSmm of a model in metres
constexpr double PointTolerance = 1e-5; // m, on constructed points

void addNode(Model& m, int ten, double x, double y, double z) {
    T3DPoint n;
    n.Ten = ten;
    n.x = x;
    n.y = y;
    n.z = z;
    m.MangNut.push_back(n);
}

// start and stop are the numbers given to addNode. Nothing checks them here, so a test can make a
// member end at a node that is not in the model.
void addMember(Model& m, int ten, int start, int stop) {
    TGraphLine t;
    t.Ten = ten;
    t.StartPoint = start;
    t.StopPoint = stop;
    m.MangThanh.push_back(t);
}

struct LineCase {
    const char* name;
    float x, y, z;       // the point
    float x1, y1, z1;    // point 1
    float x2, y2, z2;    // point 2
    bool onLine;
};

class OnLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(OnLine, WithinOneMillimetreInEachCoordinate) {
    const LineCase& c = GetParam();
    EXPECT_EQ(KiemtraDuongthang(c.x, c.y, c.z, c.x1, c.y1, c.z1, c.x2, c.y2, c.z2, Metres), c.onLine);
}

// The line has no ends: x = 11 passes although point 2 stands at 6. A line with no extent in X and
// Y has to take its parameter from Z, here 7.5 / 3 = 2.5. The sloping point stands at 3/4 of every
// extent. In the last case the points are 0.5 mm apart, too close to give a direction. gtest
// builds test names from these names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnLine,
    ::testing::Values(LineCase{"FiveMetresBeyondPointTwo", 11, 0, 0, 0, 0, 0, 6, 0, 0, true},
                      LineCase{"TwoMillimetresBesideALineAlongX", 3, 0.002f, 0, 0, 0, 0, 6, 0, 0, false},
                      LineCase{"HalfAMillimetreBesideALineAlongX", 3, 0.0005f, 0, 0, 0, 0, 6, 0, 0, true},
                      LineCase{"VerticalLineTakesTheParameterFromZ", 2, 3, 7.5f, 2, 3, 0, 2, 3, 3, true},
                      LineCase{"VerticalLineOffInX", 2.01f, 3, 7.5f, 2, 3, 0, 2, 3, 3, false},
                      LineCase{"SlopingLine", 3, 1.5f, 0.75f, 0, 0, 0, 4, 2, 1, true},
                      LineCase{"CoincidingDefiningPointsDefineNoLine", 0, 0, 0, 1, 1, 1, 1, 1, 1.0005f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OnLineWithDeviation, UsesTheCallersTolerance) {
    // 80 mm off a line along X: outside one millimetre, inside the 100 mm of the beam-joining command.
    EXPECT_FALSE(KiemtraDuongthang(3, 0.08f, 0, 0, 0, 0, 6, 0, 0, Metres));
    // The last argument is the allowed deviation in metres, not the factor to millimetres that
    // KiemtraDuongthang takes: 0.08 is within 0.1, 0.12 is not.
    EXPECT_TRUE(KiemtraDuongthangkhighepdam(3, 0.08f, 0, 0, 0, 0, 6, 0, 0, 0.1f));
    EXPECT_FALSE(KiemtraDuongthangkhighepdam(3, 0.12f, 0, 0, 0, 0, 6, 0, 0, 0.1f));
}

struct InLineCase {
    const char* name;
    double x3, y3, z3; // far end of member 2 (member 1 runs from (0,0,0) to (6,0,0))
    bool reversed;     // member 2 drawn towards member 1
    bool inLine;
};

class MembersInLine : public ::testing::TestWithParam<InLineCase> {};

TEST_P(MembersInLine, MemberOnesEndLiesOnTheLineToMemberTwosFarNode) {
    const InLineCase& c = GetParam();
    Model m;
    addNode(m, 1, 0, 0, 0);
    addNode(m, 2, 6, 0, 0);
    addNode(m, 3, c.x3, c.y3, c.z3);
    addMember(m, 10, 1, 2);
    if (c.reversed) {
        // Drawn this way the shared node 2 is the stop point, so the far node has to be recognised
        // at either end of the member.
        addMember(m, 11, 3, 2);
    } else {
        addMember(m, 11, 2, 3);
    }
    // The overload without an index and the one given a NameIndex must agree on every case.
    EXPECT_EQ(Kiemtra2ThanhThangHang(m, 0, 1, Metres), c.inLine);
    EXPECT_EQ(Kiemtra2ThanhThangHang(m, NameIndex(m.MangNut), 0, 1, Metres), c.inLine);
}

// The deviation is measured at node 2, not at the far node. With node 3 at (12, 0.016, 0) the line
// from node 1 passes x = 6 at y = 0.008, so node 2 is 8 mm off and still in line; with 0.048 it is
// 24 mm off and is not.
INSTANTIATE_TEST_SUITE_P(Cases, MembersInLine,
                         ::testing::Values(InLineCase{"EndToEnd", 12, 0, 0, false, true},
                                           InLineCase{"EndToEndDrawnBack", 12, 0, 0, true, true},
                                           InLineCase{"RightAngle", 6, 5, 0, false, false},
                                           InLineCase{"EightMillimetresOffStillStraight", 12, 0.016, 0, false, true},
                                           InLineCase{"TwentyFourMillimetresOffIsNot", 12, 0.048, 0, false, false},
                                           InLineCase{"FarNodeOnTheStartGivesNoLine", 0, 0, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MembersInLine, MissingMemberOrNodeIsNotInLine) {
    Model m;
    addNode(m, 1, 0, 0, 0);
    addNode(m, 2, 6, 0, 0);
    addMember(m, 10, 1, 2);
    // Node 99 does not exist, so this member has no far end to test.
    addMember(m, 11, 2, 99);
    EXPECT_FALSE(Kiemtra2ThanhThangHang(m, 0, 1, Metres));
    // Position 5 is past the two members in the list; the answer is false, not an access out of
    // range.
    EXPECT_FALSE(Kiemtra2ThanhThangHang(m, 0, 5, Metres));
}

// Member numbers run from 1 but the calls use positions from 0, so InterSection(m, 0, 5, ...)
// tests member 1 against member 6. Inserting a member before the others would shift every call
// below.
class Crossing : public ::testing::Test {
protected:
    Model m;
    void SetUp() override {
        addNode(m, 1, 0, 0, 3);
        addNode(m, 2, 6, 0, 3);
        addNode(m, 3, 2, -2, 3);
        addNode(m, 4, 2, 2, 3);
        addNode(m, 5, 8, -2, 3);
        addNode(m, 6, 8, 2, 3);
        addNode(m, 7, 0, 1, 3);
        addNode(m, 8, 6, 1, 3);
        addNode(m, 9, 3, 0, 0);
        addNode(m, 10, 3, 0, 6);
        addMember(m, 1, 1, 2);  // along X
        addMember(m, 2, 3, 4);  // across it at x = 2
        addMember(m, 3, 5, 6);  // across its line beyond its end
        addMember(m, 4, 7, 8);  // parallel
        addMember(m, 5, 2, 6);  // sharing node 2
        addMember(m, 6, 9, 10); // vertical through (3, 0, 3)
    }
};

TEST_F(Crossing, TwoMembersInOnePlanLevelMeetAtTheirCrossing) {
    float x = 0, y = 0, z = 0;
    ASSERT_TRUE(InterSection(m, 0, 1, x, y, z, Metres));
    EXPECT_NEAR(x, 2, PointTolerance);
    EXPECT_NEAR(y, 0, PointTolerance);
    EXPECT_NEAR(z, 3, PointTolerance);
}

TEST_F(Crossing, LinesCrossingOutsideAMemberGiveFalseButThePoint) {
    float x = 0, y = 0, z = 0;
    // The lines meet at x = 8, two metres past the end of member 1 at x = 6. The point is written
    // although the result is false, so filled coordinates do not prove that the members meet.
    EXPECT_FALSE(InterSection(m, 0, 2, x, y, z, Metres));
    EXPECT_NEAR(x, 8, PointTolerance);
    EXPECT_NEAR(y, 0, PointTolerance);
}

TEST_F(Crossing, ParallelMembersLeaveThePointAlone) {
    // The odd start value shows whether the function writes anything: parallel lines must leave
    // all three arguments as they were.
    float x = -7, y = -7, z = -7;
    EXPECT_FALSE(InterSection(m, 0, 3, x, y, z, Metres));
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, -7);
    EXPECT_EQ(z, -7);
}

TEST_F(Crossing, MembersSharingANodeMeetThere) {
    float x = 0, y = 0, z = 0;
    // The shared node (6, 0, 3) is the stop point of one member and the start point of the other,
    // so a crossing exactly at an end counts as on the member.
    ASSERT_TRUE(InterSection(m, 0, 4, x, y, z, Metres));
    EXPECT_NEAR(x, 6, PointTolerance);
    EXPECT_NEAR(y, 0, PointTolerance);
}

TEST_F(Crossing, AnElevationIsSolvedInAnotherPlane) {
    float x = 0, y = 0, z = 0;
    // Both members lie in the plane y = 0. Seen in plan the vertical one shrinks to the point (3,
    // 0), so the crossing has to come from X and Z.
    ASSERT_TRUE(InterSection(m, 0, 5, x, y, z, Metres));
    EXPECT_NEAR(x, 3, PointTolerance);
    EXPECT_NEAR(z, 3, PointTolerance);
}

// The crossing of the slab rebuild's virtual nodes far from the origin: two beams of a grid turned 41
// degrees crossing at a point of a bay, near the origin, at 51/59 km and at 587/1,168 km. The double
// crossing lands on the point within a micrometre everywhere; the float one is centimetres off far out.
TEST(CrossingFarOut, InDoublePrecisionLandsOnTheCrossingAsNearTheOrigin) {
    const double g = 41 * 3.14159265358979323846 / 180;
    const double goc[][2] = {{0, 0}, {51234.5, 59876.25}, {587123.456, 1168234.567}};
    for (const auto& o : goc) {
        SCOPED_TRACE(o[0]);
        // Turns bay coordinates by the angle g about the bay's origin, then shifts them to the
        // site origin. The expected point goes through the same function as the nodes, so both
        // carry the same rounding.
        auto diem = [&](double x, double y) {
            return std::pair{o[0] + x * std::cos(g) - y * std::sin(g), o[1] + x * std::sin(g) + y * std::cos(g)};
        };
        Model m;
        // Beam 1 runs along y = 4.2 and beam 2 along x = 2.9, so they cross at (2.9, 4.2), inside
        // both.
        const std::pair<double, double> p[] = {diem(0, 4.2), diem(6.6, 4.2), diem(2.9, 0), diem(2.9, 5.4)};
        for (int i = 0; i < 4; ++i) addNode(m, i + 1, p[i].first, p[i].second, 3.3);
        addMember(m, 1, 1, 2);
        addMember(m, 2, 3, 4);
        const NameIndex nut(m.MangNut);
        double x = 0, y = 0, z = 0;
        ASSERT_TRUE(GiaoDiemHaiThanh(m, nut, 0, 1, x, y, z, Metres));
        const auto c = diem(2.9, 4.2);
        EXPECT_NEAR(x, c.first, 1e-6);
        EXPECT_NEAR(y, c.second, 1e-6);
        EXPECT_NEAR(z, 3.3, 1e-9);
    }
}

// The rebuild's crossings on a plan turned 41 degrees about the site coordinates (587,123.456, 1,168,234.567):
// the point is where the members cross to a hundredth of a millimetre (a float there is 6 to 12 cm), and
// members whose ends stand at one place (two nodes, as after a node moved onto another) meet there.
TEST(CrossingAtSiteCoordinates, MembersCrossWhereTheyDo) {
    const double g = 41 * 3.14159265358979323846 / 180, x0 = 587123.456, y0 = 1168234.567;
    auto dat = [&](Model& m, int ten, double x, double y) {
        addNode(m, ten, x0 + x * std::cos(g) - y * std::sin(g), y0 + x * std::sin(g) + y * std::cos(g), 10.2);
    };
    Model m;
    dat(m, 1, 0, 0);
    dat(m, 2, 6, 0);
    dat(m, 3, 2.3, -2);
    dat(m, 4, 2.3, 2);
    dat(m, 5, 6, 0); // where node 2 stands
    dat(m, 6, 6, 4);
    addMember(m, 1, 1, 2);
    addMember(m, 2, 3, 4);
    addMember(m, 3, 5, 6);
    // thanh is the position of the member crossed with member 0; x and y are the expected point
    // before turning and shifting.
    struct Ca {
        int thanh;
        double x, y;
    } const ca[] = {{1, 2.3, 0}, {2, 6, 0}};
    const NameIndex nut(m.MangNut);
    for (const Ca& c : ca) {
        double x = 0, y = 0, z = 0;
        ASSERT_TRUE(GiaoDiemHaiThanh(m, nut, 0, c.thanh, x, y, z, Metres)) << c.thanh;
        EXPECT_NEAR(x, x0 + c.x * std::cos(g) - c.y * std::sin(g), 1e-5) << c.thanh;
        EXPECT_NEAR(y, y0 + c.x * std::sin(g) + c.y * std::cos(g), 1e-5) << c.thanh;
        // All nodes share one level, so the height must come back exactly, without rounding from
        // the interpolation.
        EXPECT_EQ(z, 10.2) << c.thanh;
    }
}

TEST(Bisector, RightAngleGivesThePointOnTheFortyFiveDegreeLine) {
    // Starts as true so that the check below proves the function cleared it.
    bool thang = true;
    // The arms are 4 and 2 long, so the bisector must not depend on their lengths. A distance of
    // √2 along the 45 degree line gives (1, 1).
    const KDiem p = TimDiemQuaDuongPhanGiac({4, 0, 0}, {0, 0, 0}, {0, 2, 0}, std::sqrt(2.0), thang);
    EXPECT_FALSE(thang);
    EXPECT_NEAR(p.x, 1, PointTolerance);
    EXPECT_NEAR(p.y, 1, PointTolerance);
}

TEST(Bisector, StraightCornerAndCoincidingPointsHaveNone) {
    bool thang = false;
    TimDiemQuaDuongPhanGiac({0, 0, 0}, {2, 0, 0}, {4, 0, 0}, 1, thang);
    EXPECT_TRUE(thang);
    // Reset, or the result of the first call would make the second check pass. Here the first
    // point coincides with the corner, which is reported the same way as a straight corner.
    thang = false;
    TimDiemQuaDuongPhanGiac({2, 0, 0}, {2, 0, 0}, {4, 0, 0}, 1, thang);
    EXPECT_TRUE(thang);
}

TEST(PlanPolygon, PointInsideOutsideAndEmpty) {
    const std::vector<KDiem> square{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
    EXPECT_TRUE(IsPtInPolygon(square, {2, 2, 0, 0}));
    EXPECT_FALSE(IsPtInPolygon(square, {5, 2, 0, 0}));
    EXPECT_FALSE(IsPtInPolygon({}, {0, 0, 0, 0}));
}

TEST(PlanPolygon, WindowHoldsVerticesOnItsEdge) {
    const std::vector<KDiem> tri{{0, 0, 0}, {4, 0, 0}, {2, 3, 0}};
    EXPECT_TRUE(IsPolyInwindow(tri, {0, 0, 0, 0}, {4, 3, 0, 0}));
    // The top vertex stands at y = 3: a window up to 3 holds it on its edge, one up to 2.9 does
    // not.
    EXPECT_FALSE(IsPolyInwindow(tri, {0, 0, 0, 0}, {4, 2.9, 0, 0}));
    // An empty polygon has no vertex outside the window and so counts as inside, whereas
    // IsPtInPolygon gives false for an empty polygon.
    EXPECT_TRUE(IsPolyInwindow({}, {0, 0, 0, 0}, {1, 1, 0, 0}));
}

} // namespace
} // namespace kp
