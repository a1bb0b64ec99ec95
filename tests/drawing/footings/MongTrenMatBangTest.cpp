// The footings on the foundation plan: matching to column nodes and types, the outline with its tie-beam
// breaks, the pedestal and slope edges, the label.

#include "drawing/footings/MongTrenMatBang.h"

#include "drawing/Norvikcad.h"
#include "drawing/footings/DichVuVeMong.h"
#include "tests/drawing/TextOverlaps.h"
#include "tests/drawing/footings/FootingFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kp::drawing::mong {
namespace {

using namespace kp::drawing::testing;

// The rectangle of the pedestal (the only rectangle of a plan symbol).
const cad::RectData* pedestal(const cad::Document& d) {
    const auto r = entities(d, cad::EntityKind::Rect, "Bao", 0);
    return r.size() == 1 ? r[0]->as<cad::RectData>() : nullptr;
}

TEST(MongTrenMatBang, MatchesTheFirstNodeWithinOneUnitAndTheTypeByExactName) {
    struct Case {
        const char* what;
        double dx;
        std::vector<KNutGiaoTruc> nodes;
        const char* type;
        int node;
        int typeIndex;
    };
    const std::vector<Case> cases = {
        {"0.999 away", 0.999, {node(5000, 3000, "C1")}, "M1", 0, 0},
        {"exactly 1 away", 1.0, {node(5000, 3000, "C1")}, "M1", -1, 0},
        {"first of two in reach", 0.5, {node(7000, 0, "C0"), node(5000.6, 3000.6, "C1"), node(5000, 3000, "C2")}, "M1",
         1, 0},
        {"second type", 0, {node(5000, 3000, "C1")}, "M2", 0, 1},
        {"letter case differs", 0, {node(5000, 3000, "C1")}, "m1", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LibraryState s = plan(c.nodes);
        s.MongDon_CocVe = {footingType("M1"), footingType("M2")};
        s.MangMongDon_CocVe = {placement(5000 + c.dx, 3000 + c.dx, c.type)};
        cad::Document doc;
        ASSERT_TRUE(norvikcad::VeMongDonTrenMatBang(s, doc));
        EXPECT_EQ(s.MangMongDon_CocVe[0].IDNutCot, c.node);
        EXPECT_EQ(s.MangMongDon_CocVe[0].IDKieuMong, c.typeIndex);
        EXPECT_EQ(s.MangGiaoDam_Mong.size(), 1u);
        if (c.typeIndex < 0) EXPECT_EQ(doc.count(), 0);
        else EXPECT_GT(doc.count(), 0);
    }
}

TEST(MongTrenMatBang, OutlineLeanConcreteLineSlopesAndPedestal) {
    LibraryState s = plan({node(5000, 3000, "C1")});
    s.MongDon_CocVe = {footingType("M1")};
    s.MangMongDon_CocVe = {placement(5000, 3000, "M1")};
    cad::Document doc;
    VeMongDonTrenMatBang(s, doc);
    // Footing 2000 x 1600 centred on the column: corner (4000, 2200).
    const KGiaoDam_Mong& bottom = s.MangGiaoDam_Mong[0][0];
    EXPECT_DOUBLE_EQ(bottom.Xgoc, 4000);
    EXPECT_DOUBLE_EQ(bottom.YGoc, 2200);
    for (const KGiaoDam_Mong& g : s.MangGiaoDam_Mong[0]) EXPECT_FALSE(g.CoCat);
    // Four whole sides and four slope edges in colour 0, four lean-concrete lines 100 outside in colour 9.
    EXPECT_EQ(entities(doc, cad::EntityKind::Line, "Bao", 0).size(), 8u);
    const auto lean = entities(doc, cad::EntityKind::Line, "Bao", 9);
    ASSERT_EQ(lean.size(), 4u);
    const cad::LineData* b = lean[0]->as<cad::LineData>();
    EXPECT_DOUBLE_EQ(b->start.x, 3900);
    EXPECT_DOUBLE_EQ(b->start.y, 2100);
    EXPECT_DOUBLE_EQ(b->end.x, 6100);
    EXPECT_DOUBLE_EQ(b->end.y, 2100);
    const cad::RectData* p = pedestal(doc);
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->corner.x, 4750);
    EXPECT_DOUBLE_EQ(p->corner.y, 2750);
    EXPECT_DOUBLE_EQ(p->width, 500);
    EXPECT_DOUBLE_EQ(p->height, 500);
    EXPECT_EQ(doc.activeLayer(), "Bao");

    // Equal CaoMong and H1: no slope edges.
    s.MongDon_CocVe[0].H1 = s.MongDon_CocVe[0].CaoMong;
    cad::Document flat;
    VeMongDonTrenMatBang(s, flat);
    EXPECT_EQ(entities(flat, cad::EntityKind::Line, "Bao", 0).size(), 4u);
    EXPECT_NE(pedestal(flat), nullptr);
}

TEST(MongTrenMatBang, ColumnSizesForPedestalAndOffsets) {
    struct Case {
        const char* what;
        double hmc, bmc;
        std::uint8_t lechX, lechY;
        double px, py, pw, ph; // expected pedestal
    };
    // Footing 2000 x 1600 at (5000, 3000).
    const std::vector<Case> cases = {
        {"round 400", 0, 400, 0, 0, 4750, 2750, 500, 500},
        {"bmc 0 square, against the low y edge", 400, 0, 0, 1, 4750, 2750, 500, 500},
        {"300 x 500 against the high x edge", 300, 500, 2, 0, 4800, 2700, 400, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LibraryState s = plan({node(5000, 3000, "C1", c.hmc, c.bmc)});
        s.MongDon_CocVe = {footingType("M1")};
        s.MongDon_CocVe[0].LechTrucX = c.lechX;
        s.MongDon_CocVe[0].LechTrucY = c.lechY;
        s.MangMongDon_CocVe = {placement(5000, 3000, "M1")};
        cad::Document doc;
        VeMongDonTrenMatBang(s, doc);
        const cad::RectData* p = pedestal(doc);
        ASSERT_NE(p, nullptr);
        EXPECT_DOUBLE_EQ(p->corner.x, c.px);
        EXPECT_DOUBLE_EQ(p->corner.y, c.py);
        EXPECT_DOUBLE_EQ(p->width, c.pw);
        EXPECT_DOUBLE_EQ(p->height, c.ph);
        // The column itself (the pedestal less 50 each side) lies inside the footing.
        const KGiaoDam_Mong& b = s.MangGiaoDam_Mong[0][0];
        EXPECT_GE(p->corner.x + 50, b.Xgoc - 1e-9);
        EXPECT_GE(p->corner.y + 50, b.YGoc - 1e-9);
        EXPECT_LE(p->corner.x + p->width - 50, b.Xgoc + 2000 + 1e-9);
        EXPECT_LE(p->corner.y + p->height - 50, b.YGoc + 1600 + 1e-9);
    }
}

TEST(MongTrenMatBang, APlacementWithoutNodeHasNoPedestalEvenAfterOneWithIt) {
    LibraryState s = plan({node(0, 0, "C1")});
    s.MongDon_CocVe = {footingType("M1")};
    s.MangMongDon_CocVe = {placement(0, 0, "M1"), placement(9000, 0, "M1")};
    cad::Document doc;
    VeMongDonTrenMatBang(s, doc);
    EXPECT_EQ(s.MangMongDon_CocVe[1].IDNutCot, -1);
    // One pedestal (the first placement's); the second has its outline, no pedestal, no slope edges.
    EXPECT_EQ(entities(doc, cad::EntityKind::Rect, "Bao", 0).size(), 1u);
    EXPECT_EQ(entities(doc, cad::EntityKind::Line, "Bao", 0).size(), 8u + 4u);
}

// A tie beam 220 wide running along y across the bottom side of the footing at (5000, 3000).
KNhipDamSan tieBeam(bool downwards, double leftEndY = 1000, double rightEndY = 1000) {
    KNhipDamSan n;
    // Outline lines at x 4890 and 5110 from y 1000 to 2500 (the side is at y 2200).
    const double xl = downwards ? 5110 : 4890;
    const double xr = downwards ? 4890 : 5110;
    n.DiemDauBaoTrai = {xl, leftEndY, 0};
    n.DiemCuoiBaoTrai = {xl, 2500, 0};
    n.DiemDauBaoPhai = {xr, rightEndY, 0};
    n.DiemCuoiBaoPhai = {xr, 2500, 0};
    if (downwards) {
        std::swap(n.DiemDauBaoTrai, n.DiemCuoiBaoTrai);
        std::swap(n.DiemDauBaoPhai, n.DiemCuoiBaoPhai);
    }
    return n;
}

TEST(MongTrenMatBang, TieBeamsBreakTheSideTheyCross) {
    for (const bool downwards : {false, true}) {
        SCOPED_TRACE(downwards ? "right to left" : "left to right");
        LibraryState s = plan({node(5000, 3000, "C1")});
        s.MongDon_CocVe = {footingType("M1")};
        s.MangMongDon_CocVe = {placement(5000, 3000, "M1")};
        s.CacMatBangKetCau.MBKC[0].CacNhipDam.CacNhipDamSan = {tieBeam(downwards)};
        cad::Document doc;
        VeMongDonTrenMatBang(s, doc);
        const KGiaoDam_Mong& b = s.MangGiaoDam_Mong[0][0];
        ASSERT_TRUE(b.CoCat);
        EXPECT_DOUBLE_EQ(b.X1, 4890);
        EXPECT_DOUBLE_EQ(b.Y1, 2200);
        EXPECT_DOUBLE_EQ(b.X2, 5110);
        EXPECT_DOUBLE_EQ(b.Y2, 2200);
        for (int k = 1; k < 4; ++k) EXPECT_FALSE(s.MangGiaoDam_Mong[0][static_cast<std::size_t>(k)].CoCat);
        // The bottom side in two pieces: 4 + 1 sides and 4 slope edges; the lean line broken too.
        EXPECT_EQ(entities(doc, cad::EntityKind::Line, "Bao", 0).size(), 9u);
        const auto lean = entities(doc, cad::EntityKind::Line, "Bao", 9);
        ASSERT_EQ(lean.size(), 5u);
        const cad::LineData* l1 = lean[0]->as<cad::LineData>();
        const cad::LineData* l2 = lean[1]->as<cad::LineData>();
        EXPECT_DOUBLE_EQ(l1->start.x, 3900);
        EXPECT_DOUBLE_EQ(l1->end.x, 4890);
        EXPECT_DOUBLE_EQ(l1->end.y, 2100);
        EXPECT_DOUBLE_EQ(l2->start.x, 5110);
        EXPECT_DOUBLE_EQ(l2->end.x, 6100);
    }
    // A beam ending short of the side with one outline line does not break it.
    LibraryState s = plan({node(5000, 3000, "C1")});
    s.MongDon_CocVe = {footingType("M1")};
    s.MangMongDon_CocVe = {placement(5000, 3000, "M1")};
    KNhipDamSan shortOne = tieBeam(false);
    shortOne.DiemCuoiBaoTrai.Y = 2100;
    s.CacMatBangKetCau.MBKC[0].CacNhipDam.CacNhipDamSan = {shortOne, tieBeam(false)};
    cad::Document doc;
    VeMongDonTrenMatBang(s, doc);
    // ... but the next span that crosses with both lines does.
    EXPECT_TRUE(s.MangGiaoDam_Mong[0][0].CoCat);
    s.CacMatBangKetCau.MBKC[0].CacNhipDam.CacNhipDamSan = {shortOne};
    cad::Document doc2;
    VeMongDonTrenMatBang(s, doc2);
    EXPECT_FALSE(s.MangGiaoDam_Mong[0][0].CoCat);
    EXPECT_EQ(entities(doc2, cad::EntityKind::Line, "Bao", 0).size(), 8u);
}

TEST(MongTrenMatBang, LabelLinesAndLeader) {
    struct Case {
        const char* what;
        std::string group, mong, column;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        {"group and column", "M1", "Mong", "C1", {"M1", "C1"}},
        {"no group: the footing's own name", "@CHUADATTEN", "Móng đơn", "C1", {"Móng đơn", "C1"}},
        {"empty column name", "M1", "", "", {"M1"}},
        {"empty type name", "", "", "C1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LibraryState s = plan({node(5000, 3000, c.column)});
        s.MongDon_CocVe = {footingType("M1")};
        TMangMongDon_Coc p = placement(5000, 3000, "M1", c.group);
        p.TenMong = c.mong;
        s.MangMongDon_CocVe = {p};
        cad::Document doc;
        VeMongDonTrenMatBang(s, doc);
        const auto t = entities(doc, cad::EntityKind::Text);
        ASSERT_EQ(t.size(), c.texts.size());
        const auto leaders = entities(doc, cad::EntityKind::Polyline, "Text", 8);
        ASSERT_EQ(leaders.size(), c.texts.empty() ? 0u : 1u);
        if (c.texts.empty()) continue;
        // Leader from the upper-right corner (6000, 3800), h = 100, n = the longer text's characters, to a shelf
        // 2h above it; where the lower line (1.8h under it) stands over the lean concrete's line (100 above the
        // corner, to x = 6100) the shelf rises by quarters of h until that line keeps a fifth of its height clear
        // of it: 3.25h.
        const int n = std::max(soKyTu(c.texts[0]), c.texts.size() > 1 ? soKyTu(c.texts[1]) : 0);
        const bool over = c.texts.size() > 1 && doc.extentsOf(*t[1]).min.x < 6100 + 20;
        const double shelf = over ? 4125 : 4000;
        const auto& v = leaders[0]->as<cad::PolylineData>()->vertices;
        ASSERT_EQ(v.size(), 3u);
        EXPECT_DOUBLE_EQ(v[0].x, 6000);
        EXPECT_DOUBLE_EQ(v[0].y, 3800);
        EXPECT_DOUBLE_EQ(v[1].x, 6075);
        EXPECT_DOUBLE_EQ(v[1].y, shelf);
        EXPECT_DOUBLE_EQ(v[2].x, 6000 + (n - 1) * 100.0);
        EXPECT_DOUBLE_EQ(v[2].y, shelf);
        const double xm = (v[1].x + v[2].x) / 2;
        for (std::size_t i = 0; i < t.size(); ++i) {
            const cad::TextData* d = t[i]->as<cad::TextData>();
            EXPECT_EQ(d->text, c.texts[i]);
            EXPECT_EQ(t[i]->layer, "Text");
            EXPECT_EQ(t[i]->color, 4);
            EXPECT_DOUBLE_EQ(d->position.x, xm);
            // The two lines two text heights apart, clear of each other.
            EXPECT_DOUBLE_EQ(d->position.y, i == 0 ? shelf + 20 : shelf - 180);
            if (doc.extentsOf(*t[i]).min.x < 6100 + 20) { // over the lean concrete's line: clear of it
                EXPECT_GE(doc.extentsOf(*t[i]).min.y, 3900 + 20);
            }
            EXPECT_EQ(d->hAlign, cad::TextHAlign::Center);
            EXPECT_EQ(d->vAlign, cad::TextVAlign::Baseline);
        }
    }
}

// A label whose place over its footing's upper right corner is taken by a footing drawn after it (its outline
// and lean concrete line) goes where it is clear: every label a fifth of its height clear of every outline, its
// leader from a corner of its own footing.
TEST(MongTrenMatBang, LabelsKeepOffTheFootingsDrawnAfterThem) {
    LibraryState s = plan({node(5000, 3000, "COT-C1"), node(7400, 4600, "C2")});
    s.MongDon_CocVe = {footingType("M1")};
    s.MangMongDon_CocVe = {placement(5000, 3000, "M1", "MONG-A1"), placement(7400, 4600, "M1", "M2")};
    cad::Document doc;
    VeMongDonTrenMatBang(s, doc);
    for (const std::string& x : kp::testing::textsNearLines(doc, {"Bao"}, 0.2))
        ADD_FAILURE() << x;
    const auto leaders = entities(doc, cad::EntityKind::Polyline, "Text", 8);
    ASSERT_EQ(leaders.size(), 2u);
    // The footings' corners: 2000 x 1600 round their columns.
    const double corners[2][4] = {{4000, 6000, 2200, 3800}, {6400, 8400, 3800, 5400}};
    for (std::size_t i = 0; i < 2; ++i) {
        const cad::Point3& a = leaders[i]->as<cad::PolylineData>()->vertices.front();
        EXPECT_TRUE((a.x == corners[i][0] || a.x == corners[i][1]) && (a.y == corners[i][2] || a.y == corners[i][3]))
            << a.x << ", " << a.y;
    }
    // The first label could not stand over its upper right corner, where the second footing lies.
    const cad::Point3& a = leaders[0]->as<cad::PolylineData>()->vertices.front();
    EXPECT_FALSE(a.x == 6000 && a.y == 3800);
}

// A plan crowded with footings, each with a neighbour drawn after it over its upper right corner (pairs
// 2400 x 1600 apart on a grid): every label finds a place clear of every outline and of every other label, as
// the search against the whole plan finds it, however many footings the plan holds.
TEST(MongTrenMatBang, LabelsOfACrowdedPlanStandClearOfEveryOutlineAndLabel) {
    std::vector<KNutGiaoTruc> nodes;
    std::vector<TMangMongDon_Coc> placed;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            for (int k = 0; k < 2; ++k) {
                const double x = 9000.0 * i + 2400 * k, y = 8000.0 * j + 1600 * k;
                // Names long enough for a label over the upper right corner to reach the pair.
                nodes.push_back(node(x, y, "COT-C" + std::to_string(nodes.size() + 1)));
                placed.push_back(placement(x, y, "M1", "MONG-A" + std::to_string(placed.size() + 1)));
            }
    LibraryState s = plan(nodes);
    s.CacMatBangKetCau.CaoChu_MBKC = 200; // labels as long as a footing is wide: they meet each other's places
    s.MongDon_CocVe = {footingType("M1")};
    s.MangMongDon_CocVe = placed;
    cad::Document doc;
    VeMongDonTrenMatBang(s, doc);
    std::vector<std::string> faults = kp::testing::textsNearLines(doc, {"Bao"}, 0.2);
    for (std::string& f : kp::testing::textsNearTexts(doc, 0.2)) faults.push_back(std::move(f));
    for (std::size_t i = 0; i < faults.size() && i < 10; ++i) ADD_FAILURE() << faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " labels in the way";
    EXPECT_EQ(entities(doc, cad::EntityKind::Polyline, "Text", 8).size(), placed.size());
    // Every first footing of a pair has its label moved off its upper right corner, where its pair lies.
    const auto leaders = entities(doc, cad::EntityKind::Polyline, "Text", 8);
    for (std::size_t i = 0; i < leaders.size(); i += 2) {
        const cad::Point3& a = leaders[i]->as<cad::PolylineData>()->vertices.front();
        const KNutGiaoTruc& n = nodes[i];
        EXPECT_FALSE(a.x == n.X + 1000 && a.y == n.Y + 800) << "label " << i << " over its pair";
    }
}

// The footings tell their progress after each footing drawn and each label placed (2 parts each), in order,
// ending with every part done; told to stop, they end at once, the footings after it not drawn.
TEST(MongTrenMatBang, TellsItsProgressFootingByFootingAndStopsWhenTold) {
    std::vector<KNutGiaoTruc> nodes;
    std::vector<TMangMongDon_Coc> placed;
    for (int i = 0; i < 10; ++i) {
        nodes.push_back(node(6000.0 * i, 0, "C" + std::to_string(i + 1)));
        placed.push_back(placement(6000.0 * i, 0, "M1"));
    }
    const LibraryState start = [&] {
        LibraryState s = plan(nodes);
        s.MongDon_CocVe = {footingType("M1")};
        s.MangMongDon_CocVe = placed;
        return s;
    }();
    const long long parts = 2 * static_cast<long long>(placed.size());
    LibraryState s = start;
    cad::Document whole;
    std::vector<long long> told;
    VeMongDonTrenMatBang(s, whole, [&](long long phan, long long tong) {
        EXPECT_EQ(tong, parts);
        told.push_back(phan);
        return true;
    });
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), parts);
    // At least once for each footing drawn and each label placed.
    for (long long k = 1; k <= parts; ++k)
        EXPECT_NE(std::find(told.begin(), told.end(), k), told.end()) << k;
    for (const long long stopAt : {1LL, parts / 4, parts / 2 + 1, parts - 1}) {
        SCOPED_TRACE(stopAt);
        LibraryState t = start;
        cad::Document doc;
        long long asked = 0, last = 0;
        VeMongDonTrenMatBang(t, doc, [&](long long phan, long long) {
            ++asked;
            last = phan;
            return phan < stopAt;
        });
        EXPECT_EQ(last, stopAt) << "nothing asked after the stop";
        if (stopAt <= static_cast<long long>(placed.size()))
            EXPECT_LT(doc.count(), whole.count()) << "the footings after the stop are not drawn";
    }
}

TEST(MongTrenMatBang, MatchedNodesWithoutSectionTakeTheirColumns) {
    LibraryState s = plan({node(0, 0, "C1", 0, 0), node(6000, 0, "C2", 0, 0)});
    // C1 has column data (its lowest storey 300 x 500 with two bars and a stirrup); C2 only its model section.
    KCOT c1;
    c1.tencot = "C1";
    KmcThepCot sec;
    sec.hmc = 300;
    sec.bmc = 500;
    sec.sthep = 2;
    sec.Thep = {KThep{}, KThep{}, KThep{}};
    sec.Thep[1].dk = 20;
    sec.Thep[2].dk = 20;
    c1.MCthep = {KmcThepCot{}, sec};
    s.DuLieuCotVe.mtcot = {KCOT{}, c1};
    KNutGiaoTruc& n2 = s.CacMatBangKetCau.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc[1];
    n2.TietDienCot.KieuTietDien = 1;
    n2.TietDienCot.B = 450;
    s.MongDon_CocVe = {footingType("M1")};
    s.MangMongDon_CocVe = {placement(0, 0, "M1"), placement(6000, 0, "M1")};
    cad::Document doc;
    VeMongDonTrenMatBang(s, doc);
    const auto& nodes = s.CacMatBangKetCau.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc;
    EXPECT_EQ(nodes[0].MCthepCot, sec);
    EXPECT_DOUBLE_EQ(nodes[1].MCthepCot.bmc, 450);
    EXPECT_DOUBLE_EQ(nodes[1].MCthepCot.hmc, 0);
    EXPECT_EQ(nodes[1].MCthepCot.sthep, 0);
    EXPECT_EQ(entities(doc, cad::EntityKind::Rect, "Bao", 0).size(), 2u);
}

} // namespace
} // namespace kp::drawing::mong
