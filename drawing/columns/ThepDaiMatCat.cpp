/*
 * Draws the stirrups and ties of one column section and names them with callouts. VeThepDaiMC
 * first turns each stirrup into a DaiVe, holding its outline and a wished callout position, then
 * draws all the outlines, and only then the callouts, since the search for a free place depends on
 * what is already drawn. For most callout shapes a list of moves is tried against a Hinh function
 * giving the shape's geometry, and the chosen move is passed to the matching drawing function.
 * Bent leaders may fall back to the left of the section, while plain connectors are drawn where
 * they were planned.
 */
#include "drawing/columns/ThepDaiMatCat.h"

#include "drawing/columns/GhiChuMatCat.h"
#include "drawing/columns/LuoiThep.h"
#include "drawing/services/LenhVe.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

constexpr double kSaiSo = 1e-6;

// Expects X and Y to run in parallel, one pair per vertex. No entity may come back from the
// polyline call, in which case there is nothing to style.
void veDuongBao(TrangThaiMatCat& st, const std::vector<double>& X, const std::vector<double>& Y) {
    if (cad::Entity* e = cLenhVe::AddPolyline2D(st.doc, X, Y)) {
        st.doc.setLayer(*e, "Steel");
        e->color = 0;
        e->penWidth = 0.5 * st.d;
    }
}

// Moves every value within reach of `at` by `by`.
void doi(std::vector<double>& values, double at, double by) {
    // `at` is an extreme taken from the same corners, so the tolerance only absorbs rounding.
    // Moving 300 by 15 in 100, 300, 300, 100 gives 100, 315, 315, 100.
    for (double& v : values)
        if (std::abs(v - at) < kSaiSo) v += by;
}

// What one stirrup draws: its outline and how it is named.
struct DaiVe {
    // Selects the drawing call in the last loop of VeThepDaiMC: Khong draws nothing, NgangTrai and
    // NgangTron share one horizontal callout, and DuongDan is a bare connector without mark or
    // label.
    enum class GhiChu { Khong, Xien, NgangTrai, GapDung, DuongDan, NgangTron };
    // 0 is a closed stirrup from four corners, 1 a tie from two ends, 2 a circle; another value
    // draws no outline.
    int kieu = 0;
    std::vector<double> PX, PY; // the outline (kieu 0 and 1)
    GhiChu ghiChu = GhiChu::Khong;
    std::string mark, label;
    // The callout's anchor and shape values, as the shapes take them.
    double x0 = 0, y0 = 0, L = 0, R = 0;
    double gachX = 0, gachY = 0; // the slash (a bent leader's)
    // Set only for closed stirrups with a bent leader; ties get the leader without a slash.
    bool coGach = false;
    // The side of the stirrup the anchor may slide along (bottom and top), and the x of that side.
    double lo = 0, hi = 0;
    // A connector's ends.
    double cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
    double xTrai = 0; // the stirrup's left side, for a callout to the left instead
};

// Vertical shifts that keep y within [lo, hi], in quarters of the text height, 0 first.
std::vector<double> truot(double h, double y, double lo, double hi) {
    // Nearer shifts come first, up before down. With h = 100, y = 500, lo = 450 and hi = 560 the
    // list is 0, 25, -25, 50, -50. The 0 is offered even when y itself lies outside the range.
    std::vector<double> out{0.0};
    const double step = h / 4;
    // Without a positive step the loop would only repeat the same position.
    if (step <= 0) return out;
    for (int i = 1; i <= 64; ++i) {
        if (y + i * step <= hi + kSaiSo) out.push_back(i * step);
        if (y - i * step >= lo - kSaiSo) out.push_back(-i * step);
    }
    return out;
}

