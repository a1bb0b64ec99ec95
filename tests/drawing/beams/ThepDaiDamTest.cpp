#include "drawing/beams/ThepDaiDam.h"

#include "drawing/beams/GhiChuThep.h"

#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using kp::drawing::TrangThaiVeDam;

namespace {

constexpr double c = 25;

kp::KThepDC bar(int SH, int span0, double td0, int span1, double td1) {
    kp::KThepDC b;
    b.SH = SH;
    b.Lop = 1;
    b.ST = 2;
    b.DK = 16;
    b.ktt = 1;
    b.TDThep = {kp::KTDThep{span0, td0}, kp::KTDThep{span1, td1}};
    return b;
}

kp::KThDaiMC zone(int SH, double UD, int span0, double td0, int span1, double td1) {
    kp::KThDaiMC z;
    z.SH = SH;
    z.DK = 8;
    z.UD = UD;
    z.TDThep = {kp::KTDThep{span0, td0}, kp::KTDThep{span1, td1}};
    return z;
}

// Spans of the given lengths, 220 x h, tops at the base level; supports with 300 columns centred on the axes
// (both widths 0 with `noColumns`); axes from 0.
struct Beam {
    kp::Kdamlt b;
    TrangThaiVeDam st;
    Beam(std::vector<double> spans, double h = 500, bool noColumns = false) {
        b.LopBVDam = c;
        b.sonhip = static_cast<int>(spans.size());
        st.ToaDoGoi = {0};
        for (double L : spans) {
            kp::KNhip sp;
            sp.ChieuDaiNhip = L;
            sp.LoaiTietDien.Rong = 220;
            sp.LoaiTietDien.Cao = h;
            b.Nhip.push_back(sp);
            st.ToaDoGoi.push_back(st.ToaDoGoi.back() + L);
        }
        for (std::size_t k = 0; k <= spans.size(); ++k) {
            kp::Kgoi g;
            if (!noColumns) {
                g.bgt = g.bgd = 300;
                g.dxgt = g.dxgd = 150;
            }
            b.Goi.push_back(g);
        }
    }
};

// Vertical lines of stirrups (on "Steel", from the stirrup top to its bottom) by x.
std::vector<double> stirrupLines(const cad::Document& doc) {
    std::vector<double> xs;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* l = doc.item(i).as<cad::LineData>(); l && doc.item(i).layer == "Steel" && l->start.x == l->end.x)
            xs.push_back(l->start.x);
    return xs;
}

// A zone is filled from its start at its spacing: a stirrup at the start and one every spacing while within
// the zone, wherever in the span it lies.
TEST(ThepDaiDam, StirrupLinesOfAZone) {
    struct Case {
        const char* name;
        double from, to, UD;
        std::size_t lines;
    };
    const Case cases[] = {
        {"left half", 100, 1100, 150, 7},
        {"ending past 0.8 L", 3900, 4900, 150, 7},
        {"exactly its spacing long", 100, 250, 150, 2},
        {"shorter than its spacing", 100, 200, 150, 1},
        {"spacing 0.01", 100, 1100, 0.01, 0},
    };
    for (const Case& cs : cases) {
        Beam k({6000});
        k.b.ThDai = {zone(3, cs.UD, 1, cs.from, 1, cs.to)};
        cad::Document doc;
        kp::drawing::VeThepDaiDam(doc, k.st, k.b, 0);
        const auto xs = stirrupLines(doc);
        ASSERT_EQ(xs.size(), cs.lines) << cs.name;
        for (std::size_t j = 0; j < xs.size(); ++j)
            EXPECT_NEAR(xs[j], cs.from + j * cs.UD, 1e-9) << cs.name;
        if (!xs.empty()) {
            const auto& l = *doc.item(0).as<cad::LineData>();
            EXPECT_DOUBLE_EQ(l.start.y, -30) << cs.name;
            EXPECT_DOUBLE_EQ(l.end.y, -30 - 500 + 60) << cs.name;
            EXPECT_EQ(doc.item(0).color, 0);
        }
    }
}

