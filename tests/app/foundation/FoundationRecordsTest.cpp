// The records the isolated-footing, strip-footing and tie-beam dialogs give back, the values they open with
// and what an add remembers, as tables.

#include "app/foundation/FoundationRecords.h"

#include <gtest/gtest.h>

namespace kp::foundation {
namespace {

// Checks the conversions between three forms of the same data: the values a dialog shows
// (Nhap...), the stored record, and what an add remembers for the next one. The functions ending
// in Moi fill a dialog from remembered values, those starting with tao build a record, those
// ending in Cua turn a record back into dialog values, and those starting with nho store the
// remembered ones. Remembered lengths are in metres and dialog lengths in the chosen unit, while
// bar spacing is typed in millimetres whatever the unit. They are plain functions of their
// arguments, so the tests need no fixture.
TEST(IsolatedFootingRecord, FirstAddShowsTheStartValuesInTheUnit) {
    // Default-constructed, so the start values tested are the defaults of the remembered record
    // itself.
    const TDLFormThemDNMongDon nho;
    struct Case {
        const char* unit;
        double k;
    };
    // k is the number of units in a metre: the start width of 1.8 m shows as 180 in CM and 1800 in
    // MM. The last case checks that lower case is accepted.
    for (const Case c : {Case{"M", 1}, Case{"CM", 100}, Case{"MM", 1000}, Case{"mm", 1000}}) {
        const NhapMongDon n = mongDonMoi(nho, c.unit);
        EXPECT_DOUBLE_EQ(n.XMong, 1.8 * c.k) << c.unit;
        EXPECT_DOUBLE_EQ(n.YMong, 1.2 * c.k);
        EXPECT_DOUBLE_EQ(n.CotDayMong, -1.2 * c.k);
        EXPECT_DOUBLE_EQ(n.CotSanNen, -0.45 * c.k);
        EXPECT_DOUBLE_EQ(n.DLot, 0.1 * c.k);
        EXPECT_DOUBLE_EQ(n.CaoMong, 0.35 * c.k);
        EXPECT_DOUBLE_EQ(n.H1, 0.2 * c.k);
        EXPECT_EQ(n.DKThepX, 12);
        EXPECT_DOUBLE_EQ(n.KCThepY, 150); // millimetres whatever the unit
        EXPECT_EQ(n.LechTrucX, 0);
    }
}

// Option 0 gives no offset, 1 and 2 give half the size, and 3 takes the typed value. The signs of
// 1 and 2 are opposite in the two directions: option 1 gives -2.0 / 2 = -1.0 in X but +1.6 / 2 =
// 0.8 in Y. The sizes differ so that a mix-up of X and Y shows.
TEST(IsolatedFootingRecord, EccentricityOfEachOptionFromItsOwnNewSize) {
    struct Case {
        int x, y;
        double dx, dy;
    };
    NhapMongDon n;
    n.Ten = "M1";
    n.XMong = 2.0;
    n.YMong = 1.6;
    n.NguoiDungX = 0.25;
    n.NguoiDungY = -0.3;
    n.KCThepX = 150;
    n.KCThepY = 200;
    n.DKThepX = 14;
    for (const Case c : {Case{0, 0, 0, 0}, Case{1, 1, -1.0, 0.8}, Case{2, 2, 1.0, -0.8}, Case{3, 3, 0.25, -0.3}}) {
        n.LechTrucX = c.x;
        n.LechTrucY = c.y;
        TMongDon_Coc goc;
        // The base record supplies the fields that the dialog does not show.
        goc.KieuVL = "BTB20";
        const TMongDon_Coc m = taoMongDon(n, "M", goc);
        EXPECT_TRUE(m.KieuMongDon);
        EXPECT_EQ(m.LechTrucX, c.x);
        EXPECT_DOUBLE_EQ(m.DolechX, c.dx) << c.x;
        EXPECT_EQ(m.LechTrucY, c.y);
        EXPECT_DOUBLE_EQ(m.DolechY, c.dy) << c.y;
        EXPECT_DOUBLE_EQ(m.KCThepX, 0.15);
        EXPECT_DOUBLE_EQ(m.KCThepY, 0.2);
        EXPECT_EQ(m.DKThepX, 14);
        EXPECT_EQ(m.KieuVL, "BTB20"); // not shown, kept
    }
}

// Writing multiplies the typed 150 by the unit's factor and reading divides it out again, so both
// calls have to be given the same unit.
TEST(IsolatedFootingRecord, SpacingStoredByUnitAndShownBackInMillimetres) {
    struct Case {
        const char* unit;
        double stored;
    };
    NhapMongDon n;
    n.KCThepX = 150;
    n.KCThepY = 150;
    for (const Case c : {Case{"M", 0.15}, Case{"CM", 15}, Case{"MM", 150}}) {
        const TMongDon_Coc m = taoMongDon(n, c.unit);
        EXPECT_DOUBLE_EQ(m.KCThepX, c.stored) << c.unit;
        EXPECT_DOUBLE_EQ(mongDonCua(m, c.unit).KCThepX, 150) << c.unit;
    }
}

// The offsets must agree with their options or the comparison fails: option 1 recomputes -1.8 / 2
// = -0.9, and option 3 stores the typed 0.25 again. The old name "M0" survives because m is also
// passed as the base.
TEST(IsolatedFootingRecord, AnUnchangedEditKeepsTheEntry) {
    TMongDon_Coc m;
    m.KieuMongDon = true;
    m.Ten = "M1";
    m.TenCu = "M0";
    m.XMong = 1.8;
    m.YMong = 1.2;
    m.LechTrucX = 1;
    m.DolechX = -0.9;
    m.LechTrucY = 3;
    m.DolechY = 0.25;
    m.DKThepX = m.DKThepY = 12;
    m.KCThepX = m.KCThepY = 0.15;
    const NhapMongDon n = mongDonCua(m, "M");
    EXPECT_EQ(n.LechTrucX, 1);
    EXPECT_DOUBLE_EQ(n.NguoiDungX, 0); // not the user option
    EXPECT_DOUBLE_EQ(n.NguoiDungY, 0.25);
    EXPECT_EQ(taoMongDon(n, "M", m), m);
}

TEST(IsolatedFootingRecord, AnAddRemembersInMetresWhateverOptionIsChosen) {
    NhapMongDon n = mongDonMoi(TDLFormThemDNMongDon{}, "MM");
    n.XMong = 2400;
    // The typed value is remembered although option 0 does not use it, as 200 mm / 1000 = 0.2 m;
    // shown later in CM it becomes 20. Spacing is not converted and stays 180.
    n.NguoiDungX = 200; // typed, then another option chosen
    n.LechTrucX = 0;
    n.LechTrucY = 2;
    n.KCThepX = 180;
    TDLFormThemDNMongDon nho;
    nhoMongDon(n, "MM", nho);
    EXPECT_DOUBLE_EQ(nho.TxtXM, 2.4);
    EXPECT_DOUBLE_EQ(nho.TxtNguoiDungX, 0.2);
    EXPECT_EQ(nho.LechTrucY, 2);
    EXPECT_DOUBLE_EQ(nho.CbKCX, 180);
    EXPECT_EQ(mongDonMoi(nho, "MM").LechTrucY, 2);
    EXPECT_DOUBLE_EQ(mongDonMoi(nho, "CM").NguoiDungX, 20);
}

TEST(StripFootingRecord, FirstAddShowsTheStartValues) {
    const NhapMongBang n = mongBangMoi(TDLFormThemDNMongBang{}, "MM");
    // Both arrays list the values in the same order, and the loop compares them by position, so a
    // value added to one must be added to the other and to the count of 10. The tolerance absorbs
    // rounding from metres to millimetres.
    const double expected[] = {330, 500, 900, -1300, -450, 100, 1200, 300, 150, 50};
    const double shown[] = {n.BMong, n.HMong,    n.H1,      n.CotDayMong, n.CotSanNen,
                            n.DLot,  n.RongCanh, n.CaoCanh, n.H2,         n.B2};
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(shown[i], expected[i], 1e-9) << i;
    EXPECT_EQ(n.DKThepCanh, 12);
    EXPECT_DOUBLE_EQ(n.KCThepCanh, 150);
}

// Bct and Bcp have three options and TKT has four, so the user value is option 2 for the first two
// and 3 for the last. With the start values, option 0 gives 1.2 / 2 = 0.6 and 0.33 / 2 = 0.165,
// option 1 gives 0, and TKT option 2 gives the whole 0.33. The fourth case repeats 2 for Bct and
// Bcp only to reach TKT option 3.
TEST(StripFootingRecord, OffsetsOfEveryOptionTheSameOnAddAndOnEdit) {
    struct Case {
        int bct, bcp, tkt;
        double dBct, dBcp, dTkt;
    };
    NhapMongBang n = mongBangMoi(TDLFormThemDNMongBang{}, "M");
    n.Ten = "MB2";
    n.NguoiDungBct = 0.2;
    n.NguoiDungBcp = 0.3;
    n.NguoiDungTKT = 0.05;
    for (const Case c : {Case{0, 0, 0, 0.6, 0.6, 0.165}, Case{1, 1, 1, 0, 0, 0}, Case{2, 2, 2, 0.2, 0.3, 0.33},
                         Case{2, 2, 3, 0.2, 0.3, 0.05}}) {
        n.LechTrucBct = c.bct;
        n.LechTrucBcp = c.bcp;
        n.LechTKTB1 = c.tkt;
        const TMongBang added = taoMongBang(n, "M");
        EXPECT_DOUBLE_EQ(added.DolechBct, c.dBct) << c.bct;
        EXPECT_DOUBLE_EQ(added.DolechBcp, c.dBcp) << c.bcp;
        EXPECT_DOUBLE_EQ(added.DolechTKT, c.dTkt) << c.tkt;
        // Editing and confirming without a change stores the same entry.
        EXPECT_EQ(taoMongBang(mongBangCua(added, "M"), "M", added), added) << c.tkt;
    }
}

// 200 mm is kept as 0.2 m and comes back as 200 when the next add uses the same unit.
TEST(StripFootingRecord, AUserValueIsRememberedInMetres) {
    NhapMongBang n = mongBangMoi(TDLFormThemDNMongBang{}, "MM");
    n.LechTrucBct = 2;
    n.NguoiDungBct = 200;
    TDLFormThemDNMongBang nho;
    nhoMongBang(n, "MM", nho);
    EXPECT_DOUBLE_EQ(nho.TxtNguoiDungBct, 0.2);
    EXPECT_EQ(nho.LechTrucBct, 2);
    EXPECT_DOUBLE_EQ(mongBangMoi(nho, "MM").NguoiDungBct, 200);
}

TEST(TieBeamRecord, DefaultsAndStepsJoinedWithAt) {
    EXPECT_EQ(tietDienGiangMoi("CM"), (NhapTietDienGiang{"", 22, 45, 11, {}, {}}));
    EXPECT_DOUBLE_EQ(bacMacDinh("M"), 0.1);
    EXPECT_DOUBLE_EQ(bacMacDinh("CM"), 10);
    EXPECT_DOUBLE_EQ(bacMacDinh("MM"), 100);

    // The base carries one field the dialog must overwrite, LoaiTietDien going from 1 to 0, and
    // two it must keep, the old name and the material.
    TTietDien goc;
    goc.TenTietDienCu = "G0";
    goc.LoaiVatLieu = "BTB20";
    goc.LoaiTietDien = 1;
    const TTietDien t = taoTietDienGiang({"GM1", 220, 450, 110, {100, 150, 200}, {300, 250, 200}}, goc);
    EXPECT_TRUE(t.GiangMong);
    EXPECT_EQ(t.TenTietDien, "GM1");
    EXPECT_EQ(t.TenTietDienCu, "G0");
    EXPECT_EQ(t.LoaiTietDien, 0);
    EXPECT_EQ(t.LoaiVatLieu, "BTB20");
    EXPECT_DOUBLE_EQ(t.LechTKTb1, 110);
    EXPECT_EQ(t.SoBac, 3);
    EXPECT_EQ(t.Hbac, "100@150@200");
    EXPECT_EQ(t.BBac, "300@250@200");
    // Built over t, which has three steps, so the count and both texts have to be cleared and not
    // merely left untouched.
    const TTietDien none = taoTietDienGiang({"GM1", 0.22, 0.45, 0.11, {}, {}}, t);
    EXPECT_EQ(none.SoBac, 0);
    EXPECT_EQ(none.Hbac, "");
    EXPECT_EQ(none.BBac, "");
}

TEST(PileCapRecord, AddStartsFromTheRememberedValuesAndRemembersTheLast) {
    TDLFormThemDNMongCoc nho;
    NhapMongCoc n = mongCocMoi(nho, "MM");
    const double shown[] = {n.CotDayMong, n.CotSanNen, n.CaoMong, n.HChonCoc, n.XMong, n.YMong, n.DLot};
    const double expected[] = {-2450, -450, 800, 150, 1800, 1800, 100};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(shown[i], expected[i], 1e-9) << i;
    EXPECT_EQ(n.PhuongBoTriCoc, 0);
    EXPECT_TRUE(n.TuDongKichThuoc);
    n.XMong = 2100;
    n.LechTrucX = 2;
    n.LechTrucY = 3;
    n.NguoiDungY = 150;
    n.PhuongBoTriCoc = 1;
    // The reinforcement type is remembered as the number passed here, separately from the dialog
    // values, which hold it by name.
    nhoMongCoc(n, 2, "MM", nho);
    EXPECT_DOUBLE_EQ(nho.TxtXDai, 2.1);
    EXPECT_EQ(nho.CbKieuThepDai, 2);
    // Stored from MM and read in M, which shows that the remembered values do not depend on the
    // unit of the earlier add.
    const NhapMongCoc next = mongCocMoi(nho, "M");
    EXPECT_DOUBLE_EQ(next.XMong, 2.1);
    EXPECT_EQ(next.LechTrucX, 2); // the kind, not a Boolean
    EXPECT_EQ(next.LechTrucY, 3);
    EXPECT_DOUBLE_EQ(next.NguoiDungY, 0.15);
    EXPECT_EQ(next.PhuongBoTriCoc, 1);
}

// The direction is worked out from the sizes: 2.0 by 1.5 gives 0, and swapped it gives 1.
// Automatic sizing is off for an edit, though on for a new cap, so opening an existing cap does
// not start by resizing it.
TEST(PileCapRecord, EditDirectionFollowsTheLongerSide) {
    TMongDon_Coc m;
    m.XMong = 2.0;
    m.YMong = 1.5;
    EXPECT_EQ(mongCocCua(m).PhuongBoTriCoc, 0);
    EXPECT_FALSE(mongCocCua(m).TuDongKichThuoc);
    std::swap(m.XMong, m.YMong);
    EXPECT_EQ(mongCocCua(m).PhuongBoTriCoc, 1);
}

TEST(PileCapRecord, TheCapTakesTheAcceptedLayoutAndLoadsItBackForAnEdit) {
    NhapMongCoc n = mongCocMoi(TDLFormThemDNMongCoc{}, "M");
    n.Ten = "MC2";
    n.KieuThepDai = "TD1";
    n.LechTrucX = 1;
    botricoc::TBoTriCoc b;
    b.LoaiCoc = "COC1";
    // The first point is a leading entry, not a pile, so five points make four piles and
    // BoTriCoc[3] is LuoiCoc[4]. Loading back has to put that entry in again.
    b.LuoiCoc = {{0, 0}, {-0.45, 0.45}, {0.45, 0.45}, {-0.45, -0.45}, {0.45, -0.45}};
    TMongDon_Coc goc;
    goc.TenCu = "MC1";
    const TMongDon_Coc m = taoMongCoc(n, b, goc);
    EXPECT_FALSE(m.KieuMongDon);
    EXPECT_EQ(m.Ten, "MC2");
    EXPECT_EQ(m.TenCu, "MC1");
    EXPECT_EQ(m.LoaiCoc, "COC1");
    EXPECT_EQ(m.KieuThepDai, "TD1");
    EXPECT_DOUBLE_EQ(m.DolechX, -0.9);
    ASSERT_EQ(m.BoTriCoc.size(), 4u);
    EXPECT_EQ(m.BoTriCoc[3], (TBoTriCoc{0.45, -0.45}));

    TCoc c;
    c.Ten = "coc1";
    c.Bcoc = 0.3;
    c.Hcoc = 0.3;
    botricoc::TBoTriCoc truoc;
    // 9 differs from the pile's 0.3, which tells a size taken from the pile type from one left as
    // it was.
    truoc.bc = truoc.hc = 9;
    const botricoc::TBoTriCoc w = boTriCuaMong(m, {c}, truoc);
    EXPECT_EQ(w.LuoiCoc, b.LuoiCoc);
    EXPECT_DOUBLE_EQ(w.bc, 0.3); // the pile type of that name in any letter case
    EXPECT_DOUBLE_EQ(w.DaiX, 1.8);
    // In pile widths of 0.3: the piles stand 0.9 apart, which is 3, and from pile face to cap edge
    // there is 0.9 - 0.45 - 0.15 = 0.3, which is 1.
    EXPECT_EQ(w.KCCoc, 3);
    EXPECT_EQ(w.KCMep, 1);
    EXPECT_DOUBLE_EQ(boTriCuaMong(m, {}, truoc).bc, 9); // no such pile type: left as it was
}

// The types the footing drawings are given: a pile cap made as its dialog makes it (no edge height, no mesh
// of its own) is flat and meshed with its reinforcement type's bottom bars; isolated footings unchanged.
TEST(PileCapRecord, DrawingsTakeACapFlatWithItsReinforcementTypesBottomBars) {
    NhapMongCoc n = mongCocMoi(TDLFormThemDNMongCoc{}, "M");
    n.Ten = "MC5";
    n.KieuThepDai = "td1";
    botricoc::TBoTriCoc b;
    // The second {0, 0} is a real pile at the centre; only the first is the leading entry.
    b.LuoiCoc = {{0, 0}, {-0.64, 0.64}, {0.64, 0.64}, {0, 0}, {-0.64, -0.64}, {0.64, -0.64}};
    const TMongDon_Coc cap = taoMongCoc(n, b);
    // Differs from cap in the type name alone, so any difference between the first two results
    // comes from the lookup.
    TMongDon_Coc missing = cap;
    missing.KieuThepDai = "KHONGCO";
    TMongDon_Coc isolated;
    isolated.KieuMongDon = true;
    isolated.CaoMong = 0.35;
    isolated.H1 = 0.2;
    isolated.DKThepX = 12;
    isolated.KCThepX = 0.15;
    TKieuThepDai t;
    t.Ten = "TD1";
    t.DKPXDuoi = 22;
    t.KCPXDuoi = 0.15;
    t.DKPYDuoi = 20;
    t.KCPYDuoi = 0.2;
    // The top bars get other values than the bottom ones, so taking the wrong layer would show.
    // The type is "TD1" while the cap says "td1", so the lookup must also ignore letter case.
    t.DKPXTren = 12;
    t.KCPXTren = 0.3;
    // The result keeps the number and order of the entries, so positions in the original array
    // still hold for the drawings.
    const std::vector<TMongDon_Coc> v = kieuMongChoBanVe({cap, missing, isolated}, {t});
    ASSERT_EQ(v.size(), 3u);
    EXPECT_DOUBLE_EQ(v[0].H1, 0.8); // its edge its whole height
    EXPECT_DOUBLE_EQ(v[0].CaoMong, 0.8);
    EXPECT_EQ(v[0].DKThepX, 22);
    EXPECT_DOUBLE_EQ(v[0].KCThepX, 0.15);
    EXPECT_EQ(v[0].DKThepY, 20);
    EXPECT_DOUBLE_EQ(v[0].KCThepY, 0.2);
    EXPECT_DOUBLE_EQ(v[1].H1, 0.8);
    EXPECT_EQ(v[1].DKThepX, 0); // no type of that name: no mesh
    EXPECT_EQ(v[1].KCThepY, 0);
    EXPECT_EQ(v[2], isolated);
}

} // namespace
} // namespace kp::foundation
