#include "app/input/grid/ApplyGrids.h"

#include "GeneratorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kp {
namespace {

int nodesAt(const Model& m, double x, char dir) {
    return static_cast<int>(std::count_if(m.MangNut.begin(), m.MangNut.end(), [&](const T3DPoint& n) {
        const double v = dir == 'x' ? n.x : dir == 'y' ? n.y : n.z;
        return std::fabs(v - x) < 1e-9;
    }));
}

TEST(ApplySpanGrid, NodesFollowTheirAxesByIdThenTheListIsSortedWithSpacings) {
    ProjectTables p = test::generated(test::defaults());
    Model& m = p.model;
    std::vector<KTrucKT> x = m.MangTrucX;
    std::vector<KTrucKT> y = m.MangTrucY;
    // Axis ID 2 (x = 4) moves to 6; axis ID 3 (x = 8) moves to 4: nodes move once, by the axis they stood on.
    x[1].ToaDo = 6;
    x[2].ToaDo = 4;
    // A new axis with a fresh ID at 2.
    KTrucKT added = x[0];
    added.ID = 7;
    added.ToaDo = 2;
    x.push_back(added);
    ASSERT_TRUE(ApDungLuoiNhip(m, x, y, true));
    EXPECT_EQ(nodesAt(m, 6, 'x'), 36);
    EXPECT_EQ(nodesAt(m, 4, 'x'), 36);
    EXPECT_EQ(nodesAt(m, 8, 'x'), 0);
    EXPECT_EQ(nodesAt(m, 2, 'x'), 0);
    std::vector<double> at, gap;
    for (const KTrucKT& t : m.MangTrucX) {
        at.push_back(t.ToaDo);
        gap.push_back(t.KhoangCach);
    }
    EXPECT_EQ(at, (std::vector<double>{0, 2, 4, 6, 12, 16, 20}));
    EXPECT_EQ(gap, (std::vector<double>{2, 2, 2, 6, 4, 4, 0}));
    EXPECT_EQ(m.MangTrucY.size(), 6u);
}

TEST(ApplySpanGrid, WithoutNodeMovingOrWithAnEmptyListNothingElseChanges) {
    ProjectTables p = test::generated(test::defaults());
    Model& m = p.model;
    std::vector<KTrucKT> x = m.MangTrucX;
    x[0].ToaDo = -3;
    EXPECT_FALSE(ApDungLuoiNhip(m, x, {}, false));
    EXPECT_EQ(nodesAt(m, 0, 'x'), 36);
    EXPECT_EQ(m.MangTrucX[0].ToaDo, -3);
    EXPECT_EQ(m.MangTrucX[0].KhoangCach, 7);
    EXPECT_EQ(m.MangTrucY.size(), 6u);
}

TEST(ApplyStoreyGrid, NodesAndSlabCentresFollowTheStoreyOfTheSameId) {
    ProjectTables p = test::generated(test::defaults());
    Model& m = p.model;
    TShell s;
    s.Ten = 1;
    s.TamShell.z = 7.5;
    m.MangTam.push_back(s);
    std::vector<KTang> z = m.MangTang;
    // The storey at 7.5 (ID 3) rises to 8.0; a new storey is inserted above it with a fresh ID.
    z[2].ToaDo = 8.0;
    KTang extra;
    extra.ID = 7;
    extra.ToaDo = 9.0;
    z.insert(z.begin() + 3, extra);
    ASSERT_TRUE(ApDungLuoiTang(m, z, true));
    EXPECT_EQ(nodesAt(m, 8.0, 'z'), 36);
    EXPECT_EQ(nodesAt(m, 7.5, 'z'), 0);
    EXPECT_EQ(nodesAt(m, 11.1, 'z'), 36);
    EXPECT_EQ(m.MangTam[0].TamShell.z, 8.0);
    EXPECT_EQ(m.MangTang.size(), 7u);
    EXPECT_EQ(m.MangTang[3].ID, 7);

    EXPECT_FALSE(ApDungLuoiTang(m, {}, true));
    EXPECT_EQ(m.MangTang.size(), 7u);
}

// Changes of at most 0.001 move nothing; an axis without nodes moves alone; a node on a changed X axis and
// a changed Y axis moves once in each direction.
TEST(ApplySpanGrid, SmallChangesEmptyAxesAndCrossingAxes) {
    ProjectTables p = test::generated(test::defaults());
    Model& m = p.model;
    KTrucKT empty = m.MangTrucX.back();
    empty.ID = 9;
    empty.ToaDo = 30;
    m.MangTrucX.push_back(empty);
    std::vector<KTrucKT> x = m.MangTrucX;
    std::vector<KTrucKT> y = m.MangTrucY;
    x[0].ToaDo = 0.001; // within the tolerance
    x[1].ToaDo = 5;     // 4 -> 5
    x.back().ToaDo = 25; // no node stands on it
    y[1].ToaDo = 3;      // 4 -> 3
    ASSERT_TRUE(ApDungLuoiNhip(m, x, y, true));
    EXPECT_EQ(nodesAt(m, 0, 'x'), 36);
    EXPECT_EQ(nodesAt(m, 5, 'x'), 36);
    EXPECT_EQ(nodesAt(m, 4, 'x'), 0);
    EXPECT_EQ(nodesAt(m, 3, 'y'), 36);
    EXPECT_EQ(std::count_if(m.MangNut.begin(), m.MangNut.end(),
                            [](const T3DPoint& n) { return n.x == 5 && n.y == 3; }),
              6);
    EXPECT_EQ(m.MangTrucX.back().ToaDo, 25);
    EXPECT_EQ(m.MangTrucX.back().KhoangCach, 0);

    // Nothing but tolerance-sized changes: no node moves.
    x = m.MangTrucX;
    x[2].ToaDo += 0.0009;
    EXPECT_FALSE(ApDungLuoiNhip(m, x, {}, true));
}

// Slab centres follow a storey only together with its nodes; the list's order is kept as given.
TEST(ApplyStoreyGrid, SlabCentresGoOnlyWithNodesAndTheOrderIsKept) {
    ProjectTables p = test::generated(test::defaults());
    Model& m = p.model;
    KTang empty = m.MangTang.back();
    empty.ID = 9;
    empty.ToaDo = 25;
    m.MangTang.push_back(empty);
    TShell withNodes, without;
    withNodes.TamShell.z = 7.5;
    without.TamShell.z = 25;
    m.MangTam = {withNodes, without};
    std::vector<KTang> z = m.MangTang;
    z[2].ToaDo = 8.0;    // 7.5 -> 8.0, nodes stand there
    z.back().ToaDo = 26; // no node at 25
    std::swap(z[0], z[1]);
    ASSERT_TRUE(ApDungLuoiTang(m, z, true));
    EXPECT_EQ(m.MangTam[0].TamShell.z, 8.0);
    EXPECT_EQ(m.MangTam[1].TamShell.z, 25);
    EXPECT_EQ(m.MangTang[0].ID, z[0].ID);
    EXPECT_EQ(m.MangTang[1].ID, z[1].ID);
}

} // namespace
} // namespace kp
