#include "drawing/beams/ThepDam.h"

#include "drawing/beams/GhiChuThep.h"
#include "drawing/beams/MatCatDam.h"
#include "drawing/beams/ThepDaiDam.h"
#include "drawing/services/GiaTriBenCanhChuoi.h"
#include "platform/cad/model/EntityGeometry.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/Rounding.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kp::drawing {

namespace {

// A second mark sharing a callout: its mark and its description.
using MarkPair = std::pair<std::string, std::string>;

std::string moTa(int count, int diameter) { return std::to_string(count) + "%%c" + std::to_string(diameter); }

// What one call works with: the document, the drawing values, the beam and its support axes.
struct Ve {
    cad::Document& doc;
    TrangThaiVeDam& st;
    const kp::Kdamlt& b;
    double Y0;
    double s; // distance between bar layers
    double c; // cover

    const std::vector<double>& goi() const { return st.ToaDoGoi; }
    std::size_t spans() const { return st.ToaDoGoi.size() - 1; }

    // x of a bar point; none when its span is not on the beam.
    std::optional<double> x(const kp::KTDThep& p) const {
        if (p.TTNhip < 1 || static_cast<std::size_t>(p.TTNhip) > spans()) return std::nullopt;
        return goi()[static_cast<std::size_t>(p.TTNhip) - 1] + p.TD;
    }
    const kp::KNhip* span(const kp::KTDThep& p) const {
        if (p.TTNhip < 1 || static_cast<std::size_t>(p.TTNhip) > spans()) return nullptr;
        return &b.Nhip[static_cast<std::size_t>(p.TTNhip) - 1];
    }

    cad::Entity& steel(std::vector<cad::Point3> vertices) {
        cad::Entity& e = doc.addPolyline(std::move(vertices));
        doc.setLayer(e, "Steel");
        e.color = 0;
        return e;
    }

