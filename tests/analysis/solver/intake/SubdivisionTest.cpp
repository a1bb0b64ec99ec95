#include "analysis/solver/Subdivision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

using namespace kp::solver;

constexpr double lengthTol = 1e-9; // metres
constexpr double fractionTol = 1e-9;
constexpr double mmTol = 1e-6; // thousandths of a metre

struct NodeSpec {
    int ten;
    double x, y, z;
};

// A model with the given nodes (in this order) and members joining node names.
AnalysisModel makeModel(const std::vector<NodeSpec>& nodes, const std::vector<std::pair<int, int>>& members) {
    AnalysisModel m;
    for (const NodeSpec& n : nodes) {
        TNut t;
        t.Ten = n.ten;
        t.x = n.x;
        t.y = n.y;
        t.z = n.z;
        m.DsNut.push_back(t);
        m.TenNutMax = std::max(m.TenNutMax, n.ten);
    }
    int k = 0;
    for (const auto& [i, j] : members) {
        TPtThanh e;
        e.Ten = e.tencu = e.TenPTMe = ++k;
        e.Nutd = TimNut(m, i);
        e.Nutc = TimNut(m, j);
        e.Smc = 3;
        e.td = 2;
        e.Beta[1] = 30.0;
        m.DsPhanTu.push_back(e);
    }
    m.SoPhanTu = k;
    return m;
}

struct PieceSpec {
    int nutd, nutc; // joint names
    int parent;
    double from, to;
};

void expectPieces(const AnalysisModel& m, const std::vector<PieceSpec>& expected) {
    ASSERT_EQ(m.SoPhanTu, static_cast<int>(expected.size()));
    ASSERT_EQ(m.elementCount(), static_cast<int>(expected.size()));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const TPtThanh& e = m.DsPhanTu[k + 1];
        SCOPED_TRACE(testing::Message() << "element " << k + 1);
        EXPECT_EQ(e.Ten, static_cast<int>(k + 1));
        EXPECT_EQ(m.DsNut[e.Nutd].Ten, expected[k].nutd);
        EXPECT_EQ(m.DsNut[e.Nutc].Ten, expected[k].nutc);
        EXPECT_EQ(e.TenPTMe, expected[k].parent);
        EXPECT_EQ(e.tencu, expected[k].parent);
        EXPECT_NEAR(e.Xtd_dau, expected[k].from, fractionTol);
        EXPECT_NEAR(e.Xtd_Cuoi, expected[k].to, fractionTol);
        // inherited fields
        EXPECT_EQ(e.Smc, 3);
        EXPECT_EQ(e.td, 2);
        EXPECT_EQ(e.Beta[1], 30.0);
    }
}

TEST(Subdivision, NothingHappensWithoutMembers) {
    AnalysisModel m = makeModel({{1, 0, 0, 0}}, {});
    EXPECT_TRUE(TuDongChiaPhanTu(m));
    EXPECT_EQ(m.nodeCount(), 1);
    EXPECT_EQ(m.SoPhanTu, 0);
}

TEST(Subdivision, TwoCrossingBeamsBecomeFourElements) {
    AnalysisModel m = makeModel({{1, 0, 0, 3}, {2, 6, 0, 3}, {3, 3, -3, 3}, {4, 3, 3, 3}}, {{1, 2}, {3, 4}});
    ASSERT_TRUE(TuDongChiaPhanTu(m));
    ASSERT_EQ(m.nodeCount(), 5);
    EXPECT_EQ(m.DsNut[5].Ten, 5);
    EXPECT_EQ(m.TenNutMax, 5);
    EXPECT_NEAR(m.DsNut[5].x, 3.0, lengthTol);
    EXPECT_NEAR(m.DsNut[5].y, 0.0, lengthTol);
    EXPECT_NEAR(m.DsNut[5].z, 3.0, lengthTol);
    expectPieces(m, {{1, 5, 1, 0, 0.5}, {5, 2, 1, 0.5, 1}, {3, 5, 2, 0, 0.5}, {5, 4, 2, 0.5, 1}});
    for (int k = 1; k <= 4; ++k)
        EXPECT_NEAR(m.DsPhanTu[k].length, 3.0, lengthTol);
    ASSERT_EQ(m.DsPhanTuGoc.size(), 3u);
    EXPECT_EQ(m.DsPhanTuGoc[1].TenPTMe, 2);
    EXPECT_EQ(m.DsPhanTuGoc[2].TenPTMe, 2);
    EXPECT_EQ(TimPhanTuTheoMe(m, 2), 3);
}

