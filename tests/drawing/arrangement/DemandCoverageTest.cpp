// The beam arrangement against the whole design demand, through its driver: every design section of every
// span and face gets bars at least as large as it asks, or the run's report names that beam, span and face; no
// face that needs steel is left without bars; a beam that cannot be arranged never stops the others.

#include "drawing/Norvikcad.h"
#include "drawing/arrangement/BeamArrangement.h"
#include "drawing/arrangement/SpanHelpers.h"
#include "drawing/schedule/TaoBangThongKe.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/drawing/arrangement/ArrangedBeamChecks.h"
#include "tests/drawing/arrangement/ArrangementTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

// A beam of `spans` spans of `length`, `width` x `depth`, cover 25, on columns 300 wide centred on the support
// points; five design sections a span, evenly from support to support. The top demand is `top` at the interior
// supports (and at both supports of a single span), 0.4 `top` at the outer supports of a longer beam, half the
// support's at the quarter sections and 0.15 `top` at mid-span; the bottom demand is `bottom` at mid-span, 0.7
// of it at the quarters and 0.1 of it at the supports.
Kdamlt demandBeam(const std::string& name, int spans, double width, double depth, double length, double top,
                  double bottom) {
    Kdamlt d;
    d.Ten = name;
    d.TenDam_Don = name;
    d.LopBVDam = 25;
    d.kd = 1;
    d.ThongSoThietKe = beamDialogDefaults();
    for (int i = 0; i < spans; ++i) {
        KNhip n;
        n.STTNhip = i;
        n.ChieuDaiNhip = length;
        n.LoaiTietDien.Rong = width;
        n.LoaiTietDien.Cao = depth;
        const double s0 = spans == 1 || i > 0 ? top : 0.4 * top;
        const double s1 = spans == 1 || i + 1 < spans ? top : 0.4 * top;
        n.DTThepMCTren = {s0, 0.5 * s0, 0.15 * top, 0.5 * s1, s1};
        n.DTThepMCDuoi = {0.1 * bottom, 0.7 * bottom, bottom, 0.7 * bottom, 0.1 * bottom};
        d.Nhip.push_back(n);
    }
    d.sonhip = spans;
    Kgoi g;
    g.bgt = g.bgd = 300;
    g.dxgt = g.dxgd = 150;
    d.Goi.assign(static_cast<std::size_t>(spans) + 1, g);
    d.sogoi = spans + 1;
    return d;
}

// Checks every design section of `d` after its arrangement against the run's report `report`: the bars developed
// there carry it or the face is named and the section marked (expectStationsCarriedOrNamed), and a face that needs
// steel has bars over every section, taken between the span's faces; returns the number of faces the report names.
int expectDemandCoveredOrNamed(const Kdamlt& d, const std::string& report) {
    const BeamLine line(d);
    int named = 0;
    for (std::size_t i = 0; i < d.Nhip.size(); ++i) {
        const KNhip& n = d.Nhip[i];
        const int span = static_cast<int>(i) + 1;
        for (const bool top : {true, false}) {
            const std::vector<double>& need = top ? n.DTThepMCTren : n.DTThepMCDuoi;
            const std::vector<KThepDC>& bars = top ? d.ThepTren : d.ThepDuoi;
            const std::string face = "Dầm " + d.Ten + ", nhịp " + std::to_string(span) +
                                     (top ? ", thép trên: thiếu " : ", thép dưới: thiếu ");
            named += report.find(face) != std::string::npos ? 1 : 0;
            for (std::size_t j = 0; j < need.size(); ++j) {
                const double p = line.station(span, viTriMatCat(n, j, need.size()));
                double over = 0;
                for (const KThepDC& b : bars)
                    if (b.TDThep[0].TTNhip >= 1 && b.TDThep[1].TTNhip >= 1 &&
                        line.at(b.TDThep[0].TTNhip, b.TDThep[0].TD) <= p &&
                        line.at(b.TDThep[1].TTNhip, b.TDThep[1].TD) >= p)
                        over += b.ST * barArea(b.DK);
                if (need[j] > 0) {
                    EXPECT_GT(over, 0) << face << " no bars at section " << j;
                }
            }
        }
    }
    expectStationsCarriedOrNamed(d, report);
    return named;
}

