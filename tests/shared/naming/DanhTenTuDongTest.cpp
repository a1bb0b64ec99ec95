#include "shared/naming/DanhTenTuDong.h"

#include "GridModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

namespace kp {
namespace {

using test::GridModel;
using test::Metres;

struct Names {
    std::string TenDamMe, TenTD, TenCotMe, TenNhomDam;
};

struct Expected {
    double x1, y1, z1, x2, y2, z2; // the member's ends
    const char* TenDamMe;          // nullptr: not checked
    const char* TenTD;
    const char* TenCotMe;
};

void expectNames(GridModel& g, const std::vector<Expected>& table) {
    for (const Expected& e : table) {
        const int i = g.find(e.x1, e.y1, e.z1, e.x2, e.y2, e.z2);
        ASSERT_GE(i, 0) << "no member " << e.x1 << "," << e.y1 << "," << e.z1;
        const TGraphLine& t = g.at(i);
        const std::string where = "member from (" + std::to_string(e.x1) + ", " + std::to_string(e.y1) + ", " +
                                  std::to_string(e.z1) + ")";
        if (e.TenDamMe) {
            EXPECT_EQ(t.TenDamMe, e.TenDamMe) << where;
        }
        if (e.TenTD) {
            EXPECT_EQ(t.TenTD, e.TenTD) << where;
        }
        if (e.TenCotMe) {
            EXPECT_EQ(t.TenCotMe, e.TenCotMe) << where;
        }
    }
}

// Two by two bays on axes 1, 2, 3 (x) and A, B, C (y), two storeys.
GridModel twoByTwo() {
    GridModel g;
    g.axesX({{"1", 0}, {"2", 6}, {"3", 12}}).axesY({{"A", 0}, {"B", 5}, {"C", 10}}).storeys({0, 3.6, 7.2});
    g.frame({0, 6, 12}, {0, 5, 10}, {0, 3.6, 7.2});
    return g;
}

TEST(DanhTenTuDong, NamesBeamsAndColumnsOfAFrameFromItsAxes) {
    GridModel g = twoByTwo();
    DanhTenTuDong(g.m, 0, true, Metres);
    expectNames(g, {
                       {0, 0, 3.6, 6, 0, 3.6, "DS A-T1", "DS A-T1-1", nullptr},
                       {6, 0, 3.6, 12, 0, 3.6, "DS A-T1", "DS A-T1-2", nullptr},
                       {0, 5, 7.2, 6, 5, 7.2, "DS B-T2", "DS B-T2-1", nullptr},
                       {0, 0, 3.6, 0, 5, 3.6, "DS 1-T1", "DS 1-T1-1", nullptr},
                       {12, 5, 7.2, 12, 10, 7.2, "DS 3-T2", "DS 3-T2-2", nullptr},
                       {0, 0, 0, 0, 0, 3.6, nullptr, "C 1A-T1", "C 1A"},
                       {0, 0, 3.6, 0, 0, 7.2, nullptr, "C 1A-T2", "C 1A"},
                       {12, 10, 3.6, 12, 10, 7.2, nullptr, "C 3C-T2", "C 3C"},
                   });
}

TEST(DanhTenTuDong, LinesWithoutANamedAxisAreNumberedPerDirection) {
    // Axis 1 at x = 0 and axis A at y = 0 only; the other lines x = 2, 4, 6 are "Y 1" to "Y 3" and the
    // lines y = 2, 4, 6 are "X 1" to "X 3".
    GridModel g;
    g.axesX({{"1", 0}}).axesY({{"A", 0}}).storeys({0, 3, 6});
    g.member(0, 6, 0, 0, 6, 3); // axis 1, virtual y line 3
    g.member(6, 0, 0, 6, 0, 3); // virtual x line 3, axis A
    g.member(6, 6, 0, 6, 6, 3); // virtual both ways: a number of its own per piece
    g.member(6, 6, 3, 6, 6, 6);
    g.member(0, 2, 3, 2, 2, 3); // beam along X on the first virtual y line
    g.member(2, 4, 3, 4, 4, 3); // on the second, two virtual x lines crossed
    DanhTenTuDong(g.m, 0, true, Metres);
    expectNames(g, {
                       {0, 6, 0, 0, 6, 3, nullptr, "CKT 13-T1", "CKT 13"},
                       {6, 0, 0, 6, 0, 3, nullptr, "CKT A3-T1", "CKT A3"},
                       {6, 6, 0, 6, 6, 3, nullptr, "CKT 1-T1", "CKT 1"},
                       {6, 6, 3, 6, 6, 6, nullptr, "CKT 2-T2", "CKT 2"},
                       {0, 2, 3, 2, 2, 3, "DSX 1-T1", "DSX 1-T1", nullptr},
                       {2, 4, 3, 4, 4, 3, "DSX 2-T1", "DSX 2-T1", nullptr},
                   });
}

TEST(DanhTenTuDong, SpansSplitIntoSeparateBeamsWhereTheyDoNotMeet) {
    GridModel g;
    g.axesX({{"1", 0}}).axesY({{"A", 0}}).storeys({0, 3.6});
    g.member(0, 0, 0, 0, 0, 3.6); // the ground level is level 0
    // Stored out of order: the naming orders them along the line.
    g.member(24, 0, 3.6, 30, 0, 3.6);
    g.member(0, 0, 3.6, 6, 0, 3.6);
    g.member(18, 0, 3.6, 24, 0, 3.6);
    g.member(6, 0, 3.6, 12, 0, 3.6);
    DanhTenTuDong(g.m, -1, true, Metres);
    expectNames(g, {
                       {0, 0, 3.6, 6, 0, 3.6, "DS A-T1", "DS A-T1-1", nullptr},
                       {6, 0, 3.6, 12, 0, 3.6, "DS A-T1", "DS A-T1-2", nullptr},
                       {18, 0, 3.6, 24, 0, 3.6, "DS A-T1_1", "DS A-T1_1-1", nullptr},
                       {24, 0, 3.6, 30, 0, 3.6, "DS A-T1_1", "DS A-T1_1-2", nullptr},
                   });
}

TEST(DanhTenTuDong, AReversedSpanStartsASeparateBeamAndSoDoesTheNext) {
    GridModel g;
    g.axesY({{"A", 0}}).storeys({0, 3.6});
    g.member(0, 0, 0, 0, 0, 3.6);
    g.member(0, 0, 3.6, 6, 0, 3.6);
    g.member(12, 0, 3.6, 6, 0, 3.6);
    g.member(12, 0, 3.6, 18, 0, 3.6);
    DanhTenTuDong(g.m, 0, true, Metres);
    expectNames(g, {
                       {0, 0, 3.6, 6, 0, 3.6, "DS A-T1", "DS A-T1-1", nullptr},
                       {12, 0, 3.6, 6, 0, 3.6, "DS A-T1_1", "DS A-T1_1-1", nullptr},
                       {12, 0, 3.6, 18, 0, 3.6, "DS A-T1_2", "DS A-T1_2-1", nullptr},
                   });
}

TEST(DanhTenTuDong, ASingleSpanIsItsOwnParent) {
    GridModel g;
    g.axesY({{"A", 0}}).storeys({0, 3.6});
    g.member(0, 0, 0, 0, 0, 3.6);
    const int i = g.member(0, 0, 3.6, 6, 0, 3.6);
    DanhTenTuDong(g.m, 0, true, Metres);
    EXPECT_EQ(g.at(i).TenDamMe, "DS A-T1");
    EXPECT_EQ(g.at(i).TenTD, "DS A-T1");
}

struct ToleranceCase {
    const char* name;
    double dy;          // second beam's offset in y, project length unit (metres)
    const char* parent; // its parent name
};

class GridTolerance : public ::testing::TestWithParam<ToleranceCase> {};

TEST_P(GridTolerance, CoordinatesCloserThanOneMillimetreShareALine) {
    GridModel g;
    g.storeys({0, 3});
    g.member(0, 0, 0, 0, 0, 3);
    g.member(0, 0, 3, 6, 0, 3);
    const int i = g.member(20, GetParam().dy, 3, 26, GetParam().dy, 3);
    DanhTenTuDong(g.m, 0, true, Metres);
    EXPECT_EQ(g.at(i).TenDamMe, GetParam().parent);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridTolerance,
                         ::testing::Values(ToleranceCase{"PointFourMillimetresApart", 0.0004, "DSX 1-T1_1"},
                                           ToleranceCase{"TwoMillimetresApart", 0.002, "DSX 2-T1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DanhTenTuDong, OfTwoAxesOnOneLineTheFirstInTheArrayNamesIt) {
    GridModel g;
    g.axesY({{"B", 0.0005}, {"A", 0}}).storeys({0, 3});
    g.member(0, 0, 0, 0, 0, 3);
    const int i = g.member(0, 0, 3, 6, 0, 3);
    DanhTenTuDong(g.m, 0, true, Metres);
    EXPECT_EQ(g.at(i).TenDamMe, "DS B-T1");
}

TEST(DanhTenTuDong, WithoutAllNothingChanges) {
    GridModel g = twoByTwo();
    for (TGraphLine& t : g.m.MangThanh) {
        t.TenDamMe = t.TenTD = t.TenCotMe = t.TenNhomDam = "cũ";
    }
    DanhTenTuDong(g.m, 0, false, Metres);
    for (const TGraphLine& t : g.m.MangThanh) {
        EXPECT_EQ(t.TenDamMe + t.TenTD + t.TenCotMe + t.TenNhomDam, "cũcũcũcũ");
    }
}

// The sloping chains are numbered on from the horizontal ones, so that a horizontal and a sloping chain never
// share a name.
TEST(DanhTenTuDong, MembersAlongNeitherAxisAreChainedHorizontalThenSloping) {
    GridModel g;
    g.storeys({0, 3, 6});
    const int far = g.member(10, 0, 3, 13, 3, 3); // horizontal, askew, apart from the others
    const int a = g.member(3, 3, 3, 6, 6, 3);
    const int b = g.member(0, 0, 3, 3, 3, 3);
    const int s1 = g.member(23, 0, 3, 26, 0, 6); // sloping, collinear, meeting end to end
    const int s2 = g.member(20, 0, 0, 23, 0, 3);
    DanhTenTuDong(g.m, 0, true, Metres);
    const std::vector<std::tuple<int, const char*, const char*>> expected{
        {b, "DX 1", "DX 1-1"}, {a, "DX 1", "DX 1-2"}, {far, "DX 2", "DX 2-1"},
        {s2, "DX 3", "DX 3-1"}, {s1, "DX 3", "DX 3-2"}};
    for (const auto& [i, parent, own] : expected) {
        EXPECT_EQ(g.at(i).TenDamMe, parent) << i;
        EXPECT_EQ(g.at(i).TenNhomDam, parent) << i;
        EXPECT_EQ(g.at(i).TenTD, own) << i;
    }
}

// The frame of two by two bays with the node of axes B-2 at the first level moved 300 mm along x: the columns
// below and above it incline (sloping chains), the beams along axis 2 meeting it run askew (horizontal
// chains). Every member's own name is its own, and every chain's parent name belongs to one chain.
TEST(DanhTenTuDong, AMovedNodeLeavesEveryMemberNameUnique) {
    for (const double dx : {0.3, -0.3, 0.05}) {
        SCOPED_TRACE(dx);
        GridModel g = twoByTwo();
        for (T3DPoint& n : g.m.MangNut)
            if (std::fabs(n.x - 6) < 1e-9 && std::fabs(n.y - 5) < 1e-9 && std::fabs(n.z - 3.6) < 1e-9) n.x += dx;
        GanParallelVaTinhTrungDiem(g.m, -1, Metres);
        DanhTenTuDong(g.m, 0, true, Metres);
        std::map<std::string, int> own;
        std::map<std::string, std::set<bool>> chainKinds; // per DX parent: sloping or horizontal members
        int sloping = 0, askew = 0;
        for (std::size_t i = 0; i < g.m.MangThanh.size(); ++i) {
            const TGraphLine& t = g.m.MangThanh[i];
            EXPECT_EQ(++own[t.TenTD], 1) << "two members named " << t.TenTD;
            if (t.Parallel != 0) continue;
            const double za = g.m.MangNut[static_cast<std::size_t>(g.m.LayTTNut(t.StartPoint))].z;
            const double zb = g.m.MangNut[static_cast<std::size_t>(g.m.LayTTNut(t.StopPoint))].z;
            const bool doc = std::fabs(za - zb) > 1e-9;
            (doc ? sloping : askew)++;
            chainKinds[t.TenDamMe].insert(doc);
        }
        EXPECT_EQ(sloping, 2);
        EXPECT_EQ(askew, 2);
        for (const auto& [parent, kinds] : chainKinds) EXPECT_EQ(kinds.size(), 1u) << parent;
    }
}

TEST(DanhTenTuDong, AMidHeightLevelGivesEveryUpperBeamAFreshName) {
    GridModel g;
    g.axesX({{"1", 0}, {"2", 6}}).axesY({{"A", 0}}).storeys({0, 3.6, 7.2});
    g.member(0, 0, 0, 0, 0, 7.2);
    const int landing = g.member(0, 0, 1.8, 6, 0, 1.8);
    const int first = g.member(0, 0, 3.6, 6, 0, 3.6);
    const int second = g.member(0, 0, 7.2, 6, 0, 7.2);
    for (TGraphLine& t : g.m.MangThanh) {
        t.TenDamMe = "cũ";
    }
    DanhTenTuDong(g.m, 0, true, Metres);
    EXPECT_EQ(g.at(landing).TenDamMe, "DS A-T1");
    EXPECT_EQ(g.at(first).TenDamMe, "DS A-T2");
    EXPECT_EQ(g.at(second).TenDamMe, "DS A-T3");
}

TEST(DanhTenTuDong, AColumnDrawnDownwardsTakesItsStoreyFromItsLowerEnd) {
    GridModel g;
    g.axesX({{"1", 0}}).axesY({{"A", 0}}).storeys({0, 3.6, 7.2});
    g.member(0, 0, 3.6, 0, 0, 7.2);
    const int down = g.member(0, 0, 3.6, 0, 0, 0);
    for (TGraphLine& t : g.m.MangThanh) {
        t.TenTD = "cũ";
    }
    DanhTenTuDong(g.m, 0, true, Metres);
    EXPECT_EQ(g.at(down).TenTD, "C 1A-T1");
}

TEST(DanhTenTuDong, CentimetreModelsUseTheirOwnMillimetre) {
    GridModel g;
    g.storeys({0, 300});
    g.member(0, 0, 0, 0, 0, 300);
    g.member(0, 0, 300, 600, 0, 300);
    const int i = g.member(1000, 0.05, 300, 1600, 0.05, 300); // half a millimetre off
    const int j = g.member(2000, 0.2, 300, 2600, 0.2, 300);   // two millimetres off
    DanhTenTuDong(g.m, 0, true, 10);
    EXPECT_EQ(g.at(i).TenDamMe, "DSX 1-T1_1");
    EXPECT_EQ(g.at(j).TenDamMe, "DSX 2-T1");
}

} // namespace
} // namespace kp
