#include "drawing/beams/KhungDam.h"
#include "drawing/beams/ThepDam.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using kp::drawing::TrangThaiVeDam;
using kp::drawing::VeThepDam;

namespace {

constexpr double X0 = 1000; // first support axis
constexpr double c = 25;    // cover
constexpr double s = 30;    // distance between bar layers

kp::KThepDC bar(int SH, int Lop, int ST, int DK, int ktt, int span0, double td0, int span1, double td1) {
    kp::KThepDC b;
    b.SH = SH;
    b.Lop = Lop;
    b.ST = ST;
    b.DK = DK;
    b.ktt = ktt;
    b.TDThep = {kp::KTDThep{span0, td0}, kp::KTDThep{span1, td1}};
    return b;
}

// Spans 6000 and 4000 (axes at 1000, 7000, 11000), 220 x 500 with their tops at the base level 0, columns
// 300 wide below; one stirrup zone; bars added by the tests.
kp::Kdamlt twoSpans() {
    kp::Kdamlt b;
    b.Ten = "D1";
    b.LopBVDam = c;
    b.sonhip = 2;
    for (double L : {6000.0, 4000.0}) {
        kp::KNhip sp;
        sp.ChieuDaiNhip = L;
        sp.LoaiTietDien.Rong = 220;
        sp.LoaiTietDien.Cao = 500;
        b.Nhip.push_back(sp);
    }
    for (int k = 0; k < 3; ++k) {
        kp::Kgoi g;
        g.bgt = g.bgd = 300;
        g.dxgt = g.dxgd = 150;
        b.Goi.push_back(g);
    }
    kp::KThDaiMC z;
    z.DK = 8;
    z.UD = 150;
    z.TDThep = {kp::KTDThep{1, 100}, kp::KTDThep{1, 1500}};
    b.ThDai.push_back(z);
    return b;
}

std::vector<const cad::PolylineData*> steel(const cad::Document& doc) {
    std::vector<const cad::PolylineData*> out;
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).layer == "Steel")
            if (const auto* p = doc.item(i).as<cad::PolylineData>()) {
                EXPECT_EQ(doc.item(i).color, 0);
                out.push_back(p);
            }
    return out;
}

// One callout as drawn: its leader (from the bar, the knee, the shelf's end), its marks and descriptions.
struct Callout {
    cad::Point3 at, knee, end;
    std::vector<std::string> marks, texts;
    double shelf() const { return end.x - knee.x; }
};

// The callouts in drawing order: each starts with its leader polyline on "Text".
std::vector<Callout> callouts(const cad::Document& doc) {
    std::vector<Callout> out;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (const auto* p = e.as<cad::PolylineData>(); p && e.layer == "Text" && p->vertices.size() == 3) {
            out.push_back({p->vertices[0], p->vertices[1], p->vertices[2], {}, {}});
        } else if (const auto* t = e.as<cad::TextData>(); t && !out.empty()) {
            (e.layer == "Axis" ? out.back().marks : out.back().texts).push_back(t->text);
        }
    }
    return out;
}

void expectPoints(const cad::PolylineData& p, const std::vector<std::pair<double, double>>& pts,
                  const std::string& what) {
    ASSERT_EQ(p.vertices.size(), pts.size()) << what;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        EXPECT_NEAR(p.vertices[i].x, pts[i].first, 1e-9) << what << " vertex " << i;
        EXPECT_NEAR(p.vertices[i].y, pts[i].second, 1e-9) << what << " vertex " << i;
    }
}

struct Drawn {
    cad::Document doc;
    TrangThaiVeDam st;
};

void draw(Drawn& d, kp::Kdamlt b) { VeThepDam(d.doc, d.st, b, X0, 0.0); }

