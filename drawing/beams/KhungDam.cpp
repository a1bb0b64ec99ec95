/*
 * Draws a continuous beam's elevation from a copy of its data. VeChiTietDam has the bars drawn
 * first, then walks the spans left to right with a running axis position xi, adding axes, stirrup
 * zones, outline, slab lines, columns and face dimensions, and finally the title and overall
 * length. Vertical positions hang on Y0, the base level, and Yd, the lower end of the axes. A
 * SlabRun passes from span to span so that slab lines can continue across supports. The text
 * height in st must be set before the helpers run, since they scale by it.
 */
#include "drawing/beams/KhungDam.h"

#include "drawing/beams/ThepDam.h"
#include "drawing/services/TextHelpers.h"
#include "drawing/services/ThepDaiVung.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace kp::drawing {

namespace {

// About 466.67 below Yd, two thirds of the way down to the span dimension line at Yd - 700, so
// zone and span dimensions do not share a line. lowerLine in drawSupportWidths repeats this offset
// as a literal; change both together to keep them level.
constexpr double kZoneDimOffset = 700.0 * 2.0 / 3.0;

cad::Entity& line(cad::Document& doc, const char* layer, double x1, double y1, double x2, double y2) {
    cad::Entity& e = doc.addLine({x1, y1, 0}, {x2, y2, 0});
    doc.setLayer(e, layer);
    e.color = 0;
    return e;
}

// Points 1 and 2 are measured and point 3 places the dimension line. The order of the first two
// matters: callers pass the axis first and the column face second, because a text that does not
// fit goes beyond the second point.
cad::Entity& dimension(cad::Document& doc, double x1, double y1, double x2, double y2, double x3, double y3,
                       const std::string& text) {
    cad::Entity& e = doc.addDimension3P({x1, y1, 0}, {x2, y2, 0}, {x3, y3, 0});
    doc.setLayer(e, "Dimension");
    e.color = 0;
    auto& d = std::get<cad::DimensionData>(e.data);
    d.style = "DIM";
    d.textOverride = text;
    // A dimension too short for its text (a column face a little off its axis) shows the text outside its
    // arrows, beyond its second point (the face): the texts of the two faces either side of an interior
    // support then stand apart instead of running together over the axis.
    DuaChuKichThuocRaNgoai(doc, e, false);
    return e;
}

// `h` is the text height, and code1 and code2 go unchanged to setAlignmentCodes. Without a `style`
// the text keeps the one addText gave it.
cad::Entity& text(cad::Document& doc, const std::string& value, const char* layer, double x, double y, double h,
                  int code1, int code2, int colour, const char* style = nullptr) {
    cad::Entity& e = doc.addText(value, {x, y, 0}, h);
    doc.setLayer(e, layer);
    e.color = colour;
    auto& t = std::get<cad::TextData>(e.data);
    if (style)
        t.style = style;
    t.setAlignmentCodes(code1, code2);
    return e;
}

// A length as a whole number, halves to even.
std::string whole(double value) {
    return kp::formatNumber(kp::roundHalfEven(value, 0));
}

// An index past the list yields one shared default support, so callers can ask for support i + 1
// without checking. Otherwise the reference points into b.Goi and holds only while that list is
// not resized.
const kp::Kgoi& support(const kp::Kdamlt& b, size_t k) {
    static const kp::Kgoi none{};
    return k < b.Goi.size() ? b.Goi[k] : none;
}

} // namespace

void VeTrucDam(cad::Document& doc, const TrangThaiVeDam& st, const std::string& name, double x, double y) {
    if (name.empty())
        return;
    // The centre lies one radius below y, so the circle's top touches (x, y). With a text height
    // of 100 the radius is 200, the centre is at y - 200 and the name is 200 high.
    const double r = 2.0 * st.CaoChuVe;
    cad::Entity& c = doc.addCircle({x, y - r, 0}, r);
    doc.setLayer(c, "Axis");
    c.color = 0;
    text(doc, name, "Axis", x, y - r, r, 100, 6, 4);
}

cad::Entity* VeCungBaDiem(cad::Document& doc, double xa, double ya, double xb, double yb, double xc, double yc) {
    return doc.addArc3P({xa, ya, 0}, {xb, yb, 0}, {xc, yc, 0});
}

