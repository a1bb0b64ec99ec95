#include "shared/naming/DanhTenMong.h"

#include "tests/shared/naming/GridModel.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

using test::Metres;

// x axes 1, 2, 3 at 0, 6, 12; y axes A, B at 0, 5.
Model axes() {
    test::GridModel g;
    g.axesX({{"1", 0}, {"2", 6}, {"3", 12}}).axesY({{"A", 0}, {"B", 5}});
    return g.m;
}

struct FootingCase {
    const char* name;
    double x, y;      // position, metres
    const char* text; // TenMong
};

class FootingName : public ::testing::TestWithParam<FootingCase> {};

TEST_P(FootingName, FromTheAxesThroughIt) {
    const Model m = axes();
    FoundationLists f;
    f.DsMangMongDon_Coc.resize(1);
    f.DsMangMongDon_Coc[0].ToaDoX = GetParam().x;
    f.DsMangMongDon_Coc[0].ToaDoY = GetParam().y;
    DanhTenMongDon_Coc(m, f, 0, Metres);
    EXPECT_EQ(f.DsMangMongDon_Coc[0].TenMong, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FootingName,
    ::testing::Values(FootingCase{"OnBAnd3", 12, 5, "M B-3"}, FootingCase{"OnBBetween2And3", 9, 5, "M B-2_3"},
                      FootingCase{"BetweenAxesBothWays", 3, 2.5, "M A_B-1_2"},
                      FootingCase{"BeyondTheLastXAxis", 15, 5, "M B-"},
                      FootingCase{"PointNineMillimetresBesideAxis2", 6.0009, 0, "M A-2"},
                      FootingCase{"OnePointFiveMillimetresBesideIsBetween", 6.0015, 0, "M A-2_3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FootingName, UnnamedAxesAndTwoAxesWithinAMillimetre) {
    test::GridModel g;
    // Unnamed axis third in its array; two y axes within a millimetre of each other.
    g.axesX({{"1", 0}, {"2", 6}, {"", 12}, {"4", 18}}).axesY({{"B", 5.0008}, {"A", 5}});
    FoundationLists f;
    f.DsMangMongDon_Coc.resize(2);
    f.DsMangMongDon_Coc[0].ToaDoX = 12;
    f.DsMangMongDon_Coc[0].ToaDoY = 5;
    f.DsMangMongDon_Coc[1].ToaDoX = 9; // between 2 and the unnamed axis: the next named axis stands in
    f.DsMangMongDon_Coc[1].ToaDoY = 5.0004;
    DanhTenMongDon_Coc(g.m, f, -1, Metres);
    EXPECT_EQ(f.DsMangMongDon_Coc[0].TenMong, "M B-2");
    EXPECT_EQ(f.DsMangMongDon_Coc[1].TenMong, "M B-2_4");
}

TEST(FootingName, ExactlyOneMillimetreBesideAnAxisIsOnIt) {
    test::GridModel g; // a model in millimetres, where the bound is exact
    g.axesX({{"1", 0}, {"2", 6000}}).axesY({{"A", 0}});
    FoundationLists f;
    f.DsMangMongDon_Coc.resize(2);
    f.DsMangMongDon_Coc[0].ToaDoX = 5999;
    f.DsMangMongDon_Coc[1].ToaDoX = 5998;
    DanhTenMongDon_Coc(g.m, f, -1, 1);
    EXPECT_EQ(f.DsMangMongDon_Coc[0].TenMong, "M A-2");
    EXPECT_EQ(f.DsMangMongDon_Coc[1].TenMong, "M A-1_2");
}

TEST(FootingName, OneFootingOrAllOfThem) {
    const Model m = axes();
    FoundationLists f;
    f.DsMangMongDon_Coc.resize(3);
    for (TMangMongDon_Coc& x : f.DsMangMongDon_Coc) {
        x.TenMong = "tạm";
        x.ToaDoX = 6;
        x.ToaDoY = 0;
    }
    DanhTenMongDon_Coc(m, f, 1, Metres);
    EXPECT_EQ(f.DsMangMongDon_Coc[0].TenMong, "tạm");
    EXPECT_EQ(f.DsMangMongDon_Coc[1].TenMong, "M A-2");
    EXPECT_EQ(f.DsMangMongDon_Coc[2].TenMong, "tạm");
    DanhTenMongDon_Coc(m, f, 7, Metres); // no such footing
    EXPECT_EQ(f.DsMangMongDon_Coc[2].TenMong, "tạm");
    DanhTenMongDon_Coc(m, f, -1, Metres);
    EXPECT_EQ(f.DsMangMongDon_Coc[2].TenMong, "M A-2");
    FoundationLists none;
    DanhTenMongDon_Coc(m, none, -1, Metres);
    EXPECT_TRUE(none.DsMangMongDon_Coc.empty());
}

// After an axis is put in between (the axes renamed, as a moved node may bring) and a node moved, the footings
// follow their nodes and take the names of the axes now through them; a footing whose node is gone keeps its
// place.
TEST(FootingName, FootingsFollowTheirNodesAndTheRenamedAxes) {
    test::GridModel g;
    g.axesX({{"1", 0}, {"2", 6}, {"3", 12}}).axesY({{"A", 0}, {"B", 5}});
    const int onAxis3 = g.node(12, 0, 0);
    const int moved = g.node(6, 5, 0);
    FoundationLists f;
    for (int n : {onAxis3, moved, 99}) {
        TMangMongDon_Coc m;
        m.Ten = n;
        m.ToaDoX = n == onAxis3 ? 12 : 6;
        m.ToaDoY = n == onAxis3 ? 0 : 5;
        f.DsMangMongDon_Coc.push_back(m);
    }
    DanhTenMongTheoNut(g.m, f, Metres);
    EXPECT_EQ(f.DsMangMongDon_Coc[0].TenMong, "M A-3");
    EXPECT_EQ(f.DsMangMongDon_Coc[1].TenMong, "M B-2");

    // The node moves 300 mm along x onto a new axis "3"; the axes after it become "4" and "5".
    g.m.MangNut[static_cast<std::size_t>(g.m.LayTTNut(moved))].x = 6.3;
    g.m.MangTrucX.clear();
    g.axesX({{"1", 0}, {"2", 6}, {"3", 6.3}, {"4", 12}});
    DanhTenMongTheoNut(g.m, f, Metres);
    EXPECT_EQ(f.DsMangMongDon_Coc[0].TenMong, "M A-4");
    EXPECT_EQ(f.DsMangMongDon_Coc[1].TenMong, "M B-3");
    EXPECT_DOUBLE_EQ(f.DsMangMongDon_Coc[1].ToaDoX, 6.3);
    EXPECT_DOUBLE_EQ(f.DsMangMongDon_Coc[2].ToaDoX, 6); // node 99 is not in the model
    EXPECT_EQ(f.DsMangMongDon_Coc[2].TenMong, "M B-2");
}

TEST(FootingName, WithoutAxesBothPartsAreEmpty) {
    FoundationLists f;
    f.DsMangMongDon_Coc.resize(1);
    DanhTenMongDon_Coc(Model{}, f, -1, Metres);
    EXPECT_EQ(f.DsMangMongDon_Coc[0].TenMong, "M -");
}

} // namespace
} // namespace kp
