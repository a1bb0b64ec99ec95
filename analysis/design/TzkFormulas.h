#pragma once
// Public header of the reinforcement formulas exported by tzkanalysis: beams and columns designed by
// TCVN 356-2005 (routines ending in 356, shown to users as "TCVN 5574-2012") or TCVN 5574-91 (ending in 5574).
//
// Conventions shared by every routine:
// - Pure: they read only their arguments, keep no state and throw nothing.
// - Units: forces in T (tonne-force), moments in T·m, lengths in m (bar diameters included), strengths and
//   moduli in T/m²; areas come back in m², steel ratios as fractions, spacings in m. The detailing constants
//   (0.45, 0.15, 0.3 m), the least accidental eccentricity (0.02 m) and the conversion Rb/100 ≈ Rb in MPa
//   assume these units.
// - Results go to caller-owned out-parameters. An out-parameter a routine documents as "not written" keeps
//   the caller's value. Texts are UTF-8 copies of the constants of FormulaTexts.h.
// - A failed section is reported as "P/H" (bending, compression, biaxial) or "P.H" (tension, round);
//   kp::design::isFailureText accepts both. A stirrup spacing of 0 means the section is too small for the
//   shear force.

#include "analysis/design/DesignCodeValues.h"
#include "analysis/design/FormulaTexts.h"

#include <string>

// ---------------------------------------------------------------------------------------------------------
// Beams: rectangular section b × h in bending.
// M: bending moment, T·m, positive when the bottom fibre is in tension. aBottom, aTop: distances from the
// bottom and top faces to the centroid of their bars, m. MuyMin: minimum steel ratio, fraction (0.0005 for
// 0.05 %). Fad, Fat: steel areas at the bottom and the top, m². MuyMax: largest ratio ξR·Rb/Rs (α0·Rb/Rs).
// Remark: "CỐT ĐƠN", "CỐT KÉP" or "P/H".
// ---------------------------------------------------------------------------------------------------------

// TCVN 356-2005 §6.2.2.3. Variant ≠ 0 lowers the strength of the tension steel of a doubly reinforced
// section by σs = Rs·(0.2 + ξR)/(0.2 + ξ); callers pass 0. XiR: limiting relative compression depth ξR.
// The section fails ("P/H", both areas 0) when αm = |M|/(Rb·b·h0²) > 0.5. Es, Rbt, Eb are not used.
void ThepdamCN356(int Variant, double Rs, double Es, double Rb, double Rbt, double Eb, double b, double h,
                  double aBottom, double aTop, double M, double MuyMin, double XiR, double& Fad, double& Fat,
                  double& MuyMax, std::string& Remark);

// TCVN 5574-91, bending of rectangular sections (A0 = α0·(1 − 0.5·α0)). Alpha0: α0 of the table.
// A section with no effective depth (h0 ≤ 0), or with A = |M|/(Rn·b·h0²) > 0.5, gives both areas 0 and
// "P/H". Es, Rbt, Eb are not used.
void ThepdamCN5574(double Rs, double Es, double Rb, double Rbt, double Eb, double b, double h, double aBottom,
                   double aTop, double M, double MuyMin, double Alpha0, double& Fad, double& Fat, double& MuyMax,
                   std::string& Remark);

// Beam stirrup spacing s (m) for nsw legs of diameter dsw (m), stirrup steel strength Rsw (T/m²).
// Q: shear force, T, taken by magnitude. M, T·m: only its sign is used, to choose the effective depth
// (h − aBottom when M > 0, else h − aTop). s = 0 when the section is too small for Q, including a section
// without effective depth, or when stirrups are needed and nsw·dsw gives no area.
void CotDaiDam356(double Eb, double Es, double Rb, double Rbt, double Rsw, double dsw, int nsw, double b, double h,
                  double aBottom, double aTop, double Q, double M, double& s);
void CotDaiDam5574(double Rb, double Rbt, double Rsw, double dsw, int nsw, double b, double h, double aBottom,
                   double aTop, double Q, double M, double& s);

