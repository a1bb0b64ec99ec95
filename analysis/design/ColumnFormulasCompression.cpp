// Rectangular columns in eccentric compression with symmetric steel, TCVN 356-2005 and TCVN 5574-91.
// Both codes: the equilibrium of the section with the stress of the far steel for small eccentricities,
// with η solved together with the steel that sets it; the accidental eccentricity in every case; the weak
// axis of a narrow section checked at every length; the code's rule for axially loaded members as a floor.
#include "analysis/design/ColumnCompressionPlane.h"
#include "analysis/design/FormulaCommon.h"
#include "analysis/design/TzkFormulas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace kp::design;
using formula::CompressionInput;
using DesignCode = formula::CompressionCode;

namespace {

// Convergence of the axial-compression area of TCVN 5574-91, m².
constexpr double kAxialAreaTolerance = 5e-8;
// A ratio within this of μmin counts as the minimum (fraction).
constexpr double kMinimumRatioTolerance = 1e-7;
// Precision of an area found by bisection: the interval is halved until it is below this, m².
constexpr double kAreaPrecision = 1e-13;
// Doublings of the first bracket before a section counts as unable to carry the forces.
constexpr int kMaxDoublings = 60;
// Slenderness l0/h (h the smaller side) up to which TCVN 356-2005 §6.2.2.16 applies to a member with only
// the accidental eccentricity; a longer member keeps the area of this slenderness as a floor.
constexpr double kAccidentalRuleSlenderness = 20.0;

struct CompressionResult {
    double Fa1 = 0.0, Fa2 = 0.0; // m²
    double mu1 = 0.0, mu2 = 0.0;
    double eta = 0.0;
    bool writeRatios = true; // false: the ratios and η are left as the caller had them
    bool writeEta = true;
    std::string_view remark = kTextDat;
};

// Writes a failed section: areas, ratios and η zero.
CompressionResult failedSection() {
    CompressionResult r;
    r.remark = kTextPH;
    return r;
}

// Least x ≥ lo with f(x) ≥ 0, for f increasing in x (−∞ where no x below some point can do: the search
// treats it as "not yet"); hi is doubled until f(hi) ≥ 0. lo when f(lo) ≥ 0; nothing when no such x is
// found. The root stays bracketed between an x that fails and one that suffices, and the bracket shrinks to
// kAreaPrecision: each step takes the secant point of the bracket where both ends have finite values (with
// the Illinois rule: the value at an end kept twice in a row is halved, so the bracket closes from both
// sides) and the midpoint where they do not, never closer than half the precision to either end.
// fLo is f(lo) when the caller has it already.
template <class F> std::optional<double> leastNonNegative(double lo, double hi, F f, std::optional<double> knownFLo = {}) {
    double fLo = knownFLo ? *knownFLo : f(lo);
    if (fLo >= 0.0)
        return lo;
    if (!(hi > lo) || !std::isfinite(hi))
        return std::nullopt;
    double fHi = f(hi);
    int doublings = 0;
    while (!(fHi >= 0.0)) {
        if (++doublings > kMaxDoublings)
            return std::nullopt;
        lo = hi;
        fLo = fHi;
        hi *= 2.0;
        fHi = f(hi);
    }
    int kept = 0; // +1: lo stayed in the last step, −1: hi stayed
    while (hi - lo > kAreaPrecision) {
        double x = 0.5 * (lo + hi);
        if (std::isfinite(fLo) && std::isfinite(fHi) && fHi > fLo)
            x = hi - fHi * (hi - lo) / (fHi - fLo);
        x = std::clamp(x, lo + 0.5 * kAreaPrecision, hi - 0.5 * kAreaPrecision);
        if (!(x > lo && x < hi))
            break; // no double left between them
        const double fx = f(x);
        if (fx >= 0.0) {
            hi = x;
            fHi = fx;
            if (kept == 1)
                fLo *= 0.5;
            kept = 1;
        } else {
            lo = x;
            fLo = fx;
            if (kept == -1)
                fHi *= 0.5;
            kept = -1;
        }
    }
    return hi;
}

// Amplification factor η of the eccentricity, or nothing when N reaches the critical force.
//   e0: eccentricity with its accidental part, m; mu: steel ratio of one face, Fa/(b·h); h0: m;
//   aT: cover of the tension steel, m; Mabs, MlRel: |M| and the long-term moment signed against M, T·m; N, Nl: T.
std::optional<double> amplification(const CompressionInput& in, double N, double Nl, double e0, double mu, double h0,
                                    double aT, double Mabs, double MlRel) {
    const double l0 = in.psi * in.L;
    const double I = in.b * in.h * in.h * in.h / 12.0;                                    // m⁴
    const double Is = 2.0 * mu * in.b * h0 * (in.h / 2.0 - in.a1) * (in.h / 2.0 - in.a2); // m⁴
    double Ncr = 0.0;
    if (in.code == DesignCode::Tcvn356) {
        // TCVN 356-2005 §6.2.2.15: no buckling for l0/h ≤ 4 (l0/i ≤ 14).
        if (l0 / in.h <= 4.0)
            return 1.0;
        // φl = 1 + β·M1l/M1 ≤ 1 + β (β = 1, heavy concrete), moments about the tension steel:
        // M1 = |M| + N·(h/2 − aT), M1l = Ml + Nl·(h/2 − aT); the long-term part never stiffens: φl ≥ 1.
        const double y = in.h / 2.0 - aT;
        const double M1 = Mabs + N * y;
        const double M1l = MlRel + Nl * y;
        const double phiL = std::clamp(1.0 + M1l / M1, 1.0, 2.0);
        // δe = e0/h, not less than δe,min = 0.5 − 0.01·l0/h − 0.01·Rb (Rb in MPa).
        const double deltaEMin = 0.5 - 0.01 * l0 / in.h - 0.01 * (in.Rb / 100.0);
        const double deltaE = std::max(e0 / in.h, deltaEMin);
        Ncr = 6.4 * in.Eb / (l0 * l0) * (I / phiL * (0.11 / (0.1 + deltaE) + 0.1) + (in.Es / in.Eb) * Is);
    } else {
        // TCVN 5574-91: Nth = 6.4/l0²·[S·Eb·J/Kdh + Ea·Ja], S by the eccentricity,
        // Kdh = 1 + (Mdh + Ndh·h/2)/(M + N·h/2) ≥ 1.
        double S;
        if (e0 < 0.05 * in.h)
            S = 0.84;
        else if (e0 > 5.0 * in.h)
            S = 0.122;
        else
            S = 0.11 / (0.1 + e0 / in.h) + 0.1;
        const double Kdh = std::max(1.0 + (MlRel + Nl * in.h / 2.0) / (Mabs + N * in.h / 2.0), 1.0);
        Ncr = 6.4 * (in.Es * Is + S / Kdh * in.Eb * I) / (l0 * l0);
    }
    // η = 1/(1 − N/Ncr) has meaning only below the critical force.
    if (!(N < Ncr))
        return std::nullopt;
    return 1.0 / (1.0 - N / Ncr);
}

// Steel of one face (m², before the minimum) that lets the section carry N at the eccentricity etaE0 (m)
// from its centre, by the equilibrium of the section (TCVN 356-2005 §6.2.2, SNiP 2.03.01-84* §3.20, the
// same for TCVN 5574-91 with α0 in place of ξR); Rsc = Rs. Nothing when no area makes the section work.
//   h0 = h − aT: effective depth to the tension (least compressed) steel; aC: cover of the compressed steel.
std::optional<double> requiredFace(const CompressionInput& in, double N, double etaE0, double h0, double aT,
                                   double aC) {
    const double xiR = in.xi0;
    const double Zs = h0 - aC;                          // lever arm between the two faces, m
    const double e = etaE0 + in.h / 2.0 - aT;           // from N to the tension steel, m
    const double ePrime = etaE0 - in.h / 2.0 + aC;      // from N to the compressed steel, m
    const double x1 = N / (in.Rb * in.b);               // compressed depth with As = A's, both at Rs, m
    if (x1 <= 2.0 * aC)
        // Compression zone within the compressed steel: moments about that steel.
        return N * ePrime / (in.Rs * Zs);
    if (x1 <= xiR * h0)
        // Large eccentricity: N·e = Rb·b·x·(h0 − x/2) + Rsc·A's·(h0 − a').
        return N * (e - h0 + x1 / 2.0) / (in.Rs * Zs);
    if (!(xiR < 1.0))
        return std::nullopt;

    // Small eccentricity, x > ξR·h0: the far steel has the stress σs = (2·(1 − ξ)/(1 − ξR) − 1)·Rs,
    // −Rsc ≤ σs ≤ Rs, and the compressed depth is at most h. For a symmetric area Fa of each face
    //   N = Rb·b·x + Rsc·Fa − σs·Fa,   carried when N·e ≤ Rb·b·x·(h0 − x/2) + Rsc·Fa·(h0 − a').
    // With ξR ≤ ξ ≤ 1 the first gives ξ = (N + k·Fa·ξR)/(Rb·b·h0 + k·Fa), k = 2·Rs/(1 − ξR); past ξ = 1
    // σs = −Rsc and x = (N − 2·Rs·Fa)/(Rb·b). The moment the section carries grows with Fa, so the
    // required area is the least Fa that carries N·e.
    const double k = 2.0 * in.Rs / (1.0 - xiR);
    const double RbB = in.Rb * in.b;
    const auto reserve = [&](double Fa) {
        double x = (N + k * Fa * xiR) / (RbB * h0 + k * Fa) * h0;
        if (x > h0) {
            x = (N - 2.0 * in.Rs * Fa) / RbB;
            if (x > in.h)
                return -std::numeric_limits<double>::infinity(); // N beyond the whole section in compression
        }
        return RbB * x * (h0 - x / 2.0) + in.Rs * Fa * Zs - N * e; // T·m
    };
    return leastNonNegative(0.0, std::max(N * e / (in.Rs * Zs), N / (2.0 * in.Rs)), reserve);
}

// Steel of one face (m²) of a member with only the accidental eccentricity by TCVN 356-2005 §6.2.2.16:
// N ≤ φ·(Rb·A + Rsc·As,tot), φ = φb + 2·(φsb − φb)·αs ≤ φsb, αs = Rsc·As,tot/(Rb·A), As,tot = 2·Fa; λ = l0/h
// with h the smaller side. The rule is the code's for λ ≤ 20; a longer member keeps the area it gives at
// λ = 20 as a floor (the weak axis is then designed by the general method as well), so that the area never
// falls as the member gets longer.
double accidentalEccentricityFace356(const CompressionInput& in, double N, double Nl) {
    const double side = std::min(in.b, in.h);
    const double lambda = std::min(in.psi * in.L / side, kAccidentalRuleSlenderness);
    const double phiB = formula::concreteBucklingFactor356(lambda, Nl / N);
    const double phiSb = std::max(formula::steelBucklingFactor356(lambda, Nl / N), phiB);
    const double RbA = in.Rb * in.b * in.h; // T
    if (N <= phiB * RbA)
        return 0.0;
    // S = Rsc·As,tot. Where φ reaches φsb (αs ≥ 1/2): S = N/φsb − Rb·A. Below it
    // (φb + 2·Δ·S/(Rb·A))·(Rb·A + S) = N with Δ = φsb − φb, a quadratic in S.
    const double delta = phiSb - phiB;
    double S = N / phiSb - RbA;
    if (delta > 0.0 && S < 0.5 * RbA) {
        const double qa = 2.0 * delta / RbA;
        const double qb = phiB + 2.0 * delta;
        const double qc = phiB * RbA - N;
        S = (-qb + std::sqrt(qb * qb - 4.0 * qa * qc)) / (2.0 * qa);
    }
    return S / (2.0 * in.Rs);
}

// Steel of one face (m²) of an axially compressed member by TCVN 5574-91: N ≤ φ·(Rn·(A − Fa,t) + R'a·Fa,t),
// φ by λ = l0/b, solved for Fa,t = 2·Fa by iteration (at least aMin). Nothing when it does not settle.
std::optional<double> axialFace5574(const CompressionInput& in, double N, double aMin) {
    const double phi = formula::bucklingFactorRectangle(in.psi * in.L / in.b);
    double Fa = 0.0;
    for (int pass = 0; pass < formula::kMaxFixedPointPasses; ++pass) {
        const double previous = Fa;
        Fa = (N / phi - in.Rb * (in.b * in.h - 2.0 * Fa)) / in.Rs / 2.0;
        if (Fa < aMin)
            Fa = aMin;
        if (std::isfinite(Fa) && std::fabs(previous - Fa) < kAxialAreaTolerance)
            return Fa;
    }
    return std::nullopt;
}

} // namespace