// A beam without bottom bars, top bars, stirrup zones or spans gets nothing at all.
TEST(ThepDam, NothingWithoutBarsZonesOrSpans) {
    kp::Kdamlt full = twoSpans();
    full.ThepDuoi = {bar(1, 1, 2, 20, 1, 1, 25, 2, 3975)};
    full.ThepTren = {bar(2, 1, 2, 18, 1, 1, 25, 2, 3975)};
    struct Case {
        const char* name;
        void (*strip)(kp::Kdamlt&);
    };
    const Case cases[] = {
        {"no bottom bar", [](kp::Kdamlt& b) { b.ThepDuoi.clear(); }},
        {"no top bar", [](kp::Kdamlt& b) { b.ThepTren.clear(); }},
        {"no stirrup zone", [](kp::Kdamlt& b) { b.ThDai.clear(); }},
        {"no span", [](kp::Kdamlt& b) { b.sonhip = 0; }},
    };
    for (const Case& c : cases) {
        kp::Kdamlt b = full;
        c.strip(b);
        Drawn d;
        draw(d, b);
        EXPECT_EQ(d.doc.count(), 0) << c.name;
    }
    Drawn d;
    draw(d, full);
    EXPECT_EQ(steel(d.doc).size(), 2u);
    EXPECT_EQ(d.st.ToaDoGoi, (std::vector<double>{1000, 7000, 11000}));
}

// The vertex tables of both families. Bars of layer 2 from beam end to beam end (drawn ends pulled in by
// (s - c)·2 = 10), anchorage legs of 400 and 300; the leg ends lie at y ± lneo ∓ (s - c)·3.
TEST(ThepDam, BarShapes) {
    const double xs = X0 + 2 * c + 10;          // 1060: the start 50 from the axis, pulled in by 10
    const double xe = 11000 - 2 * c - 10;       // 10940
    const double yb = -500 + 2 * s;             // bottom layer 2: -440
    const double yt = -2 * s;                   // top layer 2: -60
    struct Case {
        const char* name;
        bool bottom;
        int ktt;
        std::vector<std::pair<double, double>> pts; // empty: no figure
    };
    const double ybA = yb + 400 - 15, ybB = yb + 300 - 15; // bottom legs
    const double ytA = yt - 400 + 15, ytB = yt - 300 + 15; // top legs
    const std::vector<Case> cases = {
        {"bottom straight", true, 1, {{xs + 30, yb + 17}, {xs, yb}, {xe, yb}, {xe - 30, yb + 17}}},
        {"bottom start leg", true, 2, {{xs + 17, ybA - 30}, {xs, ybA}, {xs, yb}, {xe, yb}, {xe - 30, yb + 17}}},
        {"bottom end leg", true, 3, {{xs + 30, yb + 17}, {xs, yb}, {xe, yb}, {xe, ybB}, {xe - 17, ybB - 30}}},
        {"bottom both legs",
         true,
         4,
         {{xs + 17, ybA - 30}, {xs, ybA}, {xs, yb}, {xe, yb}, {xe, ybB}, {xe - 17, ybB - 30}}},
        {"bottom shape 0", true, 0, {}},
        {"top straight", false, 1, {{xs + 30, yt - 17}, {xs, yt}, {xe, yt}, {xe - 30, yt - 17}}},
        {"top start leg", false, 2, {{xs + 17, ytA + 30}, {xs, ytA}, {xs, yt}, {xe, yt}, {xe - 30, yt - 17}}},
        {"top end leg", false, 3, {{xs + 30, yt - 17}, {xs, yt}, {xe, yt}, {xe, ytB}, {xe - 17, ytB + 30}}},
        {"top both legs",
         false,
         4,
         {{xs + 17, ytA + 30}, {xs, ytA}, {xs, yt}, {xe, yt}, {xe, ytB}, {xe - 17, ytB + 30}}},
        {"top shape 5", false, 5, {}},
    };
    for (const Case& cs : cases) {
        kp::Kdamlt b = twoSpans();
        kp::KThepDC probe = bar(7, 2, 2, 20, cs.ktt, 1, 2 * c, 2, 4000 - 2 * c);
        probe.lneo = {400, 300};
        probe.TDThepVB = {kp::KTDThep{1, 500}, kp::KTDThep{1, 1200}, kp::KTDThep{2, 2800}, kp::KTDThep{2, 3500}};
        // The other family holds a bar of shape 0, which draws nothing.
        (cs.bottom ? b.ThepDuoi : b.ThepTren).push_back(probe);
        (cs.bottom ? b.ThepTren : b.ThepDuoi).push_back(bar(9, 1, 2, 20, 0, 1, 0, 2, 4000));
        Drawn d;
        draw(d, b);
        const auto figures = steel(d.doc);
        if (cs.pts.empty()) {
            EXPECT_TRUE(figures.empty()) << cs.name;
            EXPECT_TRUE(callouts(d.doc).empty()) << cs.name << ": no figure, no callout";
            continue;
        }
        ASSERT_EQ(figures.size(), 1u) << cs.name;
        expectPoints(*figures[0], cs.pts, cs.name);
        EXPECT_TRUE(callouts(d.doc).empty()) << cs.name << ": layer 2 from end to end is not named";
    }
}

