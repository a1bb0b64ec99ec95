// The groups after an edit follow the names the edit left: a parent whose members all carry one new name is
// renamed wherever it is listed; a parent no member carries leaves the lists (its single group goes, and so
// does a real group left empty); a parent new to the model gets a single group; and every member carries
// the name of the group that lists its parent.

#include "shared/naming/NhomSauSua.h"

#include "tests/app/project/SampleRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kp {
namespace {

using test::nut;

TGraphLine thanh(int ten, int dau, int cuoi, int huong, const std::string& me, const std::string& nhom) {
    TGraphLine t;
    t.Ten = ten;
    t.StartPoint = dau;
    t.StopPoint = cuoi;
    t.Parallel = static_cast<std::uint8_t>(huong);
    (huong == 3 ? t.TenCotMe : t.TenDamMe) = me;
    (huong == 3 ? t.TenNhomCot : t.TenNhomDam) = nhom;
    t.TenTD = me + "-1";
    return t;
}

TNhomDam don(const std::string& me, bool daNhom) { return {me, "", "3.6", false, daNhom, true, false, {me}, me}; }
TNhomDam that(const std::string& ten, std::vector<std::string> ds, const std::string& daiDien) {
    return {ten, "", "3.6", true, false, true, false, std::move(ds), daiDien};
}

TEST(NhomSauSua, GroupsFollowTheParentNamesTheEditLeft) {
    Model m;
    m.MangNut = {nut(1, 0, 0, 3.6), nut(2, 6, 0, 3.6), nut(3, 0, 5, 3.6), nut(4, 6, 5, 3.6), nut(5, 0, 0, 0),
                 nut(6, 0, 10, 7.2), nut(7, 6, 10, 7.2)};
    m.MangThanh = {thanh(10, 1, 2, 1, "DS A-T1", "DS A-T1"), thanh(11, 3, 4, 1, "DS B-T1", "NHOM 1"),
                   thanh(12, 2, 4, 2, "DS C-T1", "NHOM 1"), thanh(13, 5, 1, 3, "C 1A", "C 1A")};
    GroupLists g;
    g.DsNhomDam = {don("DS A-T1", false), don("DS B-T1", true), don("DS C-T1", true),
                   that("NHOM 1", {"DS B-T1", "DS C-T1"}, "DS C-T1"), that("NHOM 2", {"ds c-t1"}, "ds c-t1")};
    g.DsNhomCot = {{"C 1A", "", false, false, true, false, {"C 1A"}, "C 1A"}};
    const auto nhomCot = g.DsNhomCot;
    const TenTruocSua truoc = GhiTenTruocSua(m);

    // The edit: member 11 now runs askew (a chain of its own), member 12 is gone, member 14 is new.
    m.MangThanh[1].Parallel = 0;
    m.MangThanh[1].TenDamMe = "DX 1";
    m.MangThanh.erase(m.MangThanh.begin() + 2);
    m.MangThanh.push_back(thanh(14, 6, 7, 1, "DS D-T2", ""));
    NhomTheoTenSauSua(m, g, truoc);

    ASSERT_EQ(g.DsNhomDam.size(), 4u);
    EXPECT_EQ(g.DsNhomDam[0], don("DS A-T1", false));
    TNhomDam dx = don("DX 1", true);
    dx.CaoDo = "3.6";
    EXPECT_EQ(g.DsNhomDam[1], dx); // renamed, still taken into the real group
    EXPECT_EQ(g.DsNhomDam[2], that("NHOM 1", {"DX 1"}, "DX 1"));
    TNhomDam moi = don("DS D-T2", false);
    moi.CaoDo = "7.2";
    EXPECT_EQ(g.DsNhomDam[3], moi);
    EXPECT_EQ(g.DsNhomCot, nhomCot);
    EXPECT_EQ(m.MangThanh[0].TenNhomDam, "DS A-T1");
    EXPECT_EQ(m.MangThanh[1].TenNhomDam, "NHOM 1");
    EXPECT_EQ(m.MangThanh[2].TenNhomCot, "C 1A");
    EXPECT_EQ(m.MangThanh[3].TenNhomDam, "DS D-T2");

    // Without a snapshot nothing changes.
    const GroupLists giu = g;
    NhomTheoTenSauSua(m, g, TenTruocSua{});
    EXPECT_EQ(g, giu);
}

// A parent renamed to a name that has a single group already (a span merged into its neighbour's beam
// line after a move) leaves one group of that name, listing it once.
TEST(NhomSauSua, AParentRenamedToAGroupedNameAppearsOnce) {
    Model m;
    m.MangNut = {nut(1, 0, 4, 6.9), nut(2, 5, 4, 6.9), nut(3, 10, 4, 6.9)};
    m.MangThanh = {thanh(10, 1, 2, 1, "DS B-T2", "DS B-T2"), thanh(11, 2, 3, 1, "DS B-T2-1", "DS B-T2-1")};
    GroupLists g;
    g.DsNhomDam = {don("DS B-T2", false), don("DS B-T2-1", true), that("NHOM 1", {"DS B-T2", "DS B-T2-1"}, "DS B-T2")};
    const TenTruocSua truoc = GhiTenTruocSua(m);
    m.MangThanh[1].TenDamMe = "DS B-T2";
    NhomTheoTenSauSua(m, g, truoc);
    int soDon = 0;
    for (const TNhomDam& n : g.DsNhomDam) soDon += !n.KieuNhom && n.Ten == "DS B-T2";
    EXPECT_EQ(soDon, 1);
    ASSERT_EQ(g.DsNhomDam.size(), 2u);
    EXPECT_EQ(g.DsNhomDam[1].DanhSachDam, (std::vector<std::string>{"DS B-T2"}));
    EXPECT_EQ(m.MangThanh[0].TenNhomDam, m.MangThanh[1].TenNhomDam);
}

} // namespace
} // namespace kp