// Shape 0 gets curves for kind 1 and a zigzag for kind 0, shape 2 the zigzag whatever the kind,
// and shape 1 a plain closing line. Other combinations draw nothing.
void VeDauCotCat(cad::Document& doc, int kind, double c, double x, double y, int f, int underside) {
    // Caps the zigzag's size, not its span: a stub 800 wide still has its line reach across all
    // 800, but overshoots each face by 100 and peaks at 125, as for a width of 500.
    const double s = std::min(c, 500.0);
    if (f == 0 && kind == 1) {
        auto arc = [&](double xa, double ya, double xb, double yb, double xc, double yc) {
            if (cad::Entity* e = VeCungBaDiem(doc, xa, ya, xb, yb, xc, yc)) {
                doc.setLayer(*e, "NetCat");
                e->color = 0;
            }
        };
        // Two shallow arcs form an S across the stub: the left half bulges up by c/12, the right
        // half down. A third arc mirrors one of them over the same chord and closes that half into
        // a lens, the right half above the beam and the left half below it.
        arc(x, y, x + c / 4, y + c / 12, x + c / 2, y);
        arc(x + c / 2, y, x + 3 * c / 4, y - c / 12, x + c, y);
        if (underside == 0)
            arc(x + c / 2, y, x + 3 * c / 4, y + c / 12, x + c, y);
        else
            arc(x, y, x + c / 4, y - c / 12, x + c / 2, y);
    } else if ((f == 0 && kind == 0) || f == 2) {
        cad::Entity& e = doc.addPolyline({{x - s / 5, y, 0},
                                          {x + c / 2 - s / 7, y, 0},
                                          {x + c / 2, y + s / 4, 0},
                                          {x + c / 2, y - s / 4, 0},
                                          {x + c / 2 + s / 7, y, 0},
                                          {x + c + s / 5, y, 0}});
        doc.setLayer(e, "NetCat");
        e.color = 0;
    } else if (f == 1) {
        // A shape 1 column ends at its own height instead of being cut, so its end is an ordinary
        // outline edge.
        line(doc, "Bao", x, y, x + c, y);
    }
}

// The line runs from c/7 below y to c/7 above y + c. For a slab 140 thick with its bottom at y,
// that is y - 20 to y + 160, with the jog between y + 40 and y + 100. VeMatCatNhip works out the
// same sevenths to keep callouts off these lines, so the proportions must change in both places.
cad::Entity& VeNetCat(cad::Document& doc, double c, double x, double y) {
    cad::Entity& e = doc.addPolyline({{x, y - c / 7, 0},
                                      {x, y + 2 * c / 7, 0},
                                      {x + c / 7, y + 2 * c / 7, 0},
                                      {x - c / 7, y + 5 * c / 7, 0},
                                      {x, y + 5 * c / 7, 0},
                                      {x, y + 8 * c / 7, 0}});
    doc.setLayer(e, "NetCat");
    e.color = 0;
    return e;
}