// A bent-up bar: hooks down from its top run, which lies one layer below the lowest top layer (here 3).
TEST(ThepDam, BentUpBar) {
    kp::Kdamlt b = twoSpans();
    kp::KThepDC up = bar(4, 1, 1, 22, 5, 1, 1500, 1, 4500);
    up.TDThepVB = {kp::KTDThep{1, 200}, kp::KTDThep{1, 900}, kp::KTDThep{1, 5100}, kp::KTDThep{2, 800}};
    b.ThepDuoi = {up};
    b.ThepTren = {bar(1, 3, 2, 18, 1, 1, 0, 1, 2000)};
    Drawn d;
    draw(d, b);
    const auto figures = steel(d.doc);
    ASSERT_EQ(figures.size(), 2u);
    const double yT = -4 * s;
    const double y = -500 + s;
    expectPoints(*figures[0],
                 {{1230, yT - 17}, {1200, yT}, {1900, yT}, {2500, y}, {5500, y}, {6100, yT}, {7800, yT},
                  {7770, yT - 17}},
                 "bent-up bar");
    // Its callouts stand on the top run at both ends, as inner ends (it reaches neither beam end).
    std::vector<double> at;
    for (const Callout& k : callouts(d.doc))
        if (!k.texts.empty() && k.texts[0] == "1%%c22") {
            EXPECT_DOUBLE_EQ(k.at.y, yT);
            at.push_back(k.at.x);
        }
    EXPECT_EQ(at, (std::vector<double>{1200 + 350, 7800 - 350}));
}

