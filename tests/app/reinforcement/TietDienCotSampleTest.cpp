// The column section editor on the column data of the designed sample building, as the plan export's column
// mode builds and arranges them.

#include "../../drawing/SampleColumnData.h"

#include "app/reinforcement/TietDienCot.h"
#include "drawing/Norvikcad.h"

#include <gtest/gtest.h>

namespace kp::reinforcement {
namespace {

// The bar dots (filled circles) of the column sheet drawn from `cot`: all of them, and those inside the cell
// of stack 1, storey group 1 (x 3000 to 5000, y 350 to 2350 on the sheet).
struct ChamThep {
    int tatCa = 0;
    int trongO = 0;
};

ChamThep demChamThep(const KDuLieuCot& cot) {
    drawing::LibraryState state;
    ::norvikcad::StartDtDrawDll(state);
    cad::Document doc;
    ChamThep n;
    if (!::norvikcad::VeLaiToanBoCot(state, cad::DrawingTarget(doc), cot)) return {-1, -1};
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.kind() != cad::EntityKind::Circle || e.fill.style != cad::FillStyle::Solid) continue;
        ++n.tatCa;
        const cad::Point3& p = e.as<cad::CircleData>()->center;
        if (p.x > 3000 && p.x < 5000 && p.y > 350 && p.y < 2350) ++n.trongO;
    }
    return n;
}

TEST(TietDienCotSample, FirstStackOpensWritesBackUnchangedAndLosesOneDeletedBar) {
    trangThaiChung().LatSoHieu = false;
    const KDuLieuCot cot = testing::sampleColumnData();
    ASSERT_GE(oneBasedCount(cot.mtcot), 1);
    const KCOT& c = cot.mtcot[1];
    ASSERT_GE(c.MCthep.size(), 2u);
    const KmcThepCot& s = c.MCthep[1];
    ASSERT_GT(s.sthep, 0);

    TietDienCot t;
    t.mo(s, cot.KieuNoiThep, cot.TiLeMC);
    ASSERT_TRUE(t.thepDocBat);
    ASSERT_EQ(static_cast<int>(t.thepDoc.size()), s.sthep);
    for (int i = 1; i <= s.sthep; ++i) {
        EXPECT_EQ(t.thepDoc[static_cast<size_t>(i - 1)][kHang], std::to_string(s.Thep[static_cast<size_t>(i)].idh));
        EXPECT_EQ(t.thepDoc[static_cast<size_t>(i - 1)][kCot], std::to_string(s.Thep[static_cast<size_t>(i)].idc));
    }
    EXPECT_EQ(static_cast<int>(t.thepDai.size()), std::max(s.sltd, 1));

    const KmcThepCot back = t.ketQua();
    ASSERT_EQ(back.sthep, s.sthep);
    for (int i = 1; i <= s.sthep; ++i) {
        const KThep& a = s.Thep[static_cast<size_t>(i)];
        const KThep& b = back.Thep[static_cast<size_t>(i)];
        EXPECT_EQ(b.shi, a.shi) << i;
        EXPECT_EQ(b.dk, a.dk) << i;
        EXPECT_EQ(b.idh, a.idh) << i;
        EXPECT_EQ(b.idc, a.idc) << i;
    }
    ASSERT_EQ(back.sltd, s.sltd);
    for (int i = 1; i <= s.sltd; ++i) {
        const KThepDai& a = s.Thepdai[static_cast<size_t>(i)];
        const KThepDai& b = back.Thepdai[static_cast<size_t>(i)];
        EXPECT_EQ(b.shi, a.shi) << i;
        EXPECT_EQ(b.dk, a.dk) << i;
        EXPECT_EQ(b.kct, a.kct) << i;
        EXPECT_EQ(b.kieu, a.kieu) << i;
        const int n = a.kieu == 0 ? 4 : a.kieu == 1 ? 2 : 0;
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(b.idh[static_cast<size_t>(k)], a.idh[static_cast<size_t>(k)]) << i << " " << k;
            EXPECT_EQ(b.idc[static_cast<size_t>(k)], a.idc[static_cast<size_t>(k)]) << i << " " << k;
        }
    }

    KCOT written = c;
    TietDienCot::ghiLai(written, 1, back);
    for (size_t g = 2; g < c.MCthep.size(); ++g) {
        EXPECT_EQ(written.MCthep[g].Thep, c.MCthep[g].Thep) << g;
        EXPECT_EQ(written.MCthep[g].Thepdai, c.MCthep[g].Thepdai) << g;
    }

    t.hangChonDoc = 0;
    t.xoa();
    const KmcThepCot edited = t.ketQua();
    EXPECT_EQ(edited.sthep, s.sthep - 1);

    // The column sheet drawn from the edited data shows one bar dot fewer in that section's cell, and
    // nowhere else changes.
    KDuLieuCot after = cot;
    TietDienCot::ghiLai(after.mtcot[1], 1, edited);
    const ChamThep before = demChamThep(cot);
    const ChamThep now = demChamThep(after);
    ASSERT_GT(before.trongO, 0);
    EXPECT_EQ(now.trongO, before.trongO - 1);
    EXPECT_EQ(now.tatCa, before.tatCa - 1);
}

} // namespace
} // namespace kp::reinforcement