// ---------------------------------------------------------------------------------------------------------
// Columns. Common arguments: Rs, Es of the longitudinal steel; Rb, Rbt, Eb of the concrete (T/m²);
// Xi0 = ξR for the 356 routines and α0 for the 5574 routines; Psi = ψ, effective-length factor (l0 = ψ·L);
// L: member length, m; b: width, h: depth in the plane of bending, m; a1, a2: covers of the two steel faces,
// m. MuyMin, MuyMax: least and largest steel ratio, fractions.
// Remark: "Đạt" (adequate), "C.T" (minimum steel governs), "X" (ratio above MuyMax), "P/H" or "P.H" (failed).
// ---------------------------------------------------------------------------------------------------------

// Eccentric compression with symmetric steel (TCVN 356-2005 §6.2.2, η by §6.2.2.15;
// TCVN 5574-91, eccentric compression, η by Nth).
// N: axial force, T, taken by magnitude (compression). M: moment, T·m; M > 0 puts the tension steel at the
// a2 face. Nl, Ml: long-term parts of N and M (same units; Ml signed against M). Results: Fa1, Fa2 (m², one
// face each), Muy1, Muy2 (Fa/(b·h0)), Eta (η), Remark.
// Every section, M = 0 included, is designed for |M/N| plus the accidental eccentricity by the equilibrium
// of the section (small eccentricities with the stress of the far steel σs = (2(1 − ξ)/(1 − ξR) − 1)·Rs),
// with the least area that carries N at the eccentricity magnified by the η of that same area. A section
// narrower than it is deep (b < h) is also designed about its weak axis with only the accidental
// eccentricity, at every length, and the larger area is returned for each face; Eta stays the η of the
// plane of M. The code's rule for members with only the accidental eccentricity (TCVN 356-2005 §6.2.2.16
// tables, with l0/h over 20 read at 20; TCVN 5574-91 φ by l0/b) is a floor. The area is continuous in M,
// and never falls as |M| or L grows.
// The section fails ("P/H", areas 0, ratios 0, η 0) when N reaches the critical force even with the steel
// of MuyMax (in either plane); a section that is stable with it but needs more steel is designed, "X". A
// cover that leaves no effective depth gives "P/H" with areas 0 and the rest not written.
void ThepCotCNNenDX356(double Rs, double Es, double Rb, double Rbt, double Eb, double Xi0, double Psi, double b,
                       double h, double L, double a1, double a2, double Nl, double Ml, double N, double M,
                       double MuyMin, double MuyMax, double& Fa1, double& Fa2, double& Muy1, double& Muy2, double& Eta,
                       std::string& Remark);
void ThepCotCNNenDX5574(double Rs, double Es, double Rb, double Rbt, double Eb, double Xi0, double Psi, double b,
                        double h, double L, double a1, double a2, double Nl, double Ml, double N, double M,
                        double MuyMin, double MuyMax, double& Fa1, double& Fa2, double& Muy1, double& Muy2, double& Eta,
                        std::string& Remark);

// Eccentric tension (TCVN 356-2005 §6.2.2; TCVN 5574-91, eccentric tension), symmetric (KeoDx) or
// unsymmetric (KeoKhongDx) steel; the 356 and 5574 routines give the same results. N: axial force, T, taken
// by magnitude; M: moment, T·m (M > 0 puts the tension steel at the a1 face). KeoDx: Fa1 is the steel of the
// a2 face, Fa2 that of the a1 face (equal unless a minimum governs). KeoKhongDx: Fa1 is the steel of the
// tension face, Fa2 that of the other face. Muy1 = Fa1/(b·(h − a2)), Muy2 = Fa2/(b·(h − a1)).
// Spare is not written. Es, Rbt, Eb and Psi are not used; KeoDx uses neither Rb nor Xi0 (with As = A's no
// concrete is compressed).
void ThepCotCNKeoDx356(double Rs, double Es, double Rb, double Rbt, double Eb, double Xi0, double Psi, double b,
                       double h, double a1, double a2, double MuyMin, double MuyMax, double N, double M, double& Fa1,
                       double& Fa2, double& Muy1, double& Muy2, double& Spare, std::string& Remark);
void ThepCotCNKeoDx5574(double Rs, double Es, double Rb, double Rbt, double Eb, double Xi0, double Psi, double b,
                        double h, double a1, double a2, double MuyMin, double MuyMax, double N, double M, double& Fa1,
                        double& Fa2, double& Muy1, double& Muy2, double& Spare, std::string& Remark);
void ThepCotCNKeoKhongDx356(double Rs, double Es, double Rb, double Rbt, double Eb, double Xi0, double Psi, double b,
                            double h, double a1, double a2, double MuyMin, double MuyMax, double N, double M,
                            double& Fa1, double& Fa2, double& Muy1, double& Muy2, double& Spare, std::string& Remark);
