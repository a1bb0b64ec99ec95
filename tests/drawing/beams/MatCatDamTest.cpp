#include "drawing/beams/MatCatDam.h"
#include "drawing/services/DocumentSetups.h"

#include "platform/cad/model/EntityGeometry.h"
#include "tests/drawing/TextOverlaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using kp::drawing::MatCatNhip;
using kp::drawing::TrangThaiVeDam;

namespace {

constexpr double s = 2;     // section scale
constexpr double c = 25;    // cover
constexpr double D2 = 200;  // dimension column step: whole(2 H) with H = 100

kp::KThepDC bar(int SH, int Lop, int VT, int ST = 2, int DK = 20) {
    kp::KThepDC b;
    b.SH = SH;
    b.Lop = Lop;
    b.VT = VT;
    b.ST = ST;
    b.DK = DK;
    return b;
}

// One span b x h with its top at the reference level, one stirrup zone of mark 5 (8 at 150); the section
// entry names every bar of the beam and no side bars. Support axes at 0 and 5000.
struct Section {
    kp::Kdamlt beam;
    kp::KMCThep sec;
    TrangThaiVeDam st;
    cad::Document doc;

    explicit Section(double b = 220, double h = 500.5) {
        beam.LopBVDam = c;
        beam.sonhip = 1;
        kp::KNhip sp;
        sp.ChieuDaiNhip = 5000;
        sp.LoaiTietDien.Rong = b;
        sp.LoaiTietDien.Cao = h;
        beam.Nhip.push_back(sp);
        kp::KThDaiMC z;
        z.SH = 5;
        z.DK = 8;
        z.UD = 150;
        beam.ThDai.push_back(z);
        sec.Nhip = 1;
        sec.tenmc = "1";
        sec.ThepCauTao = -1;
        st.ToaDoGoi = {0, 5000};
    }
    void top(const kp::KThepDC& b) { add(beam.ThepTren, sec.theptrenmc, sec.stheptren, b); }
    void bottom(const kp::KThepDC& b) { add(beam.ThepDuoi, sec.thepduoimc, sec.sthepduoi, b); }
    void sideBars(int levels, int SH = 7, int DK = 12) {
        kp::KThepDC g;
        g.SH = SH;
        g.ST = levels;
        g.DK = DK;
        beam.ThepCT.push_back(g);
        sec.ThepCauTao = static_cast<std::int8_t>(beam.ThepCT.size() - 1);
    }
    // The section alone, centred on x = 0 about the level 0.
    void draw() { kp::drawing::VeMatCatNhip(doc, st, sec, beam, 0, 0, s); }

    static void add(std::vector<kp::KThepDC>& bars, std::vector<int>& list, int& count, const kp::KThepDC& b) {
        bars.push_back(b);
        list.push_back(static_cast<int>(bars.size() - 1));
        count = static_cast<int>(list.size());
    }
};

struct Dim {
    int column;
    std::string label;
    double yUpper, yLower;
};

// The vertical dimensions in drawing order, with their column counted from xD.
std::vector<Dim> verticals(const cad::Document& doc, double xD) {
    std::vector<Dim> out;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* d = doc.item(i).as<cad::DimensionData>(); d && d->p1.x == d->p2.x) {
            EXPECT_EQ(doc.item(i).layer, "Dimension");
            EXPECT_EQ(d->style, "DIM");
            const int k = static_cast<int>(std::lround((d->location.x - xD) / D2));
            EXPECT_DOUBLE_EQ(d->p1.x, xD + (k - 1) * D2);
            out.push_back({k, d->textOverride, d->p1.y, d->p2.y});
        }
    return out;
}

// Centres of the ticks on "Text" in colour 1 (30 x 30 strokes).
std::vector<std::pair<double, double>> ticks(const cad::Document& doc) {
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* l = doc.item(i).as<cad::LineData>();
            l && doc.item(i).layer == "Text" && doc.item(i).color == 1 && std::fabs(l->start.x - l->end.x) == 30)
            out.emplace_back((l->start.x + l->end.x) / 2, (l->start.y + l->end.y) / 2);
    return out;
}

std::vector<std::string> texts(const cad::Document& doc) {
    std::vector<std::string> out;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* t = doc.item(i).as<cad::TextData>()) out.push_back(t->text);
    return out;
}

// Whether the polyline through `v` meets a line of one of the dimensions of `doc`.
bool meetsADimension(const cad::Document& doc, const std::vector<cad::Point3>& v) {
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).layer == "Dimension")
            for (const auto& [a, b] : kp::testing::detail::segmentsOf(doc.item(i), doc))
                for (std::size_t j = 1; j < v.size(); ++j)
                    if (kp::testing::detail::segmentsMeet(v[j - 1], v[j], a, b))
                        return true;
    return false;
}