namespace {

// The slab lines behind the beam run from span to span; a secondary beam crossing a line interrupts it.
struct SlabRun {
    double xt = 0; // running start of the slab's top line
    double xb = 0; // running start of its bottom line
};

// Whether design station j of span `sp` failed in the design or is left short by its bars on either face, of the
// areas they were arranged for or of the current design's.
bool diemKhongDat(const kp::KNhip& sp, size_t j) {
    // A station beyond the end of a list counts as not short, so lists of different lengths can be
    // tested with the same j.
    const auto shortAt = [j](const std::vector<kp::KMatCatBoTriThep>& s) { return j < s.size() && s[j].ThieuThep; };
    // The failure flag counts only when the station also has a position in ViTriMC; the shortage
    // tests need no position.
    return (j < sp.MCPhaHoai.size() && j < sp.ViTriMC.size() && sp.MCPhaHoai[j]) ||
           shortAt(sp.MatCatThepNhip_ThepTren) || shortAt(sp.MatCatThepNhip_ThepDuoi) ||
           (j < sp.ThieuThepTK.size() && sp.ThieuThepTK[j]);
}

// The place of design station j of span `sp` along it, mm: the design's own where the span carries one for every
// station, else evenly from support to support, as the arrangement places them.
double viTriDiem(const kp::KNhip& sp, size_t j) {
    // The top and bottom lists may differ in length; the longer one sets the number of stations.
    // The design's positions are used only if there are exactly that many, so the two spacings are
    // never mixed within a span.
    const size_t m = std::max(sp.DTThepMCTren.size(), sp.DTThepMCDuoi.size());
    if (j < sp.ViTriMC.size() && sp.ViTriMC.size() == m)
        return sp.ViTriMC[j];
    // A single station goes to midspan, which also keeps the division by m - 1 below from dividing
    // by zero.
    if (m <= 1)
        return sp.ChieuDaiNhip / 2;
    // With a span of 6000 and five stations, station 1 falls at 6000 * 1 / 4 = 1500 and station 4
    // on the far axis.
    return sp.ChieuDaiNhip * static_cast<double>(j) / static_cast<double>(m - 1);
}

void drawSlabAndSecondaryBeams(cad::Document& doc, const kp::Kdamlt& b, size_t i, double xi, double Y0, SlabRun& run) {
    const kp::KNhip& sp = b.Nhip[i];
    const kp::KTietDienDam& td = sp.LoaiTietDien;
    const double C = sp.CanMatDam;
    const double h = td.Cao;
    // One slab is drawn per span: the left one if it has a thickness, else the right one. N is how
    // far its top lies below the beam's top.
    const bool left = td.DaySanTrai > 0;
    const double N = left ? td.LechSanTrai : td.LechSanPhai;
    const double t = left ? td.DaySanTrai : td.DaySanPhai;
    const double yt = Y0 + C - N;
    const double yb = yt - t;
    // A slab line is dropped when it nearly coincides with another level: the top line within 5 of
    // the base level Y0, the bottom line within 5 of the beam's soffit.
    const bool topShown = std::fabs(C - N) > 5;
    const bool bottomShown = std::fabs(N + t - h) > 5;
    run.xt = run.xb;
    for (size_t k = 0; k < sp.damphu.size(); ++k) {
        const kp::KDamPhu& dp = sp.damphu[k];
        // dx runs from the span's left axis to the secondary beam's centre, and dy raises its top
        // from the main beam's top. The loop follows list order, so the list must run left to
        // right for the slab pieces not to double back.
        const double xl = xi + dp.dx - dp.bdp / 2;
        const double bottom = Y0 + C + dp.dy - dp.hdp;
        cad::Entity& r = doc.addRect({xl, bottom, 0}, dp.bdp, dp.hdp);
        doc.setLayer(r, "Hidden");
        r.color = 0;
        r.fill.style = cad::FillStyle::Pattern;
        r.fill.pattern = "ANSI31";
        r.fill.scale = 25;
        // The hatched rectangle is already drawn here, so secondary beams show even where the slab
        // is too thin, 10 or less, to get lines.
        if (t <= 10)
            continue;
        const double xr = xl + dp.bdp;
        if (i == 0 && k == 0) {
            // The first secondary beam of the beam never interrupts the slab lines; one at the start axis
            // moves their start past it.
            if (std::fabs(dp.dx) < 200)
                run.xt = run.xb = xr;
            continue;
        }
        // The test band sits 1 below the secondary beam's real depth, so a slab line flush with
        // its top runs on unbroken while one flush with its bottom is interrupted. For a beam from
        // -400 to 0 the band is -401 to -1: y = 0 is outside, y = -400 inside.
        auto crosses = [&](double y) { return bottom - 1 < y && bottom - 1 + dp.hdp > y; };
        if (topShown && crosses(yt)) {
            // Closes the piece up to the secondary beam's left edge; the next piece starts at its
            // right edge. The start stays in `run`, so a piece may begin in one span and end in a
            // later one.
            line(doc, "Hidden", run.xt, yt, xl, yt);
            run.xt = xr;
        }
        if (bottomShown && crosses(yb)) {
            line(doc, "Hidden", run.xb, yb, xl, yb);
            run.xb = xr;
        }
    }
    // Only the last span draws the remaining piece, out to the further of the end columns' outer
    // faces. Remainders of 100 or less are dropped.
    if (i + 1 == b.Nhip.size() && t > 10) {
        const kp::Kgoi& g = support(b, i + 1);
        const double xEnd = xi + sp.ChieuDaiNhip + std::max(g.bgt - g.dxgt, g.bgd - g.dxgd);
        if (topShown && xEnd - run.xt > 100)
            line(doc, "Hidden", run.xt, yt, xEnd, yt);
        if (bottomShown && xEnd - run.xb > 100)
            line(doc, "Hidden", run.xb, yb, xEnd, yb);
    }
}

// Upper and lower column of a support: the faces, the stub ends and the beam-end closing lines.
void drawColumns(cad::Document& doc, const kp::Kdamlt& b, size_t i, double xi, double Y0, double Yd, double Tup) {
    // Each span draws the inner faces at both its supports but the stub ends of its left support
    // only; the last span adds those of the final one. That way nothing at an interior support is
    // drawn twice.
    const size_t n = b.Nhip.size();
    const kp::KNhip& sp = b.Nhip[i];
    const double L = sp.ChieuDaiNhip;
    const double top = Y0 + sp.CanMatDam;
    const double soffit = top - sp.LoaiTietDien.Cao;
    const double xr = xi + L;

    // Shapes 0 and 2 are cut at the common level Y0 + Tup, while shape 1 stops at its own height
    // cgt above the beam's top. stubEnds picks its levels by the same rule; the two must agree or
    // the end symbol comes away from the faces.
    auto upperFace = [&](const kp::Kgoi& g, double x, double from) {
        if (g.bgt <= 0)
            return;
        if (g.DinhDangGoi == 0 || g.DinhDangGoi == 2)
            line(doc, "Bao", x, from, x, Y0 + Tup);
        else if (g.DinhDangGoi == 1)
            line(doc, "Bao", x, from, x, top + g.cgt);
    };
    auto lowerFace = [&](const kp::Kgoi& g, double x, double from) {
        if (g.bgd <= 0)
            return;
        if (g.DinhDangGoi == 0 || g.DinhDangGoi == 2)
            line(doc, "Bao", x, from, x, Yd);
        else if (g.DinhDangGoi == 1)
            line(doc, "Bao", x, from, x, top - g.cgd);
    };
    auto stubEnds = [&](const kp::Kgoi& g, double x) {
        const bool cut = g.DinhDangGoi == 0 || g.DinhDangGoi == 2;
        if (g.bgt > 0)
            VeDauCotCat(doc, g.KCotTren, g.bgt, x - g.dxgt, cut ? Y0 + Tup : top + g.cgt, g.DinhDangGoi, 0);
        if (g.bgd > 0)
            VeDauCotCat(doc, g.KCotDuoi, g.bgd, x - g.dxgd, cut ? Yd : top - g.cgd, g.DinhDangGoi, 1);
    };
    // The outer end of the beam at support g on axis x; `sign` -1 at the start, +1 at the end.
    auto beamEnd = [&](const kp::Kgoi& g, double x, double sign, double xUpper, double xLower) {
        const bool up = g.bgt > 0;
        const bool low = g.bgd > 0;
        // The column reaching further out closes the beam's end, so its face runs through the
        // beam's depth. `sign` makes "further out" work at both ends: at the right end, an upper
        // face at +200 against a lower one at +150 makes both faces start at the soffit, and the
        // step between them is drawn there.
        const bool upperFurther = up && (!low || sign * (xUpper - xLower) > 0);
        const double from = upperFurther ? soffit : top;
        upperFace(g, xUpper, from);
        lowerFace(g, xLower, from);
        if (!up && !low) {
            // A secondary beam reaching past the axis carries the beam out to its edge.
            double edge = x;
            for (const kp::KDamPhu& dp : sp.damphu) {
                const double e = sign < 0 ? xi + dp.dx - dp.bdp / 2 : xi + dp.dx + dp.bdp / 2;
                if (sign * (e - edge) > 0)
                    edge = e;
            }
            if (edge != x) {
                line(doc, "Bao", x, top, edge, top);
                line(doc, "Bao", x, soffit, edge, soffit);
            }
            line(doc, "Bao", edge, top, edge, soffit);
        } else if (up && !low) {
            // With a column on one side only, the beam's edge on the other side is carried from
            // the axis to that column's outer face.
            line(doc, "Bao", x, soffit, xUpper, soffit);
        } else if (!up && low) {
            line(doc, "Bao", x, top, xLower, top);
        } else if (xUpper != xLower) {
            line(doc, "Bao", xUpper, upperFurther ? soffit : top, xLower, upperFurther ? soffit : top);
        }
    };

    const kp::Kgoi& gl = support(b, i);
    const kp::Kgoi& gr = support(b, i + 1);
    upperFace(gl, xi + gl.bgt - gl.dxgt, top);
    lowerFace(gl, xi + gl.bgd - gl.dxgd, soffit);
    upperFace(gr, xr - gr.dxgt, top);
    lowerFace(gr, xr - gr.dxgd, soffit);
    if (i == 0)
        beamEnd(gl, xi, -1, xi - gl.dxgt, xi - gl.dxgd);
    if (i + 1 == n)
        beamEnd(gr, xr, +1, xr + gr.bgt - gr.dxgt, xr + gr.bgd - gr.dxgd);
    stubEnds(gl, xi);
    if (i + 1 == n)
        stubEnds(gr, xr);
}

// Dimensions of the column faces off the support axes.
void drawSupportWidths(cad::Document& doc, const kp::Kdamlt& b, size_t i, double xi, double Y0, double Yd, double Tup) {
    const size_t n = b.Nhip.size();
    const double xr = xi + b.Nhip[i].ChieuDaiNhip;
    const double yUp = Y0 + Tup;
    auto dim = [&](double xa, double xf, double y, double yLine) { dimension(doc, xa, y, xf, y, xf, yLine, ""); };
    // True when the upper and lower columns differ in either face. If both match, the upper
    // dimensions would only repeat the lower ones, so they are left out.
    auto facesDiffer = [](const kp::Kgoi& g) { return g.dxgt != g.dxgd || g.bgd - g.dxgd != g.bgt - g.dxgt; };
    const kp::Kgoi& gl = support(b, i);
    const kp::Kgoi& gr = support(b, i + 1);
    if (gl.bgt > 0 && gl.bgt - gl.dxgt != 0 && facesDiffer(gl))
        dim(xi, xi + gl.bgt - gl.dxgt, yUp, yUp + 233.333);
    if (gr.bgt > 0 && gr.dxgt != 0 && facesDiffer(gr))
        dim(xr, xr - gr.dxgt, yUp, yUp + 233.333);
    if (i == 0 && gl.bgt > 0 && gl.dxgt != 0 && facesDiffer(gl))
        dim(xi, xi - gl.dxgt, yUp, yUp + 233.333);
    if (i + 1 == n && gr.bgt > 0 && gr.bgt != gr.dxgt && facesDiffer(gr))
        dim(xr, xr + gr.bgt - gr.dxgt, yUp, yUp + 233.333);
    // Offsets above 145 go level with the stirrup-zone dimensions, smaller ones on a line nearer
    // the beam: 150 is drawn at Yd - 466.667, 110 at Yd - 283.333.
    auto lowerLine = [&](double d) { return std::fabs(d) > 145 ? Yd - 466.667 : Yd - 283.333; };
    if (gl.bgd > 0 && gl.bgd != gl.dxgd)
        dim(xi, xi + gl.bgd - gl.dxgd, Yd, lowerLine(gl.bgd - gl.dxgd));
    if (gr.bgd > 0 && gr.dxgd != 0)
        dim(xr, xr - gr.dxgd, Yd, lowerLine(gr.dxgd));
    // The outer faces at the beam's two ends are dimensioned at Yd - 700, continuing the row of
    // span dimensions.
    if (i == 0 && gl.bgd > 0 && gl.dxgd != 0)
        dim(xi, xi - gl.dxgd, Yd, Yd - 700);
    if (i + 1 == n && gr.bgd > 0 && gr.bgd != gr.dxgd)
        dim(xr, xr + gr.bgd - gr.dxgd, Yd, Yd - 700);
}

} // namespace

