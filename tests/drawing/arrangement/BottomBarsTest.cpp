// Bottom bars of continuous beams built in code: the bottom diameter, the template, the per-span sections,
// the supports where the bottom face changes level and the bar records.

#include "drawing/arrangement/BottomBars.h"

#include "drawing/arrangement/BarGroup.h"
#include "drawing/arrangement/SectionHelpers.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

constexpr double kBottomLength = 1e-9; // mm
constexpr double kBottomArea = 0.05;   // mm2, figures written to one decimal

// The anchorage length of TCVN 5574-91 for a bar of d mm in tension (Rs / Rb = 280 / 11.5), mm: the bars of
// these beams end at supports where the design asks bottom steel.
double tensionAnchorage(int d) {
    return std::max({(0.7 * 280 / 11.5 + 11) * d, 20.0 * d, 250.0});
}

const std::string kTooLarge = "Diện tích thép đưa vào quá lớn. Không thể bố trí được cốt thép";

struct BottomSpanSpec {
    double length;
    std::vector<double> areas; // required bottom areas, mm2
    double Cao = 500;
    double CanMatDam = 0;
};

// A beam with cover 25 whose supports are columns 300 wide standing 150 off the support points.
Kdamlt bottomBeam(const std::vector<BottomSpanSpec>& spans) {
    Kdamlt d;
    d.LopBVDam = 25;
    for (const BottomSpanSpec& s : spans) {
        KNhip n;
        n.STTNhip = static_cast<int>(d.Nhip.size());
        n.ChieuDaiNhip = s.length;
        n.LoaiTietDien.Rong = 220;
        n.LoaiTietDien.Cao = s.Cao;
        n.CanMatDam = s.CanMatDam;
        n.DTThepMCDuoi = s.areas;
        d.Nhip.push_back(n);
    }
    d.sonhip = static_cast<int>(d.Nhip.size());
    Kgoi g;
    g.bgt = 300;
    g.dxgt = 150;
    d.Goi.assign(d.Nhip.size() + 1, g);
    d.sogoi = static_cast<int>(d.Goi.size());
    return d;
}

class BottomBars : public ::testing::Test {
protected:
    void SetUp() override {
        KhoiTaoMangDKThep(state);
        state.SoThanhMotLop = 3;
    }
    void arrange(Kdamlt& d, int dTop = 20, double LUon = 0) {
        BoTriThepDuoi(state, static_cast<std::uint8_t>(dTop), 16, 28, LUon, d);
    }

    LibraryState state;
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
};

std::string groupsOf(const KMatCatBoTriThep& s) {
    std::string text;
    for (int g = 0; g < kSoNhomThep; ++g)
        if (barGroup(s, g).present)
            text += (text.empty() ? "" : " ") + std::to_string(groupLayer(g) * 10 + groupPosition(g));
    return text;
}

TEST_F(BottomBars, TopDiameterKeptUpToThreeLayersAndRaisedOneStepAtATime) {
    // dTop 20, n 3 (three bars of 20 or 22 fit the 154 mm inside the stirrups of a 220 beam): three layers of 20
    // hold 9 x 314.16 = 2827.43 mm2, so 2800 keeps 20 mm; 2900 takes the next diameter whose three layers hold
    // it, 22 mm (3421.2), not the one of which a single layer would (36 mm, which the beam could not hold).
    EXPECT_EQ(ChonDKThepDuoi(state, 20, 2900), 18);
    EXPECT_EQ(state.MangDKThep[ChonDKThepDuoi(state, 20, 20)], 20);
    const struct {
        double area;
        int diameter;
    } cases[] = {{2800, 20}, {2900, 22}};
    for (auto c : cases) {
        Kdamlt d = bottomBeam({{6000, {0, c.area, 0}}});
        arrange(d);
        ASSERT_FALSE(d.ThepDuoi.empty()) << c.area;
        EXPECT_EQ(d.ThepDuoi[0].DK, c.diameter) << c.area;
        EXPECT_EQ(d.ThepDuoi[0].Lop, 1);
        EXPECT_EQ(d.ThepDuoi[0].VT, 1);
    }
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_FALSE(state.LoiBoTriThep);
}