// End callouts: only layer-1 bars reaching the beam's end, going down (bottom) or up (top); outwards past the
// beam's end from a bar reaching past the end support's axis, back over the span from one stopping short of
// it (outwards its leader would cross the axis line); bars starting at one point share one callout.
TEST(ThepDam, EndCallouts) {
    struct Case {
        const char* name;
        std::vector<kp::KThepDC> bottom;
        std::vector<std::vector<std::string>> startMarks, startTexts; // of the callouts at the beam's start
        double start, end;                                            // where the bars' ends are drawn
    };
    const std::vector<Case> cases = {
        {"one bar", {bar(1, 1, 2, 20, 1, 1, c, 2, 4000 - c)}, {{"1"}}, {{"2%%c20"}}, X0 + s, 11000 - s},
        {"same mark, counts summed",
         {bar(1, 1, 2, 20, 1, 1, c, 2, 4000 - c), bar(1, 1, 3, 20, 1, 1, c, 2, 4000 - c)},
         {{"1"}},
         {{"5%%c20"}},
         X0 + s,
         11000 - s},
        {"two marks, one double callout",
         {bar(1, 1, 2, 20, 1, 1, c, 2, 4000 - c), bar(2, 1, 1, 16, 1, 1, c, 2, 4000 - c)},
         {{"1", "2"}},
         {{"2%%c20", "1%%c16"}},
         X0 + s,
         11000 - s},
        {"past the axes", {bar(1, 1, 2, 20, 1, 1, -120, 2, 4120)}, {{"1"}}, {{"2%%c20"}}, X0 - 120 + 5, 11000 + 115},
        {"layer 2 only", {bar(1, 2, 2, 20, 1, 1, c, 2, 4000 - c)}, {}, {}, 0, 0},
    };
    for (const Case& cs : cases) {
        kp::Kdamlt b = twoSpans();
        b.ThepDuoi = cs.bottom;
        b.ThepTren = {bar(5, 2, 2, 18, 1, 1, 2 * c, 2, 4000 - 2 * c)}; // layer 2: no callout of its own
        Drawn d;
        draw(d, b);
        std::vector<std::vector<std::string>> marks, texts;
        int atEnd = 0;
        for (const Callout& k : callouts(d.doc)) {
            if (k.at.x < 2000) {
                // Start: from the drawn start, 80 out or back and 250 down, the shelf 370 further.
                EXPECT_DOUBLE_EQ(k.at.x, cs.start) << cs.name;
                EXPECT_DOUBLE_EQ(k.at.y, -500 + s) << cs.name;
                EXPECT_DOUBLE_EQ(k.knee.x - k.at.x, cs.start > X0 ? 80 : -80) << cs.name;
                EXPECT_DOUBLE_EQ(k.knee.y, -500 + s - 250) << cs.name;
                marks.push_back(k.marks);
                texts.push_back(k.texts);
            } else {
                EXPECT_DOUBLE_EQ(k.at.x, cs.end) << cs.name;
                EXPECT_DOUBLE_EQ(k.knee.x - k.at.x, cs.end < 11000 ? -80 : 80) << cs.name;
                ++atEnd;
            }
        }
        EXPECT_EQ(marks, cs.startMarks) << cs.name;
        EXPECT_EQ(texts, cs.startTexts) << cs.name;
        EXPECT_EQ(atEnd, static_cast<int>(cs.startMarks.size())) << cs.name;
    }
}

