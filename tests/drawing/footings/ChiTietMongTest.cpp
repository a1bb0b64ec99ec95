// The footing detail sheet: the plan view of one footing, its two sections, the layout in rows of four and
// the sheet written as DXF.

#include "drawing/footings/ChiTietMong.h"

#include "KpBuildPaths.h"
#include "drawing/Norvikcad.h"
#include "drawing/footings/DichVuVeMong.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "tests/drawing/TextOverlaps.h"
#include "tests/drawing/ZeroLength.h"
#include "tests/drawing/footings/FootingFixtures.h"
#include "tests/platform/cad/dxf/DxfReadBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace kp::drawing::mong {
namespace {

using namespace kp::drawing::testing;

constexpr double s = 4;
constexpr double h = 100; // text height of the fixtures' plan model

// A 400 x 400 column with four corner bars of 20 (at 50 and 350) and one stirrup of 8 at `t`.
KmcThepCot column400(int t = 200) {
    KmcThepCot c;
    c.hmc = 400;
    c.bmc = 400;
    c.sthep = 4;
    c.Thep.resize(5);
    const double pos[4][2] = {{50, 50}, {350, 50}, {350, 350}, {50, 350}};
    for (int k = 0; k < 4; ++k) {
        c.Thep[static_cast<std::size_t>(k) + 1].x = pos[k][0];
        c.Thep[static_cast<std::size_t>(k) + 1].y = pos[k][1];
        c.Thep[static_cast<std::size_t>(k) + 1].dk = 20;
    }
    c.sltd = 1;
    c.Thepdai.resize(2);
    c.Thepdai[1].dk = 8;
    c.Thepdai[1].kct = t;
    return c;
}

struct Drawn {
    cad::Document doc;
    KhungChiTiet k;
};

Drawn draw(const TMongDon_Coc& T, const KmcThepCot& C, double x = 0, double y = 0) {
    LibraryState st = plan({});
    Drawn d;
    d.k = VeChiTietMotMong(st, 0, d.doc, T, x, y, s, C);
    return d;
}

// The base of the sections for a footing drawn at (0, 0) with centred column: Ys.
double baseOf(const TMongDon_Coc& T) {
    const double Y0 = -T.YMong / 2;
    return Y0 + T.YMong * s + T.DLot * s + 20 * 25 * s + 3.2 * h + 350 * s;
}

const cad::LineData* lineFrom(const cad::Document& d, double x, double y) {
    for (int i = 0; i < d.count(); ++i) {
        const cad::LineData* l = d.item(i).as<cad::LineData>();
        if (l && std::abs(l->start.x - x) < 1e-6 && std::abs(l->start.y - y) < 1e-6) return l;
    }
    return nullptr;
}

// Starter bars: open polylines on "Thep" in colour 0 standing in the sections (above the plan view, which
// holds the mesh bars).
std::vector<const cad::PolylineData*> starterBars(const cad::Document& d, double Ys) {
    std::vector<const cad::PolylineData*> out;
    for (const cad::Entity* e : entities(d, cad::EntityKind::Polyline, "Thep", 0)) {
        const cad::PolylineData* p = e->as<cad::PolylineData>();
        if (!p->closed && p->vertices.front().y > Ys)
            out.push_back(p);
    }
    return out;
}
// Column ties: the closed outlines on "Thep" in colour 0, as extents.
std::vector<cad::Extents> ties(const cad::Document& d) {
    std::vector<cad::Extents> out;
    for (const cad::Entity* e : entities(d, cad::EntityKind::Polyline, "Thep", 0))
        if (e->as<cad::PolylineData>()->closed)
            out.push_back(d.extentsOf(*e));
    return out;
}
double barX(const cad::PolylineData* p) { return p->vertices.size() == 4 ? p->vertices[1].x : p->vertices[0].x; }

TEST(ChiTietMong, CrossingOfTwoLines) {
    struct Case {
        const char* what;
        std::array<double, 8> p;
        bool ok;
        double x, y;
    };
    const std::vector<Case> cases = {
        {"vertical and horizontal", {3, 0, 3, 5, 0, 2, 9, 2}, true, 3, 2},
        {"vertical within 1e-4 and sloped", {3, 0, 3.00005, 5, 0, 0, 1, 1}, true, 3, 3},
        {"horizontal and sloped", {0, 4, 9, 4, 0, 0, 2, 1}, true, 8, 4},
        {"two slopes", {0, 0, 1, 1, 0, 4, 4, 0}, true, 2, 2},
        {"parallel slopes", {0, 0, 1, 1, 0, 1, 1, 2}, false, 0, 0},
        {"both vertical", {1, 0, 1, 1, 2, 0, 2, 1}, false, 0, 0},
        {"a line of one point", {1, 1, 1, 1, 0, 0, 2, 2}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double x = 0, y = 0;
        const auto& p = c.p;
        EXPECT_EQ(GiaoDiemHaiDuongThang(x, y, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), c.ok);
        if (!c.ok) continue;
        EXPECT_NEAR(x, c.x, 1e-9);
        EXPECT_NEAR(y, c.y, 1e-9);
    }
}

TEST(ChiTietMong, PlanViewQuantities) {
    // Square 2000 footing, centred 400 column: X0 = -1000, B = 8000.
    TMongDon_Coc T = footingType("M1");
    T.YMong = 2000;
    Drawn d = draw(T, column400());
    const double X0 = -1000, Y0 = -1000, B = 8000;
    // Upper-right slope edge from the pedestal corner ends at Q on the diagonal and on the cut-away line.
    const double cR = X0 + B / 2 + 800;
    const cad::LineData* edge = lineFrom(d.doc, cR + 200, cR + 200);
    ASSERT_NE(edge, nullptr);
    EXPECT_NEAR(edge->end.x - X0, edge->end.y - Y0, 1e-6);
    EXPECT_NEAR(edge->end.x - X0 + edge->end.y - Y0, 1.5 * B, 1e-6);
    // Pedestal 500 x 500 real, its chains "50", 400, "50".
    const auto rects = entities(d.doc, cad::EntityKind::Rect, "Bao", 0);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_DOUBLE_EQ(rects[0]->as<cad::RectData>()->width, 2000);
    EXPECT_EQ(dimensions(d.doc, "50").size(), 4u);
    // Chains: the whole width and the halves.
    EXPECT_EQ(dimensions(d.doc, "2000").size(), 2u + 2u); // plan view both ways, width chains of both sections
    // Mesh callouts; each leader ends k15 past the label's width from xT.
    const double xT = X0 + B + 400 + h;
    for (const char* label : {"%%c14a200", "%%c12a150"}) {
        SCOPED_TRACE(label);
        const cad::Entity* lb = nullptr;
        for (int i = 0; i < d.doc.count(); ++i) {
            const cad::TextData* t = d.doc.item(i).as<cad::TextData>();
            if (t && t->text == label && t->position.x > X0 + B) {
                lb = &d.doc.item(i); // the plan view's, drawn before the sections'
                break;
            }
        }
        ASSERT_NE(lb, nullptr);
        EXPECT_EQ(lb->color, 2);
        EXPECT_EQ(lb->as<cad::TextData>()->style, "DTThuong");
        const cad::Extents e = d.doc.extentsOf(*lb);
        const double w = e.max.x - e.min.x;
        EXPECT_GT(w, 0);
        EXPECT_DOUBLE_EQ(lb->as<cad::TextData>()->position.x, xT + soKyTu(label));
        bool leader = false;
        for (const cad::Entity* l : entities(d.doc, cad::EntityKind::Line, "Text", 8)) {
            const cad::LineData* ld = l->as<cad::LineData>();
            if (std::abs(ld->end.x - (xT + w + 60)) < 1e-6 && std::abs(ld->end.y - (lb->as<cad::TextData>()->position.y - 2.5)) < 1e-6)
                leader = true;
        }
        EXPECT_TRUE(leader);
    }
    // Title, section marks and axis names.
    EXPECT_EQ(texts(d.doc, "%%uM1  (Số lượng: 1)").size(), 1u);
    EXPECT_EQ(texts(d.doc, "%%uM1  (Số lượng: 1)")[0]->style, "DTHoa");
    EXPECT_EQ(texts(d.doc, "%%u1").size(), 2u);
    EXPECT_EQ(texts(d.doc, "|2").size(), 2u);
    EXPECT_EQ(texts(d.doc, "%%u1-1").size(), 1u);
    EXPECT_EQ(texts(d.doc, "%%u2-2").size(), 1u);
    // Centre lines: two in the plan view, one per section, each broken where a value stands on it; the plan's
    // upright one and section 1-1's lie on one line.
    std::set<std::pair<bool, double>> centreLines;
    for (const cad::Entity* a : entities(d.doc, cad::EntityKind::Line, "Axis", 0)) {
        const cad::LineData* l = a->as<cad::LineData>();
        if (a->lineType == 108)
            centreLines.insert(l->start.x == l->end.x ? std::pair{true, l->start.x} : std::pair{false, l->start.y});
    }
    EXPECT_EQ(centreLines.size(), 3u);
}

TEST(ChiTietMong, DimensionTextsAreRealLengthsRoundedHalfToEven) {
    struct Case {
        double xMong;
        const char* text;
    };
    // Drawn 399 reads 100; drawn 402 (100.5) reads 100, drawn 406 (101.5) reads 102.
    for (const Case& c : {Case{99.75, "100"}, Case{100.5, "100"}, Case{101.5, "102"}}) {
        SCOPED_TRACE(c.text);
        TMongDon_Coc T = footingType("M1");
        T.XMong = c.xMong;
        Drawn d = draw(T, KmcThepCot{});
        // The chain X0 to X0 + B at 6h below the lean concrete.
        bool found = false;
        for (const cad::DimensionData* dd : dimensions(d.doc)) {
            if (std::abs(dd->p2.x - dd->p1.x - c.xMong * s) < 1e-9 && std::abs(dd->location.y - (dd->p1.y - 2 * h)) < 1e-9)
                found = found || dd->textOverride == c.text;
        }
        EXPECT_TRUE(found);
    }
    // A column against the left edge: the edge-to-face chain has nothing to measure and is not drawn; no
    // dimension or line of the detail has no length.
    TMongDon_Coc T = footingType("M1");
    T.LechTrucX = 1;
    Drawn d = draw(T, column400());
    EXPECT_TRUE(dimensions(d.doc, "0").empty());
    EXPECT_TRUE(kp::testing::zeroLengthEntities(d.doc).empty());
}

TEST(ChiTietMong, ColumnSectionShapes) {
    struct Case {
        const char* what;
        double hmc, bmc;
        double w, hgt; // pedestal, drawing units
    };
    for (const Case& c : {Case{"bmc 0 is square", 400, 0, 2000, 2000}, Case{"round 400", 0, 400, 2000, 2000},
                          Case{"300 x 500", 300, 500, 1600, 2400}, Case{"empty", 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.what);
        KmcThepCot C;
        C.hmc = c.hmc;
        C.bmc = c.bmc;
        Drawn d = draw(footingType("M1"), C);
        const auto rects = entities(d.doc, cad::EntityKind::Rect, "Bao", 0);
        if (c.w == 0) {
            EXPECT_TRUE(rects.empty());
            continue;
        }
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_DOUBLE_EQ(rects[0]->as<cad::RectData>()->width, c.w);
        EXPECT_DOUBLE_EQ(rects[0]->as<cad::RectData>()->height, c.hgt);
    }
}

TEST(ChiTietMong, MeshKeepsItsFirstBarsAndEndsOnZeroSpacing) {
    struct Case {
        const char* what;
        double size, spacingX, spacingY;
        std::size_t bars;
    };
    // 2000 x 1600 at 150 / 200: bars along y while x > centre: x0 = 8000 - 100 - 56 = 7844 (from X0) ... 
    // A spacing that rounds to 0 or less is no mesh: no bar, no dot and no mark "Ø12a0".
    for (const Case& c : {Case{"first bars past the centre lines", 60, 150, 200, 2},
                          Case{"spacings rounding to 0", 2000, 0.4, -3, 0}}) {
        SCOPED_TRACE(c.what);
        TMongDon_Coc T = footingType("M1");
        T.XMong = c.size;
        T.YMong = c.size;
        T.KCThepX = c.spacingX;
        T.KCThepY = c.spacingY;
        Drawn d = draw(T, KmcThepCot{}); // no column bars: every polyline on "Thep" is a mesh bar
        EXPECT_EQ(entities(d.doc, cad::EntityKind::Polyline, "Thep", 0).size(), c.bars);
        // One dot per section when the footing is too small for a second.
        EXPECT_EQ(entities(d.doc, cad::EntityKind::Circle, "Thep", 6).size(), c.bars);
    }
}

TEST(ChiTietMong, SectionLevelsAndHatchedLeanConcrete) {
    TMongDon_Coc T = footingType("M1"); // underside -1500, H 500, floor -450
    Drawn d = draw(T, column400());
    for (const char* level : {"-1.500", "-1.000", "-0.450", "%%p0.000"}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(texts(d.doc, level).size(), 2u);
    }
    int hatched = 0;
    for (const cad::Entity* r : entities(d.doc, cad::EntityKind::Rect, "Bao", 9)) {
        if (r->fill.style != cad::FillStyle::Pattern) continue;
        ++hatched;
        EXPECT_EQ(r->fill.pattern, "AR-CONC");
        EXPECT_DOUBLE_EQ(r->fill.scale, 0.8);
        EXPECT_EQ(r->fill.color, 9);
        const cad::XDataItem* x = r->xdata.find("Hatch");
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->code, cad::XDataCode::String);
        EXPECT_EQ(x->asString(), "Hatch");
    }
    EXPECT_EQ(hatched, 2);
    // Top: the column axis's upper end G + (30·20 + 50)·s.
    const double G = baseOf(T) + 1500 * s;
    EXPECT_DOUBLE_EQ(d.k.Top, G + 650 * s);
    EXPECT_EQ(texts(d.doc, "%%c14a200").size(), 2u); // plan view and section 1-1
    EXPECT_EQ(texts(d.doc, "%%c12a150").size(), 2u);
    EXPECT_EQ(dimensions(d.doc, "600").size(), 2u + 2u); // 30·d in both sections; footing edge to column face
    EXPECT_EQ(dimensions(d.doc, "1500").size(), 2u);
    int feet = 0; // the "200" feet of the starter bars, one dimension for both feet of a section
    for (const cad::DimensionData* dd : dimensions(d.doc, "200")) feet += dd->p1.y == dd->p2.y;
    EXPECT_EQ(feet, 2);
    EXPECT_EQ(texts(d.doc, "%%u3").size(), 4u);
    EXPECT_FALSE(VanBanCaoDo(3600).empty());
    EXPECT_EQ(VanBanCaoDo(3600), "+3.600");
    EXPECT_EQ(VanBanCaoDo(0), "%%p0.000");
}

TEST(ChiTietMong, StarterBarsFeetAndTies) {
    // Column against the right edge: the right bars' feet are cut back to the cover line in section 1-1.
    TMongDon_Coc T = footingType("M1");
    T.LechTrucX = 2;
    Drawn d = draw(T, column400());
    const double X0 = -(8000 / 2.0 - 800) - 1000; // ex = B/2 - hc/2
    const double B = 8000;
    int cut = 0;
    for (const cad::PolylineData* p : starterBars(d.doc, baseOf(T))) {
        if (barX(p) == X0 + B - 1600 + 350 * s) {
            EXPECT_DOUBLE_EQ(p->vertices[0].x, X0 + B - 100);
            ++cut;
        }
    }
    EXPECT_EQ(cut, 1);                                   // the bars at 350, one behind the other
    EXPECT_EQ(starterBars(d.doc, baseOf(T)).size(), 4u); // two positions in each section

    // Ties: underside -1100 and t 200 give six levels, the sixth above the ground line. Each is the tie's
    // outline: 0.75·d outside the outer bars (50 and 350, d 20) and as thick as the tie (8).
    T = footingType("M1");
    T.CotDayMong = -1100;
    Drawn t = draw(T, column400(200));
    EXPECT_TRUE(entities(t.doc, cad::EntityKind::Line, "Thep", 0).empty());
    const std::vector<cad::Extents> tt = ties(t.doc);
    EXPECT_EQ(tt.size(), 10u);
    const double G = baseOf(T) + 1100 * s;
    for (const cad::Extents& x : tt) {
        EXPECT_LT(x.max.y, G);
        EXPECT_NEAR(x.max.x - x.min.x, (300 + 1.5 * 20) * s, 1e-6);
        EXPECT_NEAR(x.max.y - x.min.y, 8 * s, 1e-6);
    }
}

// The starter bars of each section are the column's bars seen in it, one per position along the cut, where the
// column sheet places them: a rectangular section's bars on its bar grid, a round one's on their circle.
TEST(ChiTietMong, StarterBarsAreTheColumnsBarsAtTheirOwnOffsets) {
    // 300 wide (y) by 500 deep (x), cover 25, bars of 20 round the perimeter on a grid of 4 rows by 3 columns:
    // the grid lines 25 + 15 = 40 in from the faces and evenly between.
    KmcThepCot rect;
    rect.bmc = 300;
    rect.hmc = 500;
    rect.a = 25;
    rect.kbt = 2;
    rect.slth = 4;
    rect.sltb = 3;
    rect.Thep.resize(1);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c) {
            if (r != 1 && r != 4 && c == 2)
                continue;
            KThep b;
            b.idh = static_cast<std::uint8_t>(r);
            b.idc = static_cast<std::uint8_t>(c);
            b.dk = 20;
            rect.Thep.push_back(b);
        }
    rect.sthep = static_cast<int>(rect.Thep.size()) - 1;
    rect.sltd = 1;
    rect.Thepdai.resize(2);
    rect.Thepdai[1].dk = 8;
    rect.Thepdai[1].kct = 200;
    // Round, 400 across, cover 30, eight bars of 16 on the circle of radius 200 - 30 - 12 = 158.
    KmcThepCot round;
    round.bmc = 400;
    round.a = 30;
    round.sthep = 8;
    round.Thep.resize(9);
    for (std::size_t k = 1; k < 9; ++k)
        round.Thep[k].dk = 16;
    const double r45 = 158 * std::sqrt(0.5);
    struct Case {
        const char* what;
        KmcThepCot C;
        std::vector<double> alongX, alongY; // from the column's left and lower faces
    };
    const Case cases[] = {
        {"rectangular", rect, {40, 40 + 420.0 / 3, 40 + 840.0 / 3, 460}, {40, 150, 260}},
        {"round", round, {200 - 158, 200 - r45, 200, 200 + r45, 358}, {200 - 158, 200 - r45, 200, 200 + r45, 358}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [ax, ay] = ViTriThepCotTrongMong(c.C);
        ASSERT_EQ(ax.size(), c.alongX.size());
        ASSERT_EQ(ay.size(), c.alongY.size());
        for (std::size_t k = 0; k < ax.size(); ++k)
            EXPECT_NEAR(ax[k], c.alongX[k], 1e-6);
        for (std::size_t k = 0; k < ay.size(); ++k)
            EXPECT_NEAR(ay[k], c.alongY[k], 1e-6);

        TMongDon_Coc T = footingType("M1");
        const Drawn d = draw(T, c.C);
        const double X0 = -1000, B = 8000, L = 6400;
        const double cL = X0 + B / 2 - (c.C.hmc > 0 ? c.C.hmc : c.C.bmc) * s / 2; // section 1-1's left face
        const double cB = X0 + B + L + 250 * s + L / 2 - c.C.bmc * s / 2;         // section 2-2's left face
        std::vector<double> expected;
        for (const double v : c.alongX)
            expected.push_back(cL + v * s);
        for (const double v : c.alongY)
            expected.push_back(cB + v * s);
        std::vector<double> xs;
        for (const cad::PolylineData* p : starterBars(d.doc, baseOf(T))) {
            xs.push_back(barX(p));
            // A bar on the column's centre line (the round section's middle one) stands straight, without a
            // foot that would run over its neighbour's.
            const bool centre = std::fabs(barX(p) - (cL + (c.C.hmc > 0 ? c.C.hmc : c.C.bmc) * s / 2)) < 1e-6 ||
                                std::fabs(barX(p) - (cB + c.C.bmc * s / 2)) < 1e-6;
            if (centre) {
                EXPECT_EQ(p->vertices.size(), 3u) << barX(p);
            }
        }
        std::sort(xs.begin(), xs.end());
        ASSERT_EQ(xs.size(), expected.size());
        for (std::size_t k = 0; k < xs.size(); ++k)
            EXPECT_NEAR(xs[k], expected[k], 1e-6) << k;
        EXPECT_TRUE(kp::testing::zeroLengthEntities(d.doc).empty());
    }
}

// A column with bars inside its outer ones along a cut (a round section's, a rectangular face's middle bars)
// draws their feet clear of the outer bars: no foot runs over another bar or another foot, the outer bars of
// each section keep theirs, and each "200" measures one foot.
TEST(ChiTietMong, StarterBarFeetNeverOverlap) {
    // Round sections 400 across (cover 30, bars of 16) with 8 and 12 bars on their circle, as the column sheet
    // places them; a 300 x 500 section with four bars along its deep faces, 140 apart.
    const auto round = [](int n) {
        KmcThepCot c;
        c.bmc = 400;
        c.a = 30;
        c.sthep = n;
        c.Thep.resize(static_cast<std::size_t>(n) + 1);
        for (std::size_t k = 1; k < c.Thep.size(); ++k)
            c.Thep[k].dk = 16;
        return c;
    };
    KmcThepCot rect;
    rect.bmc = 300;
    rect.hmc = 500;
    rect.a = 25;
    rect.kbt = 2;
    rect.slth = 4;
    rect.sltb = 3;
    rect.Thep.resize(1);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c) {
            if (r != 1 && r != 4 && c == 2)
                continue;
            KThep b;
            b.idh = static_cast<std::uint8_t>(r);
            b.idc = static_cast<std::uint8_t>(c);
            b.dk = 20;
            rect.Thep.push_back(b);
        }
    rect.sthep = static_cast<int>(rect.Thep.size()) - 1;
    const std::pair<const char*, KmcThepCot> cases[] = {{"round, 8 bars", round(8)},
                                                        {"round, 12 bars", round(12)},
                                                        {"rectangular, 4 bars a face", rect},
                                                        {"400 x 400, corner bars", column400()}};
    for (const auto& [what, C] : cases) {
        SCOPED_TRACE(what);
        const TMongDon_Coc T = footingType("M1");
        const Drawn d = draw(T, C);
        struct Foot {
            double from, to;
            double bar;
        };
        std::vector<Foot> feet;
        std::vector<double> bars;
        for (const cad::PolylineData* p : starterBars(d.doc, baseOf(T))) {
            bars.push_back(barX(p));
            if (p->vertices.size() == 4) {
                ASSERT_EQ(p->vertices[0].y, p->vertices[1].y);
                feet.push_back({std::min(p->vertices[0].x, p->vertices[1].x),
                                std::max(p->vertices[0].x, p->vertices[1].x), p->vertices[1].x});
            }
        }
        EXPECT_EQ(feet.size(), 4u) << "the outer bars of both sections";
        for (std::size_t i = 0; i < feet.size(); ++i) {
            for (const double b : bars) {
                if (b != feet[i].bar) {
                    EXPECT_FALSE(b >= feet[i].from - 1e-6 && b <= feet[i].to + 1e-6)
                        << "the foot of the bar at " << feet[i].bar << " runs over the bar at " << b;
                }
            }
            for (std::size_t j = i + 1; j < feet.size(); ++j)
                EXPECT_LE(std::min(feet[i].to, feet[j].to) - std::max(feet[i].from, feet[j].from), 1e-6)
                    << "feet of the bars at " << feet[i].bar << " and " << feet[j].bar;
        }
        int measured = 0;
        for (const cad::DimensionData* dd : dimensions(d.doc, "200")) {
            if (dd->p1.y != dd->p2.y)
                continue;
            ++measured;
            int spans = 0;
            for (const Foot& f : feet)
                spans += std::fabs(std::min(dd->p1.x, dd->p2.x) - f.from) < 1e-6 &&
                         std::fabs(std::max(dd->p1.x, dd->p2.x) - f.to) < 1e-6;
            EXPECT_EQ(spans, 1) << "the \"200\" from " << dd->p1.x << " to " << dd->p2.x;
        }
        EXPECT_EQ(measured, 2);
    }
}

// Footings harsher on the detail's texts than the sample's: a column on the footing's edge, a round one, a flat
// top, a shallow footing, a large footing under a wide column with a second mark for its bars along y, and a
// small one whose callouts have little room. Every text a fifth of its height clear of the outlines, the bars
// and the other texts, crossed by no leader or hatch stroke of another; the mesh callouts' labels outside the
// footings' outlines.
TEST(ChiTietMong, TextsOfHarsherFootingsStandClearOfOutlinesBarsAndEachOther) {
    KmcThepCot round;
    round.bmc = 400;
    round.sthep = 4;
    round.Thep.resize(5);
    for (int k = 0; k < 4; ++k) {
        round.Thep[static_cast<std::size_t>(k) + 1].x = k == 0 ? 150 : k == 2 ? -150 : 0;
        round.Thep[static_cast<std::size_t>(k) + 1].y = k == 1 ? 150 : k == 3 ? -150 : 0;
        round.Thep[static_cast<std::size_t>(k) + 1].dk = 16;
    }
    round.sltd = 1;
    round.Thepdai.resize(2);
    round.Thepdai[1].dk = 8;
    round.Thepdai[1].kct = 150;
    KmcThepCot wide = column400(100);
    wide.hmc = 600;
    for (std::size_t k = 1; k < wide.Thep.size(); ++k)
        if (wide.Thep[k].y > 200)
            wide.Thep[k].y = 550;
    struct Case {
        const char* what;
        TMongDon_Coc T;
        KmcThepCot C;
    };
    std::vector<Case> cases;
    cases.push_back({"centred 400 column", footingType("M1"), column400()});
    {
        TMongDon_Coc T = footingType("M2");
        T.LechTrucX = 1;
        T.LechTrucY = 2;
        cases.push_back({"column on the footing's edge", T, column400()});
    }
    cases.push_back({"round column", footingType("M3"), round});
    {
        TMongDon_Coc T = footingType("M4");
        T.CaoMong = T.H1;
        cases.push_back({"flat top", T, column400()});
    }
    {
        TMongDon_Coc T = footingType("M5");
        T.CotDayMong = -800;
        T.CotSanNen = -300;
        T.CaoMong = 400;
        T.H1 = 250;
        cases.push_back({"shallow", T, column400(150)});
    }
    {
        TMongDon_Coc T = footingType("M6");
        T.XMong = 3000;
        T.YMong = 2600;
        T.DKThepY = 16;
        T.KCThepY = 120;
        cases.push_back({"large under a wide column", T, wide});
    }
    {
        TMongDon_Coc T = footingType("M7");
        T.XMong = 1000;
        T.YMong = 1000;
        cases.push_back({"small", T, column400()});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn d = draw(c.T, c.C);
        for (const std::string& e : kp::testing::crowdedDetailTexts(d.doc, {"Text", "Dim", "Hatch"}))
            ADD_FAILURE() << e;
        for (const std::string& e : kp::testing::zeroLengthEntities(d.doc))
            ADD_FAILURE() << e;
        // The sections' mesh labels stand outside the footings' outlines (the box of each section's footing).
        // The sections' base: the top of their hatched lean concrete.
        double Ys = 1e300;
        for (const cad::Entity* r : entities(d.doc, cad::EntityKind::Rect, "Bao", 9))
            if (r->fill.style == cad::FillStyle::Pattern) {
                const cad::Extents x = d.doc.extentsOf(*r);
                Ys = std::min(Ys, x.max.y);
            }
        int labels = 0;
        for (int i = 0; i < d.doc.count(); ++i) {
            const cad::Entity& e = d.doc.item(i);
            const cad::TextData* t = e.as<cad::TextData>();
            if (!t || t->text.rfind("%%c", 0) != 0 || t->position.y < Ys - 25 * s) continue;
            ++labels;
            const cad::Extents box = d.doc.extentsOf(e);
            for (const cad::Entity* o : entities(d.doc, cad::EntityKind::Line, "Bao", 0)) {
                const cad::LineData* l = o->as<cad::LineData>();
                if (l->start.y > Ys + c.T.CaoMong * s + 1 || l->end.y > Ys + c.T.CaoMong * s + 1) continue;
                cad::Extents footing;
                footing.add(l->start);
                footing.add(l->end);
                const bool apart = box.max.x < footing.min.x || box.min.x > footing.max.x ||
                                   box.max.y < footing.min.y || box.min.y > footing.max.y;
                EXPECT_TRUE(apart) << t->text << " over the outline from (" << l->start.x << ", " << l->start.y << ")";
            }
        }
        EXPECT_EQ(labels, 2);
    }
}

// A sheet of footings hard on its callouts and dimension values, drawn as the program draws it (the plan's
// dimension style, text heights 100 and 250): centred, on the footing's edge and eccentric columns, a round
// column, a big pedestal filling most of its footing, flat, shallow, small and large footings and a pile cap.
// No callout leader, shelf or bubble meets a dimension (its lines, ticks or value), a level mark, an axis or
// a text not its own, no bubble meets an outline, and no text is crossed by another dimension's lines or
// ticks nor crowded by outlines, bars or texts.
TEST(ChiTietMong, CalloutsAndValuesOfAHarsherSheetStandClear) {
    KmcThepCot round;
    round.bmc = 400;
    round.sthep = 6;
    round.Thep.resize(7);
    for (int k = 0; k < 6; ++k) {
        round.Thep[static_cast<std::size_t>(k) + 1].x = 150 * std::cos(k * std::acos(-1.0) / 3);
        round.Thep[static_cast<std::size_t>(k) + 1].y = 150 * std::sin(k * std::acos(-1.0) / 3);
        round.Thep[static_cast<std::size_t>(k) + 1].dk = 18;
    }
    round.sltd = 1;
    round.Thepdai.resize(2);
    round.Thepdai[1].dk = 8;
    round.Thepdai[1].kct = 150;
    KmcThepCot big = column400(150);
    big.hmc = 900;
    big.bmc = 700;
    for (std::size_t k = 1; k < big.Thep.size(); ++k) {
        big.Thep[k].x = big.Thep[k].x > 200 ? 650 : 50;
        big.Thep[k].y = big.Thep[k].y > 200 ? 850 : 50;
    }
    KmcThepCot slim = column400();
    slim.hmc = 220;
    slim.bmc = 220;
    for (std::size_t k = 1; k < slim.Thep.size(); ++k) {
        slim.Thep[k].x = slim.Thep[k].x > 200 ? 180 : 40;
        slim.Thep[k].y = slim.Thep[k].y > 200 ? 180 : 40;
    }
    struct Case {
        TMongDon_Coc T;
        KmcThepCot C;
    };
    std::vector<Case> cases;
    cases.push_back({footingType("M1"), column400()});
    {
        TMongDon_Coc T = footingType("M2");
        T.LechTrucX = 1;
        T.LechTrucY = 2;
        cases.push_back({T, column400()});
    }
    {
        TMongDon_Coc T = footingType("M3");
        T.LechTrucX = 3;
        T.DolechX = 350;
        T.LechTrucY = 3;
        T.DolechY = -250;
        cases.push_back({T, column400()});
    }
    cases.push_back({footingType("M4"), round});
    {
        TMongDon_Coc T = footingType("M5");
        T.XMong = 1500;
        T.YMong = 1300;
        T.CaoMong = 600;
        T.H1 = 350;
        cases.push_back({T, big});
    }
    {
        TMongDon_Coc T = footingType("M6");
        T.CaoMong = T.H1;
        cases.push_back({T, column400()});
    }
    {
        TMongDon_Coc T = footingType("M7");
        T.CotDayMong = -800;
        T.CotSanNen = -300;
        T.CaoMong = 400;
        T.H1 = 250;
        cases.push_back({T, slim});
    }
    {
        TMongDon_Coc T = footingType("M8");
        T.XMong = 900;
        T.YMong = 800;
        cases.push_back({T, slim});
    }
    {
        TMongDon_Coc T = footingType("M9");
        T.XMong = 3600;
        T.YMong = 2800;
        T.DKThepY = 16;
        T.KCThepY = 120;
        cases.push_back({T, big});
    }
    {
        TMongDon_Coc T = footingType("MC10");
        T.KieuMongDon = false;
        T.XMong = T.YMong = 1880;
        T.CaoMong = 800;
        T.H1 = 0;
        T.DKThepX = 22;
        T.KCThepX = 150;
        T.DKThepY = 20;
        T.KCThepY = 200;
        cases.push_back({T, column400()});
    }
    for (const double height : {100.0, 250.0}) {
        SCOPED_TRACE("text height " + std::to_string(height));
        std::vector<KNutGiaoTruc> nodes;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            nodes.push_back(node(6000.0 * static_cast<double>(i), 0, "C" + std::to_string(i + 1)));
            nodes.back().MCthepCot = cases[i].C;
        }
        LibraryState st = plan(nodes);
        st.CacMatBangKetCau.CaoChu_MBKC = height;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            st.MongDon_CocVe.push_back(cases[i].T);
            st.MangMongDon_CocVe.push_back(placement(6000.0 * static_cast<double>(i), 0, cases[i].T.Ten,
                                                     cases[i].T.Ten));
        }
        cad::Document doc;
        ASSERT_TRUE(norvikcad::VeToanBoChiTietMongDon(st, 0, cad::DrawingTarget(doc)));
        ASSERT_EQ(texts(doc, "%%u" + cases.back().T.Ten + "  (Số lượng: 1)").size(), 1u);
        std::vector<std::string> faults =
            kp::testing::calloutCrossings(doc, {"Text"}, {"Dimension", "Dim", "Axis"});
        for (std::string& c : kp::testing::calloutCrossings(doc, {"Text"}, {"Bao"}))
            if (c.rfind("circle", 0) == 0)
                faults.push_back(std::move(c));
        for (std::string& c : kp::testing::crowdedDetailTexts(doc, {"Text", "Dim", "Hatch", "Axis", "Dimension"}))
            faults.push_back(std::move(c));
        for (const std::string& f : faults)
            ADD_FAILURE() << f;
    }
}