// Every secondary beam's hangers are drawn once, on either side or both, inside a zone or past it, with ticks,
// a line through the ticks and a callout of their count; the zone is broken around them, so that the lines
// drawn are the zone's stirrups outside the hangers' stretch and the hangers.
TEST(ThepDaiDam, HangerStirrupsAtSecondaryBeams) {
    struct Case {
        const char* name;
        double dx;
        int left, right;
        std::vector<double> hangers; // x of the hanger lines
        const char* callout;
        std::size_t lines; // vertical steel lines: zone stirrups and hangers
    };
    // The zone from 1000 to 5000 at 150 alone: 27 stirrups, the last at 4900.
    const std::vector<Case> cases = {
        {"both sides", 3000, 2, 2, {2850, 2800, 3150, 3200}, "4%%c10a50", 27 - 3 + 4}, // 2800 .. 3200 free
        {"right only", 3000, 0, 2, {3150, 3200}, "2%%c10a50", 27 - 2 + 2},             // 2900 .. 3200 free
        {"left only", 3000, 2, 0, {2850, 2800}, "2%%c10a50", 27 - 3 + 2},              // 2800 .. 3100 free
        {"220 past the zone", 5220, 2, 2, {5070, 5020, 5370, 5420}, "4%%c10a50", 27 + 4},
    };
    for (const Case& cs : cases) {
        Beam k({6000});
        kp::KDamPhu dp;
        dp.dx = cs.dx;
        dp.bdp = 200;
        dp.ThepGC = {cs.left, cs.right, 10, 50};
        k.b.Nhip[0].damphu = {dp};
        k.b.ThDai = {zone(3, 150, 1, 1000, 1, 5000)};
        cad::Document doc;
        kp::drawing::VeThepDaiDam(doc, k.st, k.b, 0);
        std::vector<double> ticks;
        int through = 0;
        std::vector<std::string> texts;
        for (int i = 0; i < doc.count(); ++i) {
            const cad::Entity& e = doc.item(i);
            if (const auto* l = e.as<cad::LineData>(); l && e.layer == "Text" && e.color == 1) {
                if (l->start.y == l->end.y)
                    ++through;
                else
                    ticks.push_back((l->start.x + l->end.x) / 2);
            }
            if (const auto* t = e.as<cad::TextData>()) texts.push_back(t->text);
        }
        EXPECT_EQ(ticks, cs.hangers) << cs.name;
        const auto xs = stirrupLines(doc);
        EXPECT_EQ(xs.size(), cs.lines) << cs.name;
        // Each hanger stands from the stirrup top to its bottom; no zone stirrup stands among the hangers.
        const double lo = *std::min_element(cs.hangers.begin(), cs.hangers.end());
        const double hi = *std::max_element(cs.hangers.begin(), cs.hangers.end());
        for (double x : cs.hangers) EXPECT_EQ(std::count(xs.begin(), xs.end(), x), 1) << cs.name << " hanger at " << x;
        for (double x : xs)
            EXPECT_FALSE(x > lo && x < hi && std::find(cs.hangers.begin(), cs.hangers.end(), x) == cs.hangers.end())
                << cs.name << " stirrup at " << x;
        EXPECT_EQ(through, 1) << cs.name;
        EXPECT_EQ(texts, (std::vector<std::string>{"3", cs.callout})) << cs.name;
    }
}

// The tick level is lowered by 120 when half the start span's depth is 300 or more and below 500.
TEST(ThepDaiDam, HangerTickLevelByDepth) {
    for (double h : {700.0, 600.0, 1000.0}) {
        Beam k({6000}, h);
        kp::KDamPhu dp;
        dp.dx = 3000;
        dp.bdp = 200;
        dp.ThepGC = {1, 1, 10, 50};
        k.b.Nhip[0].damphu = {dp};
        k.b.ThDai = {zone(3, 150, 1, 1000, 1, 5000)};
        cad::Document doc;
        kp::drawing::VeThepDaiDam(doc, k.st, k.b, 0);
        const double m = -30, J = m - h + 60;
        const double r = (m + J) / 2 - (h / 2 >= 300 && h / 2 < 500 ? 120 : 0);
        int found = 0;
        for (int i = 0; i < doc.count(); ++i)
            if (const auto* l = doc.item(i).as<cad::LineData>(); l && doc.item(i).color == 1 && l->start.y != l->end.y) {
                EXPECT_DOUBLE_EQ((l->start.y + l->end.y) / 2, r) << h;
                ++found;
            }
        EXPECT_EQ(found, 2) << h;
    }
}