TEST_F(BottomBars, AreaPastEveryDiameterShowsTheMessageOnceAndKeepsTheLimit) {
    // Three layers of two 40 mm bars carry 7539.8 mm2; 10000 mm2 is past every standard diameter. The beam gets
    // the most three layers of the largest allowed diameter (28) hold, its span marked short.
    Kdamlt d = bottomBeam({{6000, {0, 10000, 0}}});
    arrange(d);
    EXPECT_EQ(messages.count(kTooLarge), 1);
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].caption, "Thông báo");
    EXPECT_TRUE(state.LoiBoTriThep);
    ASSERT_FALSE(d.ThepDuoi.empty());
    double area = 0;
    for (const KThepDC& b : d.ThepDuoi) {
        EXPECT_EQ(b.DK, 28);
        area += b.ST * barArea(b.DK);
    }
    EXPECT_NEAR(area, 9 * barArea(28), kBottomArea);
    EXPECT_TRUE(d.Nhip[0].MatCatThepNhip_ThepDuoi[1].ThieuThep);
}

TEST_F(BottomBars, PastTheLimitNamesTheDiameterNeeded) {
    // Three layers of three 28 mm bars hold 5541.8 mm2; 6000 needs 30 mm (three layers of three hold 6361.7): the
    // user is told, and the bars stay at 28 mm.
    Kdamlt d = bottomBeam({{6000, {0, 6000, 0}}});
    arrange(d);
    EXPECT_EQ(messages.count("Thép dưới cần Ø30, lớn hơn đường kính thép lớn nhất Ø28."), 1);
    EXPECT_TRUE(state.LoiBoTriThep);
    ASSERT_FALSE(d.ThepDuoi.empty());
    for (const KThepDC& b : d.ThepDuoi)
        EXPECT_EQ(b.DK, 28);
}

TEST_F(BottomBars, NoBarsPerLayerShowsTheMessageAndStaysInTheTable) {
    state.SoThanhMotLop = 0;
    EXPECT_EQ(ChonDKThepDuoi(state, 20, 20), 19);
    EXPECT_EQ(messages.count(kTooLarge), 1);
    EXPECT_TRUE(state.LoiBoTriThep);
}

TEST_F(BottomBars, BarEndsAndLegsFollowTheLayerAndTheBentLength) {
    // n 2, user diameter (d2 = d = 20), 1800 mm2: R = 1171.68 gives (4, 0) first, T 6, groups 1.1, 2.1, 3.1.
    // Supports 300 wide, 150 off the points, cover 25: a layer-L bar runs from L x 25 - 150 to
    // 6000 + 300 - 150 - L x 25, 300 - L x 25 past the support's inner face. 1800 mm2 at the supports puts the
    // bars in tension there: 560.9 mm of anchorage (28.0 d), so every end is bent up by the rest, at least the
    // bent-up length LUon 300 (15 x 20) less the cover: legs 286, 311 and 336 (ktt 4) either way.
    state.SoThanhMotLop = 2;
    const struct {
        double LUon;
        int ktt;
    } cases[] = {{300, 4}, {0, 4}};
    for (auto c : cases) {
        Kdamlt d = bottomBeam({{6000, {1800, 1800, 1800}}});
        d.ThongSoThietKe.NguoiDungTuChonThep = true;
        arrange(d, 20, c.LUon);
        ASSERT_EQ(d.ThepDuoi.size(), 3u) << c.LUon;
        EXPECT_EQ(d.sthepDuoi, 3);
        for (int L = 1; L <= 3; ++L) {
            const KThepDC& bar = d.ThepDuoi[static_cast<std::size_t>(L - 1)];
            SCOPED_TRACE("layer " + std::to_string(L) + " LUon " + std::to_string(c.LUon));
            EXPECT_EQ(bar.LoaiThep, "G");
            EXPECT_EQ(bar.Lop, L);
            EXPECT_EQ(bar.VT, 1);
            EXPECT_EQ(bar.ST, 2);
            EXPECT_EQ(bar.DK, 20);
            EXPECT_EQ(bar.TDThep[0].TTNhip, 1);
            EXPECT_NEAR(bar.TDThep[0].TD, L * 25 - 150, kBottomLength);
            EXPECT_EQ(bar.TDThep[1].TTNhip, 1);
            EXPECT_NEAR(bar.TDThep[1].TD, 6150 - L * 25, kBottomLength);
            const double leg = std::max(c.LUon - L * 25, std::ceil(tensionAnchorage(20) - (300 - L * 25)));
            EXPECT_NEAR(bar.lneo[0], leg, kBottomLength);
            EXPECT_NEAR(bar.lneo[1], leg, kBottomLength);
            EXPECT_EQ(bar.Rneo[0], 30);
            EXPECT_EQ(bar.Rneo[1], 30);
            EXPECT_EQ(bar.ktt, c.ktt);
            EXPECT_EQ(bar.SH, 0);
        }
        EXPECT_NEAR(d.ThepDuoi[0].lneo[0], 286, kBottomLength);
        EXPECT_NEAR(d.ThepDuoi[1].lneo[0], 311, kBottomLength);
        EXPECT_TRUE(d.KeoThepQuaGoiDuoi);
    }
    EXPECT_EQ(state.LNhipKhongCatThep, 2500);
}

