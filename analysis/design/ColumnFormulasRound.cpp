// Round columns in compression with bars spread on a circle: the strength of circular sections of
// SNiP 2.03.01-84* §3.22 (the basis of TCVN 356-2005 §6.2.2), η by TCVN 356-2005 §6.2.2.15 or by Nth of
// TCVN 5574-91. Members without moment are designed with the accidental eccentricity like the others.
#include "analysis/design/FormulaCommon.h"
#include "analysis/design/TzkFormulas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

using namespace kp::design;

namespace {

enum class DesignCode { Tcvn356, Tcvn5574 };

constexpr double kPi = std::numbers::pi;
// Largest steel ratio of a round column, fraction of the core area π(R − a)².
constexpr double kRoundMaxRatio = 0.035;
// A ratio within this of μmin counts as the minimum (fraction).
constexpr double kMinimumRatioTolerance = 1e-5;
// Convergence of the relative compression angle ξ and of the axial area (relative).
constexpr double kXiTolerance = 1e-4;
constexpr double kAxialRelativeTolerance = 1e-4;

struct RoundInput {
    DesignCode code;
    double Rs, Es, Rb, Eb; // T/m²
    double psi;            // effective-length factor
    double R, L, a;        // m
    double Nl, Ml, N, M;   // T, T·m (magnitudes; Ml signed against M)
    double muMin;          // fraction
};

// η of the eccentricity, or nothing when N reaches the critical force.
std::optional<double> amplification(const RoundInput& in, double l0, double e0) {
    double Ncr = 0.0;
    if (in.code == DesignCode::Tcvn356) {
        // TCVN 356-2005 §6.2.2.15: no buckling for l0/i ≤ 14, i = R/2, i.e. l0/R ≤ 7; simplified
        // Ncr = 2.5·Eb·I·(2.1·R + 0.2·e0)/(2·R + 1.5·e0)/l0², I = π·R⁴/4.
        if (!(l0 / in.R > 7.0))
            return 1.0;
        const double I = kPi * std::pow(in.R, 4) / 4.0;
        Ncr = 2.5 * in.Eb * I * (2.1 * in.R + 0.2 * e0) / (2.0 * in.R + 1.5 * e0) / (l0 * l0);
    } else {
        // TCVN 5574-91: S by e0 against the diameter, Kdh ≥ 1, Nth = 6.4·[Ea·Ja + S·Eb·J/Kdh]/l0².
        double S;
        if (e0 < 0.1 * in.R)
            S = 0.84;
        else if (e0 > 10.0 * in.R)
            S = 0.122;
        else
            S = 0.1 + 0.11 / (0.1 + e0 / (2.0 * in.R));
        const double Kdh = std::max(1.0 + (in.Ml + in.Nl * in.R) / (in.M + in.N * in.R), 1.0);
        const double Js = in.muMin * kPi * std::pow(in.R - in.a, 4);
        Ncr = 6.4 * (in.Es * Js + S / Kdh * in.Eb * kPi * std::pow(in.R, 4) / 4.0) / (l0 * l0);
    }
    if (!(in.N < Ncr))
        return std::nullopt;
    return 1.0 / (1.0 - in.N / Ncr);
}

// Relative angle ξ of the compression zone by fixed-point iteration from 0; nothing when it does not settle.
//   numeratorSteel, denominatorSteel: the steel terms of the equation (T).
std::optional<double> solveXi(double N, double RbA, double numeratorSteel, double denominatorSteel) {
    double xi = 0.0;
    for (int pass = 0; pass < formula::kMaxFixedPointPasses; ++pass) {
        const double next =
            (numeratorSteel + RbA * std::sin(2.0 * kPi * xi) / (2.0 * kPi) + N) / (denominatorSteel + RbA);
        const bool settled = std::isfinite(next) && std::fabs(next - xi) <= kXiTolerance;
        xi = next;
        if (settled)
            return xi;
    }
    return std::nullopt;
}

struct RoundResult {
    double Fa = 0.0, mu = 0.0, eta = 0.0;
    bool writeEta = true;
    std::string_view remark = kTextDat;
};

RoundResult failed() {
    RoundResult r;
    r.mu = 1.0;
    r.remark = kTextPHDot;
    return r;
}

RoundResult designRound(RoundInput in) {
    RoundResult r;
    in.Nl = std::fabs(in.Nl);
    in.N = std::fabs(in.N);
    in.Ml = in.Ml * in.M < 0.0 ? -std::fabs(in.Ml) : std::fabs(in.Ml);
    in.M = std::fabs(in.M);
    const double l0 = in.psi * in.L;
    const double rs = in.R - in.a; // radius of the bar circle, m
    const double Ac = kPi * rs * rs;
    const double Amin = in.muMin * Ac;
    const double Amax = kRoundMaxRatio * Ac;
    r.Fa = Amin;

    if (in.N == 0.0 || in.psi == 0.0) {
        r.mu = in.muMin;
        r.writeEta = false;
        r.remark = kTextCT;
        return r;
    }
    if (!(rs > 0.0)) {
        RoundResult f = failed();
        f.writeEta = false;
        return f;
    }

    const double A = kPi * in.R * in.R;
    double step = (Amax - Amin) / 100.0;
    if (!(step > 0.0))
        step = Amax / 100.0; // μmin at or above the largest ratio still needs a positive step
    // Accidental eccentricity D/25, at least 2 cm; by TCVN 356-2005 §4.2.12 also at least L/600. Every
    // member gets it, with a moment or without, so a moment tending to zero tends to the moment-free result.
    double ea = 2.0 * in.R / 25.0;
    if (in.code == DesignCode::Tcvn356)
        ea = std::max(ea, in.L / 600.0);
    if (ea < 0.02)
        ea = 0.02;
    const double e0 = in.M / in.N + ea;

    const std::optional<double> eta = amplification(in, l0, e0);
    if (!eta)
        return failed();
    r.eta = *eta;
    // SNiP 2.03.01-84* §3.22: capacity of a circular section with steel spread on the circle; the area
    // grows in steps of 1 % of (Amax − Amin) and the loop ends one step above the first adequate area.
    // A steel area beyond the whole concrete section means the section cannot carry N.
    const double RbA = in.Rb * A;
    double Fa = Amin;
    bool adequate = false;
    while (!adequate) {
        if (Fa > A)
            return failed();
        std::optional<double> xi;
        double phiS = 0.0;
        if (in.N <= 0.77 * RbA + 0.645 * in.Rs * Fa) {
            xi = solveXi(in.N, RbA, in.Rs * Fa, 2.55 * in.Rs * Fa);
            if (xi)
                phiS = std::min(1.6 * (1.0 - 1.55 * *xi) * *xi, 1.0);
        } else {
            xi = solveXi(in.N, RbA, 0.0, in.Rs * Fa);
        }
        if (!xi)
            return failed();
        const double s = std::sin(kPi * *xi);
        const double capacity = 0.67 * RbA * in.R * s * s * s / kPi + in.Rs * Fa * rs * (s / kPi + phiS); // T·m
        adequate = in.N * e0 * *eta <= capacity;
        Fa += step;
    }

    if (in.code == DesignCode::Tcvn5574) {
        // TCVN 5574-91 for an axially loaded member, N ≤ φ·(Rn·(F − Fa) + R'a·Fa) with φ by l0/D, is a floor
        // for every moment: a moment never lets a member have less steel than the same member without it.
        const double phi = formula::bucklingFactorRound(l0 / (2.0 * in.R));
        double axial = 0.0;
        bool settled = false;
        for (int pass = 0; pass < formula::kMaxFixedPointPasses && !settled; ++pass) {
            const double previous = axial;
            axial = (in.N / phi - in.Rb * (A - axial)) / in.Rs;
            if (axial < Amin)
                axial = Amin;
            settled = std::isfinite(axial) && std::fabs(axial - previous) <= kAxialRelativeTolerance * std::fabs(axial);
        }
        if (!settled)
            return failed();
        Fa = std::max(Fa, axial);
    }
    r.Fa = Fa;
    r.mu = r.Fa / Ac;
    if (std::fabs(r.mu - in.muMin) < kMinimumRatioTolerance)
        r.remark = kTextCT;
    if (r.mu > kRoundMaxRatio)
        r.remark = kTextX;
    return r;
}

void writeResult(const RoundResult& r, double& Fa, double& Muy, double& Eta, std::string& Remark) {
    Fa = r.Fa;
    Muy = r.mu;
    if (r.writeEta)
        Eta = r.eta;
    Remark = std::string(r.remark);
}

} // namespace

void ThepCotTron356(double Rs, double Es, double Rb, double /*Rbt*/, double Eb, double Psi, double R, double L,
                    double a, double Nl, double Ml, double N, double M, double MuyMin, double /*MuyMaxUnused*/,
                    double& Fa, double& Muy, double& Eta, std::string& Remark) {
    writeResult(designRound({DesignCode::Tcvn356, Rs, Es, Rb, Eb, Psi, R, L, a, Nl, Ml, N, M, MuyMin}), Fa, Muy, Eta,
                Remark);
}

void ThepCotTron5574(double Rs, double Es, double Rb, double /*Rbt*/, double Eb, double Psi, double R, double L,
                     double a, double Nl, double Ml, double N, double M, double MuyMin, double /*MuyMaxUnused*/,
                     double& Fa, double& Muy, double& Eta, std::string& Remark) {
    writeResult(designRound({DesignCode::Tcvn5574, Rs, Es, Rb, Eb, Psi, R, L, a, Nl, Ml, N, M, MuyMin}), Fa, Muy, Eta,
                Remark);
}