struct SweepCase {
    double width;
    int spans;
    bool cantilever = false; // a 1.8 m cantilever beyond the last span, its end free
};

class DemandSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(DemandSweep, EverySectionCoveredOrNamed) {
    const SweepCase c = GetParam();
    LibraryState state;
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
    int runs = 0, shortFaces = 0, shortBeams = 0;
    // The top demand over its whole range with a light and a heavy bottom, then the bottom over its whole range
    // with a light and a heavy top; 8.5 m spans 600 deep, 400 deep for the bottom sweep of the narrow beams.
    const auto run = [&](double top, double bottom, double depth) {
        const std::string name = "D" + std::to_string(++runs);
        Kdamlt d = demandBeam(name, c.spans, c.width, depth, 8500, top, bottom);
        if (c.cantilever) {
            // From the last support's demand down to the minimum, 0.05 % of b h, at the tip.
            KNhip tip = d.Nhip.back();
            tip.ChieuDaiNhip = 1800;
            const double minimum = 0.0005 * c.width * depth;
            const double root = std::max(top, minimum);
            tip.DTThepMCTren = {root, 0.6 * root, 0.3 * root, std::max(0.1 * root, minimum), minimum};
            tip.DTThepMCDuoi.assign(5, minimum);
            d.Nhip.back().DTThepMCTren.back() = root;
            d.Nhip.push_back(tip);
            d.Goi.push_back(Kgoi{});
            d.sonhip = static_cast<int>(d.Nhip.size());
            d.sogoi = static_cast<int>(d.Goi.size());
        }
        norvikcad::clearArrangementError(state);
        norvikcad::TuDongBoTriThepDam(state, d);
        const std::string report = norvikcad::arrangementReport(state);
        SCOPED_TRACE(name + " top " + std::to_string(top) + " bottom " + std::to_string(bottom) + "\n" + report);
        const int named = expectDemandCoveredOrNamed(d, report);
        shortFaces += named;
        shortBeams += named > 0 ? 1 : 0;
        EXPECT_EQ(shortfallsOf(report).empty(), named == 0 && !state.LoiBoTriThep);
        expectLimitsKeptOrNamed(state, d, report);
        EXPECT_FALSE(d.ThDai.empty());
        expectLayersFitAlong(state, d);
    };
    for (double top = 0; top <= 6000; top += 100)
        for (const double bottom : {500.0, 2000.0})
            run(top, bottom, 600);
    for (double bottom = 0; bottom <= 4000; bottom += 100)
        for (const double top : {800.0, 3000.0})
            run(top, bottom, c.width <= 220 ? 400 : 600);
    EXPECT_TRUE(messages.messages().empty());
    RecordProperty("beams", runs);
    RecordProperty("shortBeams", shortBeams);
    RecordProperty("shortFaces", shortFaces);
}

INSTANTIATE_TEST_SUITE_P(WidthsAndSpans, DemandSweep,
                         ::testing::Values(SweepCase{200, 1}, SweepCase{200, 2}, SweepCase{200, 3}, SweepCase{220, 1},
                                           SweepCase{220, 2}, SweepCase{220, 3}, SweepCase{250, 1}, SweepCase{250, 2},
                                           SweepCase{250, 3}, SweepCase{300, 1}, SweepCase{300, 2}, SweepCase{300, 3},
                                           SweepCase{220, 1, true}, SweepCase{220, 2, true}, SweepCase{300, 2, true}),
                         [](const ::testing::TestParamInfo<SweepCase>& i) {
                             return "w" + std::to_string(static_cast<int>(i.param.width)) + "_" +
                                    std::to_string(i.param.spans) + "spans" + (i.param.cantilever ? "_cantilever" : "");
                         });

