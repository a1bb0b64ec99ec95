// The per-line naming operations and their tidying of the groups, on the examples of their rules.

#include "app/input/groups/PerLineNaming.h"

#include "tests/shared/naming/GridModel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kp {
namespace {

using test::GridModel;
using test::Metres;

// Runs the naming operations on small grids of axes, storeys and members, and checks the names
// they write and the groups that remain. GridModel::member appends a member and returns its
// position in MangThanh, which serves both as the reference passed to an operation and as the key
// of the expected tables. An operation writes TenTD and the parent name, may add a single group
// for a new parent, and removes single groups that no member carries. The column naming also
// advances a running number that the caller owns.
struct Names {
    int member;         // position in MangThanh
    // The member's own name, such as C B-3-T1 where the parent is C B-3.
    const char* TenTD;
    const char* parent; // TenDamMe of a beam, TenCotMe of a column
};

// Members absent from the table are not checked. Parallel 3 marks a column, whose parent is in
// TenCotMe rather than TenDamMe.
void expectNames(GridModel& g, const std::vector<Names>& table) {
    for (const Names& n : table) {
        const TGraphLine& t = g.at(n.member);
        EXPECT_EQ(t.TenTD, n.TenTD) << "member " << n.member;
        EXPECT_EQ(t.Parallel == 3 ? t.TenCotMe : t.TenDamMe, n.parent) << "member " << n.member;
    }
}

// Serves beam and column groups alike, since it reads nothing but Ten. The list order is kept, so
// comparisons check the order too.
template <class Group>
std::vector<std::string> groupNames(const std::vector<Group>& groups) {
    std::vector<std::string> out;
    for (const Group& gr : groups) {
        out.push_back(gr.Ten);
    }
    return out;
}

// Column lines: x axes 1, 2, 3 at 0, 6, 12; y axes A, B at 0, 5; storeys at 0, 3.6, 7.2, 10.8.
GridModel columnGrid() {
    GridModel g;
    g.axesX({{"1", 0}, {"2", 6}, {"3", 12}}).axesY({{"A", 0}, {"B", 5}}).storeys({0, 3.6, 7.2, 10.8});
    return g;
}

// The middle piece is the reference, yet the pieces above and below are named with it. B is the y
// axis, 3 the x axis, and the T part the storey position of the top, counted from zero: 3.6 is T1
// and 10.8 is T3.
TEST(DanhTenCot, ThreePiecesOnAxesBAnd3FormOneColumn) {
    GridModel g = columnGrid();
    const int a = g.member(12, 5, 0, 12, 5, 3.6);
    const int b = g.member(12, 5, 3.6, 12, 5, 7.2);
    const int c = g.member(12, 5, 7.2, 12, 5, 10.8);
    g.member(0, 0, 0, 0, 0, 3.6); // another spot: not named
    GroupLists groups;
    int dem = 0;
    DanhTenCot(g.m, groups, b, Metres, dem);
    expectNames(g, {{a, "C B-3-T1", "C B-3"}, {b, "C B-3-T2", "C B-3"}, {c, "C B-3-T3", "C B-3"}});
    EXPECT_EQ(g.at(a).TenNhomCot, "C B-3");
    EXPECT_EQ(g.at(3).TenCotMe, "");
    ASSERT_EQ(groupNames(groups.DsNhomCot), std::vector<std::string>{"C B-3"});
    EXPECT_EQ(groups.DsNhomCot[0].DanhSachCot, std::vector<std::string>{"C B-3"});
    EXPECT_EQ(groups.DsNhomCot[0].DaiDien, "C B-3");
    EXPECT_EQ(dem, 0);
}

// The lower piece ends at 3.6 and the upper starts at 7.2, so they do not meet. The lower column
// gets the suffix -1 and the last one the plain name; the storey parts stay T1 and T3.
TEST(DanhTenCot, AGapMakesTwoColumnsTheLaterTakingTheShortName) {
    GridModel g = columnGrid();
    const int a = g.member(12, 5, 0, 12, 5, 3.6);
    const int c = g.member(12, 5, 7.2, 12, 5, 10.8);
    GroupLists groups;
    int dem = 0;
    DanhTenCot(g.m, groups, a, Metres, dem);
    expectNames(g, {{a, "C B-3-T1", "C B-3-1"}, {c, "C B-3-T3", "C B-3"}});
    EXPECT_EQ(groupNames(groups.DsNhomCot), (std::vector<std::string>{"C B-3-1", "C B-3"}));
}

// x = 9 lies between axis 2 at 6 and axis 3 at 12, giving 2_3. The parent takes dem + 1: from 4 it
// becomes C 5, and naming the same column again gives C 6, so a repeated call does not repeat the
// name.
TEST(DanhTenCot, BetweenAxesAColumnTakesTheRunningNumber) {
    GridModel g = columnGrid();
    const int a = g.member(9, 5, 0, 9, 5, 3.6);
    GroupLists groups;
    int dem = 4;
    DanhTenCot(g.m, groups, a, Metres, dem);
    expectNames(g, {{a, "C B-2_3-T1", "C 5"}});
    DanhTenCot(g.m, groups, a, Metres, dem);
    expectNames(g, {{a, "C B-2_3-T1", "C 6"}});
    EXPECT_EQ(dem, 6);
    // The group of the earlier number is carried by no column any more.
    EXPECT_EQ(groupNames(groups.DsNhomCot), std::vector<std::string>{"C 6"});
}

// The axis at x = 12 has no name, so its position counted from zero, 2, is used. The parent then
// takes the running number, as it does between axes.
TEST(DanhTenCot, AnUnnamedAxisThirdInItsArrayIsPart2) {
    GridModel g;
    g.axesX({{"1", 0}, {"2", 6}, {"", 12}}).axesY({{"A", 0}, {"B", 5}}).storeys({0, 3.6});
    const int a = g.member(12, 5, 0, 12, 5, 3.6);
    GroupLists groups;
    int dem = 0;
    DanhTenCot(g.m, groups, a, Metres, dem);
    expectNames(g, {{a, "C B-2-T1", "C 1"}});
}

// Because the real group lists c b-3-1, the column keeps a suffix that a lone column would lose,
// and takes the group's name. The match ignores case and leaves the listed spelling. C Z-9 belongs
// to no column and is dropped, and no single group is added.
TEST(DanhTenCot, ARealGroupListingTheParentKeepsItsColumnsAndLosesDeadEntries) {
    GridModel g = columnGrid();
    const int a = g.member(12, 5, 0, 12, 5, 3.6);
    g.at(a).TenNhomCot = "cũ";
    GroupLists groups;
    TNhomCot real;
    real.Ten = "CỘT BIÊN";
    real.KieuNhom = true;
    real.DanhSachCot = {"c b-3-1", "C Z-9"};
    real.DaiDien = "c b-3-1";
    groups.DsNhomCot.push_back(real);
    int dem = 0;
    DanhTenCot(g.m, groups, a, Metres, dem);
    EXPECT_EQ(g.at(a).TenCotMe, "C B-3-1");
    EXPECT_EQ(g.at(a).TenNhomCot, "CỘT BIÊN");
    ASSERT_EQ(groupNames(groups.DsNhomCot), std::vector<std::string>{"CỘT BIÊN"});
    EXPECT_EQ(groups.DsNhomCot[0].DanhSachCot, std::vector<std::string>{"c b-3-1"});
}

TEST(DanhTenCot, ATopAboveTheLastStoreyHasNoStoreyPart) {
    GridModel g = columnGrid();
    // The top at 14 lies above the last level, 10.8, so TenTD ends after the axes.
    const int a = g.member(12, 5, 10.8, 12, 5, 14);
    GroupLists groups;
    int dem = 0;
    DanhTenCot(g.m, groups, a, Metres, dem);
    EXPECT_EQ(g.at(a).TenTD, "C B-3");
}

// Beam lines: x axes 1 to 4 at 0, 6, 12, 18; y axes A, B at 0, 5; storeys at 0, 3.6.
GridModel beamGrid() {
    GridModel g;
    g.axesX({{"1", 0}, {"2", 6}, {"3", 12}, {"4", 18}}).axesY({{"A", 0}, {"B", 5}}).storeys({0, 3.6});
    return g;
}

// The axis comes first, then the span number from 1, then the storey position of level 3.6. The
// parent name leaves out the span number.
TEST(DanhTenDam, ThreeSpansOnAxisAFormOneBeam) {
    GridModel g = beamGrid();
    const int l = g.member(0, 0, 3.6, 6, 0, 3.6);
    const int m = g.member(6, 0, 3.6, 12, 0, 3.6);
    const int r = g.member(12, 0, 3.6, 18, 0, 3.6);
    GroupLists groups;
    DanhTenDamX(g.m, groups, m, Metres);
    expectNames(g, {{l, "DS A-1-T1", "DS A-T1"}, {m, "DS A-2-T1", "DS A-T1"}, {r, "DS A-3-T1", "DS A-T1"}});
    EXPECT_EQ(g.at(r).TenNhomDam, "DS A-T1");
    ASSERT_EQ(groupNames(groups.DsNhomDam), std::vector<std::string>{"DS A-T1"});
    EXPECT_EQ(groups.DsNhomDam[0].CaoDo, "3.6");
    EXPECT_FALSE(groups.DsNhomDam[0].HienThi);
}

// These are the three spans of the test above, stored as middle, left, right. The left span joins
// the middle one, but the right span comes after the left one and does not touch it, so a second
// beam starts and counts its spans from 1.
TEST(DanhTenDam, MiddleLeftRightOrderSplitsTheBeam) {
    GridModel g = beamGrid();
    const int m = g.member(6, 0, 3.6, 12, 0, 3.6);
    const int l = g.member(0, 0, 3.6, 6, 0, 3.6);
    const int r = g.member(12, 0, 3.6, 18, 0, 3.6);
    GroupLists groups;
    DanhTenDamX(g.m, groups, l, Metres);
    expectNames(g, {{m, "DS A-1-T1", "DS A-T1-1"}, {l, "DS A-2-T1", "DS A-T1-1"}, {r, "DS A-1-T1", "DS A-T1"}});
    EXPECT_EQ(groupNames(groups.DsNhomDam), (std::vector<std::string>{"DS A-T1-1", "DS A-T1"}));
}

// Shared by the beam and the tie tests. The beam test uses alongY to choose between the two beam
// operations; the tie test puts the line at level 0 and does not read alongY.
struct LineCase {
    const char* name;
    double x1, y1, x2, y2; // the beam at level 3.6
    bool alongY;
    const char* TenTD;
    const char* parent;
};

class BeamLineName : public ::testing::TestWithParam<LineCase> {};

TEST_P(BeamLineName, FromTheAxesAroundIt) {
    const LineCase& c = GetParam();
    GridModel g;
    g.axesX({{"1", 0}, {"2", 6}, {"", 12}}).axesY({{"A", 0}, {"B", 5}, {"", 10}}).storeys({0, 3.6});
    const int i = g.member(c.x1, c.y1, 3.6, c.x2, c.y2, 3.6);
    GroupLists groups;
    (c.alongY ? DanhTenDamY : DanhTenDamX)(g.m, groups, i, Metres);
    expectNames(g, {{i, c.TenTD, c.parent}});
}

// y = 2.5 lies between A and B and gives YA_B; y = 10 is the unnamed axis at position 2 and gives
// Y2; y = 12 is past the last axis and leaves the Y alone. Lines along y use X likewise, so x = 3
// gives X1_2. The cantilever from x = 12 to 14 gets span number 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamLineName,
    ::testing::Values(LineCase{"BetweenAAndB", 0, 2.5, 6, 2.5, false, "DS YA_B-1-T1", "DS YA_B-T1"},
                      LineCase{"OnAnUnnamedAxisThirdInItsArray", 0, 10, 6, 10, false, "DS Y2-1-T1", "DS Y2-T1"},
                      LineCase{"BeyondTheOutermostAxis", 0, 12, 6, 12, false, "DS Y-1-T1", "DS Y-T1"},
                      LineCase{"AlongYOnAxis2", 6, 0, 6, 5, true, "DS 2-1-T1", "DS 2-T1"},
                      LineCase{"AlongYBetween1And2", 3, 0, 3, 5, true, "DS X1_2-1-T1", "DS X1_2-T1"},
                      LineCase{"ACantileverBeyondTheLastAxisRepeatsItsSpan", 12, 0, 14, 0, false, "DS A-0-T1",
                               "DS A-T1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DanhTenDam, EndsBetweenStoreysAndARealGroupOfTheFinalName) {
    GridModel g = beamGrid();
    g.m.MangTang.push_back({});
    g.m.MangTang.back().ToaDo = 7.2;
    // Level 5 lies between storey position 1 at 3.6 and position 2 at 7.2, so the storey part is
    // T1_2.
    const int a = g.member(0, 0, 5, 6, 0, 5);
    GroupLists groups;
    TNhomDam real;
    real.Ten = "DẦM MÁI";
    real.KieuNhom = true;
    real.DanhSachDam = {"ds a-t1_2"};
    real.DaiDien = "ds a-t1_2";
    groups.DsNhomDam.push_back(real);
    TNhomDam stale;
    stale.Ten = stale.DaiDien = "DS B-T9";
    stale.DanhSachDam = {"DS B-T9"};
    groups.DsNhomDam.push_back(stale); // carried by no member: removed whatever its line
    DanhTenDamX(g.m, groups, a, Metres);
    expectNames(g, {{a, "DS A-1-T1_2", "DS A-T1_2"}});
    EXPECT_EQ(g.at(a).TenNhomDam, "DẦM MÁI");
    // The member goes under the real group, but a single group for its parent is still added,
    // unlike in the column naming.
    EXPECT_EQ(groupNames(groups.DsNhomDam), (std::vector<std::string>{"DẦM MÁI", "DS A-T1_2"}));
}

TEST(DanhTenDam, AColumnAsReferenceNamesTheBeamsAtItsFoot) {
    GridModel g = beamGrid();
    // The foot at 3.6 sets the level at which the beam on axis A is named.
    const int col = g.member(0, 0, 3.6, 0, 0, 7.2);
    const int b = g.member(0, 0, 3.6, 6, 0, 3.6);
    GroupLists groups;
    DanhTenDamX(g.m, groups, col, Metres);
    EXPECT_EQ(g.at(b).TenDamMe, "DS A-T1");
    EXPECT_EQ(g.at(col).TenDamMe, "");
}

// Inclined members at positions 7 and 8 (and a brace at 9) after seven columns.
GridModel inclinedGrid() {
    GridModel g;
    g.axesX({{"1", 0}}).axesY({{"A", 0}}).storeys({0, 3, 6});
    // The columns take positions 0 to 6 and stand from x = 30 on, clear of the inclined members
    // added later.
    for (int i = 0; i < 7; ++i) {
        g.member(30 + i, 0, 0, 30 + i, 0, 3);
    }
    return g;
}

TEST(DanhTenDamXien, SlopingMembersOneChainAndABraceBetweenStoreys) {
    GridModel g = inclinedGrid();
    // Members 7 and 8 meet at (3, 0, 3) and form chain DX 1; their tops at 3 and 6 give T1 and T2.
    // The brace touches neither and becomes DX 2, and its top at 4.5 is on no storey level, so DX
    // 9 has no storey part.
    g.member(0, 0, 0, 3, 0, 3);
    g.member(3, 0, 3, 6, 0, 6);
    g.member(10, 0, 0, 13, 0, 4.5);
    const int flat = g.member(0, 0, 0, 4, 4, 0); // wholly at the first storey level: not gathered
    g.at(flat).TenTD = "cũ";
    GroupLists groups;
    // Position 5 is a column, yet the inclined members are named: this operation does not need one
    // of them as its reference.
    DanhTenDamXien(g.m, groups, 5, Metres);
    expectNames(g, {{7, "DX 7-T1", "DX 1"}, {8, "DX 8-T2", "DX 1"}, {9, "DX 9", "DX 2"}, {flat, "cũ", ""}});
    ASSERT_EQ(groupNames(groups.DsNhomDam), (std::vector<std::string>{"DX 1", "DX 2"}));
    EXPECT_EQ(groups.DsNhomDam[0].CaoDo, "3");
}

TEST(DanhTenDamXien, ARealGroupKeepsTheChainsGroupNameAndItsSingleGroupGoes) {
    GridModel g = inclinedGrid();
    g.member(0, 0, 0, 3, 0, 3);
    g.at(7).TenNhomDam = "cũ";
    GroupLists groups;
    TNhomDam real;
    real.Ten = "NGHIÊNG";
    real.KieuNhom = true;
    real.DanhSachDam = {"DX 1"};
    real.DaiDien = "DX 1";
    groups.DsNhomDam.push_back(real);
    TNhomDam second; // lists DX 1 only second: does not count
    second.Ten = "KHÁC";
    second.DanhSachDam = {"KHÁC", "DX 1"};
    groups.DsNhomDam.push_back(second);
    g.member(40, 0, 0, 40, 3, 0); // a beam carrying KHÁC, so that group stays
    g.at(8).TenNhomDam = "KHÁC";
    DanhTenDamXien(g.m, groups, -1, Metres);
    EXPECT_EQ(g.at(7).TenDamMe, "DX 1");
    // With the parent as the first entry of a real group, the member's group name is left as it
    // was.
    EXPECT_EQ(g.at(7).TenNhomDam, "cũ");
    EXPECT_EQ(groupNames(groups.DsNhomDam), (std::vector<std::string>{"NGHIÊNG", "KHÁC"}));
}

// DX 0 holds the member's position and DX 1 the chain number, which starts at 1. With no storeys
// there is no T part.
TEST(DanhTenDamXien, WithoutStoreysTheGroundIsTheFirstLevel) {
    GridModel g;
    const int i = g.member(0, 0, 0, 3, 0, 3);
    GroupLists groups;
    DanhTenDamXien(g.m, groups, 0, Metres);
    expectNames(g, {{i, "DX 0", "DX 1"}});
}

// Tie beams at the first storey level 0.
GridModel tieGrid() {
    GridModel g;
    g.axesX({{"1", 0}, {"2", 6}, {"3", 12}, {"4", 18}}).axesY({{"A", 0}, {"B", 5}, {"", 10}}).storeys({0, 3.6});
    return g;
}

TEST(DanhTenGiang, ThreeTiesOnAxisAAndTwoWithAGap) {
    GridModel g = tieGrid();
    const int a = g.member(0, 0, 0, 6, 0, 0);
    const int b = g.member(6, 0, 0, 12, 0, 0);
    const int c = g.member(12, 0, 0, 18, 0, 0);
    GroupLists groups;
    // The last span is the reference, and the numbers still run from the first. Tie names have no
    // storey part.
    DanhTenGiang(g.m, groups, c, Metres);
    expectNames(g, {{a, "DG A-1", "DG A"}, {b, "DG A-2", "DG A"}, {c, "DG A-3", "DG A"}});
    ASSERT_EQ(groupNames(groups.DsNhomDam), std::vector<std::string>{"DG A"});
    EXPECT_EQ(groups.DsNhomDam[0].CaoDo, "0");

    GridModel h = tieGrid();
    // The gap from 6 to 12 makes two tie beams. The first keeps its suffix, so DG B-1 is both its
    // parent name and its member's own name, and the last takes DG B.
    const int d = h.member(0, 5, 0, 6, 5, 0);
    const int e = h.member(12, 5, 0, 18, 5, 0);
    GroupLists more;
    DanhTenGiang(h.m, more, d, Metres);
    // The second tie beam counts its spans from 1 again.
    expectNames(h, {{d, "DG B-1", "DG B-1"}, {e, "DG B-1", "DG B"}});
}

class TieLineName : public ::testing::TestWithParam<LineCase> {};

TEST_P(TieLineName, FromTheAxesAroundIt) {
    const LineCase& c = GetParam();
    GridModel g = tieGrid();
    const int i = g.member(c.x1, c.y1, 0, c.x2, c.y2, 0);
    GroupLists groups;
    DanhTenGiang(g.m, groups, i, Metres);
    expectNames(g, {{i, c.TenTD, c.parent}});
}

INSTANTIATE_TEST_SUITE_P(Cases, TieLineName,
                         ::testing::Values(LineCase{"BetweenAAndB", 0, 2.5, 6, 2.5, false, "DG YA_B-1", "DG YA_B"},
                                           LineCase{"OnAnUnnamedAxis", 0, 10, 6, 10, false, "DG Y2-1", "DG Y2"},
                                           LineCase{"BeyondTheOutermostAxis", 0, 12, 6, 12, false, "DG Y-1", "DG Y"},
                                           LineCase{"AlongYOnAxis2", 6, 0, 6, 5, true, "DG 2-1", "DG 2"},
                                           LineCase{"AlongYBetween1And2", 3, 0, 3, 5, true, "DG X1_2-1", "DG X1_2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Members 7 and 8 share (3, 3, 0) and form DGX 1. The member starting 0.5 mm above the level
// counts as a tie although its other end is at 3, while the one starting 2 mm above is left alone,
// so the tolerance lies between these values.
TEST(DanhTenGiang, DiagonalTiesAtTheFirstLevelAndAColumnNamesNothing) {
    GridModel g = inclinedGrid();
    g.member(0, 0, 0, 3, 3, 0);
    g.member(3, 3, 0, 6, 6, 0);
    const int high = g.member(0, 0, 0.002, 3, 0, 3); // starts 2 mm above the level: not a tie
    const int low = g.member(20, 0, 0.0005, 23, 0, 3); // half a millimetre: a tie
    g.at(high).TenTD = "cũ";
    GroupLists groups;
    TNhomDam stale;
    stale.Ten = stale.DaiDien = "DG Z";
    stale.DanhSachDam = {"DG Z"};
    groups.DsNhomDam.push_back(stale);
    // Copied before the first call, so both calls start with the stale group DG Z.
    GroupLists none = groups;
    DanhTenGiang(g.m, none, 0, Metres); // a column: only the tidying
    EXPECT_TRUE(none.DsNhomDam.empty());
    DanhTenGiang(g.m, groups, 7, Metres);
    expectNames(g, {{7, "DGX 7", "DGX 1"}, {8, "DGX 8", "DGX 1"}, {high, "cũ", ""}, {low, "DGX 10", "DGX 2"}});
    EXPECT_EQ(groupNames(groups.DsNhomDam), (std::vector<std::string>{"DGX 1", "DGX 2"}));
}

TEST(DanhTenGiang, ARealGroupListingTheParentKeepsItsMembersGroupName) {
    GridModel g = tieGrid();
    const int a = g.member(0, 0, 0, 6, 0, 0);
    g.at(a).TenNhomDam = "GIẰNG";
    GroupLists groups;
    TNhomDam real;
    real.Ten = "GIẰNG";
    real.KieuNhom = true;
    // Listed here, the parent keeps its suffix and stays DG A-1, where a lone tie would otherwise
    // end as DG A. No single group is added beside the real one.
    real.DanhSachDam = {"DG A-1"};
    real.DaiDien = "DG A-1";
    groups.DsNhomDam.push_back(real);
    DanhTenGiang(g.m, groups, a, Metres);
    EXPECT_EQ(g.at(a).TenDamMe, "DG A-1");
    EXPECT_EQ(g.at(a).TenNhomDam, "GIẰNG");
    ASSERT_EQ(groupNames(groups.DsNhomDam), std::vector<std::string>{"GIẰNG"});
    EXPECT_EQ(groups.DsNhomDam[0].DanhSachDam, std::vector<std::string>{"DG A-1"});
}

} // namespace
} // namespace kp