    void callout(const std::string& mark, const std::string& text, const std::optional<MarkPair>& upper, double px,
                 double py, double shelf, double dx, double dy) {
        if (upper)
            VeGhiChuKep(doc, st, mark, text, upper->first, upper->second, px, py, shelf, 0, 0, 0, dx, dy);
        else
            VeGhiChuThep(doc, st, mark, text, px, py, shelf, 0, 0, 0, dx, dy);
    }
};

// Draws one bottom or top bar and gives its callout candidate; none when the bar gets no figure.
std::optional<KLocGhiChu> veThanh(Ve& v, const kp::KThepDC& bar, bool bottom, int Lmax) {
    const std::optional<double> xs = v.x(bar.TDThep[0]);
    const std::optional<double> xe = v.x(bar.TDThep[1]);
    const kp::KNhip* sp = v.span(bar.TDThep[0]);
    if (!xs || !xe || !sp) return std::nullopt;
    const double t = sp->CanMatDam;
    const double h = sp->LoaiTietDien.Cao;
    const double s = v.s;
    const double c = v.c;
    const int L = bar.Lop;
    const double y = bottom ? v.Y0 + t - h + L * s : v.Y0 + t - L * s;
    const double Xa = v.goi().front();
    const double Xe = v.goi().back();

    KLocGhiChu k;
    k.SH = bar.SH;
    k.ST = bar.ST;
    k.DK = bar.DK;
    k.Lop = L;
    k.LoaiThep = bar.LoaiThep;
    // The tolerances differ at the two ends; the drawings were made with these.
    k.KTraDau = Xa + L * c + 0.001 >= *xs;
    k.KTraCuoi = Xe - L * c - 0.0001 <= *xe;
    k.KTraveD = true;
    k.KTraveC = true;
    // At the beam's ends one layer distance per layer takes the place of the cover, so that the layers nest.
    const double xs1 = k.KTraDau ? *xs + (s - c) * L : *xs;
    const double xe1 = k.KTraCuoi ? *xe - (s - c) * L : *xe;
    const double pull = (s - c) * (L + 1);
    const double yA = bottom ? y + bar.lneo[0] - pull : y - bar.lneo[0] + pull;
    const double yB = bottom ? y + bar.lneo[1] - pull : y - bar.lneo[1] + pull;
    const double in = bottom ? 1.0 : -1.0; // towards the beam's inside
    const double R0 = bar.Rneo[0];
    const double R1 = bar.Rneo[1];

    std::vector<cad::Point3> pts;
    std::vector<std::pair<int, double>> rounding; // vertex and value, in the order they are applied
    switch (bar.ktt) {
    case 1:
        pts = {{xs1 + 30, y + 17 * in, 0}, {xs1, y, 0}, {xe1, y, 0}, {xe1 - 30, y + 17 * in, 0}};
        break;
    case 2:
        pts = {{xs1 + 17, yA - 30 * in, 0}, {xs1, yA, 0}, {xs1, y, 0}, {xe1, y, 0}, {xe1 - 30, y + 17 * in, 0}};
        rounding = {{2, R0}};
        break;
    case 3:
        pts = {{xs1 + 30, y + 17 * in, 0}, {xs1, y, 0}, {xe1, y, 0}, {xe1, yB, 0}, {xe1 - 17, yB - 30 * in, 0}};
        rounding = {{bottom ? 3 : 2, R1}};
        break;
    case 4:
        pts = {{xs1 + 17, yA - 30 * in, 0}, {xs1, yA, 0}, {xs1, y, 0},
               {xe1, y, 0},                  {xe1, yB, 0}, {xe1 - 17, yB - 30 * in, 0}};
        rounding = {{3, R0}, {2, R1}};
        break;
    case 5: {
        if (!bottom) return std::nullopt;
        std::optional<double> B[4];
        for (int i = 0; i < 4; ++i) {
            B[i] = v.x(bar.TDThepVB[static_cast<std::size_t>(i)]);
            if (!B[i]) return std::nullopt;
        }
        // The top run lies one layer below the lowest top-bar layer.
        const double yT = v.Y0 + t - (Lmax + 1) * s;
        pts = {{*B[0] + 30, yT - 17, 0}, {*B[0], yT, 0}, {*B[1], yT, 0}, {*xs, y, 0},
               {*xe, y, 0},              {*B[2], yT, 0}, {*B[3], yT, 0}, {*B[3] - 30, yT - 17, 0}};
        k.VeRoi = true;
        k.xDau = *B[0];
        k.yDau = yT;
        k.xCuoi = *B[3];
        k.yCuoi = yT;
        break;
    }
    default:
        return std::nullopt;
    }
    cad::Entity& e = v.steel(std::move(pts));
    // Applied from the higher vertex down where there are two, so the first rounding moves no vertex number
    // the second one uses.
    for (const auto& [vertex, value] : rounding) cad::roundPolylineVertex(*e.as<cad::PolylineData>(), vertex, value);
    if (!k.VeRoi) {
        k.xDau = xs1 + R0;
        k.yDau = y;
        k.xCuoi = xe1 - R1;
        k.yCuoi = y;
    }
    return k;
}

// The rise of an end callout from its bar end (ax, ay), shortened where the callout would reach the break
// line of the column cut above (top bars) or below (bottom bars) the end support: the frame draws that
// symbol across the column at a fixed height, and a leader or mark running into it reads as part of the cut.
// The callout then stays on the beam's side of the symbol, a fifth of the text height clear of it; it is
// never brought closer to its bar than half a text height: where the axis line leaves less room the callout
// keeps that shortest rise.
double doCaoGhiChuDau(const Ve& v, bool bottom, bool start, double ax, double ay, bool twoMarks, bool leftwards) {
    const double H = v.st.CaoChuVe;
    const double rise = bottom ? -v.st.DYCheoDocVe : v.st.DYCheoDocVe;
    const std::size_t k = start ? 0 : v.spans();
    if (k >= v.b.Goi.size()) return rise;
    const kp::Kgoi& g = v.b.Goi[k];
    const double width = bottom ? g.bgd : g.bgt;
    if (width <= 0 || (g.DinhDangGoi != 0 && g.DinhDangGoi != 2)) return rise;
    const int kind = bottom ? g.KCotDuoi : g.KCotTren;
    const double left = (start ? v.goi().front() : v.goi().back()) - (bottom ? g.dxgd : g.dxgt);
    const double yb = bottom ? v.Y0 - v.st.CDaiTrucDuoi : v.Y0 + v.st.CDaiTrucTren;
    // The symbol's reach: the arcs of a round column, else the zigzag line running past the faces.
    const double s = std::min(width, 500.0);
    const bool arcs = g.DinhDangGoi == 0 && kind == 1;
    const double half = arcs ? width / 12 : s / 4;
    const double xl = arcs ? left : left - s / 5;
    const double xr = arcs ? left + width : left + width + s / 5;
    // The callout runs from its bar end (to the left when `leftwards`), its texts well within ten text heights
    // past the shelf.
    const double reach = std::abs(v.st.DXNgangDocVe) + 80 + 12 * H;
    const double cl = leftwards ? ax - reach : ax;
    const double cr = leftwards ? ax : ax + reach;
    // (A symbol on the bar's own level or beyond it is no cut of the column beside the beam.)
    if (cr < xl || cl > xr || (bottom ? ay <= yb + half : ay >= yb - half)) return rise;
    // Above and below the shelf: its mark bubble (two for a double callout) and the text written on it.
    const double up = twoMarks ? 2 * H : 1.25 * H;
    const double down = twoMarks ? 2 * H : H;
    const double gap = 0.2 * H;
    if (!bottom) {
        const double limit = yb - half - gap - up; // the highest shelf clear of the symbol
        if (ay + rise <= limit) return rise;
        return std::max(limit - ay, H / 2);
    }
    const double limit = yb + half + gap + down; // the lowest shelf clear of the symbol
    if (ay + rise >= limit) return rise;
    return std::min(limit - ay, -H / 2);
}

// The callouts at the beam's start (`start`) or end: only layer-1 bars that reach it are named, bars at
// one point sharing one callout (counts summed for one mark, a double callout for two).
void chuThichDau(Ve& v, std::vector<KLocGhiChu>& list, bool bottom, bool start) {
    const double D = v.st.DXNgangDocVe;
    for (std::size_t i = 0; i < list.size(); ++i) {
        KLocGhiChu& a = list[i];
        const double ax = start ? a.xDau : a.xCuoi;
        const double ay = start ? a.yDau : a.yCuoi;
        int count = a.ST;
        std::optional<MarkPair> upper;
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            KLocGhiChu& o = list[j];
            if ((start ? o.xDau : o.xCuoi) != ax || (start ? o.yDau : o.yCuoi) != ay) continue;
            (start ? o.KTraveD : o.KTraveC) = false;
            if (o.SH == a.SH)
                count += o.ST;
            else if (o.SH != 0)
                upper = MarkPair{std::to_string(o.SH), moTa(o.ST, o.DK)};
        }
        if (!((start ? a.KTraveD : a.KTraveC) && (start ? a.KTraDau : a.KTraCuoi) && a.Lop == 1))
            continue;
        // The callout runs out past the beam's end; where the bar stops short of the end support's axis, it
        // would cross the axis line there, and runs back over the span instead.
        const double axis = start ? v.goi().front() : v.goi().back();
        const bool back = start ? ax > axis : ax < axis;
        const double out = (start ? -1.0 : 1.0) * (back ? -1.0 : 1.0);
        v.callout(std::to_string(a.SH), moTa(count, a.DK), upper, ax, ay, out * D, out * 80,
                  doCaoGhiChuDau(v, bottom, start, ax, ay, upper.has_value(), out < 0));
    }
}

