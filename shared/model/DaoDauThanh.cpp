#include "shared/model/DaoDauThanh.h"

#include "shared/geometry/Tolerance.h"

#include <array>
#include <cmath>
#include <utility>

namespace kp {

namespace {

constexpr double kPi = 3.1415926535897932383;

double doDai(const double v[3]) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

void cheo(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// Local axis 1, 2 or 3 of a load kind along or about a local axis; 0 for the global kinds.
int trucCucBo(std::uint8_t kieu) {
    if (kieu >= 1 && kieu <= 3)
        return kieu;
    if (kieu >= 4 && kieu <= 6)
        return kieu - 3;
    if (kieu >= 15 && kieu <= 17)
        return kieu - 14;
    return 0;
}

} // namespace

bool LaThanhDung(const T3DPoint& dau, const T3DPoint& cuoi, double HSmm) {
    // Compared in metres, from the ends converted one by one as the analysis converts its nodes.
    const double m = HSmm / 1000.0;
    return geometry::isVerticalInPlan(cuoi.x * m - dau.x * m, cuoi.y * m - dau.y * m);
}

bool TinhTrucDiaPhuong(const T3DPoint& dau, const T3DPoint& cuoi, double beta, double HSmm, TrucDiaPhuong& out) {
    out = TrucDiaPhuong{};
    const double d[3] = {cuoi.x - dau.x, cuoi.y - dau.y, cuoi.z - dau.z};
    const double L = doDai(d);
    if (!(L > 0))
        return false;
    double y[3] = {1, 0, 0}, z[3] = {0, 1, 0};
    if (!LaThanhDung(dau, cuoi, HSmm)) {
        // The upward direction made square to the member, and the direction square to both.
        for (int k = 0; k < 3; ++k)
            y[k] = (k == 2 ? L * L : 0.0) - d[k] * d[2];
        const double ny = doDai(y);
        for (double& v : y)
            v /= ny;
        cheo(d, y, z);
        const double nz = doDai(z);
        for (double& v : z)
            v /= nz;
    }
    const double b = std::fmod(beta, 360.0) * kPi / 180.0;
    double r[3];
    for (int k = 0; k < 3; ++k) {
        out.truc1[k] = d[k] / L;
        r[k] = std::cos(b) * y[k] + std::sin(b) * z[k];
    }
    const double doc = r[0] * out.truc1[0] + r[1] * out.truc1[1] + r[2] * out.truc1[2];
    for (int k = 0; k < 3; ++k)
        out.truc2[k] = r[k] - doc * out.truc1[k];
    const double n2 = doDai(out.truc2);
    if (!(n2 > 0))
        return false;
    for (double& v : out.truc2)
        v /= n2;
    cheo(out.truc1, out.truc2, out.truc3);
    return true;
}

double GocBetaKhiDaoThanh(const T3DPoint& dau, const T3DPoint& cuoi, double beta, double HSmm) {
    if (LaThanhDung(dau, cuoi, HSmm) || beta == 0)
        return beta;
    return -beta;
}

TTaiThanh TaiKhiDaoThanh(const TTaiThanh& t) {
    TTaiThanh r = t;
    std::array<std::pair<double, double>, 4> p{{{t.x1, t.f1}, {t.x2, t.f2}, {t.x3, t.f3}, {t.x4, t.f4}}};
    if (KieuTaiThanh::phanBo(t.Kieu)) {
        // A segment of the diagram runs from one point to the next when the next lies past it and is not at 0
        // (as the analysis reads it); the points after the last segment's end carry nothing. The points up
        // to there are taken in the reverse order, each at 1 - x, which gives the same segments mirrored.
        std::size_t n = 0;
        for (std::size_t k = 0; k + 1 < p.size(); ++k)
            if (p[k + 1].first != 0.0 && p[k + 1].first > p[k].first)
                n = k + 2;
        if (n >= 2) {
            std::array<std::pair<double, double>, 4> q{};
            for (std::size_t k = 0; k < n; ++k)
                q[k] = {1.0 - p[n - 1 - k].first, p[n - 1 - k].second};
            p = q;
        }
    } else {
        // Four point loads, each moved to its mirror point; an empty one (0, 0) stays empty.
        for (auto& [x, f] : p)
            if (x != 0.0 || f != 0.0)
                x = 1.0 - x;
    }
    const int truc = trucCucBo(t.Kieu);
    const double dau = (truc == 1 || truc == 3) ? -1.0 : 1.0;
    r.x1 = p[0].first;
    r.f1 = dau * p[0].second;
    r.x2 = p[1].first;
    r.f2 = dau * p[1].second;
    r.x3 = p[2].first;
    r.f3 = dau * p[2].second;
    r.x4 = p[3].first;
    r.f4 = dau * p[3].second;
    // A value of 0 stays 0 rather than becoming -0, so that an unchanged record reads back the same.
    for (double* f : {&r.f1, &r.f2, &r.f3, &r.f4})
        if (*f == 0.0)
            *f = 0.0;
    return r;
}

void DaoDauThanh(TGraphLine& t, const T3DPoint& dau, const T3DPoint& cuoi, double HSmm) {
    t.beta = GocBetaKhiDaoThanh(dau, cuoi, t.beta, HSmm);
    std::swap(t.StartPoint, t.StopPoint);
    for (TTThanh& tt : t.TT) {
        const int n = tt.SoTTT < TTThanh::SoTaiToiDa ? tt.SoTTT : TTThanh::SoTaiToiDa;
        for (int h = 1; h <= n; ++h)
            tt.Tai[static_cast<std::size_t>(h)] = TaiKhiDaoThanh(tt.Tai[static_cast<std::size_t>(h)]);
    }
    std::swap(t.rigid[0], t.rigid[1]);
}

} // namespace kp
