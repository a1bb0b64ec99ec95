// The arrangement against what the design asks beyond the areas: stirrup zones from the design's spacings and
// diameter, bars per layer from every span's own width at the code's clear distance, and the anchorage of the
// bottom bars at the supports.

#include "drawing/arrangement/BeamArrangement.h"
#include "drawing/arrangement/BarGroup.h"
#include "drawing/arrangement/SpanHelpers.h"
#include "drawing/arrangement/StirrupsAndSideBars.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/drawing/arrangement/ArrangedBeamChecks.h"
#include "tests/drawing/arrangement/ArrangementTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

// A one-span beam of `length` between columns `column` wide centred on the support points; `width` x 600.
Kdamlt oneSpan(double length, double column, double width = 300) {
    Kdamlt d;
    d.LopBVDam = 25;
    d.kd = 1;
    d.ThongSoThietKe = beamDialogDefaults();
    KNhip n;
    n.ChieuDaiNhip = length;
    n.LoaiTietDien.Rong = width;
    n.LoaiTietDien.Cao = 600;
    n.DTThepMCTren = {900, 300, 900};
    n.DTThepMCDuoi = {90, 900, 90};
    d.Nhip = {n};
    d.sonhip = 1;
    Kgoi g;
    g.bgt = g.bgd = column;
    g.dxgt = g.dxgd = column / 2;
    d.Goi = {g, g};
    d.sogoi = 2;
    return d;
}

// The zone of span 1 of `d` that holds position x (the first one whose stretch holds it).
const KThDaiMC* zoneAt(const Kdamlt& d, double x) {
    for (const KThDaiMC& z : d.ThDai)
        if (z.TDThep[0].TD <= x + 1e-9 && x <= z.TDThep[1].TD + 1e-9)
            return &z;
    return nullptr;
}

struct StirrupCase {
    std::string name;
    double length;                   // mm, columns 400 wide
    std::vector<double> spacing;     // design spacing at the sections, evenly along the span, mm
    int designDiameter;              // mm
    std::vector<double> zoneSpacing; // expected spacings of the zones in order
    std::vector<double> zoneEnds;    // expected ends of all zones but the last, mm along the span
    int diameter;                    // expected zone diameter
};

class StirrupZones : public ::testing::TestWithParam<StirrupCase> {};

