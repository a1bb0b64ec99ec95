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

} // namespace
} // namespace kp