// The general method in the plane of in.h. More steel raises the critical force and so lowers η, and a
// larger η·e0 asks for more steel: the area to spare with its own η grows with the area, and the least area
// that suffices is found by a bracketing search on the area (not by iterating η, which can bounce between
// two values or stop at the critical force of the least steel).
std::optional<formula::CompressionPlane> formula::compressionPlane(const CompressionInput& in, double aMin) {
    const double N = std::fabs(in.N);
    const double Nl = std::fabs(in.Nl);
    // Every member, with a moment or without, is designed for its eccentricity plus the accidental one:
    // TCVN 356-2005 §4.2.12 ea ≥ max(h/30, L/600); TCVN 5574-91 e'0 ≥ h/25; at least 2 cm here in both.
    // A moment that tends to zero therefore tends to the result of the member without moment.
    double ea = in.code == DesignCode::Tcvn356 ? std::max(in.h / 30.0, in.L / 600.0) : in.h / 25.0;
    if (ea < 0.02)
        ea = 0.02;
    const double e0 = std::fabs(in.M / N) + ea;
    const double aT = in.M > 0.0 ? in.a2 : in.a1; // tension (least compressed) steel
    const double aC = in.M > 0.0 ? in.a1 : in.a2; // compressed steel
    const double h0 = in.h - aT;
    const double Mabs = std::fabs(in.M);
    const double MlRel = in.Ml * in.M < 0.0 ? -std::fabs(in.Ml) : std::fabs(in.Ml);

    const auto etaWith = [&](double Fa) {
        return amplification(in, N, Nl, e0, Fa / (in.b * in.h), h0, aT, Mabs, MlRel);
    };
    // Area to spare (m²) with the η of the area itself; −∞ where N reaches the critical force or the
    // section cannot carry N at any area.
    const auto spare = [&](double Fa) {
        const std::optional<double> eta = etaWith(Fa);
        const std::optional<double> face = eta ? requiredFace(in, N, *eta * e0, h0, aT, aC) : std::nullopt;
        return face ? Fa - *face : -std::numeric_limits<double>::infinity();
    };
    std::optional<double> Fa = aMin;
    const double spareAtMin = spare(aMin);
    if (spareAtMin < 0.0) {
        // When N is not below the critical force even with the area of μmax, no allowed area makes the
        // member stable. Otherwise the search starts from that area (from aMin plus a ratio of 1 % when μmax
        // gives no more than aMin).
        const double aMax = in.muMax * in.b * h0;
        if (!etaWith(std::max(aMax, aMin)))
            return std::nullopt;
        Fa = leastNonNegative(aMin, aMax > aMin ? aMax : aMin + 0.01 * in.b * h0, spare, spareAtMin);
        if (!Fa)
            return std::nullopt;
    }
    const std::optional<double> eta = etaWith(*Fa);
    if (!eta)
        return std::nullopt;
    return CompressionPlane{*Fa, *eta};
}

