#include "ViewFixture.h"

#include "shared/geometry/GeometryTests.h"
#include "shared/model/NameIndex.h"

#include <array>
#include <cmath>
#include <set>

namespace kp::test {
namespace {

// Storeys at 0 and 3.5 m; beams on the upper storey built by the tests; HSmm 1000.
class SlabsFromMembers : public ViewFixture {
protected:
    SlabsFromMembers() {
        doHoa->InitGraPhic();
        model().MangTrucX = {truc(0), truc(6)};
        model().MangTrucY = {truc(0), truc(4)};
        model().MangTang = {tang(0), tang(3.5)};
        model().DsTruongHopTai.resize(2);
        doHoa->Cp = {"XY", 0, 0, 1};
    }
    int node(double x, double y, double z) {
        for (const T3DPoint& p : model().MangNut)
            if (p.x == x && p.y == y && p.z == z) return p.Ten;
        model().MangNut.push_back(nut(++model().TenNutLonNhat, x, y, z));
        model().MangNut.back().TT.resize(2);
        return model().TenNutLonNhat;
    }
    void member(double x1, double y1, double x2, double y2, double z = 3.5, double z2 = -1) {
        const int a = node(x1, y1, z), b = node(x2, y2, z2 < 0 ? z : z2);
        model().MangThanh.push_back(thanh(++model().DemThanh, a, b, 1));
        doHoa->GanParallelVaTinhTrungDiem(static_cast<int>(model().MangThanh.size()) - 1, false, true);
    }
    void bay() {
        member(0, 0, 6, 0);
        member(6, 0, 6, 4);
        member(6, 4, 0, 4);
        member(0, 4, 0, 0);
    }
    std::vector<TShell> panels(double z) {
        std::vector<TShell> v;
        for (const TShell& s : model().MangTam)
            if (s.TamShell.z == z) v.push_back(s);
        return v;
    }
};

TEST_F(SlabsFromMembers, OneBayGivesOneFreshPanel) {
    bay();
    member(0, 0, 0, 0, 0, 3.5); // a column contributes no line
    member(6, 0, 6, 0, 0, 3.5);
    ASSERT_TRUE(doHoa->PhanRaVaMeshShell(false));
    ASSERT_EQ(model().MangTam.size(), 1u);
    const TShell& s = model().MangTam[0];
    EXPECT_EQ(s.Ten, 1);
    ASSERT_EQ(s.DinhSan.size(), 5u);
    EXPECT_EQ(s.DinhSan.front(), s.DinhSan.back());
    EXPECT_EQ(s.kieusan, 3);
    EXPECT_EQ(s.TD, "ChuaGan");
    EXPECT_EQ(s.TT_S.size(), 2u);
    EXPECT_DOUBLE_EQ(s.TamShell.x, 3000);
    EXPECT_DOUBLE_EQ(s.TamShell.y, 2000);
    EXPECT_DOUBLE_EQ(s.TamShell.z, 3.5);
    EXPECT_EQ(s.DinhOffSet.size(), 5u);
    EXPECT_TRUE(doHoa->DaPhanRa);
    // a storey that has panels is left alone; an elevation changes nothing
    member(0, 2, 6, 2);
    EXPECT_TRUE(doHoa->PhanRaVaMeshShell(false));
    doHoa->Cp.Plane = "XZ";
    EXPECT_TRUE(doHoa->PhanRaVaMeshShell(false));
    EXPECT_EQ(model().MangTam.size(), 1u);
}

// A panel corner takes the first node, in node order, within one drawing unit of it.
TEST_F(SlabsFromMembers, ACornerTakesTheFirstNodeWithinOneUnit) {
    const int lech = node(6.0004, 4, 3.5); // 0.4 units from the corner, before the bay's own node
    bay();
    const int dung = node(6, 4, 3.5);
    ASSERT_NE(lech, dung);
    ASSERT_TRUE(doHoa->PhanRaVaMeshShell(false));
    ASSERT_EQ(model().MangTam.size(), 1u);
    const std::vector<int>& dinh = model().MangTam[0].DinhSan;
    EXPECT_NE(std::find(dinh.begin(), dinh.end(), lech), dinh.end());
    EXPECT_EQ(std::find(dinh.begin(), dinh.end(), dung), dinh.end());
}

TEST_F(SlabsFromMembers, BeamsOffTheLevelGiveNoLine) {
    member(0, 0, 6, 0);
    member(6, 0, 6, 4);
    member(6, 4, 0, 4, 3.5, 3.6); // one end off the storey
    member(0, 4, 0, 0);
    EXPECT_TRUE(doHoa->PhanRaVaMeshShell(false));
    EXPECT_TRUE(model().MangTam.empty());
}

TEST_F(SlabsFromMembers, CrossingBeamsMakeAVirtualNodeAtTheCornerOfFourPanels) {
    bay();
    member(3, 0, 3, 4);
    member(0, 2, 6, 2);
    member(3, 4, 3, 0, 0); // the same crossing on another storey
    member(0, 2, 6, 2, 0);
    doHoa->DaMeshThanh = false;
    doHoa->PhanRaVaMeshShellVelaitoanboshell();
    const int virt = [&] {
        for (const T3DPoint& p : model().MangNut)
            if (p.NutAo && p.z == 3.5) return p.Ten;
        return -1;
    }();
    ASSERT_GT(virt, 0);
    const T3DPoint& v = model().MangNut[static_cast<size_t>(model().LayTTNut(virt))];
    EXPECT_FLOAT_EQ(static_cast<float>(v.x), 3.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(v.y), 2.0f);
    EXPECT_EQ(v.TT.size(), 2u);
    int nutAo = 0;
    for (const T3DPoint& p : model().MangNut) nutAo += p.NutAo;
    EXPECT_EQ(nutAo, 2);
    const auto upper = panels(3.5);
    ASSERT_EQ(upper.size(), 4u);
    for (const TShell& s : upper)
        EXPECT_NE(std::find(s.DinhSan.begin(), s.DinhSan.end(), virt), s.DinhSan.end());
    EXPECT_TRUE(panels(0).empty()); // two crossing lines enclose nothing
    EXPECT_TRUE(doHoa->DaPhanRa);
    EXPECT_TRUE(doHoa->DaMeshThanh);
}

// Virtual nodes at the crossings, whatever the mix of short members and long ones that reach across the
// level and up: the same nodes, in the same order, as testing every pair of members one by one.
TEST_F(SlabsFromMembers, VirtualNodesAreThoseEveryPairGives) {
    for (int k = 0; k < 40; ++k) { // short pieces across the long diagonal
        const double x = 0.25 + 0.25 * k, y = 0.75 * x;
        member(x - 0.05, y + 0.05, x + 0.05, y - 0.05);
    }
    for (int k = 0; k < 20; ++k) { // short pieces crossing each other in pairs
        member(k * 0.5, 8, k * 0.5 + 0.1, 8.1);
        member(k * 0.5, 8.1, k * 0.5 + 0.1, 8);
    }
    member(0, 0, 12, 9);              // long, on the level
    member(0, 9, 12, 0);              // long, crossing it
    member(0.2, 0.1, 11, 8.7, 0, 3.5); // long, up to the level
    const std::vector<T3DPoint> nut = model().MangNut;

    // Every pair in order, each crossing kept unless a node (or a crossing kept before) lies within the
    // tolerance.
    const double tol = 1.0 / 1000;
    const NameIndex index(nut);
    std::vector<std::array<double, 3>> mong;
    auto coGan = [&](double x, double y, double z) {
        for (const T3DPoint& p : nut)
            if (std::fabs(p.x - x) < tol && std::fabs(p.y - y) < tol && std::fabs(p.z - z) < tol) return true;
        for (const auto& p : mong)
            if (std::fabs(p[0] - x) < tol && std::fabs(p[1] - y) < tol && std::fabs(p[2] - z) < tol) return true;
        return false;
    };
    const int n = static_cast<int>(model().MangThanh.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            double x = 0, y = 0, z = 0;
            if (InterSection(model(), index, i, j, x, y, z, 1000) && !coGan(x, y, z)) mong.push_back({x, y, z});
        }
    ASSERT_GE(mong.size(), 60u); // the two long ones cross where a short piece does

    doHoa->PhanRaVaMeshShellVelaitoanboshell();
    std::vector<std::array<double, 3>> co;
    for (const T3DPoint& p : model().MangNut)
        if (p.NutAo) co.push_back({p.x, p.y, p.z});
    EXPECT_EQ(co, mong);
}

TEST_F(SlabsFromMembers, ANewBeamCutsASlabInTwoHalvesThatKeepItsData) {
    bay();
    doHoa->PhanRaVaMeshShellNew(1);
    ASSERT_EQ(model().MangTam.size(), 1u);
    TShell& s = model().MangTam[0];
    s.kieusan = 1;
    s.TD = "SAN10";
    s.TT_S = {{-0.5}, {-0.2}};
    member(3, 0, 3, 4);
    // with the panels marked current nothing changes
    doHoa->DaMeshThanh = true;
    EXPECT_TRUE(doHoa->PhanRaVaMeshShellNew(1));
    EXPECT_EQ(model().MangTam.size(), 1u);
    doHoa->DaMeshThanh = false;
    ASSERT_TRUE(doHoa->PhanRaVaMeshShellNew(1));
    ASSERT_EQ(model().MangTam.size(), 2u);
    for (const TShell& h : model().MangTam) {
        EXPECT_EQ(h.kieusan, 1);
        EXPECT_EQ(h.TD, "SAN10");
        EXPECT_EQ(h.TT_S, (std::vector<TTaiSan>{{-0.5}, {-0.2}}));
        EXPECT_GT(h.Ten, 1);
    }
    EXPECT_EQ(model().DemTam, 3);
}

// A corner without a node keeps the storey's old panels and gives false.
TEST_F(SlabsFromMembers, AMissingCornerKeepsTheOldPanels) {
    bay();
    doHoa->PhanRaVaMeshShellNew(1);
    model().MangTam[0].kieusan = 2;
    const std::vector<TShell> before = model().MangTam;
    // Crossing beams added while the crossing nodes count as made: their crossing has no node.
    doHoa->DaPhanRa = true;
    member(3, 0, 3, 4);
    member(0, 2, 6, 2);
    const int demTam = model().DemTam;
    EXPECT_FALSE(doHoa->PhanRaVaMeshShellNew(1));
    ASSERT_EQ(model().MangTam.size(), before.size());
    EXPECT_EQ(model().MangTam[0].kieusan, 2);
    EXPECT_EQ(model().MangTam[0].Ten, before[0].Ten);
    EXPECT_EQ(model().DemTam, demTam);
}

// Every storey meshed in one pass gives the panels that meshing the storeys one by one gives: the same
// names, corners and centres, storey after storey, with crossing beams (virtual nodes), a storey that
// already has its panels (kept) and a storey with a beam line that encloses nothing.
TEST_F(SlabsFromMembers, OnePassOverTheStoreysGivesThePanelsOfOneStoreyAtATime) {
    model().MangTang = {tang(0), tang(3.5), tang(7), tang(10.5)};
    for (double z : {3.5, 7.0, 10.5}) {
        member(0, 0, 6, 0, z);
        member(6, 0, 6, 4, z);
        member(6, 4, 0, 4, z);
        member(0, 4, 0, 0, z);
    }
    member(3, 0, 3, 4, 7); // crossing beams on one storey
    member(0, 2, 6, 2, 7);
    member(0, 0, 6, 4, 0); // a lone line on the ground
    TShell kept;
    kept.Ten = 77;
    kept.TamShell = {1, 1, 10.5};
    model().MangTam = {kept};
    model().DemTam = 77;
    const Model before = model();

    std::vector<int> reported;
    doHoa->PhanRaVaMeshShellTungTang([&](int k, bool ok) {
        EXPECT_TRUE(ok) << k;
        EXPECT_EQ(doHoa->Cp.CposZ, k);
        reported.push_back(k);
    });
    const Model onePass = model();
    EXPECT_EQ(reported, (std::vector<int>{0, 1, 2, 3}));

    model() = before;
    doHoa->DaPhanRa = false;
    for (int k = 0; k < 4; ++k) {
        doHoa->Cp.CposZ = k;
        EXPECT_TRUE(doHoa->PhanRaVaMeshShell(true)) << k;
    }
    ASSERT_EQ(onePass.MangTam.size(), model().MangTam.size());
    EXPECT_EQ(onePass.MangNut.size(), model().MangNut.size());
    for (size_t i = 0; i < model().MangTam.size(); ++i) {
        const TShell& a = onePass.MangTam[i];
        const TShell& b = model().MangTam[i];
        EXPECT_EQ(a.Ten, b.Ten) << i;
        EXPECT_EQ(a.DinhSan, b.DinhSan) << i;
        EXPECT_EQ(a.TamShell.x, b.TamShell.x) << i;
        EXPECT_EQ(a.TamShell.y, b.TamShell.y) << i;
        EXPECT_EQ(a.TamShell.z, b.TamShell.z) << i;
    }
    EXPECT_EQ(panels(10.5).size(), 1u); // the storey that had a panel keeps it alone
    EXPECT_EQ(panels(7).size(), 4u);
    EXPECT_EQ(panels(3.5).size(), 1u);
}

// Four 5 x 4 m panels drawn with every beam full length through the junctions, and two more with a beam
// ending on the two long beams, on a grid turned by every whole degree from 0 to 90, placed near the
// origin and at site coordinates and rounded to the millimetre: every storey pass gives the panels of the
// plan along the axes, each of its nodes (named as along the axes) and, a rectangle of four, with its
// centroid, and no virtual node. A third plan of unequal bays has beams of the next row ending on the
// middle beam, so some panels have a node on an edge.
TEST_F(SlabsFromMembers, ATurnedPlanDrawnFullLengthGivesThePanelsOfThePlanAlongTheAxes) {
    struct Plan {
        const char* name;
        std::vector<std::array<double, 2>> nodes; // named 1, 2, ... in order
        std::vector<std::pair<int, int>> beams;
        std::set<std::vector<int>> panels; // corner names of each panel, ascending
    };
    const std::vector<Plan> plans = {
        {"four panels",
         {{0, 0}, {5, 0}, {10, 0}, {0, 4}, {5, 4}, {10, 4}, {0, 8}, {5, 8}, {10, 8}},
         {{1, 3}, {4, 6}, {7, 9}, {1, 7}, {2, 8}, {3, 9}},
         {{1, 2, 4, 5}, {2, 3, 5, 6}, {4, 5, 7, 8}, {5, 6, 8, 9}}},
        {"T-junctions",
         {{0, 0}, {10, 0}, {10, 4}, {0, 4}, {5, 0}, {5, 4}},
         {{1, 2}, {4, 3}, {1, 4}, {2, 3}, {5, 6}},
         {{1, 4, 5, 6}, {2, 3, 5, 6}}},
        {"unequal bays, beams of the next row ending on the middle beam",
         {{0, 0}, {5, 0}, {11, 0}, {0, 4}, {3, 4}, {5, 4}, {7, 4}, {11, 4}, {0, 8}, {3, 8}, {7, 8}, {11, 8}},
         {{1, 3}, {4, 8}, {9, 12}, {1, 9}, {3, 12}, {2, 6}, {5, 10}, {7, 11}},
         {{1, 2, 4, 5, 6}, {2, 3, 6, 7, 8}, {4, 5, 9, 10}, {5, 6, 7, 10, 11}, {7, 8, 11, 12}}},
    };
    const std::array<std::array<double, 2>, 2> origins = {{{12.3456, -7.891}, {512.3456, -287.91}}};
    for (const Plan& plan : plans)
        for (const auto& [ox, oy] : origins)
            for (int degrees = 0; degrees <= 90; ++degrees) {
                SCOPED_TRACE(testing::Message()
                             << plan.name << " at (" << ox << ", " << oy << "), turned by " << degrees << " degrees");
                const double a = degrees * std::acos(-1.0) / 180;
                model().MangNut.clear();
                model().MangThanh.clear();
                model().MangTam.clear();
                model().TenNutLonNhat = model().DemThanh = model().DemTam = 0;
                doHoa->DaPhanRa = doHoa->DaMeshThanh = false;
                for (const auto& [x, y] : plan.nodes)
                    node(std::round((ox + x * std::cos(a) - y * std::sin(a)) * 1000) / 1000,
                         std::round((oy + x * std::sin(a) + y * std::cos(a)) * 1000) / 1000, 3.5);
                for (const auto& [i, j] : plan.beams) {
                    const T3DPoint& p = model().MangNut[static_cast<size_t>(i - 1)];
                    const T3DPoint& q = model().MangNut[static_cast<size_t>(j - 1)];
                    member(p.x, p.y, q.x, q.y);
                }
                doHoa->PhanRaVaMeshShellVelaitoanboshell();
                for (const T3DPoint& p : model().MangNut)
                    EXPECT_FALSE(p.NutAo) << p.Ten;
                const auto upper = panels(3.5);
                std::set<std::vector<int>> got;
                for (const TShell& s : upper) {
                    ASSERT_GE(s.DinhSan.size(), 5u);
                    std::vector<int> corners(s.DinhSan.begin(), s.DinhSan.end() - 1);
                    std::sort(corners.begin(), corners.end());
                    got.insert(corners);
                    if (corners.size() != 4)
                        continue; // the centroid of a rectangle with a corner on an edge is not its corners' mean
                    double cx = 0, cy = 0;
                    for (int c : corners) {
                        const T3DPoint& n = model().MangNut[static_cast<size_t>(model().LayTTNut(c))];
                        cx += n.x * 250, cy += n.y * 250;
                    }
                    EXPECT_NEAR(s.TamShell.x, cx, 1.0);
                    EXPECT_NEAR(s.TamShell.y, cy, 1.0);
                }
                EXPECT_EQ(upper.size(), plan.panels.size());
                EXPECT_EQ(got, plan.panels);
                if (HasFailure())
                    return;
            }
}

} // namespace
} // namespace kp::test