TEST(Subdivision, MembersSharingAnEndNodeStayUncut) {
    AnalysisModel m = makeModel({{1, 0, 0, 3}, {2, 6, 0, 3}, {3, 6, 4, 3}}, {{1, 2}, {2, 3}});
    ASSERT_TRUE(TuDongChiaPhanTu(m));
    EXPECT_EQ(m.nodeCount(), 3);
    expectPieces(m, {{1, 2, 1, 0, 0}, {2, 3, 2, 0, 0}});
    EXPECT_EQ(m.DsPhanTu[1].length, 0.0);
    EXPECT_EQ(m.DsPhanTuGoc[1].TenPTMe, 1);
}

TEST(Subdivision, NoNodeWhereMembersDoNotMeetInSpace) {
    struct Case {
        const char* name;
        std::vector<NodeSpec> nodes;
        std::vector<std::pair<int, int>> members;
    };
    const std::vector<Case> cases = {
        {"crossing in plan on two levels", {{1, 0, 0, 3}, {2, 6, 0, 3}, {3, 3, -3, 6}, {4, 3, 3, 6}}, {{1, 2}, {3, 4}}},
        {"parallel beams", {{1, 0, 0, 3}, {2, 6, 0, 3}, {3, 0, 1, 3}, {4, 6, 1, 3}}, {{1, 2}, {3, 4}}},
        {"collinear overlapping beams", {{1, 0, 0, 3}, {2, 6.1, 0, 3}, {3, 3.3, 0, 3}, {4, 9.7, 0, 3}}, {{1, 2}, {3, 4}}},
        {"lines meeting beyond the ends", {{1, 0, 0, 3}, {2, 2, 0, 3}, {3, 3, 1, 3}, {4, 3, 4, 3}}, {{1, 2}, {3, 4}}},
        {"two columns", {{1, 0, 0, 0}, {2, 0, 0, 3}, {3, 5, 0, 0}, {4, 5, 0, 3}}, {{1, 2}, {3, 4}}},
    };
    for (const Case& c : cases) {
        AnalysisModel m = makeModel(c.nodes, c.members);
        ASSERT_TRUE(TuDongChiaPhanTu(m)) << c.name;
        EXPECT_EQ(m.nodeCount(), static_cast<int>(c.nodes.size())) << c.name;
        EXPECT_EQ(m.TenNutMax, 4) << c.name;
    }
}

TEST(Subdivision, ColumnStandingOnABeamCutsTheBeamAtItsFoot) {
    AnalysisModel m = makeModel({{1, 0, 0, 3}, {2, 6, 0, 3}, {7, 2, 0, 3}, {8, 2, 0, 6}}, {{1, 2}, {7, 8}});
    ASSERT_TRUE(TuDongChiaPhanTu(m));
    EXPECT_EQ(m.nodeCount(), 4); // the foot node already exists: no new node
    expectPieces(m, {{1, 7, 1, 0, 1.0 / 3.0}, {7, 2, 1, 1.0 / 3.0, 1}, {7, 8, 2, 0, 0}});
    EXPECT_NEAR(m.DsPhanTu[1].length, 2.0, lengthTol);
    EXPECT_NEAR(m.DsPhanTu[2].length, 4.0, lengthTol);
}