namespace {

CompressionResult designCompression(const CompressionInput& in) {
    CompressionResult r;
    const double Amin1 = in.muMin * in.b * (in.h - in.a1);
    const double Amin2 = in.muMin * in.b * (in.h - in.a2);
    const double N = std::fabs(in.N);
    const double Nl = std::fabs(in.Nl);

    if (N == 0.0 || in.psi == 0.0) {
        r.Fa1 = Amin1;
        r.Fa2 = Amin2;
        r.mu1 = r.mu2 = in.muMin;
        r.writeEta = false;
        r.remark = kTextCT;
        return r;
    }
    // Both steel faces need an effective depth, and the faces a lever arm between them.
    if (!(in.h - in.a1 > 0.0) || !(in.h - in.a2 > 0.0) || !(in.h - in.a1 - in.a2 > 0.0)) {
        r.remark = kTextPH;
        r.writeRatios = false;
        r.writeEta = false;
        return r;
    }

    const std::optional<formula::CompressionPlane> plane = formula::compressionPlane(in, Amin1);
    if (!plane)
        return failedSection();
    double Fa = plane->Fa;

    // A section narrower than it is deep is also designed about its weak axis, with only the accidental
    // eccentricity, at every length; the larger area governs. (Up to l0/b = 20 the code's rule below checks
    // that axis too.)
    if (in.b < in.h) {
        if (!(in.b - in.a1 > 0.0) || !(in.b - in.a2 > 0.0) || !(in.b - in.a1 - in.a2 > 0.0))
            return failedSection();
        CompressionInput weak = in;
        std::swap(weak.b, weak.h);
        weak.M = 0.0;
        weak.Ml = 0.0;
        const std::optional<formula::CompressionPlane> weakPlane = formula::compressionPlane(weak, Amin1);
        if (!weakPlane)
            return failedSection();
        Fa = std::max(Fa, weakPlane->Fa);
    }

    // The code's own rule for a member with only the accidental eccentricity is a floor for every
    // moment: a moment never lets a member have less steel than the same member without it.
    if (in.code == DesignCode::Tcvn356) {
        Fa = std::max(Fa, accidentalEccentricityFace356(in, N, Nl));
    } else {
        const std::optional<double> axial = axialFace5574(in, N, Amin1);
        if (!axial)
            return failedSection();
        Fa = std::max(Fa, *axial);
    }

    const double h0 = in.h - (in.M > 0.0 ? in.a2 : in.a1);
    r.Fa1 = r.Fa2 = Fa;
    r.eta = plane->eta;
    r.mu1 = r.Fa1 / (in.b * h0);
    r.mu2 = r.Fa2 / (in.b * h0);
    if (r.mu1 > in.muMax || r.mu2 > in.muMax)
        r.remark = kTextX;
    if (std::fabs(r.mu1 - in.muMin) < kMinimumRatioTolerance && std::fabs(r.mu2 - in.muMin) < kMinimumRatioTolerance)
        r.remark = kTextCT;
    return r;
}

void writeResult(const CompressionResult& r, double& Fa1, double& Fa2, double& Muy1, double& Muy2, double& Eta,
                 std::string& Remark) {
    Fa1 = r.Fa1;
    Fa2 = r.Fa2;
    if (r.writeRatios) {
        Muy1 = r.mu1;
        Muy2 = r.mu2;
    }
    if (r.writeEta)
        Eta = r.eta;
    Remark = std::string(r.remark);
}

} // namespace

