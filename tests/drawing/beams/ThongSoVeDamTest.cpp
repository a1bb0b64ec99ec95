/*
 * Checks the vertical reach that KhoiTaoThongSoVeDam derives from a beam's bars and spans, and the
 * spacing VeChiTietDam builds on it. A one-span beam with a single anchored top bar serves as the
 * base, which the second test alters. The set-up call writes to both the shared state and the
 * beam's own ThongSoVe, so it has to precede drawing.
 */
#include "drawing/beams/ThongSoVeDam.h"
#include "drawing/beams/KhungDam.h"

#include <gtest/gtest.h>

using kp::drawing::TrangThaiVeDam;

namespace {

kp::Kdamlt beamWithTopBar(int kd) {
    kp::Kdamlt b;
    b.Ten = "D1";
    b.HienDam = true;
    b.kd = kd;
    b.sonhip = 1;
    kp::KNhip s;
    s.ChieuDaiNhip = 5000;
    s.LoaiTietDien.Rong = 220;
    s.LoaiTietDien.Cao = 500;
    b.Nhip.push_back(s);
    b.sogoi = 2;
    b.Goi.resize(2);
    kp::KThepDC bar;
    bar.Lop = 1;
    bar.TDThep = {kp::KTDThep{1, 0}, kp::KTDThep{1, 5000}};
    bar.lneo = {400, 300};
    b.ThepTren.push_back(bar);
    return b;
}

} // namespace

TEST(ThongSoVeDam, AxisReachFromTheLowestHookEnd) {
    struct Case {
        int kd;
        double below;
    };
    for (const Case c : {Case{0, 550}, Case{1, 970}}) {
        SCOPED_TRACE(c.kd);
        TrangThaiVeDam st;
        kp::Kdamlt first = beamWithTopBar(c.kd);
        // Copied before the set-up call fills first.ThongSoVe, so second gets its parameters from
        // its own call.
        kp::Kdamlt second = first;
        kp::drawing::KhoiTaoThongSoVeDam(st, first, 100.0);
        EXPECT_DOUBLE_EQ(st.CDaiTrucTren, 300);
        EXPECT_DOUBLE_EQ(st.CDaiTrucDuoi, c.below);
        EXPECT_DOUBLE_EQ(st.CDaiTrucDuoiMC, c.below);
        EXPECT_DOUBLE_EQ(st.DXNgangDocVe, 370);
        EXPECT_DOUBLE_EQ(first.ThongSoVe.CDaiTrucKTDuoi, c.below);
        EXPECT_EQ(first.ThongSoVe.CaoChu, 100);
        EXPECT_TRUE(first.ThongSoVe.FullGhiChuThepDauDam);

        // Beams stand one above the other: the second starts 3 x below + above + 1400 higher.
        cad::Document doc;
        const double y = kp::drawing::VeChiTietDam(doc, st, 0, first, 0, 0);
        // For kd 0 this is 3 * 550 + 300 + 1400 = 3350, for kd 1 it is 4610; the result is the
        // next beam's base level.
        EXPECT_DOUBLE_EQ(y, 3 * c.below + 300 + 1400);
        kp::drawing::KhoiTaoThongSoVeDam(st, second, 100.0);
        EXPECT_DOUBLE_EQ(kp::drawing::VeChiTietDam(doc, st, 1, second, 0, y), 2 * y);
    }
}

TEST(ThongSoVeDam, WithoutTopBarsTheDeepestSoffitAndTheHighestTopCount) {
    TrangThaiVeDam st;
    kp::Kdamlt b = beamWithTopBar(0);
    b.ThepTren.clear();
    b.Nhip.push_back(b.Nhip[0]);
    b.Nhip[1].LoaiTietDien.Cao = 700;
    b.Nhip[1].CanMatDam = 150;
    b.sonhip = 2;
    kp::drawing::KhoiTaoThongSoVeDam(st, b, 100.0);
    // The second span's top, raised by 150, lifts the reach from 300 to 450.
    EXPECT_DOUBLE_EQ(st.CDaiTrucTren, 450);
    EXPECT_DOUBLE_EQ(st.CDaiTrucDuoi, 880);
    // Repeating the set-up on the same state must replace 880, not add to it; kd 1 gives 420 more,
    // as from 550 to 970 above.
    b.kd = 1;
    kp::drawing::KhoiTaoThongSoVeDam(st, b, 100.0);
    EXPECT_DOUBLE_EQ(st.CDaiTrucDuoi, 1300); // 600 + 700 - 0
}