TEST(Subdivision, InteriorNodesAreChainedFromStartToEnd) {
    struct Case {
        const char* name;
        int from, to;
        std::vector<PieceSpec> pieces;
    };
    // Nodes on the member listed out of order; the member drawn both ways.
    const std::vector<NodeSpec> nodes = {{1, 0, 0, 0}, {2, 9, 0, 0}, {3, 6, 0, 0}, {4, 3, 0, 0}};
    const std::vector<Case> cases = {
        {"forward", 1, 2, {{1, 4, 1, 0, 1.0 / 3}, {4, 3, 1, 1.0 / 3, 2.0 / 3}, {3, 2, 1, 2.0 / 3, 1}}},
        // Drawn from the far end: the pieces still follow the member, never overlap.
        {"reversed", 2, 1, {{2, 3, 1, 0, 1.0 / 3}, {3, 4, 1, 1.0 / 3, 2.0 / 3}, {4, 1, 1, 2.0 / 3, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisModel m = makeModel(nodes, {{c.from, c.to}});
        ASSERT_TRUE(TuDongChiaPhanTu(m));
        expectPieces(m, c.pieces);
        EXPECT_EQ(m.DsPhanTuGoc[1].TenPTMe, 3);
    }
}

TEST(Subdivision, SupportingTests) {
    const Diem3 s{0, 0, 0}, e{6, 3, 0};
    EXPECT_TRUE(DiemTrenDuongThang(s, e, {2, 1, 0}));
    EXPECT_TRUE(DiemTrenDuongThang(s, e, {8, 4, 0})); // on the line, beyond the end
    EXPECT_FALSE(DiemTrenDuongThang(s, e, {2, 1.01, 0}));
    EXPECT_FALSE(DiemTrenDuongThang(s, {0.0005, 0, 0}, {0, 0, 0})); // no direction
    EXPECT_TRUE(DiemTrenDuongThang({1, 1, 0}, {1, 1, 5}, {1, 1, 2}));

    const std::vector<KDiem> square = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 0}};
    EXPECT_TRUE(DiemTrongDaGiac(square, 4, 50, 50));
    EXPECT_FALSE(DiemTrongDaGiac(square, 4, 150, 50));
    EXPECT_FALSE(DiemTrongDaGiac(square, 4, 50, -1));
    EXPECT_FALSE(DiemTrongDaGiac({}, -1, 0, 0));
}

// Level 3 m: a 12 x 4 m bay divided by a middle beam at x = 6 m, on four corner columns.
AnalysisModel twoBayLevel() {
    AnalysisModel m = makeModel({{1, 0, 0, 0},
                                 {2, 12, 0, 0},
                                 {3, 12, 4, 0},
                                 {4, 0, 4, 0},
                                 {11, 0, 0, 3},
                                 {12, 6, 0, 3},
                                 {13, 12, 0, 3},
                                 {14, 12, 4, 3},
                                 {15, 6, 4, 3},
                                 {16, 0, 4, 3}},
                                {{1, 11}, {2, 13}, {3, 14}, {4, 16}, {11, 12}, {12, 13}, {13, 14}, {14, 15},
                                 {15, 16}, {16, 11}, {12, 15}});
    return m;
}

TShell panel(int ten, int kind, std::vector<int> corners, std::vector<KDiem> outline) {
    TShell p;
    p.Ten = ten;
    p.kieusan = static_cast<std::uint8_t>(kind);
    p.DinhSan = std::move(corners);
    p.DinhOffSet = std::move(outline);
    p.TD = "SAN10";
    p.TT_S = {{-0.5}, {-0.2}};
    return p;
}

TEST(Subdivision, LoadedPanelIsRecutIntoTheBaysOfItsLevel) {
    AnalysisModel m = twoBayLevel();
    m.DsTam.push_back(panel(7, KieuSanCoTai, {11, 13, 14, 16, 11},
                            {{0, 0, 0}, {12000, 0, 0}, {12000, 4000, 0}, {0, 4000, 0}, {0, 0, 0}}));
    m.DsTam.push_back(panel(8, 2, {11, 13, 14, 16, 11}, {})); // another kind stays as it is
    ASSERT_TRUE(TuDongChiaPhanTu(m));
    ASSERT_EQ(m.DsTam.size(), 3u);
    EXPECT_EQ(m.DsTam[0].Ten, 8); // moved into the freed slot
    EXPECT_EQ(m.DsTam[0].kieusan, 2);

    std::vector<double> centres;
    for (int k = 1; k <= 2; ++k) {
        const TShell& p = m.DsTam[static_cast<std::size_t>(k)];
        SCOPED_TRACE(k);
        EXPECT_EQ(p.Ten, k); // numbered by creation
        EXPECT_EQ(p.kieusan, KieuSanCoTai);
        EXPECT_EQ(p.TD, "SAN10");
        ASSERT_EQ(p.TT_S.size(), 2u);
        EXPECT_EQ(p.TT_S[0].fz, -0.5);
        ASSERT_EQ(p.DinhOffSet.size(), 5u);
        ASSERT_EQ(p.DinhSan.size(), 5u);
        EXPECT_EQ(p.DinhSan.front(), p.DinhSan.back());
        // Each corner names the node at that point.
        for (std::size_t j = 0; j < p.DinhSan.size(); ++j) {
            const TNut& n = m.DsNut[TimNut(m, p.DinhSan[j])];
            EXPECT_NEAR(n.x * 1000, p.DinhOffSet[j].x, mmTol);
            EXPECT_NEAR(n.y * 1000, p.DinhOffSet[j].y, mmTol);
            EXPECT_NEAR(n.z, 3.0, lengthTol);
        }
        EXPECT_NEAR(p.TamShell.y, 2000, mmTol);
        centres.push_back(p.TamShell.x);
        std::vector<int> names(p.DinhSan.begin(), p.DinhSan.end() - 1);
        std::sort(names.begin(), names.end());
        if (p.TamShell.x < 6000)
            EXPECT_EQ(names, (std::vector<int>{11, 12, 15, 16}));
        else
            EXPECT_EQ(names, (std::vector<int>{12, 13, 14, 15}));
    }
    std::sort(centres.begin(), centres.end());
    EXPECT_NEAR(centres[0], 3000, mmTol);
    EXPECT_NEAR(centres[1], 9000, mmTol);
}

TEST(Subdivision, BayOutsideEveryLoadedPanelBecomesAnUnassignedPanel) {
    AnalysisModel m = twoBayLevel();
    m.DsTam.push_back(panel(1, KieuSanCoTai, {11, 12, 15, 16, 11},
                            {{0, 0, 0}, {6000, 0, 0}, {6000, 4000, 0}, {0, 4000, 0}, {0, 0, 0}}));
    ASSERT_TRUE(TuDongChiaPhanTu(m));
    ASSERT_EQ(m.DsTam.size(), 2u);
    int assigned = 0, unassigned = 0;
    for (const TShell& p : m.DsTam) {
        if (p.kieusan == KieuSanKhongGan) {
            ++unassigned;
            EXPECT_TRUE(p.DinhSan.empty());
            EXPECT_TRUE(p.DinhOffSet.empty());
            EXPECT_TRUE(p.TT_S.empty());
        } else {
            ++assigned;
            EXPECT_NEAR(p.TamShell.x, 3000, mmTol);
        }
    }
    EXPECT_EQ(assigned, 1);
    EXPECT_EQ(unassigned, 1);
    EXPECT_EQ(m.DsTam[0].Ten + m.DsTam[1].Ten, 3); // numbered 1 and 2
}

TEST(Subdivision, LevelWithoutLoadedPanelKeepsItsPanels) {
    AnalysisModel m = twoBayLevel();
    m.DsTam.push_back(panel(5, 2, {11, 13, 14, 16, 11}, {}));
    const std::vector<int> before = m.DsTam[0].DinhSan;
    ASSERT_TRUE(TuDongChiaPhanTu(m));
    ASSERT_EQ(m.DsTam.size(), 1u);
    EXPECT_EQ(m.DsTam[0].Ten, 5);
    EXPECT_EQ(m.DsTam[0].DinhSan, before);
}

// Level 3 m: a 6 x 6 m bay on corner columns with a 2 x 2 m ring of beams standing free in its middle.
AnalysisModel bayWithRing() {
    return makeModel({{1, 0, 0, 0},
                      {11, 0, 0, 3},
                      {12, 6, 0, 3},
                      {13, 6, 6, 3},
                      {14, 0, 6, 3},
                      {21, 2, 2, 3},
                      {22, 4, 2, 3},
                      {23, 4, 4, 3},
                      {24, 2, 4, 3}},
                     {{1, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 11}, {21, 22}, {22, 23}, {23, 24}, {24, 21}});
}

const std::vector<KDiem> bayOutline = {{0, 0, 0}, {6000, 0, 0}, {6000, 6000, 0}, {0, 6000, 0}, {0, 0, 0}};
const std::vector<KDiem> ringOutline = {
    {2000, 2000, 0}, {4000, 2000, 0}, {4000, 4000, 0}, {2000, 4000, 0}, {2000, 2000, 0}};

// The ring is an opening in the bay's slab: it takes no load of its own, and the bay's panel keeps its
// outline as an opening (the bay's centroid, which falls in the ring, does not decide its slab).
TEST(Subdivision, RingStandingFreeInABayIsAnOpeningOfItsSlab) {
    AnalysisModel m = bayWithRing();
    m.DsTam.push_back(panel(4, KieuSanCoTai, {11, 12, 13, 14, 11}, bayOutline));
    ASSERT_TRUE(TuDongChiaPhanTu(m));
    ASSERT_EQ(m.DsTam.size(), 2u);
    ASSERT_EQ(m.panelOpenings.size(), 2u);
    int bays = 0, openings = 0;
    for (std::size_t k = 0; k < 2; ++k) {
        const TShell& p = m.DsTam[k];
        if (p.kieusan == KieuSanKhongGan) {
            ++openings;
            EXPECT_TRUE(p.TT_S.empty());
            EXPECT_TRUE(m.panelOpenings[k].empty());
            continue;
        }
        ++bays;
        EXPECT_EQ(p.kieusan, KieuSanCoTai);
        std::vector<int> names(p.DinhSan.begin(), p.DinhSan.end() - 1);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<int>{11, 12, 13, 14}));
        ASSERT_EQ(m.panelOpenings[k].size(), 1u);
        const std::vector<KDiem>& ring = m.panelOpenings[k][0];
        ASSERT_EQ(ring.size(), 4u);
        for (const KDiem& c : ring) {
            EXPECT_TRUE(c.x == 2000 || c.x == 4000) << c.x;
            EXPECT_TRUE(c.y == 2000 || c.y == 4000) << c.y;
        }
    }
    EXPECT_EQ(bays, 1);
    EXPECT_EQ(openings, 1);
}

