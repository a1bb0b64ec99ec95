#include "drawing/footings/ChiTietMong.h"

#include "drawing/columns/LuoiThep.h"
#include "drawing/footings/DichVuVeMong.h"
#include "drawing/footings/MongTrenMatBang.h"
#include "drawing/services/ChoGhiChu.h"
#include "drawing/services/GiaTriBenCanhChuoi.h"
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
// The dimension style of the details drawn beside the footing plan.
constexpr const char* kKieuDimChiTiet = "DimMong";
// How far left (in text heights) a level mark stands that would crowd the one below it.
constexpr double kLechCaoDo = 7;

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

    // A dimension on "Dimension" whose text is the real length (drawn length / s) or `fixed`. A text too long
    // for its span stands beside the chain instead (chuRaNgoai), beyond the end `ngoai` (-1 the first point's,
    // +1 the second's) where it is clear there.
    void dim(double x1, double y1, double x2, double y2, double x3, double y3, const std::string& fixed = {},
             int ngoai = 1) {
        // A span of no length (a column on the footing's edge) has no dimension.
        if (!(std::hypot(x2 - x1, y2 - y1) > 1e-9))
            return;
        const int truoc = doc.count();
        cad::Entity& e = VeDimBaDiemTrucTiep(doc, x1, y1, x2, y2, x3, y3);
        doc.setLayer(e, "Dimension");
        if (cad::DimensionData* dd = e.as<cad::DimensionData>()) {
            dd->textOverride = fixed.empty() ? so(std::hypot(x2 - x1, y2 - y1) / s) : fixed;
            chuRaNgoai(*dd, truoc, ngoai);
        }
    }
    // What the detail shows from its first entity up to `den` (to the last when negative) as obstacles, with
    // the end ticks of its dimensions, which the common reading leaves out, as two crossing strokes each.
    VatCanGhiChu vatCan(int den = -1) const {
        VatCanGhiChu o = VatCanTrongBanVe(doc, dau, den);
        const int cuoi = den < 0 ? doc.count() : den;
        for (int i = dau; i < cuoi; ++i) {
            const cad::Entity& e = doc.item(i);
            const cad::DimensionData* dd = e.as<cad::DimensionData>();
            if (!dd || e.displayState == cad::DisplayState::Hidden)
                continue;
            const cad::DimensionLayout l = cad::layoutDimension(*dd, doc.dimStyleOf(*dd));
            const double r = 1.5 * l.arrowSize;
            for (const auto& a : l.arrows) {
                const double c = std::cos(a.angle) * r, sn = std::sin(a.angle) * r;
                o.duong.push_back({a.tip.x - c, a.tip.y - sn, a.tip.x + c, a.tip.y + sn});
                o.duong.push_back({a.tip.x + sn, a.tip.y - c, a.tip.x - sn, a.tip.y + c});
            }
        }
        return o;
    }
    // The lines no callout crosses, of what the detail shows so far: axis lines and bubbles, and dimensions
    // (their lines, ticks and values) and level marks.
    std::vector<HinhGhiChu::Doan> duongCung() const {
        std::vector<HinhGhiChu::Doan> out;
        for (int i = dau; i < doc.count(); ++i) {
            const cad::Entity& e = doc.item(i);
            if (e.displayState == cad::DisplayState::Hidden || e.as<cad::TextData>() ||
                (e.layer != "Axis" && e.layer != "Dimension" && e.layer != "Dim"))
                continue;
            for (const cad::Path& p : cad::entityPaths(e, doc)) {
                const std::size_t n = p.points.size();
                for (std::size_t k = 0; k + 1 < n + (p.closed && n > 2 ? 1 : 0); ++k)
                    out.push_back({p.points[k].x, p.points[k].y, p.points[(k + 1) % n].x, p.points[(k + 1) % n].y});
            }
        }
        return out;
    }
    // How many of the lines `cung` the leaders and bubbles of `f` cross or touch.
    static int soLanCat(const HinhGhiChu& f, const std::vector<HinhGhiChu::Doan>& cung) {
        const auto cat = [](const HinhGhiChu::Doan& a, const HinhGhiChu::Doan& b) {
            const auto cross = [](double ox, double oy, double px, double py, double qx, double qy) {
                return (px - ox) * (qy - oy) - (py - oy) * (qx - ox);
            };
            const double d1 = cross(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1), d2 = cross(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2);
            const double d3 = cross(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1), d4 = cross(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2);
            return d1 * d2 <= 0 && d3 * d4 <= 0 &&
                   std::max(a.x1, a.x2) >= std::min(b.x1, b.x2) && std::max(b.x1, b.x2) >= std::min(a.x1, a.x2) &&
                   std::max(a.y1, a.y2) >= std::min(b.y1, b.y2) && std::max(b.y1, b.y2) >= std::min(a.y1, a.y2);
        };
        const auto xa = [](const HinhGhiChu::Tron& t, const HinhGhiChu::Doan& d) {
            const double dx = d.x2 - d.x1, dy = d.y2 - d.y1, l2 = dx * dx + dy * dy;
            const double k = l2 > 0 ? std::clamp(((t.x - d.x1) * dx + (t.y - d.y1) * dy) / l2, 0.0, 1.0) : 0.0;
            return std::hypot(d.x1 + k * dx - t.x, d.y1 + k * dy - t.y);
        };
        int n = 0;
        for (const HinhGhiChu::Doan& c : cung) {
            for (const HinhGhiChu::Doan& d : f.duong)
                n += cat(d, c);
            for (const HinhGhiChu::Tron& t : f.bong)
                n += xa(t, c) <= t.r;
        }
        return n;
    }
    // When the text of `dd` (drawn as the entity `truoc`) does not fit between its end ticks, as on the small
    // offsets of a pedestal, it goes out beside the chain, as CAD programs set such a text: in line with the
    // dimension line beyond the end `ngoai`, clear of that end's tick and extension line, on the side the text
    // stands on, else on the other side of the line, else further out, else beyond the other end; the first
    // of these places clear of what the detail already shows.
    void chuRaNgoai(cad::DimensionData& dd, int truoc, int ngoai) {
        const cad::DimensionLayout l = cad::layoutDimension(dd, doc.dimStyleOf(dd));
        if (l.lines.empty())
            return;
        const cad::Point3 q1 = l.lines.back().start, q2 = l.lines.back().end;
        if (!(std::hypot(q2.x - q1.x, q2.y - q1.y) > 0))
            return;
        const cad::TextFrame f = cad::textFrame(l.text, doc);
        const double ht = l.text.height;
        // A text that fits stays centred unless it would meet what the detail shows there (a slope edge running
        // through a pedestal's chain) and a place beside the chain is clear.
        const bool vua = GiaTriVuaKhoang(l, f);
        const VatCanGhiChu o = vatCan(truoc);
        if (vua) {
            HinhGhiChu giua;
            cad::Extents x;
            for (const cad::Point3& c : cad::textCorners(f)) x.add(c);
            giua.chu.push_back(x);
            if (SoVaCham(ht, giua, o, 1) == 0)
                return;
        }
        int vaCham = 0;
        const cad::Point3 cho = ChoChuBenCanhChuoi(doc, dd, o, ngoai < 0 ? -1 : 1, &vaCham);
        if (vua && vaCham > 0)
            return;
        dd.textPosition = cho;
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
        // It breaks as well where a callout's line (on "Text") crosses it, over that line's reach along the axis
        // and a fifth of the text height each side.
        for (int i = dau; i < doc.count(); ++i) {
            const cad::Entity& e = doc.item(i);
            if (e.layer != "Text" || e.displayState == cad::DisplayState::Hidden ||
                !(e.as<cad::LineData>() || e.as<cad::PolylineData>()))
                continue;
            for (const cad::Path& p : cad::entityPaths(e, doc))
                for (std::size_t k = 0; k + 1 < p.points.size(); ++k) {
                    const cad::Point3& a = p.points[k];
                    const cad::Point3& b = p.points[k + 1];
                    const double u1 = dung ? a.x : a.y, u2 = dung ? b.x : b.y;
                    if ((u1 - c) * (u2 - c) > 0 || u1 == u2)
                        continue;
                    const double v1 = dung ? a.y : a.x, v2 = dung ? b.y : b.x;
                    khe.emplace_back(std::min(v1, v2) - 0.2 * h, std::max(v1, v2) + 0.2 * h);
                }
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

    // Whether a section's level marks come closer than 2.4 text heights: the upper of two stands further left.
    bool canLechCaoDo() const {
        const double y[] = {0, Hm, (std::fabs(T.CotDayMong) + T.CotSanNen) * s, std::fabs(T.CotDayMong) * s};
        for (int i = 1; i < 4; ++i)
            if (std::fabs(y[i] - y[i - 1]) < 2.4 * h)
                return true;
        return false;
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
    // 2. axes: drawn after the mesh callouts (below), broken at the values and callouts standing on them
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
        dim(xm, Y0 - k100, xm, Y0, x1, Y0 - k100, "100", -1);
        dim(xm, Y0, xm, cB, x1, Y0);
        dim(xm, cB, xm, cT, x1, cB);
        dim(xm, cT, xm, Y0 + L, x1, cT);
        dim(xm, Y0 + L, xm, Y0 + L + k100, x1, Y0 + L, "100");
        // The values of these chains stand on their outer side, where the next chain's extension lines run:
        // those start past the values (the one through the column's axis would cross the column's size).
        const double xn = x1 - 0.6 * h;
        dim(xn, Y0, xn, yc, x2, Y0);
        dim(xn, yc, xn, Y0 + L, x2, yc);
        dim(x2, Y0, x2, Y0 + L, x3, Y0);
        const double ym = Y0 - k100;
        const double y1 = ym - 2 * h, y2 = ym - 4 * h, y3 = ym - 6 * h;
        dim(X0 - k100, ym, X0, ym, X0 - k100, y1, "100", -1);
        dim(X0, ym, cL, ym, X0, y1);
        dim(cL, ym, cR, ym, cL, y1);
        dim(cR, ym, X0 + B, ym, cR, y1);
        dim(X0 + B, ym, X0 + B + k100, ym, X0 + B + k50, y1, "100");
        dim(X0, y1, xc, y1, X0, y2);
        dim(xc, y1, X0 + B, y1, xc, y2);
        dim(X0, y2, X0 + B, y2, X0, y3);
    }
    // 5. pedestal and slope edges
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
    }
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
    // 6. the pedestal's chains, after the cut-away mesh so that their values keep off its bars
    if (coCot) {
        // The chains stand left of and below the pedestal, inside the footing; beside a column on the footing's
        // left or lower edge they would fall among the footing's own chains, and stand right of or above it.
        // A chain among the mesh bars of the cut-away corner moves off the pedestal by quarters of h until its
        // values (beside its line, on the side away from the pedestal or above it) fall between the bars.
        const cad::DimStyle& kieu = doc.dimStyleOf(cad::DimensionData{});
        const double ti = kieu.scale > 0 ? kieu.scale : 1;
        const double ht = kieu.textHeight * ti, khe = kieu.textGap * ti;
        const auto giuaThanh = [&](double a, double b, bool ngang) {
            const double x = ngang ? y0 : x0, buoc = ngang ? stepX : stepY;
            if (!(ngang ? luoiX() : luoiY()) || !(buoc > 0))
                return true;
            for (long j = 0; j < kMaxRepeat; ++j) {
                const double v = x - j * buoc;
                if (ngang ? !(v > Y0 + L / 2) && j > 0 : !(v > X0 + B / 2) && j > 0)
                    break;
                if (v > a - 0.2 * ht && v < b + 0.2 * ht)
                    return false;
            }
            return true;
        };
        const bool phai = cL - k50 - 2 * h < X0 + 0.5 * h && cR + k50 + 2 * h < X0 + B;
        const double xd = phai ? cR + k50 : cL - k50;
        double xl = phai ? xd + h : xd - h;
        for (int k = 0; k <= 8; ++k) {
            const double x = (phai ? xd + h : xd - h) + (phai ? 1 : -1) * k * h / 4;
            if (giuaThanh(x - khe - 1.3 * ht, x - khe, false)) {
                xl = x;
                break;
            }
        }
        dim(xd, cB - k50, xd, cB, xl, cB - k50, "50", -1);
        dim(xd, cB, xd, cT, xl, cB);
        dim(xd, cT, xd, cT + k50, xl, cT, "50");
        const bool tren = cB - k50 - 3 * h < Y0 + 0.5 * h && cT + k50 + 3 * h < Y0 + L;
        const double yd = tren ? cT + k50 : cB - k50;
        double yl = tren ? cT + 3 * h : cB - 3 * h;
        for (int k = 0; k <= 8; ++k) {
            const double y = (tren ? cT + 3 * h : cB - 3 * h) + (tren ? 1 : -1) * k * h / 4;
            if (giuaThanh(y + khe, y + khe + 1.3 * ht, true)) {
                yl = y;
                break;
            }
        }
        dim(cL - k50, yd, cL, yd, cL - k50, yl, "50", -1);
        dim(cL, yd, cR, yd, cL, yl);
        dim(cR, yd, cR + k50, yd, cR, yl, "50");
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
        // Across the last three bars, or the last two where the third's tick would cross the column's axis.
        const int nY = xc > x0 - 2 * stepY - k15 - 0.2 * h && xc < x0 - stepY - k15 - 0.2 * h ? 2 : 3;
        duongThang(doc, x0 - (nY - 1) * stepY, yA, x0, yA, 8);
        for (int j = 0; j < nY; ++j) tick(x0 - j * stepY, yA);
        callout("%%c" + std::to_string(dY) + "a" + so(sY), soHieuY, x0, yA);
    }
    if (luoiX()) {
        // The marker across three bars along x stands between the second and third bars along y from the
        // right, on the first three bars from the top; where it or its ticks would cross the column's axes (a
        // column near the top or right edge) it goes a bar further down, or a bar along y further left or
        // right, while it stays in the cut-away corner.
        const double buoc = luoiY() ? stepY : k100;
        const double ra = k15 + 0.2 * h;
        double xA = x0 - 1.5 * buoc;
        long m = 0;
        const auto vuong = [&](double x, long k) {
            const double tren = y0 - k * stepX, duoiM = y0 - (k + 2) * stepX;
            return (yc < duoiM - ra || yc > tren + ra) && xc < x - ra;
        };
        bool tim = false;
        for (long k = 0; k < 64 && !tim && stepX > 0 && y0 - (k + 2) * stepX > Y0 + L / 2; ++k)
            for (const double n : {1.5, 0.5, 2.5}) {
                const double x = x0 - n * buoc;
                const double yThap = y0 - (k + 2) * stepX;
                const double xCat = L != 0 ? X0 + B / 2 + (Y0 + L - yThap) * B / L : X0 + B / 2;
                if (x > xCat + ra && vuong(x, k)) {
                    xA = x;
                    m = k;
                    tim = true;
                    break;
                }
            }
        duongThang(doc, xA, y0 - (m + 2) * stepX, xA, y0 - m * stepX, 8);
        for (long j = m + 2; j >= m; --j) tick(xA, y0 - j * stepX);
        const double yB = y0 - (m + 1.5) * stepX;
        callout("%%c" + std::to_string(dX) + "a" + so(sX), soHieuX, xA, yB);
    }
    // The axes through the column, broken at the values and callouts standing on them.
    truc(xc, Y0 - k100, xc, Y0 + L + k100);
    truc(X0 - k100, yc, X0 + B + k100, yc);
    // 10. section marks
    text("%%u1", X0 - 15 * k25 - 5 * markWidth, Y0 + 2 * L / 3, 1.5 * h, doc.currentColor);
    {
        // Right of the footing the mark stands beside the mesh callouts: it slides down (or up) off their
        // labels and leaders where it would meet them.
        const int truoc = doc.count();
        cad::Entity& phai = text("%%u1", X0 + B + k100 + h, Y0 + 2 * L / 3, 1.5 * h, doc.currentColor);
        TruotKhoiVatCan(doc, phai, vatCan(truoc), 1.5 * h, h / 4, 16, false);
    }
    // The lower one just under the dimension chains below the footing (their last line 6h below the lean
    // concrete), its top a fifth of its height clear of them, above the title.
    const int iDuoi = doc.count();
    cad::Entity& duoi = text("|2", X0 + B / 3, Y0 - 15 * k25 - 2.5 * h - 50, 1.5 * h, doc.currentColor);
    {
        const double yChuoi = Y0 - k100 - 6 * h;
        const cad::Extents x = doc.extentsOf(duoi);
        if (!x.isEmpty()) cad::moveEntity(duoi, {0, yChuoi - 0.3 * h - x.max.y, 0});
    }
    const int iTren = doc.count();
    cad::Entity& tren = text("|2", X0 + B / 3, Y0 + L + k100 + h, 1.5 * h, doc.currentColor);
    // Both slide sideways off what they would meet: an axis bubble beside an eccentric column.
    for (const auto& [i, e] : {std::pair{iDuoi, &duoi}, std::pair{iTren, &tren}})
        TruotKhoiVatCan(doc, *e, vatCan(i), 1.5 * h, h / 4, 32, true);
    // 11. title
    cad::Entity& title = text("%%u" + T.Ten + "  (Số lượng: 1)", X0 + B / 2, Y0 - 17 * h, 2.5 * h,
                              doc.currentColor, -1, 6);
    if (cad::TextData* td = title.as<cad::TextData>()) td->style = "DTHoa";
}