std::string ChuCaoDo(const std::string& part) {
    double v = 0;
    if (!kp::parseNumber(part, v) || !std::isfinite(v))
        return part;
    char buf[64];
    // Only the magnitude is printed; the sign is put in front below, so a zero can take "%%p"
    // instead.
    std::snprintf(buf, sizeof buf, "%.3f", std::fabs(v) / 1000.0);
    if (v == 0)
        return std::string("%%p") + buf;
    return (v > 0 ? "+" : "-") + std::string(buf);
}

void VeCaoDoDam(cad::Document& doc, const TrangThaiVeDam& st, const std::string& CaoDoDam, double xL, double y0) {
    const double H = st.CaoChuVe;
    const double xm = xL + 87.5;
    std::vector<std::string> parts;
    // The first empty part ends the list: "3300,,6600" gives one level.
    for (std::string& p : TachChuoiThanhMang(CaoDoDam, ',', 50)) {
        if (p.empty())
            break;
        parts.push_back(std::move(p));
    }
    // Levels stack upwards, each 15 + H above the last: with H = 100 they stand at 138, 253 and
    // 368 above y0. The stem grows by H for each level.
    for (size_t k = 0; k < parts.size(); ++k)
        text(doc, ChuCaoDo(parts[k]), "Text", xm + 15, y0 + 138 + (15 + H) * static_cast<double>(k), H, 24, 0, 0,
             "DTThuong");
    const double kn = static_cast<double>(parts.size());
    line(doc, "Dimension", xL, y0, xL + 175, y0);
    line(doc, "Dimension", xm, y0, xm + 50, y0 + 50);
    line(doc, "Dimension", xm, y0, xm - 50, y0 + 50);
    line(doc, "Dimension", xm, y0, xm, y0 + 175 + kn * H);
    const double w = parts.empty() ? 0.0 : H <= 80 ? 300.0 : H <= 120 ? 400.0 : 500.0;
    line(doc, "Dimension", xm - 75, y0 + 115, xm - 60 + w, y0 + 115);
    cad::Entity& tri = doc.addPolyline({{xm, y0, 0}, {xm, y0 + 50, 0}, {xm - 50, y0 + 50, 0}}, true);
    doc.setLayer(tri, "Hatch");
    tri.color = 0;
    tri.fill.style = cad::FillStyle::Solid;
}

