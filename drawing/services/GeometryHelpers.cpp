/*
 * Plane geometry on raw doubles, built up in layers. KhoangCachHaiDiem gives lengths,
 * DiemLechTuCuoiDoan uses it to walk back along a segment and then leaves the sideways step to
 * DiemDichVuongGoc, and the remaining tests stand alone. Nothing is kept between calls; results
 * come back through the return value or reference arguments. Degenerate input (parallel lines,
 * coinciding points, an outline without corners) is caught before it can cause a division by zero.
 */
#include "drawing/services/GeometryHelpers.h"

#include "shared/util/ChuoiSo.h"

#include <cmath>

namespace kp::drawing {

namespace {

// A value as its fixed-point text with 5 decimals reads back.
double round5(double v) {
    // Text that cannot be parsed back falls through to the unrounded value, so the caller still
    // gets a usable number.
    double out = 0;
    return parseNumber(SoSangChuoi(5, v), out) ? out : v;
}

bool inUnitRange(double u) { return u >= -0.0001 && u <= 1.0001; }

} // namespace

double KhoangCachHaiDiem(double x1, double y1, double x2, double y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

bool DiemThuocDoan(double px, double py, double x1, double y1, double x2, double y2) {
    const double t1 = (px - x1) * (px - x2);
    const double t2 = (py - y1) * (py - y2);
    // The cross product equals the distance from the line times the segment's length, so the
    // tolerated distance shrinks with length: 0.0001 for a segment 10 long.
    const double c = (x2 - x1) * (y1 - py) - (y2 - y1) * (x1 - px);
    return t1 <= 0.001 && t2 <= 0.001 && std::fabs(c) <= 0.001;
}

bool GiaoDiemHaiDoan(double& x, double& y, std::uint8_t mode, double x1, double y1, double x2, double y2, double x3,
                     double y3, double x4, double y4) {
    const double D = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
    if (D == 0) {
        return false;
    }
    double ua = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / D;
    double ub = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / D;
    // The crossing uses the unrounded parameter; rounding below affects only the range test. x and
    // y are therefore written even when the mode then rejects the crossing.
    x = x1 + ua * (x2 - x1);
    y = y1 + ua * (y2 - y1);
    ua = round5(ua);
    ub = round5(ub);
    switch (mode) {
    case 0:
        return inUnitRange(ua) && inUnitRange(ub);
    case 1:
        return inUnitRange(ub);
    case 2:
        return inUnitRange(ua);
    case 3:
        return true;
    default:
        return false;
    }
}

void DiemDichVuongGoc(const KToaDoDiem& A, const KToaDoDiem& B, KToaDoDiem& result, float d) {
    if (std::fabs(A.X - B.X) < 0.0001 && std::fabs(A.Y - B.Y) < 0.0001) {
        result.X = A.X;
        result.Y = A.Y;
        return;
    }
    const double dx = B.X - A.X;
    const double dy = B.Y - A.Y;
    const double f = static_cast<float>(d / std::sqrt(dx * dx + dy * dy));
    result.X = B.X - dy * f;
    result.Y = B.Y + dx * f;
}

void DiemLechTuCuoiDoan(const KToaDoDiem& P1, const KToaDoDiem& P2, KToaDoDiem& result, double a, double b) {
    const double len = KhoangCachHaiDiem(P1.X, P1.Y, P2.X, P2.Y);
    if (len == 0) {
        result.X = P2.X;
        result.Y = P2.Y;
        return;
    }
    const double ux = (P2.X - P1.X) / len;
    const double uy = (P2.Y - P1.Y) / len;
    const KToaDoDiem Q{P2.X - a * ux, P2.Y - a * uy, 0};
    // Q0 lies 5 units behind Q only to give the sideways step a direction. With P1 (0,0), P2
    // (100,0), a = 10 and b = 3, Q is (90,0), Q0 is (85,0) and the result is about (90,3).
    const KToaDoDiem Q0{P2.X - (a + 5) * ux, P2.Y - (a + 5) * uy, 0};
    DiemDichVuongGoc(Q0, Q, result, static_cast<float>(b));
}

bool DiemTrongOSan(const KToaDoDiem& P, const KOSan& O) {
    const auto& v = O.CacDinhOSan;
    bool inside = false;
    const std::size_t n = v.size();
    // With no corners n - 1 wraps around, but the loop body never runs and the answer is false.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const KToaDoDiem& Vi = v[i];
        const KToaDoDiem& Vj = v[j];
        // The half-open test counts a corner shared by two edges once and skips horizontal edges,
        // so the division below never has a zero divisor.
        if ((Vi.Y <= P.Y && P.Y < Vj.Y) || (Vj.Y <= P.Y && P.Y < Vi.Y)) {
            if (Vi.X + (Vj.X - Vi.X) * (P.Y - Vi.Y) / (Vj.Y - Vi.Y) > P.X) {
                inside = !inside;
            }
        }
    }
    return inside;
}

} // namespace kp::drawing