void ChiTiet::section(bool first, KhungChiTiet& out) {
    const double Ys = dayMatCat();
    const double G = Ys + std::fabs(T.CotDayMong) * s;
    const double F = Ys + (std::fabs(T.CotDayMong) + T.CotSanNen) * s;
    // Section 2-2 stands right of 1-1 with its level marks (5h + 100 left of it, values about 4.6h long, a
    // staggered mark kLechCaoDo·h further) 2h clear of 1-1's height chains (6h + 125 right of it).
    const double S0 = first ? X0
                            : std::max(X0 + B + L + 250 * s,
                                       X0 + B + k25 + k100 + 6 * h + 2 * h + 5 * h + k100 + 4.6 * h +
                                           (canLechCaoDo() ? kLechCaoDo * h : 0));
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
    // 5. starter bars. Each foot points away from the column's centre line. A bar with another bar between
    // itself and the end of its foot (an inner bar of a round section, a middle bar of a rectangular face: their
    // feet point across the cut and are seen end-on) stands straight, so that no foot runs over another bar and
    // each "200" measures one foot.
    const double yT = G + 30 * dd * s;
    const double yH = G + (30 * dd - 40) * s;
    const double tol = 1.0 * s;
    const auto barWithin = [&](double from, double to, double self) {
        for (const double v : u)
            if (std::fabs(v - self) > tol && v >= std::min(from, to) - tol && v <= std::max(from, to) + tol)
                return true;
        return false;
    };
    for (const double uk : u) {
        const double xb = S0 + P + uk;
        std::vector<double> xs, ys;
        const bool left = uk < w / 2 - tol;
        const bool right = uk > w / 2 + tol;
        double xF = xb;
        if (left)
            xF = P - 200 * s - k25 > 0 ? xb - 200 * s : S0 + k25;
        else if (right)
            xF = P + uk + 200 * s <= W - k25 ? xb + 200 * s : S0 + W - k25;
        const double hook = right ? -20 * s : 20 * s;
        if ((left || right) && !barWithin(xF - S0 - P, uk, uk)) {
            xs = {xF, xb, xb, xb + hook};
            ys = {yF, yF, yT, yH};
        } else {
            xs = {xb, xb, xb + hook};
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
    // 9. foot dimension of the starter bars. The feet are as long on both sides, so one dimension tells them:
    // on the right where that foot has its full length (the mesh callout's legs rise from the first dots on
    // the left), else on the left. Its line stands a little above the foot, so that its value keeps off the bar.
    if (!u.empty()) {
        const cad::DimStyle& kieu = doc.dimStyleOf(cad::DimensionData{});
        const double yDim = yF + 0.4 * kieu.textHeight * (kieu.scale > 0 ? kieu.scale : 1);
        if (P + umax + 200 * s <= W + k25) {
            dim(S0 + P + umax, yF, S0 + P + umax + 200 * s, yF, S0 + P + umax, yDim, "200");
        } else if (P + umin >= 200 * s + k25) {
            dim(S0 + P + umin - 200 * s, yF, S0 + P + umin, yF, S0 + P + umin, yDim, "200", -1);
        }
    }
    // 10. width chains below the lean concrete
    {
        const double ym = Ys - Dl;
        const double ref = first ? S0 + P : S0 + P + w / 2;
        dim(S0, ym, ref, ym, S0, ym - 2 * h);
        dim(ref, ym, S0 + W, ym, ref, ym - 2 * h);
        dim(S0 - k100, ym, S0, ym, S0 - k100, ym - 4 * h, "100", -1);
        dim(S0, ym, S0 + W, ym, S0, ym - 4 * h);
        dim(S0 + W, ym, S0 + W + k100, ym, S0 + W, ym - (first ? 4 : 2) * h, "100");
    }
    // 11. level marks
    {
        const double xl = S0 - 5 * h - k100;
        // A level closer than 2.4h to the one below would have its mark over that one's value: it stands
        // further left.
        const std::pair<std::string, double> levels[] = {{VanBanCaoDo(T.CotDayMong), Ys},
                                                         {VanBanCaoDo(T.CotDayMong + T.CaoMong), Ys + Hm},
                                                         {VanBanCaoDo(T.CotSanNen), F},
                                                         {"%%p0.000", G}};
        double truocY = -1e300;
        bool lui = false;
        for (const auto& [v, y] : levels) {
            lui = std::fabs(y - truocY) < 2.4 * h && !lui;
            VeCaoDo(doc, v, true, h, lui ? xl - kLechCaoDo * h : xl, y, 0.6 * h);
            truocY = y;
        }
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
        dim(x1, Ys - Dl, x1, Ys, x2, Ys - Dl, {}, -1);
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
    // left, whichever is the shorter move: the callout stands outside the outline on its leaders. Where its
    // leaders or line would still cross an axis or a dimension (a column near the left edge), it stands the
    // same way on the last two dots, to the right.
    if (coCham) {
        long nDots = 1;
        while (nDots < kMaxRepeat && a > 0 && S0 + k40 + nDots * a * s <= S0 + W - k40)
            ++nDots;
        const double yDot = Ys + k40 + 10 * s;
        const double yl0 = Ys + k40 + 3 * h;
        const double delta = first ? 2.5 * s : 0;
        const VatCanGhiChu o = vatCan();
        const std::vector<HinhGhiChu::Doan> cung = duongCung();
        doc.setActiveLayer("Text");
        // The label and the mark drawn where the callout starts on the left; measured there and moved with it.
        const double xL = S0 + k40;
        cad::Entity& lb = text("%%c" + std::to_string(dDots) + "a" + so(a), xL, yl0 + delta, h, 2, 8, 2);
        const double wl = width(lb);
        const double r = 1.2 * h;
        cad::Entity& mark = text(first ? soHieuY : soHieuX, xL - wl - r, yl0 + 0.5 * h, r, 1, 6, 0);
        const cad::Extents hopNhan = doc.extentsOf(lb);
        const cad::Extents hopSo = doc.extentsOf(mark);
        const auto dich = [](cad::Extents x, double dx, double dy) {
            x.min.x += dx;
            x.max.x += dx;
            x.min.y += dy;
            x.max.y += dy;
            return x;
        };
        // The callout on side `ben` (-1 left, +1 right) moved by (dx, dy); on the right the label starts over
        // the last dot's leader, the whole mirrored about the middle of the two dots' label places.
        struct Ben {
            double x1, x2, lech; // first and second dot, the shift of label and mark from their left places
        };
        const double xR = S0 + k40 + (nDots - 1) * a * s;
        const Ben trai{xL, xL + a * s, 0.0};
        const Ben phai{xR, xR - a * s, xR - xL + wl};
        const auto hinh = [&](const Ben& b, double dx, double dy) {
            HinhGhiChu f;
            const double yl = yl0 + dy;
            const bool right = b.lech != 0;
            const double xEnd = right ? b.x1 + dx + wl : b.x1 + dx - wl; // the far end of the label
            f.chan.push_back({b.x1, yDot, b.x1, yl});
            f.chan.push_back({b.x2, yDot, b.x2, yl});
            f.duong = f.chan;
            f.duong.push_back({b.x2, yl, xEnd, yl});
            f.chu.push_back(dich(hopNhan, b.lech + dx, dy));
            f.chu.push_back(dich(hopSo, right ? b.lech + wl + 2 * r + dx : dx, dy));
            f.bong.push_back({right ? xEnd + r : xEnd - r, yl, r});
            return f;
        };
        std::vector<double> slides;
        for (int i = 0; i <= 64; ++i) slides.push_back(i * h / 4);
        const auto chon = [&](const Ben& b, double huong, int& least) {
            std::pair<double, double> best{0, 0};
            least = -1;
            for (const auto& mv : CacNuocDi(h, huong, slides)) {
                const HinhGhiChu f = hinh(b, mv.first, mv.second);
                int n = SoVaCham(h, f, o, least < 0 ? 1 << 30 : least) + soLanCat(f, cung);
                // The label and the mark stand off the footing's box, beside or above it.
                for (const cad::Extents& x : f.chu)
                    n += x.max.x > S0 && x.min.x < S0 + W && x.max.y > Ys && x.min.y < HmY;
                if (least < 0 || n < least) {
                    least = n;
                    best = mv;
                }
                if (n == 0)
                    break;
            }
            return best;
        };
        int nTrai = 0, nPhai = 0;
        std::pair<double, double> mv = chon(trai, -1.0, nTrai);
        Ben b = trai;
        if (nTrai > 0 && nDots >= 2) {
            const std::pair<double, double> mvPhai = chon(phai, 1.0, nPhai);
            if (nPhai < nTrai) {
                mv = mvPhai;
                b = phai;
            }
        }
        const bool right = b.lech != 0;
        const double yl = yl0 + mv.second;
        if (right) {
            if (cad::TextData* td = lb.as<cad::TextData>())
                td->setAlignmentCodes(8, 0);
            cad::moveEntity(lb, {-wl, 0, 0}); // left-aligned where it ended
            cad::moveEntity(mark, {wl + 2 * r, 0, 0});
        }
        cad::moveEntity(lb, {b.lech + mv.first, mv.second, 0});
        cad::moveEntity(mark, {b.lech + mv.first, mv.second, 0});
        const double xEnd = right ? b.x1 + mv.first + wl : b.x1 + mv.first - wl;
        duongThang(doc, b.x1, yDot, b.x1, yl, 1, "Text");
        duongThang(doc, b.x2, yDot, b.x2, yl, 1, "Text");
        duongThang(doc, b.x2, yl, xEnd, yl, 1, "Text");
        cad::Entity& bong = VeDuongTron(doc, right ? xEnd + r : xEnd - r, yl, r);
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
        cad::Document& doc;
        std::string kieuTruoc{}; // the dimension style current before the details, put back after them
        ~EndStage() {
            if (!kieuTruoc.empty())
                doc.setCurrentDimStyle(kieuTruoc);
            p.end();
        }
    };
    const std::vector<TMangMongDon_Coc>& placed = state.MangMongDon_CocVe;
    progress.begin("Đang tiến hành vẽ chi tiết móng đơn...", static_cast<long long>(placed.size()));
    EndStage endStage{progress, doc};
    std::string& kieuTruoc = endStage.kieuTruoc;
    double X = 0;
    double Y = 0;
    if (DaVeMatBang != 0) {
        X = state.KhungBaoMatBang.Xmax + 6000;
        Y = state.KhungBaoMatBang.Ymax;
        // The plan's dimension style writes its values twice as tall as the details are laid out for (their
        // chains two text heights apart): beside the plan the details take a style of their own, the one they
        // have drawn alone, and the plan's stays current afterwards.
        cad::Document mau;
        KhoiTaoKieuDim(mau, state.CacMatBangKetCau.CaoChu_MBKC);
        if (const cad::DimStyle* chiTiet = mau.findDimStyle("Dim")) {
            cad::DimStyle& kieu = doc.addDimStyle(kKieuDimChiTiet);
            const std::string ten = kieu.name;
            kieu = *chiTiet;
            kieu.name = ten;
            kieuTruoc = doc.currentDimStyle();
            doc.setCurrentDimStyle(kKieuDimChiTiet);
        }
    } else {
        VeMongDonTrenMatBang(state, doc, [&progress](long long, long long) { return !progress.cancelled(); });
        if (progress.cancelled())
            return; // the caller puts back what the details replaced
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
    // A detail reaches left of and below its reference point by its own sizes and its column's offset: one
    // that would come within 2h of the detail before it in its row, or of the row below, moves right or up.
    const double h = state.CacMatBangKetCau.CaoChu_MBKC;
    double benTrai = -1e300, benDuoi = -1e300, dinhHang = -1e300;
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
        const int dau = doc.count();
        KhungChiTiet k = VeChiTietMotMong(state, static_cast<int>(i), doc, type, X, Y, 4.0, column);
        cad::Extents hop;
        for (int e = dau; e < doc.count(); ++e)
            hop.merge(doc.extentsOf(doc.item(e)));
        if (!hop.isEmpty()) {
            const double dx = std::max(0.0, benTrai + 2 * h - hop.min.x);
            const double dy = std::max(0.0, benDuoi + 2 * h - hop.min.y);
            if (dx > 0 || dy > 0) {
                for (int e = dau; e < doc.count(); ++e)
                    cad::moveEntity(doc.item(e), {dx, dy, 0});
                k.Right += dx;
                k.Top += dy;
                hop.max.x += dx;
                hop.max.y += dy;
            }
            benTrai = std::max(k.Right, hop.max.x);
            dinhHang = std::max(dinhHang, hop.max.y);
        }
        top = std::max(top, k.Top);
        if (c % 4 == 0) {
            X = 0;
            Y = top + 6000;
            benTrai = -1e300;
            benDuoi = dinhHang;
        } else {
            X = k.Right + 6000;
        }
    }
    state.MangGiaoDam_Mong.clear();
}

} // namespace kp::drawing::mong