// A callout to the left of the section from (x0, y0): an inclined leg when it slides off its height, then a
// horizontal leader to its bubble, the bubbles ending `DaiGC` left of the first stirrup. Returns the
// conflicts of the place found; `ve` draws it.
struct TraiChon {
    double L = 0, R = 0;
    int vaCham = 0;
};
TraiChon chonTrai(const TrangThaiMatCat& st, const DaiVe& v, double xFirst) {
    // Subtracting this length from v.x0 gives xFirst - st.DaiGC + 0.75 st.d whatever the anchor,
    // so callouts line up on the left; the minimum of 2 st.h applies when the anchor is too close
    // for that.
    const double L0 = std::max(v.x0 - xFirst + st.DaiGC - 0.75 * st.d, 2 * st.h);
    std::vector<double> slides{0.0};
    for (int i = 1; i <= 24; ++i) {
        slides.push_back(i * st.h / 4);
        slides.push_back(-i * st.h / 4);
    }
    std::vector<std::pair<double, double>> moves = CacNuocDi(st, -1.0, slides);
    const double cot = std::tan(30 * 3.14159265358979323846 / 180);
    // A 60° leg covering a height dy needs dy · tan 30° of horizontal run, and st.h / 2 must
    // remain for the level part. With st.h = 100 a slide of 100 needs a length of about 107.7, so
    // shorter moves are dropped.
    std::erase_if(moves, [&](const auto& mv) { return L0 - mv.first < cot * std::abs(mv.second) + st.h / 2; });
    TraiChon out;
    const auto mv = ChonNuocDi(
        st,
        [&](double dx, double dy) { return HinhGhiChuXien(st, v.mark, v.label, L0 - dx, 60, v.x0, v.y0, dy); },
        moves, &out.vaCham);
    // The move is folded into the result, so veTrai draws it directly; its angle of 60 must stay
    // the one tested here.
    out.L = L0 - mv.first;
    out.R = mv.second;
    return out;
}

void veTrai(TrangThaiMatCat& st, const DaiVe& v, const TraiChon& c) {
    VeGachCheo(st, v.x0, v.y0);
    GhiChuXien(st, v.mark, v.label, c.L, 60, v.x0, v.y0, c.R);
}

// A bent leader to the right of the section (the label along its leg): its leg further right, its anchor
// sliding along the stirrup's side; when no such place is clear a callout to the left is drawn instead, if
// that one is.
void veGapDung(TrangThaiMatCat& st, const DaiVe& v, double xFirst) {
    const double h = 100; // the bent leader's text height
    const std::vector<double> slides = truot(h, v.y0, v.lo, v.hi);
    // The leg stays between the section and its dimension line: at most 2h further right.
    std::vector<std::pair<double, double>> moves = CacNuocDi(st, 1.0, slides);
    std::erase_if(moves, [&](const auto& mv) { return mv.first > 2 * h + 1e-9; });
    // The search runs on a copy with the leader's own text height, leaving st.h alone until a side
    // has been chosen.
    TrangThaiMatCat at = st;
    at.h = h;
    int vaCham = 0;
    const auto mv = ChonNuocDi(
        at,
        [&](double dx, double dy) {
            return HinhGhiChuGapDung(at, h, v.mark, v.label, v.x0, v.y0 + dy, v.L + dx, v.R);
        },
        moves, &vaCham);
    // The left is tried only when the best place on the right still conflicts, and taken only when
    // it has strictly fewer conflicts: 1 against 2 goes left, even though it is not clear, while 1
    // against 1 stays right.
    if (vaCham > 0) {
        DaiVe trai = v;
        trai.x0 = v.xTrai;
        trai.y0 = (v.lo + v.hi) / 2;
        TrangThaiMatCat left = st;
        left.h = h;
        const TraiChon c = chonTrai(left, trai, xFirst);
        if (c.vaCham < vaCham) {
            // The text height must match the one the left place was tested with. It is not put
            // back here, so later callouts read this value from st.h.
            st.h = h;
            veTrai(st, trai, c);
            return;
        }
    }
    // The slash follows the vertical slide only; a horizontal move lengthens the leader and leaves
    // the anchor where it was.
    if (v.coGach) VeGachCheo(st, v.gachX, v.gachY + mv.second);
    GhiChuGapDung(st, v.mark, v.label, v.x0, v.y0 + mv.second, v.L + mv.first, v.R);
}

} // namespace

