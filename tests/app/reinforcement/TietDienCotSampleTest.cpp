// The column section editor on the column data of the designed sample building, as the plan export's column
// mode builds and arranges them.

#include "../../drawing/DesignedSample.h"

#include "app/reinforcement/TietDienCot.h"
#include "drawing/Norvikcad.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

namespace kp::reinforcement {
namespace {

KDuLieuCot duLieuCotMau() {
    const testing::DesignedSample& d = testing::designedSample();
    KDuLieuCot cot;
    if (!d.ok) return cot;
    const Model& model = d.tables.model;
    ui::RecordingNotifier messages;
    const ui::ScopedNotifier scoped(messages);
    drawing::LibraryState state;
    ::norvikcad::StartDtDrawDll(state);
    if (!::norvikcad::DocSLCotTuZRM(state, model.MangThanh, model.MangNut, model.MangTrucX, model.MangTrucY,
                                           model.MangTang, model.DsTietDien, d.tables.HS.HSmm, 250,
                                           d.tables.groups.DsNhomDam))
        return cot;
    cad::Document doc;
    KArrDamLT dam;
    ::norvikcad::VeMBKC(state, cad::DrawingTarget(doc), 0, 5, 0, d.db, dam, cot);
    return cot;
}

TEST(TietDienCotSample, FirstStackOpensWritesBackUnchangedAndLosesOneDeletedBar) {
    trangThaiChung().LatSoHieu = false;
    const KDuLieuCot cot = duLieuCotMau();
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
    EXPECT_EQ(t.ketQua().sthep, s.sthep - 1);
}

} // namespace
} // namespace kp::reinforcement