// The end callouts keep clear of the break lines the frame draws across the columns cut above and below the
// end supports, for narrow and wide columns, square and round, and the axis lines cut near or far: no
// leader, mark bubble or text of a callout comes within a fifth of the text height of the symbol's box.
TEST(ThepDam, EndCalloutsKeepClearOfTheBreakLines) {
    struct Case {
        double width;
        int kind; // 0 rectangular, 1 round
        double above, below;
    };
    const std::vector<Case> cases = {{300, 0, 300, 750}, {600, 0, 300, 850},  {900, 0, 350, 900},
                                     {600, 1, 300, 750}, {300, 0, 600, 1000}, {500, 1, 260, 720}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(std::to_string(cs.width) + " kind " + std::to_string(cs.kind) + " " +
                     std::to_string(cs.above) + "/" + std::to_string(cs.below));
        kp::Kdamlt b = twoSpans();
        b.HienDam = true;
        b.ThongSoVe.CaoChu = 100;
        for (kp::Kgoi& g : b.Goi) {
            g.bgt = g.bgd = cs.width;
            g.dxgt = g.dxgd = cs.width / 2;
            g.KCotTren = g.KCotDuoi = static_cast<std::uint8_t>(cs.kind);
        }
        // Anchored in the end columns past their axes, so that the end callouts run outwards.
        b.ThepDuoi = {bar(1, 1, 2, 20, 1, 1, c - cs.width / 2, 2, 4000 + cs.width / 2 - c)};
        b.ThepTren = {bar(2, 1, 2, 18, 1, 1, c - cs.width / 2, 2, 4000 + cs.width / 2 - c)};
        cad::Document doc;
        TrangThaiVeDam st;
        st.CDaiTrucTren = cs.above;
        st.CDaiTrucDuoi = cs.below;
        kp::drawing::VeChiTietDam(doc, st, 0, b, X0, 0);
        std::vector<cad::Extents> breaks;
        for (int i = 0; i < doc.count(); ++i)
            if (doc.item(i).layer == "NetCat") {
                cad::Extents x = doc.extentsOf(doc.item(i));
                x.min.x -= 20, x.min.y -= 20, x.max.x += 20, x.max.y += 20;
                breaks.push_back(x);
            }
        ASSERT_GE(breaks.size(), 4u);
        int checked = 0;
        for (int i = 0; i < doc.count(); ++i) {
            const cad::Entity& e = doc.item(i);
            const bool part = (e.layer == "Text" || e.layer == "Axis") && !e.as<cad::LineData>();
            if (!part) continue;
            const cad::Extents x = doc.extentsOf(e);
            // The elevation's end callouts stand outside the beam's ends.
            if (x.min.x > X0 && x.max.x < 11000) continue;
            if (const auto* p = e.as<cad::PolylineData>()) {
                ++checked;
                for (std::size_t k = 0; k + 1 < p->vertices.size(); ++k) {
                    const cad::Point3& a = p->vertices[k];
                    const cad::Point3& z = p->vertices[k + 1];
                    for (const cad::Extents& bx : breaks)
                        for (int t = 0; t <= 100; ++t) {
                            const double px = a.x + (z.x - a.x) * t / 100, py = a.y + (z.y - a.y) * t / 100;
                            if (px > bx.min.x && px < bx.max.x && py > bx.min.y && py < bx.max.y) {
                                ADD_FAILURE() << "leader at (" << px << ", " << py << ")";
                                break;
                            }
                        }
                }
                continue;
            }
            for (const cad::Extents& bx : breaks)
                EXPECT_FALSE(x.min.x < bx.max.x && x.max.x > bx.min.x && x.min.y < bx.max.y && x.max.y > bx.min.y)
                    << "callout part at (" << x.min.x << ", " << x.min.y << ")-(" << x.max.x << ", " << x.max.y
                    << ")";
        }
        EXPECT_EQ(checked, 4); // two at each end: the bottom bar's and the top bar's
    }
}

// The start tolerance: a layer-1 bar from Xa + c starts at the beam's start (drawn from Xa + s, its end
// callout at Xa + s + Rneo[0] when it has a rounded leg); from Xa + c + 0.002 it does not (drawn from there,
// named as an inner end).
TEST(ThepDam, StartToleranceAndRoundedLeg) {
    struct Case {
        const char* name;
        double start;
        int ktt;
        double R0;
        double drawnFrom, calloutAt;
        bool atBeamStart;
    };
    const Case cases[] = {
        {"at Xa + c", c, 1, 0, X0 + s, X0 + s, true},
        {"rounded leg", c, 2, 60, X0 + s, X0 + s + 60, true},
        {"0.002 further", c + 0.002, 1, 0, X0 + c + 0.002, X0 + c + 0.002 + 350, false},
    };
    for (const Case& cs : cases) {
        kp::Kdamlt b = twoSpans();
        kp::KThepDC x = bar(1, 1, 2, 20, cs.ktt, 1, cs.start, 1, 3000);
        x.lneo = {400, 0};
        x.Rneo = {cs.R0, 0};
        b.ThepDuoi = {x};
        b.ThepTren = {bar(5, 2, 2, 18, 1, 1, 2 * c, 2, 4000 - 2 * c)};
        Drawn d;
        draw(d, b);
        const auto figures = steel(d.doc);
        ASSERT_EQ(figures.size(), 2u) << cs.name;
        const cad::PolylineData& p = *figures[0];
        const std::size_t run = cs.ktt == 2 ? 2 : 1; // the vertex where the bar's level run starts
        EXPECT_NEAR(p.vertices[run].x, cs.drawnFrom, 1e-9) << cs.name;
        if (cs.R0 > 0) {
            // The corner is replaced by its two tangent points joined by an arc.
            EXPECT_EQ(p.vertices.size(), 6u) << cs.name;
            EXPECT_FALSE(p.bulges.empty()) << cs.name;
        }
        const auto k = callouts(d.doc);
        ASSERT_FALSE(k.empty()) << cs.name;
        EXPECT_NEAR(k[0].at.x, cs.calloutAt, 1e-9) << cs.name;
        // At the beam's start the end callout leans 80 back over the span (the bar stops short of the axis);
        // an inner end's callout falls straight down.
        EXPECT_DOUBLE_EQ(k[0].knee.x - k[0].at.x, cs.atBeamStart ? 80 : 0) << cs.name;
    }
}

