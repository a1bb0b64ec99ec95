// What the foundation commands do to the project after their dialog was confirmed, without a window:
// renames carried into the references, the pile-cap prerequisites, footings placed at the selected
// foundation nodes, soil profiles, soundings, calculation inputs and tie-beam sections assigned.

#include "app/foundation/FoundationCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kp::foundation {
namespace {

// A metre project: storeys at 0 and 3.5, axes A, B (x 0, 6) and 1, 2 (y 0, 4), four base nodes 1..4, their
// columns' top nodes 5..8, footing types "MD1" (isolated) and "MC1" (pile cap), a tie-beam section "G1".
KTang tang(double toaDo) {
    KTang t;
    t.ToaDo = toaDo;
    t.ChieuCao = 3.5;
    return t;
}

KTrucKT truc(const char* ten, double toaDo) {
    KTrucKT t;
    t.TenKT = ten;
    t.ToaDo = toaDo;
    return t;
}

// Builds a fresh project for each test, so changes never carry over. The tests rely on the list
// positions set here as much as on the names.
ProjectTables duAn() {
    ProjectTables p;
    p.CongTrinh.DVMoiDai = "M";
    Model& m = p.model;
    m.MangTang = {tang(0), tang(3.5)};
    m.MangTrucX = {truc("A", 0), truc("B", 6)};
    m.MangTrucY = {truc("1", 0), truc("2", 4)};
    int ten = 1;
    for (double z : {0.0, 3.5}) {
        // The level is the outer loop and x changes fastest: nodes 1 to 4 are (0,0), (6,0), (0,4),
        // (6,4) at level 0, and node n + 4 stands above node n.
        for (auto [x, y] : {std::pair{0.0, 0.0}, {6.0, 0.0}, {0.0, 4.0}, {6.0, 4.0}}) {
            T3DPoint n;
            n.Ten = ten++;
            n.x = x;
            n.y = y;
            n.z = z;
            m.MangNut.push_back(n);
        }
    }
    // a and b are node numbers as held in Ten, not list positions; the parameter ten hides the
    // node counter outside.
    auto thanh = [&](int ten, int a, int b) {
        TGraphLine t;
        t.Ten = ten;
        t.StartPoint = a;
        t.StopPoint = b;
        t.TD = "D22x30";
        m.MangThanh.push_back(t);
    };
    thanh(1, 1, 2); // tie beams at the base
    thanh(2, 3, 4);
    thanh(3, 1, 5); // a column
    TTietDien g;
    g.GiangMong = true;
    g.TenTietDien = "G1";
    TTietDien d;
    d.TenTietDien = "D22x30";
    // The order counts: position 0 is the ordinary section and position 1 the tie-beam section.
    m.DsTietDien = {d, g};
    TMongDon_Coc md;
    md.KieuMongDon = true;
    // Equal Ten and TenCu mean that no rename is pending; the rename test changes Ten alone.
    md.Ten = md.TenCu = "MD1";
    TMongDon_Coc mc;
    mc.KieuMongDon = false;
    mc.Ten = mc.TenCu = "MC1";
    // Position 0 is the isolated footing and position 1 the pile cap, told apart by KieuMongDon.
    p.foundations.DsMongDon_Coc = {md, mc};
    return p;
}

// Makes the given nodes the whole selection by clearing the others first. Node number t is taken
// from position t - 1, which holds only while the numbers run from 1 without gaps, as duAn makes
// them; 0 would index out of range.
void chonNut(ProjectTables& p, std::initializer_list<int> ten) {
    for (T3DPoint& n : p.model.MangNut) n.select = false;
    for (int t : ten) p.model.MangNut[static_cast<std::size_t>(t - 1)].select = true;
}

TEST(FoundationCommands, PlacingAnIsolatedFootingNamesItFromTheAxesAndASecondRunOnlyChangesItsType) {
    ProjectTables p = duAn();
    chonNut(p, {2, 6}); // a base node and the node above it
    KetQuaDatMong kq = DatMongTaiNutChon(p, 0, true, 1000);
    EXPECT_EQ(kq.moi, 1);
    ASSERT_EQ(p.foundations.DsMangMongDon_Coc.size(), 1u);
    // This reference holds only until the placement list grows, so the checks after the second run
    // index the list again.
    const TMangMongDon_Coc& m = p.foundations.DsMangMongDon_Coc[0];
    // The placement carries the number of its node, 2, although it is the first in the list.
    EXPECT_EQ(m.Ten, 2);
    EXPECT_DOUBLE_EQ(m.ToaDoX, 6.0);
    EXPECT_DOUBLE_EQ(m.ToaDoY, 0.0);
    // The axis along y comes first: y = 0 is axis 1 and x = 6 is axis B.
    EXPECT_EQ(m.TenMong, "M 1-B");
    EXPECT_EQ(m.TenNhom, "@CHUADATTEN");
    EXPECT_EQ(m.KieuMong, "MD1");
    EXPECT_TRUE(m.HienThi);
    EXPECT_FALSE(p.model.MangNut[1].select); // isolated footings deselect their nodes
    EXPECT_TRUE(p.model.MangNut[5].select);  // above the level: left alone

    // A second run with another isolated type changes only the type.
    TMongDon_Coc md2 = p.foundations.DsMongDon_Coc[0];
    // The copy keeps KieuMongDon true and lands at position 2, after MD1 and MC1, hence the index
    // 2 in the second run.
    md2.Ten = md2.TenCu = "MD2";
    p.foundations.DsMongDon_Coc.push_back(md2);
    // A group name other than the initial one shows that the second run leaves it alone instead of
    // resetting it.
    p.foundations.DsMangMongDon_Coc[0].TenNhom = "M1";
    // The first run deselected node 2, so it has to be selected again.
    chonNut(p, {2});
    kq = DatMongTaiNutChon(p, 2, true, 1000);
    EXPECT_EQ(kq.moi, 0);
    EXPECT_EQ(kq.doiKieu, 1);
    ASSERT_EQ(p.foundations.DsMangMongDon_Coc.size(), 1u);
    EXPECT_EQ(p.foundations.DsMangMongDon_Coc[0].KieuMong, "MD2");
    EXPECT_EQ(p.foundations.DsMangMongDon_Coc[0].TenNhom, "M1");
}

TEST(FoundationCommands, TheLevelAndPlanTestsUseOneMillimetre) {
    struct Case {
        double dz, dxy;
        bool moi;
    };
    // dz: the node above the level; dxy: an existing placement offset in plan from the node.
    const Case cases[] = {{0.0005, 10, true}, {0.002, 10, false}, {0.0, 0.0009, false}, {0.0, 0.0011, true}};
    // Lengths are in metres. A node 0.5 mm above the level still gets a cap and one 2 mm above
    // does not; a placement 0.9 mm away counts as the same spot, one 1.1 mm away does not. The
    // offset of 10 in the first two cases keeps the existing placement out of the level test.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dz) + " " + std::to_string(c.dxy));
        ProjectTables p = duAn();
        TMangMongDon_Coc cu;
        // Only x is set, so the existing placement is offset from node 1, at the origin, along x
        // alone.
        cu.ToaDoX = c.dxy;
        cu.KieuMong = "MD1";
        p.foundations.DsMangMongDon_Coc = {cu};
        p.model.MangNut[0].z = c.dz;
        chonNut(p, {1});
        const KetQuaDatMong kq = DatMongTaiNutChon(p, 1, false, 1000);
        EXPECT_EQ(kq.moi, c.moi ? 1 : 0);
        EXPECT_EQ(p.foundations.DsMangMongDon_Coc.size(), c.moi ? 2u : 1u);
        EXPECT_TRUE(p.model.MangNut[0].select); // pile caps keep their nodes selected
    }
}

