// Rectangular columns in biaxial eccentric compression: the equivalent uniaxial moment method
// M = M2 + m0·M1·h/b (the approximate method of the Vietnamese column-design handbooks, in the manner of
// BS 8110-1 §3.8.4.5), with η of each direction by TCVN 356-2005 §6.2.2.15 in its simplified form.
#include "analysis/design/TzkFormulas.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace kp::design;

namespace {

// A ratio within this of μmin counts as the minimum (fraction).
constexpr double kMinimumRatioTolerance = 1e-5;

// Magnified moment N·e0·η of one direction (T·m), or nothing when N reaches the critical force.
//   depth: side in the plane of bending, width: the other side, L: length, l0: effective length (m);
//   N: T; M: T·m (magnitude); Eb: T/m².
std::optional<double> magnifiedMoment(double Eb, double depth, double width, double L, double l0, double N, double M) {
    const double ea = std::max(depth / 30.0, L / 600.0); // TCVN 356-2005 §4.2.12
    const double e0 = M / N + ea;
    double eta = 1.0;
    if (l0 / depth > 7.0) {
        // Ncr = 2.5·Eb·I·(0.2·e0 + 1.05·h)/(1.5·e0 + h)/l0², I = b·h³/12.
        const double I = width * depth * depth * depth / 12.0;
        const double Ncr = 2.5 * Eb * I * (0.2 * e0 + 1.05 * depth) / (1.5 * e0 + depth) / (l0 * l0);
        if (!(N < Ncr))
            return std::nullopt;
        eta = 1.0 / (1.0 - N / Ncr);
    }
    return N * e0 * eta;
}

void designBiaxial(double Rs, double Rb, double Eb, double xi0, double psi, double Cx, double Cy, double L, double a,
                   double N, double Mx, double My, double muMin, double muMax, double& Fa, double& Muy,
                   std::string& Remark) {
    Remark = std::string(kTextDat);
    const double l0 = psi * L;
    Fa = muMin * Cx * Cy;
    N = std::fabs(N);
    Mx = std::fabs(Mx);
    My = std::fabs(My);

    if (N == 0.0 || psi == 0.0) {
        Muy = muMin;
        Remark = std::string(kTextCT);
        return;
    }
    // Both sides need an effective depth and a lever arm h − 2a between the faces.
    if (!(Cx - 2.0 * a > 0.0) || !(Cy - 2.0 * a > 0.0)) {
        Remark = std::string(kTextPH);
        return;
    }

    const std::optional<double> MxStar = magnifiedMoment(Eb, Cx, Cy, L, l0, N, Mx);
    const std::optional<double> MyStar = magnifiedMoment(Eb, Cy, Cx, L, l0, N, My);
    if (!MxStar || !MyStar) {
        Fa = 0.0;
        Muy = 0.0;
        Remark = std::string(kTextPH);
        return;
    }
    // The direction with the larger M*/depth governs: its depth is h, its moment M2.
    const bool yGoverns = *MxStar / Cx <= *MyStar / Cy;
    const double h = yGoverns ? Cy : Cx;
    const double b = yGoverns ? Cx : Cy;
    const double M2 = yGoverns ? *MyStar : *MxStar;
    const double M1 = yGoverns ? *MxStar : *MyStar;

    const double h0 = h - a;
    const double x1 = N / (Rb * b);
    const double m0 = x1 <= h0 ? 1.0 - 0.6 * x1 / h0 : 0.4;
    const double M = M2 + m0 * M1 * h / b; // equivalent uniaxial moment, T·m
    const double e0 = M / N;

    // Small eccentricity (x1 ≥ ξ0·h0): x = (ξ0 + (1 − ξ0)/(1 + 50·ε0²))·h0, but not above x1, the depth
    // of the large-eccentricity case. At x1 = ξ0·h0 the formula gives more than x1 and the area would drop
    // as N crosses the limit; a smaller x only takes concrete credit away (x ≤ h0), so the area stays on the
    // safe side and follows N without a step.
    double x = x1;
    if (x1 >= xi0 * h0) {
        const double eps0 = e0 / h0;
        x = std::min(x1, (xi0 + (1.0 - xi0) / (1.0 + 50.0 * eps0 * eps0)) * h0);
    }
    // Steel spread around the perimeter: As,tot = [N·e − Rb·b·x·(h0 − x/2)]/(k·Rs·(h0 − a)), k = 0.4.
    const double Ast = 2.5 * (N * (e0 + h / 2.0 - a) - Rb * b * x * (h0 - x / 2.0)) / (Rs * (h - 2.0 * a));
    if (Ast > Fa) {
        Fa = Ast;
        Muy = Fa / (Cx * Cy);
    } else {
        Muy = muMin;
    }
    if (std::fabs(Muy - muMin) < kMinimumRatioTolerance)
        Remark = std::string(kTextCT);
    if (Muy > muMax)
        Remark = std::string(kTextX);
}

} // namespace

void ThepCotCNNenLechTamXien356(double Rs, double /*Es*/, double Rb, double /*Rbt*/, double Eb, double Xi0, double Psi,
                                double Cx, double Cy, double L, double a, double N, double Mx, double My, double MuyMin,
                                double MuyMax, double& Fa, double& Muy, double& /*Spare*/, std::string& Remark) {
    designBiaxial(Rs, Rb, Eb, Xi0, Psi, Cx, Cy, L, a, N, Mx, My, MuyMin, MuyMax, Fa, Muy, Remark);
}

void ThepCotCNNenLechTamXien5574(double Rs, double /*Es*/, double Rb, double /*Rbt*/, double Eb, double Xi0, double Psi,
                                 double Cx, double Cy, double L, double a, double N, double Mx, double My,
                                 double MuyMin, double MuyMax, double& Fa, double& Muy, double& /*Spare*/,
                                 std::string& Remark) {
    designBiaxial(Rs, Rb, Eb, Xi0, Psi, Cx, Cy, L, a, N, Mx, My, MuyMin, MuyMax, Fa, Muy, Remark);
}