// A slab drawn on the ring itself loads the ring, whichever of the two slabs comes first; the bay's slab
// still leaves the ring out.
TEST(Subdivision, SlabDrawnOnARingLoadsIt) {
    for (const bool ringFirst : {false, true}) {
        SCOPED_TRACE(ringFirst);
        AnalysisModel m = bayWithRing();
        TShell bay = panel(4, KieuSanCoTai, {11, 12, 13, 14, 11}, bayOutline);
        TShell ring = panel(5, KieuSanCoTai, {21, 22, 23, 24, 21}, ringOutline);
        ring.TT_S = {{-0.9}, {0}};
        m.DsTam = ringFirst ? std::vector<TShell>{ring, bay} : std::vector<TShell>{bay, ring};
        ASSERT_TRUE(TuDongChiaPhanTu(m));
        ASSERT_EQ(m.DsTam.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            const TShell& p = m.DsTam[k];
            ASSERT_EQ(p.kieusan, KieuSanCoTai);
            std::vector<int> names(p.DinhSan.begin(), p.DinhSan.end() - 1);
            std::sort(names.begin(), names.end());
            const bool isRing = names.front() == 21;
            EXPECT_EQ(p.TT_S[0].fz, isRing ? -0.9 : -0.5);
            EXPECT_EQ(m.panelOpenings[k].size(), isRing ? 0u : 1u);
        }
    }
}