TEST(DemandCoverage, TwoSpansOf220AskingMuchTopSteelGetIt) {
    // Two spans of 8.5 m, 220 x 600, 2962 mm2 over the middle support and 1133 at the ends: bars at least as
    // large everywhere (the five-bar count of two bars a layer has a layout), nothing to report.
    LibraryState state;
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
    Kdamlt d = demandBeam("D1", 2, 220, 600, 8500, 2962, 900);
    for (KNhip& n : d.Nhip)
        n.DTThepMCTren = {1133, 600, 450, 1500, 2962};
    std::swap(d.Nhip[1].DTThepMCTren.front(), d.Nhip[1].DTThepMCTren.back());
    std::swap(d.Nhip[1].DTThepMCTren[1], d.Nhip[1].DTThepMCTren[3]);
    norvikcad::clearArrangementError(state);
    norvikcad::TuDongBoTriThepDam(state, d);
    const std::string report = norvikcad::arrangementReport(state);
    EXPECT_EQ(shortfallsOf(report), "");
    expectLimitsKeptOrNamed(state, d, report);
    EXPECT_EQ(expectDemandCoveredOrNamed(d, report), 0);
    EXPECT_GE(barsCarriedAt(d.ThepTren, 2, 0), 2962);
}

// Bars arranged for one run, a later run asking half as much again of the top: the check against the later run
// names the top of each span its bars no longer carry, with its sections, and marks them (ThieuThepTK), the bars
// as they were; arranged again, the beam carries the later run or names what it cannot.
TEST(DemandCoverage, BarsOfAnEarlierRunAreCheckedAgainstTheLaterAndArrangedAgainForIt) {
    LibraryState state;
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
    Kdamlt d = demandBeam("D1", 2, 300, 600, 6000, 1200, 900);
    norvikcad::clearArrangementError(state);
    norvikcad::TuDongBoTriThepDam(state, d);
    ASSERT_EQ(shortfallsOf(norvikcad::arrangementReport(state)), "");
    EXPECT_TRUE(KiemTraThepDamTheoThietKeMoi(d).empty()) << "the current run not known";

    for (KNhip& n : d.Nhip) {
        for (const double a : n.DTThepMCTren)
            n.DTThepMCTrenTK.push_back(1.5 * a);
        n.DTThepMCDuoiTK = n.DTThepMCDuoi;
    }
    const Kdamlt truoc = d;
    const std::vector<std::string> thieu = KiemTraThepDamTheoThietKeMoi(d);
    ASSERT_FALSE(thieu.empty());
    for (const std::string& t : thieu)
        EXPECT_EQ(t.rfind("Dầm D1, nhịp ", 0), 0u) << t;
    for (const std::string& t : thieu)
        EXPECT_NE(t.find(", thép trên: thiếu "), std::string::npos) << t;
    EXPECT_EQ(d.ThepTren, truoc.ThepTren);
    EXPECT_EQ(d.Goi, truoc.Goi);
    int danhDau = 0;
    for (const KNhip& n : d.Nhip)
        for (const bool b : n.ThieuThepTK)
            danhDau += b;
    EXPECT_GT(danhDau, 0);

    norvikcad::clearArrangementError(state);
    norvikcad::TuDongBoTriThepDam(state, d);
    const std::string report = norvikcad::arrangementReport(state);
    for (std::size_t i = 0; i < d.Nhip.size(); ++i)
        for (std::size_t j = 0; j < d.Nhip[i].DTThepMCTren.size(); ++j)
            EXPECT_EQ(d.Nhip[i].DTThepMCTren[j], d.Nhip[i].DTThepMCTrenTK[j]);
    expectDemandCoveredOrNamed(d, report);
    for (const KNhip& n : d.Nhip)
        EXPECT_TRUE(n.ThieuThepTK.empty());
    EXPECT_TRUE(KiemTraThepDamTheoThietKeMoi(d).empty()) << report;
}