// The callouts at the bar ends inside the beam.
void chuThichTrong(Ve& v, const std::vector<KLocGhiChu>& list, bool bottom) {
    std::vector<KLocGhiChu> in;
    for (const KLocGhiChu& k : list) {
        auto entry = [&](bool endEntry) {
            KLocGhiChu e = k;
            if (endEntry) {
                e.xDau = k.xCuoi;
                e.yDau = k.yCuoi;
            }
            e.KTraveD = true;
            e.KTraveC = false;
            if (bottom)
                e.KTraCuoi = endEntry;
            else
                e.KhoiTaoGhiChuMoi = false;
            in.push_back(e);
        };
        if (!k.KTraDau) entry(false);
        if (!k.KTraCuoi) entry(true);
    }
    // Exchange sort: ascending x, at equal x the higher entry first.
    for (std::size_t i = 0; i < in.size(); ++i)
        for (std::size_t j = i + 1; j < in.size(); ++j) {
            if (in[j].xDau < in[i].xDau) std::swap(in[i], in[j]);
            if (in[j].xDau == in[i].xDau && in[j].yDau > in[i].yDau) std::swap(in[i], in[j]);
        }

    const double D = v.st.DXNgangDocVe;
    const double DY = v.st.DYCheoDocVe;
    const double H = v.st.CaoChuVe;
    double Y = 100;
    double S = -D;
    if (bottom) {
        // Clear of the widest column below the beam.
        for (const kp::Kgoi& g : v.b.Goi)
            if (Y < g.bgd) Y = kp::roundHalfEven(g.bgd, 0) + 50;
    } else {
        if (in.size() >= 2 && in[0].SH == in[1].SH) S = D;
        // The callouts turn left again at the first inner end in the right half of each span.
        const std::vector<double>& g = v.goi();
        for (std::size_t k = 0; k + 1 < g.size(); ++k) {
            const double mid = g[k] + (g[k + 1] - g[k]) / 2;
            for (KLocGhiChu& e : in)
                if (mid < e.xDau && e.xDau < g[k + 1]) {
                    e.KhoiTaoGhiChuMoi = true;
                    break;
                }
        }
    }

    for (std::size_t i = 0; i < in.size(); ++i) {
        int count = in[i].ST;
        std::optional<MarkPair> upper;
        for (std::size_t j = i + 1; j < in.size(); ++j) {
            KLocGhiChu& o = in[j];
            if (o.xDau != in[i].xDau) continue;
            if (o.yDau > in[i].yDau)
                o.KTraveC = true;
            else if (in[i].yDau > o.yDau)
                in[i].KTraveC = true;
            else {
                o.KTraveD = false;
                if (o.SH == in[i].SH)
                    count += o.ST;
                else if (o.SH != 0)
                    upper = MarkPair{std::to_string(o.SH), moTa(o.ST, o.DK)};
            }
        }
        KLocGhiChu& e = in[i];
        if (!bottom && e.KhoiTaoGhiChuMoi) S = -D;
        if (!e.KTraveD) continue;
        const double layer = e.Lop != 1 ? (e.Lop - 1) * v.c : 0.0;
        const std::string mark = std::to_string(e.SH);
        const std::string text = moTa(count, e.DK);
        if (bottom) {
            if (e.KTraCuoi)
                v.callout(mark, text, upper, e.xDau - Y, e.yDau, -D, 0, -DY - layer);
            else
                v.callout(mark, text, upper, e.xDau + Y, e.yDau, D, 0, -DY - layer);
        } else if (e.KTraveC) {
            // Another end lies below at the same x: rise over its callout.
            v.callout(mark, text, upper, e.xDau, e.yDau, S, 0, 2 * H + DY + layer);
        } else {
            v.callout(mark, text, upper, e.xDau, e.yDau, S, 0, DY + layer);
            S = -S;
        }
        e.KTraveD = false;
    }
}