void ThepCotCNKeoKhongDx5574(double Rs, double Es, double Rb, double Rbt, double Eb, double Xi0, double Psi, double b,
                             double h, double a1, double a2, double MuyMin, double MuyMax, double N, double M,
                             double& Fa1, double& Fa2, double& Muy1, double& Muy2, double& Spare, std::string& Remark);

// Biaxial eccentric compression of a Cx × Cy section by the equivalent uniaxial moment method; the two names
// compute the same. a: cover, m. N, Mx, My taken by magnitude (T, T·m); Mx bends over the depth Cx.
// Results: Fa (total area, m²), Muy = Fa/(Cx·Cy); Spare is not written. Fails ("P/H") as the uniaxial routine.
// The small-eccentricity depth is not taken above N/(Rb·b), so the area has no step where N crosses ξ0·Rb·b·h0.
void ThepCotCNNenLechTamXien356(double Rs, double Es, double Rb, double Rbt, double Eb, double Xi0, double Psi,
                                double Cx, double Cy, double L, double a, double N, double Mx, double My, double MuyMin,
                                double MuyMax, double& Fa, double& Muy, double& Spare, std::string& Remark);
void ThepCotCNNenLechTamXien5574(double Rs, double Es, double Rb, double Rbt, double Eb, double Xi0, double Psi,
                                 double Cx, double Cy, double L, double a, double N, double Mx, double My,
                                 double MuyMin, double MuyMax, double& Fa, double& Muy, double& Spare,
                                 std::string& Remark);

// Round column of radius R (m), bars on a circle of radius R − a. Nl, Ml, N, M by magnitude. The largest
// ratio is 0.035 (MuyMaxUnused is ignored). Results: Fa (total, m²), Muy = Fa/(π(R − a)²), Eta (η), Remark.
// Every member, M = 0 included, carries the accidental eccentricity (D/25, by TCVN 356-2005 also L/600, at
// least 0.02 m); TCVN 5574-91's buckling rule for axial load is a floor at every moment.
// Fails ("P.H") when N reaches the critical force or the section cannot carry N.
void ThepCotTron356(double Rs, double Es, double Rb, double Rbt, double Eb, double Psi, double R, double L, double a,
                    double Nl, double Ml, double N, double M, double MuyMin, double MuyMaxUnused, double& Fa,
                    double& Muy, double& Eta, std::string& Remark);
void ThepCotTron5574(double Rs, double Es, double Rb, double Rbt, double Eb, double Psi, double R, double L, double a,
                     double Nl, double Ml, double N, double M, double MuyMin, double MuyMaxUnused, double& Fa,
                     double& Muy, double& Eta, std::string& Remark);

// Column stirrup spacing s (m); see the beam routines for dsw, nsw, Rsw.
// TCVN 356-2005: N, T, positive in tension, negative in compression (enters through φn). Q by magnitude.
// CotDaiCot356: effective depth h − a1 when M > 0, else h − a2.
void CotDaiCot356(double Eb, double Es, double Rb, double Rbt, double Rsw, double dsw, int nsw, double b, double h,
                  double a1, double a2, double Q, double M, double N, double& s);
// TCVN 5574-91: note the order a2, a1; effective depth h − a1 when M > 0, else h − a2. Q by magnitude.
void CotdaiCOT5574(double Rb, double Rbt, double Rsw, double dsw, int nsw, double b, double h, double a2, double a1,
                   double Q, double M, double& s);
// Round column: the inscribed square of side √2·R, effective depth √2·R − a.
void CotDaiCotTron356(double Eb, double Es, double Rb, double Rbt, double Rsw, double dsw, int nsw, double R, double a,
                      double Q, double N, double& s);
void CotdaiCOTTron5574(double Rb, double Rbt, double Rsw, double dsw, int nsw, double R, double a, double Q, double& s);
// Biaxially designed column: a square of side c (m), effective depth c − a.
void CotDaiCotCN356LTX(double Eb, double Es, double Rb, double Rbt, double Rsw, double dsw, int nsw, double c, double a,
                       double Q, double N, double& s);
void CotdaiCOTCN5574LTX(double Rb, double Rbt, double Rsw, double dsw, int nsw, double c, double a, double Q,
                        double& s);