TEST(DemandCoverage, QuarterSectionsAboveTheSupportsAreCovered) {
    // A support that failed in the design holds a token 70 mm2 while the quarter section beside it asks 1038
    // (a wind moment); the far quarter asks more than its support too. The bars over both quarters carry it.
    LibraryState state;
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
    Kdamlt d = demandBeam("D2", 1, 300, 600, 8500, 0, 1200);
    d.Nhip[0].DTThepMCTren = {70, 1038, 250, 760, 600};
    norvikcad::clearArrangementError(state);
    norvikcad::TuDongBoTriThepDam(state, d);
    EXPECT_EQ(norvikcad::arrangementReport(state), "");
    const std::vector<double> need = d.Nhip[0].DTThepMCTren;
    const BeamLine line(d);
    for (std::size_t j = 0; j < need.size(); ++j)
        EXPECT_GE(developedAt(line, d.ThepTren, line.station(1, 8500.0 * static_cast<double>(j) / 4)), need[j]) << j;
    // The design's own positions of the sections are taken where the span carries them.
    Kdamlt moved = demandBeam("D3", 1, 300, 600, 8500, 0, 1200);
    moved.Nhip[0].DTThepMCTren = {70, 1038, 250, 760, 600};
    moved.Nhip[0].ViTriMC = {0, 2700, 4250, 5800, 8500};
    moved.Nhip[0].UDaiMC.assign(5, 150);
    moved.Nhip[0].MCPhaHoai.assign(5, false);
    norvikcad::TuDongBoTriThepDam(state, moved);
    EXPECT_EQ(norvikcad::arrangementReport(state), "");
    EXPECT_GE(developedAt(line, moved.ThepTren, 2700), 1038);
    EXPECT_GE(developedAt(line, moved.ThepTren, 5800), 760);
}

TEST(DemandCoverage, SectionsAtSupportPointsBeyondTheColumnsAreCheckedAtTheirFaces) {
    // A single 9 m span between two columns 400 wide that stand on one side of their support points (flush
    // with the building's edge at the first, inside the span at the last): the bars end in each column, short of
    // the last support point where the design puts its last section. The faces of the columns carry the
    // support's demand, so nothing is short and nothing is named; the design's own positions give the same.
    for (const bool designPositions : {false, true}) {
        SCOPED_TRACE(designPositions ? "design positions" : "even positions");
        LibraryState state;
        ui::RecordingNotifier messages;
        ui::ScopedNotifier guard{messages};
        Kdamlt d = demandBeam("NY1", 1, 250, 600, 9000, 0, 0);
        d.Nhip[0].DTThepMCTren = {1773, 75, 1773};
        d.Nhip[0].DTThepMCDuoi = {146, 1105, 146};
        if (designPositions)
            d.Nhip[0].ViTriMC = {0, 4500, 9000};
        for (Kgoi& g : d.Goi) {
            g.bgt = g.bgd = 400;
            g.dxgt = g.dxgd = 400;
        }
        norvikcad::clearArrangementError(state);
        norvikcad::TuDongBoTriThepDam(state, d);
        EXPECT_EQ(norvikcad::arrangementReport(state), "");
        EXPECT_TRUE(messages.messages().empty());
        // The case is real: no bar reaches the last support point.
        EXPECT_EQ(barsCarriedAt(d.ThepTren, 1, 9000), 0);
        for (const double face : {0.0, 8600.0}) {
            EXPECT_GE(barsCarriedAt(d.ThepTren, 1, face), 1773) << face;
            EXPECT_GE(barsCarriedAt(d.ThepDuoi, 1, face), 146) << face;
        }
        EXPECT_GE(barsCarriedAt(d.ThepDuoi, 1, 4500), 1105);
        for (const KMatCatBoTriThep& s : d.Nhip[0].MatCatThepNhip_ThepTren)
            EXPECT_FALSE(s.ThieuThep);
        for (const KMatCatBoTriThep& s : d.Nhip[0].MatCatThepNhip_ThepDuoi)
            EXPECT_FALSE(s.ThieuThep);
    }
}

