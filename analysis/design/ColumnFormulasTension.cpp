// Rectangular members in eccentric tension, symmetric and unsymmetric steel. TCVN 356-2005 and TCVN 5574-91
// use the same equilibrium here, so the 356 and 5574 routines give the same results.
#include "analysis/design/TzkFormulas.h"

#include <algorithm>
#include <cmath>

using namespace kp::design;

namespace {

// A ratio within this of μmin counts as the minimum (fraction).
constexpr double kMinimumRatioTolerance = 1e-7;

struct TensionInput {
    double Rs, Rb;       // T/m²
    double xi0;          // ξR (356) or α0 (5574)
    double b, h, a1, a2; // m
    double muMin, muMax; // fractions
    double N, M;         // T, T·m
};

struct TensionResult {
    double Fa1 = 0.0, Fa2 = 0.0; // m²
    double mu1 = 0.0, mu2 = 0.0;
    std::string_view remark = kTextDat;
};

// Faces: the tension steel (cover aT) lies on the side the moment pulls; aO is the other face.
struct TensionGeometry {
    double aT, aO, h0; // m
};

TensionGeometry geometryOf(const TensionInput& in) {
    TensionGeometry g;
    g.aT = in.M > 0.0 ? in.a1 : in.a2;
    g.aO = in.M > 0.0 ? in.a2 : in.a1;
    g.h0 = in.h - g.aT;
    return g;
}

// Failed geometry (a cover that leaves no depth, or no lever arm between the two faces): "P.H".
bool hasNoLeverArm(const TensionInput& in, const TensionGeometry& g) {
    return g.h0 < 0.0 || in.h - g.aO < 0.0 || !(g.h0 - g.aO > 0.0);
}

void classify(const TensionInput& in, TensionResult& r) {
    r.mu1 = r.Fa1 / (in.b * (in.h - in.a2));
    r.mu2 = r.Fa2 / (in.b * (in.h - in.a1));
    if (r.mu1 > in.muMax || r.mu2 > in.muMax)
        r.remark = kTextX;
    if (std::fabs(r.mu1 - in.muMin) < kMinimumRatioTolerance && std::fabs(r.mu2 - in.muMin) < kMinimumRatioTolerance)
        r.remark = kTextCT;
}

// The common start of both forms; returns true when the result is final already.
bool startTension(const TensionInput& in, const TensionGeometry& g, double N, TensionResult& r) {
    if (hasNoLeverArm(in, g)) {
        r.mu1 = r.mu2 = 1.0;
        r.remark = kTextPHDot;
        return true;
    }
    if (N == 0.0) {
        r.Fa1 = in.muMin * in.b * g.h0;
        r.Fa2 = in.muMin * in.b * (in.h - g.aO);
        r.mu1 = r.mu2 = in.muMin;
        r.remark = kTextCT;
        return true;
    }
    return false;
}

TensionResult designSymmetric(const TensionInput& in) {
    TensionResult r;
    const double N = std::fabs(in.N);
    const TensionGeometry g = geometryOf(in);
    if (startTension(in, g, N, r))
        return r;
    const double AminT = in.muMin * in.b * g.h0;
    const double AminO = in.muMin * in.b * (in.h - g.aO);

    // TCVN 356-2005 §6.2.2 (eccentric tension): with As = A's the equilibrium Rs·As − Rsc·A's − Rb·b·x = N
    // leaves no compression zone (x < 0 ≤ 2a'), so the steel follows from moments about the other face:
    //   N·e' = Rs·As·(h0 − a'),  e' = e0 + h/2 − a'.
    // The same holds when N lies between the faces. Axial tension (e0 = 0) gives N/(2·Rs) for equal covers.
    const double e0 = std::fabs(in.M / N);
    const double ePrime = in.M == 0.0 ? 0.0 : in.h / 2.0 + e0 - g.aO;
    const double As = in.M == 0.0 ? N / in.Rs / 2.0 : N * ePrime / (in.Rs * (g.h0 - g.aO));

    const double AT = std::max(As, AminT);
    const double AO = std::max(As, AminO);
    r.Fa1 = in.M > 0.0 ? AO : AT;
    r.Fa2 = in.M > 0.0 ? AT : AO;
    classify(in, r);
    return r;
}

TensionResult designUnsymmetric(const TensionInput& in) {
    TensionResult r;
    const double N = std::fabs(in.N);
    const TensionGeometry g = geometryOf(in);
    if (startTension(in, g, N, r))
        return r;
    const double AminT = in.muMin * in.b * g.h0;
    const double AminO = in.muMin * in.b * (in.h - g.aO);
    const double z = g.h0 - g.aO; // lever arm between the two faces, m

    const double e0 = std::fabs(in.M / N);
    double A = 0.0;      // steel at the tension face, m²
    double APrime = 0.0; // steel at the other face, m²
    if (in.M == 0.0) {
        A = APrime = N / in.Rs / 2.0;
    } else if (e0 > in.h / 2.0 - g.aT) {
        // Large eccentricity (N outside the faces), compression zone at its limit x = ξ·h0:
        //   N·e = αR·Rb·b·h0² + Rsc·A's·z,  Rs·As = N + ξ·Rb·b·h0 + Rsc·A's,  e = e0 − h/2 + aT.
        const double alphaR = in.xi0 * (1.0 - 0.5 * in.xi0);
        APrime = (N * (e0 - in.h / 2.0 + g.aT) - alphaR * in.Rb * in.b * g.h0 * g.h0) / (in.Rs * z);
        A = (in.Rs * APrime + in.xi0 * in.Rb * in.b * g.h0 + N) / in.Rs;
    } else {
        // Small eccentricity (N between the faces): moments about each face, lever arm z = h0 − a'.
        A = N * (in.h / 2.0 + e0 - g.aO) / (in.Rs * z);
        APrime = N * (in.h / 2.0 - e0 - g.aT) / (in.Rs * z);
    }
    r.Fa1 = std::max(A, AminT);
    r.Fa2 = std::max(APrime, AminO);
    classify(in, r);
    return r;
}

void writeResult(const TensionResult& r, double& Fa1, double& Fa2, double& Muy1, double& Muy2, std::string& Remark) {
    Fa1 = r.Fa1;
    Fa2 = r.Fa2;
    Muy1 = r.mu1;
    Muy2 = r.mu2;
    Remark = std::string(r.remark);
}

} // namespace