// X and Y are the centre of the section. The stirrup positions in m must already be set, and for
// round sections that of the first bar too, since callout lengths are measured from it.
// st.CaoDoGhiChu, st.DaiGC and st.CaoGC are read as they stand, so they must be set before the
// call. An empty stirrup list draws nothing.
void VeThepDaiMC(TrangThaiMatCat& st, const KmcThepCot& m, double X, double Y) {
    const int n = oneBasedCount(m.Thepdai);
    if (n < 1) return;
    const bool tron = laMatCatTron(m);
    const double s = st.s;
    const double d = st.d;
    // Lower left corner of the section, from which xVe and yVe of the stirrups are measured. Those
    // offsets are added without st.s, so they must already be in drawing size.
    const double x0 = X - s * m.bmc / 2;
    const double y0 = Y - s * m.hmc / 2;
    const double xThep1 = oneBasedCount(m.Thep) >= 1 ? m.Thep[1].xVe : 0;
    const double matPhai = X + s * m.bmc / 2; // the right face
    double xFirst = 0;
    // Left side of the latest tall stirrup, or of the latest vertical tie in a round section. Flat
    // stirrups and horizontal ties hang their connectors st.h to the left of it, so they rely on
    // the tall one coming earlier in the list.
    double xTall = 0;
    // In a section that is not round, only the first vertical and the first horizontal tie get a
    // callout; these flags drop once it is planned.
    bool chuaGhiDaiDoc = true;
    bool chuaGhiDaiNgang = true;
    // Set once a round section has its left callout for a closed stirrup; every later closed
    // stirrup then takes the flat branch and gets a connector.
    bool daGhiDaiCaoTron = false;

    // The outlines first, so that every callout keeps clear of all of them.
    std::vector<DaiVe> ve;
    for (int i = 1; i <= n; ++i) {
        const KThepDai& td = m.Thepdai[i];
        DaiVe v;
        v.kieu = td.kieu;
        v.mark = std::to_string(td.shi);
        v.label = nhanThepDai(td.dk, td.kct);
        if (td.kieu == 0) {
            double cx[4];
            double cy[4];
            for (int k = 0; k < 4; ++k) {
                cx[k] = x0 + td.xVe[k];
                cy[k] = y0 + td.yVe[k];
            }
            const double mx = (cx[0] + cx[3]) / 2;
            const double my = (cy[0] + cy[3]) / 2;
            // The closed outline starts and ends halfway along the side between corners 3 and 0,
            // so no corner is a line end. On an upright rectangle that midpoint shares a
            // coordinate with the side, so doi moves it along.
            v.PX = {mx, cx[0], cx[1], cx[2], cx[3], mx};
            v.PY = {my, cy[0], cy[1], cy[2], cy[3], my};
            const double minX = *std::min_element(cx, cx + 4);
            const double maxX = *std::max_element(cx, cx + 4);
            const double minY = *std::min_element(cy, cy + 4);
            const double maxY = *std::max_element(cy, cy + 4);
            const double w = maxX - minX;
            const double t = maxY - minY;
            if (i == 1) xFirst = minX;
            // A diamond is recognised by its first side being neither upright nor level: corners
            // (0, 200) and (200, 0) qualify. A section height that rounds to 0 rules it out, and
            // the stirrup is then judged by its extents.
            const bool thoi = std::abs(cx[0] - cx[1]) > kSaiSo && std::abs(cy[0] - cy[1]) > kSaiSo &&
                              std::nearbyint(m.hmc) != 0;
            if (thoi) {
                const double tang = 0.15 * d * s;
                doi(v.PX, maxX, tang);
                doi(v.PX, minX, -tang);
                doi(v.PY, maxY, tang);
                doi(v.PY, minY, -tang);
                v.ghiChu = DaiVe::GhiChu::Xien;
                v.L = w / 4 + st.DaiGC - 0.75 * d;
                // A quarter in from the left and bottom extremes is the middle of the diamond's
                // lower left side: for tips at (0, 200) and (200, 0) it is (100, 100). The w / 4
                // in v.L and the t / 4 in v.R cancel this offset, so the callout's end depends on
                // the extremes alone.
                v.x0 = minX + w / 4;
                v.y0 = minY + t / 4;
                v.R = -st.CaoGC - t / 4 + 0.75 * d - 2 * st.h;
            } else if (i > 1) {
                // Tall means spanning nearly the full height: with hmc = 500 and a = 25 the limit
                // is 440, so 450 is tall and 300 is not. With hmc = 0 and a not negative the limit
                // is below zero, and any closed stirrup passes until the flag is set.
                const bool cao = t > m.hmc - 2.0 * m.a - 10 && !daGhiDaiCaoTron;
                v.xTrai = minX - 0.75 * d;
                v.lo = minY;
                v.hi = maxY;
                if (cao) {
                    // A tall stirrup has only its upright sides moved outwards, a flat one only
                    // its level sides; in round sections the corners stay where they are.
                    if (!tron) {
                        doi(v.PX, maxX, 0.75 * d);
                        doi(v.PX, minX, -0.75 * d);
                    }
                    xTall = minX;
                    const double V = maxX + 0.75 * d;
                    const double U = maxY - t / 4;
                    if (st.GhiChuDaiBenTrai && !tron) {
                        v.ghiChu = DaiVe::GhiChu::NgangTrai;
                        v.x0 = minX - 0.75 * d;
                        v.y0 = st.CaoDoGhiChu - 2 * st.h;
                        // v.x0 - v.L comes to xFirst - st.DaiGC + 0.75 d, the same left end that
                        // chonTrai aims for.
                        v.L = st.DaiGC - (xFirst - minX) - 1.5 * d;
                    } else if (st.GhiChuDaiBenTrai) {
                        daGhiDaiCaoTron = true;
                        v.ghiChu = DaiVe::GhiChu::NgangTron;
                        v.x0 = minX;
                        v.y0 = st.CaoDoGhiChu - 2 * st.h;
                        // Here the left end is X + xThep1 - st.DaiGC, measured from the first bar;
                        // vertical ties in round sections use the same end.
                        v.L = st.DaiGC - (X + xThep1 - minX);
                    } else {
                        v.ghiChu = DaiVe::GhiChu::GapDung;
                        v.coGach = true;
                        v.gachX = V;
                        v.gachY = U;
                        v.x0 = V;
                        v.y0 = U;
                        // Puts the leg 2 st.h to the right of the section's right face, wherever
                        // the anchor lies.
                        v.L = matPhai + 2 * st.h - V;
                        v.R = -4 * st.h;
                    }
                } else {
                    if (!tron) {
                        doi(v.PY, maxY, 0.75 * d);
                        doi(v.PY, minY, -0.75 * d);
                    }
                    const double V = maxX - w / 4;
                    const double U = minY - st.CaoGC / 2 - 0.75 * d;
                    // A flat stirrup gets no mark of its own here: its connector drops from the
                    // planned height of the tall stirrup's callout to its own lower side.
                    if (st.GhiChuDaiBenTrai && (!tron || !daGhiDaiCaoTron)) {
                        v.ghiChu = DaiVe::GhiChu::DuongDan;
                        v.cx1 = xTall - st.h;
                        v.cy1 = st.CaoDoGhiChu - 2 * st.h;
                        v.cx2 = xTall - st.h;
                        v.cy2 = minY - 0.75 * d;
                    } else if (st.GhiChuDaiBenTrai) {
                        // In a round section already labelled, the connector stands inside this
                        // stirrup's own left side instead of beside the tall one.
                        v.ghiChu = DaiVe::GhiChu::DuongDan;
                        v.cx1 = minX + st.h;
                        v.cy1 = st.CaoDoGhiChu - 2 * st.h;
                        v.cx2 = minX + st.h;
                        v.cy2 = minY;
                    } else {
                        // Down from below the stirrup; its anchor slides no further.
                        v.ghiChu = DaiVe::GhiChu::GapDung;
                        v.coGach = true;
                        v.gachX = V;
                        v.gachY = minY - 0.75 * d;
                        v.x0 = V;
                        v.y0 = U;
                        v.lo = U;
                        v.hi = U;
                        v.L = matPhai + 2 * st.h - V;
                        v.R = 4 * st.h;
                    }
                }
            }
        } else if (td.kieu == 1) {
            const double p1x = x0 + td.xVe[0];
            const double p1y = y0 + td.yVe[0];
            const double p2x = x0 + td.xVe[1];
            const double p2y = y0 + td.yVe[1];
            // Ends whose x rounds to the same whole number make a vertical tie; any other tie is
            // drawn as level.
            if (std::nearbyint(p1x) == std::nearbyint(p2x)) {
                const double xr = p1x + 0.75 * d;
                const double xl = p1x - 0.75 * d;
                const double yb = std::min(p1y, p2y);
                const double yt = std::max(p1y, p2y);
                // A bracket 1.5 d wide, closed on the left, with hook legs of 2 d on the right:
                // for d = 20 and p1x = 100 it spans 85 to 115 with legs of 40.
                v.PX = {xr, xr, xl, xl, xr, xr};
                v.PY = {yb + 2 * d, yb, yb, yt, yt, yt - 2 * d};
                const double V = p1x - 0.75 * d;
                const double U = yt - (yt - yb) / 4;
                v.xTrai = V;
                v.lo = yb;
                v.hi = yt;
                if (!tron) {
                    if (chuaGhiDaiDoc) {
                        chuaGhiDaiDoc = false;
                        v.ghiChu = DaiVe::GhiChu::GapDung;
                        v.x0 = V;
                        v.y0 = U;
                        v.L = matPhai + 2 * st.h - V;
                        v.R = -4 * st.h;
                    }
                } else {
                    v.ghiChu = DaiVe::GhiChu::NgangTron;
                    v.x0 = V;
                    v.y0 = st.CaoDoGhiChu + 2 * st.h;
                    v.L = st.DaiGC - (X + xThep1 - V);
                    xTall = V;
                }
            } else {
                const double yl = p2y - 0.75 * d;
                const double yh = p2y + 0.75 * d;
                const double xl = std::min(p1x, p2x);
                const double xr = std::max(p1x, p2x);
                // The same bracket lying down: closed along the top, both legs on the lower edge.
                // Its level comes from the second end alone.
                v.PX = {xl + 2 * d, xl, xl, xr, xr, xr - 2 * d};
                v.PY = {yl, yl, yh, yh, yl, yl};
                const double V = xr - (xr - xl) / 4;
                v.xTrai = xl - 0.75 * d;
                v.lo = yl;
                v.hi = yh;
                if (!tron) {
                    if (chuaGhiDaiNgang) {
                        chuaGhiDaiNgang = false;
                        v.ghiChu = DaiVe::GhiChu::GapDung;
                        v.x0 = V;
                        v.y0 = p1y + 0.75 * d - st.CaoGC / 2;
                        v.lo = v.y0;
                        v.hi = v.y0;
                        v.L = matPhai + 2 * st.h - V;
                        v.R = 4 * st.h;
                    }
                } else {
                    // Drops from the planned height of the vertical ties' callouts to this tie's
                    // upper edge, at the x left by the last of them in xTall.
                    v.ghiChu = DaiVe::GhiChu::DuongDan;
                    v.cx1 = xTall - st.h;
                    v.cy1 = st.CaoDoGhiChu + 2 * st.h;
                    v.cx2 = xTall - st.h;
                    v.cy2 = p1y + 0.75 * d;
                }
            }
        }
        ve.push_back(std::move(v));
    }
    for (int i = 1; i <= n; ++i) {
        const DaiVe& v = ve[static_cast<size_t>(i - 1)];
        if (v.kieu == 0 || v.kieu == 1) {
            veDuongBao(st, v.PX, v.PY);
        } else if (v.kieu == 2) {
            // A circular stirrup needs no stored corners: with bmc = 400, a = 25 and scale 1 its
            // radius is 175. It gets no callout here.
            cad::Entity& e = cLenhVe::AddCircle2D(st.doc, X, Y, (m.bmc / 2 - m.a) * s);
            st.doc.setLayer(e, "Steel");
            e.color = 0;
        }
    }

    // Then the callouts, each where it keeps clear of what is drawn before it.
    for (const DaiVe& v : ve) {
        switch (v.ghiChu) {
        case DaiVe::GhiChu::Khong: break;
        case DaiVe::GhiChu::Xien: {
            // Slides reach 8 st.h either way, downwards first, because this callout already hangs
            // below its anchor.
            std::vector<double> slides{0.0};
            for (int i = 1; i <= 32; ++i) {
                slides.push_back(-i * st.h / 4);
                slides.push_back(i * st.h / 4);
            }
            const auto mv = ChonNuocDi(
                st,
                [&](double dx, double dy) {
                    // The tested shape and the one drawn below must take the same arguments, or
                    // the conflict count would describe another place.
                    return HinhGhiChuXien(st, v.mark, v.label, v.L - dx, st.GocNghieng, v.x0, v.y0, v.R + dy);
                },
                CacNuocDi(st, -1.0, slides));
            GhiChuXien(st, v.mark, v.label, v.L - mv.first, st.GocNghieng, v.x0, v.y0, v.R + mv.second);
            break;
        }
        case DaiVe::GhiChu::NgangTrai:
        case DaiVe::GhiChu::NgangTron: {
            // Its anchor slides along the stirrup's side (a tie's length), its bubble goes further left.
            const std::vector<double> slides = truot(st.h, v.y0, std::min(v.lo, v.y0), std::max(v.hi, v.y0));
            const auto mv = ChonNuocDi(
                st,
                [&](double dx, double dy) { return HinhGhiChuNgang(st, v.mark, v.label, v.x0, v.y0 + dy, v.L - dx); },
                CacNuocDi(st, -1.0, slides));
            // The slide range was widened to include v.y0, which is set from st.CaoDoGhiChu and
            // may lie beyond the stirrup's own side.
            GhiChuNgang(st, v.mark, v.label, v.x0, v.y0 + mv.second, v.L - mv.first);
            break;
        }
        case DaiVe::GhiChu::GapDung: veGapDung(st, v, xFirst); break;
        case DaiVe::GhiChu::DuongDan: VeDuongDan(st, v.cx1, v.cy1, v.cx2, v.cy2); break;
        }
    }
}

} // namespace kp::drawing