// A slab drawn past the beams (an overhang with a beam along one edge only) is enclosed by no polygon:
// it stays as drawn, so that loading it meets its edges without members instead of losing it.
TEST(Subdivision, SlabTheMembersDoNotEncloseStaysAsDrawn) {
    AnalysisModel m = makeModel(
        {{1, 0, 0, 0}, {11, 0, 0, 3}, {12, 6, 0, 3}, {13, 6, 4, 3}, {14, 0, 4, 3}, {15, 7.5, 0, 3}, {16, 7.5, 4, 3}},
        {{1, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 11}, {12, 15}});
    m.DsTam.push_back(panel(3, KieuSanCoTai, {11, 12, 13, 14, 11},
                            {{0, 0, 0}, {6000, 0, 0}, {6000, 4000, 0}, {0, 4000, 0}, {0, 0, 0}}));
    m.DsTam.push_back(panel(9, KieuSanCoTai, {12, 15, 16, 13, 12},
                            {{6000, 0, 0}, {7500, 0, 0}, {7500, 4000, 0}, {6000, 4000, 0}, {6000, 0, 0}}));
    // Drawn over both: the bay's polygon covers only part of it.
    m.DsTam.push_back(panel(10, KieuSanCoTai, {11, 15, 16, 14, 11},
                            {{0, 0, 0}, {7500, 0, 0}, {7500, 4000, 0}, {0, 4000, 0}, {0, 0, 0}}));
    ASSERT_TRUE(TuDongChiaPhanTu(m));
    ASSERT_EQ(m.DsTam.size(), 3u);
    EXPECT_EQ(m.DsTam[0].Ten, 1); // the bay, re-cut
    // Then the two slabs as drawn (in the order they were taken out of the list).
    const TShell& a = m.DsTam[1].Ten == 9 ? m.DsTam[1] : m.DsTam[2];
    const TShell& b = m.DsTam[1].Ten == 9 ? m.DsTam[2] : m.DsTam[1];
    EXPECT_EQ(a.Ten, 9);
    EXPECT_EQ(a.DinhSan, (std::vector<int>{12, 15, 16, 13, 12}));
    EXPECT_EQ(b.Ten, 10);
    EXPECT_EQ(b.DinhSan, (std::vector<int>{11, 15, 16, 14, 11}));
    EXPECT_EQ(a.kieusan, KieuSanCoTai);
    EXPECT_EQ(b.kieusan, KieuSanCoTai);
}

