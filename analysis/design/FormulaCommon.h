#pragma once
// Helpers shared by the beam and column reinforcement formulas (internal to tzkanalysis). Units as in
// TzkFormulas.h: T, m, T/m².

namespace kp::design::formula {

// Most iterations of a fixed-point loop before it counts as not settling (a failed section).
inline constexpr int kMaxFixedPointPasses = 10000;

// Detailing limit of the stirrup spacing s_ct, m, for a section depth h (m): min(h/2, 0.15 m) when
// h ≤ 0.45 m, min(h/3, 0.3 m) above (TCVN 356-2005 §8.7; TCVN 5574-91 detailing rules for stirrups).
double stirrupDetailingSpacing(double h);

// Area of nsw stirrup legs of diameter dsw (m), m²: nsw·π·dsw²/4.
double stirrupArea(int nsw, double dsw);

// Buckling factor φ of an axially compressed rectangular section, for λ = l0/b (dimensionless):
// 1 up to 8, linear between the table points up to 38, 0.4 above.
double bucklingFactorRectangle(double lambda);

// Buckling factors of a rectangular member with only the accidental eccentricity by TCVN 356-2005 §6.2.2.16
// (SNiP 2.03.01-84* §3.24, tables 26 and 27, intermediate bars under a third of As,tot): φb of the concrete
// and φsb of the steel, for λ = l0/h (h the smaller side; from 6 to 20, linear between the points 6, 8, …
// 20; read at 6 below and at 20 above) and the long-term share Nl/N (0 to 1, linear between 0, 0.5, 1).
double concreteBucklingFactor356(double lambda, double longTermShare);
double steelBucklingFactor356(double lambda, double longTermShare);

// Buckling factor φ of an axially compressed round section, for λ = l0/D (dimensionless, D = 2R):
// 1 up to 7, linear between the table points up to 33, 0.4 above.
double bucklingFactorRound(double lambda);

// Stirrup spacing by TCVN 356-2005 §6.2.3 for a rectangle b × h (m) with effective depth h0 (m).
// Q: shear force, T, taken by magnitude. N: axial force, T, positive in tension, negative in compression.
// Eb, Es: moduli of the concrete and of the steel, T/m²; Rb, Rbt: concrete strengths, T/m²; Rsw: stirrup
// steel strength, T/m²; dsw: stirrup diameter, m; nsw: legs. Returns s, m (0: section too small).
double stirrupSpacing356(double Eb, double Es, double Rb, double Rbt, double Rsw, double dsw, int nsw, double b,
                         double h, double h0, double Q, double N);

// Stirrup spacing by TCVN 5574-91 (k0 = 0.35, k1 = 0.6) for a rectangle b × h (m) with effective depth
// h0 (m); Q taken by magnitude, T. Returns s, m (0: section too small).
double stirrupSpacing5574(double Rb, double Rbt, double Rsw, double dsw, int nsw, double b, double h, double h0,
                          double Q);

} // namespace kp::design::formula
