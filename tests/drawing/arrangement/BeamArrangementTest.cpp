// The whole arrangement of continuous beams built in code: top-bar runs, top bars, stirrup zones, side and
// hanger bars, and the driver with its temporary supports and its error flag.

#include "drawing/arrangement/BeamArrangement.h"
#include "drawing/Norvikcad.h"
#include "drawing/arrangement/BarGroup.h"
#include "drawing/arrangement/SectionHelpers.h"
#include "drawing/arrangement/StirrupsAndSideBars.h"
#include "drawing/arrangement/TopBars.h"
#include "platform/ui/RecordingNotifier.h"
#include "tests/drawing/arrangement/ArrangementTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kp::drawing {
namespace {

constexpr double kLength = 1e-9; // mm

struct SpanSpec {
    double length;
    std::vector<double> top, bottom;
    double Cao = 600;
    double CanMatDam = 0;
};

// A 300-wide beam with cover 25 on columns 300 wide standing 150 off the support points, kind 1.
Kdamlt beam(const std::vector<SpanSpec>& spans) {
    Kdamlt d;
    d.LopBVDam = 25;
    d.kd = 1;
    d.ThongSoThietKe = beamDialogDefaults();
    for (const SpanSpec& s : spans) {
        KNhip n;
        n.STTNhip = static_cast<int>(d.Nhip.size());
        n.ChieuDaiNhip = s.length;
        n.LoaiTietDien.Rong = 300;
        n.LoaiTietDien.Cao = s.Cao;
        n.CanMatDam = s.CanMatDam;
        n.DTThepMCTren = s.top;
        n.DTThepMCDuoi = s.bottom;
        d.Nhip.push_back(n);
    }
    d.sonhip = static_cast<int>(d.Nhip.size());
    Kgoi g;
    g.bgt = g.bgd = 300;
    g.dxgt = g.dxgd = 150;
    d.Goi.assign(d.Nhip.size() + 1, g);
    d.sogoi = static_cast<int>(d.Goi.size());
    return d;
}

struct BarSpec {
    int Lop, VT, ST, DK;
    int span0;
    double at0;
    int span1;
    double at1;
    double leg0, leg1;
    int ktt;
};

void expectBar(const KThepDC& b, const BarSpec& e, const std::string& name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(b.LoaiThep, "G");
    EXPECT_EQ(b.Lop, e.Lop);
    EXPECT_EQ(b.VT, e.VT);
    EXPECT_EQ(b.ST, e.ST);
    EXPECT_EQ(b.DK, e.DK);
    EXPECT_EQ(b.TDThep[0].TTNhip, e.span0);
    EXPECT_NEAR(b.TDThep[0].TD, e.at0, kLength);
    EXPECT_EQ(b.TDThep[1].TTNhip, e.span1);
    EXPECT_NEAR(b.TDThep[1].TD, e.at1, kLength);
    EXPECT_NEAR(b.lneo[0], e.leg0, kLength);
    EXPECT_NEAR(b.lneo[1], e.leg1, kLength);
    EXPECT_EQ(b.ktt, e.ktt);
    EXPECT_EQ(b.Rneo[0], 30);
}

class BeamArrangement : public ::testing::Test {
protected:
    LibraryState state;
    ui::RecordingNotifier messages;
    ui::ScopedNotifier guard{messages};
};

TEST_F(BeamArrangement, HandWorkedBeam) {
    // One span of 6000, 300 x 600, cover 25, columns 300 wide 150 off the points; top 1500, 600, 1500 and
    // bottom 500, 1200, 500 mm2; dialog defaults; stirrups of the design results 8 mm.
    Kdamlt d = beam({{6000, {1500, 600, 1500}, {500, 1200, 500}}});
    const std::vector<Kgoi> supportsBefore = d.Goi;
    TuDongBoTriThepDam(state, d);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_FALSE(state.LoiBoTriThep);

    // Top: clear width 250; dMid 20 (index Round(12.5) = 12); Round(250 / 70) = 4 bars per layer; the scores
    // choose 20 mm with 4 bars per layer. Two-layer template for 1500: 2Ø20 + 1Ø18 in layer 1, 2Ø20 in layer 2
    // (1511.1); mid-span 600 keeps the corner pair (628.3). The support sections carry 882.8 more than
    // mid-span (58 %): adding 1.3 leaves 41.6 %, adding 2.1 leaves 0: both stop at a third (2000) and come
    // back from two thirds (4000). Legs 600 - 25 = 575 (layer 1) and 550 (layer 2), less the cover after.
    EXPECT_EQ(state.DKThepTrenChon, 20);
    EXPECT_EQ(state.SoThanhMotLop, 4);
    const auto& top = d.Nhip[0].MatCatThepNhip_ThepTren;
    EXPECT_NEAR(top[1].DienTichThep, 628.3185, 1e-4);
    ASSERT_EQ(d.ThepTren.size(), 5u);
    EXPECT_EQ(d.sthepTren, 5);
    expectBar(d.ThepTren[0], {1, 1, 2, 20, 1, -125, 1, 6125, 550, 550, 4}, "corner pair");
    expectBar(d.ThepTren[1], {1, 3, 1, 18, 1, -125, 1, 2000, 550, 0, 2}, "middle bar at the start");
    expectBar(d.ThepTren[2], {1, 3, 1, 18, 1, 4000, 1, 6125, 0, 550, 3}, "middle bar at the end");
    expectBar(d.ThepTren[3], {2, 1, 2, 20, 1, -100, 1, 2000, 525, 0, 2}, "layer 2 at the start");
    expectBar(d.ThepTren[4], {2, 1, 2, 20, 1, 4000, 1, 6100, 0, 525, 3}, "layer 2 at the end");

    // Bottom: 20 mm (four bars of 20 carry 1200 in one layer of 4): (2, 0) is the lightest candidate, 1.1 and
    // 1.2 of 20 (1256.6), two bars over the span. 500 mm2 at the supports puts them in tension there: the
    // anchorage of TCVN 5574-91, (0.7 x 280 / 11.5 + 11) x 20 = 560.9, less the 275 straight in the 300
    // columns leaves legs of 286 (ktt 4).
    ASSERT_EQ(d.ThepDuoi.size(), 2u);
    expectBar(d.ThepDuoi[0], {1, 1, 2, 20, 1, -125, 1, 6125, 286, 286, 4}, "bottom corner pair");
    expectBar(d.ThepDuoi[1], {1, 2, 2, 20, 1, -125, 1, 6125, 286, 286, 4}, "bottom second pair");
    EXPECT_NEAR(d.Nhip[0].MatCatThepNhip_ThepDuoi[1].DienTichThep, 1256.637, 1e-3);

    EXPECT_TRUE(d.ThepCT.empty()); // 600 < 700
    EXPECT_EQ(d.sothepCT, 0);

    // Stirrups 8 mm: clear length 6000 - 150 - 150 = 5700, q = 10 x Round(142.5) = 1420.
    ASSERT_EQ(d.ThDai.size(), 3u);
    EXPECT_EQ(d.sthepdai, 3);
    const double zones[3][3] = {{150, 1570, 100}, {1570, 4430, 200}, {4430, 5850, 100}};
    for (int z = 0; z < 3; ++z) {
        EXPECT_EQ(d.ThDai[z].DK, 8);
        EXPECT_EQ(d.ThDai[z].TDThep[0].TTNhip, 1);
        EXPECT_NEAR(d.ThDai[z].TDThep[0].TD, zones[z][0], kLength);
        EXPECT_NEAR(d.ThDai[z].TDThep[1].TD, zones[z][1], kLength);
        EXPECT_EQ(d.ThDai[z].UD, zones[z][2]);
    }
    EXPECT_EQ(d.Goi, supportsBefore);
}

// Sections for the runs: corner pair of 20 everywhere, plus the given extra groups.
KMatCatBoTriThep runSection(std::initializer_list<int> extra, bool cut13 = false, bool cut14 = false) {
    KMatCatBoTriThep s{};
    s.Lop1VT1 = true;
    s.Lop1Phi1 = 20;
    for (int g : extra) {
        auto group = barGroup(s, g / 10, g % 10);
        group.present = true;
        group.diameter = 20;
        group.cut13 = cut13;
        group.cut14 = cut14;
    }
    return s;
}

Kdamlt runBeam(const std::vector<double>& lengths, double h = 500) {
    std::vector<SpanSpec> spans;
    for (double L : lengths)
        spans.push_back({L, {1, 1, 1}, {1, 1, 1}, h});
    Kdamlt d = beam(spans);
    for (KNhip& n : d.Nhip)
        n.MatCatThepNhip_ThepTren.assign(3, runSection({}));
    return d;
}

TEST_F(BeamArrangement, RunsOfOneSpan) {
    // L 6000, c 25, h 500, kd 1: layer 1 from (1, -125) with leg 475 to (1, 6125), ktt 4; layer 2 (-100) to
    // 6100 with legs 450.
    Kdamlt d = runBeam({6000});
    for (auto& s : d.Nhip[0].MatCatThepNhip_ThepTren)
        s = runSection({21});
    makeTopBarRuns(d);
    ASSERT_EQ(d.ThepTren.size(), 2u);
    expectBar(d.ThepTren[0], {1, 1, 2, 20, 1, -125, 1, 6125, 475, 475, 4}, "layer 1");
    expectBar(d.ThepTren[1], {2, 1, 2, 20, 1, -100, 1, 6100, 450, 450, 4}, "layer 2");
    // kd 0 with 20 mm bars: every leg 30 x 20 = 600 longer.
    Kdamlt k0 = runBeam({6000});
    k0.kd = 0;
    makeTopBarRuns(k0);
    ASSERT_EQ(k0.ThepTren.size(), 1u);
    EXPECT_NEAR(k0.ThepTren[0].lneo[0], 1075, kLength);
    EXPECT_NEAR(k0.ThepTren[0].lneo[1], 1075, kLength);
}

TEST_F(BeamArrangement, ExtraGroupsAtAnInteriorSupport) {
    // Spans 6000 and 4500; group 1.3 at support 2 only. Cat13 on both sides: from two thirds of span 1
    // (10 x Round(400) = 4000) to a third of span 2 (10 x Round(150) = 1500), straight. Cat14 on the right:
    // to 10 x Round(112.5) = 1120.
    const struct {
        bool rightCut14;
        double end;
    } cases[] = {{false, 1500}, {true, 1120}};
    for (auto c : cases) {
        Kdamlt d = runBeam({6000, 4500});
        d.Nhip[0].MatCatThepNhip_ThepTren[2] = runSection({13}, true);
        d.Nhip[1].MatCatThepNhip_ThepTren[0] = runSection({13}, !c.rightCut14, c.rightCut14);
        makeTopBarRuns(d);
        ASSERT_EQ(d.ThepTren.size(), 2u);
        expectBar(d.ThepTren[0], {1, 1, 2, 20, 1, -125, 2, 4625, 475, 475, 4}, "corner pair");
        expectBar(d.ThepTren[1], {1, 3, 1, 20, 1, 4000, 2, c.end, 0, 0, 1}, "extra group");
        EXPECT_FALSE(d.Nhip[0].MatCatThepNhip_ThepTren[2].Lop1VT3);
        EXPECT_FALSE(d.Nhip[1].MatCatThepNhip_ThepTren[0].Lop1VT3);
    }
}

TEST_F(BeamArrangement, ExtraGroupAtTheFirstSupportStopsAtAQuarter) {
    Kdamlt d = runBeam({6000, 5000});
    d.Nhip[0].MatCatThepNhip_ThepTren[0] = runSection({12}, false, true);
    makeTopBarRuns(d);
    ASSERT_EQ(d.ThepTren.size(), 2u);
    expectBar(d.ThepTren[1], {1, 2, 2, 20, 1, -125, 1, 1500, 475, 0, 2}, "quarter");
}

TEST_F(BeamArrangement, TopFaceChangeEndsBarsAndStartsAnchoredOnes) {
    // The second span's top face lies 50 lower: the corner pair ends in support 2 with a leg and starts again
    // anchored; the extra group of span 1's last section becomes a bar from two thirds hooked into support 2.
    Kdamlt d = beam({{6000, {800, 300, 800}, {300, 300, 300}}, {5000, {800, 300, 800}, {300, 300, 300}, 600, 50}});
    TuDongBoTriThepDam(state, d);
    EXPECT_TRUE(d.Nhip[0].CatThepTrenTaiGoiCuoi);
    EXPECT_TRUE(d.Nhip[1].CatThepTrenTaiGoiDau);
    int hookedIntoSupport2 = 0, startingAnchoredInSpan2 = 0;
    for (const KThepDC& b : d.ThepTren) {
        EXPECT_NE(b.ktt, 0);
        EXPECT_NE(b.TDThep[1].TTNhip, 0);
        if (b.TDThep[1].TTNhip == 1 && b.TDThep[1].TD > 6000)
            ++hookedIntoSupport2;
        if (b.TDThep[0].TTNhip == 2 && b.TDThep[0].TD < 0)
            ++startingAnchoredInSpan2;
        EXPECT_FALSE(b.TDThep[0].TTNhip == 1 && b.TDThep[1].TTNhip == 2) << "a bar runs through the change";
    }
    EXPECT_GE(hookedIntoSupport2, 1);
    EXPECT_GE(startingAnchoredInSpan2, 1);
}

TEST_F(BeamArrangement, StirrupZones) {
    const struct {
        const char* name;
        double L;
        double a; // support face offset: bgt - dxgt = a, dxgt at the far end = (L - a - h)
        std::size_t zones;
        double q;
    } cases[] = {
        {"2500 one zone", 2500, 150, 1, 0}, {"2501 three zones", 2501, 150, 3, 10 * 55}, // h = 2201, Round(55.025) = 55
        {"h 3020", 3320, 150, 3, 760},                                                   // Round(75.5) = 76
        {"h 3060", 3360, 150, 3, 760},                                                   // Round(76.5) = 76
        {"h 3000", 3300, 150, 3, 750},
    };
    for (const auto& c : cases) {
        Kdamlt d = beam({{c.L, {1}, {1}}});
        BoTriThepDai(state, d);
        ASSERT_EQ(d.ThDai.size(), c.zones) << c.name;
        EXPECT_NEAR(d.ThDai.front().TDThep[0].TD, 150, kLength) << c.name;
        EXPECT_NEAR(d.ThDai.back().TDThep[1].TD, c.L - 150, kLength) << c.name;
        if (c.zones == 3) {
            EXPECT_NEAR(d.ThDai[0].TDThep[1].TD - d.ThDai[0].TDThep[0].TD, c.q, kLength) << c.name;
            EXPECT_EQ(d.ThDai[1].TDThep[0].TD, d.ThDai[0].TDThep[1].TD);
            EXPECT_EQ(d.ThDai[2].TDThep[0].TD, d.ThDai[1].TDThep[1].TD);
            EXPECT_EQ(d.ThDai[1].UD, 200);
        }
    }
    Kdamlt h3000 = beam({{3300, {1}, {1}}});
    BoTriThepDai(state, h3000);
    EXPECT_NEAR(h3000.ThDai[1].TDThep[1].TD - h3000.ThDai[1].TDThep[0].TD, 1500, kLength);
}

TEST_F(BeamArrangement, StirrupParametersAndSupportFaces) {
    const struct {
        int csdl, dkDai;
        double u1;
        int expectedDk, writtenDk;
        double expectedU1;
    } cases[] = {{6, 10, 10, 6, 6, 100}, {0, 4, 10.5, 6, 4, 10.5}, {0, 5, 100, 5, 5, 100}};
    for (auto c : cases) {
        Kdamlt d = beam({{2000, {1}, {1}}});
        state.DKDaiCSDL = static_cast<std::uint8_t>(c.csdl);
        d.ThongSoThietKe.DkThepDai = static_cast<std::uint8_t>(c.dkDai);
        d.ThongSoThietKe.UDai1 = c.u1;
        BoTriThepDai(state, d);
        EXPECT_EQ(d.ThDai[0].DK, c.expectedDk);
        EXPECT_EQ(d.ThongSoThietKe.DkThepDai, c.writtenDk);
        EXPECT_EQ(d.ThDai[0].UD, c.expectedU1);
    }
    // A lower column reaching further into the span sets the start; a free end starts at the origin.
    Kdamlt d = beam({{2000, {1}, {1}}});
    d.Goi[0].bgd = 500;
    d.Goi[0].dxgd = 100;
    d.Goi[1].dxgd = 200;
    BoTriThepDai(state, d);
    EXPECT_NEAR(d.ThDai[0].TDThep[0].TD, 400, kLength);
    EXPECT_NEAR(d.ThDai[0].TDThep[1].TD, 1800, kLength);
    d.Goi[0] = Kgoi{};
    BoTriThepDai(state, d);
    EXPECT_NEAR(d.ThDai[0].TDThep[0].TD, 0, kLength);
}

TEST_F(BeamArrangement, SideBarsOfDeepSpans) {
    const struct {
        double H;
        std::size_t bars;
        int ST;
    } cases[] = {{699, 0, 0}, {700, 1, 1}, {1500, 1, 2}};
    for (auto c : cases) {
        Kdamlt d = beam({{6000, {1}, {1}, c.H}});
        d.ThepCT.resize(3); // an earlier arrangement's bars do not stay
        BoTriThepCauTao(d);
        ASSERT_EQ(d.ThepCT.size(), c.bars) << c.H;
        EXPECT_EQ(d.sothepCT, static_cast<int>(c.bars));
        if (c.bars == 1) {
            EXPECT_EQ(d.ThepCT[0].ST, c.ST);
            EXPECT_EQ(d.ThepCT[0].DK, 16);
            EXPECT_NEAR(d.ThepCT[0].TDThep[0].TD, -125, kLength);
            EXPECT_NEAR(d.ThepCT[0].TDThep[1].TD, 6125, kLength);
            EXPECT_EQ(d.ThepCT[0].ktt, 1);
        }
    }
    // CCaoBtriThepCT 10 counts as unset; DKThepCauTao 10 gives 16, 12 gives 12; top bars stopping at an
    // interior support split the side bar there.
    Kdamlt d = beam({{6000, {1}, {1}, 800}, {5000, {1}, {1}, 800}});
    d.ThongSoThietKe.CCaoBtriThepCT = 10;
    d.ThongSoThietKe.DKThepCauTao = 12;
    d.Nhip[0].CatThepTrenTaiGoiCuoi = true;
    d.Nhip[1].CatThepTrenTaiGoiDau = true;
    BoTriThepCauTao(d);
    ASSERT_EQ(d.ThepCT.size(), 2u);
    EXPECT_EQ(d.ThepCT[0].DK, 12);
    EXPECT_EQ(d.ThepCT[0].TDThep[1].TTNhip, 1);
    EXPECT_EQ(d.ThepCT[1].TDThep[0].TTNhip, 2);
    d.ThongSoThietKe.DKThepCauTao = 10;
    BoTriThepCauTao(d);
    EXPECT_EQ(d.ThepCT[0].DK, 16);
}

TEST_F(BeamArrangement, HangerStirrupsNeedRoomOnBothSides) {
    // SoThanhGC 4 x UGiaCuong 50 = 200. Support face at 150 from the point: a secondary beam at 350 is 200 from
    // it (none), at 351 is 201 (hangers); 300 apart from a neighbour, each needs room on its other side too.
    const struct {
        std::vector<double> dx;
        std::vector<bool> hangers;
    } cases[] = {{{350}, {false}}, {{351}, {true}}, {{1000, 1300}, {true, true}}, {{1000, 1150}, {false, false}}};
    for (const auto& c : cases) {
        Kdamlt d = beam({{6000, {1}, {1}}});
        for (double x : c.dx) {
            KDamPhu dp;
            dp.dx = x;
            dp.bdp = 220;
            dp.ThepGC = {9, 9, 9, 9}; // an earlier arrangement's hangers do not stay
            d.Nhip[0].damphu.push_back(dp);
        }
        state.DKDaiCSDL = 8;
        d.ThongSoThietKe.DkThepDai = 10;
        BoTriThepGiaCuong(state, d);
        EXPECT_EQ(d.ThongSoThietKe.DkThepDai, 8);
        for (std::size_t j = 0; j < c.dx.size(); ++j) {
            const KThepGiaCuong& gc = d.Nhip[0].damphu[j].ThepGC;
            if (c.hangers[j])
                EXPECT_EQ(gc, (KThepGiaCuong{4, 4, 8, 50})) << c.dx[j];
            else
                EXPECT_EQ(gc, KThepGiaCuong{}) << c.dx[j];
        }
    }
}

TEST_F(BeamArrangement, FreeEndsBorrowASecondaryBeamAndSupportsComeBack) {
    // Free last end, L 5000, a secondary beam at 4900, 300 wide: faces 250 before and 50 beyond the end; first
    // end with one at 100: dxgt 50. A secondary beam exactly half its width from the end is not taken.
    Kdamlt d = beam({{5000, {800, 400, 800}, {400, 600, 400}}});
    d.Goi[0] = Kgoi{};
    d.Goi[1] = Kgoi{};
    KDamPhu exactly;
    exactly.dx = 150;
    exactly.bdp = 300;
    KDamPhu first;
    first.dx = 100;
    first.bdp = 300;
    KDamPhu lastOne;
    lastOne.dx = 4900;
    lastOne.bdp = 300;
    d.Nhip[0].damphu = {exactly, first, lastOne};
    const std::vector<Kgoi> before = d.Goi;
    TuDongBoTriThepDam(state, d);
    EXPECT_EQ(d.Goi, before);
    // The top corner pair ran between the borrowed faces: from 25 - 50 to 5000 + 300 - 250 - 25.
    ASSERT_FALSE(d.ThepTren.empty());
    EXPECT_NEAR(d.ThepTren[0].TDThep[0].TD, -25, kLength);
    EXPECT_NEAR(d.ThepTren[0].TDThep[1].TD, 5025, kLength);
    // The stirrups see the supports as on entry: from the span origin.
    EXPECT_NEAR(d.ThDai[0].TDThep[0].TD, 0, kLength);
}

TEST_F(BeamArrangement, SupportsWithOneWidthBorrowTheOtherOnlyWhileArranging) {
    // Support 1 has only its lower column, support 2 only its upper one: each side takes the other's width for
    // the bars (the top bars end 25 inside the borrowed faces) and is 0 again afterwards.
    Kdamlt d = beam({{6000, {900, 300, 900}, {300, 600, 300}}});
    d.Goi[0].bgt = d.Goi[0].dxgt = 0;
    d.Goi[1].bgd = d.Goi[1].dxgd = 0;
    const std::vector<Kgoi> before = d.Goi;
    TuDongBoTriThepDam(state, d);
    EXPECT_EQ(d.Goi, before);
    ASSERT_FALSE(d.ThepTren.empty());
    EXPECT_NEAR(d.ThepTren[0].TDThep[0].TD, -125, kLength);
    EXPECT_NEAR(d.ThepTren[0].TDThep[1].TD, 6125, kLength);
    // The stirrups see the supports as on entry: the lower column at the start, the upper one at the end.
    EXPECT_NEAR(d.ThDai.front().TDThep[0].TD, 150, kLength);
    EXPECT_NEAR(d.ThDai.back().TDThep[1].TD, 5850, kLength);
}

TEST_F(BeamArrangement, NoHangerStirrupsGiveARecordWithoutBars) {
    // SoThanhGC 0: Lh 0, a secondary beam with room on both sides gets a record with no stirrups.
    Kdamlt d = beam({{6000, {1}, {1}}});
    KDamPhu dp;
    dp.dx = 3000;
    d.Nhip[0].damphu.push_back(dp);
    d.ThongSoThietKe.SoThanhGC = 0;
    BoTriThepGiaCuong(state, d);
    EXPECT_EQ(d.Nhip[0].damphu[0].ThepGC, (KThepGiaCuong{0, 0, 8, 50}));
}

TEST_F(BeamArrangement, ABeamPastTheLargestDiameterIsNamedAndDoesNotStopTheNext) {
    // Three layers of three 28 mm bars (234 inside the stirrups) carry 5541.8 mm2; 8000 asks for more.
    Kdamlt tooMuch = beam({{6000, {8000, 100, 8000}, {100, 100, 100}}});
    tooMuch.Ten = "D7";
    Kdamlt next = beam({{6000, {800, 300, 800}, {300, 600, 300}}});
    next.Ten = "D8";
    Kdamlt alone = next;
    norvikcad::clearArrangementError(state);
    norvikcad::TuDongBoTriThepDam(state, tooMuch);
    EXPECT_TRUE(state.LoiBoTriThep);
    norvikcad::TuDongBoTriThepDam(state, next);
    EXPECT_FALSE(state.LoiBoTriThep);
    // Nothing is shown during the run; the report names the beam, why, and its faces left short.
    EXPECT_TRUE(messages.messages().empty());
    const std::string report = norvikcad::arrangementReport(state);
    EXPECT_NE(report.find("Dầm D7: Cần tăng đường kính thép lớn nhất."), std::string::npos) << report;
    EXPECT_NE(report.find("Dầm D7, nhịp 1, thép trên: thiếu "), std::string::npos) << report;
    EXPECT_EQ(report.find("D8"), std::string::npos) << report;
    EXPECT_TRUE(norvikcad::arrangementReport(state).empty());
    // The heavy beam still gets the most its layers hold, and bottom bars of its own.
    EXPECT_NEAR(barsCarriedAt(tooMuch.ThepTren, 1, 0), 9 * barArea(28), 1e-6);
    EXPECT_TRUE(tooMuch.Nhip[0].MatCatThepNhip_ThepTren[0].ThieuThep);
    EXPECT_FALSE(tooMuch.ThepDuoi.empty());
    // The next beam is arranged as when it is arranged alone.
    LibraryState fresh;
    norvikcad::TuDongBoTriThepDam(fresh, alone);
    EXPECT_EQ(next, alone);
}

TEST_F(BeamArrangement, SpanWithoutRequiredTopAreasIsReported) {
    Kdamlt d = beam({{6000, {800, 300, 800}, {300, 600, 300}}, {6000, {}, {300, 600, 300}}});
    d.Ten = "D3";
    TuDongBoTriThepDam(state, d);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(state.ThongBaoBoTriDam, std::vector<std::string>{"Dầm D3: Dầm chưa có diện tích thép thiết kế!"});
    EXPECT_TRUE(state.LoiBoTriThep);
    EXPECT_NE(ThongBaoBoTriDam(state).find("\n - Dầm D3: Dầm chưa có diện tích thép thiết kế!"), std::string::npos);
}

TEST_F(BeamArrangement, DiameterLimitFallbacks) {
    // DKThepMin 7 -> 14, DKThepMax 11 -> 25: the chosen diameter lies above 14 up to 25.
    Kdamlt d = beam({{6000, {1500, 600, 1500}, {500, 1200, 500}}});
    d.ThongSoThietKe.DKThepMin = 7;
    d.ThongSoThietKe.DKThepMax = 11;
    TuDongBoTriThepDam(state, d);
    EXPECT_GT(state.DKThepTrenChon, 14);
    EXPECT_LE(state.DKThepTrenChon, 25);
}

TEST_F(BeamArrangement, TopStepParameters) {
    // dMin 16, dMax 28, width 300, cover 25, stirrups 8: 234 inside the stirrups holds 3 bars of 28 at the
    // clear distance of 50 (4 would need 4 x 28 + 3 x 50 = 262): capacity 3 x 3 x 615.75 = 5541.8 mm2.
    Kdamlt fits = beam({{6000, {5541, 3000, 5541}, {300, 300, 300}}});
    EXPECT_TRUE(BoTriThepTren(state, 16, 28, fits));
    EXPECT_EQ(state.SoThanhMotLop, 3);
    EXPECT_TRUE(messages.messages().empty());
    // Past the capacity the user is told, and the supports get the three full layers of 28 mm.
    Kdamlt over = beam({{6000, {5542, 3000, 5542}, {300, 300, 300}}});
    EXPECT_TRUE(BoTriThepTren(state, 16, 28, over));
    EXPECT_EQ(messages.count("Cần tăng đường kính thép lớn nhất."), 1);
    EXPECT_NEAR(barsCarriedAt(over.ThepTren, 1, 0), 9 * barArea(28), 1e-6);
    state.LoiBoTriThep = false;

    // The factor: 0.0005 counts as 1, 1.2 raises every area (1500 -> 1800 at the supports).
    const struct {
        double k;
        double atSupport;
    } factors[] = {{0.0005, 1500}, {1.2, 1800}};
    for (auto f : factors) {
        Kdamlt d = beam({{6000, {1500, 600, 1500}, {300, 300, 300}}});
        d.ThongSoThietKe.HeSoTangThep = f.k;
        ASSERT_TRUE(BoTriThepTren(state, 16, 28, d));
        const auto& top = d.Nhip[0].MatCatThepNhip_ThepTren;
        EXPECT_GT(top[0].DienTichThep, f.atSupport) << f.k;
        EXPECT_LT(top[0].DienTichThep, f.atSupport + 400) << f.k;
    }

    // Threshold of cut bars: LMinThepChinh 10 keeps 2500, 3000 is taken. A span as long as the threshold has
    // three different sections, a shorter one one arrangement for the largest area.
    const struct {
        double LMin, L, threshold;
        bool threeSections;
    } spans[] = {{10, 2500, 2500, true}, {10, 2499, 2500, false}, {3000, 3000, 3000, true}, {3000, 2999, 3000, false}};
    for (auto c : spans) {
        Kdamlt d = beam({{c.L, {1500, 600, 1200}, {300, 300, 300}}});
        d.ThongSoThietKe.LMinThepChinh = c.LMin;
        ASSERT_TRUE(BoTriThepTren(state, 16, 28, d));
        EXPECT_EQ(state.LNhipKhongCatThep, c.threshold);
        // The middle section keeps its groups after the runs; its area tells which arrangement it got.
        const double middle = d.Nhip[0].MatCatThepNhip_ThepTren[1].DienTichThep;
        EXPECT_EQ(middle < 1000, c.threeSections) << c.L;
    }

    // Top faces 0.0001 apart are level; dMin = dMax takes that diameter; all areas 0 give the corner pair.
    Kdamlt level =
        beam({{6000, {900, 300, 900}, {300, 300, 300}}, {6000, {900, 300, 900}, {300, 300, 300}, 600, 0.0001}});
    ASSERT_TRUE(BoTriThepTren(state, 16, 28, level));
    EXPECT_FALSE(level.Nhip[0].CatThepTrenTaiGoiCuoi);
    Kdamlt same = beam({{6000, {900, 300, 900}, {300, 300, 300}}});
    ASSERT_TRUE(BoTriThepTren(state, 22, 22, same));
    EXPECT_EQ(state.DKThepTrenChon, 22);
    Kdamlt zero = beam({{6000, {0, 0, 0}, {0, 0, 0}}, {5000, {0}, {0}}});
    ASSERT_TRUE(BoTriThepTren(state, 16, 28, zero));
    for (const KThepDC& b : zero.ThepTren)
        EXPECT_EQ(b.Lop * 10 + b.VT, 11);
    EXPECT_EQ(zero.ThepTren.size(), 1u);
    EXPECT_TRUE(messages.messages().size() == 1u);
}

// At every section the arrangement designs for, the bars passing over its position carry the required area.
TEST_F(BeamArrangement, BarsCarryTheRequiredAreasOverATableOfBeams) {
    const std::vector<std::vector<SpanSpec>> beams = {
        {{6000, {1500, 600, 1500}, {500, 1200, 500}}},
        {{6000, {400, 200, 1800}, {300, 900, 300}}, {4500, {1700, 300, 900}, {200, 700, 200}}},
        {{5000, {900, 300, 1200}, {400, 800, 400}},
         {6000, {1300, 500, 1400}, {300, 1100, 300}, 700, 50},
         {5000, {1400, 400, 700}, {300, 700, 300}, 700, 50}},
        {{3000, {600, 200, 900}, {200, 300, 200}},
         {7000, {1900, 700, 2100}, {500, 1600, 500}, 800},
         {2400, {1000, 300, 500}, {200, 200, 200}},
         {6000, {1200, 400, 300}, {200, 1000, 200}}},
    };
    for (std::size_t b = 0; b < beams.size(); ++b) {
        Kdamlt d = beam(beams[b]);
        TuDongBoTriThepDam(state, d);
        ASSERT_FALSE(state.LoiBoTriThep) << b;
        EXPECT_EQ(d.sthepTren, static_cast<int>(d.ThepTren.size()));
        EXPECT_EQ(d.sthepDuoi, static_cast<int>(d.ThepDuoi.size()));
        EXPECT_EQ(d.sothepCT, static_cast<int>(d.ThepCT.size()));
        EXPECT_EQ(d.sthepdai, static_cast<int>(d.ThDai.size()));
        for (const auto* list : {&d.ThepTren, &d.ThepDuoi})
            for (const KThepDC& bar : *list) {
                EXPECT_GE(bar.TDThep[0].TTNhip, 1) << b;
                EXPECT_GE(bar.TDThep[1].TTNhip, 1) << b;
                EXPECT_NE(bar.ktt, 0) << b;
            }
        for (std::size_t s = 0; s < d.Nhip.size(); ++s) {
            const KNhip& n = d.Nhip[s];
            const int span = static_cast<int>(s) + 1;
            // Design sections at the support faces and mid-span.
            const double xs[3] = {0, n.ChieuDaiNhip / 2, n.ChieuDaiNhip};
            for (int i = 0; i < 3; ++i) {
                EXPECT_GE(barsCarriedAt(d.ThepTren, span, xs[i]) + 1e-6, n.DTThepMCTren[static_cast<std::size_t>(i)])
                    << "top, beam " << b << " span " << span << " section " << i;
                EXPECT_GE(barsCarriedAt(d.ThepDuoi, span, xs[i]) + 1e-6, n.DTThepMCDuoi[static_cast<std::size_t>(i)])
                    << "bottom, beam " << b << " span " << span << " section " << i;
            }
        }
    }
}

} // namespace
} // namespace kp::drawing
