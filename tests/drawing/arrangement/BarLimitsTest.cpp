// The arrangement keeps its own limits on beams built in code: every bar lies within "Đường kính thép nhỏ nhất" and
// "Đường kính thép lớn nhất" (equal ones included) unless the report names it, and every layer keeps the clear
// distance of its face inside the stirrups, taking more layers of smaller bars where a narrow beam cannot hold a
// larger bar's pair, and naming the beam where not even the smallest diameter's pair fits.

#include "drawing/arrangement/BeamArrangement.h"
#include "drawing/arrangement/SectionHelpers.h"
#include "drawing/arrangement/SpanHelpers.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/drawing/arrangement/ArrangedBeamChecks.h"
#include "tests/drawing/arrangement/ArrangementTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

struct SpanSpec {
    double length; // mm
    std::vector<double> top, bottom;
};

// A beam of the given width (and 350 deep, cover 25) on 450-wide columns standing on its support points; a span of
// 1 m at either end is a cantilever (its outer support free).
Kdamlt beamOf(const std::vector<SpanSpec>& spans, double width, int stirrup, int dMin, int dMax) {
    Kdamlt d;
    d.Ten = d.TenDam_Don = "DS A-T1";
    d.LopBVDam = 25;
    d.kd = 1;
    d.ThongSoThietKe = beamDialogDefaults();
    d.ThongSoThietKe.DKThepMin = static_cast<std::uint8_t>(dMin);
    d.ThongSoThietKe.DKThepMax = static_cast<std::uint8_t>(dMax);
    d.ThongSoThietKe.DkThepDai = static_cast<std::uint8_t>(stirrup);
    for (const SpanSpec& s : spans) {
        KNhip n;
        n.STTNhip = static_cast<int>(d.Nhip.size());
        n.ChieuDaiNhip = s.length;
        n.LoaiTietDien.Rong = width;
        n.LoaiTietDien.Cao = 350;
        n.DTThepMCTren = s.top;
        n.DTThepMCDuoi = s.bottom;
        d.Nhip.push_back(n);
    }
    d.sonhip = static_cast<int>(d.Nhip.size());
    Kgoi column;
    column.bgt = column.bgd = 450;
    column.dxgt = column.dxgd = 225;
    d.Goi.assign(d.Nhip.size() + 1, column);
    if (spans.front().length <= 1000)
        d.Goi.front() = Kgoi{};
    if (spans.back().length <= 1000)
        d.Goi.back() = Kgoi{};
    d.sogoi = static_cast<int>(d.Goi.size());
    return d;
}

// Arranges `d` as the command does and returns the run's report.
std::string arrange(LibraryState& state, Kdamlt& d) {
    XoaLoiBoTriDam(state);
    TuDongBoTriThepDam(state, d);
    return ThongBaoBoTriDam(state);
}

class BarLimits : public ::testing::Test {
protected:
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
    LibraryState state;
};

// The beam DS A-T1 of a building of two 5.4 m bays with 1 m cantilevers at both ends, D25x35: for smallest =
// largest = D the supports ask about 4.6 bars of D on top, mid-span 2.3; the bottom 2.6 bars at mid-span, so that
// both faces need more bars than the corner pair, and a lighter set with bars one size below D would serve.
TEST_F(BarLimits, EqualSmallestAndLargestDiametersGiveNoBarOfAnotherDiameterUnlessNamed) {
    for (const int D : {14, 16, 18, 20, 22, 25}) {
        SCOPED_TRACE("Ø" + std::to_string(D) + " with " + std::to_string(D) + "/" + std::to_string(D));
        const double a = barArea(D);
        const std::vector<SpanSpec> spans = {
            {1000, {0.3 * a, 1.2 * a, 2.6 * a}, {0.5 * a, 0.5 * a, 0.5 * a}},
            {5400, {4.6 * a, 1.8 * a, 2.3 * a, 1.9 * a, 4.3 * a}, {0.6 * a, 1.9 * a, 2.6 * a, 1.9 * a, 0.6 * a}},
            {5400, {4.3 * a, 1.9 * a, 2.3 * a, 1.8 * a, 4.6 * a}, {0.6 * a, 1.9 * a, 2.6 * a, 1.9 * a, 0.6 * a}},
            {1000, {2.6 * a, 1.2 * a, 0.3 * a}, {0.5 * a, 0.5 * a, 0.5 * a}},
        };
        Kdamlt d = beamOf(spans, 250, 6, D, D);
        const std::string report = arrange(state, d);
        // Every bar is D, or the report names the beam with the bar past the limit.
        for (const bool top : {true, false})
            for (const KThepDC& b : top ? d.ThepTren : d.ThepDuoi)
                if (b.DK != D) {
                    EXPECT_NE(report.find("Dầm DS A-T1: " + std::string(top ? "thép trên" : "thép dưới") + " Ø" +
                                          std::to_string(b.DK)),
                              std::string::npos)
                        << (top ? "top" : "bottom") << " Ø" << b.DK << "\n"
                        << report;
                }
        // The supports have extra bars of their own (the fault lay in them), and the layers keep their distance.
        const std::size_t through = std::count_if(d.ThepTren.begin(), d.ThepTren.end(), [](const KThepDC& b) {
            return b.TDThep[0].TTNhip == 1 && b.TDThep[1].TTNhip == 4;
        });
        EXPECT_LT(through, d.ThepTren.size());
        EXPECT_FALSE(expectWithinItsRules(state, d, report));
    }
}