void veHoThanh(Ve& v, const std::vector<kp::KThepDC>& bars, bool bottom, int Lmax) {
    std::vector<KLocGhiChu> list;
    for (const kp::KThepDC& bar : bars)
        if (std::optional<KLocGhiChu> k = veThanh(v, bar, bottom, Lmax)) list.push_back(*k);
    chuThichDau(v, list, bottom, true);
    chuThichDau(v, list, bottom, false);
    chuThichTrong(v, list, bottom);
}

// The span dimension chain over the top-bar ends and the support axes, without its first and last pair.
void veChuoiKichThuoc(Ve& v) {
    std::vector<double> p;
    for (const kp::KThepDC& bar : v.b.ThepTren)
        for (const kp::KTDThep& end : bar.TDThep)
            if (std::optional<double> x = v.x(end)) p.push_back(*x);
    p.insert(p.end(), v.goi().begin(), v.goi().end());
    std::sort(p.begin(), p.end());
    if (p.size() < 4) return;
    const double rise = 700.0 / 3.0;
    const double D = v.Y0 + v.st.CDaiTrucTrenThep + (v.b.kd != 0 ? rise : 0.0);
    for (std::size_t i = 1; i + 2 < p.size(); ++i) {
        const double d = p[i + 1] - p[i];
        if (p[i] == p[i + 1] || d <= v.st.KCDimToiThieu) continue;
        cad::Entity& e = v.doc.addDimension3P({p[i], D, 0}, {p[i + 1], D, 0}, {p[i + 1], D + rise, 0});
        v.doc.setLayer(e, "Dimension");
        e.color = 0;
        auto& dim = *e.as<cad::DimensionData>();
        dim.style = "DIM";
        dim.textOverride = kp::formatNumber(kp::roundHalfEven(d, 0));
    }
}

