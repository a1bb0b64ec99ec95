// The beam arrangement station by station, each bar counted only where it runs 20 d past the station (the
// extension of a cut bar past the section that needs it): top demand peaking inside the span over token supports,
// cantilever tips read where the bars end, a beam asking more than its section holds, and the layers where runs
// overlap.

#include "drawing/arrangement/BeamArrangement.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/drawing/arrangement/ArrangedBeamChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

struct SpanOf {
    double length;
    std::vector<double> top, bottom; // required areas at stations evenly from support to support, mm2
};

// A beam `width` x `depth`, cover 25, of the given spans on columns `column` wide centred on the support points;
// a free first or last end has no column. Arrangement dialog defaults.
Kdamlt beamOf(const std::string& name, const std::vector<SpanOf>& spans, double width, double depth,
              double column = 300, bool freeFirst = false, bool freeLast = false) {
    Kdamlt d;
    d.Ten = d.TenDam_Don = name;
    d.LopBVDam = 25;
    d.kd = 1;
    d.ThongSoThietKe = beamDialogDefaults();
    for (const SpanOf& s : spans) {
        KNhip n;
        n.STTNhip = static_cast<int>(d.Nhip.size());
        n.ChieuDaiNhip = s.length;
        n.LoaiTietDien.Rong = width;
        n.LoaiTietDien.Cao = depth;
        n.DTThepMCTren = s.top;
        n.DTThepMCDuoi = s.bottom;
        d.Nhip.push_back(n);
    }
    d.sonhip = static_cast<int>(d.Nhip.size());
    Kgoi g;
    g.bgt = g.bgd = column;
    g.dxgt = g.dxgd = column / 2;
    d.Goi.assign(d.Nhip.size() + 1, g);
    if (freeFirst)
        d.Goi.front() = Kgoi{};
    if (freeLast)
        d.Goi.back() = Kgoi{};
    d.sogoi = static_cast<int>(d.Goi.size());
    return d;
}

class StationCoverage : public ::testing::Test {
protected:
    // Arranges `d` as the arrangement command does; returns the run's report.
    std::string arrange(Kdamlt& d) {
        XoaLoiBoTriDam(state);
        TuDongBoTriThepDam(state, d);
        return ThongBaoBoTriDam(state);
    }
    LibraryState state;
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
};

struct PeakCase {
    std::string name;
    SpanOf span;
    std::size_t peak; // the station of the largest top demand
};

class TopPeakInsideTheSpan : public StationCoverage, public ::testing::WithParamInterface<PeakCase> {};

TEST_P(TopPeakInsideTheSpan, BarsRunPastThePeakOrItIsNamed) {
    // A 220 x 550 span whose supports hold a token top area while a station inside the span asks much more (a
    // wind moment): the bars that carry it run at least 20 d past it, not merely to it.
    const PeakCase& c = GetParam();
    Kdamlt d = beamOf("D1", {c.span}, 220, 550);
    d.ThongSoThietKe.DKThepMax = 30;
    const std::string report = arrange(d);
    const StationCount n = expectStationsCarriedOrNamed(d, report);
    EXPECT_EQ(n.shortOnes, 0) << report;
    EXPECT_EQ(report, "");
    const BeamLine line(d);
    const double at = line.station(1, viTriMatCat(d.Nhip[0], c.peak, c.span.top.size()));
    EXPECT_GE(developedAt(line, d.ThepTren, at), c.span.top[c.peak]);
    expectLayersFitAlong(state, d);
}

INSTANTIATE_TEST_SUITE_P(
    TokenSupports, TopPeakInsideTheSpan,
    ::testing::Values(
        // 4200 mm, seven stations 700 apart: 2339 mm2 at x = 2800, two thirds of the span, where the bars of the
        // last support were cut and counted on the station; the bars through the span carry 2Ø30.
        PeakCase{"twoThirds", {4200, {70, 300, 500, 700, 2339, 900, 70}, {60, 700, 900, 900, 700, 400, 60}}, 4},
        // The same at a third, where the first support's bars were cut.
        PeakCase{"oneThird", {4200, {70, 900, 2339, 700, 500, 300, 70}, {60, 400, 700, 900, 900, 700, 60}}, 2},
        // 8400 mm, seven stations 1400 apart: 1900 at 2800, the third.
        PeakCase{"thirdOfALongSpan", {8400, {70, 900, 1900, 400, 300, 250, 70}, {60, 900, 1400, 1400, 900, 60, 60}},
                 2}),
    [](const ::testing::TestParamInfo<PeakCase>& i) { return i.param.name; });

struct CantileverCase {
    std::string name;
    bool atStart; // the cantilever is the first span, else the last
};

class Cantilever : public StationCoverage, public ::testing::WithParamInterface<CantileverCase> {};

