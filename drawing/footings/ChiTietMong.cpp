#include "drawing/footings/ChiTietMong.h"

#include "drawing/columns/LuoiThep.h"
#include "drawing/footings/DichVuVeMong.h"
#include "drawing/footings/MongTrenMatBang.h"
#include "drawing/services/ChoGhiChu.h"
#include "drawing/services/LenhVe.h"
#include "platform/cad/model/EntityGeometry.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/Rounding.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

namespace kp::drawing::mong {

namespace {

constexpr int kLineTypeAxis = 108;
constexpr int kLineTypeContinuous = 0;
// Safety bound of the stroke and bar loops; a drawing never comes near it.
constexpr long kMaxRepeat = 100000;

std::string so(double v) { return formatNumber(roundHalfEven(v, 0)); }

// One detail: the quantities shared by the plan view and the sections.
struct ChiTiet {
    cad::Document& doc;
    const TMongDon_Coc& T;
    const KmcThepCot& C;
    double s = 0, h = 0;
    double B = 0, L = 0, Hm = 0, H1 = 0, Dl = 0, hc = 0, bc = 0, ex = 0, ey = 0, X0 = 0, Y0 = 0, xc = 0, yc = 0;
    double cL = 0, cR = 0, cB = 0, cT = 0;
    int dX = 0, dY = 0;
    double sX = 0, sY = 0;
    // A mesh is drawn only with a diameter and a spacing: a type without one draws no bars of that
    // direction and no mark "Ø0a0".
    bool luoiX() const { return dX > 0 && sX > 0; }
    bool luoiY() const { return dY > 0 && sY > 0; }
    double k100 = 0, k50 = 0, k40 = 0, k25 = 0, k15 = 0;
    int dau = 0; // the document's first entity of the detail
    double trenMatBang = -1e301; // the top of the plan view
    bool coCot = false;
    bool coThep = false; // the column section has bars: starter bars
    bool coDai = false;  // it has stirrups with a positive spacing: ties
    double d = 0;        // diameter of the first bar
    double t = 0;        // spacing of the first stirrup
    double dDai = 0;     // diameter of the first stirrup
    // Where the column's bars stand, in real millimetres: along x from the column's left face (seen in section
    // 1-1) and along y from its lower face (seen in section 2-2), one value per position: bars standing behind
    // one another in a section show as one bar.
    std::vector<double> thepX{}, thepY{};
    std::string trucDoc{};     // name of the axis through the column parallel to y (a line of constant x)
    std::string trucNgang{};   // name of the axis through the column parallel to x (a line of constant y)
    std::string soHieuX = "1"; // mark of the mesh bars along x
    std::string soHieuY = "1"; // mark of the mesh bars along y: "2" when they differ from those along x

    // A dimension on "Dimension" whose text is the real length (drawn length / s) or `fixed`.
    void dim(double x1, double y1, double x2, double y2, double x3, double y3, const std::string& fixed = {}) {
        // A span of no length (a column on the footing's edge) has no dimension.
        if (!(std::hypot(x2 - x1, y2 - y1) > 1e-9))
            return;
        cad::Entity& e = VeDimBaDiemTrucTiep(doc, x1, y1, x2, y2, x3, y3);
        doc.setLayer(e, "Dimension");
        if (cad::DimensionData* dd = e.as<cad::DimensionData>()) {
            dd->textOverride = fixed.empty() ? so(std::hypot(x2 - x1, y2 - y1) / s) : fixed;
        }
    }
    // A line of the outlines; none where its ends meet (a column standing on the footing's edge closes a side).
    void doan(double x1, double y1, double x2, double y2, int colour, const char* layer = nullptr) {
        if (std::hypot(x2 - x1, y2 - y1) > 1e-9)
            duongThang(doc, x1, y1, x2, y2, colour, layer);
    }
    // A centre line on "Axis" from (x1, y1) to (x2, y2), upright or level, broken where it would strike a text
    // the detail shows (the dimension values on the axis among them), a fifth of that text's height each side.
    void truc(double x1, double y1, double x2, double y2) {
        const bool dung = x1 == x2;
        const double c = dung ? x1 : y1;
        std::vector<std::pair<double, double>> khe;
        for (const VatCanGhiChu::Chu& t : VatCanTrongBanVe(doc, dau).chu) {
            const double m = 0.2 * t.h;
            const cad::Extents& b = t.box;
            if (c < (dung ? b.min.x : b.min.y) - m || c > (dung ? b.max.x : b.max.y) + m)
                continue;
            khe.emplace_back((dung ? b.min.y : b.min.x) - m, (dung ? b.max.y : b.max.x) + m);
        }
        std::sort(khe.begin(), khe.end());
        const double dau0 = dung ? std::min(y1, y2) : std::min(x1, x2);
        const double cuoi = dung ? std::max(y1, y2) : std::max(x1, x2);
        double a = dau0;
        auto ve = [&](double p, double q) {
            if (!(q - p > 1e-9))
                return;
            cad::Entity& e = dung ? duongThang(doc, c, p, c, q, 0, "Axis") : duongThang(doc, p, c, q, c, 0, "Axis");
            e.lineType = kLineTypeAxis;
        };
        for (const auto& [p, q] : khe) {
            if (p > a)
                ve(a, std::min(p, cuoi));
            a = std::max(a, q);
            if (a >= cuoi)
                break;
        }
        ve(a, cuoi);
    }
    cad::Entity& text(const std::string& str, double x, double y, double height, int colour, int v = -1,
                      int hz = -1) {
        cad::Entity& e = chu(doc, str, x, y, height, colour);
        if (cad::TextData* td = e.as<cad::TextData>()) {
            if (v >= 0) td->setAlignmentCodes(v, hz);
            else if (hz >= 0) td->hAlign = cad::textHAlignFromCode(hz);
        }
        return e;
    }
    double width(const cad::Entity& e) const {
        const cad::Extents x = doc.extentsOf(e);
        return x.isEmpty() ? 0 : x.max.x - x.min.x;
    }