// Two slabs drawn on either side of a beam that has since been taken away: the bay they now lie in covers
// both, and it takes the slab that holds its centroid; neither stays as drawn.
TEST(Subdivision, SlabsOnBothSidesOfARemovedBeamLieInOneBay) {
    AnalysisModel m = twoBayLevel();
    m.DsPhanTu.pop_back(); // the middle beam 12-15
    m.SoPhanTu = m.elementCount();
    TShell left = panel(1, KieuSanCoTai, {11, 12, 15, 16, 11},
                        {{0, 0, 0}, {6000, 0, 0}, {6000, 4000, 0}, {0, 4000, 0}, {0, 0, 0}});
    TShell right = panel(2, KieuSanCoTai, {12, 13, 14, 15, 12},
                         {{6000, 0, 0}, {12000, 0, 0}, {12000, 4000, 0}, {6000, 4000, 0}, {6000, 0, 0}});
    right.TT_S = {{-0.7}, {0}};
    m.DsTam = {left, right};
    ASSERT_TRUE(TuDongChiaPhanTu(m));
    ASSERT_EQ(m.DsTam.size(), 1u);
    EXPECT_EQ(m.DsTam[0].kieusan, KieuSanCoTai);
    EXPECT_EQ(m.DsTam[0].DinhSan.size(), 7u); // 11, 12, 13, 14, 15, 16 and the closing corner
}