TEST_F(BottomBars, TemplateLayoutForFiveBarsPerLayer) {
    // n 5, user diameter, 1300 mm2: R = 671.68, Trunc(2.14) + 1 = 3 bars besides the corner pair, T 5,
    // sec 0: groups 1.1, 1.2 and 1.3, all 20 mm (5 bars, 1570.80 mm2).
    state.SoThanhMotLop = 5;
    KMatCatBoTriThep mau{};
    TaoMatCatMauDuoi(state, true, 5, 20, mau, 12, 1300);
    EXPECT_EQ(groupsOf(mau), "11 12 13");
    EXPECT_EQ(mau.Lop1Phi2, 20);
    EXPECT_EQ(mau.Lop1Phi3, 20);
    EXPECT_NEAR(mau.DienTichThep, 1570.80, kBottomArea);
    // Without the user's diameter the secondary diameter is the next smaller one (18); below the smallest
    // standard diameter it is the diameter itself.
    KMatCatBoTriThep mixed{}, smallest{};
    TaoMatCatMauDuoi(state, false, 3, 20, mixed, 12, 1000);
    EXPECT_EQ(groupsOf(mixed), "11 13 21");
    EXPECT_EQ(mixed.Lop1Phi3, 18);
    EXPECT_EQ(mixed.Lop2Phi1, 18);
    TaoMatCatMauDuoi(state, false, 3, 3, smallest, 0, 40);
    EXPECT_EQ(smallest.Lop1Phi1, 3);
    for (int g = 0; g < kSoNhomThep; ++g)
        EXPECT_TRUE(!barGroup(smallest, g).present || barGroup(smallest, g).diameter == 3) << g;
}

TEST_F(BottomBars, ZeroAreasGiveTheCornerPairRunningBetweenLevelChanges) {
    // Four spans, the bottom face of the third 100 mm lower: one bar over spans 1-2, one over spans 3-4.
    Kdamlt d = bottomBeam({{6000, {0, 0, 0}}, {5000, {0, 0, 0}}, {6000, {0, 0, 0}, 600}, {4000, {0, 0, 0}, 600}});
    arrange(d);
    for (const KNhip& span : d.Nhip) {
        EXPECT_EQ(groupsOf(span.MatCatThepNhip_ThepDuoi[1]), "11");
        EXPECT_NEAR(span.MatCatThepNhip_ThepDuoi[1].DienTichThep, pairArea(20), 1e-9);
    }
    ASSERT_EQ(d.ThepDuoi.size(), 2u);
    EXPECT_EQ(d.ThepDuoi[0].TDThep[0].TTNhip, 1);
    EXPECT_EQ(d.ThepDuoi[0].TDThep[1].TTNhip, 2);
    EXPECT_NEAR(d.ThepDuoi[0].TDThep[1].TD, 5000 + 150 - 25, kBottomLength);
    EXPECT_EQ(d.ThepDuoi[1].TDThep[0].TTNhip, 3);
    EXPECT_EQ(d.ThepDuoi[1].TDThep[1].TTNhip, 4);
    EXPECT_TRUE(d.Nhip[1].CatThepDuoiTaiGoiCuoi);
    EXPECT_TRUE(d.Nhip[2].CatThepDuoiTaiGoiDau);
    EXPECT_FALSE(d.Nhip[0].CatThepDuoiTaiGoiCuoi || d.Nhip[2].CatThepDuoiTaiGoiCuoi);
    // After the walk the first and last sections hold no group; the middle section keeps the span's bars.
    EXPECT_EQ(groupsOf(d.Nhip[0].MatCatThepNhip_ThepDuoi[0]), "");
    EXPECT_EQ(groupsOf(d.Nhip[0].MatCatThepNhip_ThepDuoi[2]), "");
}

