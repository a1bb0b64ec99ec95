#include "drawing/columns/ThepDaiMatCat.h"

#include "drawing/columns/GhiChuMatCat.h"
#include "drawing/columns/LuoiThep.h"
#include "drawing/services/LenhVe.h"

#include <algorithm>
#include <cmath>

namespace kp::drawing {
namespace {

constexpr double kSaiSo = 1e-6;

void veDuongBao(TrangThaiMatCat& st, const std::vector<double>& X, const std::vector<double>& Y) {
    if (cad::Entity* e = cLenhVe::AddPolyline2D(st.doc, X, Y)) {
        st.doc.setLayer(*e, "Steel");
        e->color = 0;
        e->penWidth = 0.5 * st.d;
    }
}

// Moves every value within reach of `at` by `by`.
void doi(std::vector<double>& values, double at, double by) {
    for (double& v : values)
        if (std::abs(v - at) < kSaiSo) v += by;
}

} // namespace

void VeThepDaiMC(TrangThaiMatCat& st, const KmcThepCot& m, double X, double Y) {
    const int n = oneBasedCount(m.Thepdai);
    if (n < 1) return;
    const bool tron = laMatCatTron(m);
    const double s = st.s;
    const double d = st.d;
    const double x0 = X - s * m.bmc / 2;
    const double y0 = Y - s * m.hmc / 2;
    const double xThep1 = oneBasedCount(m.Thep) >= 1 ? m.Thep[1].xVe : 0;
    const double matPhai = X + s * m.bmc / 2; // the right face
    double xFirst = 0;
    double xTall = 0;
    bool chuaGhiDaiDoc = true;
    bool chuaGhiDaiNgang = true;
    bool daGhiDaiCaoTron = false;

    for (int i = 1; i <= n; ++i) {
        const KThepDai& td = m.Thepdai[i];
        const std::string mark = std::to_string(td.shi);
        const std::string label = nhanThepDai(td.dk, td.kct);
        if (td.kieu == 0) {
            double cx[4];
            double cy[4];
            for (int k = 0; k < 4; ++k) {
                cx[k] = x0 + td.xVe[k];
                cy[k] = y0 + td.yVe[k];
            }
            const double mx = (cx[0] + cx[3]) / 2;
            const double my = (cy[0] + cy[3]) / 2;
            std::vector<double> PX{mx, cx[0], cx[1], cx[2], cx[3], mx};
            std::vector<double> PY{my, cy[0], cy[1], cy[2], cy[3], my};
            const double minX = *std::min_element(cx, cx + 4);
            const double maxX = *std::max_element(cx, cx + 4);
            const double minY = *std::min_element(cy, cy + 4);
            const double maxY = *std::max_element(cy, cy + 4);
            const double w = maxX - minX;
            const double t = maxY - minY;
            if (i == 1) xFirst = minX;
            const bool thoi = std::abs(cx[0] - cx[1]) > kSaiSo && std::abs(cy[0] - cy[1]) > kSaiSo &&
                              std::nearbyint(m.hmc) != 0;
            if (thoi) {
                const double tang = 0.15 * d * s;
                doi(PX, maxX, tang);
                doi(PX, minX, -tang);
                doi(PY, maxY, tang);
                doi(PY, minY, -tang);
                GhiChuXien(st, mark, label, w / 4 + st.DaiGC - 0.75 * d, st.GocNghieng, minX + w / 4, minY + t / 4,
                           -st.CaoGC - t / 4 + 0.75 * d - 2 * st.h);
            } else if (i > 1) {
                const bool cao = t > m.hmc - 2.0 * m.a - 10 && !daGhiDaiCaoTron;
                if (cao) {
                    if (!tron) {
                        doi(PX, maxX, 0.75 * d);
                        doi(PX, minX, -0.75 * d);
                    }
                    xTall = minX;
                    const double V = maxX + 0.75 * d;
                    const double U = maxY - t / 4;
                    if (st.GhiChuDaiBenTrai && !tron) {
                        GhiChuNgang(st, mark, label, minX - 0.75 * d, st.CaoDoGhiChu - 2 * st.h,
                                    st.DaiGC - (xFirst - minX) - 1.5 * d);
                    } else if (st.GhiChuDaiBenTrai) {
                        daGhiDaiCaoTron = true;
                        GhiChuNgang(st, mark, label, minX, st.CaoDoGhiChu - 2 * st.h, st.DaiGC - (X + xThep1 - minX));
                    } else {
                        VeGachCheo(st, V, U);
                        GhiChuGapDung(st, mark, label, V, U, matPhai + 2 * st.h - V, -4 * st.h);
                    }
                } else {
                    if (!tron) {
                        doi(PY, maxY, 0.75 * d);
                        doi(PY, minY, -0.75 * d);
                    }
                    const double V = maxX - w / 4;
                    const double U = minY - st.CaoGC / 2 - 0.75 * d;
                    if (st.GhiChuDaiBenTrai && (!tron || !daGhiDaiCaoTron)) {
                        VeDuongDan(st, xTall - st.h, st.CaoDoGhiChu - 2 * st.h, xTall - st.h, minY - 0.75 * d);
                    } else if (st.GhiChuDaiBenTrai) {
                        VeDuongDan(st, minX + st.h, st.CaoDoGhiChu - 2 * st.h, minX + st.h, minY);
                    } else {
                        VeGachCheo(st, V, minY - 0.75 * d);
                        GhiChuGapDung(st, mark, label, V, U, matPhai + 2 * st.h - V, 4 * st.h);
                    }
                }
            }
            veDuongBao(st, PX, PY);
        } else if (td.kieu == 1) {
            const double p1x = x0 + td.xVe[0];
            const double p1y = y0 + td.yVe[0];
            const double p2x = x0 + td.xVe[1];
            const double p2y = y0 + td.yVe[1];
            if (std::nearbyint(p1x) == std::nearbyint(p2x)) {
                const double xr = p1x + 0.75 * d;
                const double xl = p1x - 0.75 * d;
                const double yb = std::min(p1y, p2y);
                const double yt = std::max(p1y, p2y);
                veDuongBao(st, {xr, xr, xl, xl, xr, xr}, {yb + 2 * d, yb, yb, yt, yt, yt - 2 * d});
                const double V = p1x - 0.75 * d;
                const double U = yt - (yt - yb) / 4;
                if (!tron) {
                    if (chuaGhiDaiDoc) {
                        chuaGhiDaiDoc = false;
                        GhiChuGapDung(st, mark, label, V, U, matPhai + 2 * st.h - V, -4 * st.h);
                    }
                } else {
                    GhiChuNgang(st, mark, label, V, st.CaoDoGhiChu + 2 * st.h, st.DaiGC - (X + xThep1 - V));
                    xTall = V;
                }
            } else {
                const double yl = p2y - 0.75 * d;
                const double yh = p2y + 0.75 * d;
                const double xl = std::min(p1x, p2x);
                const double xr = std::max(p1x, p2x);
                veDuongBao(st, {xl + 2 * d, xl, xl, xr, xr, xr - 2 * d}, {yl, yl, yh, yh, yl, yl});
                const double V = xr - (xr - xl) / 4;
                if (!tron) {
                    if (chuaGhiDaiNgang) {
                        chuaGhiDaiNgang = false;
                        GhiChuGapDung(st, mark, label, V, p1y + 0.75 * d - st.CaoGC / 2, matPhai + 2 * st.h - V,
                                      4 * st.h);
                    }
                } else {
                    VeDuongDan(st, xTall - st.h, st.CaoDoGhiChu + 2 * st.h, xTall - st.h, p1y + 0.75 * d);
                }
            }
        } else if (td.kieu == 2) {
            cad::Entity& e = cLenhVe::AddCircle2D(st.doc, X, Y, (m.bmc / 2 - m.a) * s);
            st.doc.setLayer(e, "Steel");
            e.color = 0;
        }
    }
}

} // namespace kp::drawing
