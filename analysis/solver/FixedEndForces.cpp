#include "analysis/solver/FixedEndForces.h"

#include <algorithm>
#include <cmath>

namespace kp::solver {
namespace {

// A distributed load from a to c whose intensity on axis k varies linearly from s[k] to t[k].
struct Distributed {
    double a = 0, c = 0;
    std::array<double, 3> s{}, t{};
};

// Three-point Gauss-Legendre rule on [-1, 1]: exact for polynomials up to degree 5.
constexpr std::array<double, 3> kGaussPoint{-0.77459666924148337704, 0.0, 0.77459666924148337704};
constexpr std::array<double, 3> kGaussWeight{5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};

// Brings a position into 0..L (within the tolerance); false when it lies outside.
bool clampPosition(double& p, double L) {
    const double slack = kPositionTolerance * L;
    if (p < -slack || p > L + slack || !std::isfinite(p))
        return false;
    p = std::clamp(p, 0.0, L);
    return true;
}

bool readDistributed(const MemberLoadRecord& r, double L, Distributed& d) {
    d.a = r.value[0];
    d.c = r.value[1] == 0.0 ? L : r.value[1];
    if (r.kind == 3) {
        d.s = {r.value[2], r.value[3], r.value[4]};
        d.t = d.s;
    } else {
        d.s = {r.value[2], r.value[4], r.value[6]};
        d.t = {r.value[3], r.value[5], r.value[7]};
    }
    if (!clampPosition(d.a, L) || !clampPosition(d.c, L))
        return false;
    if (d.c < d.a) {
        std::swap(d.a, d.c);
        std::swap(d.s, d.t);
    }
    return true;
}

double intensity(const Distributed& d, int axis, double xi) {
    const double l = d.c - d.a;
    if (l <= 0.0)
        return d.s[axis];
    return d.s[axis] + (d.t[axis] - d.s[axis]) * (xi - d.a) / l;
}

// Fixed-end forces of point forces p (along axes 1, 2, 3) at a, added to r.
void addPointForce(const std::array<double, 3>& p, double a, double L, EndForces& r) {
    const double b = L - a, L2 = L * L, L3 = L2 * L;
    r[0] += -p[0] * b / L;
    r[6] += -p[0] * a / L;
    const double startShare = b * b * (L + 2.0 * a) / L3, endShare = a * a * (L + 2.0 * b) / L3;
    r[1] += -p[1] * startShare;
    r[7] += -p[1] * endShare;
    r[5] += -p[1] * a * b * b / L2;
    r[11] += p[1] * a * a * b / L2;
    r[2] += -p[2] * startShare;
    r[8] += -p[2] * endShare;
    r[4] += p[2] * a * b * b / L2;
    r[10] += -p[2] * a * a * b / L2;
}

// Fixed-end forces of point moments m (about axes 1, 2, 3) at a, added to r.
void addPointMoment(const std::array<double, 3>& m, double a, double L, EndForces& r) {
    const double b = L - a, L2 = L * L, L3 = L2 * L;
    r[3] += -m[0] * b / L;
    r[9] += -m[0] * a / L;
    const double shear = 6.0 * a * b / L3;
    const double startMoment = (4.0 * a * L - 3.0 * a * a - L2) / L2, endMoment = (2.0 * a * L - 3.0 * a * a) / L2;
    r[1] += m[2] * shear;
    r[7] += -m[2] * shear;
    r[5] += m[2] * startMoment;
    r[11] += m[2] * endMoment;
    r[2] += -m[1] * shear;
    r[8] += m[1] * shear;
    r[4] += m[1] * startMoment;
    r[10] += m[1] * endMoment;
}

} // namespace

bool fixedEndForces(const MemberLoadRecord& record, double L, EndForces& r) {
    r.fill(0.0);
    if (!(L > 0.0))
        return false;
    switch (record.kind) {
    case 1:
    case 2: {
        double a = record.value[0];
        if (!clampPosition(a, L))
            return false;
        const std::array<double, 3> v{record.value[1], record.value[2], record.value[3]};
        if (record.kind == 1)
            addPointForce(v, a, L, r);
        else
            addPointMoment(v, a, L, r);
        return true;
    }
    case 3:
    case 4: {
        Distributed d;
        if (!readDistributed(record, L, d))
            return false;
        // The point-force terms are cubic in the position and the intensity is linear, so the rule
        // integrates them exactly.
        const double half = (d.c - d.a) / 2.0, mid = (d.a + d.c) / 2.0;
        if (half <= 0.0)
            return true;
        for (std::size_t g = 0; g < kGaussPoint.size(); ++g) {
            const double xi = mid + half * kGaussPoint[g];
            const double w = half * kGaussWeight[g];
            addPointForce({w * intensity(d, 0, xi), w * intensity(d, 1, xi), w * intensity(d, 2, xi)}, xi, L, r);
        }
        return true;
    }
    default:
        return false;
    }
}

void TinhMCDiemLuc(const MemberLoadRecord& record, const std::vector<double>& x, StationForces& s) {
    const double a = record.value[0];
    const double p1 = record.value[1], p2 = record.value[2], p3 = record.value[3];
    for (std::size_t m = 0; m < x.size(); ++m) {
        if (a > x[m])
            continue;
        const double arm = x[m] - a;
        s[0][m] += p1;
        s[1][m] += p2;
        s[2][m] += p3;
        s[4][m] += p3 * arm;
        s[5][m] -= p2 * arm;
    }
}

void TinhMCMomen(const MemberLoadRecord& record, const std::vector<double>& x, StationForces& s) {
    const double a = record.value[0];
    for (std::size_t m = 0; m < x.size(); ++m) {
        if (a > x[m])
            continue;
        s[3][m] += record.value[1];
        s[4][m] += record.value[2];
        s[5][m] += record.value[3];
    }
}

void TinhMCPhanBo(const MemberLoadRecord& record, double L, const std::vector<double>& x, StationForces& s) {
    Distributed d;
    if (!readDistributed(record, L, d))
        return;
    for (std::size_t m = 0; m < x.size(); ++m) {
        const double e = std::min(x[m], d.c);
        if (e <= d.a)
            continue;
        // Resultant and moment about the station of the part from a to e.
        const double half = (e - d.a) / 2.0, mid = (d.a + e) / 2.0;
        std::array<double, 3> R{}, Q{};
        for (std::size_t g = 0; g < kGaussPoint.size(); ++g) {
            const double xi = mid + half * kGaussPoint[g];
            const double w = half * kGaussWeight[g];
            for (int k = 0; k < 3; ++k) {
                const double p = w * intensity(d, k, xi);
                R[k] += p;
                Q[k] += p * (xi - x[m]);
            }
        }
        s[0][m] += R[0];
        s[1][m] += R[1];
        s[2][m] += R[2];
        s[5][m] += Q[1];
        s[4][m] -= Q[2];
    }
}

bool addStationForces(const MemberLoadRecord& record, double L, const std::vector<double>& x, StationForces& s) {
    EndForces check;
    if (!fixedEndForces(record, L, check))
        return false;
    MemberLoadRecord r = record;
    if (r.kind == 1 || r.kind == 2)
        clampPosition(r.value[0], L);
    if (r.kind == 1)
        TinhMCDiemLuc(r, x, s);
    else if (r.kind == 2)
        TinhMCMomen(r, x, s);
    else
        TinhMCPhanBo(r, L, x, s);
    return true;
}

void loadResultant(const MemberLoadRecord& record, double L, std::array<double, 3>& resultant,
                   std::array<double, 3>& moment) {
    resultant.fill(0.0);
    moment.fill(0.0);
    // Every load as seen from a station at the start (x = 0) with all of it included: evaluate the
    // station sums at the far end and carry the moment back to the start.
    StationForces s;
    for (auto& v : s)
        v.assign(1, 0.0);
    const std::vector<double> end{L};
    if (!addStationForces(record, L, end, s))
        return;
    resultant = {s[0][0], s[1][0], s[2][0]};
    // Moments were taken about the point at L; about the start: M0 = ML + (L, 0, 0) x F.
    moment = {s[3][0], s[4][0] - L * resultant[2], s[5][0] + L * resultant[1]};
}

} // namespace kp::solver