void veThepCauTao(Ve& v) {
    for (const kp::KThepDC& bar : v.b.ThepCT) {
        const std::optional<double> x0 = v.x(bar.TDThep[0]);
        const std::optional<double> x1 = v.x(bar.TDThep[1]);
        const kp::KNhip* sp = v.span(bar.TDThep[0]);
        if (!x0 || !x1 || !sp) continue;
        const int n = bar.ST;
        const double E = *x0 + v.s - v.c;
        const double F = *x1 - (v.s - v.c);
        for (int k = 0; k < n; ++k) {
            const double y = v.Y0 + sp->CanMatDam - (k + 1) * sp->LoaiTietDien.Cao / (n + 1);
            v.steel({{E + 30, y - 17, 0}, {E, y, 0}, {F, y, 0}, {F - 30, y - 17, 0}});
        }
    }
}

} // namespace

void VeThepDam(cad::Document& doc, TrangThaiVeDam& st, kp::Kdamlt& beam, double X0, double Y0) {
    const std::size_t n = std::min(beam.Nhip.size(), static_cast<std::size_t>(std::max(beam.sonhip, 0)));
    if (beam.ThepDuoi.empty() || beam.ThepTren.empty() || beam.ThDai.empty() || n == 0) return;
    const int tu = doc.count(); // the beam's first entity

    st.ToaDoGoi.assign(1, X0);
    for (std::size_t i = 0; i < n; ++i) st.ToaDoGoi.push_back(st.ToaDoGoi.back() + beam.Nhip[i].ChieuDaiNhip);
    int Lmax = 1;
    for (const kp::KThepDC& bar : beam.ThepTren) Lmax = std::max(Lmax, bar.Lop);

    Ve v{doc, st, beam, Y0, st.KhoangCachLopVe, beam.LopBVDam};
    veHoThanh(v, beam.ThepDuoi, true, Lmax);
    veHoThanh(v, beam.ThepTren, false, Lmax);
    veChuoiKichThuoc(v);
    VeThepDaiDam(doc, st, beam, Y0);
    veThepCauTao(v);
    // Values too long for their steps (a bar end 125 from the support axis) stand beside their chains, clear
    // of the elevation drawn so far.
    VietGiaTriBenCanhChuoi(doc, tu);
    // The section list, its labels and the cross-sections. A failed list (already reported) leaves the beam
    // without sections: an older list may name bars the beam no longer has.
    if (!LapMatCatDam(st, beam)) {
        beam.smcthep = 0;
        beam.mcthep.clear();
        beam.GhiTenMC.clear();
    }
    VeTenMatCatDam(doc, st, beam, Y0, tu);
    VeCacMatCatDam(doc, st, beam, Y0, st.TiLeMatCat);
}

} // namespace kp::drawing
