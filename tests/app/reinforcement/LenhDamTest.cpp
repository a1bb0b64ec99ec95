// What the beam commands change after their dialogs: the alignment of the selected beams, the arrangement
// list and parameters, the schedule's groups and beams, and the drawing settings' group list.

#include "app/reinforcement/LenhDam.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

TGraphLine thanh(int ten, std::uint8_t parallel, bool select, const std::string& td, const std::string& nhom = {},
                 const std::string& damMe = {}) {
    TGraphLine t;
    t.Ten = ten;
    t.Parallel = parallel;
    t.select = select;
    t.TD = td;
    t.TenNhomDam = nhom;
    t.TenDamMe = damMe;
    t.LechTKTB = 7;
    t.CanMatDam = 8;
    return t;
}

TEST(CanChinhDam, WritesTheChoiceIntoSelectedBeamsOnly) {
    using K = KieuCanChinh;
    struct Ca {
        const char* ten;
        CanChinhDam c;
        double coTietDien, khongTietDien; // LechTKTB of members 1 and 2 afterwards
    };
    const Ca ca[] = {
        {"centred", {K::DungTam, 0, 15}, -2, 7},
        {"left face", {K::MepTruoc, 0, 15}, -1, -1},
        {"right face", {K::MepSau, 0, -20}, -3, 7},
        {"typed", {K::NguoiDung, 125, 0}, 125, 125},
    };
    for (const Ca& t : ca) {
        Model m;
        TTietDien td;
        td.TenTietDien = "D22x30";
        m.DsTietDien.push_back(td);
        // 1 a selected beam with a known section (other letter case), 2 one with an unknown section,
        // 3 an unselected beam, 4 a selected column.
        m.MangThanh = {thanh(1, 1, true, "d22X30"), thanh(2, 2, true, "KHONGCO"), thanh(3, 1, false, "D22x30"),
                       thanh(4, 3, true, "D22x30")};
        EXPECT_EQ(apDungCanChinhDam(m, t.c), 2) << t.ten;
        EXPECT_EQ(m.MangThanh[0].LechTKTB, t.coTietDien) << t.ten;
        EXPECT_EQ(m.MangThanh[1].LechTKTB, t.khongTietDien) << t.ten;
        for (int i : {0, 1}) EXPECT_EQ(m.MangThanh[i].CanMatDam, t.c.CanMatDam) << t.ten;
        for (int i : {2, 3}) {
            EXPECT_EQ(m.MangThanh[i].LechTKTB, 7) << t.ten;
            EXPECT_EQ(m.MangThanh[i].CanMatDam, 8) << t.ten;
        }
    }
}

Kdamlt dam(const std::string& don, const std::string& ten = {}) {
    Kdamlt d;
    d.TenDam_Don = don;
    d.Ten = ten.empty() ? don : ten;
    return d;
}

TEST(BoTriThepDam, ListsTheShownStoreysBeamsTickedBySelectedMembers) {
    const KArrArrDamLT du = {{dam("D1")}, {dam("D2"), dam("D3"), dam("D4")}};
    const std::vector<TGraphLine> members = {thanh(1, 1, false, "", "d2"), thanh(2, 1, true, "", "d3"),
                                             thanh(3, 3, true, "", "D4"), thanh(4, 2, true, "", "D2")};
    EXPECT_EQ(DanhSachDamBoTri(du, 1, members),
              (std::vector<DamBoTri>{{"D2", true, true}, {"D3", true, true}, {"D4", false, false}}));
    for (int tang : {-1, 2, 7}) EXPECT_TRUE(DanhSachDamBoTri(du, tang, members).empty()) << tang;
}

TEST(BoTriThepDam, WritesTheParametersAndFindsTheFirstBeamOfEachName) {
    TDLFormTuDongBoTriThepDam v;
    v = {true, 32, 14, true, 20, 3000, 35, true, 10, 100, 250, 2800, 14, 650, 10, 3, 45, 1.25, 1.5};
    Kdamlt d;
    GanThongSoBoTriDam(d, v);
    const KThietKeDam& t = d.ThongSoThietKe;
    EXPECT_EQ(t.DKThepMax, 32);
    EXPECT_EQ(t.DKThepMin, 14);
    EXPECT_EQ(t.DKThepNguoiDungChon, 20);
    EXPECT_TRUE(t.NguoiDungTuChonThep);
    EXPECT_TRUE(t.UonThepDuoi);
    EXPECT_EQ(t.HeSoTangThep, 1.25);
    EXPECT_EQ(t.HeSoTangThepDuoi, 1.5);
    EXPECT_EQ(t.DKGiaCuong, 10);
    EXPECT_EQ(t.SoThanhGC, 3);
    EXPECT_EQ(t.UGiaCuong, 45);
    EXPECT_EQ(t.DkThepDai, 10);
    EXPECT_EQ(t.UDai1, 100);
    EXPECT_EQ(t.UDai2, 250);
    EXPECT_EQ(t.LMinThepDai, 2800);
    EXPECT_EQ(t.LMinThepChinh, 3000);
    EXPECT_EQ(t.DKThepCauTao, 14);
    EXPECT_EQ(t.CCaoBtriThepCT, 650);
    EXPECT_EQ(d.KCLopThep, 35);

    const KArrDamLT dams = {dam("D1"), dam("D2"), dam("d1"), dam("D3")};
    EXPECT_EQ(DamTheoTen(dams, {"d3", "D1", "X", "D2"}), (std::vector<int>{3, 0, 1}));
}

TNhomDam nhom(const std::string& ten, const std::string& caoDo, bool kieuNhom, bool daNhom,
              const std::string& daiDien = {}) {
    TNhomDam g;
    g.Ten = ten;
    g.CaoDo = caoDo;
    g.KieuNhom = kieuNhom;
    g.DaNhom = daNhom;
    g.DaiDien = daiDien;
    return g;
}

