// The basic groups rebuilt from the parent names, and how members and footings carry their group after
// the group dialogs.

#include "app/input/groups/GroupMembership.h"
#include "app/project/io/Groups.h"

#include "tests/shared/naming/GridModel.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

TGraphLine dam(int ten, int start, const std::string& damMe) {
    TGraphLine t;
    t.Ten = ten;
    t.StartPoint = start;
    t.StopPoint = start;
    t.Parallel = 1;
    t.TenDamMe = damMe;
    return t;
}

TGraphLine cot(int ten, const std::string& cotMe) {
    TGraphLine t;
    t.Ten = ten;
    t.StartPoint = 1;
    t.StopPoint = 2;
    t.Parallel = 3;
    t.TenCotMe = cotMe;
    return t;
}

Model sixParents() {
    Model m;
    T3DPoint n;
    n.Ten = 1;
    n.z = 3.6;
    m.MangNut.push_back(n);
    n.Ten = 2;
    n.z = 7.2;
    m.MangNut.push_back(n);
    for (int i = 0; i < 6; ++i) {
        m.MangThanh.push_back(dam(i + 1, i < 3 ? 1 : 2, "D" + std::to_string(i + 1)));
        m.MangThanh.push_back(cot(20 + i, "C" + std::to_string(i + 1)));
    }
    return m;
}

TNhomDam real(const std::string& ten, std::vector<std::string> list) {
    TNhomDam g;
    g.Ten = ten;
    g.KieuNhom = true;
    g.DaiDien = list.front();
    g.DanhSachDam = std::move(list);
    return g;
}

// Every new group is shown on the sheets, however many the rebuild makes: a sheet leaves a group out only when
// the user has unticked it.
TEST(BasicGroupRebuild, SixParentsGiveSixSingleGroupsAllShown) {
    Model m = sixParents();
    GroupLists g;
    LayNhomDamCoBan(m, g, false);
    LayNhomCotCoBan(m, g);
    ASSERT_EQ(g.DsNhomDam.size(), 6u);
    ASSERT_EQ(g.DsNhomCot.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(g.DsNhomDam[i].HienThi) << i;
        EXPECT_TRUE(g.DsNhomCot[i].HienThi) << i;
        EXPECT_EQ(g.DsNhomDam[i].CaoDo, i < 3 ? "3.6" : "7.2");
    }
}

TEST(BasicGroupRebuild, UpdatingShowsWhatItAppendsAndKeepsTheFlagsOfWhatWasThere) {
    Model m = sixParents();
    GroupLists g;
    g.DsNhomDam = {real("N1", {"X1"}), real("N2", {"X2"}), real("N3", {"X3"})};
    g.DsNhomDam[1].HienThi = true; // the user ticked N2 only
    LayNhomDamCoBan(m, g, true);
    ASSERT_EQ(g.DsNhomDam.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(g.DsNhomDam[i].HienThi, i == 1 || i >= 3) << i;
    }
}

TEST(BeamMembership, RealGroupNamesItsParentsAndTheOthersKeepTheirParent) {
    Model m = sixParents();
    GroupLists g;
    LayNhomDamCoBan(m, g, false);
    g.DsNhomDam.push_back(real("NHOM 1", {"d2", "D4"})); // listed without regard to case
    updateDaNhom(g.DsNhomDam);
    EXPECT_TRUE(g.DsNhomDam[1].DaNhom);
    EXPECT_TRUE(g.DsNhomDam[3].DaNhom);
    EXPECT_FALSE(g.DsNhomDam[0].DaNhom);
    EXPECT_FALSE(g.DsNhomDam[6].DaNhom); // a real group keeps its flag
    for (TGraphLine& t : m.MangThanh) {
        t.TenNhomDam = t.TenNhomCot = "cũ";
    }
    applyBeamGroups(m, g.DsNhomDam);
    std::vector<std::string> got;
    for (const TGraphLine& t : m.MangThanh) {
        got.push_back(t.Parallel == 3 ? t.TenNhomCot : t.TenNhomDam);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"D1", "cũ", "NHOM 1", "cũ", "D3", "cũ", "NHOM 1", "cũ", "D5", "cũ",
                                             "D6", "cũ"}));
}

TEST(BeamMembership, ASingleGroupStillInChargeOfItsParentGivesItsOwnName) {
    Model m;
    m.MangThanh.push_back(dam(1, 1, "D1"));
    TNhomDam single;
    single.Ten = "Dầm chính";
    single.DanhSachDam = {"D1"};
    std::vector<TNhomDam> groups{single};
    applyBeamGroups(m, groups);
    EXPECT_EQ(m.MangThanh[0].TenNhomDam, "Dầm chính");
    groups[0].DaNhom = true; // taken into a real group that is not in the list
    applyBeamGroups(m, groups);
    EXPECT_EQ(m.MangThanh[0].TenNhomDam, "D1");
}