void ThepCotCNNenDX356(double Rs, double Es, double Rb, double /*Rbt*/, double Eb, double Xi0, double Psi, double b,
                       double h, double L, double a1, double a2, double Nl, double Ml, double N, double M,
                       double MuyMin, double MuyMax, double& Fa1, double& Fa2, double& Muy1, double& Muy2, double& Eta,
                       std::string& Remark) {
    const CompressionResult r = designCompression(
        {DesignCode::Tcvn356, Rs, Es, Rb, Eb, Xi0, Psi, b, h, L, a1, a2, Nl, Ml, N, M, MuyMin, MuyMax});
    writeResult(r, Fa1, Fa2, Muy1, Muy2, Eta, Remark);
}

void ThepCotCNNenDX5574(double Rs, double Es, double Rb, double /*Rbt*/, double Eb, double Xi0, double Psi, double b,
                        double h, double L, double a1, double a2, double Nl, double Ml, double N, double M,
                        double MuyMin, double MuyMax, double& Fa1, double& Fa2, double& Muy1, double& Muy2, double& Eta,
                        std::string& Remark) {
    const CompressionResult r = designCompression(
        {DesignCode::Tcvn5574, Rs, Es, Rb, Eb, Xi0, Psi, b, h, L, a1, a2, Nl, Ml, N, M, MuyMin, MuyMax});
    writeResult(r, Fa1, Fa2, Muy1, Muy2, Eta, Remark);
}