TEST(ThongKeThepDam, ListsGroupsOfAllOrOfOneLevel) {
    // Single beams at 3.9005 (0.5 mm off 3.9 in metres), 3.902 (2 mm off), one taken into group N1 at 3.9,
    // one at 7.5; N1 represented by D3 (named in another letter case), N2 by D7 at 7.5.
    const std::vector<TNhomDam> g = {nhom("D1", "3.9005", false, false), nhom("D2", "3.902", false, false),
                                     nhom("D3", "3.9", false, true),     nhom("D7", "7.5", false, false),
                                     nhom("N1", "", true, false, "d3"),  nhom("N2", "", true, false, "D7")};
    const double mm = 0.001;
    EXPECT_EQ(NhomDamXuatThongKe(g, true, 3.9, mm), (std::vector<std::string>{"D1", "D2", "D7", "N1", "N2"}));
    EXPECT_EQ(NhomDamXuatThongKe(g, false, 3.9, mm), (std::vector<std::string>{"D1", "N1"}));
    EXPECT_EQ(NhomDamXuatThongKe(g, false, 7.5, mm), (std::vector<std::string>{"D7", "N2"}));
}

// The schedule takes each group's beam as the drawing does: the representative (here the second beam of G1 and
// the second of G2, named in another letter case) with the group's count; every beam of a storey is counted
// exactly once, in its group or alone.
TEST(ThongKeThepDam, TakesEachGroupsRepresentativeWithTheGroupsCount) {
    const auto beam = [](const std::string& don, const std::string& ten, int mark) {
        Kdamlt d = dam(don, ten);
        KThepDC b;
        b.SH = mark;
        d.ThepDuoi = {b};
        d.sld = 1;
        return d;
    };
    const KArrArrDamLT du = {{beam("A1", "G1", 1), beam("A2", "G1", 2), beam("A3", "A3", 3)},
                             {beam("B1", "G2", 4), beam("B2", "G2", 5), beam("B3", "G2", 6)}};
    const auto group = [](const std::string& ten, std::vector<std::string> ds, const std::string& daiDien) {
        TNhomDam g = nhom(ten, "", ds.size() > 1, false, daiDien);
        g.DanhSachDam = std::move(ds);
        return g;
    };
    std::vector<TNhomDam> g = {group("G1", {"A1", "A2"}, "A2"), group("A3", {"A3"}, "A3"),
                               group("G2", {"B1", "B2", "B3"}, "b2")};
    for (const char* taken : {"A1", "A2", "B1", "B2", "B3"})
        g.push_back(nhom(taken, "", false, true));

    const std::vector<std::string> chosen = NhomDamXuatThongKe(g, true, 0, 0.001);
    EXPECT_EQ(chosen, (std::vector<std::string>{"G1", "A3", "G2"}));
    const KArrArrDamLT x = TaoDamXuat(du, g, chosen);
    ASSERT_EQ(x.size(), 2u);
    ASSERT_EQ(x[0].size(), 2u);
    ASSERT_EQ(x[1].size(), 1u);
    EXPECT_EQ(x[0][0].TenDam_Don, "A2");
    EXPECT_EQ(x[0][0].ThepDuoi.at(0).SH, 2);
    EXPECT_EQ(x[0][0].sld, 2);
    EXPECT_EQ(x[0][1].TenDam_Don, "A3");
    EXPECT_EQ(x[0][1].sld, 1);
    EXPECT_EQ(x[1][0].TenDam_Don, "B2");
    EXPECT_EQ(x[1][0].ThepDuoi.at(0).SH, 5);
    EXPECT_EQ(x[1][0].sld, 3);
    for (std::size_t k = 0; k < du.size(); ++k) {
        int count = 0;
        for (const Kdamlt& d : x[k])
            count += d.sld;
        EXPECT_EQ(count, static_cast<int>(du[k].size())) << "storey " << k;
    }
}

// A name without a group record takes the first beam of that group name in storey order (letter case
// ignored); a name without a beam adds nothing.
TEST(ThongKeThepDam, ANameWithoutAGroupTakesTheFirstBeamOfThatName) {
    const KArrArrDamLT du = {{dam("A1", "G1"), dam("A2", "G2")}, {dam("B1", "g1"), dam("B2", "G3")}, {}};
    const KArrArrDamLT x = TaoDamXuat(du, {}, {"G3", "g1", "NONE"});
    ASSERT_EQ(x.size(), 3u);
    ASSERT_EQ(x[0].size(), 1u);
    EXPECT_EQ(x[0][0].TenDam_Don, "A1");
    EXPECT_EQ(x[0][0].sld, 1);
    ASSERT_EQ(x[1].size(), 1u);
    EXPECT_EQ(x[1][0].TenDam_Don, "B2");
    EXPECT_TRUE(x[2].empty());
}

TEST(XacLapBanVeDam, TicksGroupsBySelectedMembersParentBeams) {
    const std::vector<TNhomDam> g = {nhom("D1", "3.9", false, false), nhom("D2", "3.9", false, true),
                                     nhom("D3", "3.9", false, false), nhom("N1", "", true, false, "D2"),
                                     nhom("N2", "", true, false, "D9")};
    const std::vector<TGraphLine> members = {thanh(1, 1, true, "", "", "d1"), thanh(2, 1, true, "", "", "D2"),
                                             thanh(3, 1, false, "", "", "D3"), thanh(4, 1, false, "", "", "D9")};
    EXPECT_EQ(NhomDamTheoThanhChon(g, members),
              (std::vector<NhomDamChon>{{"D1", true}, {"D3", false}, {"N1", true}, {"N2", false}}));
}

} // namespace
} // namespace kp
