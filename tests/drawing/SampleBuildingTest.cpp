// The drawing library on the sample building: the floor plan of the storey at 3.9 m and its continuous beams.

#include "drawing/Norvikcad.h"
#include "drawing/services/BeamRecognition.h"
#include "tests/drawing/SampleBuilding.h"

#include <gtest/gtest.h>

namespace kp::drawing {
namespace {

// Takes the sample model through the plan intake and then the beam recognition, checking the
// shared library state after each step. Intake fills two plans, the chosen storey and the one
// above it; recognition joins their spans into continuous beams and hangs bearings on the column
// nodes. The order matters, because the beams are built from what the intake left in the state.
TEST(SampleBuilding, FloorBeamsOfTheFirstStorey) {
    const ProjectTables* p = testing::sampleBuilding();
    ASSERT_NE(p, nullptr);
    const Model& m = p->model;
    const int k = testing::storeyAt(*p, 3.9);
    ASSERT_GE(k, 0);
    // The lengths expected below are in millimetres and rest on this factor: the level 3.9 becomes
    // 3.9 x 1000 = 3900.
    ASSERT_EQ(p->HS.HSmm, 1000);
    LibraryState s;
    norvikcad::StartDtDrawDll(s);
    ASSERT_TRUE(norvikcad::DocDuLieuTuZRM(s, m.MangThanh, m.MangNut, m.MangTam, m.DsTietDienSan, m.MangTrucX,
                                          m.MangTrucY, m.MangTang, m.DsTietDien, k, 1, p->HS.HSmm, 250,
                                          p->groups.DsNhomDam));
    const KCacMatBangKetCau& plans = s.CacMatBangKetCau;
    ASSERT_EQ(plans.MBKC.size(), 2u);
    EXPECT_DOUBLE_EQ(plans.MBKC[0].CaoDoMBKC, 3900);
    // Three grid lines of 3 bays and four of 2 bays give 9 + 8 = 17 spans, on 4 x 3 = 12 column
    // nodes.
    EXPECT_EQ(plans.MBKC[0].CacNhipDam.CacNhipDamSan.size(), 17u);
    EXPECT_EQ(plans.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc.size(), 12u);
    EXPECT_EQ(plans.MBKC[1].CacNutGiaoTruc.CacNutGiaoTruc.size(), 12u);

    NhanDangDamLienTuc(s);
    const KArrDamLT& beams = s.DamLTVe;
    ASSERT_EQ(beams.size(), 7u);
    int alongX = 0;
    int alongY = 0;
    for (std::size_t i = 0; i < beams.size(); ++i) {
        const Kdamlt& d = beams[i];
        SCOPED_TRACE(d.Ten);
        EXPECT_EQ(d.SttDam, static_cast<int>(i));
        EXPECT_EQ(d.CaoDoDam, "3900");
        const TTDuLieuVeDamLt& ve = d.DLVe.at(0);
        // Equal Y at both ends means the beam runs along x, so it has 3 spans of 6000; otherwise 2
        // spans of 5000.
        const bool x = std::abs(ve.Yd - ve.Yc) < 1;
        (x ? alongX : alongY) += 1;
        ASSERT_EQ(d.sonhip, x ? 3 : 2);
        ASSERT_EQ(d.sogoi, d.sonhip + 1);
        for (const KNhip& n : d.Nhip) {
            EXPECT_DOUBLE_EQ(n.ChieuDaiNhip, x ? 6000 : 5000);
            EXPECT_DOUBLE_EQ(n.LoaiTietDien.Rong, 220);
            EXPECT_DOUBLE_EQ(n.LoaiTietDien.Cao, 500);
        }
        EXPECT_DOUBLE_EQ(d.Nhip.back().vtNhip, 1);
        for (int j = 0; j < d.sogoi; ++j) {
            const Kgoi& g = d.Goi[static_cast<std::size_t>(j)];
            EXPECT_FALSE(g.TenGoiDuoi.empty());
            EXPECT_EQ(g.TenGoiTren, g.TenGoiDuoi); // the plan above holds the same columns, rising from 3.9 m
            EXPECT_EQ(g.bgd, 300);
            EXPECT_EQ(g.dxgd, 150);
            EXPECT_EQ(g.bgt, 300);
            EXPECT_EQ(g.dxgt, 150);
            // Only the two end supports carry 0: a beam of 3 spans reads 0, 1, 1, 0.
            EXPECT_EQ(g.lg, (j == 0 || j == d.sogoi - 1) ? 0 : 1);
            EXPECT_EQ(g.DinhDangGoi, 0);
            EXPECT_FALSE(g.TKT.empty());
        }
    }
    EXPECT_EQ(alongX, 3);
    EXPECT_EQ(alongY, 4);
    // One bearing per beam on every column node it passes: 2 at every node of the 4 x 3 grid.
    for (const KNutGiaoTruc& n : s.CacMatBangKetCau.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc) {
        ASSERT_EQ(n.MangGoiAo.size(), 2u);
        EXPECT_NE(n.MangGoiAo[0].IDdam, n.MangGoiAo[1].IDdam);
    }
    // Recognition puts bearings on the lower plan only; the upper plan just supplies the names of
    // the columns above.
    for (const KNutGiaoTruc& n : s.CacMatBangKetCau.MBKC[1].CacNutGiaoTruc.CacNutGiaoTruc) {
        EXPECT_TRUE(n.MangGoiAo.empty());
    }
}

} // namespace
} // namespace kp::drawing