TEST(ThepDaiDam, SectionListOfAnUnchangingSpanIsOneSection) {
    Beam k({6000});
    k.b.ThepTren = {bar(1, 1, 0, 1, 6000)};
    k.b.ThepDuoi = {bar(2, 1, 0, 1, 6000)};
    k.b.ThDai = {zone(3, 150, 1, 0, 1, 6000)};
    ASSERT_TRUE(kp::drawing::LapMatCatDam(k.st, k.b));
    ASSERT_EQ(k.b.GhiTenMC.size(), 3u);
    EXPECT_EQ(k.b.GhiTenMC[0], (kp::KTenMC{1, 151}));
    EXPECT_EQ(k.b.GhiTenMC[1], (kp::KTenMC{1, 3000}));
    EXPECT_EQ(k.b.GhiTenMC[2], (kp::KTenMC{1, 5849}));
    EXPECT_EQ(k.b.smcthep, 1);
    ASSERT_EQ(k.b.mcthep.size(), 1u);
    EXPECT_EQ(k.b.mcthep[0].tenmc, "1");
    EXPECT_EQ(k.b.mcthep[0].Nhip, 1);
    EXPECT_EQ(k.b.mcthep[0].theptrenmc, std::vector<int>{0});
    EXPECT_EQ(k.b.mcthep[0].ThepCauTao, -1);
    EXPECT_EQ(k.st.SoTenMCTiep, 2);

    // One pair of labels, at the middle, below and above mid-depth.
    cad::Document doc;
    kp::drawing::VeTenMatCatDam(doc, k.st, k.b, 0);
    ASSERT_EQ(doc.count(), 2);
    const double h = 150;
    const auto& below = *doc.item(0).as<cad::TextData>();
    const auto& above = *doc.item(1).as<cad::TextData>();
    EXPECT_EQ(below.text, "1|");
    EXPECT_EQ(above.text, "1|");
    EXPECT_DOUBLE_EQ(below.position.x, 3000 - h / 2);
    EXPECT_DOUBLE_EQ(below.position.y, -250 - 200 - 250 - 2 * h);
    EXPECT_DOUBLE_EQ(above.position.y, -250 + 200 + 250 + h);
    EXPECT_EQ(below.style, "DTHoa");
    EXPECT_DOUBLE_EQ(below.height, h);
    EXPECT_EQ(doc.item(0).layer, "Text");
    EXPECT_EQ(doc.item(0).color, 4);
}

// A section label whose place a callout holds (a bar's callout under the beam, its text where the label
// would stand), or inside a deep beam's depth, moves away from the beam to the first place a fifth of a text
// height clear of the callout's text, its leader and bubble and the span's faces; a free label stays.
TEST(ThepDaiDam, SectionLabelsMoveClearOfCalloutsAndFaces) {
    struct Case {
        const char* name;
        double h;          // the span's depth
        bool calloutBelow; // a callout's shelf and text where the lower label stands
        bool belowMoves, aboveMoves;
    };
    const std::vector<Case> cases = {
        {"free", 500, false, false, false},
        {"callout under the beam", 500, true, true, false},
        {"deep beam: labels inside the depth", 1600, false, true, true},
        {"deep beam and a callout", 1600, true, true, true},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        Beam k({6000}, cs.h);
        k.b.ThepTren = {bar(1, 1, 0, 1, 6000)};
        k.b.ThepDuoi = {bar(2, 1, 0, 1, 6000)};
        k.b.ThDai = {zone(3, 150, 1, 0, 1, 6000)};
        ASSERT_TRUE(kp::drawing::LapMatCatDam(k.st, k.b));
        const double H = k.st.CaoChuVe, mid = -cs.h / 2;
        const double yBelow = mid - 200 - 250 - 2 * 1.5 * H, yAbove = mid + 200 + 250 + 1.5 * H;
        cad::Document doc;
        if (cs.calloutBelow)
            kp::drawing::VeGhiChuThep(doc, k.st, "2", "2%%c20", 3100, -cs.h + 30, -370, 0, 0, 0, 0,
                                      yBelow + 10 - (-cs.h + 30));
        const int labels = doc.count();
        kp::drawing::VeTenMatCatDam(doc, k.st, k.b, 0);
        ASSERT_EQ(doc.count(), labels + 2);
        const auto& below = *doc.item(labels).as<cad::TextData>();
        const auto& above = *doc.item(labels + 1).as<cad::TextData>();
        EXPECT_EQ(below.position.y < yBelow, cs.belowMoves) << below.position.y;
        EXPECT_EQ(above.position.y > yAbove, cs.aboveMoves) << above.position.y;
        EXPECT_LE(below.position.y, yBelow);
        EXPECT_GE(above.position.y, yAbove);
        for (const int i : {labels, labels + 1}) {
            const cad::Extents x = doc.extentsOf(doc.item(i));
            // Outside the depth, clear of its faces.
            EXPECT_TRUE(x.min.y > 0.2 * H || x.max.y < -cs.h - 0.2 * H) << x.min.y << " " << x.max.y;
            for (int j = 0; j < labels; ++j) {
                cad::Extents o = doc.extentsOf(doc.item(j));
                o.min.x -= 0.2 * H, o.min.y -= 0.2 * H, o.max.x += 0.2 * H, o.max.y += 0.2 * H;
                EXPECT_FALSE(x.min.x < o.max.x && x.max.x > o.min.x && x.min.y < o.max.y && x.max.y > o.min.y)
                    << "label at " << x.min.y << " meets the callout's entity " << j;
            }
        }
    }
}