    void planView();
    void section(bool first, KhungChiTiet& out);
    // The base of both sections: Y0 + L + Dl + 20·k25 + 3.2h + 350·s, or higher where the sections' titles
    // (12.2h under it, their lowest points below that) would come within a fifth of their height of the plan
    // view's top.
    double dayMatCat() const {
        const double Ys = Y0 + L + Dl + 20 * k25 + 3.2 * h + 350 * s;
        cad::Entity probe;
        cad::TextData t;
        t.text = "%%u1-1";
        t.height = 2.5 * h;
        t.style = "DTHoa";
        probe.data = t;
        const cad::Extents title = doc.extentsOf(probe);
        if (title.isEmpty() || !(trenMatBang > -1e300)) return Ys;
        const double bottom = Ys - Dl - 12.2 * h + title.min.y; // the title's lowest point
        const double need = trenMatBang + 0.25 * 2.5 * h;
        return bottom < need ? Ys + (need - bottom) : Ys;
    }
};

double spacing(double v) { return roundHalfEven(v, 0); }

void ChiTiet::planView() {
    // 1. outlines
    doc.setActiveLayer("Bao");
    cad::Entity& f = cLenhVe::AddRect2D(doc, X0, Y0, B, L);
    doc.setLayer(f, "Bao");
    cad::Entity& lean = cLenhVe::AddRect2D(doc, X0 - k100, Y0 - k100, B + 2 * k100, L + 2 * k100);
    doc.setLayer(lean, "Bao");
    lean.color = 9;
    // 2. axes: drawn with the pedestal's chains (below), broken at their values
    // 3. axis bubbles
    auto bubble = [&](const std::string& name, double cx, double cy, double lx1, double ly1, double lx2, double ly2) {
        cad::Entity& c = VeDuongTron(doc, cx, cy, 1.2 * h);
        doc.setLayer(c, "Axis");
        c.lineType = kLineTypeContinuous;
        duongThang(doc, lx1, ly1, lx2, ly2, doc.currentColor, "Axis");
        // A plan without axes of that direction leaves the bubble empty.
        if (name.empty())
            return;
        cad::Entity& tx = text(name, cx, cy, h, 4, 6, 100);
        doc.setLayer(tx, "Axis");
    };
    bubble(trucNgang, X0 - k100 - 10 * h, yc, X0 - k100 - 8.8 * h, yc, X0 - k100 - 7.8 * h, yc);
    bubble(trucDoc, xc, Y0 - k100 - 9 * h, xc, Y0 - k100 - 7.8 * h, xc, Y0 - k100 - 6.8 * h);
    // 4. dimension chains left of and below the footing
    {
        const double xm = X0 - k100;
        const double x1 = xm - 2 * h, x2 = xm - 4 * h, x3 = xm - 6 * h;
        dim(xm, Y0 - k100, xm, Y0, x1, Y0 - k100, "100");
        dim(xm, Y0, xm, cB, x1, Y0);
        dim(xm, cB, xm, cT, x1, cB);
        dim(xm, cT, xm, Y0 + L, x1, cT);
        dim(xm, Y0 + L, xm, Y0 + L + k100, x1, Y0 + L, "100");
        dim(x1, Y0, x1, yc, x2, Y0);
        dim(x1, yc, x1, Y0 + L, x2, yc);
        dim(x2, Y0, x2, Y0 + L, x3, Y0);
        const double ym = Y0 - k100;
        const double y1 = ym - 2 * h, y2 = ym - 4 * h, y3 = ym - 6 * h;
        dim(X0 - k100, ym, X0, ym, X0 - k100, y1, "100");
        dim(X0, ym, cL, ym, X0, y1);
        dim(cL, ym, cR, ym, cL, y1);
        dim(cR, ym, X0 + B, ym, cR, y1);
        dim(X0 + B, ym, X0 + B + k100, ym, X0 + B + k50, y1, "100");
        dim(X0, y1, xc, y1, X0, y2);
        dim(xc, y1, X0 + B, y1, xc, y2);
        dim(X0, y2, X0 + B, y2, X0, y3);
    }
    // 5, 6. pedestal, slope edges and the pedestal's chains
    if (coCot) {
        cad::Entity& p = cLenhVe::AddRect2D(doc, cL - k50, cB - k50, hc + 2 * k50, bc + 2 * k50);
        p.color = 0;
        if (Hm != H1) {
            doan(X0, Y0, cL - k50, cB - k50, 0);
            doan(X0, Y0 + L, cL - k50, cT + k50, 0);
            doan(cR + k50, cB - k50, X0 + B, Y0, 0);
            double qx = cR + k50, qy = cT + k50;
            GiaoDiemHaiDuongThang(qx, qy, X0 + 1.5 * hc, Y0 + 1.5 * bc, X0 + B, Y0 + L, X0 + B / 2, Y0 + L, X0 + B,
                                  Y0 + L / 2);
            doan(cR + k50, cT + k50, qx, qy, 0);
        }
        const double xd = cL - k50;
        dim(xd, cB - k50, xd, cB, xd - h, cB - k50, "50");
        dim(xd, cB, xd, cT, xd - h, cB);
        dim(xd, cT, xd, cT + k50, xd - h, cT, "50");
        const double yd = cB - k50;
        dim(cL - k50, yd, cL, yd, cL - k50, cB - 3 * h, "50");
        dim(cL, yd, cR, yd, cL, cB - 3 * h);
        dim(cR, yd, cR + k50, yd, cR, cB - 3 * h, "50");
    }
    truc(xc, Y0 - k100, xc, Y0 + L + k100);
    truc(X0 - k100, yc, X0 + B + k100, yc);
    // 7. cut-away line
    duongThang(doc, X0 + B / 2, Y0 + L, X0 + B, Y0 + L / 2, 0);
    // 8. bottom mesh in the cut-away corner
    doc.setActiveLayer("Thep");
    const double x0 = X0 + B - k25 - dY * s;
    const double stepY = sY * s;
    for (long j = 0; luoiY() && j < kMaxRepeat; ++j) {
        const double x = x0 - j * stepY;
        if (j > 0 && (stepY <= 0 || !(x > X0 + B / 2))) break;
        const double y1 = B != 0 ? Y0 + L / 2 + (X0 + B - x) * L / B : Y0 + L / 2;
        cad::Entity* e = cLenhVe::AddPolyline2D(doc, {x, x, x - 20 * s}, {y1, Y0 + L - k25, Y0 + L - k25 - k40});
        doc.setLayer(*e, "Thep");
        e->color = 0;
    }
    const double y0 = Y0 + L - k25 - dX * s;
    const double stepX = sX * s;
    for (long j = 0; luoiX() && j < kMaxRepeat; ++j) {
        const double y = y0 - j * stepX;
        if (j > 0 && (stepX <= 0 || !(y > Y0 + L / 2))) break;
        const double x1 = L != 0 ? X0 + B / 2 + (Y0 + L - y) * B / L : X0 + B / 2;
        cad::Entity* e =
            cLenhVe::AddPolyline2D(doc, {x1, X0 + B - k25, X0 + B - k25 - k40}, {y, y, y - 20 * s});
        doc.setLayer(*e, "Thep");
        e->color = 0;
    }
    // 9. mesh callouts
    doc.setActiveLayer("Text");
    const double xT = X0 + B + k100 + h;
    auto tick = [&](double x, double y) { duongThang(doc, x - k15, y - k15, x + k15, y + k15, 8); };
    double markWidth = 0;
    auto callout = [&](const std::string& label, const std::string& mark, double xFrom, double yAt) {
        const int n = soKyTu(label);
        // Standing on its leader: the bottom of its lowest letters on the point.
        cad::Entity& lb = text(label, xT + n, yAt + 2.5, h, 2, 8, 0);
        if (cad::TextData* td = lb.as<cad::TextData>())
            td->style = "DTThuong";
        const double w = width(lb);
        duongThang(doc, xFrom, yAt, xT + w + k15, yAt, 8);
        const double cx = xT + w + k15 + 1.2 * h;
        VeDuongTron(doc, cx, yAt, 1.2 * h).color = 8;
        markWidth = width(text(mark, cx, yAt, 1.2 * h, 8, 6, 100));
    };
    // Without bars along x the callout of those along y stands where it would stand with a 100 mm step.
    const double yA = Y0 + L - k25 - dX * s - (luoiX() ? stepX : k100) / 2;
    if (luoiY()) {
        duongThang(doc, x0 - 2 * stepY, yA, x0, yA, 8);
        for (int j = 0; j < 3; ++j) tick(x0 - j * stepY, yA);
        callout("%%c" + std::to_string(dY) + "a" + so(sY), soHieuY, x0, yA);
    }
    if (luoiX()) {
        const double xA = x0 - 1.5 * (luoiY() ? stepY : k100);
        duongThang(doc, xA, y0 - 2 * stepX, xA, y0, 8);
        for (int j = 2; j >= 0; --j) tick(xA, y0 - j * stepX);
        const double yB = y0 - 1.5 * stepX;
        callout("%%c" + std::to_string(dX) + "a" + so(sX), soHieuX, xA, yB);
    }
    // 10. section marks
    text("%%u1", X0 - 15 * k25 - 5 * markWidth, Y0 + 2 * L / 3, 1.5 * h, doc.currentColor);
    {
        // Right of the footing the mark stands beside the mesh callouts: it slides down (or up) off their
        // labels and leaders where it would meet them.
        const int truoc = doc.count();
        cad::Entity& phai = text("%%u1", X0 + B + k100 + h, Y0 + 2 * L / 3, 1.5 * h, doc.currentColor);
        const VatCanGhiChu o = VatCanTrongBanVe(doc, dau, truoc);
        cad::Extents hop = doc.extentsOf(phai);
        std::vector<std::pair<double, double>> moves{{0.0, 0.0}};
        for (int k = 1; k <= 16; ++k) {
            moves.emplace_back(0.0, -k * h / 4);
            moves.emplace_back(0.0, k * h / 4);
        }
        const auto mv = ChonNuocDiGiua(
            o, 1.5 * h,
            [&](double, double dy) {
                HinhGhiChu f;
                cad::Extents x = hop;
                x.min.y += dy;
                x.max.y += dy;
                f.chu.push_back(x);
                return f;
            },
            moves);
        if (mv.second != 0) cad::moveEntity(phai, {0, mv.second, 0});
    }
    // The lower one just under the dimension chains below the footing (their last line 6h below the lean
    // concrete), its top a fifth of its height clear of them, above the title.
    cad::Entity& duoi = text("|2", X0 + B / 3, Y0 - 15 * k25 - 2.5 * h - 50, 1.5 * h, doc.currentColor);
    {
        const double yChuoi = Y0 - k100 - 6 * h;
        const cad::Extents x = doc.extentsOf(duoi);
        if (!x.isEmpty()) cad::moveEntity(duoi, {0, yChuoi - 0.3 * h - x.max.y, 0});
    }
    text("|2", X0 + B / 3, Y0 + L + k100 + h, 1.5 * h, doc.currentColor);
    // 11. title
    cad::Entity& title = text("%%u" + T.Ten + "  (Số lượng: 1)", X0 + B / 2, Y0 - 17 * h, 2.5 * h,
                              doc.currentColor, -1, 6);
    if (cad::TextData* td = title.as<cad::TextData>()) td->style = "DTHoa";
}

void ChiTiet::section(bool first, KhungChiTiet& out) {
    const double Ys = dayMatCat();
    const double G = Ys + std::fabs(T.CotDayMong) * s;
    const double F = Ys + (std::fabs(T.CotDayMong) + T.CotSanNen) * s;
    const double S0 = first ? X0 : X0 + B + L + 250 * s;
    const double W = first ? B : L;
    const double P = first ? cL - X0 : L / 2 + ey - bc / 2;
    const double w = first ? hc : bc;

    // Offsets of the column bars from the face S0 + P along the cut.
    std::vector<double> u;
    if (coThep && coCot)
        for (const double v : first ? thepX : thepY)
            u.push_back(v * s);
    const double umin = u.empty() ? 0 : *std::min_element(u.begin(), u.end());
    const double umax = u.empty() ? 0 : *std::max_element(u.begin(), u.end());
    const double yF = Ys + k40 + (dY + dX + 20) * s;
    const double dd = u.empty() ? 0 : d; // no bars: no starter-bar height

    // 1. lean concrete
    cad::Entity& lean = cLenhVe::AddRect2D(doc, S0 - k100, Ys - Dl, W + 2 * k100, Dl);
    doc.setLayer(lean, "Bao");
    lean.color = 9;
    lean.fill.style = cad::FillStyle::Pattern;
    lean.fill.pattern = "AR-CONC";
    lean.fill.scale = 0.8;
    lean.fill.color = 9;
    lean.xdata.add("Hatch", 1000, std::string("Hatch"));
    // 2. footing outline
    doc.setActiveLayer("Bao");
    const double HmY = Ys + Hm;
    doan(S0, Ys, S0, Ys + H1, 0);
    doan(S0, Ys + H1, S0 + P - k50, HmY, 0);
    doan(S0 + P - k50, HmY, S0 + P, HmY, 0);
    doan(S0 + W, Ys + H1, S0 + P + w + k50, HmY, 0);
    doan(S0 + P + w + k50, HmY, S0 + P + w, HmY, 0);
    doan(S0 + W, Ys + H1, S0 + W, Ys, 0);
    doan(S0, Ys, S0 + W, Ys, 0);
    // 3. column stub
    if (coCot) {
        doan(S0 + P, HmY, S0 + P, G, 0);
        doan(S0 + P + w, HmY, S0 + P + w, G, 0);
        doan(S0 + P, G, S0 + P + w, G, 0);
    }
    // 4. column axis and its bubble
    const double xa = S0 + P + w / 2;
    const double axisTop = G + (30 * dd + 50) * s;
    const double axisBottom = Ys - Dl - 5 * h;
    // (the axis line itself is drawn with the dimensions, below, broken at their values)
    {
        const double cy = axisBottom - 1.2 * h;
        cad::Entity& c = VeDuongTron(doc, xa, cy, 1.2 * h);
        const std::string& axis = first ? trucDoc : trucNgang;
        cad::Entity* name = axis.empty() ? nullptr : &text(axis, xa, cy, h, 4, 6, 100);
        if (first) {
            if (name)
                doc.setLayer(*name, "Dim");
            doc.setLayer(c, "Dimension");
            c.color = 8;
        } else {
            if (name)
                doc.setLayer(*name, "Axis");
            doc.setLayer(c, "Axis");
            c.lineType = kLineTypeContinuous;
        }
    }
    // 5. starter bars
    const double yT = G + 30 * dd * s;
    const double yH = G + (30 * dd - 40) * s;
    for (const double uk : u) {
        const double xb = S0 + P + uk;
        std::vector<double> xs, ys;
        if (uk < w / 2) {
            const double xF = P - 200 * s - k25 > 0 ? xb - 200 * s : S0 + k25;
            xs = {xF, xb, xb, xb + 20 * s};
            ys = {yF, yF, yT, yH};
        } else if (uk > w / 2) {
            const double xF = P + uk + 200 * s <= W - k25 ? xb + 200 * s : S0 + W - k25;
            xs = {xF, xb, xb, xb - 20 * s};
            ys = {yF, yF, yT, yH};
        } else {
            xs = {xb, xb, xb + 20 * s};
            ys = {yF, yT, yH};
        }
        cad::Entity* e = cLenhVe::AddPolyline2D(doc, xs, ys);
        doc.setLayer(*e, "Thep");
        e->color = 0;
    }
    // 6. column ties inside the footing, below the ground line: each the outline of the tie seen edge-on, its
    // legs 0.75·d outside the outer bars' centres (where the column sheet draws them) and as thick as the tie.
    if (coDai && !u.empty()) {
        const long n = static_cast<long>(std::min<double>(roundHalfEven(std::fabs(T.CotDayMong) / t, 0), kMaxRepeat));
        const double xa = S0 + P + umin - 0.75 * d * s;
        const double xb = S0 + P + umax + 0.75 * d * s;
        const double half = std::max(dDai, 1.0) * s / 2;
        for (long j = 0; j < n; ++j) {
            const double yj = Ys + k40 + (dY + dX + 40 + j * t) * s;
            if (!(yj < G))
                continue;
            cad::Entity* e =
                cLenhVe::AddPolyline2D(doc, {xa, xb, xb, xa}, {yj - half, yj - half, yj + half, yj + half});
            if (!e)
                continue;
            e->as<cad::PolylineData>()->closed = true;
            doc.setLayer(*e, "Thep");
            e->color = 0;
        }
    }
    // 7. bottom mesh
    doc.setActiveLayer("Thep");
    const double yL = first ? Ys + k40 : Ys + k40 + k15;
    const double yD = first ? Ys + k40 + k15 : Ys + k40;
    const double a = first ? sY : sX;
    const int dDots = first ? dY : dX;
    // The bars along the cut drawn as a line, those across it as dots with their callout.
    const bool coDoc = first ? luoiX() : luoiY();
    const bool coCham = first ? luoiY() : luoiX();
    if (coDoc) duongThang(doc, S0 + k25, yL, S0 + W - k25, yL, doc.currentColor);
    for (long j = 0; coCham && j < kMaxRepeat; ++j) {
        const double x = S0 + k40 + j * a * s;
        if (j > 0 && (a <= 0 || x > S0 + W - k40)) break;
        VeChamThepMong(doc, 6, x, yD, k25);
    }
    // 8. the mesh callout comes last (below), clear of everything else the detail shows
    // 9. foot dimensions of the starter bars
    if (!u.empty()) {
        if (P + umin >= 200 * s + k25) {
            dim(S0 + P + umin - 200 * s, yF, S0 + P + umin, yF, S0 + P + umin, yF, "200");
        }
        if (P + umax + 200 * s <= W + k25) {
            dim(S0 + P + umax, yF, S0 + P + umax + 200 * s, yF, S0 + P + umax, yF, "200");
        }
    }
    // 10. width chains below the lean concrete
    {
        const double ym = Ys - Dl;
        const double ref = first ? S0 + P : S0 + P + w / 2;
        dim(S0, ym, ref, ym, S0, ym - 2 * h);
        dim(ref, ym, S0 + W, ym, ref, ym - 2 * h);
        dim(S0 - k100, ym, S0, ym, S0 - k100, ym - 4 * h, "100");
        dim(S0, ym, S0 + W, ym, S0, ym - 4 * h);
        dim(S0 + W, ym, S0 + W + k100, ym, S0 + W, ym - (first ? 4 : 2) * h, "100");
    }
    // 11. level marks
    {
        const double xl = S0 - 5 * h - k100;
        VeCaoDo(doc, VanBanCaoDo(T.CotDayMong), true, h, xl, Ys, 0.6 * h);
        VeCaoDo(doc, VanBanCaoDo(T.CotDayMong + T.CaoMong), true, h, xl, Ys + Hm, 0.6 * h);
        VeCaoDo(doc, VanBanCaoDo(T.CotSanNen), true, h, xl, F, 0.6 * h);
        VeCaoDo(doc, "%%p0.000", true, h, xl, G, 0.6 * h);
    }
    auto count = [](double v) { return v > 0 ? static_cast<long>(std::min<double>(roundHalfEven(v, 0), kMaxRepeat)) : 0L; };
    auto stroke = [&](double x1, double y1, double x2, double y2) {
        duongThang(doc, x1, y1, x2, y2, 9, "Hatch").lineType = kLineTypeContinuous;
    };
    // 12. floor line with its crossed strokes
    // A column standing on the footing's edge leaves no floor or ground on that side.
    doan(S0, F, S0 + P, F, 0, "Bao");
    doan(S0 + P + w, F, S0 + W, F, 0, "Bao");
    if (h > 0) {
        for (const auto& [x0, len] : {std::pair{S0, P}, std::pair{S0 + P + w, W - P - w}}) {
            const long m = count(len / (0.9 * h));
            for (long k = 0; k < m; ++k) {
                const double xk = x0 + 0.9 * h * k;
                stroke(xk, F - 0.6 * h, xk + 0.6 * h, F);
                stroke(xk + 0.6 * h, F - 0.6 * h, xk, F);
            }
        }
    }
    // 13. ground line with its earth marks
    doan(S0, G, S0 + P, G, 0, "Bao");
    doan(S0 + P + w, G, S0 + W, G, 0, "Bao");
    if (h > 0) {
        for (int part = 0; part < 2; ++part) {
            const double x0 = part == 0 ? S0 : S0 + P + w;
            const double sh = part == 0 ? 0 : 0.1 * h;
            const long n = count((part == 0 ? P : W - P - w) / h);
            for (long k = 0; k < n; ++k) {
                const double xk = x0 + k * h + sh;
                stroke(xk, G - 0.2 * h, xk + 0.6 * h, G - 0.2 * h);
                stroke(xk + 0.1 * h, G - 0.4 * h, xk + 0.5 * h, G - 0.4 * h);
                stroke(xk + 0.2 * h, G - 0.6 * h, xk + 0.4 * h, G - 0.6 * h);
            }
        }
    }
    // 14. height chains right of the section
    {
        const double x1 = S0 + W + k25 + k100;
        const double x2 = x1 + 2 * h;
        dim(x1, Ys - Dl, x1, Ys, x2, Ys - Dl);
        dim(x1, Ys, x1, Ys + H1, x2, Ys);
        if (Hm != H1) dim(x1, Ys + H1, x1, HmY, x2, Ys + H1);
        dim(x2, Ys, x2, HmY, x1 + 4 * h, Ys);
        dim(x2, HmY, x2, G, x1 + 4 * h, HmY);
        dim(x2, Ys, x2, G, x1 + 6 * h, Ys, so(std::fabs(T.CotDayMong)));
        if (!u.empty()) dim(x2, G, x2, G + 30 * dd * s, x1 + 6 * h, G, so(30 * dd));
    }
    truc(xa, axisTop, xa, axisBottom);
    // 15. column section marks
    doc.setActiveLayer("Text");
    text("%%u3", S0 + P - h, F + k100, 1.5 * h, 4, -1, 2);
    text("%%u3", S0 + P + w + h, F + k100, 1.5 * h, 4, -1, 0);
    // 16. title
    cad::Entity& title = text(first ? "%%u1-1" : "%%u2-2", S0 + W / 2, Ys - Dl - 12.2 * h, 2.5 * h, 4, -1, 6);
    if (cad::TextData* td = title.as<cad::TextData>()) td->style = "DTHoa";

    // 8. mesh callout: leaders up from the first two dots, a line from the second to the left, the label on
    // it ending over the first leader and the bubble beyond. Where that meets the footing's outline or
    // anything else the detail shows, the line rises along the leaders and the label and bubble go further
    // left, whichever is the shorter move: the callout stands outside the outline on its leaders.
    if (coCham) {
        const double x1 = S0 + k40;
        const double x2 = S0 + k40 + a * s;
        const double yDot = Ys + k40 + 10 * s;
        const double yl0 = Ys + k40 + 3 * h;
        const double delta = first ? 2.5 * s : 0;
        const VatCanGhiChu o = VatCanTrongBanVe(doc, dau);
        doc.setActiveLayer("Text");
        // The label and the mark drawn where the callout starts; measured there and moved with it.
        cad::Entity& lb = text("%%c" + std::to_string(dDots) + "a" + so(a), x1, yl0 + delta, h, 2, 8, 2);
        const double wl = width(lb);
        const double r = 1.2 * h;
        cad::Entity& mark = text(first ? soHieuY : soHieuX, x1 - wl - r, yl0 + 0.5 * h, r, 1, 6, 0);
        const cad::Extents hopNhan = doc.extentsOf(lb);
        const cad::Extents hopSo = doc.extentsOf(mark);
        const auto dich = [](cad::Extents x, double dx, double dy) {
            x.min.x += dx;
            x.max.x += dx;
            x.min.y += dy;
            x.max.y += dy;
            return x;
        };
        std::vector<double> slides;
        for (int i = 0; i <= 64; ++i) slides.push_back(i * h / 4);
        const auto mv = ChonNuocDiGiua(
            o, h,
            [&](double dx, double dy) {
                HinhGhiChu f;
                const double yl = yl0 + dy;
                f.chan.push_back({x1, yDot, x1, yl});
                f.chan.push_back({x2, yDot, x2, yl});
                f.duong = f.chan;
                f.duong.push_back({x2, yl, x1 + dx - wl, yl});
                f.chu.push_back(dich(hopNhan, dx, dy));
                f.chu.push_back(dich(hopSo, dx, dy));
                f.bong.push_back({x1 + dx - wl - r, yl, r});
                return f;
            },
            CacNuocDi(h, -1.0, slides));
        const double yl = yl0 + mv.second;
        cad::moveEntity(lb, {mv.first, mv.second, 0});
        cad::moveEntity(mark, {mv.first, mv.second, 0});
        duongThang(doc, x1, yDot, x1, yl, 1, "Text");
        duongThang(doc, x2, yDot, x2, yl, 1, "Text");
        duongThang(doc, x2, yl, x1 + mv.first - wl, yl, 1, "Text");
        cad::Entity& bong = VeDuongTron(doc, x1 + mv.first - wl - r, yl, r);
        doc.setLayer(bong, "Text");
        bong.color = 1;
    }

    if (!first) {
        out.Top = axisTop;
        out.Right = S0 + L + k25 + k100 + 6 * h;
    }
}

// The values of `v` sorted, those within half a millimetre of the one before left out.
std::vector<double> khacNhau(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::vector<double> out;
    for (const double x : v)
        if (out.empty() || x - out.back() > 0.5)
            out.push_back(x);
    return out;
}

// The name of the axis of `axes` nearest to `coord`, the first of equally near ones; empty without axes.
std::string trucGanNhat(const std::vector<KTrucKienTruc>& axes, double coord) {
    const KTrucKienTruc* best = nullptr;
    for (const KTrucKienTruc& a : axes)
        if (!best || std::fabs(a.ToaDo - coord) < std::fabs(best->ToaDo - coord))
            best = &a;
    return best ? best->TenTKT : std::string();
}

} // namespace

std::pair<std::vector<double>, std::vector<double>> ViTriThepCotTrongMong(const KmcThepCot& column) {
    KmcThepCot m = column;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(m.sthep, 0)) + 1, m.Thep.size());
    m.Thep.resize(n);
    if (n < 2)
        return {};
    // A bar that the section's grid does not place keeps the position it holds.
    for (KThep& b : m.Thep) {
        b.xVe = b.x;
        b.yVe = b.y;
    }
    DatThepVaoLuoi(m, m.Thep[1].dk, 1);
    // Round sections measure from the centre.
    const double o = laMatCatTron(m) ? m.bmc / 2 : 0;
    std::vector<double> alongX, alongY;
    for (std::size_t k = 1; k < n; ++k) {
        alongX.push_back(m.Thep[k].yVe + o);
        alongY.push_back(m.Thep[k].xVe + o);
    }
    return {khacNhau(alongX), khacNhau(alongY)};
}