TEST_P(StirrupZones, NoZoneIsWiderThanTheDesignInsideIt) {
    const StirrupCase& c = GetParam();
    Kdamlt d = oneSpan(c.length, 400);
    d.ThongSoThietKe.UDai1 = 150;
    d.ThongSoThietKe.UDai2 = 200;
    d.ThongSoThietKe.DkThepDai = 6;
    KNhip& n = d.Nhip[0];
    const std::size_t m = c.spacing.size();
    for (std::size_t j = 0; j < m; ++j)
        n.ViTriMC.push_back(m == 1 ? c.length / 2 : c.length * static_cast<double>(j) / (m - 1));
    n.UDaiMC = c.spacing;
    n.MCPhaHoai.assign(m, false);
    n.DKDaiTK = static_cast<std::uint8_t>(c.designDiameter);
    LibraryState state;
    state.DKDaiCSDL = 0;
    BoTriThepDai(state, d);
    expectZonesNoWiderThanDesign(d);

    ASSERT_EQ(d.ThDai.size(), c.zoneSpacing.size());
    for (std::size_t z = 0; z < d.ThDai.size(); ++z) {
        SCOPED_TRACE(z);
        EXPECT_EQ(d.ThDai[z].UD, c.zoneSpacing[z]);
        EXPECT_EQ(d.ThDai[z].DK, c.diameter);
        if (z + 1 < d.ThDai.size()) {
            EXPECT_NEAR(d.ThDai[z].TDThep[1].TD, c.zoneEnds[z], 1e-6);
            EXPECT_NEAR(d.ThDai[z + 1].TDThep[0].TD, c.zoneEnds[z], 1e-6);
        }
    }
    EXPECT_NEAR(d.ThDai.front().TDThep[0].TD, 200, 1e-6);
    EXPECT_NEAR(d.ThDai.back().TDThep[1].TD, c.length - 200, 1e-6);
    // Whatever the layout: every point between the faces lies in a zone no wider than the design asks of the
    // section nearest to it.
    for (double x = 200; m > 0 && x <= c.length - 200; x += 50) {
        const KThDaiMC* z = zoneAt(d, x);
        ASSERT_NE(z, nullptr) << x;
        const double t = m == 1 ? 0 : x / c.length * (m - 1);
        const std::size_t nearest = static_cast<std::size_t>(std::lround(t));
        EXPECT_LE(z->UD, c.spacing[nearest]) << x;
        EXPECT_GE(z->DK, c.designDiameter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Design, StirrupZones,
    ::testing::Values(
        // 9 m span, clear 8600: quarter zones of 2150. The sections at 2250 and 6750 need 150, closer than the
        // middle's 200: the end zones reach half-way to mid-span (3375, to 3380), at 120 for the 122 of the
        // support sections; the middle keeps the user's 200 under the design's 250.
        StirrupCase{"closerNearTheSupports", 9000, {122, 150, 250, 150, 122}, 6, {120, 200, 120}, {3380, 5620}, 6},
        // Every section asks more than the user's spacings: the end zones stay a quarter long.
        StirrupCase{"wideDesignKeepsTheUserSpacings", 9000, {400, 400, 400, 400, 400}, 6, {150, 200, 150},
                    {2350, 6650}, 6},
        // The middle asks 130 (a load at mid-span): only the middle zone closes.
        StirrupCase{"closerAtMidSpan", 9000, {300, 300, 130, 300, 300}, 6, {150, 130, 150}, {2350, 6650}, 6},
        // Every section but mid-span needs less than the middle's 200 on its side: the end zones meet, one zone
        // at the smallest spacing.
        StirrupCase{"endZonesMeet", 9000, {90, 110, 100, 110, 90}, 8, {90}, {}, 8},
        // A short span has one zone: the smallest spacing of its sections and the design's larger diameter.
        StirrupCase{"shortSpanOneZone", 2400, {95, 180, 105}, 8, {90}, {}, 8},
        // No design results: the user's zones as they were.
        StirrupCase{"noDesign", 9000, {}, 0, {150, 200, 150}, {2350, 6650}, 6}),
    [](const ::testing::TestParamInfo<StirrupCase>& i) { return i.param.name; });

struct SupportReachCase {
    double column; // width of the columns, centred on the support points, mm
    double LMax;   // LMinThepDai: 2000 gives the 2400 mm span three zones, 2500 one
};

class SupportStationReach : public ::testing::TestWithParam<SupportReachCase> {};

TEST_P(SupportStationReach, ZoneAtTheFaceTakesTheSupportsSpacing) {
    // 350 x 700 over 2400 mm, seven design stations 400 apart asking 105 mm at the supports, 150 next to them and
    // 200 between. The support station reaches half-way to its neighbour, 200 mm, which ends inside a column
    // wider than 400: the zone from the face still takes the support's spacing over 200 mm from the face, and
    // no zone is wider than a station reaching into it asks.
    const SupportReachCase c = GetParam();
    Kdamlt d = oneSpan(2400, c.column, 350);
    d.Nhip[0].LoaiTietDien.Cao = 700;
    d.ThongSoThietKe.UDai1 = 150;
    d.ThongSoThietKe.UDai2 = 200;
    d.ThongSoThietKe.DkThepDai = 6;
    d.ThongSoThietKe.LMinThepDai = c.LMax;
    KNhip& n = d.Nhip[0];
    n.ViTriMC = {0, 400, 800, 1200, 1600, 2000, 2400};
    n.UDaiMC = {105, 150, 200, 200, 200, 150, 105};
    n.MCPhaHoai.assign(7, false);
    n.DKDaiTK = 6;
    LibraryState state;
    state.DKDaiCSDL = 0;
    BoTriThepDai(state, d);
    ASSERT_FALSE(d.ThDai.empty());
    expectZonesNoWiderThanDesign(d);
    const double face = c.column / 2;
    for (const double x : {face, face + 199, 2400 - face - 199, 2400 - face}) {
        const KThDaiMC* z = zoneAt(d, x);
        ASSERT_NE(z, nullptr) << x;
        EXPECT_EQ(z->UD, 100) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, SupportStationReach,
                         ::testing::Values(SupportReachCase{300, 2000}, SupportReachCase{450, 2000},
                                           SupportReachCase{600, 2000}, SupportReachCase{800, 2000},
                                           SupportReachCase{450, 2500}),
                         [](const ::testing::TestParamInfo<SupportReachCase>& i) {
                             return "column" + std::to_string(static_cast<int>(i.param.column)) + "_LMax" +
                                    std::to_string(static_cast<int>(i.param.LMax));
                         });

// Every layer of the bars over the start, middle and end of every span holds its bars inside the stirrups of
// that span at the code's clear distance; returns the most layers any place needs.
int expectLayersFit(const LibraryState& state, const Kdamlt& d) {
    int most = 0;
    for (std::size_t i = 0; i < d.Nhip.size(); ++i) {
        const KNhip& n = d.Nhip[i];
        const double inside = beRongTrongDai(state, d, n);
        for (const bool top : {true, false})
            for (const double x : {0.0, n.ChieuDaiNhip / 2, n.ChieuDaiNhip})
                for (int L = 1; L <= 3; ++L) {
                    const std::vector<int> layer =
                        layerBarsAt(top ? d.ThepTren : d.ThepDuoi, static_cast<int>(i) + 1, x, L);
                    if (layer.empty())
                        continue;
                    most = std::max(most, L);
                    const int dMax = *std::max_element(layer.begin(), layer.end());
                    double need = 0;
                    for (int bar : layer)
                        need += bar;
                    need += (static_cast<double>(layer.size()) - 1) * khoangHoToiThieu(dMax, top, 0);
                    EXPECT_LE(need, inside + 1e-9) << "span " << i + 1 << (top ? " top" : " bottom") << " at " << x
                                                   << ": " << layer.size() << " bars of up to " << dMax;
                }
    }
    return most;
}

TEST(BarsPerLayer, EverySpanCountsWithItsOwnWidth) {
    // A 350-wide first span beside two 250-wide ones, 9 m, with heavy support steel: the narrow spans govern
    // the bars per layer, and what one layer cannot hold goes to a second one.
    Kdamlt d = oneSpan(9000, 400, 350);
    KNhip narrow = d.Nhip[0];
    narrow.LoaiTietDien.Rong = 250;
    d.Nhip = {d.Nhip[0], narrow, narrow};
    for (KNhip& n : d.Nhip) {
        n.DTThepMCTren = {2900, 700, 2900};
        n.DTThepMCDuoi = {400, 1900, 400};
    }
    d.sonhip = 3;
    d.Goi.assign(4, d.Goi[0]);
    d.sogoi = 4;
    LibraryState state;
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
    TuDongBoTriThepDam(state, d);
    ASSERT_FALSE(state.LoiBoTriThep) << (messages.messages().empty() ? "" : messages.messages().front().text);
    // 250 - 2 x 25 - 2 x 8 = 184 inside the stirrups of the narrow spans: three bars of 25 or 28 at most.
    EXPECT_LE(state.SoThanhMotLop, 3);
    EXPECT_GE(expectLayersFit(state, d), 2) << "the support steel needs a second layer in the narrow spans";
    for (std::size_t i = 0; i < d.Nhip.size(); ++i)
        for (const double x : {0.0, 9000.0})
            EXPECT_GE(barsCarriedAt(d.ThepTren, static_cast<int>(i) + 1, x), 2900) << i << " " << x;
}

TEST(BarsPerLayer, ClearDistanceOfTheCode) {
    // Bottom bars: at least d and 25 mm; top bars at least 1.5 d and 30 mm; a wider spacing of the program's
    // own stays.
    EXPECT_EQ(khoangHoToiThieu(20, false, 0), 25);
    EXPECT_EQ(khoangHoToiThieu(28, false, 0), 28);
    EXPECT_EQ(khoangHoToiThieu(18, true, 0), 30);
    EXPECT_EQ(khoangHoToiThieu(25, true, 0), 37.5);
    EXPECT_EQ(khoangHoToiThieu(25, true, 50), 50);
}

struct AnchorCase {
    std::string name;
    double column;       // mm
    double supportArea;  // required bottom area at both supports, mm2
    bool tension;        // the design asks bottom steel there
};

class BottomAnchorage : public ::testing::TestWithParam<AnchorCase> {};

// lan = (omega Rs / Rb + dLambda) d, at least lambda d and the least length, Rs / Rb = 280 / 11.5.
double expectedAnchorage(int d, bool tension) {
    const double ratio = 280.0 / 11.5;
    return tension ? std::max({(0.7 * ratio + 11) * d, 20.0 * d, 250.0})
                   : std::max({(0.5 * ratio + 8) * d, 12.0 * d, 200.0});
}

TEST_P(BottomAnchorage, EveryEndDevelopsTheAnchorageLength) {
    const AnchorCase& c = GetParam();
    Kdamlt d = oneSpan(6000, c.column);
    d.Nhip[0].DTThepMCDuoi = {c.supportArea, 1200, c.supportArea};
    LibraryState state;
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
    TuDongBoTriThepDam(state, d);
    ASSERT_FALSE(d.ThepDuoi.empty());
    const double inset = d.LopBVDam;
    for (const KThepDC& b : d.ThepDuoi) {
        SCOPED_TRACE(std::to_string(b.DK) + " layer " + std::to_string(b.Lop));
        const double lan = expectedAnchorage(b.DK, c.tension);
        // Straight past the inner face: from the face (column / 2 into the span) back to the bar's end.
        const double straightStart = c.column / 2 - b.TDThep[0].TD;
        const double straightEnd = b.TDThep[1].TD - (6000 - c.column / 2);
        const bool startLeg = b.ktt == 2 || b.ktt == 4;
        const bool endLeg = b.ktt == 3 || b.ktt == 4;
        EXPECT_GE(straightStart + (startLeg ? b.lneo[0] : 0), lan - 1e-6);
        EXPECT_GE(straightEnd + (endLeg ? b.lneo[1] : 0), lan - 1e-6);
        // A leg only where the straight length is short.
        EXPECT_EQ(startLeg, straightStart < lan);
        EXPECT_NEAR(straightStart, c.column - b.Lop * inset, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Supports, BottomAnchorage,
    ::testing::Values(
        // The design needs bottom steel at the supports (wind reversal): tension, 28 d and more.
        AnchorCase{"tensionInA300Column", 300, 600, true}, AnchorCase{"tensionInA600Column", 600, 600, true},
        // Only the constructive minimum (0.05 % of 300 x 600 = 90): the compressed zone, 20 d.
        AnchorCase{"compressionInA400Column", 400, 90, false},
        AnchorCase{"compressionInAWideColumn", 1000, 90, false}),
    [](const ::testing::TestParamInfo<AnchorCase>& i) { return i.param.name; });

struct MaterialAnchorCase {
    std::string name;
    double Rb, Rs;    // design strengths of the span, MPa (0: not known)
    bool tension;     // the design asks bottom steel at the supports
    double anchorage; // lan of a 16 mm bar worked by hand, mm
};

class AnchorageOfTheSpansMaterials : public ::testing::TestWithParam<MaterialAnchorCase> {};

TEST_P(AnchorageOfTheSpansMaterials, Bar16IntoA300Column) {
    const MaterialAnchorCase& c = GetParam();
    // The formula by hand: lan = (omega Rs / Rb + dLambda) d, at least lambda d and 250 / 200 mm.
    const double omega = c.tension ? 0.7 : 0.5, dLambda = c.tension ? 11 : 8;
    EXPECT_NEAR((omega * (c.Rs > 0 ? c.Rs : 280) / (c.Rb > 0 ? c.Rb : 11.5) + dLambda) * 16, c.anchorage, 0.05);

    Kdamlt d = oneSpan(6000, 300);
    d.ThongSoThietKe.DKThepMin = 16;
    d.ThongSoThietKe.DKThepMax = 16;
    // The corner pair of 16 mm (402 mm2) carries the bottom; the supports ask more than the 0.05 % minimum (90)
    // for tension, exactly it for compression.
    d.Nhip[0].DTThepMCTren = {400, 200, 400};
    d.Nhip[0].DTThepMCDuoi = c.tension ? std::vector<double>{300, 350, 300} : std::vector<double>{90, 350, 90};
    d.Nhip[0].RbTK = c.Rb;
    d.Nhip[0].RsTK = c.Rs;
    LibraryState state;
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
    TuDongBoTriThepDam(state, d);
    ASSERT_FALSE(d.ThepDuoi.empty());
    for (const KThepDC& b : d.ThepDuoi) {
        ASSERT_EQ(b.DK, 16);
        SCOPED_TRACE("layer " + std::to_string(b.Lop));
        // Straight past the inner face: 300 - the layer's cover; the rest is the leg, never under 10 d = 160.
        const double straight = 300 - b.Lop * 25.0;
        EXPECT_NEAR(150 - b.TDThep[0].TD, straight, 1e-9);
        ASSERT_EQ(b.ktt, 4);
        for (const double leg : b.lneo) {
            EXPECT_GE(straight + leg, c.anchorage - 1e-6);
            EXPECT_GE(leg, 160);
            EXPECT_EQ(leg, std::max(160.0, std::ceil(c.anchorage - straight)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Materials, AnchorageOfTheSpansMaterials,
    ::testing::Values(
        // M200 (Rn 90 kG/cm2 = 9 MPa) and AII (2800 kG/cm2 = 280 MPa) of TCVN 5574-91: 32.8 d and 23.6 d.
        MaterialAnchorCase{"M200_AII_tension", 9, 280, true, 524.44},
        MaterialAnchorCase{"M200_AII_compression", 9, 280, false, 376.89},
        // B20 (11.5 MPa) and AII (280 MPa): 28.0 d and 20.2 d, also where the span carries no materials.
        MaterialAnchorCase{"B20_AII_tension", 11.5, 280, true, 448.70},
        MaterialAnchorCase{"B20_AII_compression", 11.5, 280, false, 322.78},
        MaterialAnchorCase{"unknown_tension", 0, 0, true, 448.70}),
    [](const ::testing::TestParamInfo<MaterialAnchorCase>& i) { return i.param.name; });

} // namespace
} // namespace kp::drawing
