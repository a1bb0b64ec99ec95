#include "analysis/solver/Stiffness.h"

#include <algorithm>
#include <cmath>

namespace kp::solver {
namespace {

constexpr double kPi = 3.1415926535897932383;
// A horizontal projection not above this length (m) makes an element vertical for its default axes.
constexpr double kVerticalTolerance = 0.01;

double norm(const Vec3& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}
double dot(const Vec3& a, const Vec3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

} // namespace

Vec3 TichCoHuong(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double HeSoXoan(double shortSide, double longSide) {
    if (!(shortSide > 0.0) || !(longSide > 0.0))
        return 0.0;
    const double d = longSide / shortSide;
    if (d < 1.5)
        return 0.141 + 0.11 * (d - 1.0);
    if (d < 1.75)
        return 0.196 + 0.072 * (d - 1.5);
    if (d < 2.0)
        return 0.214 + 0.06 * (d - 1.75);
    if (d < 2.5)
        return 0.229 + 0.04 * (d - 2.0);
    if (d < 3.0)
        return 0.249 + 0.028 * (d - 2.5);
    if (d < 6.0)
        return 0.263 + 0.012 * (d - 3.0);
    if (d < 10.0)
        return 0.299 + 0.00858 * (d - 6.0);
    return 1.0 / 3.0;
}

bool DacTrungTietDien(int ktd, const std::array<double, 9>& k, SectionProperties& s) {
    s = SectionProperties{};
    switch (ktd) {
    case 1: { // rectangle b = k1 (width), h = k2 (depth)
        const double b = k[1], h = k[2];
        // Both sides negative would give a positive area and a member designed with negative sizes.
        if (!(b > 0.0) || !(h > 0.0))
            return false;
        s.A = b * h;
        s.I2 = h * h * h * b / 12.0;
        s.I3 = b * b * b * h / 12.0;
        const double shortSide = std::min(b, h), longSide = std::max(b, h);
        s.J = HeSoXoan(shortSide, longSide) * longSide * shortSide * shortSide * shortSide;
        s.As2 = s.As3 = 5.0 / 6.0 * b * h;
        s.W2 = h > 0 ? s.I2 / (h / 2.0) : 0.0;
        s.W3 = b > 0 ? s.I3 / (b / 2.0) : 0.0;
        break;
    }
    case 2:   // tee: flange k1 x k3, web k2 thick and k4 - k3 high
    case 3: { // I: web k1 thick, height k2, flanges k3 x k5 (top) and k4 x k6 (bottom)
        double b, c, d, e, sw, a;
        if (ktd == 2) {
            b = 0.0, c = 0.0, d = k[1], e = k[3], sw = k[2], a = k[4] - k[3];
        } else {
            b = k[3], c = k[5], d = k[4], e = k[6], sw = k[1], a = k[2] - k[5] - k[6];
        }
        if (a < 0.0)
            return false;
        s.A = b * c + d * e + sw * a;
        if (!(s.A > 0.0))
            return false;
        s.I3 = (b * b * b * c + d * d * d * e + sw * sw * sw * a) / 12.0;
        s.J = (b * c * c * c + d * e * e * e + a * sw * sw * sw) / 3.0;
        const double E = (b * c * (a + c) / 2.0 - d * e * (a + e) / 2.0) / s.A; // centroid above web middle
        s.I2 = sw * a * a * a / 12.0 + sw * a * E * E + b * c * c * c / 12.0 + b * c * std::pow((a + c) / 2.0 - E, 2) +
               d * e * e * e / 12.0 + d * e * std::pow((a + e) / 2.0 + E, 2);
        s.As2 = sw * (a + c + e);
        s.As3 = 5.0 / 6.0 * (b * c + d * e);
        const double height = a + c + e;
        s.W2 = height > 0 ? s.I2 / (height / 2.0) : 0.0;
        const double width = std::max({b, d, sw});
        s.W3 = width > 0 ? s.I3 / (width / 2.0) : 0.0;
        break;
    }
    case 4: { // box: outer B = k1, H = k4; inner b = k2, h = H - 2 k3
        const double B = k[1], H = k[4], b = k[2], h = H - 2.0 * k[3];
        s.A = B * H - b * h;
        s.I2 = H * H * H * B / 12.0 - h * h * h * b / 12.0;
        s.I3 = B * B * B * H / 12.0 - b * b * b * h / 12.0;
        const double t = (H - h) / 2.0, sw = (B - b) / 2.0;
        const double m = (H - t) * (B - sw);
        if (t > 0.0 && sw > 0.0)
            s.J = 4.0 * m * m / (2.0 * ((H - t) / sw + (B - sw) / t));
        s.As2 = 2.0 * sw * H;
        s.As3 = 2.0 * t * B;
        s.W2 = H > 0 ? s.I2 / (H / 2.0) : 0.0;
        s.W3 = B > 0 ? s.I3 / (B / 2.0) : 0.0;
        break;
    }
    case 5: { // round: outer D = k1, inner d = k2 (0 = solid)
        const double D = k[1], d = k[2];
        // A negative diameter would give a positive area and a member designed with a negative radius.
        if (!(D > 0.0) || d < 0.0 || d >= D)
            return false;
        s.A = kPi * (D * D - d * d) / 4.0;
        s.J = kPi * (std::pow(D, 4) - std::pow(d, 4)) / 32.0;
        s.I2 = s.I3 = s.J / 2.0;
        s.As2 = s.As3 = d > 0.0 ? d * kPi * (D - d) / 4.0 : 2.8274333882308139143 * D * D / 4.0;
        s.W2 = s.W3 = D > 0 ? s.I2 / (D / 2.0) : 0.0;
        break;
    }
    case 6: // general: the properties themselves
        s.A = k[1], s.As2 = k[2], s.As3 = k[3], s.J = k[4], s.I3 = k[5], s.I2 = k[6], s.W2 = k[7], s.W3 = k[8];
        break;
    default:
        return false;
    }
    return s.A > 0.0;
}

Vec3 DiemThamChieu(const Vec3& start, const Vec3& end, const ElementOrientation& o) {
    if (o.Mabtdp == 1)
        return o.Beta;
    const Vec3 d{end[0] - start[0], end[1] - start[1], end[2] - start[2]};
    const double L = norm(d);
    Vec3 y{1.0, 0.0, 0.0}, z{0.0, 1.0, 0.0};
    if (std::hypot(d[1], -d[0]) > kVerticalTolerance && L > 0.0) {
        const Vec3 Z{0.0, 0.0, 1.0};
        const double dz = dot(d, Z);
        y = {Z[0] * L * L - d[0] * dz, Z[1] * L * L - d[1] * dz, Z[2] * L * L - d[2] * dz};
        const double ny = norm(y);
        for (double& v : y)
            v /= ny;
        z = TichCoHuong(d, y);
        const double nz = norm(z);
        for (double& v : z)
            v /= nz;
    }
    const double beta = std::fmod(o.Beta[0], 360.0) * kPi / 180.0;
    const double cb = std::cos(beta), sb = std::sin(beta);
    return {start[0] + cb * y[0] + sb * z[0], start[1] + cb * y[1] + sb * z[1], start[2] + cb * y[2] + sb * z[2]};
}

bool TinhCosinChiPhuong(const Vec3& start, const Vec3& end, const ElementOrientation& o, LocalAxes& out) {
    out = LocalAxes{};
    out.dx = end[0] - start[0];
    out.dy = end[1] - start[1];
    out.dz = end[2] - start[2];
    const Vec3 d{out.dx, out.dy, out.dz};
    out.L = norm(d);
    if (!(out.L > 0.0))
        return false;
    const Vec3 x1{d[0] / out.L, d[1] / out.L, d[2] / out.L};
    const Vec3 p = DiemThamChieu(start, end, o);
    const Vec3 r{p[0] - start[0], p[1] - start[1], p[2] - start[2]};
    const double along = dot(r, x1);
    Vec3 x2{r[0] - along * x1[0], r[1] - along * x1[1], r[2] - along * x1[2]};
    const double n2 = norm(x2);
    if (!(n2 > 0.0))
        return false;
    for (double& v : x2)
        v /= n2;
    out.MaTranCosin = {x1, x2, TichCoHuong(x1, x2)};
    return true;
}

Mat12 localStiffness(double E, double G, const SectionProperties& s, double L) {
    Mat12 k{};
    const double L2 = L * L, L3 = L2 * L;
    auto set = [&k](int i, int j, double v) { // 1-based indexes, symmetric
        k[i - 1][j - 1] = v;
        k[j - 1][i - 1] = v;
    };
    const double ea = E * s.A / L;
    set(1, 1, ea), set(7, 7, ea), set(1, 7, -ea);
    const double a2 = 12 * E * s.I2 / L3, b2 = 6 * E * s.I2 / L2, c2 = 4 * E * s.I2 / L, d2 = 2 * E * s.I2 / L;
    set(2, 2, a2), set(8, 8, a2), set(2, 8, -a2);
    set(2, 6, b2), set(2, 12, b2), set(6, 8, -b2), set(8, 12, -b2);
    set(6, 6, c2), set(12, 12, c2), set(6, 12, d2);
    const double a3 = 12 * E * s.I3 / L3, b3 = 6 * E * s.I3 / L2, c3 = 4 * E * s.I3 / L, d3 = 2 * E * s.I3 / L;
    set(3, 3, a3), set(9, 9, a3), set(3, 9, -a3);
    set(3, 5, -b3), set(3, 11, -b3), set(5, 9, b3), set(9, 11, b3);
    set(5, 5, c3), set(11, 11, c3), set(5, 11, d3);
    const double gj = G * s.J / L;
    set(4, 4, gj), set(10, 10, gj), set(4, 10, -gj);
    return k;
}

Mat12 transformation(const Mat3& c) {
    Mat12 t{};
    for (int b = 0; b < 4; ++b)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                t[3 * b + i][3 * b + j] = c[i][j];
    return t;
}

Mat12 timesTransformation(const Mat12& k, const Mat3& c) {
    Mat12 kt{};
    for (int i = 0; i < 12; ++i)
        for (int b = 0; b < 4; ++b)
            for (int j = 0; j < 3; ++j) {
                double v = 0.0;
                for (int m = 0; m < 3; ++m)
                    v += k[i][3 * b + m] * c[m][j];
                kt[i][3 * b + j] = v;
            }
    return kt;
}

std::array<double, 12> timesTransformationTimes(const Mat12& k, const Mat3& c, const std::array<double, 12>& u) {
    std::array<double, 12> out{};
    bool finite = true;
    for (const auto& row : c)
        for (double v : row)
            finite = finite && std::isfinite(v);
    for (double v : u)
        finite = finite && std::isfinite(v);
    if (!finite) {
        // A zero of k times an infinity or a NaN is no zero: every term counts.
        const Mat12 kt = timesTransformation(k, c);
        for (int i = 0; i < 12; ++i) {
            double v = 0.0;
            for (int j = 0; j < 12; ++j)
                v += kt[i][j] * u[j];
            out[i] = v;
        }
        return out;
    }
    for (int i = 0; i < 12; ++i) {
        double v = 0.0;
        for (int b = 0; b < 4; ++b) {
            const double* kb = &k[i][3 * b];
            if (kb[0] == 0.0 && kb[1] == 0.0 && kb[2] == 0.0)
                continue; // kt's three entries are +0 here
            // kt[i][3b + j], its terms in the order timesTransformation adds them.
            double t0 = 0.0, t1 = 0.0, t2 = 0.0;
            for (int m = 0; m < 3; ++m) {
                if (kb[m] == 0.0)
                    continue;
                t0 += kb[m] * c[m][0];
                t1 += kb[m] * c[m][1];
                t2 += kb[m] * c[m][2];
            }
            v += t0 * u[3 * b];
            v += t1 * u[3 * b + 1];
            v += t2 * u[3 * b + 2];
        }
        out[i] = v;
    }
    return out;
}

Mat12 globalStiffness(const Mat12& k, const Mat3& c) {
    const Mat12 kt = timesTransformation(k, c);
    Mat12 g{};
    for (int b = 0; b < 4; ++b)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 12; ++j) {
                double v = 0.0;
                for (int m = 0; m < 3; ++m)
                    v += c[m][i] * kt[3 * b + m][j];
                g[3 * b + i][j] = v;
            }
    return g;
}

Vec3 toLocal(const Mat3& c, const Vec3& v) {
    return {dot(c[0], v), dot(c[1], v), dot(c[2], v)};
}

Vec3 toGlobal(const Mat3& c, const Vec3& v) {
    return {c[0][0] * v[0] + c[1][0] * v[1] + c[2][0] * v[2], c[0][1] * v[0] + c[1][1] * v[1] + c[2][1] * v[2],
            c[0][2] * v[0] + c[1][2] * v[1] + c[2][2] * v[2]};
}

} // namespace kp::solver
