#include "analysis/solver/Stiffness.h"

#include "shared/geometry/Tolerance.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kp::solver {
namespace {

constexpr double kPi = 3.1415926535897932383;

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
    // A vertical element (geometry::isVerticalInPlan) keeps the default axes X and Y.
    if (!geometry::isVerticalInPlan(d[0], d[1]) && L > 0.0) {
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

namespace {

// The terms of a local stiffness matrix (see localStiffness).
enum StiffnessTerm { EA, A2, B2, C2, D2, A3, B3, C3, D3, GJ, TermCount };

// The entries of k that are not zero by its form: row and column (1-based, one of each symmetric pair),
// the term and whether it is negated.
struct StiffnessEntry {
    int i, j;
    StiffnessTerm term;
    bool negated;
};
constexpr StiffnessEntry kStiffnessEntries[] = {
    {1, 1, EA, false},  {7, 7, EA, false},   {1, 7, EA, true},                                            // axial
    {2, 2, A2, false},  {8, 8, A2, false},   {2, 8, A2, true},                                            // bending
    {2, 6, B2, false},  {2, 12, B2, false},  {6, 8, B2, true},  {8, 12, B2, true},                        // in the
    {6, 6, C2, false},  {12, 12, C2, false}, {6, 12, D2, false},                                          // 1-2 plane
    {3, 3, A3, false},  {9, 9, A3, false},   {3, 9, A3, true},                                            // bending
    {3, 5, B3, true},   {3, 11, B3, true},   {5, 9, B3, false}, {9, 11, B3, false},                       // in the
    {5, 5, C3, false},  {11, 11, C3, false}, {5, 11, D3, false},                                          // 1-3 plane
    {4, 4, GJ, false},  {10, 10, GJ, false}, {4, 10, GJ, true},                                           // torsion
};

// The entries of k by row that kStiffnessEntries can make other than zero: for row i (0-based), count[i]
// entries in ascending column order, each with its column, term and sign (i and j 0-based here).
struct StiffnessRowEntries {
    std::array<std::array<StiffnessEntry, 12>, 12> entry{};
    std::array<int, 12> count{};
};
constexpr StiffnessRowEntries stiffnessRowEntries() {
    StiffnessRowEntries rows;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            for (const StiffnessEntry& e : kStiffnessEntries)
                if ((e.i - 1 == i && e.j - 1 == j) || (e.j - 1 == i && e.i - 1 == j)) {
                    rows.entry[i][rows.count[i]++] = {i, j, e.term, e.negated};
                    break;
                }
    return rows;
}
constexpr StiffnessRowEntries kStiffnessRowEntries = stiffnessRowEntries();

// Whether every row has at most one such column in each block of three (each entry of k T then a single
// product).
constexpr bool oneColumnABlock() {
    for (int i = 0; i < 12; ++i)
        for (int n = 1; n < kStiffnessRowEntries.count[i]; ++n)
            if (kStiffnessRowEntries.entry[i][n].j / 3 == kStiffnessRowEntries.entry[i][n - 1].j / 3)
                return false;
    return true;
}
static_assert(oneColumnABlock(), "the member forces' k T u takes one column of k a block");

std::array<double, TermCount> stiffnessTerms(double E, double G, const SectionProperties& s, double L) {
    const double L2 = L * L, L3 = L2 * L;
    std::array<double, TermCount> t{};
    t[EA] = E * s.A / L;
    t[A2] = 12 * E * s.I2 / L3, t[B2] = 6 * E * s.I2 / L2, t[C2] = 4 * E * s.I2 / L, t[D2] = 2 * E * s.I2 / L;
    t[A3] = 12 * E * s.I3 / L3, t[B3] = 6 * E * s.I3 / L2, t[C3] = 4 * E * s.I3 / L, t[D3] = 2 * E * s.I3 / L;
    t[GJ] = G * s.J / L;
    return t;
}

} // namespace

Mat12 localStiffness(double E, double G, const SectionProperties& s, double L) {
    Mat12 k{};
    const std::array<double, TermCount> t = stiffnessTerms(E, G, s, L);
    for (const StiffnessEntry& e : kStiffnessEntries) { // symmetric
        const double v = e.negated ? -t[e.term] : t[e.term];
        k[e.i - 1][e.j - 1] = v;
        k[e.j - 1][e.i - 1] = v;
    }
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

std::array<double, 12> transformedStiffnessTimes(double E, double G, const SectionProperties& s, double L,
                                                 const Mat3& c, const std::array<double, 12>& u) {
    std::array<double, 12> out{};
    bool finite = true;
    for (const auto& row : c)
        for (double v : row)
            finite = finite && std::isfinite(v);
    for (double v : u)
        finite = finite && std::isfinite(v);
    if (!finite) {
        // A zero of k times an infinity or a NaN is no zero: every term counts.
        const Mat12 kt = timesTransformation(localStiffness(E, G, s, L), c);
        for (int i = 0; i < 12; ++i) {
            double v = 0.0;
            for (int j = 0; j < 12; ++j)
                v += kt[i][j] * u[j];
            out[i] = v;
        }
        return out;
    }
    const std::array<double, TermCount> t = stiffnessTerms(E, G, s, L);
    // Unrolled, so that the form's rows, columns and signs are constants of the code.
#pragma GCC unroll 12
    for (int i = 0; i < 12; ++i) {
        double v = 0.0;
        // The blocks of three columns without an entry of k add nothing; in the others the one entry makes
        // each of the block's three entries of k T a single product (the zeros' terms left out).
#pragma GCC unroll 12
        for (int n = 0; n < kStiffnessRowEntries.count[i]; ++n) {
            const StiffnessEntry& e = kStiffnessRowEntries.entry[i][n];
            const int b = e.j / 3, m = e.j % 3;
            const double kim = e.negated ? -t[e.term] : t[e.term];
            v += (kim * c[m][0]) * u[3 * b];
            v += (kim * c[m][1]) * u[3 * b + 1];
            v += (kim * c[m][2]) * u[3 * b + 2];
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