// Equal sections anywhere in the beam share the first one's number; the count goes on without a gap.
TEST(ThepDaiDam, EqualSectionsShareANumber) {
    Beam k({6000, 6000});
    k.b.ThepDuoi = {bar(9, 1, 0, 2, 6000)};
    k.b.ThepTren = {bar(1, 1, 0, 1, 1500),    // span 1 start
                    bar(3, 1, 5000, 1, 6000), // span 1 end
                    bar(1, 2, 100, 2, 1500),  // span 2 start: another bar of mark 1
                    bar(4, 2, 2500, 2, 3500), // span 2 middle
                    bar(5, 2, 5000, 2, 6000)};
    k.b.ThepCT = {bar(7, 2, 0, 2, 6000)};
    k.b.ThDai = {zone(3, 150, 1, 0, 2, 6000)};
    k.st.SoTenMCTiep = 1;
    ASSERT_TRUE(kp::drawing::LapMatCatDam(k.st, k.b));
    std::vector<int> numbers;
    for (const kp::KTenMC& m : k.b.GhiTenMC) numbers.push_back(m.TenMC);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 1, 4, 5}));
    EXPECT_EQ(k.b.smcthep, 5);
    ASSERT_EQ(k.b.mcthep.size(), 5u);
    EXPECT_EQ(k.b.mcthep[0].theptrenmc, std::vector<int>{0}) << "the first section of the number";
    EXPECT_EQ(k.b.mcthep[0].ThepCauTao, -1);
    EXPECT_EQ(k.b.mcthep[3].theptrenmc, std::vector<int>{3});
    EXPECT_EQ(k.b.mcthep[3].ThepCauTao, 0);
    EXPECT_EQ(k.b.mcthep[4].tenmc, "5");
    EXPECT_EQ(k.st.SoTenMCTiep, 6);

    // Span 1 has three numbers: three pairs of labels; the start one 400 in, the end one 200 back.
    cad::Document doc;
    kp::drawing::VeTenMatCatDam(doc, k.st, k.b, 0);
    std::vector<std::string> texts;
    std::vector<double> xs;
    for (int i = 0; i < doc.count(); i += 2) {
        texts.push_back(doc.item(i).as<cad::TextData>()->text);
        xs.push_back(doc.item(i).as<cad::TextData>()->position.x + 75);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1|", "2|", "3|", "1|", "4|", "5|"}));
    EXPECT_DOUBLE_EQ(xs[0], 151 + 400);
    EXPECT_DOUBLE_EQ(xs[2], 5849 - 200);
}

TEST(ThepDaiDam, SectionsBesideSupportsWithoutColumns) {
    Beam k({5000}, 500, true);
    k.b.ThepTren = {bar(1, 1, 0, 1, 5000)};
    k.b.ThepDuoi = {bar(2, 1, 0, 1, 5000)};
    k.b.ThDai = {zone(3, 150, 1, 0, 1, 5000)};
    ASSERT_TRUE(kp::drawing::LapMatCatDam(k.st, k.b));
    EXPECT_DOUBLE_EQ(k.b.GhiTenMC[0].KC, 100);
    EXPECT_DOUBLE_EQ(k.b.GhiTenMC[2].KC, 5000 - 101);
}