TEST_F(BottomBars, LevelWithinATenThousandthRunsThroughBeyondItStops) {
    // Bottom faces 500 - 0 and 500 - 0.0001 (difference 0.0001 within rounding) run through; 0.0002 stops.
    const struct {
        double offset;
        std::size_t bars;
    } cases[] = {{0.0001, 1}, {0.0002, 2}, {-0.0002, 2}};
    for (auto c : cases) {
        Kdamlt d = bottomBeam({{6000, {300, 300, 300}}, {6000, {300, 300, 300}, 500, c.offset}});
        arrange(d);
        EXPECT_EQ(d.ThepDuoi.size(), c.bars) << c.offset;
        EXPECT_EQ(d.Nhip[0].CatThepDuoiTaiGoiCuoi, c.bars == 2) << c.offset;
        EXPECT_EQ(d.Nhip[1].CatThepDuoiTaiGoiDau, c.bars == 2) << c.offset;
    }
}

TEST_F(BottomBars, TwoBarsPerLayerAndFiveBarsStillGiveTheBars) {
    // n 2, user diameter 20, largest area 4.5 x 314.16 = 1413.7: every candidate has three bars besides the
    // corner pair (T 5) and none has the four bars of the table's search; the five bars are laid two a layer
    // (a pair in place of the fifth bar), 6 x 314.16 = 1885.0 mm2, and the bottom face is not left empty.
    state.SoThanhMotLop = 2;
    Kdamlt d = bottomBeam({{6000, {1000, 1413.7, 1000}}});
    d.ThongSoThietKe.NguoiDungTuChonThep = true;
    arrange(d);
    EXPECT_EQ(groupsOf(d.Nhip[0].MatCatThepNhip_ThepDuoi[1]), "11 21 31");
    EXPECT_FALSE(d.Nhip[0].MatCatThepNhip_ThepDuoi[1].ThieuThep);
    EXPECT_EQ(d.ThepDuoi.size(), 3u);
    for (const double x : {0.0, 3000.0, 6000.0}) {
        double area = 0;
        for (const KThepDC& b : d.ThepDuoi)
            if (b.TDThep[0].TD <= x && x <= b.TDThep[1].TD)
                area += b.ST * barArea(b.DK);
        EXPECT_NEAR(area, 6 * barArea(20), kBottomArea) << x;
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(BottomBars, SingleSectionSpanEndsItsBarAtItsLevelChange) {
    // Span 1 has one design section and its bottom face lies 100 mm above span 2's: the bar of span 1 ends at
    // support 2 and span 2 starts its own. A single-section last span ends its bar at the last support.
    Kdamlt d = bottomBeam({{5000, {400}}, {6000, {400, 400, 400}, 600}, {4000, {400}, 600}});
    arrange(d);
    ASSERT_EQ(d.ThepDuoi.size(), 2u);
    EXPECT_EQ(d.ThepDuoi[0].TDThep[0].TTNhip, 1);
    EXPECT_EQ(d.ThepDuoi[0].TDThep[1].TTNhip, 1);
    EXPECT_NEAR(d.ThepDuoi[0].TDThep[1].TD, 5000 + 150 - 25, kBottomLength);
    EXPECT_EQ(d.ThepDuoi[1].TDThep[0].TTNhip, 2);
    EXPECT_EQ(d.ThepDuoi[1].TDThep[1].TTNhip, 3);
    EXPECT_NEAR(d.ThepDuoi[1].TDThep[1].TD, 4000 + 150 - 25, kBottomLength);
    // Each end, 275 mm past the inner face of its 300 support, is bent up by what the anchorage in tension
    // (400 mm2 at every support) asks beyond that.
    for (const KThepDC& bar : d.ThepDuoi) {
        EXPECT_EQ(bar.ktt, 4);
        EXPECT_NEAR(bar.lneo[1], std::ceil(tensionAnchorage(bar.DK) - 275), kBottomLength);
    }
    Kdamlt single = bottomBeam({{5000, {400}}});
    arrange(single);
    ASSERT_EQ(single.ThepDuoi.size(), 1u);
    EXPECT_EQ(single.ThepDuoi[0].TDThep[1].TTNhip, 1);
    EXPECT_EQ(single.ThepDuoi[0].ktt, 4);
}

TEST_F(BottomBars, ASecondArrangementLeavesNoBarOfTheFirst) {
    Kdamlt d = bottomBeam({{6000, {1500, 2500, 1500}}, {6000, {1500, 2500, 1500}, 600}});
    arrange(d);
    const std::size_t first = d.ThepDuoi.size();
    ASSERT_GT(first, 2u);
    for (KNhip& span : d.Nhip)
        span.DTThepMCDuoi = {0, 0, 0};
    arrange(d);
    EXPECT_EQ(d.ThepDuoi.size(), 2u); // the corner pair of each span
    EXPECT_EQ(d.sthepDuoi, 2);
}

TEST_F(BottomBars, SpanSectionsCarryTheLargestRequirementOfTheSpan) {
    // A span made of two plan spans (six areas) whose largest bottom area is mid-way along the second piece;
    // with a factor 1.1 the governing area is 1.1 x 1200 = 1320 mm2.
    Kdamlt d = bottomBeam({{9000, {100, 600, 200, 300, 1200, 150}}});
    d.ThongSoThietKe.HeSoTangThepDuoi = 1.1;
    d.Nhip[0].MatCatThepNhip_ThepDuoi.resize(6);
    d.Nhip[0].MatCatThepNhip_ThepDuoi[3].DienTichThep = 77; // entries other than first, middle, last stay
    arrange(d);
    const auto& sections = d.Nhip[0].MatCatThepNhip_ThepDuoi;
    ASSERT_EQ(sections.size(), 6u);
    EXPECT_GE(sections[2].DienTichThep, 1320); // middle of six: Round(2.5) = 2
    EXPECT_FALSE(sections[2].ThieuThep);
    EXPECT_EQ(sections[3].DienTichThep, 77);
    double carried = 0;
    for (const KThepDC& bar : d.ThepDuoi)
        carried += bar.ST * barArea(bar.DK);
    EXPECT_GE(carried, 1320);
}

TEST_F(BottomBars, MiddleSectionRoundsHalfToEven) {
    // m 2 -> entry 0, m 4 -> entry 2, m 6 -> entry 2; the middle entry of m >= 3 keeps its groups after the walk.
    const struct {
        std::size_t m;
        std::size_t middle;
    } cases[] = {{2, 0}, {4, 2}, {6, 2}, {3, 1}};
    for (auto c : cases) {
        Kdamlt d = bottomBeam({{6000, std::vector<double>(c.m, 500)}});
        arrange(d);
        const auto& sections = d.Nhip[0].MatCatThepNhip_ThepDuoi;
        ASSERT_EQ(sections.size(), c.m);
        for (std::size_t i = 0; i < c.m; ++i) {
            const bool stored = i == 0 || i == c.middle || i == c.m - 1;
            EXPECT_EQ(sections[i].DaTonTaiMCTrc, stored) << c.m << " " << i;
            const bool keepsGroups = c.m >= 3 && i == c.middle;
            EXPECT_EQ(sections[i].Lop1VT1, keepsGroups) << c.m << " " << i;
        }
    }
}

TEST_F(BottomBars, SpanWithoutRequiredAreasEndsTheStep) {
    Kdamlt d = bottomBeam({{6000, {500, 500, 500}}, {6000, {}}, {6000, {500, 500, 500}}});
    d.ThepDuoi.resize(4);
    d.sthepDuoi = 4;
    arrange(d);
    EXPECT_TRUE(d.Nhip[0].MatCatThepNhip_ThepDuoi[1].Lop1VT1);
    EXPECT_TRUE(d.Nhip[2].MatCatThepNhip_ThepDuoi.empty());
    EXPECT_EQ(d.ThepDuoi.size(), 4u);
    EXPECT_EQ(d.sthepDuoi, 4);
}

} // namespace
} // namespace kp::drawing