// Each pair of mark bubbles (circles on "Axis" or "Text" of radius above 40) that share an area, as their centres.
std::vector<std::string> overlappingBubbles(const cad::Document& doc) {
    std::vector<std::pair<cad::Point3, double>> c;
    for (int i = 0; i < doc.count(); ++i)
        if (const auto* k = doc.item(i).as<cad::CircleData>();
            k && k->radius > 40 && (doc.item(i).layer == "Axis" || doc.item(i).layer == "Text"))
            c.emplace_back(k->center, k->radius);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < c.size(); ++i)
        for (std::size_t j = i + 1; j < c.size(); ++j)
            if (std::hypot(c[i].first.x - c[j].first.x, c[i].first.y - c[j].first.y) < c[i].second + c[j].second)
                out.push_back("(" + std::to_string(c[i].first.x) + ", " + std::to_string(c[i].first.y) + ") / (" +
                              std::to_string(c[j].first.x) + ", " + std::to_string(c[j].first.y) + ")");
    return out;
}

// Each pair of dimension values that come nearer each other than a third of their height (as "a" / "b").
std::vector<std::string> crowdedDimensionValues(const cad::Document& doc) {
    std::vector<kp::testing::PlacedText> v;
    for (const kp::testing::PlacedText& t : kp::testing::placedTexts(doc))
        if (doc.item(t.entity).as<cad::DimensionData>()) v.push_back(t);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < v.size(); ++i)
        for (std::size_t j = i + 1; j < v.size(); ++j) {
            const cad::Extents& a = v[i].box;
            const cad::Extents& b = v[j].box;
            const double g = v[i].height / 3;
            if (std::min(a.max.x, b.max.x) + g > std::max(a.min.x, b.min.x) &&
                std::min(a.max.y, b.max.y) + g > std::max(a.min.y, b.min.y))
                out.push_back("\"" + v[i].text + "\" / \"" + v[j].text + "\"");
        }
    return out;
}

bool has(const std::vector<std::string>& v, const std::string& t) { return std::find(v.begin(), v.end(), t) != v.end(); }

// Geometry of the default section at x = 0, s = 2: faces x ±220, y 0 and -1001; stirrup lines x ±170, y -50
// and -951.
constexpr double xL = -170, xR = 170, yT0 = 0, yB0 = -1001, ym = -500.5;