// Inner ends of bottom bars: callouts clear of the widest lower column (Y = 300 + 50), towards the bar's
// inside, falling 250 (and (Lop - 1)·c more below layer 1); three ends of one mark at a point give one.
TEST(ThepDam, InnerCalloutsOfBottomBars) {
    kp::Kdamlt b = twoSpans();
    b.Goi[1].bgd = 449.5; // the widest: 449.5 rounds to the even 450
    b.ThepDuoi = {bar(3, 1, 2, 20, 1, 1, c, 1, 2000), bar(3, 1, 2, 20, 1, 1, c, 1, 2000),
                  bar(3, 1, 1, 20, 1, 1, c, 1, 2000), bar(6, 2, 2, 16, 1, 1, 4000, 2, 4000 - c)};
    b.ThepTren = {bar(5, 2, 2, 18, 1, 1, 2 * c, 2, 4000 - 2 * c)};
    Drawn d;
    draw(d, b);
    const double Y = 450 + 50;
    std::vector<Callout> inner;
    for (const Callout& k : callouts(d.doc))
        if (k.knee.x == k.at.x) inner.push_back(k); // vertical leaders
    ASSERT_EQ(inner.size(), 2u);
    // The three ends at 3000: one callout, 5 bars, to the left of the end.
    EXPECT_DOUBLE_EQ(inner[0].at.x, 3000 - Y);
    EXPECT_DOUBLE_EQ(inner[0].at.y, -500 + s);
    EXPECT_DOUBLE_EQ(inner[0].knee.y, -500 + s - 250);
    EXPECT_DOUBLE_EQ(inner[0].shelf(), -370);
    EXPECT_EQ(inner[0].texts, std::vector<std::string>{"5%%c20"});
    // The layer-2 start at 5000: to the right, falling 250 + 25.
    EXPECT_DOUBLE_EQ(inner[1].at.x, 5000 + Y);
    EXPECT_DOUBLE_EQ(inner[1].knee.y - inner[1].at.y, -275);
    EXPECT_DOUBLE_EQ(inner[1].shelf(), 370);
    EXPECT_EQ(inner[1].marks, std::vector<std::string>{"6"});
}

// Inner callouts of top bars alternate left and right along a span and start left again at the first inner
// end in the right half of every span; an end with another below it at the same x rises over it.
TEST(ThepDam, InnerCalloutsOfTopBarsAlternate) {
    kp::Kdamlt b = twoSpans();
    b.ThepDuoi = {bar(1, 2, 2, 20, 1, 1, 2 * c, 2, 4000 - 2 * c)};
    b.ThepTren = {bar(2, 1, 2, 18, 1, 1, c, 1, 1800),    // end at 2800 (left half of span 1)
                  bar(3, 1, 2, 18, 1, 1, 2200, 1, 2600), // 3200 and 3600: still the left half
                  bar(4, 1, 2, 18, 1, 1, 4500, 2, 1200), // 5500 (right half) and 8200 (left half of span 2)
                  bar(5, 1, 2, 18, 1, 2, 2800, 2, 4000 - c), // 9800: right half of span 2
                  bar(6, 2, 2, 18, 1, 1, 4500, 1, 5200)};    // layer 2 below bar 4's start at 5500
    Drawn d;
    draw(d, b);
    std::vector<std::pair<double, double>> shelves; // x and signed shelf of every vertical leader
    std::vector<double> rises;
    for (const Callout& k : callouts(d.doc))
        if (k.knee.x == k.at.x) {
            shelves.push_back({k.at.x, k.shelf()});
            rises.push_back(k.knee.y - k.at.y);
        }
    const std::vector<std::pair<double, double>> expected = {
        {2800, -370}, {3200, 370}, {3600, -370}, // span 1, left half: alternating from the left
        {5500, -370},                            // right half: left again; it rises over the end below it
        {5500, -370},                            // the layer-2 end below keeps the side, then it turns
        {6200, 370},  {8200, -370},              // on into span 2
        {9800, -370},                            // right half of span 2: left again
    };
    EXPECT_EQ(shelves, expected);
    ASSERT_EQ(rises.size(), expected.size());
    EXPECT_DOUBLE_EQ(rises[3], 2 * 100 + 250);
    EXPECT_DOUBLE_EQ(rises[4], 250 + c);
    EXPECT_DOUBLE_EQ(rises[0], 250);
}

