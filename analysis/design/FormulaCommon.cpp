#include "analysis/design/FormulaCommon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kp::design::formula {

namespace {

struct TablePoint {
    double lambda; // slenderness, dimensionless
    double phi;    // buckling factor, dimensionless
};

// Linear interpolation in a table that starts at φ = 1; each segment includes its upper end.
template <std::size_t N> double interpolateBuckling(const std::array<TablePoint, N>& table, double lambda) {
    if (lambda <= table.front().lambda)
        return table.front().phi;
    for (std::size_t i = 1; i < N; ++i) {
        if (lambda <= table[i].lambda) {
            const TablePoint& lo = table[i - 1];
            const TablePoint& hi = table[i];
            return lo.phi + (hi.phi - lo.phi) * (lambda - lo.lambda) / (hi.lambda - lo.lambda);
        }
    }
    return table.back().phi;
}

// Stirrup intensity qsw = Rsw·Asw/s (T/m) that the shear clauses ask for a shear force Q above what the
// concrete alone carries. Mb = φb2·(1 + φn)·Rbt·b·h0² (φb2 = 2) is the concrete's moment against the
// inclined crack, h0 the effective depth, qswMin the least intensity under which stirrups may not be
// counted. The critical inclined section has c = √(Mb/qsw), where Q = Mb/c + qsw·c0 with the crack
// projection c0 = c but not more than 2·h0:
//   c ≤ 2·h0 (Q ≥ Mb/h0): Q = 2·√(Mb·qsw), qsw = Q²/(4·Mb);
//   c > 2·h0:             Q = √(Mb·qsw) + 2·h0·qsw, a quadratic in √qsw.
// The two meet at Q = Mb/h0, so the intensity grows smoothly with Q.
double requiredIntensity(double Q, double Mb, double h0, double qswMin) {
    double qsw;
    if (Q * h0 >= Mb) {
        qsw = Q * Q / (4.0 * Mb);
    } else {
        const double root = (std::sqrt(Mb + 8.0 * h0 * Q) - std::sqrt(Mb)) / (4.0 * h0);
        qsw = root * root;
    }
    return std::max(qsw, qswMin);
}

} // namespace

double stirrupDetailingSpacing(double h) {
    if (h <= 0.45)
        return std::min(h / 2.0, 0.15);
    return std::min(h / 3.0, 0.3);
}

double stirrupArea(int nsw, double dsw) {
    return nsw * std::numbers::pi * dsw * dsw / 4.0;
}

double bucklingFactorRectangle(double lambda) {
    static constexpr std::array<TablePoint, 8> table{{
        {8, 1.0},
        {10, 0.98},
        {14, 0.93},
        {18, 0.85},
        {22, 0.77},
        {26, 0.68},
        {32, 0.54},
        {38, 0.40},
    }};
    return interpolateBuckling(table, lambda);
}

namespace {

// Tables 26 (φb) and 27 (φsb) of SNiP 2.03.01-84*, which TCVN 356-2005 §6.2.2.16 uses: rows Nl/N = 0, 0.5
// and 1, columns l0/h = 6, 8, 10, 12, 14, 16, 18, 20.
constexpr double kPhiB[3][8] = {{0.93, 0.92, 0.91, 0.90, 0.89, 0.88, 0.86, 0.84},
                                {0.92, 0.91, 0.90, 0.89, 0.86, 0.82, 0.77, 0.71},
                                {0.92, 0.91, 0.89, 0.86, 0.82, 0.76, 0.69, 0.61}};
// φsb is not certain: two independent recollections of table 27 differ (Nl/N = 0.5, l0/h = 6 … 20:
// .92 .91 .91 .90 .88 .86 .83 .79 against .92 .92 .91 .90 .87 .84 .80 .75; Nl/N = 1: .92 .91 .90 .88 .86
// .83 .80 .74 against .92 .91 .90 .88 .86 .82 .77 .72), and the printed code was not at hand to settle
// them. Until the table is checked against the code's text each point holds the lower of the two values,
// the one that asks for more steel. φb (table 26) is not in doubt.
constexpr double kPhiSb[3][8] = {{0.93, 0.92, 0.91, 0.90, 0.89, 0.88, 0.86, 0.84},
                                 {0.92, 0.91, 0.91, 0.90, 0.87, 0.84, 0.80, 0.75},
                                 {0.92, 0.91, 0.90, 0.88, 0.86, 0.82, 0.77, 0.72}};

// Linear interpolation in one of the tables above, in l0/h and then in Nl/N, each clamped to the table.
double accidentalTableValue(const double (&t)[3][8], double lambda, double longTermShare) {
    const double u = std::clamp((lambda - 6.0) / 2.0, 0.0, 7.0);
    const int i = std::min(static_cast<int>(u), 6);
    const double fu = u - i;
    const double v = std::clamp(longTermShare, 0.0, 1.0) * 2.0;
    const int j = std::min(static_cast<int>(v), 1);
    const double fv = v - j;
    const auto row = [&](int r) { return t[r][i] + (t[r][i + 1] - t[r][i]) * fu; };
    return row(j) + (row(j + 1) - row(j)) * fv;
}

} // namespace

