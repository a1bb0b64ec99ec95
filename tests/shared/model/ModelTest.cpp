#include "shared/model/Model.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

Model modelWithThreeCases() {
    Model m;
    for (const char* ten : {"TT", "HT1", "GX+"}) {
        TTruonghoptai c;
        c.Tentai = ten;
        c.Kieutai = ten;
        c.HesoTLBT = 1.1;
        m.DsTruongHopTai.push_back(c);
    }
    m.MangNut.resize(2);
    m.MangThanh.resize(1);
    m.MangTam.resize(1);
    m.capNhatSoTruongHopTai();
    m.MangNut[0].TT[2].fz = -5;
    return m;
}

TEST(ModelWorkingCopy, CancelledLoadCaseEditLeavesTheProjectAsItWas) {
    Model m = modelWithThreeCases();
    m.beginEdit(EditedList::TruongHopTai);
    ASSERT_EQ(m.DsTruongHopTai2.size(), 3u);
    m.DsTruongHopTai2.erase(m.DsTruongHopTai2.begin());
    m.DsTruongHopTai2[0].Tentai = "đổi";
    m.DsTruongHopTai2.push_back({});
    m.cancelEdit(EditedList::TruongHopTai);

    ASSERT_EQ(m.DsTruongHopTai.size(), 3u);
    EXPECT_EQ(m.DsTruongHopTai[0].Tentai, "TT");
    EXPECT_EQ(m.DsTruongHopTai[1].Tentai, "HT1");
    EXPECT_TRUE(m.DsTruongHopTai2.empty());
    EXPECT_EQ(m.MangNut[0].TT.size(), 3u);
    EXPECT_DOUBLE_EQ(m.MangNut[0].TT[2].fz, -5);
}

TEST(ModelWorkingCopy, CommittedLoadCaseEditResizesEveryPerCaseList) {
    Model m = modelWithThreeCases();
    m.beginEdit(EditedList::TruongHopTai);
    m.DsTruongHopTai2.push_back({});
    m.commitEdit(EditedList::TruongHopTai);
    ASSERT_EQ(m.DsTruongHopTai.size(), 4u);
    for (const T3DPoint& n : m.MangNut) {
        EXPECT_EQ(n.TT.size(), 4u);
        EXPECT_EQ(n.CV.size(), 4u);
    }
    EXPECT_EQ(m.MangThanh[0].TT.size(), 4u);
    EXPECT_EQ(m.MangTam[0].TT_S.size(), 4u);
    EXPECT_DOUBLE_EQ(m.MangNut[0].TT[2].fz, -5);
    EXPECT_TRUE(m.DsTruongHopTai2.empty());
}

TEST(ModelWorkingCopy, RenamedDefinitionsCarryOverToTheirUsersEvenWhenExchanged) {
    Model m;
    TTietDien a;
    a.TenTietDien = "D22x45";
    a.LoaiVatLieu = "BTB20";
    a.Kieuthietke = "DAM1";
    TTietDien b;
    b.TenTietDien = "C30x30";
    b.LoaiVatLieu = "BTB20";
    b.Kieuthietke = "COT1";
    m.DsTietDien = {a, b};
    m.MangThanh.resize(3);
    m.MangThanh[0].TD = "d22x45"; // references ignore letter case
    m.MangThanh[1].TD = "C30x30";
    m.MangThanh[2].TD = "";

    m.beginEdit(EditedList::TietDien);
    EXPECT_EQ(m.DsTietDien[0].TenTietDienCu, "D22x45");
    std::swap(m.DsTietDien2[0].TenTietDien, m.DsTietDien2[1].TenTietDien);
    m.commitEdit(EditedList::TietDien);
    EXPECT_EQ(m.MangThanh[0].TD, "C30x30");
    EXPECT_EQ(m.MangThanh[1].TD, "D22x45");
    EXPECT_EQ(m.MangThanh[2].TD, "");

    TVatLieu v;
    v.TenVatLieu = "BTB20";
    m.DsVatLieu = {v};
    TTietDienSan s;
    s.TenTietDien = "SAN10";
    s.LoaiVL = "btb20";
    m.DsTietDienSan = {s};
    m.beginEdit(EditedList::VatLieu);
    m.DsVatLieu2[0].TenVatLieu = "B25";
    m.commitEdit(EditedList::VatLieu);
    EXPECT_EQ(m.DsTietDien[0].LoaiVatLieu, "B25");
    EXPECT_EQ(m.DsTietDienSan[0].LoaiVL, "B25");
}