// The chain over the top-bar ends and the axes, without the cover lengths at both ends; a segment of
// exactly 100 is left out; kd not 0 raises the chain by 700/3.
TEST(ThepDam, SpanDimensionChain) {
    struct Case {
        const char* name;
        std::vector<kp::KThepDC> top;
        int kd;
        std::vector<std::string> texts;
        double level;
    };
    const double rise = 700.0 / 3.0;
    const std::vector<Case> cases = {
        {"one bar", {bar(1, 1, 2, 18, 1, 1, 30, 1, 9970)}, 0, {"9940"}, 300},
        {"a 100 segment",
         {bar(1, 1, 2, 18, 1, 1, 30, 1, 2000), bar(2, 1, 2, 18, 1, 1, 2100, 1, 9970)},
         0,
         {"1970", "7870"},
         300},
        {"raised", {bar(1, 1, 2, 18, 1, 1, 30, 1, 9970)}, 1, {"9940"}, 300 + rise},
    };
    for (const Case& cs : cases) {
        kp::Kdamlt b = twoSpans();
        b.Nhip.resize(1);
        b.Nhip[0].ChieuDaiNhip = 10000;
        b.Goi.resize(2);
        b.sonhip = 1;
        b.kd = cs.kd;
        b.ThepDuoi = {bar(9, 2, 2, 20, 1, 1, 2 * c, 1, 10000 - 2 * c)};
        b.ThepTren = cs.top;
        Drawn d;
        d.st.CDaiTrucTrenThep = 300;
        draw(d, b);
        std::vector<std::string> texts;
        for (int i = 0; i < d.doc.count(); ++i)
            if (const auto* dim = d.doc.item(i).as<cad::DimensionData>()) {
                texts.push_back(dim->textOverride);
                EXPECT_EQ(d.doc.item(i).layer, "Dimension");
                EXPECT_EQ(dim->style, "DIM");
                EXPECT_DOUBLE_EQ(dim->p1.y, cs.level) << cs.name;
                EXPECT_DOUBLE_EQ(dim->location.y, cs.level + rise) << cs.name;
            }
        EXPECT_EQ(texts, cs.texts) << cs.name;
    }
}

// Side bars: n levels evenly over the depth of their start span, hooked down at both ends, no callout.
TEST(ThepDam, SideBars) {
    kp::Kdamlt b = twoSpans();
    b.ThepDuoi = {bar(1, 2, 2, 20, 1, 1, 2 * c, 2, 4000 - 2 * c)};
    b.ThepTren = {bar(2, 2, 2, 18, 1, 1, 2 * c, 2, 4000 - 2 * c)};
    b.Nhip[0].CanMatDam = 100;
    b.ThepCT = {bar(3, 0, 2, 12, 1, 1, 0, 2, 4000)};
    Drawn d;
    draw(d, b);
    const auto figures = steel(d.doc);
    ASSERT_EQ(figures.size(), 4u);
    const double E = X0 + s - c, F = 11000 - (s - c);
    for (int k = 0; k < 2; ++k) {
        const double y = 100 - (k + 1) * 500.0 / 3;
        expectPoints(*figures[2 + static_cast<std::size_t>(k)], {{E + 30, y - 17}, {E, y}, {F, y}, {F - 30, y - 17}},
                     "side bar " + std::to_string(k));
    }
    EXPECT_TRUE(callouts(d.doc).empty());
}

