// The strip-footing plan on strips built in code, with the section every strip of the intake has (web faces
// 150 and flange edges 300 from the axis).

#include "drawing/services/MatBangMongBang.h"

#include "tests/drawing/TextOverlaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

using kp::drawing::KNhipDamMBMBang;
using kp::drawing::VeMatBangMongBang;

namespace {

using Seg = std::tuple<double, double, double, double>;

// Sets the end points and the section fields these plans depend on. For strip(0, 0, 6000, 0) the
// expected lines lie at y = 150 and -150 for the web and at y = 300 and -300 for the flange.
KNhipDamMBMBang strip(double x1, double y1, double x2, double y2) {
    KNhipDamMBMBang s;
    s.DiemDau = {x1, y1, 0};
    s.DiemCuoi = {x2, y2, 0};
    s.TietDien.TietDienChuT = true;
    s.TietDien.LechTrucDam = 150;
    s.TietDien.RongCanhTrai = 300;
    s.TietDien.RongCanhPhai = 300;
    return s;
}

// Rounding a tiny negative such as -0.0001 gives -0.0, and adding 0.0 turns that into 0.0. The two
// compare equal anyway, but a failure then prints a plain 0.
double r(double v) { return std::round(v * 1000) / 1000 + 0.0; }

// A line with its end points in a fixed order, rounded to 0.001.
Seg seg(double x1, double y1, double x2, double y2) {
    // Rounding comes before the ordering, so noise in the last digits can't decide which end is
    // first. For example (5850, 150)-(5700, 300) is stored with 5700 first, whichever way it was
    // drawn.
    std::pair<double, double> a{r(x1), r(y1)}, b{r(x2), r(y2)};
    if (b < a) std::swap(a, b);
    return {a.first, a.second, b.first, b.second};
}

// Collects the lines in sorted order, so the comparison doesn't depend on the drawing order.
// Duplicates are kept, which means a line drawn twice must also be expected twice.
std::vector<Seg> linesOf(const cad::Document& doc) {
    std::vector<Seg> v;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = const_cast<cad::Document&>(doc).item(i);
        const auto* l = e.as<cad::LineData>();
        if (!l) continue;
        EXPECT_EQ(e.layer, "Bao");
        EXPECT_EQ(e.color, cad::kColorByLayer);
        EXPECT_TRUE(e.xdata.empty());
        v.push_back(seg(l->start.x, l->start.y, l->end.x, l->end.y));
    }
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<Seg> sorted(std::vector<Seg> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The three lines closing a strip across its end: the web and the two flange steps.
void close(std::vector<Seg>& v, double fx1, double fy1, double fx2, double fy2, double ex1, double ey1, double ex2,
           double ey2) {
    // The f points are web corners and the e points flange corners, paired by side. With (0, 150,
    // 0, -150, 0, 300, 0, -300) the web closes from 150 to -150 and the steps run from 150 to 300
    // and from -150 to -300.
    v.push_back(seg(fx1, fy1, fx2, fy2));
    v.push_back(seg(fx1, fy1, ex1, ey1));
    v.push_back(seg(fx2, fy2, ex2, ey2));
}

struct Dim {
    double x1, y1, x2, y2;
};

// Keeps the drawing order and the direction from p1 to p2, unlike linesOf, so the expected
// dimensions must be listed in the order of their strips.
std::vector<Dim> dimensionsOf(cad::Document& doc) {
    std::vector<Dim> v;
    for (int i = 0; i < doc.count(); ++i) {
        cad::Entity& e = doc.item(i);
        const auto* d = e.as<cad::DimensionData>();
        if (!d) continue;
        EXPECT_EQ(e.layer, "Dimension");
        EXPECT_EQ(d->style, "DIM");
        EXPECT_EQ(e.color, 0);
        v.push_back({d->p1.x, d->p1.y, d->p2.x, d->p2.y});
    }
    return v;
}

// The lines may be listed in any order because the test sorts them, but dims is compared index by
// index.
struct Case {
    const char* name;
    std::vector<KNhipDamMBMBang> spans;
    std::vector<Seg> lines;
    std::vector<Dim> dims;
};

std::vector<Case> cases() {
    std::vector<Case> c;
    {
        // The dimension stands at the middle of the strip, x = 3000, and runs from the left flange
        // edge to the right one.
        Case one{"one strip", {strip(0, 0, 6000, 0)}, {}, {{3000, 300, 3000, -300}}};
        auto& v = one.lines;
        v = {seg(0, 150, 6000, 150), seg(0, -150, 6000, -150), seg(0, 300, 6000, 300), seg(0, -300, 6000, -300)};
        close(v, 0, 150, 0, -150, 0, 300, 0, -300);
        close(v, 6000, 150, 6000, -150, 6000, 300, 6000, -300);
        c.push_back(one);
    }
    {
        Case line{"two strips in line",
                  {strip(0, 0, 3000, 0), strip(3000, 0, 6000, 0)},
                  {},
                  {{1500, 300, 1500, -300}, {4500, 300, 4500, -300}}};
        auto& v = line.lines;
        // Each strip has its own four lines, 3000 long. The joint at x = 3000 gets no closing
        // lines, so only the two free ends are closed.
        for (double x0 : {0.0, 3000.0})
            for (double y : {150.0, -150.0, 300.0, -300.0}) v.push_back(seg(x0, y, x0 + 3000, y));
        close(v, 0, 150, 0, -150, 0, 300, 0, -300);
        close(v, 6000, 150, 6000, -150, 6000, 300, 6000, -300);
        c.push_back(line);
    }
    {
        Case L{"L corner",
               {strip(0, 0, 6000, 0), strip(6000, 0, 6000, 4000)},
               {},
               {{3000, 300, 3000, -300}, {5700, 2000, 6300, 2000}}};
        // The inner web face stops at 5850 = 6000 - 150 and the outer one runs on to 6150, with
        // the flange edges at 5700 and 6300 likewise. Each corner diagonal is listed twice, and
        // both copies must be drawn.
        auto& v = L.lines;
        v = {seg(0, 150, 5850, 150),        seg(0, -150, 6150, -150),      seg(0, 300, 5700, 300),
             seg(0, -300, 6300, -300),      seg(5850, 150, 5850, 4000),    seg(6150, -150, 6150, 4000),
             seg(5700, 300, 5700, 4000),    seg(6300, -300, 6300, 4000),   seg(5700, 300, 5850, 150),
             seg(5700, 300, 5850, 150),     seg(6300, -300, 6150, -150),   seg(6300, -300, 6150, -150)};
        close(v, 0, 150, 0, -150, 0, 300, 0, -300);
        close(v, 5850, 4000, 6150, 4000, 5700, 4000, 6300, 4000);
        c.push_back(L);
    }
    {
        Case T{"T junction",
               {strip(0, 0, 3000, 0), strip(3000, 0, 6000, 0), strip(3000, 0, 3000, 4000)},
               {},
               {{1500, 300, 1500, -300}, {4500, 300, 4500, -300}, {2700, 2000, 3300, 2000}}};
        // The branch opens the upper side: the web face stops at 2850 and starts again at 3150,
        // the flange edge at 2700 and 3300. The lower side has no opening, so its lines simply
        // meet at x = 3000.
        auto& v = T.lines;
        v = {seg(0, 150, 2850, 150),      seg(3150, 150, 6000, 150),    seg(0, 300, 2700, 300),
             seg(3300, 300, 6000, 300),   seg(0, -150, 3000, -150),     seg(3000, -150, 6000, -150),
             seg(0, -300, 3000, -300),    seg(3000, -300, 6000, -300),  seg(2850, 150, 2850, 4000),
             seg(3150, 150, 3150, 4000),  seg(2700, 300, 2700, 4000),   seg(3300, 300, 3300, 4000),
             seg(2700, 300, 2850, 150),   seg(2700, 300, 2850, 150),    seg(3300, 300, 3150, 150),
             seg(3300, 300, 3150, 150)};
        close(v, 0, 150, 0, -150, 0, 300, 0, -300);
        close(v, 6000, 150, 6000, -150, 6000, 300, 6000, -300);
        close(v, 2850, 4000, 3150, 4000, 2700, 4000, 3300, 4000);
        c.push_back(T);
    }
    c.push_back({"no strips", {}, {}, {}});
    return c;
}

TEST(MatBangMongBang, FacesEdgesJoinsClosingLinesAndWidthDimensions) {
    for (const Case& k : cases()) {
        SCOPED_TRACE(k.name);
        cad::Document doc;
        VeMatBangMongBang(doc, {}, k.spans);
        EXPECT_EQ(linesOf(doc), sorted(k.lines));
        const std::vector<Dim> dims = dimensionsOf(doc);
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // same i.
        ASSERT_EQ(dims.size(), k.dims.size());
        for (std::size_t i = 0; i < dims.size(); ++i) {
            EXPECT_NEAR(dims[i].x1, k.dims[i].x1, 1e-9);
            EXPECT_NEAR(dims[i].y1, k.dims[i].y1, 1e-9);
            EXPECT_NEAR(dims[i].x2, k.dims[i].x2, 1e-9);
            EXPECT_NEAR(dims[i].y2, k.dims[i].y2, 1e-9);
            // The width goes across both flanges, 300 + 300.
            EXPECT_NEAR(std::hypot(dims[i].x2 - dims[i].x1, dims[i].y2 - dims[i].y1), 600, 1e-9);
        }
        // Each width written beside its strip, not across it: the dimension's own text "600", placed past one
        // of its arrows, clear of every line of the strips; no separate text is written.
        for (int i = 0; i < doc.count(); ++i) {
            const cad::Entity& e = doc.item(i);
            EXPECT_EQ(e.as<cad::TextData>(), nullptr);
            const auto* d = e.as<cad::DimensionData>();
            if (!d) continue;
            EXPECT_EQ(e.layer, "Dimension");
            EXPECT_TRUE(d->textOverride.empty());
            EXPECT_TRUE(d->textPosition.has_value());
            EXPECT_EQ(cad::layoutDimension(*d, doc.dimStyleOf(*d)).text.text, "600");
        }
        EXPECT_TRUE(kp::testing::textsNearLines(kp::testing::withDimensionTextsApart(doc), {"Bao"}, 0.2).empty());
        EXPECT_TRUE(kp::testing::textsNearLines(doc, {"Bao"}, 0.2).empty());
        // The total leaves no room for a figure of another kind. One strip gives 4 + 3 + 3 lines
        // and 1 dimension, 11 in all.
        EXPECT_EQ(doc.count(), static_cast<int>(k.lines.size() + k.dims.size()));
    }
}

// A strip running up and to the left has its left lines on its left too.
TEST(MatBangMongBang, ASlantedStripKeepsItsSides) {
    cad::Document doc;
    VeMatBangMongBang(doc, {}, {strip(3000, 0, 0, 4000)});
    // Direction (-0.6, 0.8): the left normal is (-0.8, -0.6).
    const std::vector<Seg> lines = linesOf(doc);
    // The left web face is shifted by 150 * (-0.8, -0.6) = (-120, -90), and the right flange edge
    // by 300 * (0.8, 0.6) = (240, 180). Both keep the full length because no other strip meets
    // this one.
    EXPECT_NE(std::find(lines.begin(), lines.end(), seg(3000 - 120, -90, -120, 4000 - 90)), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), seg(3000 + 240, 180, 240, 4000 + 180)), lines.end());
}

} // namespace