TEST(ChiTietMong, FlatTopAndColumnsWithoutBarsOrStirrups) {
    TMongDon_Coc sloped = footingType("M1");
    TMongDon_Coc flat = sloped;
    flat.H1 = flat.CaoMong;
    Drawn a = draw(sloped, column400());
    Drawn b = draw(flat, column400());
    // One height dimension less per section, four slope edges less in the plan view.
    EXPECT_EQ(dimensions(a.doc).size(), dimensions(b.doc).size() + 2);

    KmcThepCot bare;
    bare.hmc = 400;
    bare.bmc = 400;
    TMongDon_Coc T = footingType("M1");
    Drawn c = draw(T, bare);
    EXPECT_TRUE(starterBars(c.doc, baseOf(T)).empty());
    for (const cad::DimensionData* dd : dimensions(c.doc, "200")) EXPECT_NE(dd->p1.y, dd->p2.y); // only H - H1
    EXPECT_TRUE(entities(c.doc, cad::EntityKind::Line, "Thep", 0).empty());
    EXPECT_EQ(entities(c.doc, cad::EntityKind::Rect, "Bao", 0).size(), 1u); // the pedestal stays
    EXPECT_DOUBLE_EQ(c.k.Top, baseOf(T) + 1500 * s + 50 * s);
    // Stirrups with spacing 0 draw no ties but keep the starter bars.
    Drawn z = draw(T, column400(0));
    EXPECT_EQ(starterBars(z.doc, baseOf(T)).size(), 4u);
    EXPECT_TRUE(ties(z.doc).empty());
}