TEST_P(Cantilever, TipIsReadWhereTheBarsEndAndNothingIsShort) {
    // A 6 m span and a 1.8 m cantilever, 220 x 500: the tip asks the minimum, 0.05 % of b h = 55 mm2, which the
    // bars reaching the cover carry; nothing is short and nothing named.
    const CantileverCase& c = GetParam();
    SpanOf span{6000, {900, 400, 300, 700, 1400}, {55, 700, 900, 600, 55}};
    SpanOf tip{1800, {1400, 900, 450, 160, 55}, {55, 55, 55, 55, 55}};
    if (c.atStart) {
        std::reverse(span.top.begin(), span.top.end());
        std::reverse(span.bottom.begin(), span.bottom.end());
        std::reverse(tip.top.begin(), tip.top.end());
    }
    Kdamlt d = c.atStart ? beamOf("C1", {tip, span}, 220, 500, 300, true, false)
                         : beamOf("C1", {span, tip}, 220, 500, 300, false, true);
    const std::string report = arrange(d);
    EXPECT_EQ(report, "");
    const StationCount n = expectStationsCarriedOrNamed(d, report);
    EXPECT_EQ(n.stations, 20);
    EXPECT_EQ(n.shortOnes, 0);
    // The tip's bars end at the cover.
    const BeamLine line(d);
    const std::size_t t = c.atStart ? 0 : 1;
    const double tipAt = c.atStart ? line.face0[t] : line.face1[t];
    EXPECT_DOUBLE_EQ(tipAt, c.atStart ? 25 : 7800 - 25);
    EXPECT_GE(developedAt(line, d.ThepTren, tipAt), 55);
    EXPECT_GE(developedAt(line, d.ThepDuoi, tipAt), 55);
    EXPECT_TRUE(messages.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, Cantilever,
                         ::testing::Values(CantileverCase{"lastSpan", false}, CantileverCase{"firstSpan", true}),
                         [](const ::testing::TestParamInfo<CantileverCase>& i) { return i.param.name; });

TEST_F(StationCoverage, TransferBeamPastWhatItsSectionHoldsIsNamedAndMarkedAtEveryShortStation) {
    // A transfer beam 300 x 800 over 8 m asks 9000 mm2 at its supports: three layers of three 28 mm bars hold
    // 5542. The user is told to raise the diameter, the face is named with its stations, and exactly the
    // stations the bars leave short are marked, whichever step found them.
    Kdamlt d = beamOf("T1", {{8000, {9000, 4000, 1200, 4000, 9000}, {300, 2200, 3000, 2200, 300}}}, 300, 800, 600);
    const std::string report = arrange(d);
    EXPECT_NE(report.find("Dầm T1: Cần tăng đường kính thép lớn nhất."), std::string::npos) << report;
    EXPECT_NE(report.find("Dầm T1, nhịp 1, thép trên: thiếu "), std::string::npos) << report;
    EXPECT_NE(report.find("mặt cắt 1, 5)"), std::string::npos) << report;
    const StationCount n = expectStationsCarriedOrNamed(d, report);
    EXPECT_EQ(n.shortOnes, 2);
    const auto& top = d.Nhip[0].MatCatThepNhip_ThepTren;
    for (std::size_t j = 0; j < top.size(); ++j)
        EXPECT_EQ(top[j].ThieuThep, j == 0 || j == 4) << j;
    // The supports get the most the section holds; mid-span, asking 1200, is not made as heavy for them.
    const BeamLine line(d);
    EXPECT_LT(developedAt(line, d.ThepTren, 4000), developedAt(line, d.ThepTren, 300));
    // A second arrangement within what the section holds leaves no mark of the first.
    for (double& a : d.Nhip[0].DTThepMCTren)
        a = std::min(a, 3000.0);
    EXPECT_EQ(arrange(d), "");
    for (const KMatCatBoTriThep& s : d.Nhip[0].MatCatThepNhip_ThepTren)
        EXPECT_FALSE(s.ThieuThep);
    expectLayersFitAlong(state, d);
}

struct StepCase {
    double step;  // how much lower the second span's top face lies, mm
    bool apart;   // the two sides' bars end short of the support's middle (a step of less than a layer)
};

class StepAtASupport : public StationCoverage, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepAtASupport, RunsOfBothSidesNeverShareALayer) {
    // Two 220 x 550 spans of 6 m whose top faces (and so bottom faces) step at the middle support, 400 wide, with
    // 2100 mm2 over it: the bars of each side end in the support. A step of less than a layer would put the two
    // sides' runs side by side in one layer across the support (four bars of up to 28 in a 220 beam): each side's
    // bars then stop short of the support's middle, their ends still anchored; a larger step keeps them a layer
    // apart, and they cross the support as before.
    const StepCase c = GetParam();
    Kdamlt d = beamOf("B1", {{6000, {600, 300, 400, 900, 2100}, {100, 900, 1100, 700, 300}},
                             {6000, {2100, 900, 400, 300, 600}, {300, 700, 1100, 900, 100}}},
                      220, 550, 400);
    d.Nhip[1].CanMatDam = -c.step;
    const std::string report = arrange(d);
    EXPECT_TRUE(d.Nhip[0].CatThepTrenTaiGoiCuoi);
    EXPECT_TRUE(d.Nhip[0].CatThepDuoiTaiGoiCuoi);
    expectStationsCarriedOrNamed(d, report);
    EXPECT_GE(expectLayersFitAlong(state, d), 2);
    const BeamLine line(d);
    const double middle = 6000; // the support point, the column centred on it
    for (const bool top : {true, false})
        for (const KThepDC& b : top ? d.ThepTren : d.ThepDuoi) {
            SCOPED_TRACE(std::string(top ? "top" : "bottom") + " layer " + std::to_string(b.Lop));
            const double s = line.at(b.TDThep[0].TTNhip, b.TDThep[0].TD);
            const double e = line.at(b.TDThep[1].TTNhip, b.TDThep[1].TD);
            EXPECT_FALSE(s < middle - 200 && e > middle + 200) << "a bar runs through the step";
            if (s > middle - 200 && s < middle + 200) {
                EXPECT_EQ(s > middle, c.apart) << s;
            }
            if (e > middle - 200 && e < middle + 200) {
                EXPECT_EQ(e < middle, c.apart) << e;
            }
            // Every bottom-bar end at the step is anchored past the support's face, straight and by its leg.
            if (!top && e > middle - 200 && e < middle + 200) {
                EXPECT_GE(e - (middle - 200) + (b.ktt >= 3 ? b.lneo[1] : 0), 20.0 * b.DK) << e;
            }
            if (!top && s > middle - 200 && s < middle + 200) {
                EXPECT_GE(middle + 200 - s + (b.ktt == 2 || b.ktt == 4 ? b.lneo[0] : 0), 20.0 * b.DK) << s;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Steps, StepAtASupport,
                         ::testing::Values(StepCase{30, true}, StepCase{50, true}, StepCase{120, false}),
                         [](const ::testing::TestParamInfo<StepCase>& i) {
                             return "step" + std::to_string(static_cast<int>(i.param.step));
                         });

struct LimitCase {
    std::string name;
    double width, cover;                // mm
    std::vector<double> top, bottom;    // required areas of the one 6 m span, mm2
    int dMax;                           // "Đường kính thép lớn nhất"
    int userDiameter;                   // the diameter the user chose (0: none)
    std::vector<std::string> named;     // lines the report holds
};

class DiameterLimitAndCover : public StationCoverage, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(DiameterLimitAndCover, NoBarPastTheLimitOrTheCoverIsDrawnSilently) {
    // Bottom bars never go past the largest diameter: where its layers cannot hold the demand the beam is named
    // with the diameter it needs and the stations left short are named and marked. Top bars go past it only to
    // avoid a third layer, or as the user chose, and the report says so; a bar whose cover (to the stirrups, plus
    // the stirrup) is smaller than its diameter is named.
    const LimitCase& c = GetParam();
    Kdamlt d = beamOf("B1", {{6000, c.top, c.bottom}}, c.width, 600, 400);
    d.LopBVDam = c.cover;
    d.ThongSoThietKe.DKThepMax = static_cast<std::uint8_t>(c.dMax);
    if (c.userDiameter != 0) {
        d.ThongSoThietKe.NguoiDungTuChonThep = true;
        d.ThongSoThietKe.DKThepNguoiDungChon = static_cast<std::uint8_t>(c.userDiameter);
    }
    const std::string report = arrange(d);
    for (const std::string& line : c.named)
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    expectStationsCarriedOrNamed(d, report);
    expectLayersFitAlong(state, d);
    ASSERT_FALSE(d.ThepDuoi.empty());
    ASSERT_FALSE(d.ThepTren.empty());
    expectLimitsKeptOrNamed(state, d, report);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, DiameterLimitAndCover,
    ::testing::Values(
        // 220 wide: three layers of Ø28 hold at most 9 x 616 = 5542 mm2 (fewer where the top bars' count is 2).
        LimitCase{"bottomPastThreeLayersOf28",
                  220,
                  25,
                  {900, 300, 900},
                  {300, 6000, 300},
                  28,
                  0,
                  {"Dầm B1: Thép dưới cần Ø", ", lớn hơn đường kính thép lớn nhất Ø28.", "Dầm B1, nhịp 1, thép dưới: thiếu "}},
        // Two layers of Ø20 (two a layer) hold 1257 mm2: the top bars go past the limit instead of a third layer.
        LimitCase{"topPastTheLimitToAvoidAThirdLayer",
                  220,
                  25,
                  {1500, 300, 1500},
                  {100, 900, 100},
                  20,
                  0,
                  {" lớn hơn đường kính thép lớn nhất Ø20, để không phải đặt lớp thép thứ ba."}},
        // The user's Ø32 under a 20 mm cover and 8 mm stirrups: 28 mm of cover.
        LimitCase{"coverSmallerThanTheBar",
                  300,
                  20,
                  {2400, 600, 2400},
                  {300, 2000, 300},
                  32,
                  32,
                  {"Dầm B1: thép trên Ø32 có lớp bảo vệ 28 mm, nhỏ hơn đường kính thanh."}}),
    [](const ::testing::TestParamInfo<LimitCase>& i) { return i.param.name; });

} // namespace
} // namespace kp::drawing