struct FirstBeamCase {
    std::string name;
    std::vector<double> firstTop; // top demand of the first beam's second span (empty: none)
    double firstBottom;           // bottom demand of the first beam at mid-span
    std::string why;              // what the report says of it
};

class StoreyWithAFailingFirstBeam : public ::testing::TestWithParam<FirstBeamCase> {};

TEST_P(StoreyWithAFailingFirstBeam, EveryOtherBeamArrangedAsAloneAndScheduled) {
    const FirstBeamCase& c = GetParam();
    KArrDamLT storey;
    storey.push_back(demandBeam("D1", 2, 200, 400, 6000, 900, c.firstBottom));
    storey[0].Nhip[1].DTThepMCTren = c.firstTop;
    storey.push_back(demandBeam("D2", 1, 220, 500, 5000, 1200, 900));
    storey.push_back(demandBeam("D3", 3, 250, 600, 7000, 2000, 1500));
    storey.push_back(demandBeam("D4", 2, 300, 700, 8500, 3500, 2200));

    KArrDamLT alone = storey;
    for (std::size_t b = 1; b < alone.size(); ++b) {
        LibraryState own;
        norvikcad::TuDongBoTriThepDam(own, alone[b]);
    }

    LibraryState state;
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
    norvikcad::clearArrangementError(state);
    for (Kdamlt& beam : storey)
        norvikcad::TuDongBoTriThepDam(state, beam);
    const std::string report = norvikcad::arrangementReport(state);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_NE(report.find("Dầm D1: " + c.why), std::string::npos) << report;
    for (std::size_t b = 1; b < storey.size(); ++b) {
        EXPECT_EQ(storey[b], alone[b]) << storey[b].Ten;
        EXPECT_FALSE(storey[b].ThepTren.empty());
        EXPECT_FALSE(storey[b].ThepDuoi.empty());
        EXPECT_FALSE(storey[b].ThDai.empty());
        EXPECT_EQ(shortfallsOf(report).find("Dầm " + storey[b].Ten), std::string::npos) << report;
    }
    const KBangThongKe schedule = TaoBangThongKeDam(KArrArrDamLT{storey}, 30);
    std::vector<std::string> scheduled;
    for (const KCauKien& member : schedule.ArrCauKien)
        scheduled.push_back(member.TenCauKien);
    for (std::size_t b = 1; b < storey.size(); ++b)
        EXPECT_NE(std::find_if(scheduled.begin(), scheduled.end(),
                               [&](const std::string& n) { return n.find(storey[b].Ten) != std::string::npos; }),
                  scheduled.end())
            << storey[b].Ten;
}

INSTANTIATE_TEST_SUITE_P(
    FirstBeams, StoreyWithAFailingFirstBeam,
    ::testing::Values(
        // The second span has no design areas: the beam cannot be arranged at all.
        FirstBeamCase{"noDesignAreas", {}, 900, "Dầm chưa có diện tích thép thiết kế!"},
        // Three layers of 28 mm bars (the largest diameter allowed) are past its bottom demand: the diameter it
        // needs named, the bars kept at the limit and the shortfall named.
        FirstBeamCase{"bottomPastTheLimit",
                      {360, 180, 135, 450, 900},
                      6000,
                      "Thép dưới cần Ø36, lớn hơn đường kính thép lớn nhất Ø28."}),
    [](const ::testing::TestParamInfo<FirstBeamCase>& i) { return i.param.name; });

} // namespace
} // namespace kp::drawing