// A pile cap as the program hands it over: no edge height of its own, its meshes its reinforcement type's
// bottom bars or none. It is drawn as the flat block it is, and no bar mark has a zero diameter or spacing.
TEST(ChiTietMong, PileCapsAreFlatAndWriteNoZeroBarMark) {
    TMongDon_Coc cap = footingType("MC5");
    cap.KieuMongDon = false;
    cap.XMong = cap.YMong = 1880;
    cap.CaoMong = 800;
    cap.H1 = 0;
    cap.DKThepX = 22;
    cap.KCThepX = 150;
    cap.DKThepY = 20;
    cap.KCThepY = 200;
    TMongDon_Coc block = cap;
    block.H1 = 800;
    TMongDon_Coc bare = cap;
    bare.DKThepX = bare.DKThepY = 0;
    bare.KCThepX = bare.KCThepY = 0;

    const auto dimTexts = [](const cad::Document& doc) {
        std::multiset<std::string> out;
        for (const cad::DimensionData* dd : dimensions(doc)) out.insert(dd->textOverride);
        return out;
    };
    const auto zeroMark = [](const cad::Document& doc) {
        for (int i = 0; i < doc.count(); ++i) {
            const cad::TextData* t = doc.item(i).as<cad::TextData>();
            if (t && (t->text.find("%%c0") != std::string::npos || t->text.find("a0") != std::string::npos))
                return t->text;
        }
        return std::string();
    };
    const Drawn a = draw(cap, column400());
    const Drawn b = draw(block, column400());
    EXPECT_EQ(a.doc.count(), b.doc.count());
    EXPECT_EQ(dimTexts(a.doc), dimTexts(b.doc));
    EXPECT_EQ(dimensions(a.doc, "0").size(), 0u);
    EXPECT_EQ(dimensions(a.doc, "800").size(), 2u * 2u); // the edge and the whole height, in both sections
    EXPECT_EQ(texts(a.doc, "%%c22a150").size(), 2u);  // plan view and section 2-2
    EXPECT_EQ(texts(a.doc, "%%c20a200").size(), 2u);  // plan view and section 1-1
    EXPECT_EQ(zeroMark(a.doc), "");

    const Drawn c = draw(bare, column400());
    EXPECT_EQ(zeroMark(c.doc), "");
    EXPECT_TRUE(entities(c.doc, cad::EntityKind::Circle, "Thep", 6).empty());
    EXPECT_EQ(starterBars(c.doc, baseOf(bare)).size(), 4u); // the column's bars stay
}