double VeChiTietDam(cad::Document& doc, TrangThaiVeDam& st, int index, kp::Kdamlt& beam, double X0, double Y0) {
    // An early return leaves the caller's beam as it was, though st.CaoChuVe has by then taken
    // this beam's text height even if the beam is hidden.
    kp::Kdamlt b = beam;
    st.CaoChuVe = b.ThongSoVe.CaoChu;
    if (!b.HienDam)
        return Y0;
    // The bars first, the frame around them.
    VeThepDam(doc, st, b, X0, Y0);
    const double H = st.CaoChuVe;
    const double Tup = st.CDaiTrucTren;
    const double Tdn = st.CDaiTrucDuoi;
    const double D = st.DXNgangDocVe;
    const double Yd = Y0 - Tdn;
    const size_t n = b.Nhip.size();

    // At a scale other than exactly 1 the whole elevation frame is skipped, but the title, the
    // write-back and the returned level still follow.
    if (st.TiLeDocVe == 1.0 && n > 0) {
        // Free ends carry no column offset on the side without a column.
        for (size_t k : {size_t{0}, n}) {
            if (k >= b.Goi.size())
                continue;
            // Cleared before anything is measured, since slab start, outline, faces and overall
            // length all read these offsets and would otherwise allow for a column that is not
            // there.
            kp::Kgoi& g = b.Goi[k];
            if (g.bgt == 0)
                g.dxgt = 0;
            if (g.bgd == 0)
                g.dxgd = 0;
        }
        double xi = X0;
        SlabRun slab;
        slab.xt = slab.xb = X0 - std::max(support(b, 0).dxgt, support(b, 0).dxgd);
        // The stirrups of every zone, as the elevation draws them and the schedule counts them.
        const std::vector<std::vector<double>> stirrups = ViTriThepDaiDam(b);
        for (size_t i = 0; i < n; ++i) {
            const kp::KNhip& sp = b.Nhip[i];
            const double L = sp.ChieuDaiNhip;
            const double C = sp.CanMatDam;
            const double h = sp.LoaiTietDien.Cao;
            const double xr = xi + L;
            const kp::Kgoi& gl = support(b, i);
            const kp::Kgoi& gr = support(b, i + 1);
            const bool last = i + 1 == n;

            // Axes and span dimension.
            if (i == 0) {
                // Only the first span draws its left axis; each later axis comes from the span on
                // its left, so none is doubled.
                line(doc, "Axis", xi, Yd, xi, Y0 + Tup);
                VeTrucDam(doc, st, gl.TKT, xi, Yd - 700 - H);
            }
            if (L > 0) {
                line(doc, "Axis", xr, Yd, xr, Y0 + Tup);
                VeTrucDam(doc, st, gr.TKT, xr, Yd - 700 - H);
                dimension(doc, xi, Yd, xr, Yd, xr, Yd - 700, whole(L));
            }

            // Stirrup zones of the span.
            for (const kp::KThDaiMC& z : b.ThDai) {
                // TTNhip counts spans from 1, while i starts at 0.
                if (z.TDThep[0].TTNhip != static_cast<int>(i) + 1)
                    continue;
                const double s = z.TDThep[0].TD;
                const double e = z.TDThep[1].TD;
                // A zone reaching past the span's end stops the loop, so zones listed after it are
                // not dimensioned for this span either.
                if (e > L || s > L)
                    break;
                if (e == s)
                    continue;
                // The zone's index comes from its address, so the loop must go by reference over
                // b.ThDai itself. `stirrups` is read by that index and must hold one entry per
                // zone in the same order.
                const std::size_t iz = static_cast<std::size_t>(&z - b.ThDai.data());
                const std::string mark = "(" + std::to_string(stirrups[iz].size()) + "%%C" + kp::formatNumber(z.DK) +
                                         "a" + kp::formatNumber(z.UD) + ")";
                const double len = std::fabs(e - s);
                // Long zones carry the mark in the dimension text; the others show the length
                // alone, with the mark centred one text height below the line. In a span of 6000,
                // a zone of 2500 reads like "2500(11%%C8a150)", while one of 1500 is split in two.
                if (len > L / 3) {
                    dimension(doc, xi + s, Yd, xi + e, Yd, xi + e, Yd - kZoneDimOffset, whole(len) + mark);
                } else {
                    dimension(doc, xi + s, Yd, xi + e, Yd, xi + e, Yd - kZoneDimOffset, whole(len));
                    text(doc, mark, "Dimension", xi + std::min(s, e) + len / 2, Yd - kZoneDimOffset - H, H, 100, 6, 2);
                }
            }

            // Outline.
            if (L > 0 && h > 0) {
                double xs;
                if (i == 0)
                    xs = gl.dxgt != 0 ? xi + gl.bgt - gl.dxgt : xi;
                else if (gl.bgt > 0)
                    xs = xi + gl.bgt - gl.dxgt;
                else {
                    // Without an upper column, a change of level falls on a face of the lower
                    // column, the higher top covering the column's full width. With a lower column
                    // 400 wide centred on the axis and tops at 0 and then -50, the left line ends
                    // at axis + 200 and the right one starts there. The choice of xe below mirrors
                    // this; change both together.
                    const double Cp = b.Nhip[i - 1].CanMatDam;
                    xs = C > Cp ? xi - gl.dxgd : C == Cp ? xi : xi + gl.bgd - gl.dxgd;
                }
                double xe;
                if (gr.bgt > 0)
                    xe = xr - gr.dxgt;
                else if (i == 0 && n == 1)
                    xe = xr;
                else if (i == 0 && gr.dxgd < gr.dxgt)
                    xe = xr - gr.dxgt;
                else if (last)
                    xe = xr + gr.bgd - gr.dxgd;
                else {
                    const double Cn = b.Nhip[i + 1].CanMatDam;
                    xe = C > Cn ? xr + gr.bgd - gr.dxgd : C == Cn ? xr : xr - gr.dxgd;
                }
                line(doc, "Bao", xs, Y0 + C, xe, Y0 + C);
                if (!last && gr.bgt <= 0)
                    line(doc, "Bao", xe, Y0 + b.Nhip[i + 1].CanMatDam, xe, Y0 + C);
                // The soffit runs between the lower columns' inner faces, so it stops at a
                // different x than the top line where the upper column differs.
                line(doc, "Bao", xi + gl.bgd - gl.dxgd, Y0 + C - h, xr - gr.dxgd, Y0 + C - h);
            }

            // Sections whose design failed ("P/H") are marked inside the beam at their place: their bars
            // are arranged from an area that the design did not prove. Sections whose bars carry less than the
            // design asks (ThieuThep, left by the arrangement and named in its report) get the same mark: the
            // beam is as unproven there.
            for (size_t j = 0; j < sp.DTThepMCTren.size() || j < sp.DTThepMCDuoi.size(); ++j)
                if (diemKhongDat(sp, j))
                    text(doc, "P/H", "TextID", xi + viTriDiem(sp, j), Y0 + C - h / 2, H, 100, 6, 1);

            drawSlabAndSecondaryBeams(doc, b, i, xi, Y0, slab);
            drawColumns(doc, b, i, xi, Y0, Yd, Tup);
            drawSupportWidths(doc, b, i, xi, Y0, Yd, Tup);

            // Depth dimension and level mark at the right end.
            if (last && h > 0) {
                // Clears the wider end column by its full width, not just its part past the axis,
                // so the depth dimension and level mark stay outside the support.
                const double reach = std::max(gr.bgt, gr.bgd);
                const double xh = xr + reach + D + 300;
                dimension(doc, xh, Y0 + C, xh, Y0 + C - h, xh + 320, Y0 + C - h, "");
                VeCaoDoDam(doc, st, b.CaoDoDam, xr + reach + 395 + D, Y0);
            }
            xi = xr;
        }
    }

    // Title and overall length.
    if (!b.Ten.empty() && n > 0) {
        double S = 0;
        for (const kp::KNhip& sp : b.Nhip)
            S += sp.ChieuDaiNhip;
        const kp::Kgoi& g0 = support(b, 0);
        const kp::Kgoi& gn = support(b, n);
        // L1 is the spans plus what projects past the first axis; L2 then adds what projects past
        // the last. Spans of 12000 with columns reaching 200 out at both ends give 12200 and then
        // 12400. Secondary beams at the ends can only lengthen these, through max.
        double L1 = kp::roundHalfEven(S + std::max(g0.dxgt, g0.dxgd), 0);
        if (!b.Nhip.front().damphu.empty()) {
            const kp::KDamPhu& dp = b.Nhip.front().damphu.front();
            L1 = std::max(L1, kp::roundHalfEven(S + dp.bdp / 2 - dp.dx, 0));
        }
        double L2 = kp::roundHalfEven(L1 + std::max(gn.bgt - gn.dxgt, gn.bgd - gn.dxgd), 0);
        if (!b.Nhip.back().damphu.empty()) {
            const kp::KDamPhu& dp = b.Nhip.back().damphu.back();
            const double Ll = b.Nhip.back().ChieuDaiNhip;
            if (dp.dx + dp.bdp / 2 > Ll)
                L2 = std::max(L2, kp::roundHalfEven(L1 + dp.dx + dp.bdp / 2 - Ll, 0));
        }
        const std::string tag = std::to_string(index);
        // A count of zero or less is written as one beam.
        const int count = b.sld <= 0 ? 1 : b.sld;
        const double yTitle = b.sld <= 0 ? Yd - 700 + 8 * H : Yd - 700 - 8 * H;
        // Both addresses are collected before the loop runs, so the document must keep the title
        // in place while the second text is added.
        for (cad::Entity* e : {&text(doc, "%%uDẦM " + b.Ten + " (SL: " + std::to_string(count) + ")", "TextID",
                                     X0 + S / 2, yTitle, 2 * H, 24, 6, 4, "DTHoa"),
                               // A line's pitch of twice the text height under the title: the title's
                               // underline and descenders clear of the length's brackets.
                               &text(doc, "(L= " + whole(L2) + ")", "TextID", X0 + L1 / 2, Yd - 700 - 12 * H, 2 * H, 24,
                                     6, 4, "DTHoa")}) {
            std::get<cad::TextData>(e->data).tag = tag;
            e->label = tag;
        }
    }

    beam = std::move(b);
    // The next beam's base lies higher by room that grows with the axis lengths: with both at 1000
    // it is 3000 + 1000 + 1400 = 5400 up. A hidden beam returned Y0 earlier and takes no room.
    return Y0 + 3 * Tdn + Tup + 1400;
}

} // namespace kp::drawing
