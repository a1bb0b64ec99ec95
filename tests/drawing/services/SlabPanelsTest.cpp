// Slab panels of small plans built in code: which slab values each panel and each bounding span take.

#include "drawing/services/SlabPanels.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kp::drawing {
namespace {

KThepDuongSan bars(std::uint8_t d) {
    KThepDuongSan t;
    t.DuongKinh = {d, d};
    t.KhoangCach = {200, 200};
    return t;
}

// A span from (x1, y1) to (x2, y2) whose right-side slab bars have diameter `right` and left-side `left`, and
// whose slab fields start at recognisable values.
KNhipDamSan slabSpan(double x1, double y1, double x2, double y2, std::uint8_t right = 10, std::uint8_t left = 8) {
    KNhipDamSan s;
    s.DiemDau = {x1, y1, 0};
    s.DiemCuoi = {x2, y2, 0};
    s.ThepDuongSanPhai = bars(right);
    s.ThepDuongSanTrai = bars(left);
    s.TietDien.DaySanPhai = 11;
    s.TietDien.LechSanPhai = 12;
    s.TietDien.DaySanTrai = 13;
    s.TietDien.LechSanTrai = 14;
    return s;
}

KSanVesk slab(double x, double y, std::uint8_t kind, double thickness, double offset) {
    KSanVesk s;
    s.TamSan = {x, y, 0};
    s.KieuSan = kind;
    s.ChieuDay = thickness;
    s.DoLechTruc = offset;
    return s;
}

// Two panels: A = 0..4000 x 0..3000 (left, smaller) and B = 4000..10000 x 0..3000; span 5 is the shared one,
// drawn upwards, so B lies on its right.
KCacNhipDamSan twoPanels() {
    KCacNhipDamSan s;
    s.CacNhipDamSan = {slabSpan(0, 0, 4000, 0),        slabSpan(4000, 0, 10000, 0),
                       slabSpan(0, 3000, 4000, 3000),  slabSpan(4000, 3000, 10000, 3000),
                       slabSpan(0, 0, 0, 3000),        slabSpan(4000, 0, 4000, 3000, 16, 12),
                       slabSpan(10000, 0, 10000, 3000)};
    return s;
}

TEST(SlabPanels, SpanBetweenTwoPanelsTakesEachSideFromItsPanel) {
    KCacNhipDamSan spans = twoPanels();
    std::vector<KSanVesk> slabs = {slab(7000, 1500, 1, 120, -20), slab(2000, 1500, 1, 100, -10)};
    KCacOSan panels;
    TimCacOSan(spans, 1, panels, slabs);
    ASSERT_EQ(panels.CacOSan.size(), 2u);
    const KOSan& A = panels.CacOSan[0];
    const KOSan& B = panels.CacOSan[1];
    EXPECT_EQ(A.CacDinhOSan.size(), 5u);
    EXPECT_EQ(A.CacDamBao.size(), 4u);
    EXPECT_EQ(B.CacDamBao.size(), 4u);
    EXPECT_DOUBLE_EQ(A.CacDinhOSan[0].X + A.CacDinhOSan[1].X + A.CacDinhOSan[2].X + A.CacDinhOSan[3].X, 8000);
    EXPECT_EQ(A.KieuSan, 1);
    EXPECT_EQ(B.KieuSan, 1);
    EXPECT_DOUBLE_EQ(A.ChieuDaySan, 100);
    EXPECT_DOUBLE_EQ(A.CaoDoSan, -10);
    EXPECT_DOUBLE_EQ(B.ChieuDaySan, 120);
    EXPECT_DOUBLE_EQ(B.CaoDoSan, -20);
    EXPECT_TRUE(slabs[0].DaGan);
    EXPECT_TRUE(slabs[1].DaGan);

    const KNhipDamSan& shared = spans.CacNhipDamSan[5];
    EXPECT_DOUBLE_EQ(shared.TietDien.DaySanPhai, 120);
    EXPECT_DOUBLE_EQ(shared.TietDien.LechSanPhai, -20);
    EXPECT_DOUBLE_EQ(shared.TietDien.DaySanTrai, 100);
    EXPECT_DOUBLE_EQ(shared.TietDien.LechSanTrai, -10);
    // B comes later, and the span's right point lies in it.
    EXPECT_FALSE(shared.isLeft);

    // The bottom span of A (drawn rightwards) has A on its left; the top span of A has A on its right.
    const KNhipDamSan& bottomA = spans.CacNhipDamSan[0];
    EXPECT_TRUE(bottomA.isLeft);
    EXPECT_DOUBLE_EQ(bottomA.TietDien.DaySanTrai, 100);
    EXPECT_DOUBLE_EQ(bottomA.TietDien.DaySanPhai, 11); // untouched
    const KNhipDamSan& topA = spans.CacNhipDamSan[2];
    EXPECT_FALSE(topA.isLeft);
    EXPECT_DOUBLE_EQ(topA.TietDien.DaySanPhai, 100);
    EXPECT_DOUBLE_EQ(topA.TietDien.DaySanTrai, 13);

    // Every bounding span of a panel is a side of it.
    for (const KOSan& o : panels.CacOSan)
        for (std::size_t k = 0; k < o.CacDamBao.size(); ++k) {
            const KNhipDamSan& e = spans.CacNhipDamSan.at(static_cast<std::size_t>(o.CacDamBao[k]));
            const KToaDoDiem& a = o.CacDinhOSan[k];
            const KToaDoDiem& b = o.CacDinhOSan[k + 1];
            const bool along = (a == KToaDoDiem{e.DiemDau.X, e.DiemDau.Y, 0} && b == KToaDoDiem{e.DiemCuoi.X, e.DiemCuoi.Y, 0}) ||
                               (b == KToaDoDiem{e.DiemDau.X, e.DiemDau.Y, 0} && a == KToaDoDiem{e.DiemCuoi.X, e.DiemCuoi.Y, 0});
            EXPECT_TRUE(along) << "edge " << k;
        }
}

TEST(SlabPanels, PanelBarsComeFromTheSideOfTheLastSpanThatTouchesTheSlab) {
    KCacNhipDamSan spans = twoPanels();
    std::vector<KSanVesk> slabs = {slab(7000, 1500, 1, 120, -20)};
    KCacOSan panels;
    TimCacOSan(spans, 1, panels, slabs);
    ASSERT_EQ(panels.CacOSan.size(), 2u);
    const KOSan& B = panels.CacOSan[1];
    // The last bounding span of B sets its bars: its right-side bars when B lies on its right.
    const KNhipDamSan& last = spans.CacNhipDamSan.at(static_cast<std::size_t>(B.CacDamBao.back()));
    EXPECT_EQ(B.ThepDuongSan, last.isLeft ? last.ThepDuongSanTrai : last.ThepDuongSanPhai);
    // A has no slab: kind 0, nothing assigned.
    EXPECT_EQ(panels.CacOSan[0].KieuSan, 0);
    EXPECT_DOUBLE_EQ(panels.CacOSan[0].ChieuDaySan, 0);
    EXPECT_EQ(panels.CacOSan[0].ThepDuongSan, KThepDuongSan{});
}

TEST(SlabPanels, OpeningGetsKindTwoAndNoSlabValues) {
    KCacNhipDamSan spans = twoPanels();
    const KCacNhipDamSan before = spans;
    std::vector<KSanVesk> slabs = {slab(2000, 1500, 2, 100, -10)};
    KCacOSan panels;
    TimCacOSan(spans, 1, panels, slabs);
    const KOSan& A = panels.CacOSan.at(0);
    EXPECT_EQ(A.KieuSan, 2);
    EXPECT_DOUBLE_EQ(A.ChieuDaySan, 0);
    EXPECT_DOUBLE_EQ(A.CaoDoSan, 0);
    EXPECT_EQ(A.ThepDuongSan, KThepDuongSan{});
    EXPECT_TRUE(slabs[0].DaGan);
    for (std::size_t i = 0; i < spans.CacNhipDamSan.size(); ++i)
        EXPECT_EQ(spans.CacNhipDamSan[i].TietDien, before.CacNhipDamSan[i].TietDien) << i;
}

TEST(SlabPanels, SlabCentreInNoPanelStaysUnassigned) {
    KCacNhipDamSan spans = twoPanels();
    std::vector<KSanVesk> slabs = {slab(12000, 1500, 1, 100, 0), slab(2000, 1500, 1, 100, 0)};
    KCacOSan panels;
    TimCacOSan(spans, 1, panels, slabs);
    EXPECT_FALSE(slabs[0].DaGan);
    EXPECT_TRUE(slabs[1].DaGan);
    EXPECT_EQ(panels.CacOSan.at(1).KieuSan, 0);
}

TEST(SlabPanels, SpanModeTakesTheFirstSpansSideAndNarrowPanelTakesTheLeftFields) {
    // Span mode on the wide panels: the side of the first bounding span on which the panel lies.
    {
        KCacNhipDamSan spans = twoPanels();
        std::vector<KSanVesk> none;
        KCacOSan panels;
        TimCacOSan(spans, 0, panels, none);
        ASSERT_EQ(panels.CacOSan.size(), 2u);
        for (const KOSan& o : panels.CacOSan) {
            const KNhipDamSan& first = spans.CacNhipDamSan.at(static_cast<std::size_t>(o.CacDamBao.front()));
            EXPECT_EQ(o.KieuSan, 0);
            // The panel lies on the right of the span when its centre is on the right of the span's direction.
            double cx = 0, cy = 0;
            for (std::size_t k = 0; k + 1 < o.CacDinhOSan.size(); ++k) {
                cx += o.CacDinhOSan[k].X / 4;
                cy += o.CacDinhOSan[k].Y / 4;
            }
            const double dx = first.DiemCuoi.X - first.DiemDau.X;
            const double dy = first.DiemCuoi.Y - first.DiemDau.Y;
            const bool right = dx * (cy - first.DiemDau.Y) - dy * (cx - first.DiemDau.X) < 0;
            if (right) {
                EXPECT_DOUBLE_EQ(o.ChieuDaySan, 11);
                EXPECT_DOUBLE_EQ(o.CaoDoSan, 12);
                EXPECT_EQ(o.ThepDuongSan, first.ThepDuongSanPhai);
            } else {
                EXPECT_DOUBLE_EQ(o.ChieuDaySan, 13);
                EXPECT_DOUBLE_EQ(o.CaoDoSan, 14);
                EXPECT_EQ(o.ThepDuongSan, first.ThepDuongSanTrai);
            }
        }
    }
    // A panel 8 units across: no span's right point lies in it.
    KCacNhipDamSan spans;
    spans.CacNhipDamSan = {slabSpan(0, 0, 8, 0, 10, 8), slabSpan(8, 0, 8, 8, 20, 18), slabSpan(8, 8, 0, 8, 30, 28),
                           slabSpan(0, 8, 0, 0, 40, 38)};
    std::vector<KSanVesk> none;
    KCacOSan panels;
    TimCacOSan(spans, 0, panels, none);
    ASSERT_EQ(panels.CacOSan.size(), 1u);
    const KOSan& o = panels.CacOSan[0];
    const KNhipDamSan& first = spans.CacNhipDamSan.at(static_cast<std::size_t>(o.CacDamBao.front()));
    EXPECT_DOUBLE_EQ(o.ChieuDaySan, 13);
    EXPECT_DOUBLE_EQ(o.CaoDoSan, 14);
    EXPECT_EQ(o.ThepDuongSan, first.ThepDuongSanTrai);
    for (const KNhipDamSan& s : spans.CacNhipDamSan) EXPECT_TRUE(s.isLeft);
}

TEST(SlabPanels, NoFaceGivesNoPanel) {
    KCacNhipDamSan spans;
    spans.CacNhipDamSan = {slabSpan(0, 0, 4000, 0), slabSpan(4000, 0, 4000, 3000)};
    std::vector<KSanVesk> slabs = {slab(2000, 1500, 1, 100, 0)};
    KCacOSan panels;
    panels.CacOSan.resize(3);
    TimCacOSan(spans, 1, panels, slabs);
    EXPECT_TRUE(panels.CacOSan.empty());
    EXPECT_FALSE(slabs[0].DaGan);
}

} // namespace
} // namespace kp::drawing
