/*
 * Runs the grid generator on a new project and checks the model it builds: nodes, members, axes,
 * storeys, name counters and project values. Most tests start from the default options, change a
 * few and generate through the fixture, which also expects success; the tests of edited grids and
 * of refusal call KhoiTaoSoDoMoHinh directly because they need their own project or a failing
 * result. Many checks address nodes and members by array index, so they also fix the order in
 * which the generator appends them.
 */
#include "GeneratorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kp {
namespace {

using test::defaults;
using test::generated;

// Counts members by direction code: 1 is a beam along X, 2 a beam along Y and 3 a column.
int count(const Model& m, int parallel) {
    return static_cast<int>(
        std::count_if(m.MangThanh.begin(), m.MangThanh.end(), [&](const TGraphLine& t) { return t.Parallel == parallel; }));
}

// The cases fill this by position, so a field added or moved here shifts the values in every row.
// In thamSo the order is bays in X, bays in Y, storeys, the two bay widths, the upper storey
// height and the first storey height.
struct GenCase {
    const char* name;
    ThamSoLuoi thamSo;
    bool chiaCat;
    int nodes, restrained, beams, columns;
    const char* kieuBaiToan;
};

// The split default has 6 x 6 nodes on 6 levels, 216; each of the 5 upper levels has 6 x 5 beams
// each way, 300 in all, and 36 x 5 = 180 columns. Unsplit, a beam runs the full grid length and a
// column the full height: 5 x 12 = 60 and 36. A zero width folds its direction into one axis,
// leaving 6 nodes on each level.
TEST(Generator, CountsOfTheGrid) {
    const GenCase cases[] = {
        {"defaults split", {5, 5, 5, 4, 4, 3.6, 3.9}, true, 216, 36, 300, 180, "KG"},
        {"defaults unsplit", {5, 5, 5, 4, 4, 3.6, 3.9}, false, 216, 36, 60, 36, "KG"},
        {"Lx = 0", {5, 5, 5, 0, 4, 3.6, 3.9}, true, 36, 6, 25, 30, "P"},
        {"h1 = 0", {5, 5, 5, 4, 4, 3.6, 0}, true, 36, 36, 0, 0, "P"},
        {"hd = 0", {5, 5, 5, 4, 4, 0, 3.9}, true, 72, 36, 60, 36, "KG"},
        {"no storeys", {5, 5, 0, 4, 4, 3.6, 3.9}, true, 36, 36, 0, 0, "P"},
    };
    for (const GenCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = defaults();
        o.thamSo = c.thamSo;
        o.chiaCat = c.chiaCat;
        const ProjectTables p = generated(o);
        const Model& m = p.model;
        EXPECT_EQ(static_cast<int>(m.MangNut.size()), c.nodes);
        EXPECT_EQ(std::count_if(m.MangNut.begin(), m.MangNut.end(), [](const T3DPoint& n) { return n.DKB == "111111"; }),
                  c.restrained);
        EXPECT_EQ(count(m, 1) + count(m, 2), c.beams);
        EXPECT_EQ(count(m, 3), c.columns);
        // No member may be left without a direction, which the two sums above would not reveal.
        EXPECT_EQ(count(m, 0), 0);
        EXPECT_EQ(p.CongTrinh.SoThanh, c.beams + c.columns);
        EXPECT_EQ(p.CongTrinh.KieuBaiToan, c.kieuBaiToan);
    }
}

TEST(Generator, DefaultModelLevelsOrderLoadSlotsAndProjectValues) {
    const ProjectTables p = generated(defaults());
    const Model& m = p.model;
    std::vector<double> levels;
    for (const KTang& t : m.MangTang) levels.push_back(t.ToaDo);
    // The first storey is 3.9 high and the others 3.6, so the second level is 3.9 + 3.6 = 7.5.
    const std::vector<double> expected{0, 3.9, 7.5, 11.1, 14.7, 18.3};
    ASSERT_EQ(levels.size(), expected.size());
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_NEAR(levels[i], expected[i], 1e-9);
    EXPECT_EQ(m.MangTang[0].TenTang, "Móng");
    EXPECT_EQ(m.MangTang[5].TenTang, "Tầng 5");

    // Level by level: 30 X beams, then 30 Y beams; then the 180 columns.
    for (int s = 0; s < 5; ++s) {
        // Each level holds 60 beams in a row: member 95 is s = 1, i = 35, a Y beam at 7.5.
        for (int i = 0; i < 60; ++i) {
            EXPECT_EQ(m.MangThanh[s * 60 + i].Parallel, i < 30 ? 1 : 2) << s << " " << i;
            EXPECT_NEAR(m.MangThanh[s * 60 + i].zm, expected[s + 1], 1e-9);
        }
    }
    for (int i = 300; i < 480; ++i) EXPECT_EQ(m.MangThanh[i].Parallel, 3);

    for (const T3DPoint& n : m.MangNut) {
        // One load slot for each of the six load cases that the fixture puts in the project.
        EXPECT_EQ(n.TT.size(), 6u);
        EXPECT_EQ(n.CV.size(), 6u);
        EXPECT_EQ(n.DKB, n.z == 0 ? "111111" : "000000");
    }
    for (const TGraphLine& t : m.MangThanh) {
        EXPECT_EQ(t.TT.size(), 6u);
        EXPECT_FALSE(t.TenTD.empty()) << t.Ten; // named from the axis grid
    }
    EXPECT_EQ(p.CongTrinh.SoToHop, 0);
    EXPECT_EQ(p.CongTrinh.TrucKTTheoGridline, 1);
    EXPECT_EQ(p.HS.HSmm, 1000);
    // The text height of 250 set in the options, divided by the factor 1000 checked above.
    EXPECT_DOUBLE_EQ(p.CongTrinh.CaoChu, 0.25);
    // The name counters stand at the largest names in use.
    EXPECT_EQ(m.TenNutLonNhat, 216);
    EXPECT_EQ(m.DemThanh, 480);
    EXPECT_EQ(m.DemTam, 0);
    // Axes: every one a shown main axis named by the label rule.
    EXPECT_EQ(m.MangTrucX.front().TenKT, "1");
    EXPECT_EQ(m.MangTrucX.back().TenKT, "6");
    EXPECT_EQ(m.MangTrucY.back().TenKT, "F");
    // The last axis keeps the bay width although no axis follows it; ApDungLuoiNhip, in contrast,
    // writes 0 there.
    EXPECT_EQ(m.MangTrucX.back().KhoangCach, 4.0);
}

// A 2 x 1 grid of one storey, member by member.
TEST(Generator, NumberingOfATwoByOneGrid) {
    auto o = defaults();
    o.thamSo = ThamSoLuoi{2, 1, 1, 4, 5, 3, 3};
    const ProjectTables p = generated(o);
    const Model& m = p.model;
    ASSERT_EQ(m.MangNut.size(), 12u);
    // Node k·P + j·(nX + 1) + i + 1 with P = 6.
    for (int k = 0; k <= 1; ++k)
        for (int j = 0; j <= 1; ++j)
            for (int i = 0; i <= 2; ++i) {
                // The array index is the node name less one: k = 1, j = 1, i = 2 gives index 11,
                // node 12 at (8, 5, 3).
                const T3DPoint& n = m.MangNut[k * 6 + j * 3 + i];
                EXPECT_EQ(n.Ten, k * 6 + j * 3 + i + 1);
                EXPECT_EQ(n.x, 4.0 * i);
                EXPECT_EQ(n.y, 5.0 * j);
                EXPECT_EQ(n.z, 3.0 * k);
            }
    // Beams exist only on the upper level, nodes 7 to 12. A column joins a node to the one 6 names
    // higher, since a level has 6 nodes.
    const std::vector<std::pair<int, int>> ends{// X beams of rows 0 and 1
                                                {7, 8}, {8, 9}, {10, 11}, {11, 12},
                                                // Y beams of axes 0, 1, 2
                                                {7, 10}, {8, 11}, {9, 12},
                                                // columns
                                                {1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}, {6, 12}};
    ASSERT_EQ(m.MangThanh.size(), ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        EXPECT_EQ(m.MangThanh[i].Ten, static_cast<int>(i) + 1);
        EXPECT_EQ(m.MangThanh[i].StartPoint, ends[i].first) << i;
        EXPECT_EQ(m.MangThanh[i].StopPoint, ends[i].second) << i;
    }
    // Midpoints of the first X beam, the first Y beam and the first column, at indices 0, 4 and 7:
    // half of 4, 5 and 3.
    EXPECT_DOUBLE_EQ(m.MangThanh[0].xm, 2.0);
    EXPECT_DOUBLE_EQ(m.MangThanh[4].ym, 2.5);
    EXPECT_DOUBLE_EQ(m.MangThanh[7].zm, 1.5);
}

TEST(Generator, AxisNamesFollowTheNamingSettings) {
    auto o = defaults();
    o.tenTruc.TrucXTangDan = false;
    ProjectTables p = generated(o);
    std::vector<std::string> names;
    for (const KTrucKT& t : p.model.MangTrucX) names.push_back(t.TenKT);
    EXPECT_EQ(names, (std::vector<std::string>{"6", "5", "4", "3", "2", "1"}));

    // Grid only: 30 bays named by the rule too (the tenth is "10", the 26th letter axis "A1").
    o = defaults();
    o.thanhVaLuoi = false;
    o.thamSo.nX = 30;
    o.thamSo.nY = 30;
    p = generated(o);
    EXPECT_EQ(p.model.MangTrucX[9].TenKT, "10");
    EXPECT_EQ(p.model.MangTrucY[25].TenKT, "A1");
    EXPECT_TRUE(p.model.MangNut.empty());
    EXPECT_TRUE(p.model.MangThanh.empty());
    // The storeys are still made when nodes and members are switched off: the base and five
    // levels.
    EXPECT_EQ(p.model.MangTang.size(), 6u);
}

TEST(Generator, EditedGridsAreKeptAndNodesStandOnTheirAxes) {
    ProjectTables p = test::newProject();
    p.model.MangTrucX = TaoTrucTuSoBuoc(2, 4, "1", true);
    // The shift puts the axes at 5, 9 and 13, which the default parameters would not give.
    for (KTrucKT& t : p.model.MangTrucX) t.ToaDo += 5.0; // first axis at 5.0
    p.model.MangTrucY = TaoTrucTuSoBuoc(1, 6, "A", true);
    p.model.MangTang = TaoTangTuSoTang(1, 3, 3);
    p.model.MangTang[0].ToaDo = -1.5; // base level typed below 0
    p.model.MangTang[1].ToaDo = 1.5;
    auto o = test::defaults();
    // With these flags the generator takes the axes and storeys already in the model. The
    // parameters still ask for 5 x 5 bays and 5 storeys, so the 12 nodes expected below, 3 x 2 on
    // 2 levels, show that they were not used.
    o.daSuaLuoiNhip = o.daSuaLuoiTang = true;
    o.cheDoTrucKT = 0;
    o.danhLaiTenTruc = false;
    p.model.MangTrucX[1].TenKT = "X2";
    std::string loi;
    ASSERT_TRUE(KhoiTaoSoDoMoHinh(p, o, loi));
    EXPECT_EQ(p.model.MangNut.size(), 12u);
    EXPECT_EQ(p.model.MangNut[0].x, 5.0);
    EXPECT_EQ(p.model.MangNut[0].z, -1.5);
    EXPECT_EQ(p.model.MangNut[11].x, 13.0);
    EXPECT_EQ(p.model.MangNut[11].z, 1.5);
    EXPECT_EQ(p.model.MangTrucX[1].TenKT, "X2"); // mode 0 without relabelling keeps the names
    EXPECT_EQ(p.CongTrinh.TrucKTTheoGridline, 0);
}

TEST(Generator, ATooLargeModelIsRefusedAndNothingChanges) {
    // Starts from a generated model, so that a refusal after part of the grid was replaced would
    // show.
    ProjectTables p = generated(test::defaults());
    const std::size_t before = p.model.MangNut.size();
    auto o = test::defaults();
    // This asks for 3001 x 3001 nodes on each of 6 levels, about 54 million.
    o.thamSo.nX = o.thamSo.nY = 3000;
    std::string loi;
    EXPECT_FALSE(KhoiTaoSoDoMoHinh(p, o, loi));
    EXPECT_FALSE(loi.empty());
    EXPECT_EQ(p.model.MangNut.size(), before);
    // The axes are checked as well as the nodes: the size has to be refused before the new 3001
    // axes replace the six.
    EXPECT_EQ(p.model.MangTrucX.size(), 6u);
}

} // namespace
} // namespace kp
