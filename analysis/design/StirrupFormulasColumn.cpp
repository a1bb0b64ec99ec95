// Stirrup spacing of columns: rectangular, round (as its inscribed square) and biaxially designed (as a
// square of the given side). TCVN 356-2005 §6.2.3 and TCVN 5574-91 (k0 = 0.35, k1 = 0.6).
#include "analysis/design/FormulaCommon.h"
#include "analysis/design/TzkFormulas.h"

#include <cmath>
#include <numbers>

using namespace kp::design;

// With h = 0.5, a1 = 0.04 and a2 = 0.05, a positive M gives h0 = 0.46; a zero or negative M gives
// 0.45.
void CotDaiCot356(double Eb, double Es, double Rb, double Rbt, double Rsw, double dsw, int nsw, double b, double h,
                  double a1, double a2, double Q, double M, double N, double& s) {
    const double h0 = M > 0.0 ? h - a1 : h - a2;
    s = formula::stirrupSpacing356(Eb, Es, Rb, Rbt, Rsw, dsw, nsw, b, h, h0, Q, N);
}

// The covers arrive as a2, a1, the reverse of CotDaiCot356. Both are doubles, so a swapped call
// still compiles and silently picks the other face's cover.
void CotdaiCOT5574(double Rb, double Rbt, double Rsw, double dsw, int nsw, double b, double h, double a2, double a1,
                   double Q, double M, double& s) {
    const double h0 = M > 0.0 ? h - a1 : h - a2;
    s = formula::stirrupSpacing5574(Rb, Rbt, Rsw, dsw, nsw, b, h, h0, Q);
}

void CotDaiCotTron356(double Eb, double Es, double Rb, double Rbt, double Rsw, double dsw, int nsw, double R, double a,
                      double Q, double N, double& s) {
    // R = 0.25 gives c = 0.354, and a = 0.04 then leaves an effective depth of 0.314.
    const double c = std::numbers::sqrt2 * R; // side of the inscribed square, m
    // N goes through with its sign, because tension and compression act differently in this code.
    s = formula::stirrupSpacing356(Eb, Es, Rb, Rbt, Rsw, dsw, nsw, c, c, c - a, Q, N);
}

void CotdaiCOTTron5574(double Rb, double Rbt, double Rsw, double dsw, int nsw, double R, double a, double Q,
                       double& s) {
    const double c = std::numbers::sqrt2 * R; // side of the inscribed square, m
    s = formula::stirrupSpacing5574(Rb, Rbt, Rsw, dsw, nsw, c, c, c - a, Q);
}

// Here c is already the side of the square, so it is not scaled by √2 as a radius would be.
void CotDaiCotCN356LTX(double Eb, double Es, double Rb, double Rbt, double Rsw, double dsw, int nsw, double c, double a,
                       double Q, double N, double& s) {
    s = formula::stirrupSpacing356(Eb, Es, Rb, Rbt, Rsw, dsw, nsw, c, c, c - a, Q, N);
}

void CotdaiCOTCN5574LTX(double Rb, double Rbt, double Rsw, double dsw, int nsw, double c, double a, double Q,
                        double& s) {
    s = formula::stirrupSpacing5574(Rb, Rbt, Rsw, dsw, nsw, c, c, c - a, Q);
}