double concreteBucklingFactor356(double lambda, double longTermShare) {
    return accidentalTableValue(kPhiB, lambda, longTermShare);
}

double steelBucklingFactor356(double lambda, double longTermShare) {
    return accidentalTableValue(kPhiSb, lambda, longTermShare);
}

double bucklingFactorRound(double lambda) {
    static constexpr std::array<TablePoint, 8> table{{
        {7, 1.0},
        {8.5, 0.98},
        {12, 0.93},
        {15.5, 0.85},
        {19, 0.77},
        {22.5, 0.68},
        {28, 0.54},
        {33, 0.40},
    }};
    return interpolateBuckling(table, lambda);
}

double stirrupSpacing356(double Eb, double Es, double Rb, double Rbt, double Rsw, double dsw, int nsw, double b,
                         double h, double h0, double Q, double N) {
    Q = std::fabs(Q);
    const double sct = stirrupDetailingSpacing(h);
    if (Q == 0.0)
        return sct;
    // No effective depth: the section cannot take any shear.
    if (!(h0 > 0.0))
        return 0.0;

    // TCVN 356-2005 §6.2.3.3: effect of the axial force, φn = −0.2·N/(Rbt·b·h0) ≥ −0.8 in tension,
    // φn = 0.1·N/(Rbt·b·h0) ≤ 0.5 in compression.
    const double nRatio = std::fabs(N) / (Rbt * b * h0);
    const double phiN = N >= 0.0 ? std::max(-0.2 * nRatio, -0.8) : std::min(0.1 * nRatio, 0.5);
    const double Rbt1 = (1.0 + phiN) * Rbt; // T/m²

    // §6.2.3.3 with φb2 = 2, φb3 = 0.6 (SNiP 2.03.01-84* §3.31*, §3.32): Mb = φb2·(1 + φn)·Rbt·b·h0².
    // The concrete alone carries Q ≤ φb3·(1 + φn)·Rbt·b·h0: no stirrups by calculation. Above it the
    // stirrups must have at least qsw = φb3·(1 + φn)·Rbt·b/2 to be counted, and the crack projection c0
    // is at most 2·h0.
    const double Asw = stirrupArea(nsw, dsw);
    double sCalc = sct;
    if (Q > 0.6 * Rbt1 * b * h0) {
        const double qsw = requiredIntensity(Q, 2.0 * Rbt1 * b * h0 * h0, h0, 0.6 * Rbt1 * b / 2.0);
        sCalc = Rsw * Asw / qsw;
    }
    // §6.2.3.4: s_max = φb4·(1 + φn)·Rbt·b·h0²/Q with φb4 = 1.5.
    const double sMax = 1.5 * Rbt1 * b * h0 * h0 / Q;

    double s = sCalc;
    if (s >= sct)
        s = sct;
    if (s >= sMax)
        s = sMax;

    // §6.2.3.2: strut between inclined cracks, Q ≤ 0.3·φw1·φb1·Rb·b·h0, φw1 = 1 + 5·α·μw ≤ 1.3,
    // φb1 = 1 − 0.01·Rb (Rb in MPa). μw is taken with the computed spacing, before the limits (the larger
    // spacing, so the smaller φw1).
    const double muW = sCalc > 0.0 ? Asw / (b * sCalc) : 0.0;
    const double phiW1 = std::min(1.0 + 5.0 * (Es / Eb) * muW, 1.3);
    const double phiB1 = 1.0 - 0.01 * (Rb / 100.0);
    if (0.3 * phiW1 * phiB1 * Rb * b * h0 <= Q)
        s = 0.0;
    return s;
}

double stirrupSpacing5574(double Rb, double Rbt, double Rsw, double dsw, int nsw, double b, double h, double h0,
                          double Q) {
    Q = std::fabs(Q);
    const double sct = stirrupDetailingSpacing(h);
    if (Q == 0.0)
        return sct;
    if (!(h0 > 0.0))
        return 0.0;
    // TCVN 5574-91: the compressed strut holds when Q ≤ k0·Rn·b·h0, k0 = 0.35.
    if (Q >= 0.35 * Rb * b * h0)
        return 0.0;
    // Concrete alone carries Q ≤ k1·Rk·b·h0, k1 = 0.6.
    if (Q <= 0.6 * Rbt * b * h0)
        return sct;
    // Qđb = √(8·Rk·b·h0²·qđ), i.e. Mb = 2·Rk·b·h0² against a crack of projection √(Mb/qđ); the projection
    // is at most 2·h0 and stirrups count only from qđ = k1·Rk·b/2 on (the rules of SNiP 2.03.01-84*
    // §3.31*, which the old code follows where it says nothing). u = Rađ·n·fđ/qđ; umax = 1.5·Rk·b·h0²/Q.
    const double Asw = stirrupArea(nsw, dsw);
    const double qsw = requiredIntensity(Q, 2.0 * Rbt * b * h0 * h0, h0, 0.6 * Rbt * b / 2.0);
    double s = Rsw * Asw / qsw;
    const double sMax = 1.5 * Rbt * b * h0 * h0 / Q;
    if (s >= sct)
        s = sct;
    if (s >= sMax)
        s = sMax;
    return s;
}

} // namespace kp::design::formula