// After a group dialog the beam detailing records of each storey carry the name their beams are drawn
// under, so that a group's record is found by the group's name, and keep their bars; a record of a parent
// with no beam at its storey's level is left as it was.
TEST(BeamMembership, TheDetailingRecordsOfEachStoreyFollowTheGroups) {
    Model m = sixParents(); // D1 to D3 at 3.6, D4 to D6 at 7.2
    m.MangTang.resize(2);
    m.MangTang[0].ToaDo = 3.6;
    m.MangTang[1].ToaDo = 7.2;
    GroupLists g;
    LayNhomDamCoBan(m, g, false);
    const auto record = [](const std::string& parent) {
        Kdamlt d;
        d.TenDam_Don = parent;
        d.Ten = parent;
        d.DLVe.resize(1);
        d.DLVe[0].TenDam = parent;
        d.ThepTren.resize(2);
        return d;
    };
    KArrArrDamLT records(2);
    records[0] = {record("D2"), record("D9"), record("D4"), record("D3")};
    records[1] = {record("d4")};
    g.DsNhomDam.push_back(real("NHOM 1", {"D2", "D4"}));
    updateDaNhom(g.DsNhomDam);
    applyBeamGroups(m, g.DsNhomDam);
    applyBeamGroupsToRecords(m, records, 0.001);
    std::vector<std::string> names;
    for (const KArrDamLT& storey : records)
        for (const Kdamlt& d : storey) {
            names.push_back(d.Ten);
            EXPECT_EQ(d.DLVe.at(0).TenDam, d.Ten);
            EXPECT_EQ(d.ThepTren.size(), 2u);
        }
    EXPECT_EQ(names, (std::vector<std::string>{"NHOM 1", "D9", "D4", "D3", "NHOM 1"}));
}

TEST(ColumnMembership, RealGroupNamesItsParents) {
    Model m = sixParents();
    GroupLists g;
    LayNhomCotCoBan(m, g);
    TNhomCot r;
    r.Ten = "CỘT GÓC";
    r.KieuNhom = true;
    r.DanhSachCot = {"C1", "c6"};
    r.DaiDien = "C1";
    g.DsNhomCot.push_back(r);
    updateDaNhom(g.DsNhomCot);
    EXPECT_TRUE(g.DsNhomCot[0].DaNhom);
    EXPECT_TRUE(g.DsNhomCot[5].DaNhom);
    applyColumnGroups(m, g.DsNhomCot);
    EXPECT_EQ(m.MangThanh[1].TenNhomCot, "CỘT GÓC");
    EXPECT_EQ(m.MangThanh[3].TenNhomCot, "C2");
    EXPECT_EQ(m.MangThanh[11].TenNhomCot, "CỘT GÓC");
    EXPECT_EQ(m.MangThanh[0].TenNhomCot, ""); // beams are not columns
}

TEST(FootingMembership, ALaterGroupOverridesAndTheRestAreUnnamed) {
    std::vector<TMangMongDon_Coc> mong(4);
    const char* ten[] = {"M A-1", "M A-2", "M B-1", "M B-2"};
    for (std::size_t i = 0; i < 4; ++i) {
        mong[i].TenMong = ten[i];
        mong[i].TenNhom = "cũ";
    }
    std::vector<TNhomMongDon_Coc> groups(2);
    groups[0].Ten = "MONG 1";
    groups[0].DanhSachMong = {"M A-1", "m a-2"};
    groups[1].Ten = "MONG 2";
    groups[1].DanhSachMong = {"M A-2", "M B-2"};
    applyFootingGroups(mong, groups);
    EXPECT_EQ(mong[0].TenNhom, "MONG 1");
    EXPECT_EQ(mong[1].TenNhom, "MONG 2");
    EXPECT_EQ(mong[2].TenNhom, "@CHUADATTEN");
    EXPECT_EQ(mong[3].TenNhom, "MONG 2");
}

TEST(RealGroupLevel, TheSingleGroupsLevelsJoinedByAt) {
    Model m = sixParents();
    GroupLists g;
    LayNhomDamCoBan(m, g, false);
    EXPECT_EQ(levelText(g.DsNhomDam, {"D1", "d4"}), "3.6@7.2");
    EXPECT_EQ(levelText(g.DsNhomDam, {"KHÔNG CÓ", "D5", "D2"}), "7.2@3.6");
    EXPECT_EQ(levelText(g.DsNhomDam, {}), "");
}

} // namespace
} // namespace kp