// A progress that records what it was told.
struct RecordingProgress : ui::Progress {
    std::string caption;
    long long maximum = -1;
    std::vector<long long> steps;
    int ended = 0;
    void begin(const std::string& c, long long m) override {
        caption = c;
        maximum = m;
    }
    void step(long long p) override { steps.push_back(p); }
    void text(const std::string&) override {}
    void end() override { ++ended; }
};

// Reference point (X, Y) of every detail, read back from its title (centred at X0 + B/2, Y0 - 17h).
std::vector<std::pair<double, double>> detailOrigins(const cad::Document& d, const TMongDon_Coc& T) {
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < d.count(); ++i) {
        const cad::TextData* t = d.item(i).as<cad::TextData>();
        if (!t || t->text.find("(Số lượng: 1)") == std::string::npos) continue;
        out.emplace_back(t->position.x - T.XMong * s / 2 + T.XMong / 2,
                         t->position.y + 17 * h + T.YMong / 2);
    }
    return out;
}

TEST(ChiTietMong, SheetLayoutAloneInRowsOfFour) {
    LibraryState st = plan({node(0, 0, "C1"), node(6000, 0, "C2")});
    st.MongDon_CocVe = {footingType("M1")};
    // Six placements; the third's type differs in letter case and is skipped without counting.
    st.MangMongDon_CocVe = {placement(0, 0, "M1", "A"),     placement(6000, 0, "M1", "B"),
                            placement(12000, 0, "m1", "X"), placement(0, 5000, "M1", "C"),
                            placement(6000, 5000, "M1", "D"), placement(9000, 9000, "M1", "E")};
    cad::Document doc;
    doc.addLine({0, 0, 0}, {1, 1, 0});
    RecordingProgress pr;
    ASSERT_TRUE(norvikcad::VeToanBoChiTietMongDon(st, 0, cad::DrawingTarget(doc), &pr));
    EXPECT_EQ(pr.caption, "Đang tiến hành vẽ chi tiết móng đơn...");
    EXPECT_EQ(pr.maximum, 6);
    EXPECT_EQ(pr.steps, (std::vector<long long>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(pr.ended, 1);
    EXPECT_TRUE(st.MangGiaoDam_Mong.empty());
    EXPECT_EQ(st.MangMongDon_CocVe[2].IDKieuMong, -1);
    EXPECT_EQ(st.MangMongDon_CocVe[5].IDNutCot, -1);
    // Set up for plans on the emptied document: no plan symbol is left.
    ASSERT_NE(doc.findLayer("Thep"), nullptr);
    EXPECT_EQ(doc.findLayer("Thep")->color, 1);
    EXPECT_NE(doc.findTextStyle("DTHoa"), nullptr);
    EXPECT_EQ(doc.currentDimStyle(), "Dim");
    ASSERT_NE(doc.findDimStyle("Dim"), nullptr);
    EXPECT_DOUBLE_EQ(doc.findDimStyle("Dim")->textHeight, h / 2);
    EXPECT_EQ(doc.findDimStyle("Dim")->arrowBlock, "GachCheo");
    EXPECT_TRUE(texts(doc, "C1").empty());

    const TMongDon_Coc T = footingType("M1");
    const auto o = detailOrigins(doc, T);
    ASSERT_EQ(o.size(), 5u);
    cad::Document scratch;
    const KhungChiTiet one = VeChiTietMotMong(st, 0, scratch, T, 0, 0, s, column400());
    EXPECT_DOUBLE_EQ(o[0].first, 0);
    EXPECT_DOUBLE_EQ(o[0].second, 0);
    EXPECT_DOUBLE_EQ(o[1].first, one.Right + 6000);
    EXPECT_DOUBLE_EQ(o[1].second, 0);
    EXPECT_DOUBLE_EQ(o[2].first, 2 * (one.Right + 6000));
    // The fifth drawn detail (the sixth placement) opens the second row 6000 above the first row's top; it
    // stands on no column node, so it has no pedestal.
    EXPECT_DOUBLE_EQ(o[4].first, 0);
    const double topOfRow = 50 * s + (one.Top - 650 * s); // columns of the fixture have no bars
    EXPECT_DOUBLE_EQ(o[4].second, topOfRow + 6000);
    // The five footing outlines take the set-up's current colour 0; of the pedestals only A's and B's are
    // drawn, the two placements on nodes.
    EXPECT_EQ(entities(doc, cad::EntityKind::Rect, "Bao", 0).size(), 5u + 2u);
    EXPECT_EQ(texts(doc, "%%uE  (Số lượng: 1)").size(), 1u);
}

// Texts of the given layer and height in drawing order.
std::vector<std::string> textsOn(const cad::Document& d, const std::string& layer, double height) {
    std::vector<std::string> out;
    for (int i = 0; i < d.count(); ++i) {
        const cad::TextData* t = d.item(i).as<cad::TextData>();
        if (t && (layer.empty() || d.item(i).layer == layer) && std::abs(t->height - height) < 1e-9)
            out.push_back(t->text);
    }
    return out;
}

// Each detail's axis bubbles carry the axes nearest its placement, as the footing's name places it; the mesh
// callouts mark the bars along y "2" where they differ from those along x, "1" where they are the same bars.
TEST(ChiTietMong, AxisBubblesNameThePlacementsAxesAndMeshMarksTellTheDirectionsApart) {
    LibraryState st = plan({});
    st.CacMatBangKetCau.CacTrucKienTruc.CacTKTPhuongX = {{"X1", 0}, {"X2", 6000}, {"X3", 12000}};
    st.CacMatBangKetCau.CacTrucKienTruc.CacTKTPhuongY = {{"YA", 0}, {"YB", 5000}};
    st.MangMongDon_CocVe = {placement(6000, 40, "M1"), placement(11000, 4000, "M1")};
    EXPECT_EQ(TrucCuaMong(st, 0), (std::pair<std::string, std::string>{"X2", "YA"}));
    EXPECT_EQ(TrucCuaMong(st, 1), (std::pair<std::string, std::string>{"X3", "YB"}));
    EXPECT_EQ(TrucCuaMong(st, 2), (std::pair<std::string, std::string>{}));

    const TMongDon_Coc differ = footingType("M1"); // 12 at 150 along x, 14 at 200 along y, 2000 x 1600
    TMongDon_Coc same = differ;
    same.DKThepY = 12;
    same.KCThepY = 150;
    same.YMong = 2000;
    struct Case {
        const char* name;
        int index;
        TMongDon_Coc T;
        std::vector<std::string> axis, dim, marks;
    };
    const Case cases[] = {
        // Plan view: the bubble of the axis parallel to x, then of the one parallel to y; section 2-2's bubble
        // on "Axis", section 1-1's on "Dim". Marks: plan view (bars along y, along x), section 1-1 (dots of
        // the bars along y), section 2-2 (along x).
        {"first placement", 0, differ, {"YA", "X2", "YA"}, {"X2"}, {"2", "1", "2", "1"}},
        {"second placement", 1, differ, {"YB", "X3", "YB"}, {"X3"}, {"2", "1", "2", "1"}},
        {"the same bars both ways", 0, same, {"YA", "X2", "YA"}, {"X2"}, {"1", "1", "1", "1"}},
        {"no such placement", 5, differ, {}, {}, {"2", "1", "2", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cad::Document doc;
        VeChiTietMotMong(st, c.index, doc, c.T, 0, 0, s, column400());
        EXPECT_EQ(textsOn(doc, "Axis", h), c.axis);
        EXPECT_EQ(textsOn(doc, "Dim", h), c.dim);
        EXPECT_EQ(textsOn(doc, "", 1.2 * h), c.marks);
    }
}

TEST(ChiTietMong, SheetBesideThePlanAndWithoutPlacements) {
    LibraryState st = plan({node(0, 0, "C1")});
    st.MongDon_CocVe = {footingType("M1")};
    st.MangMongDon_CocVe = {placement(0, 0, "M1")};
    st.KhungBaoMatBang = {20000, -1000, 15000, -1000};
    cad::Document doc;
    ASSERT_TRUE(norvikcad::VeMongDonTrenMatBang(st, doc));
    const int planCount = doc.count();
    ASSERT_TRUE(norvikcad::VeToanBoChiTietMongDon(st, 1, cad::DrawingTarget(doc)));
    EXPECT_GT(doc.count(), planCount);
    EXPECT_EQ(texts(doc, "C1").size(), 1u); // the plan's label stays
    const auto o = detailOrigins(doc, footingType("M1"));
    ASSERT_EQ(o.size(), 1u);
    EXPECT_DOUBLE_EQ(o[0].first, 26000);
    EXPECT_DOUBLE_EQ(o[0].second, 15000);

    LibraryState empty = plan({});
    cad::Document none;
    RecordingProgress pr;
    ASSERT_TRUE(norvikcad::VeToanBoChiTietMongDon(empty, 1, cad::DrawingTarget(none), &pr));
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(pr.maximum, 0);
    EXPECT_EQ(pr.ended, 1);
}


TEST(ChiTietMong, SheetOfTwoDetailsWrittenAsDxfAndReadBack) {
    LibraryState st = plan({node(0, 0, "C1"), node(6000, 0, "C2")});
    st.CacMatBangKetCau.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc[0].MCthepCot = column400();
    st.MongDon_CocVe = {footingType("M1")};
    st.MangMongDon_CocVe = {placement(0, 0, "M1", "M1"), placement(6000, 0, "M1", "M2")};
    cad::Document doc;
    ASSERT_TRUE(norvikcad::VeToanBoChiTietMongDon(st, 0, cad::DrawingTarget(doc)));
    for (int i = 0; i < doc.count(); ++i) doc.item(i).label = "e" + std::to_string(i);
    const auto dir = std::filesystem::temp_directory_path() / ("kp_footings_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "mong.dxf").string();
    ASSERT_TRUE(cad::saveDxf(doc, path).ok);
    const auto v = kp::test::readDxfBack(path);
    const std::string& out = v.at("#output");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(v.at("#status"), "0") << out;
    EXPECT_EQ(v.at("audit.errors"), "0") << out;
    EXPECT_EQ(v.at("count.Bao.HATCH"), "4");
    // Every dot is filled; the other circles on "Thep" are the sections' callout bubbles.
    EXPECT_EQ(v.at("count.Thep.HATCH"), std::to_string(entities(doc, cad::EntityKind::Circle, "Thep", 6).size()));
    int hatchTags = 0;
    for (const auto& [key, value] : v) {
        if (key.ends_with(".xdata.Hatch")) {
            EXPECT_EQ(value, "1000:Hatch");
            ++hatchTags;
        }
    }
    EXPECT_EQ(hatchTags, 4);
    for (const char* t : {"-1.500", "-1.000", "-0.450", "%%p0.000", "%%uM1  (Số lượng: 1)", "%%uM2  (Số lượng: 1)",
                          "%%c14a200", "%%c12a150"}) {
        EXPECT_NE(out.find(std::string(".text\t") + t + "\n"), std::string::npos) << t;
    }
    for (const char* t : {"100", "50", "2000", "1600", "200", "600"}) {
        EXPECT_NE(out.find(std::string(".text\t") + t + "\n"), std::string::npos) << t;
    }
    EXPECT_EQ(out.find("nan"), std::string::npos);
    EXPECT_EQ(out.find("inf"), std::string::npos);
}

} // namespace
} // namespace kp::drawing::mong
