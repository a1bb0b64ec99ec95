#include "drawing/columns/NoiThepCot.h"

#include "drawing/services/LenhVe.h"

namespace kp::drawing {
namespace {

double ybNoi(int g) { return 2000.0 * g - 1650; }
double ytNoi(int g) { return 2000.0 * g + 350; }

struct Ve {
    cad::Document& doc;
    double dx;
    bool kichThuoc;

    void thanh(double x1, double y1, double x2, double y2) const {
        cad::Entity& e = cLenhVe::AddLine3D(doc, x1 + dx, y1, 0, x2 + dx, y2, 0);
        doc.setLayer(e, "Steel");
        e.color = 0;
    }
    void kt(const char* text, double x1, double y1, double x2, double y2, double x3, double y3) const {
        if (!kichThuoc) return;
        cad::Entity& e = doc.addDimension3P({x1 + dx, y1, 0}, {x2 + dx, y2, 0}, {x3 + dx, y3, 0});
        doc.setLayer(e, "Dimension");
        e.color = 0;
        auto* d = e.as<cad::DimensionData>();
        d->style = "Dim";
        d->textOverride = text;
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

void VeNoiThepCot(cad::Document& doc, int KieuNoiThep, int n, double dx, bool kichThuoc) {
    const Ve v{doc, dx, kichThuoc};
    if (KieuNoiThep == 1) {
        v.thanh(2245, 350, 2245, 650);
        v.thanh(2385, 350, 2385, 650);
        for (int g = 1; g <= n; ++g) {
            const int i = g - 1;
            const double B = ybNoi(g);
            const double xl = i % 2 == 0 ? 2245 : 2215;
            const double xr = i % 2 == 0 ? 2385 : 2415;
            if (g < n) {
                v.thanh(xl, B, xl, B + 2300);
                v.thanh(xr, B, xr, B + 2300);
            } else {
                v.moc(xl, B, xr, B, B + 1950);
            }
            v.kt("30d", 2450, B, 2450, B + 300, 2650, B);
            v.kt("Htang/2", 2650, B, 2650, B + 1000, 2850, B);
            v.kt("Htang/2", 2650, B + 1000, 2650, B + 2000, 2850, B);
        }
    } else if (KieuNoiThep == 2) {
        v.thanh(2245, 350, 2245, 1300);
        v.thanh(2415, 350, 2415, 1700);
        for (int i = 0; i <= n - 2; ++i) {
            const double B = ybNoi(i + 1);
            const double L = B + 650;
            const double U = B + 1050;
            const double xl = i % 2 == 0 ? 2215 : 2245;
            const double xr = i % 2 == 0 ? 2385 : 2415;
            if (i < n - 2) {
                v.thanh(xl, L, xl, L + 2300);
                v.thanh(xr, U, xr, U + 2300);
            } else {
                v.moc(xl, L, xr, U, B + 3950);
            }
            v.kt("Htang/2", 2550, B, 2550, B + 1000, 2850, B);
            v.kt("Htang/2", 2550, B + 1000, 2550, B + 2000, 2850, B);
            v.kt("40d", 2550, B + 650, 2550, B + 950, 2700, B + 1000);
            v.kt("5d", 2550, B + 950, 2550, B + 1000, 2700, B + 1000);
            v.kt("5d", 2550, B + 1000, 2550, B + 1050, 2700, B + 1000);
            v.kt("40d", 2550, B + 1050, 2550, B + 1350, 2700, B + 1000);
        }
        v.kt("Htang", 2550, ybNoi(n), 2550, ytNoi(n), 2850, ybNoi(n));
    }
}

} // namespace kp::drawing