std::pair<std::string, std::string> TrucCuaMong(const LibraryState& state, int index) {
    const std::vector<TMangMongDon_Coc>& placed = state.MangMongDon_CocVe;
    if (index < 0 || static_cast<std::size_t>(index) >= placed.size())
        return {};
    const TMangMongDon_Coc& p = placed[static_cast<std::size_t>(index)];
    const KCacTrucKienTruc& axes = state.CacMatBangKetCau.CacTrucKienTruc;
    return {trucGanNhat(axes.CacTKTPhuongX, p.ToaDoX), trucGanNhat(axes.CacTKTPhuongY, p.ToaDoY)};
}

KhungChiTiet VeChiTietMotMong(const LibraryState& state, int index, cad::Document& doc, const TMongDon_Coc& T, double x,
                              double y, double s, const KmcThepCot& column) {
    const KichThuocCot kc = kichThuocCot(column);
    ChiTiet c{doc, T, column};
    c.s = s;
    c.h = state.CacMatBangKetCau.CaoChu_MBKC;
    c.B = T.XMong * s;
    c.L = T.YMong * s;
    c.Hm = T.CaoMong * s;
    // A pile cap is flat; project files keep no edge height for one, so a cap read back has none.
    c.H1 = !T.KieuMongDon && !(T.H1 > 0) ? c.Hm : T.H1 * s;
    c.Dl = T.DLot * s;
    c.hc = kc.hc * s;
    c.bc = kc.bc * s;
    c.coCot = kc.coCot();
    c.ex = T.LechTrucX == 3 ? T.DolechX * s : doLechCot(T.LechTrucX, c.B, c.hc, 0);
    c.ey = T.LechTrucY == 3 ? T.DolechY * s : doLechCot(T.LechTrucY, c.L, c.bc, 0);
    // The half sizes are taken unscaled and the offsets scaled, as the detail sheet has always placed them.
    c.X0 = x - c.ex - T.XMong / 2;
    c.Y0 = y - c.ey - T.YMong / 2;
    c.xc = c.X0 + c.B / 2 + c.ex;
    c.yc = c.Y0 + c.L / 2 + c.ey;
    c.cL = c.xc - c.hc / 2;
    c.cR = c.xc + c.hc / 2;
    c.cB = c.yc - c.bc / 2;
    c.cT = c.yc + c.bc / 2;
    c.dX = T.DKThepX;
    c.dY = T.DKThepY;
    c.sX = spacing(T.KCThepX);
    c.sY = spacing(T.KCThepY);
    c.k100 = 100 * s;
    c.k50 = 50 * s;
    c.k40 = 40 * s;
    c.k25 = 25 * s;
    c.k15 = 15 * s;
    c.coThep = column.sthep >= 1 && column.Thep.size() > 1;
    if (c.coThep) c.d = column.Thep[1].dk;
    c.coDai = column.sltd >= 1 && column.Thepdai.size() > 1 && column.Thepdai[1].kct > 0;
    if (c.coDai) {
        c.t = column.Thepdai[1].kct;
        c.dDai = column.Thepdai[1].dk;
    }
    if (c.coThep)
        std::tie(c.thepX, c.thepY) = ViTriThepCotTrongMong(column);

    std::tie(c.trucDoc, c.trucNgang) = TrucCuaMong(state, index);
    // The bars along y take a mark of their own when they are not the bars along x: another diameter,
    // spacing or length.
    if (T.DKThepY != T.DKThepX || c.sY != c.sX || std::fabs(T.YMong - T.XMong) >= 1)
        c.soHieuY = "2";

    c.dau = doc.count();
    c.planView();
    for (int i = c.dau; i < doc.count(); ++i) {
        const cad::Extents x = doc.extentsOf(doc.item(i));
        if (!x.isEmpty()) c.trenMatBang = std::max(c.trenMatBang, x.max.y);
    }
    KhungChiTiet out;
    c.section(true, out);
    c.section(false, out);
    return out;
}