TEST(MatCatDam, DimensionChainsAndStirrupCallout) {
    struct Case {
        const char* name;
        int topLayers, bottomLayers, sideLevels; // sideLevels -1: no side bars
        std::vector<std::pair<int, std::string>> chain;
        double anchorX, anchorY; // anchorY 0: wherever the search found room along the side
    };
    const std::vector<Case> cases = {
        {"single layers", 1, 1, -1, {{1, "500"}}, xL, -951 + 901.0 / 4},
        // Every text the real length of its span, rounded: the second layer's centre 25 + 40 + 20 = 85 below the
        // face, the third 40 further; side-bar levels at whole millimetres (250, 167 and 334 below the top).
        {"two top layers", 2, 1, -1, {{1, "85"}, {1, "416"}, {2, "500"}}, xL, ym},
        {"three and three layers",
         3,
         3,
         -1,
         {{1, "85"}, {1, "40"}, {1, "85"}, {1, "40"}, {1, "250"}, {2, "500"}},
         xR,
         ym},
        {"side group without levels", 1, 1, 0, {{1, "500"}}, xL, ym},
        {"one side-bar level", 1, 1, 1, {{3, "500"}, {1, "250"}, {1, "250"}}, xL, 0},
        {"two side-bar levels", 1, 1, 2, {{3, "500"}, {1, "167"}, {1, "166"}, {1, "167"}}, xR, 0},
        {"three side-bar levels", 1, 1, 3, {{3, "500"}}, xR, 0},
        {"side bars and two top layers",
         2,
         1,
         2,
         {{1, "85"}, {1, "416"}, {3, "167"}, {3, "166"}, {3, "167"}, {4, "500"}},
         xR,
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Section x;
        for (int L = 1; L <= k.topLayers; ++L) x.top(bar(L, L, 1));
        for (int L = 1; L <= k.bottomLayers; ++L) x.bottom(bar(10 + L, L, 1));
        if (k.sideLevels >= 0) x.sideBars(k.sideLevels);
        x.draw();
        std::vector<std::pair<int, std::string>> chain;
        for (const Dim& d : verticals(x.doc, 220)) chain.emplace_back(d.column, d.label);
        EXPECT_EQ(chain, k.chain);
        // The stirrup's tick is the one off the centre line (the side-bar ties tick on it).
        std::vector<std::pair<double, double>> off;
        for (const auto& t : ticks(x.doc))
            if (t.first != 0) off.push_back(t);
        ASSERT_EQ(off.size(), 1u);
        EXPECT_DOUBLE_EQ(off[0].first, k.anchorX);
        if (k.anchorX == xL) {
            // On the left, out of the dimension columns' way: its shelf straight out from the stirrup's side,
            // clear of its corners' bars, to its bubble beyond the outline, crossing no dimension's line.
            EXPECT_GT(off[0].second, -951 + 120);
            EXPECT_LT(off[0].second, -50 - 120);
            if (k.anchorY != 0) {
                EXPECT_DOUBLE_EQ(off[0].second, k.anchorY);
            }
            const cad::Entity* shelf = nullptr;
            for (int i = 0; i < x.doc.count(); ++i)
                if (const auto* p = x.doc.item(i).as<cad::PolylineData>(); p && x.doc.item(i).layer == "Text" &&
                                                                           p->vertices.front().x == xL &&
                                                                           p->vertices.front().y == off[0].second)
                    shelf = &x.doc.item(i);
            ASSERT_NE(shelf, nullptr);
            const auto& v = std::get<cad::PolylineData>(shelf->data).vertices;
            EXPECT_EQ(v.back().y, off[0].second);
            EXPECT_LT(v.back().x, -220);
            EXPECT_FALSE(meetsADimension(x.doc, v));
        } else {
            // Where the left is full (three layers each way, or two side-bar levels, in a shallow beam), under
            // the dimension columns: a leader down from the stirrup's right side, above its corner bar, to a
            // shelf below the section running right, crossing no dimension and a fifth of a text height clear
            // of every dimension's text.
            EXPECT_DOUBLE_EQ(off[0].second, -951 + 120);
            const cad::PolylineData* shelf = nullptr;
            for (int i = 0; i < x.doc.count(); ++i)
                if (const auto* p = x.doc.item(i).as<cad::PolylineData>();
                    p && x.doc.item(i).layer == "Text" && p->vertices.size() == 3 && p->vertices[0].x == off[0].first &&
                    p->vertices[0].y == off[0].second)
                    shelf = p;
            ASSERT_NE(shelf, nullptr);
            for (const kp::testing::PlacedText& t : kp::testing::placedTexts(x.doc)) {
                if (!x.doc.item(t.entity).as<cad::DimensionData>())
                    continue;
                cad::Extents box = t.box;
                box.min.x -= 20, box.min.y -= 20, box.max.x += 20, box.max.y += 20;
                for (std::size_t j = 1; j < shelf->vertices.size(); ++j)
                    EXPECT_FALSE(kp::testing::detail::segmentMeetsBox(shelf->vertices[j - 1], shelf->vertices[j], box))
                        << "\"" << t.text << "\"";
            }
            const auto& v = shelf->vertices;
            EXPECT_LT(v[1].y, yB0);
            EXPECT_EQ(v[2].y, v[1].y);
            EXPECT_GT(v[2].x, v[1].x);
            EXPECT_FALSE(meetsADimension(x.doc, v));
        }
        EXPECT_TRUE(has(texts(x.doc), "%%c8a150"));
    }
}

TEST(MatCatDam, ChainPointsOfTheLayers) {
    Section x;
    x.top(bar(1, 1, 1));
    x.top(bar(2, 2, 1));
    x.bottom(bar(3, 1, 1));
    x.bottom(bar(4, 2, 1));
    x.draw();
    const std::vector<Dim> d = verticals(x.doc, 220);
    ASSERT_EQ(d.size(), 4u);
    EXPECT_DOUBLE_EQ(d[0].yUpper, yT0);
    EXPECT_DOUBLE_EQ(d[0].yLower, yT0 - c * s - 80 - 20 * s) << "centre of the second top layer";
    EXPECT_DOUBLE_EQ(d[1].yUpper, yB0 + c * s + 3 * 20 * s) << "second bottom layer without side bars";
    EXPECT_DOUBLE_EQ(d[1].yLower, yB0);
    EXPECT_EQ(d[2].label, "330") << "the middle segment: whole(500.5 - 85 - 85)";
    EXPECT_DOUBLE_EQ(d[2].yUpper, d[0].yLower);
    EXPECT_DOUBLE_EQ(d[2].yLower, d[1].yUpper);
}

TEST(MatCatDam, StirrupWidthAndRightSlab) {
    struct Case {
        double b, slabRight;
        double width, xD;
    };
    for (const Case& k : {Case{150, 0, 15, 150}, Case{160, 0, 30, 160}, Case{220, 1, 30, 220},
                          Case{220, 2, 30, 420}}) {
        SCOPED_TRACE(k.b + k.slabRight);
        Section x(k.b);
        x.beam.Nhip[0].LoaiTietDien.DaySanPhai = k.slabRight;
        x.top(bar(1, 1, 1));
        x.bottom(bar(2, 1, 1));
        x.draw();
        const auto* p = x.doc.item(0).as<cad::PolylineData>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(x.doc.item(0).layer, "Steel");
        EXPECT_DOUBLE_EQ(p->width, k.width);
        ASSERT_EQ(p->vertices.size(), 6u);
        EXPECT_DOUBLE_EQ(p->vertices.front().x, -k.b + c * s);
        EXPECT_EQ(verticals(x.doc, k.xD).size(), 1u);
    }
}

TEST(MatCatDam, PairPositions) {
    Section x;
    x.top(bar(1, 1, 1));
    x.top(bar(2, 1, 2));
    x.top(bar(3, 2, 4)); // a second-layer pair does not touch the first layer's
    MatCatNhip m(x.doc, x.st, x.beam);
    for (const kp::KThepDC& b : x.beam.ThepTren) m.tren.push_back(&b);
    m.s = s;
    m.R = 20;
    m.xL = xL;
    m.xR = xR;
    kp::drawing::TinhViTriCapThepTren(m, 1);
    EXPECT_TRUE(m.pairs);
    EXPECT_FALSE(m.centre);
    ASSERT_EQ(m.n, 1);
    const double step = (xR - xL - 2 * 20 * s) / 3;
    EXPECT_DOUBLE_EQ(m.P[0], xL + step);
    EXPECT_DOUBLE_EQ(m.P[1], xR - step);
    EXPECT_DOUBLE_EQ(m.x1, xL + 40);
    EXPECT_DOUBLE_EQ(m.x2, xR - 40);

    x.beam.ThepTren.push_back(bar(4, 1, 3, 1));
    m.tren.clear();
    for (const kp::KThepDC& b : x.beam.ThepTren) m.tren.push_back(&b);
    kp::drawing::TinhViTriCapThepTren(m, 1);
    EXPECT_TRUE(m.centre);
    EXPECT_DOUBLE_EQ(m.P[0], xL + (xR - xL - 2 * 20 * s) / 4);

    kp::drawing::TinhViTriCapThepTren(m, 2);
    EXPECT_EQ(m.n, 2);
    EXPECT_EQ(m.P.size(), 4u);
    // A layer without an even position keeps the pair data but clears the flag.
    m.tren.pop_back();
    kp::drawing::TinhViTriCapThepDuoi(m, 1);
    EXPECT_FALSE(m.pairs);
    EXPECT_EQ(m.n, 2);
}

TEST(MatCatDam, SideBarLevelWithItsTie) {
    Section x;
    x.top(bar(1, 1, 1));
    x.bottom(bar(2, 1, 1));
    x.sideBars(1, 7, 12);
    x.draw();
    const std::vector<std::string> t = texts(x.doc);
    EXPECT_TRUE(has(t, "5A"));
    EXPECT_TRUE(has(t, "%%c8a300"));
    EXPECT_TRUE(has(t, "2%%c12"));
    EXPECT_TRUE(has(t, "7"));
    EXPECT_EQ(x.st.SHDaiMC, "5");
    const double y = yT0 - 250 * s, r = 40, w = 220 - c * s; // the level at a whole millimetre
    std::vector<std::pair<double, double>> dots;
    const cad::PolylineData* tie = nullptr;
    for (int i = 0; i < x.doc.count(); ++i) {
        const cad::Entity& e = x.doc.item(i);
        if (const auto* circle = e.as<cad::CircleData>(); circle && e.layer == "Steel" && circle->center.y == y) {
            EXPECT_EQ(e.color, 6);
            EXPECT_EQ(e.fill.style, cad::FillStyle::Solid);
            EXPECT_EQ(e.fill.color, 6);
            EXPECT_DOUBLE_EQ(circle->radius, r / 2);
            dots.emplace_back(circle->center.x, circle->center.y);
        }
        if (const auto* p = e.as<cad::PolylineData>(); p && e.layer == "Steel" && i > 0) tie = p;
    }
    EXPECT_EQ(dots, (std::vector<std::pair<double, double>>{{-w + r, y}, {w - r, y}}));
    ASSERT_NE(tie, nullptr);
    EXPECT_DOUBLE_EQ(tie->width, 0.4 * r);
    EXPECT_DOUBLE_EQ(tie->vertices[1].x, -w);
    EXPECT_DOUBLE_EQ(tie->vertices[0].x, -w + 2 * r);
    EXPECT_DOUBLE_EQ(tie->vertices[3].y, y - r / 2);
    const auto tk = ticks(x.doc);
    EXPECT_NE(std::find(tk.begin(), tk.end(), std::make_pair(0.0, y - r / 2)), tk.end());
}

TEST(MatCatDam, LoopOutlineAndTitles) {
    Section x;
    x.beam.Nhip[0].LoaiTietDien.LechSanTrai = 100;
    x.beam.Nhip[0].LoaiTietDien.DaySanTrai = 100;
    x.top(bar(1, 1, 1));
    x.bottom(bar(2, 1, 1));
    const kp::KMCThep good = x.sec;
    kp::KMCThep noSpan = good, badZone = good, third = good;
    noSpan.Nhip = 0;
    badZone.ThepDai = 3;
    badZone.tenmc = "2";
    third.tenmc = "3";
    third.theptrenmc.push_back(99); // a bar the beam does not have is left out
    third.stheptren = 2;

    // An empty list draws nothing and leaves the lowest level alone.
    x.st.CaoDoThapNhat = 12345;
    kp::drawing::VeCacMatCatDam(x.doc, x.st, x.beam, 0, s);
    EXPECT_EQ(x.doc.count(), 0);
    EXPECT_EQ(x.st.CaoDoThapNhat, 12345);

    x.beam.mcthep = {noSpan, badZone, third};
    kp::drawing::VeCacMatCatDam(x.doc, x.st, x.beam, 0, s);
    std::vector<const cad::Entity*> titles;
    for (int i = 0; i < x.doc.count(); ++i)
        if (const auto* t = x.doc.item(i).as<cad::TextData>(); t && t->text.rfind("%%u", 0) == 0)
            titles.push_back(&x.doc.item(i));
    ASSERT_EQ(titles.size(), 1u);
    const auto& t = *titles[0]->as<cad::TextData>();
    EXPECT_EQ(t.text, "%%u3-3");
    const double X = 5000 + 180 + 3 * 1000 * s;
    EXPECT_DOUBLE_EQ(t.position.x, X) << "every entry takes its place";
    EXPECT_DOUBLE_EQ(t.height, 200);
    EXPECT_EQ(titles[0]->layer, "Text");
    EXPECT_EQ(titles[0]->color, 4);
    EXPECT_EQ(t.hAlign, cad::TextHAlign::Center);
    // The bottom bars' callout runs 200 below their level -911: the width dimension lies H below it.
    const double lowest = -1111;
    EXPECT_DOUBLE_EQ(t.position.y, lowest - 700);
    EXPECT_DOUBLE_EQ(x.st.CaoDoThapNhat, lowest - 700);
    int widths = 0, bao = 0, breaks = 0;
    for (int i = 0; i < x.doc.count(); ++i) {
        const cad::Entity& e = x.doc.item(i);
        if (const auto* d = e.as<cad::DimensionData>(); d && d->p1.y == d->p2.y) {
            ++widths;
            EXPECT_EQ(d->textOverride, "220");
            EXPECT_DOUBLE_EQ(d->p1.y, lowest - 100);
            EXPECT_DOUBLE_EQ(d->location.y, lowest - 250);
            EXPECT_DOUBLE_EQ(d->p1.x, X - 220);
        }
        if (e.layer == "Bao") ++bao;
        if (e.layer == "NetCat") ++breaks;
    }
    EXPECT_EQ(widths, 1);
    // Top, bottom, the left face cut open at the slab (two pieces), the right face and the slab's two lines.
    EXPECT_EQ(bao, 7);
    EXPECT_EQ(breaks, 1);
}

} // namespace

