// Longitudinal steel and stirrups of rectangular beam sections, TCVN 356-2005 and TCVN 5574-91.
#include "analysis/design/FormulaCommon.h"
#include "analysis/design/TzkFormulas.h"

#include <cmath>

using namespace kp::design;

namespace {

// Bending of a rectangular section with limit ξL of the relative compression depth (ξR of TCVN 356-2005,
// α0 of TCVN 5574-91); both codes use the same equilibrium:
//   αm = |M|/(Rb·b·h0²), αL = ξL·(1 − 0.5·ξL);
//   αm ≤ αL: ζ = (1 + √(1 − 2αm))/2, As = |M|/(Rs·ζ·h0);
//   αm > αL: A's = (|M| − αL·Rb·b·h0²)/(Rs·(h0 − a')), As = (ξL·Rb·b·h0 + Rs·A's)/Rs*.
// Every area is raised to μmin·b·(h − a) of its own face.
struct BendingInput {
    double Rs, Rb, b, h, aBottom, aTop, M, MuyMin, xiL; // T/m², m, T·m, fraction
    bool reduceSteelStrength;                           // Rs* = Rs·(0.2 + ξR)/(0.2 + ξ) when αm < 0.5
};

struct BendingResult {
    double Fad = 0.0, Fat = 0.0; // m²
    bool doubly = false;
};

BendingResult designBending(const BendingInput& in, double h0) {
    BendingResult r;
    const double AminBottom = in.MuyMin * in.b * (in.h - in.aBottom);
    const double AminTop = in.MuyMin * in.b * (in.h - in.aTop);
    const double absM = std::fabs(in.M);
    const double alphaL = in.xiL * (1.0 - 0.5 * in.xiL);
    const double alphaM = absM / (in.Rb * in.b * h0 * h0);

    if (alphaM <= alphaL) {
        const double zeta = (1.0 + std::sqrt(1.0 - 2.0 * alphaM)) / 2.0;
        const double As = absM / (in.Rs * zeta * h0);
        if (in.M >= 0.0)
            r.Fad = As;
        else
            r.Fat = As;
        if (!(r.Fad > AminBottom))
            r.Fad = AminBottom;
        if (!(r.Fat > AminTop))
            r.Fat = AminTop;
        return r;
    }

    r.doubly = true;
    double RsStar = in.Rs;
    if (in.reduceSteelStrength && alphaM < 0.5) {
        const double xi = alphaM / ((1.0 + std::sqrt(1.0 - 2.0 * alphaM)) / 2.0);
        RsStar = in.Rs * (0.2 + in.xiL) / (0.2 + xi);
    }
    // Compression steel on the compressed face, with the cover of that face.
    const bool sagging = in.M > 0.0;
    const double aCompressed = sagging ? in.aTop : in.aBottom;
    const double AminCompressed = sagging ? AminTop : AminBottom;
    const double AminTension = sagging ? AminBottom : AminTop;
    double Acomp = (absM - alphaL * in.Rb * in.b * h0 * h0) / (in.Rs * (h0 - aCompressed));
    if (Acomp < AminCompressed)
        Acomp = AminCompressed;
    double Atens = (in.xiL * in.Rb * in.b * h0 + in.Rs * Acomp) / RsStar;
    if (Atens < AminTension)
        Atens = AminTension;
    r.Fad = sagging ? Atens : Acomp;
    r.Fat = sagging ? Acomp : Atens;
    return r;
}

} // namespace

void ThepdamCN356(int Variant, double Rs, double /*Es*/, double Rb, double /*Rbt*/, double /*Eb*/, double b, double h,
                  double aBottom, double aTop, double M, double MuyMin, double XiR, double& Fad, double& Fat,
                  double& MuyMax, std::string& Remark) {
    Fad = 0.0;
    Fat = 0.0;
    MuyMax = XiR * Rb / Rs;
    const double h0 = M >= 0.0 ? h - aBottom : h - aTop;
    // TCVN 356-2005 §6.2.2.3: the section cannot take the moment when αm = |M|/(Rb·b·h0²) exceeds 0.5
    // (no real root of ξ = 1 − √(1 − 2αm)); a section without effective depth fails too.
    if (!(h0 > 0.0) || std::fabs(M) > 0.5 * Rb * b * h0 * h0) {
        Remark = std::string(kTextPH);
        return;
    }
    const BendingResult r = designBending({Rs, Rb, b, h, aBottom, aTop, M, MuyMin, XiR, Variant != 0}, h0);
    Fad = r.Fad;
    Fat = r.Fat;
    Remark = std::string(r.doubly ? kTextCotKep : kTextCotDon);
}

void ThepdamCN5574(double Rs, double /*Es*/, double Rb, double /*Rbt*/, double /*Eb*/, double b, double h,
                   double aBottom, double aTop, double M, double MuyMin, double Alpha0, double& Fad, double& Fat,
                   double& MuyMax, std::string& Remark) {
    Fad = 0.0;
    Fat = 0.0;
    MuyMax = Alpha0 * Rb / Rs;
    const double h0 = M >= 0.0 ? h - aBottom : h - aTop;
    if (!(h0 > 0.0)) {
        Remark = std::string(kTextPH);
        return;
    }
    // TCVN 5574-91: A = |M|/(Rn·b·h0²) against A0 = α0·(1 − 0.5·α0); compression steel when A > A0.
    // Past A = 0.5 (α = 1 − √(1 − 2A) has no real value) no compression steel makes the section work: it
    // fails, as in the other code, instead of getting an ever larger doubly reinforced area.
    if (std::fabs(M) > 0.5 * Rb * b * h0 * h0) {
        Remark = std::string(kTextPH);
        return;
    }
    const BendingResult r = designBending({Rs, Rb, b, h, aBottom, aTop, M, MuyMin, Alpha0, false}, h0);
    Fad = r.Fad;
    Fat = r.Fat;
    Remark = std::string(r.doubly ? kTextCotKep : kTextCotDon);
}

void CotDaiDam356(double Eb, double Es, double Rb, double Rbt, double Rsw, double dsw, int nsw, double b, double h,
                  double aBottom, double aTop, double Q, double M, double& s) {
    const double h0 = M > 0.0 ? h - aBottom : h - aTop;
    // A beam carries no axial force: φn = 0.
    s = formula::stirrupSpacing356(Eb, Es, Rb, Rbt, Rsw, dsw, nsw, b, h, h0, Q, 0.0);
}

void CotDaiDam5574(double Rb, double Rbt, double Rsw, double dsw, int nsw, double b, double h, double aBottom,
                   double aTop, double Q, double M, double& s) {
    const double h0 = M > 0.0 ? h - aBottom : h - aTop;
    s = formula::stirrupSpacing5574(Rb, Rbt, Rsw, dsw, nsw, b, h, h0, Q);
}
