// Rectangular columns in eccentric compression with symmetric steel, TCVN 356-2005 and TCVN 5574-91.
#include "analysis/design/FormulaCommon.h"
#include "analysis/design/TzkFormulas.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace kp::design;

namespace {

enum class DesignCode { Tcvn356, Tcvn5574 };

// Passes of the eccentric-compression iteration on the steel ratio before it counts as not settling.
constexpr int kMaxRatioPasses = 101;
// Convergence of the steel ratio, fraction.
constexpr double kRatioTolerance = 1e-4;
// Convergence of the axial-compression area, m².
constexpr double kAxialAreaTolerance = 5e-8;
// A ratio within this of μmin counts as the minimum (fraction).
constexpr double kMinimumRatioTolerance = 1e-7;

struct CompressionInput {
    DesignCode code;
    double Rs, Es, Rb, Eb; // T/m²
    double xi0;            // ξR (356) or α0 (5574)
    double psi;            // effective-length factor
    double b, h, L;        // m
    double a1, a2;         // covers, m
    double Nl, Ml, N, M;   // T, T·m
    double muMin, muMax;   // fractions
};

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

CompressionResult designCompression(const CompressionInput& in) {
    CompressionResult r;
    const double l0 = in.psi * in.L;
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

    double h0 = in.h - in.a1;
    if (in.M == 0.0) {
        // Axial compression: N ≤ φ·(Rb·(A − As,tot) + Rs·As,tot), solved for As,tot = 2·Fa by iteration.
        const double phi = formula::bucklingFactorRectangle(l0 / in.b);
        r.eta = phi;
        double Fa = 0.0;
        bool settled = false;
        for (int pass = 0; pass < formula::kMaxFixedPointPasses && !settled; ++pass) {
            const double previous = Fa;
            Fa = (N / phi - in.Rb * (in.b * in.h - 2.0 * Fa)) / in.Rs / 2.0;
            if (Fa < Amin1)
                Fa = Amin1;
            settled = std::isfinite(Fa) && std::fabs(previous - Fa) < kAxialAreaTolerance;
        }
        if (!settled)
            return failedSection();
        r.Fa1 = r.Fa2 = Fa;
    } else {
        // Accidental eccentricity: TCVN 356-2005 §4.2.12 ea ≥ max(h/30, L/600), at least 2 cm here;
        // TCVN 5574-91 e'0 ≥ h/25 and ≥ 2 cm.
        double ea = in.code == DesignCode::Tcvn356 ? std::max(in.h / 30.0, in.L / 600.0) : in.h / 25.0;
        if (ea < 0.02)
            ea = 0.02;
        const double e0 = std::fabs(in.M / N) + ea;
        const double aT = in.M > 0.0 ? in.a2 : in.a1; // tension (least compressed) steel
        const double aC = in.M > 0.0 ? in.a1 : in.a2; // compressed steel
        h0 = in.h - aT;
        const double Mabs = std::fabs(in.M);
        const double MlRel = in.Ml * in.M < 0.0 ? -std::fabs(in.Ml) : std::fabs(in.Ml);
        const double xiL = in.xi0;

        double mu = in.muMin;
        double Fa = 0.0;
        double eta = 1.0;
        bool settled = false;
        for (int pass = 0; pass < kMaxRatioPasses && !settled; ++pass) {
            const std::optional<double> etaNow = amplification(in, N, Nl, e0, mu, h0, aT, Mabs, MlRel);
            if (!etaNow)
                return failedSection();
            eta = *etaNow;
            const double e = eta * e0 + in.h / 2.0 - aT;      // from N to the tension steel
            const double ePrime = eta * e0 - in.h / 2.0 + aC; // from N to the compressed steel
            double x = N / (in.Rb * in.b);
            if (x > 2.0 * aC && x <= xiL * h0) {
                // Large eccentricity: N·e = Rb·b·x·(h0 − x/2) + Rsc·A's·(h0 − a').
                Fa = N * (e - h0 + x / 2.0) / (in.Rs * (h0 - aC));
            } else if (x <= 2.0 * aC) {
                // Compression zone within the compressed steel: moments about that steel.
                Fa = N * ePrime / (in.Rs * (h0 - aC));
            } else {
                // Small eccentricity: x taken from the empirical expression, not below ξ·h0.
                if (eta * e0 <= 0.2 * h0)
                    x = in.h - (1.8 + 0.5 * in.h / h0 - 1.4 * xiL) * eta * e0;
                else
                    x = 1.8 * (0.4 * (1.25 * in.h - xiL * h0) - eta * e0) + xiL * h0;
                if (!(x > xiL * h0))
                    x = xiL * h0;
                Fa = (N * e - in.Rb * in.b * x * (h0 - x / 2.0)) / (in.Rs * (h0 - aC));
            }
            if (Fa < Amin1)
                Fa = Amin1;
            const double muNew = Fa / (in.b * in.h);
            settled = std::isfinite(muNew) && std::fabs(muNew - mu) <= kRatioTolerance;
            mu = muNew;
        }
        if (!settled)
            return failedSection();
        r.Fa1 = r.Fa2 = Fa;
        r.eta = eta;
    }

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