// The one-beam drawing draws the bars of a shown beam before its frame.
TEST(ThepDam, TheElevationFrameDrawsTheBars) {
    kp::Kdamlt b = twoSpans();
    b.HienDam = true;
    b.ThongSoVe.CaoChu = 100;
    b.ThepDuoi = {bar(1, 1, 2, 20, 1, 1, c, 2, 4000 - c)};
    b.ThepTren = {bar(2, 1, 2, 18, 3, 1, c, 2, 4000 - c)};
    cad::Document doc;
    TrangThaiVeDam st;
    kp::drawing::VeChiTietDam(doc, st, 0, b, X0, 0);
    ASSERT_GT(doc.count(), 0);
    EXPECT_EQ(doc.item(0).layer, "Steel");
    EXPECT_EQ(steel(doc).size(), 2u);
    EXPECT_EQ(callouts(doc).size(), 4u);
}

} // namespace

namespace {

std::vector<std::string> titles(const cad::Document& doc) {
    std::vector<std::string> out;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* t = doc.item(i).as<cad::TextData>(); t && t->text.rfind("%%u", 0) == 0)
            out.push_back(t->text);
    return out;
}

} // namespace

// After the elevation every numbered section is drawn once; a gap in the stirrup zones leaves the beam with
// no section list, so neither labels nor cross-sections, while its bars are still drawn.
TEST(ThepDam, CrossSectionsFollowTheSectionList) {
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scope{notes};
    kp::Kdamlt full = twoSpans();
    full.ThepDuoi = {bar(1, 1, 2, 20, 1, 1, 25, 2, 3975)};
    full.ThepTren = {bar(2, 1, 2, 18, 1, 1, 25, 2, 3975)};
    full.ThDai[0].TDThep = {kp::KTDThep{1, 0}, kp::KTDThep{2, 4000}};
    {
        Drawn d;
        kp::Kdamlt b = full;
        VeThepDam(d.doc, d.st, b, X0, 0.0);
        EXPECT_EQ(b.smcthep, 1);
        EXPECT_EQ(titles(d.doc), std::vector<std::string>{"%%u1-1"});
        EXPECT_TRUE(notes.messages().empty());
    }
    kp::Kdamlt gap = full;
    gap.ThDai[0].TDThep[1] = kp::KTDThep{1, 3000};
    gap.GhiTenMC = {{1, 100}, {1, 3000}, {1, 5000}, {1, 100}, {1, 2000}, {1, 3900}};
    gap.smcthep = 1;
    gap.mcthep = {kp::KMCThep{}};
    gap.mcthep[0].Nhip = 1;
    gap.mcthep[0].tenmc = "1";
    Drawn d;
    VeThepDam(d.doc, d.st, gap, X0, 0.0);
    EXPECT_EQ(notes.count("Thông số thép đai sai! Xin kiểm tra lại số liệu."), 1);
    EXPECT_EQ(gap.smcthep, 0);
    EXPECT_TRUE(gap.mcthep.empty());
    EXPECT_TRUE(gap.GhiTenMC.empty());
    EXPECT_TRUE(titles(d.doc).empty());
    for (int i = 0; i < d.doc.count(); ++i)
        if (const auto* t = d.doc.item(i).as<cad::TextData>()) {
            EXPECT_NE(t->text, "1|");
        }
    EXPECT_EQ(steel(d.doc).size(), 2u) << "the bars are drawn";
}