namespace {

struct Leader {
    double x, y, knee, end; // start, level of the bar, shelf level, shelf end
    std::string text;
};

// One layer of bars drawn alone into the default section (x1 = -130, x2 = 130, D = 40).
struct Layer {
    Section x;
    MatCatNhip m{x.doc, x.st, x.beam};
    Layer() {
        m.s = s;
        m.R = 20;
        m.B = 220;
        m.xL = xL;
        m.xR = xR;
        m.yT = -50;
        m.yB = -951;
    }
    void draw(bool top, std::vector<kp::KThepDC> bars, int L, int N) {
        (top ? x.beam.ThepTren : x.beam.ThepDuoi) = std::move(bars);
        for (const kp::KThepDC& b : top ? x.beam.ThepTren : x.beam.ThepDuoi) (top ? m.tren : m.duoi).push_back(&b);
        if (top) {
            kp::drawing::TinhViTriCapThepTren(m, L);
            kp::drawing::VeThepTrenMC(m, L, N);
        } else {
            kp::drawing::TinhViTriCapThepDuoi(m, L);
            kp::drawing::VeThepDuoiMC(m, L, N);
        }
    }
    std::vector<double> dots() const {
        std::vector<double> out;
        for (int i = 0; i < x.doc.count(); ++i)
            if (const auto* c = x.doc.item(i).as<cad::CircleData>(); c && x.doc.item(i).layer == "Steel")
                out.push_back(c->center.x);
        return out;
    }
    // The callouts: each main leader polyline on "Text" with the description that follows it.
    std::vector<Leader> callouts() const {
        std::vector<Leader> out;
        for (int i = 0; i < x.doc.count(); ++i) {
            const cad::Entity& e = x.doc.item(i);
            if (const auto* p = e.as<cad::PolylineData>(); p && e.layer == "Text" && p->vertices.size() == 3)
                out.push_back({p->vertices[0].x, p->vertices[0].y, p->vertices[1].y, p->vertices[2].x, ""});
            else if (const auto* t = e.as<cad::TextData>(); t && e.layer == "Text" && !out.empty())
                out.back().text = t->text;
        }
        return out;
    }
    int ties() const {
        int n = 0;
        for (int i = 0; i < x.doc.count(); ++i)
            if (const auto* p = x.doc.item(i).as<cad::PolylineData>(); p && x.doc.item(i).layer == "Steel") ++n;
        return n;
    }
};

constexpr double x1 = -130, x2 = 130, xm = 0, D = 40, V = 200, QB = 400 + 220;

TEST(MatCatDam, BarLayers) {
    struct Case {
        const char* name;
        bool top;
        int L, N;
        std::vector<kp::KThepDC> bars;
        std::size_t dots;
        std::vector<std::string> texts; // callout descriptions in order
        std::vector<double> runs;       // their vertical runs
        int ties;
    };
    const std::vector<Case> cases = {
        {"no corner bars", true, 1, 1, {bar(3, 1, 3, 1), bar(2, 1, 2)}, 0, {}, {}, 0},
        {"corners and centre of one mark", true, 1, 1, {bar(3, 1, 1, 2, 20), bar(3, 1, 3, 1, 20)}, 3, {"3%%c20"}, {V}, 0},
        {"row A1 on a fourth layer", true, 4, 4, {bar(3, 4, 1), bar(3, 4, 3, 1)}, 3, {}, {}, 0},
        {"another row on a fourth layer", true, 4, 4, {bar(3, 4, 1), bar(4, 4, 3, 1)}, 0, {}, {}, 0},
        {"middle of three, top", true, 2, 3, {bar(1, 2, 1, 2, 18)}, 2, {"2%%c18"}, {-1.5 * D}, 0},
        {"middle of three, bottom", false, 2, 3, {bar(1, 2, 1, 2, 18)}, 2, {"2%%c18"}, {-1.5 * D}, 0},
        {"second of two, bottom A1", false, 2, 2, {bar(1, 2, 1), bar(1, 2, 3, 1)}, 3, {"3%%c20"}, {V / 2}, 1},
        {"third bottom layer B5", false, 3, 3, {bar(1, 3, 1), bar(2, 3, 2), bar(3, 3, 3, 1)}, 5,
         {"2%%c20", "1%%c20", "2%%c20"}, {V / 2, 2.5 * V, 1.5 * V}, 1},
        {"B2 with pairs from position 4", true, 1, 1, {bar(1, 1, 1), bar(1, 1, 3, 1), bar(9, 1, 4)}, 3,
         {"3%%c20"}, {V}, 0},
        {"B5 with a pair count of 0", true, 1, 1, {bar(1, 1, 1), bar(2, 1, 2), bar(7, 1, 0)}, 2, {"2%%c20"}, {V}, 0},
        {"B1 all five", true, 1, 1, {bar(1, 1, 1), bar(1, 1, 2), bar(1, 1, 3, 1)}, 5, {"5%%c20"}, {V}, 0},
        {"A2 second of two top: no tie", true, 2, 2, {bar(1, 2, 1), bar(2, 2, 3, 1)}, 3,
         {"2%%c20", "1%%c20"}, {-V / 2, -1.5 * V}, 0},
        {"A2 second of two bottom: tie", false, 2, 2, {bar(1, 2, 1), bar(2, 2, 3, 1)}, 3,
         {"2%%c20", "1%%c20"}, {V / 2, 1.5 * V}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Layer l;
        l.draw(k.top, k.bars, k.L, k.N);
        EXPECT_EQ(l.dots().size(), k.dots);
        const std::vector<Leader> c = l.callouts();
        std::vector<std::string> t;
        std::vector<double> r;
        for (const Leader& e : c) {
            t.push_back(e.text);
            r.push_back(e.knee - e.y);
        }
        EXPECT_EQ(t, k.texts);
        ASSERT_EQ(r.size(), k.runs.size());
        for (std::size_t i = 0; i < r.size(); ++i) EXPECT_NEAR(r[i], k.runs[i], 1e-9) << i;
        EXPECT_EQ(l.ties(), k.ties);
    }
}

TEST(MatCatDam, CalloutColumnsOfABarLayer) {
    Layer l;
    l.draw(true, {bar(3, 1, 1, 2, 20), bar(3, 1, 3, 1, 20)}, 1, 1);
    EXPECT_EQ(l.dots(), (std::vector<double>{x1, xm, x2}));
    const std::vector<Leader> c = l.callouts();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_DOUBLE_EQ(c[0].x, x2);
    EXPECT_DOUBLE_EQ(c[0].y, -50 - D);
    EXPECT_DOUBLE_EQ(c[0].end, x1 - QB);
    // The other two leaders stand on the centre bar and the left corner.
    std::vector<double> legs;
    for (int i = 0; i < l.x.doc.count(); ++i)
        if (const auto* e = l.x.doc.item(i).as<cad::LineData>(); e && l.x.doc.item(i).layer == "Text")
            legs.push_back(e->start.x);
    EXPECT_EQ(legs, (std::vector<double>{xm, x1}));

    // The centre bar of its own mark on the middle of three layers: its shelf alone runs right.
    Layer m;
    m.draw(true, {bar(1, 2, 1), bar(2, 2, 3, 1)}, 2, 3);
    const std::vector<Leader> mc = m.callouts();
    ASSERT_EQ(mc.size(), 2u);
    EXPECT_DOUBLE_EQ(mc[0].end, x1 - QB);
    EXPECT_DOUBLE_EQ(mc[1].x, xm);
    EXPECT_DOUBLE_EQ(mc[1].end, x2 + QB);
    EXPECT_DOUBLE_EQ(mc[1].knee - mc[1].y, -2.5 * D);
}

// The lowest callout of a section decides where its width dimension and title stand.
TEST(MatCatDam, TitleBelowTheLowestCallout) {
    Section x;
    x.top(bar(1, 1, 1));
    x.bottom(bar(2, 1, 1));
    x.sec.tenmc = "3";
    x.beam.mcthep = {x.sec};
    kp::drawing::VeCacMatCatDam(x.doc, x.st, x.beam, 0, s);
    const double shelf = -951 + D - V; // first bottom layer, run down by V
    EXPECT_DOUBLE_EQ(x.st.CaoDoThapNhat, shelf - 700);
    for (int i = 0; i < x.doc.count(); ++i)
        if (const auto* t = x.doc.item(i).as<cad::TextData>(); t && t->text == "%%u3-3") {
            EXPECT_DOUBLE_EQ(t->position.y, shelf - 700);
        }
}

// The sections of a deep, wide beam with two top layers, two bottom layers and two levels of side bars stand
// side by side 1000·s apart or further: the ties' callouts, which run left of their section, and every other
// text of a section keep a fifth of the text height clear of the next section's texts and run into none of
// its dimension lines.
TEST(MatCatDam, SectionsOfADeepBeamWithSideBarsStandApart) {
    Section x(400, 900);
    x.top(bar(1, 1, 1, 4, 25));
    x.top(bar(2, 2, 1, 2, 22));
    x.bottom(bar(3, 1, 1, 4, 25));
    x.bottom(bar(4, 2, 1, 2, 22));
    x.sideBars(2, 7, 14);
    for (const char* name : {"1", "2", "3"}) {
        x.sec.tenmc = name;
        x.beam.mcthep.push_back(x.sec);
    }
    kp::drawing::VeCacMatCatDam(x.doc, x.st, x.beam, 0, s);
    // The entities of each section: the runs that end with its title.
    std::vector<int> section(static_cast<std::size_t>(x.doc.count()));
    int k = 0;
    for (int i = 0; i < x.doc.count(); ++i) {
        section[static_cast<std::size_t>(i)] = k;
        if (const auto* t = x.doc.item(i).as<cad::TextData>(); t && t->text.rfind("%%u", 0) == 0) ++k;
    }
    ASSERT_EQ(k, 3);
    const std::vector<kp::testing::PlacedText> placed = kp::testing::placedTexts(x.doc);
    const double H = x.st.CaoChuVe;
    for (const kp::testing::PlacedText& a : placed) {
        const int sa = section[static_cast<std::size_t>(a.entity)];
        for (const kp::testing::PlacedText& b : placed) {
            if (section[static_cast<std::size_t>(b.entity)] == sa) continue;
            const double dx = std::max(b.box.min.x - a.box.max.x, a.box.min.x - b.box.max.x);
            const double dy = std::max(b.box.min.y - a.box.max.y, a.box.min.y - b.box.max.y);
            EXPECT_FALSE(dx < 0.2 * H && dy < 0.2 * H) << a.text << " / " << b.text;
        }
        for (int i = 0; i < x.doc.count(); ++i) {
            const auto* d = x.doc.item(i).as<cad::DimensionData>();
            if (!d || section[static_cast<std::size_t>(i)] == sa) continue;
            for (const cad::LineData& l : cad::layoutDimension(*d, x.doc.dimStyleOf(*d)).lines)
                EXPECT_FALSE(kp::testing::detail::segmentMeetsBox(l.start, l.end, a.box))
                    << a.text << " / a dimension line of another section";
        }
    }
}

// A section of one span as the tables below give it: b x h, `top`/`bottom` layers of bars (the first with
// `topBars`/`bottomBars` bars, the others with two), side bars at `side` levels (-1: none) and slabs either side.
struct SectionCase {
    double b, h;
    int top, bottom, side;
    int topBars, bottomBars;
    double slabLeft, slabRight;

    std::string name() const {
        return std::to_string(b) + " x " + std::to_string(h) + ", layers " + std::to_string(top) + "/" +
               std::to_string(bottom) + ", side levels " + std::to_string(side);
    }
    // The section with its bars, ready to be drawn.
    void build(Section& x) const {
        x.beam.Nhip[0].LoaiTietDien.DaySanTrai = slabLeft;
        x.beam.Nhip[0].LoaiTietDien.DaySanPhai = slabRight;
        for (int L = 1; L <= top; ++L)
            x.top(bar(L, L, 1, L == 1 ? topBars : 2, 20));
        for (int L = 1; L <= bottom; ++L)
            x.bottom(bar(10 + L, L, 1, L == 1 ? bottomBars : 2, 22));
        if (side >= 0)
            x.sideBars(side, 7, 14);
        x.beam.mcthep.push_back(x.sec);
    }
};

// Sections of every size an engineer meets, shallow and deep, narrow and wide, with slabs either side, two
// layers of bars and one or two levels of side bars: no callout's leader, shelf or mark bubble crosses a
// dimension's line, a slab's break line or another callout's bubble, or runs into a text that is not its own.
// Leaders from bars inside the section cross its outline and stirrup, as they must.
TEST(MatCatDam, CalloutsStandClearOfDimensionsAndBreakLines) {
    const std::vector<SectionCase> cases = {
        {220, 500, 2, 1, -1, 2, 2, 0, 0},     {220, 500, 2, 2, -1, 3, 3, 100, 100},
        {200, 300, 1, 1, -1, 2, 2, 100, 100}, {250, 600, 2, 2, -1, 3, 3, 120, 120},
        {300, 800, 2, 2, 1, 4, 4, 120, 120},  {300, 800, 1, 1, 1, 3, 3, 0, 0},
        {350, 800, 2, 1, 1, 4, 3, 100, 0},    {300, 900, 2, 2, 2, 4, 4, 150, 0},
        {250, 1500, 2, 2, 2, 3, 3, 120, 120}, {600, 1200, 2, 2, 2, 6, 6, 200, 200},
    };
    for (const SectionCase& k : cases) {
        SCOPED_TRACE(k.name());
        Section x(k.b, k.h);
        k.build(x);
        kp::drawing::VeCacMatCatDam(x.doc, x.st, x.beam, 0, s);
        int dimensions = 0, breaks = 0;
        for (int i = 0; i < x.doc.count(); ++i) {
            dimensions += x.doc.item(i).layer == "Dimension";
            breaks += x.doc.item(i).layer == "NetCat";
        }
        EXPECT_GE(dimensions, 2);
        EXPECT_EQ(breaks, (k.slabLeft > 0) + (k.slabRight > 0));
        EXPECT_EQ(kp::testing::calloutCrossings(x.doc, {"Text"}, {"Dimension", "Axis", "NetCat"}),
                  std::vector<std::string>{});
        EXPECT_EQ(kp::testing::overlappingTexts(x.doc), std::vector<std::string>{});
        EXPECT_EQ(overlappingBubbles(x.doc), std::vector<std::string>{});
    }
}

// Crowded sections (three layers top and bottom, up to three side-bar levels, shallow or wide): the mark
// bubbles of the layers stay apart, no two texts overlap (the height chain's small values included) and no
// bubble runs into a text that is not its own.
TEST(MatCatDam, CrowdedSectionsKeepBubblesAndTextsApart) {
    const std::vector<SectionCase> cases = {
        {220, 500, 3, 3, -1, 2, 2, 0, 0},     {220, 500, 3, 3, -1, 3, 3, 100, 100},
        {400, 900, 3, 3, 3, 4, 4, 120, 120},  {400, 900, 3, 3, 2, 5, 5, 0, 0},
        {300, 600, 3, 3, 3, 3, 3, 120, 120},  {250, 400, 3, 3, -1, 2, 2, 0, 0},
        {600, 1200, 3, 3, 3, 6, 6, 200, 200}, {300, 700, 3, 2, 1, 3, 3, 100, 100},
        {350, 800, 2, 3, 2, 4, 4, 0, 0},
    };
    for (const SectionCase& k : cases) {
        SCOPED_TRACE(k.name());
        Section x(k.b, k.h);
        k.build(x);
        kp::drawing::KhoiTaoKieuDim(x.doc, 200); // the beam sheet's dimension style: its values as tall as H
        kp::drawing::VeCacMatCatDam(x.doc, x.st, x.beam, 0, s);
        EXPECT_EQ(overlappingBubbles(x.doc), std::vector<std::string>{});
        EXPECT_EQ(kp::testing::overlappingTexts(x.doc), std::vector<std::string>{});
        EXPECT_EQ(crowdedDimensionValues(x.doc), std::vector<std::string>{});
        EXPECT_EQ(kp::testing::calloutCrossings(x.doc, {"Axis"}, {}), std::vector<std::string>{});
    }
}

} // namespace