// The beam DS A-T2 of a building of 150-wide beams, spans 1.5/5.4/5.4/1.5 m, whose top asks up to 1,008 mm² (more
// than two Ø25): over stirrups of 6, 8 and 10 mm and widths of 150 to 200 mm, with the limits of the drawing and of
// the arrangement command, every layer keeps the clear distance of its face, or (where not even the smallest
// diameter's pair fits) the beam is named with the gap it has and the gap asked.
TEST_F(BarLimits, NarrowBeamsKeepTheClearDistanceOfEveryLayerOrAreNamed) {
    const std::vector<SpanSpec> spans = {
        {1000, {120, 480, 1008}, {80, 80, 80}},
        {5400, {1008, 420, 260, 380, 930}, {100, 380, 520, 380, 100}},
        {5400, {930, 380, 260, 420, 1008}, {100, 380, 520, 380, 100}},
        {1000, {1008, 480, 120}, {80, 80, 80}},
    };
    struct Limits {
        int dMin, dMax;
    };
    int named = 0, kept = 0;
    for (const double width : {150.0, 170.0, 180.0, 200.0})
        for (const int stirrup : {6, 8, 10})
            for (const Limits l : {Limits{14, 25}, Limits{16, 28}, Limits{25, 25}, Limits{20, 32}}) {
                SCOPED_TRACE("width " + std::to_string(static_cast<int>(width)) + ", stirrups Ø" +
                             std::to_string(stirrup) + ", limits " + std::to_string(l.dMin) + "/" +
                             std::to_string(l.dMax));
                Kdamlt d = beamOf(spans, width, stirrup, l.dMin, l.dMax);
                const std::string report = arrange(state, d);
                // Named where the smallest diameter's pair misses the width inside the stirrups on either face.
                const double inside = beRongTrongDaiNhoNhat(state, d);
                const bool fits = capVuaBeRong(inside, standardDiameter(l.dMin), true) &&
                                  capVuaBeRong(inside, standardDiameter(l.dMin), false);
                const bool wasNamed = expectWithinItsRules(state, d, report);
                EXPECT_EQ(wasNamed, !fits) << report;
                ++(wasNamed ? named : kept);
            }
    EXPECT_GT(named, 0);
    EXPECT_GT(kept, 0);
}

// The example of the beam at 150 mm: inside Ø6 stirrups (88 mm) two Ø28 leave 32 mm where 42 is asked, two Ø25 38
// mm where 37.5 is asked; the demand of 1,008 mm² is laid in two layers of two bars of at most Ø25. Inside Ø8
// stirrups (84 mm) no Ø25 pair fits, so the bars are smaller; with 25/25 the beam is named with its gap.
TEST_F(BarLimits, TheNarrowBeamOfTheExampleTakesTwoLayersOfSmallerBars) {
    const std::vector<SpanSpec> spans = {{5400, {1008, 420, 930}, {100, 520, 100}}};
    for (const int stirrup : {6, 8}) {
        Kdamlt d = beamOf(spans, 150, stirrup, 14, 28);
        const std::string report = arrange(state, d);
        SCOPED_TRACE("stirrups Ø" + std::to_string(stirrup));
        EXPECT_EQ(report.find("Dầm DS A-T1"), std::string::npos) << report;
        int largest = 0, layers = 0;
        for (const KThepDC& b : d.ThepTren) {
            largest = std::max(largest, b.DK);
            layers = std::max(layers, b.Lop);
        }
        EXPECT_LE(largest, stirrup == 6 ? 25 : 22);
        EXPECT_EQ(layers, 2);
        EXPECT_EQ(expectLayersFitAlong(state, d), 2);
        EXPECT_FALSE(expectWithinItsRules(state, d, report));
    }
    Kdamlt tight = beamOf(spans, 150, 8, 25, 25);
    const std::string report = arrange(state, tight);
    EXPECT_NE(report.find("Dầm DS A-T1: thép trên Ø25: khoảng hở giữa các thanh của lớp 1 là 34 mm, nhỏ hơn khoảng "
                          "hở tối thiểu 37.5 mm."),
              std::string::npos)
        << report;
}

} // namespace
} // namespace kp::drawing