// A section in no stirrup zone: the message once, the section list and the next number as they were.
TEST(ThepDaiDam, AGapInTheZonesKeepsTheSectionList) {
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scope{notes};
    Beam k({6000, 6000});
    k.b.ThepTren = {bar(1, 1, 0, 2, 6000)};
    k.b.ThepDuoi = {bar(2, 1, 0, 2, 6000)};
    k.b.ThDai = {zone(3, 150, 1, 0, 1, 6000), zone(4, 150, 2, 2000, 2, 6000)};
    k.b.GhiTenMC = {{7, 1.0}};
    k.b.smcthep = 1;
    k.b.mcthep = {kp::KMCThep{}};
    k.b.mcthep[0].tenmc = "7";
    k.st.SoTenMCTiep = 7;
    const kp::Kdamlt before = k.b;
    EXPECT_FALSE(kp::drawing::LapMatCatDam(k.st, k.b));
    EXPECT_EQ(notes.count("Thông số thép đai sai! Xin kiểm tra lại số liệu."), 1);
    EXPECT_EQ(notes.messages().size(), 1u);
    EXPECT_EQ(k.b, before);
    EXPECT_EQ(k.st.SoTenMCTiep, 7);
    // The labels then come from the list as it was: too short for the spans, so none.
    cad::Document doc;
    kp::drawing::VeTenMatCatDam(doc, k.st, k.b, 0);
    EXPECT_EQ(doc.count(), 0);
}

// Bars of one mark are alike in a section only when they are drawn alike: as many bars, in the same layer
// and place.
TEST(ThepDaiDam, BarListsCompareByIndexOrByWhatTheSectionShows) {
    std::vector<kp::KThepDC> bars = {bar(1, 1, 0, 1, 1), bar(1, 1, 0, 1, 1), bar(2, 1, 0, 1, 1),
                                     bar(1, 1, 0, 1, 1), bar(1, 1, 0, 1, 1), bar(1, 1, 0, 1, 1)};
    bars[3].ST = 3;  // one bar more
    bars[4].VT = 2;  // another place in the layer
    bars[5].Lop = 2; // another layer
    EXPECT_TRUE(kp::drawing::SoSanhThepMC(bars, 0, {}, {}));
    EXPECT_TRUE(kp::drawing::SoSanhThepMC(bars, 2, {0, 2}, {1, 2}));
    EXPECT_FALSE(kp::drawing::SoSanhThepMC(bars, 2, {0, 2}, {0, 1}));
    EXPECT_TRUE(kp::drawing::SoSanhThepMC(bars, 1, {0, 2}, {0, 1})) << "only the first n positions";
    for (int other : {3, 4, 5})
        EXPECT_FALSE(kp::drawing::SoSanhThepMC(bars, 1, {0}, {other})) << other;
}

// The support bars at the two ends of a span share a mark; one bar more at the start gives the start its own
// section, and the end keeps the section of the bars it has.
TEST(ThepDaiDam, ABarAddedAtOneEndShowsInThatEndsSectionOnly) {
    Beam k({6000});
    k.b.ThepDuoi = {bar(9, 1, 0, 1, 6000)};
    k.b.ThepTren = {bar(1, 1, -150, 1, 1500), bar(1, 1, 4500, 1, 6150)};
    k.b.ThDai = {zone(3, 150, 1, 0, 1, 6000)};
    k.st.SoTenMCTiep = 1;
    ASSERT_TRUE(kp::drawing::LapMatCatDam(k.st, k.b));
    EXPECT_EQ(k.b.GhiTenMC[0].TenMC, k.b.GhiTenMC[2].TenMC) << "alike ends share one section";

    k.b.ThepTren[0].ST = 3;
    k.st.SoTenMCTiep = 1;
    ASSERT_TRUE(kp::drawing::LapMatCatDam(k.st, k.b));
    std::vector<int> numbers;
    for (const kp::KTenMC& m : k.b.GhiTenMC)
        numbers.push_back(m.TenMC);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(k.b.mcthep.size(), 3u);
    EXPECT_EQ(k.b.mcthep[0].theptrenmc, std::vector<int>{0});
    EXPECT_EQ(k.b.mcthep[2].theptrenmc, std::vector<int>{1});
    EXPECT_EQ(k.b.ThepTren[static_cast<std::size_t>(k.b.mcthep[0].theptrenmc[0])].ST, 3);
    EXPECT_EQ(k.b.ThepTren[static_cast<std::size_t>(k.b.mcthep[2].theptrenmc[0])].ST, 2);
}

} // namespace