// Loaded slabs lying on one another (a storey brought down onto another's level) would give the bay one
// slab only, the first found: the cut stops with both names instead of leaving the other's load out,
// whether they lie wholly or partly on one another; the panels stay as they were. A slab lying wholly
// inside a larger one (drawn on a ring inside a bay) is no such case.
TEST(Subdivision, LoadedSlabsLyingOnOneAnotherStopTheCut) {
    const std::vector<KDiem> left{{0, 0, 0}, {6000, 0, 0}, {6000, 4000, 0}, {0, 4000, 0}, {0, 0, 0}};
    const std::vector<KDiem> both{{0, 0, 0}, {12000, 0, 0}, {12000, 4000, 0}, {0, 4000, 0}, {0, 0, 0}};
    const std::vector<KDiem> across{{3000, 0, 0}, {9000, 0, 0}, {9000, 4000, 0}, {3000, 4000, 0}, {3000, 0, 0}};
    struct Case {
        const char* name;
        std::vector<KDiem> second;
        std::vector<int> corners;
    };
    const Case cases[] = {{"the same bay", left, {11, 12, 15, 16, 11}}, {"across the beam", across, {11, 13, 14, 16, 11}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisModel m = twoBayLevel();
        m.DsTam = {panel(1, KieuSanCoTai, {11, 12, 15, 16, 11}, left), panel(2, KieuSanCoTai, c.corners, c.second)};
        try {
            TuDongChiaPhanTu(m);
            ADD_FAILURE() << "no message";
        } catch (const std::runtime_error& e) {
            const std::string t = e.what();
            EXPECT_NE(t.find("nằm chồng lên nhau trên mặt bằng"), std::string::npos) << t;
            EXPECT_TRUE(t.rfind("Ô sàn 1 và ô sàn 2 ở cao độ 3 m", 0) == 0 || t.rfind("Ô sàn 2 và ô sàn 1 ở cao độ 3 m", 0) == 0)
                << t;
        }
        ASSERT_EQ(m.DsTam.size(), 2u);
    }
    // Side by side, a slab of another kind over a loaded one, a slab over both bays around one: cut as before.
    AnalysisModel m = twoBayLevel();
    TShell right = panel(2, KieuSanCoTai, {12, 13, 14, 15, 12},
                         {{6000, 0, 0}, {12000, 0, 0}, {12000, 4000, 0}, {6000, 4000, 0}, {6000, 0, 0}});
    TShell other = panel(3, 2, {11, 13, 14, 16, 11}, both);
    m.DsTam = {panel(1, KieuSanCoTai, {11, 12, 15, 16, 11}, left), right, other};
    EXPECT_TRUE(TuDongChiaPhanTu(m));
    m = twoBayLevel();
    m.DsTam = {panel(1, KieuSanCoTai, {11, 12, 15, 16, 11}, left), panel(4, KieuSanCoTai, {11, 13, 14, 16, 11}, both)};
    EXPECT_TRUE(TuDongChiaPhanTu(m));
}

// Two beams cross in plan 1.5 times the tolerance apart in height: both lie on the level (within the
// tolerance of it) but do not meet in space, so the plan crossing that would bound the panels has no node: the level cannot be cut,
// the message names the two members, the level and the place, and the panels stay as they were.
TEST(Subdivision, MembersCrossingInPlanWithoutANodeStopTheCutAndKeepThePanels) {
    constexpr double apart = 0.75 * subdivisionTolerance; // each beam off the level, either way
    AnalysisModel m = makeModel({{1, 0, 0, 0},
                                 {11, 0, 0, 3},
                                 {12, 6, 0, 3},
                                 {13, 6, 4, 3},
                                 {14, 0, 4, 3},
                                 {21, 0, 2, 3 + apart},
                                 {22, 6, 2, 3 + apart},
                                 {23, 3, 0, 3 - apart},
                                 {24, 3, 4, 3 - apart}},
                                {{1, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 11}, {21, 22}, {23, 24}});
    m.DsTam.push_back(panel(1, KieuSanCoTai, {11, 12, 13, 14, 11},
                            {{0, 0, 0}, {6000, 0, 0}, {6000, 4000, 0}, {0, 4000, 0}, {0, 0, 0}}));
    try {
        TuDongChiaPhanTu(m);
        ADD_FAILURE() << "no message";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Không chia được các thanh ở cao độ 3 m: thanh 6 và thanh 7 cắt nhau tại (3; 2) trên "
                               "mặt bằng mà không có nút chung");
    }
    ASSERT_EQ(m.DsTam.size(), 1u);
    EXPECT_EQ(m.DsTam[0].Ten, 1);
    EXPECT_EQ(m.DsTam[0].DinhSan, (std::vector<int>{11, 12, 13, 14, 11}));
}

} // namespace