TEST(FoundationCommands, OnlyATypeOfTheAskedKindIsPlaced) {
    ProjectTables p = duAn();
    chonNut(p, {1, 2});
    // -1 is below the list, 1 is the pile cap while an isolated footing is asked for, and 2 is
    // past the end of the two types.
    for (int chiSo : {-1, 1, 2}) EXPECT_EQ(DatMongTaiNutChon(p, chiSo, true, 1000).moi, 0) << chiSo;
    EXPECT_EQ(DatMongTaiNutChon(p, 0, false, 1000).moi, 0);
    EXPECT_TRUE(p.foundations.DsMangMongDon_Coc.empty());
    // Both nodes are still selected here, so the refused calls before have not used up the
    // selection.
    EXPECT_EQ(DatMongTaiNutChon(p, 1, false, 1000).moi, 2);
}

TEST(FoundationCommands, ThePileCapListNeedsPilesAndReinforcementTypes) {
    ProjectTables p = duAn();
    EXPECT_EQ(KiemTraMongCoc(p), "Chưa có dữ liệu cọc và kiểu thép đài");
    p.foundations.DsCoc.push_back(TCoc{});
    EXPECT_EQ(KiemTraMongCoc(p), "Chưa có dữ liệu kiểu thép đài");
    p.foundations.DsKieuThepDai.push_back(TKieuThepDai{});
    EXPECT_EQ(KiemTraMongCoc(p), "");
    // Removing the piles while the reinforcement type stays gives the last combination, where only
    // the piles are missing.
    p.foundations.DsCoc.clear();
    EXPECT_EQ(KiemTraMongCoc(p), "Chưa có dữ liệu cọc");
}