void VeToanBoChiTietMongDon(LibraryState& state, std::uint8_t DaVeMatBang, cad::Document& doc,
                            ui::Progress& progress) {
    struct EndStage {
        ui::Progress& p;
        ~EndStage() { p.end(); }
    };
    const std::vector<TMangMongDon_Coc>& placed = state.MangMongDon_CocVe;
    progress.begin("Đang tiến hành vẽ chi tiết móng đơn...", static_cast<long long>(placed.size()));
    EndStage endStage{progress};
    double X = 0;
    double Y = 0;
    if (DaVeMatBang != 0) {
        X = state.KhungBaoMatBang.Xmax + 6000;
        Y = state.KhungBaoMatBang.Ymax;
    } else {
        VeMongDonTrenMatBang(state, doc);
        doc.eraseAll();
        // A document drawn alone has had no plan set-up: give it the plan's layers, text styles and the
        // dimension style that the plan frame would have added.
        KhoiTaoBanVeMBKC(doc);
        KhoiTaoKieuDim(doc, state.CacMatBangKetCau.CaoChu_MBKC);
        doc.setCurrentDimStyle("Dim");
    }
    const std::vector<KNutGiaoTruc>* nodes =
        state.CacMatBangKetCau.MBKC.empty() ? nullptr : &state.CacMatBangKetCau.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc;
    double top = 0;
    int c = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        progress.step(static_cast<long long>(i) + 1);
        if (progress.cancelled())
            return; // the caller puts back what the details replaced
        const TMangMongDon_Coc& p = placed[i];
        if (p.IDKieuMong < 0 || static_cast<std::size_t>(p.IDKieuMong) >= state.MongDon_CocVe.size()) continue;
        TMongDon_Coc type = state.MongDon_CocVe[static_cast<std::size_t>(p.IDKieuMong)];
        type.Ten = tenHienThi(p);
        KmcThepCot column;
        if (nodes && p.IDNutCot >= 0 && static_cast<std::size_t>(p.IDNutCot) < nodes->size()) {
            column = (*nodes)[static_cast<std::size_t>(p.IDNutCot)].MCthepCot;
        }
        ++c;
        const KhungChiTiet k = VeChiTietMotMong(state, static_cast<int>(i), doc, type, X, Y, 4.0, column);
        top = std::max(top, k.Top);
        if (c % 4 == 0) {
            X = 0;
            Y = top + 6000;
        } else {
            X = k.Right + 6000;
        }
    }
    state.MangGiaoDam_Mong.clear();
}

} // namespace kp::drawing::mong