void ThepCotCNKeoDx356(double Rs, double /*Es*/, double Rb, double /*Rbt*/, double /*Eb*/, double Xi0, double /*Psi*/,
                       double b, double h, double a1, double a2, double MuyMin, double MuyMax, double N, double M,
                       double& Fa1, double& Fa2, double& Muy1, double& Muy2, double& /*Spare*/, std::string& Remark) {
    writeResult(designSymmetric({Rs, Rb, Xi0, b, h, a1, a2, MuyMin, MuyMax, N, M}), Fa1, Fa2, Muy1, Muy2, Remark);
}

void ThepCotCNKeoDx5574(double Rs, double /*Es*/, double Rb, double /*Rbt*/, double /*Eb*/, double Xi0, double /*Psi*/,
                        double b, double h, double a1, double a2, double MuyMin, double MuyMax, double N, double M,
                        double& Fa1, double& Fa2, double& Muy1, double& Muy2, double& /*Spare*/, std::string& Remark) {
    writeResult(designSymmetric({Rs, Rb, Xi0, b, h, a1, a2, MuyMin, MuyMax, N, M}), Fa1, Fa2, Muy1, Muy2, Remark);
}

void ThepCotCNKeoKhongDx356(double Rs, double /*Es*/, double Rb, double /*Rbt*/, double /*Eb*/, double Xi0,
                            double /*Psi*/, double b, double h, double a1, double a2, double MuyMin, double MuyMax,
                            double N, double M, double& Fa1, double& Fa2, double& Muy1, double& Muy2, double& /*Spare*/,
                            std::string& Remark) {
    writeResult(designUnsymmetric({Rs, Rb, Xi0, b, h, a1, a2, MuyMin, MuyMax, N, M}), Fa1, Fa2, Muy1, Muy2, Remark);
}

void ThepCotCNKeoKhongDx5574(double Rs, double /*Es*/, double Rb, double /*Rbt*/, double /*Eb*/, double Xi0,
                             double /*Psi*/, double b, double h, double a1, double a2, double MuyMin, double MuyMax,
                             double N, double M, double& Fa1, double& Fa2, double& Muy1, double& Muy2,
                             double& /*Spare*/, std::string& Remark) {
    writeResult(designUnsymmetric({Rs, Rb, Xi0, b, h, a1, a2, MuyMin, MuyMax, N, M}), Fa1, Fa2, Muy1, Muy2, Remark);
}