TEST(FoundationCommands, RenamesReachEveryReferenceThatHeldTheOldName) {
    ProjectTables p = duAn();
    FoundationLists& f = p.foundations;
    // The first three placements share the old names; the fourth gets another type and soil below,
    // to show that a rename passes it by.
    f.DsMangMongDon_Coc.resize(4);
    for (TMangMongDon_Coc& m : f.DsMangMongDon_Coc) {
        // The letter case differs from the type's MD1 on purpose: old names are matched without
        // regard to case.
        m.KieuMong = "md1";
        m.NenDatM = "ND1";
        m.XuyenTinhM = "CPT1";
        m.XuyenTCM = "spt1";
    }
    f.DsMangMongDon_Coc[3].NenDatM = "ND2";
    f.DsMangMongDon_Coc[3].KieuMong = "MC1";
    // The new name comes first and the old one second, so "nd1" becoming "Đất A" must reach
    // placements that hold "ND1".
    f.DsNenDat = {TNenDat{"Đất A", "nd1", {}}, TNenDat{"ND2", "ND2", {}}};
    f.DsXuyenTinh = {TXuyenTinh{"CPT-A", "CPT1", {}}};
    f.DsXuyenTC = {TXuyenTC{"SPT1", "SPT1", {}}}; // the same name in other letters: no rename
    // TenCu stays MD1, which is how the rename is found.
    f.DsMongDon_Coc[0].Ten = "MD-A";
    f.DsMongDon_Coc[1].LoaiCoc = "COC1";
    f.DsMongDon_Coc[1].KieuThepDai = "TD1";
    TCoc c;
    c.Ten = "COC-A";
    c.TenCu = "coc1";
    f.DsCoc = {c};
    TKieuThepDai k;
    k.Ten = "TD-A";
    k.TenCu = "TD1";
    f.DsKieuThepDai = {k};

    // The pending MD-A rename belongs to an isolated footing, so asking for pile caps finds
    // nothing, although both kinds share one list.
    EXPECT_FALSE(DoiTenThamChieu(p, LoaiDanhSach::MongCoc)); // no pile cap renamed
    EXPECT_TRUE(DoiTenThamChieu(p, LoaiDanhSach::MongDon));
    EXPECT_TRUE(DoiTenThamChieu(p, LoaiDanhSach::NenDat));
    EXPECT_TRUE(DoiTenThamChieu(p, LoaiDanhSach::XuyenTinh));
    EXPECT_FALSE(DoiTenThamChieu(p, LoaiDanhSach::XuyenTC));
    EXPECT_TRUE(DoiTenThamChieu(p, LoaiDanhSach::Coc));
    EXPECT_TRUE(DoiTenThamChieu(p, LoaiDanhSach::KieuThepDai));
    for (int i = 0; i < 3; ++i) {
        const TMangMongDon_Coc& m = f.DsMangMongDon_Coc[static_cast<std::size_t>(i)];
        EXPECT_EQ(m.KieuMong, "MD-A");
        EXPECT_EQ(m.NenDatM, "Đất A");
        EXPECT_EQ(m.XuyenTinhM, "CPT-A");
        // The placements keep their own spelling, since a difference in case alone is not carried
        // over.
        EXPECT_EQ(m.XuyenTCM, "spt1");
    }
    EXPECT_EQ(f.DsMangMongDon_Coc[3].KieuMong, "MC1");
    EXPECT_EQ(f.DsMangMongDon_Coc[3].NenDatM, "ND2");
    // Piles and reinforcement types are referred to by the pile cap type, not by the placements.
    EXPECT_EQ(f.DsMongDon_Coc[1].LoaiCoc, "COC-A");
    EXPECT_EQ(f.DsMongDon_Coc[1].KieuThepDai, "TD-A");
    // Soil profiles and soundings take their name as their old name.
    EXPECT_EQ(f.DsNenDat[0].TenCu, "Đất A");
    EXPECT_EQ(f.DsXuyenTinh[0].TenCu, "CPT-A");
    // The old name was brought up to date by the first call, so a repeat finds no rename.
    EXPECT_FALSE(DoiTenThamChieu(p, LoaiDanhSach::NenDat));

    // A renamed pile cap reaches its placements.
    f.DsMongDon_Coc[1].Ten = "MC-A";
    EXPECT_TRUE(DoiTenThamChieu(p, LoaiDanhSach::MongCoc));
    EXPECT_EQ(f.DsMangMongDon_Coc[3].KieuMong, "MC-A");
}