// A section renamed only in letter case keeps its members' references as they were and records the new
// case in the list; a second rename in the same opening reaches its own members.
TEST(ModelWorkingCopy, ARenameInLetterCaseOnlyLeavesTheReferencesAndAnotherRenameStillApplies) {
    Model m;
    m.DsTietDien.resize(3);
    m.DsTietDien[0].TenTietDien = "D22x45";
    m.DsTietDien[1].TenTietDien = "C30x30";
    m.DsTietDien[2].TenTietDien = "G20x30";
    m.MangThanh.resize(3);
    m.MangThanh[0].TD = "d22X45";
    m.MangThanh[1].TD = "C30x30";
    m.MangThanh[2].TD = "g20x30";
    m.beginEdit(EditedList::TietDien);
    m.DsTietDien2[0].TenTietDien = "D22X45";
    m.DsTietDien2[1].TenTietDien = "C35x35";
    m.DsTietDien2[2].TenTietDien = "GM";
    m.commitEdit(EditedList::TietDien);
    EXPECT_EQ(m.MangThanh[0].TD, "d22X45");
    EXPECT_EQ(m.MangThanh[1].TD, "C35x35");
    EXPECT_EQ(m.MangThanh[2].TD, "GM");
    EXPECT_EQ(m.DsTietDien[0].TenTietDien, "D22X45");
    // The old names are the current ones again: a later commit without changes renames nothing.
    EXPECT_EQ(m.DsTietDien[1].TenTietDienCu, "C35x35");
    m.MangThanh[0].TD = "C30x30";
    m.beginEdit(EditedList::TietDien);
    m.commitEdit(EditedList::TietDien);
    EXPECT_EQ(m.MangThanh[0].TD, "C30x30");
}

// A reference names the first section of its name, as the lookups find it: a later section of the same
// name (a tie-beam section named like the beams' section) renamed takes no member with it, while a rename of
// the first one still reaches them.
TEST(ModelWorkingCopy, RenamingASectionThatSharesItsNameWithAnEarlierOneLeavesThatOnesMembers) {
    Model m;
    m.DsTietDien.resize(2);
    m.DsTietDien[0].TenTietDien = "D22x50";
    m.DsTietDien[0].Chieucao = 0.50;
    m.DsTietDien[1].TenTietDien = "D22x50";
    m.DsTietDien[1].Chieucao = 0.45;
    m.DsTietDien[1].GiangMong = true;
    m.MangThanh.resize(3);
    for (TGraphLine& t : m.MangThanh) t.TD = "D22x50";
    m.beginEdit(EditedList::TietDien);
    m.DsTietDien2[1].TenTietDien = "G1";
    m.commitEdit(EditedList::TietDien);
    for (const TGraphLine& t : m.MangThanh) EXPECT_EQ(t.TD, "D22x50");
    EXPECT_EQ(m.DsTietDien[1].TenTietDien, "G1");
    EXPECT_DOUBLE_EQ(m.DsTietDien[static_cast<std::size_t>(m.LayIDTietDien(m.MangThanh[0].TD))].Chieucao, 0.50);

    // The tie-beam section first: its members are the ones named after it, and they follow its rename.
    std::swap(m.DsTietDien[0], m.DsTietDien[1]);
    m.DsTietDien[0].TenTietDien = "D22x50";
    for (TGraphLine& t : m.MangThanh) t.TD = "d22x50";
    m.beginEdit(EditedList::TietDien);
    m.DsTietDien2[0].TenTietDien = "G2";
    m.commitEdit(EditedList::TietDien);
    for (const TGraphLine& t : m.MangThanh) EXPECT_EQ(t.TD, "G2");
}

// A design-type rename reaches the member and slab sections that name it.
TEST(ModelWorkingCopy, ADesignTypeRenameReachesTheSections) {
    Model m;
    m.DsKieuThietKe.resize(1);
    m.DsKieuThietKe[0].TenTK = "DAM1";
    m.DsTietDien.resize(1);
    m.DsTietDien[0].Kieuthietke = "dam1";
    m.DsTietDienSan.resize(1);
    m.DsTietDienSan[0].KieuTK = "DAM1";
    m.beginEdit(EditedList::KieuThietKe);
    m.DsKieuThietKe2[0].TenTK = "Dầm chính";
    m.commitEdit(EditedList::KieuThietKe);
    EXPECT_EQ(m.DsTietDien[0].Kieuthietke, "Dầm chính");
    EXPECT_EQ(m.DsTietDienSan[0].KieuTK, "Dầm chính");
}

TEST(ModelLookup, NamesMatchIgnoringCaseIncludingVietnameseLetters) {
    Model m;
    m.DsTietDien.resize(2);
    m.DsTietDien[0].TenTietDien = "Dầm Đỉnh";
    m.DsTietDien[1].TenTietDien = "C1";
    m.DsKieuThietKe.resize(1);
    m.DsKieuThietKe[0].TenTK = "DAM1";
    m.MangNut.resize(2);
    m.MangNut[0].Ten = 7;
    m.MangNut[1].Ten = 3;
    EXPECT_EQ(m.LayIDTietDien("dẦM đỉnh"), 0);
    EXPECT_EQ(m.LayIDTietDien("c1"), 1);
    EXPECT_EQ(m.LayIDTietDien("C2"), -1);
    EXPECT_EQ(m.LayIDThietKe("dam1"), 0);
    EXPECT_EQ(m.LayIDThietKe(""), -1);
    EXPECT_EQ(m.LayTTNut(3), 1);
    EXPECT_EQ(m.LayTTNut(4), -1);
}

} // namespace
} // namespace kp
