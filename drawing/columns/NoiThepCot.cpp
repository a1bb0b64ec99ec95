/*
 * Draws the splice sketch as two bars per storey group, with the overlap between successive groups
 * visible as parallel lines a little apart. The overload taking a row count only builds evenly
 * spaced row levels and hands them to the other one, which does the drawing. There the helper Ve
 * carries the document, the x shift and the dimension switch, so the drawing code works in
 * unshifted coordinates throughout.
 */
#include "drawing/columns/NoiThepCot.h"

#include "drawing/services/LenhVe.h"
#include "drawing/services/TextHelpers.h"

#include <algorithm>
#include <vector>

namespace kp::drawing {
namespace {

struct Ve {
    cad::Document& doc;
    double dx;
    bool kichThuoc;

    void thanh(double x1, double y1, double x2, double y2) const {
        cad::Entity& e = cLenhVe::AddLine3D(doc, x1 + dx, y1, 0, x2 + dx, y2, 0);
        doc.setLayer(e, "Steel");
        e.color = 0;
    }
    // Measures from the first to the second point, with the dimension line through the third.
    // Returns null when dimensions are switched off, so a caller that uses the result must test
    // it.
    cad::Entity* kt(const char* text, double x1, double y1, double x2, double y2, double x3, double y3) const {
        if (!kichThuoc) return nullptr;
        cad::Entity& e = doc.addDimension3P({x1 + dx, y1, 0}, {x2 + dx, y2, 0}, {x3 + dx, y3, 0});
        doc.setLayer(e, "Dimension");
        e.color = 0;
        auto* d = e.as<cad::DimensionData>();
        d->style = "Dim";
        d->textOverride = text;
        return &e;
    }
    // A bar pair from the two lower ends up to E, with 200 hooks outwards along y = E.
    void moc(double xl, double yl, double xr, double yr, double E) const {
        thanh(xl, yl, xl, E);
        thanh(xr, yr, xr, E);
        thanh(xl - 200, E, xl, E);
        thanh(xr, E, xr + 200, E);
    }
};

} // namespace

void VeNoiThepCot(cad::Document& doc, int KieuNoiThep, const std::vector<double>& yb, double dx, bool kichThuoc) {
    const Ve v{doc, dx, kichThuoc};
    // yb holds n + 2 values, so T(n) reads the last one. Fewer than two values make n negative,
    // and both kinds return before any level is read.
    const int n = static_cast<int>(yb.size()) - 2;
    const auto B = [&](int g) { return yb[static_cast<size_t>(g)]; };
    const auto T = [&](int g) { return yb[static_cast<size_t>(g) + 1]; };
    const auto M = [&](int g) { return (B(g) + T(g)) / 2; }; // mid-height of row g
    // The dimension lines of the storey heights stand clear of the shorter dimensions' extension lines.
    constexpr double xHtang = 2900;
    constexpr double xNgan = 2620;
    constexpr double xNgan5d = 2760;
    if (KieuNoiThep == 1) {
        if (n < 0) return;
        // The starters begin at the fixed level 350, so they lap 300 into the first row only when
        // yb[1] is 350 too.
        v.thanh(2245, 350, 2245, 650);
        v.thanh(2385, 350, 2385, 650);
        for (int g = 1; g <= n; ++g) {
            const int i = g - 1;
            const double b = B(g);
            // Neighbouring rows alternate their x so that a lap shows as two lines. With 2000
            // rows, the left bar of row 1 runs at 2245 up to 2650, while that of row 2 starts at
            // 2350 on 2215.
            const double xl = i % 2 == 0 ? 2245 : 2215;
            const double xr = i % 2 == 0 ? 2385 : 2415;
            if (g < n) {
                v.thanh(xl, b, xl, T(g) + 300);
                v.thanh(xr, b, xr, T(g) + 300);
            } else {
                v.moc(xl, b, xr, b, T(g) - 50);
            }
            v.kt("30d", 2450, b, 2450, b + 300, xNgan, b);
            v.kt("Htang/2", 2650, b, 2650, M(g), xHtang, b);
            v.kt("Htang/2", 2650, M(g), 2650, T(g), xHtang, b);
        }
    } else if (KieuNoiThep == 2) {
        if (n < 0) return;
        // The bars of row g start 350 below and 50 above its mid-height; the starters reach 300 past those of
        // the first row.
        const double M1 = n >= 1 ? M(1) : 1350;
        // With the first row from 350 to 2350, M1 is 1350: the starters end at 1300 and 1700, and
        // the bars of row 1 start at 1000 and 1400, giving two laps of 300 with a gap of 100
        // between them.
        v.thanh(2245, 350, 2245, M1 - 50);
        v.thanh(2415, 350, 2415, M1 + 350);
        // The top row has no splice: the bars starting in row n - 1 run on through row n to the
        // hooks 50 below its top. With n = 1 the loop does not run.
        for (int i = 0; i <= n - 2; ++i) {
            const int g = i + 1;
            const double b = B(g);
            const double L = M(g) - 350;
            const double U = M(g) + 50;
            const double xl = i % 2 == 0 ? 2215 : 2245;
            const double xr = i % 2 == 0 ? 2385 : 2415;
            if (i < n - 2) {
                v.thanh(xl, L, xl, M(g + 1) - 50);
                v.thanh(xr, U, xr, M(g + 1) + 350);
            } else {
                v.moc(xl, L, xr, U, T(n) - 50);
            }
            v.kt("Htang/2", 2650, b, 2650, M(g), xHtang, b);
            v.kt("Htang/2", 2650, M(g), 2650, T(g), xHtang, b);
            v.kt("40d", 2450, L, 2450, L + 300, xNgan, M(g));
            // The two short laps on a line of their own, their texts beyond their ends, clear of the 40d ones.
            if (cad::Entity* e = v.kt("5d", 2450, L + 300, 2450, M(g), xNgan5d, M(g))) DuaChuKichThuocRaNgoai(doc, *e, true);
            if (cad::Entity* e = v.kt("5d", 2450, M(g), 2450, U, xNgan5d, M(g))) DuaChuKichThuocRaNgoai(doc, *e, false);
            v.kt("40d", 2450, U, 2450, U + 300, xNgan, M(g));
        }
        if (n >= 1) v.kt("Htang", 2650, B(n), 2650, T(n), xHtang, B(n));
        else v.kt("Htang", 2650, -1650, 2650, 350, xHtang, -1650);
    }
}

void VeNoiThepCot(cad::Document& doc, int KieuNoiThep, int n, double dx, bool kichThuoc) {
    // A negative count is treated as 0. For n = 2 the levels are -1650, 350, 2350 and 4350.
    std::vector<double> yb(static_cast<size_t>(std::max(n, 0)) + 2);
    for (size_t g = 0; g < yb.size(); ++g) yb[g] = 2000.0 * static_cast<double>(g) - 1650;
    VeNoiThepCot(doc, KieuNoiThep, yb, dx, kichThuoc);
}

} // namespace kp::drawing