TEST(FoundationCommands, SoilsSoundingsAndInputsReachOnlyTheSelectedPlacements) {
    ProjectTables p = duAn();
    FoundationLists& f = p.foundations;
    f.DsMangMongDon_Coc.resize(3);
    // The unselected placement lies between the two selected ones, so a call that ignored the
    // selection would show on it.
    f.DsMangMongDon_Coc[0].Select = f.DsMangMongDon_Coc[2].Select = true;
    f.DsNenDat = {TNenDat{"ND1", "ND1", {}}, TNenDat{"ND2", "ND2", {}}};
    f.DsXuyenTinh = {TXuyenTinh{"CPT1", "CPT1", {}}};
    f.DsXuyenTC = {TXuyenTC{"SPT1", "SPT1", {}}};
    EXPECT_EQ(GanChoMongChon(p, LoaiDanhSach::NenDat, 1), 2);
    EXPECT_EQ(GanChoMongChon(p, LoaiDanhSach::XuyenTinh, 0), 2);
    EXPECT_EQ(GanChoMongChon(p, LoaiDanhSach::XuyenTC, 0), 2);
    EXPECT_EQ(GanChoMongChon(p, LoaiDanhSach::XuyenTinh, -1), 0); // no choice: nothing
    // Two soil profiles give the positions 0 and 1, so 2 is past the end.
    EXPECT_EQ(GanChoMongChon(p, LoaiDanhSach::NenDat, 2), 0);
    for (std::size_t i : {0u, 2u}) {
        EXPECT_EQ(f.DsMangMongDon_Coc[i].NenDatM, "ND2");
        EXPECT_EQ(f.DsMangMongDon_Coc[i].XuyenTinhM, "CPT1");
        EXPECT_EQ(f.DsMangMongDon_Coc[i].XuyenTCM, "SPT1");
        // Assigning soils and soundings keeps the selection, which lets the three calls follow one
        // another; GanThongSoTinhMong below clears it.
        EXPECT_TRUE(f.DsMangMongDon_Coc[i].Select);
    }
    EXPECT_EQ(f.DsMangMongDon_Coc[1].NenDatM, "");

    TDLFormTSTinhMong ts;
    ts.RadTuZRM = false;
    ts.Nz = 120;
    ts.Mx = 1;
    ts.My = 2;
    ts.Qx = 3;
    ts.Qy = 4;
    ts.HSVT = 1.15;
    ts.Rtc = 1.6;
    ts.Fs = 3;
    ts.RadTerzaghi = false;
    ts.RadChieuCaoTB = false;
    EXPECT_EQ(GanThongSoTinhMong(p, ts), 2);
    const TMangMongDon_Coc& m = f.DsMangMongDon_Coc[2];
    EXPECT_FALSE(m.Select);
    EXPECT_FALSE(m.TuZRM);
    EXPECT_EQ(m.Nz, 120);
    EXPECT_EQ(m.Mx, 1);
    EXPECT_EQ(m.My, 2);
    EXPECT_EQ(m.Qx, 3);
    EXPECT_EQ(m.Qy, 4);
    EXPECT_EQ(m.HSVT, 1.15);
    // TLRieng, BeDay and DoLun were not set on ts, so these three are the starting values of
    // TDLFormTSTinhMong.
    EXPECT_EQ(m.TLRieng, 2.5);
    EXPECT_EQ(m.BeDay, 0.1);
    EXPECT_EQ(m.DoLun, 8);
    EXPECT_EQ(m.Rtc, 1.6);
    EXPECT_EQ(m.Fs, 3);
    EXPECT_FALSE(m.TheoTerzaghi);
    EXPECT_FALSE(m.TheoChieuCaoTB);
    // The unselected placement keeps its initial zeros.
    EXPECT_EQ(f.DsMangMongDon_Coc[1].Nz, 0);
    EXPECT_EQ(f.DsMangMongDon_Coc[1].HSVT, 0);
    EXPECT_EQ(GanThongSoTinhMong(p, ts), 0); // the selection is gone
}

TEST(FoundationCommands, ATieBeamSectionReachesTheSelectedMembersAtTheFoundationLevel) {
    ProjectTables p = duAn();
    // The column is selected too, so it is left out because of its level: it starts at node 1 on
    // the base but ends at node 5, at 3.5.
    for (TGraphLine& t : p.model.MangThanh) t.select = true;
    EXPECT_EQ(GanTietDienGiangChon(p, 0), 0); // not a tie-beam section
    // The count covers members 1 and 2, which have both ends at level 0.
    EXPECT_EQ(GanTietDienGiangChon(p, 1), 2);
    EXPECT_EQ(p.model.MangThanh[0].TD, "G1");
    EXPECT_EQ(p.model.MangThanh[1].TD, "G1");
    EXPECT_EQ(p.model.MangThanh[2].TD, "D22x30"); // the column
}

} // namespace
} // namespace kp::foundation
