/*
 * Designs rectangular columns bent about both axes, giving one total steel area and one stirrup
 * spacing per station. designColumnStations drives the stations and calls back the lambda of
 * ThietKeCotLechTamXien, where designCandidates runs biaxialCandidate on the station's force
 * extremes and chooseTotalStation settles the record and its forces, from which the row and the
 * texts are built. The sign of the axial force selects the method: tension is split into two
 * one-direction designs, anything else goes to the biaxial compression formula. The total area
 * travels in fa[2] throughout.
 */
#include "analysis/design/BiaxialColumnDesign.h"

#include "analysis/design/ColumnDesignSelection.h"
#include "analysis/design/MemberDesignText.h"
#include "analysis/design/TzkFormulas.h"

#include <algorithm>
#include <cmath>

namespace kp::design {

namespace {

// Slots of the NL force array; a positive N is tension.
enum Force { Q2 = 1, M3 = 2, N = 3, Q3 = 4, M2 = 5 };

constexpr double kMuyMaxCot = 0.05; // largest steel ratio passed to the column formulas, fraction

// One face pair of a direction in tension: the larger face area (m²) and the note.
struct TensionFace {
    double fa = 0.0;
    std::string note;
};

// Designs one bending direction under tension; depth is the side along which the moment bends the
// section. The ratios and the spare output are required by the formulas but dropped here.
TensionFace tensionDirection(const MemberDesignInput& in, double width, double depth, double Nv, double M) {
    const DesignMaterials& m = in.materials;
    const double a = in.designType.a;
    double fa1 = 0.0, fa2 = 0.0, muy1 = 0.0, muy2 = 0.0, spare = 0.0;
    TensionFace r;
    if (in.code == DesignCode::TCVN5574)
        ThepCotCNKeoDx5574(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, m.alpha0, in.designType.muyX, width, depth, a, a,
                           in.designType.Muymin, kMuyMaxCot, Nv, M, fa1, fa2, muy1, muy2, spare, r.note);
    else
        ThepCotCNKeoDx356(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, m.xiR, in.designType.muyX, width, depth, a, a,
                          in.designType.Muymin, kMuyMaxCot, Nv, M, fa1, fa2, muy1, muy2, spare, r.note);
    // Both faces of the pair receive the larger area: 5 and 7 cm² count as 7 on each.
    r.fa = std::max(fa1, fa2);
    return r;
}

KCotThepThanh biaxialCandidate(const MemberDesignInput& in, const solver::KNLthanh& F) {
    const DesignMaterials& m = in.materials;
    const double b = in.section.kthuoc[1];
    const double h = in.section.kthuoc[2];
    const double a = in.designType.a;
    const double psi = in.designType.muyX;
    KCotThepThanh c;
    // N = 0 belongs to the compression branch, which passes the axial force as a magnitude.
    if (F.NL[N] > 0.0) {
        // M2 bends over depth b and M3 over depth h, hence the exchanged sides in the two calls.
        const TensionFace d2 = tensionDirection(in, h, b, F.NL[N], F.NL[M2]);
        const TensionFace d3 = tensionDirection(in, b, h, F.NL[N], F.NL[M3]);
        // Each direction supplies two faces. Face areas of 5 and 7 cm² total 24 cm², which on a
        // 0.3 × 0.4 m section is a ratio of 0.02 of the gross area.
        c.fa[2] = 2.0 * d2.fa + 2.0 * d3.fa;
        c.muy[2] = b * h > 0.0 ? c.fa[2] / (b * h) : 0.0;
        // The note with the higher rank describes the candidate; equal ranks keep the note of the
        // M2 direction.
        c.GhiChu2 = noteRank(d2.note) >= noteRank(d3.note) ? d2.note : d3.note;
    } else {
        double spare = 0.0;
        // The biaxial formula takes the modulus of the longitudinal steel.
        if (in.code == DesignCode::TCVN5574)
            ThepCotCNNenLechTamXien5574(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, m.alpha0, psi, b, h, in.length, a,
                                        std::fabs(F.NL[N]), F.NL[M2], F.NL[M3], in.designType.Muymin, kMuyMaxCot,
                                        c.fa[2], c.muy[2], spare, c.GhiChu2);
        else
            ThepCotCNNenLechTamXien356(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, m.xiR, psi, b, h, in.length, a,
                                       std::fabs(F.NL[N]), F.NL[M2], F.NL[M3], in.designType.Muymin, kMuyMaxCot,
                                       c.fa[2], c.muy[2], spare, c.GhiChu2);
    }
    // The stirrup formulas here work on one side length, so a 0.4 × 0.9 m section is checked as a
    // 0.6 m square.
    const double side = std::sqrt(b * h); // side of the equivalent square, m
    // Both shears act together as their resultant: 3 and 4 give 5. The TCVN 356 formula also takes
    // N with its sign; the other has no axial input.
    const double Q = std::hypot(F.NL[Q3], F.NL[Q2]);
    if (in.code == DesignCode::TCVN5574)
        CotdaiCOTCN5574LTX(m.Rb, m.Rbt, m.Rsw, in.designType.Dktd, in.designType.Sntd, side, a, Q, c.ud2);
    else
        CotDaiCotCN356LTX(m.Eb, m.Es, m.Rb, m.Rbt, m.Rsw, in.designType.Dktd, in.designType.Sntd, side, a, Q, F.NL[N],
                          c.ud2);
    return c;
}

} // namespace

MemberDesignRows ThietKeCotLechTamXien(const MemberDesignInput& in, KThietKeThanh& tk, SteelTexts& texts) {
    // Station numbers start at 1, and the records of tk must already be sized when the lambda
    // runs, because it takes references into them.
    return designColumnStations(in, tk, texts, [&](int i, MemberDesignRows& out) {
        const auto& ext = in.forces.nlthmc[static_cast<std::size_t>(i)];
        ColumnCandidates c;
        designCandidates(c, ext, [&](const solver::KNLthanh& F) { return biaxialCandidate(in, F); });
        KCotThepThanh& st = tk.cothepmc[static_cast<std::size_t>(i)];
        auto& nl = tk.nltu[static_cast<std::size_t>(i)];
        // Has to precede the row and the texts, which read the chosen steel and forces from st and
        // nl.
        const bool failed = chooseTotalStation(c, ext, st, nl);
        if (i == 1)
            out.cotlechtamxien.reserve(static_cast<std::size_t>(in.forces.smc_bc)); // a row a station
        out.cotlechtamxien.push_back(totalRow(tk.tenPtme, tk.vtmc[static_cast<std::size_t>(i)], st, nl));
        // The total is shared equally among four faces, so 24 cm² is written as 6 in both
        // direction texts.
        const std::string quarter = areaText(st.fa[2] / 4.0);
        if (i == 1)
            texts.fa3cott = texts.fa2cott = quarter;
        // Only the first and last stations appear in the texts, joined by "-". A column with one
        // station meets both conditions and shows its value twice.
        if (i == in.forces.smc_bc) {
            texts.fa3cott += "-" + quarter;
            texts.fa2cott += "-" + quarter;
        }
        // Tells the station driver whether this station failed.
        return failed;
    });
}

// Works on its own copy of the input, so the caller's code setting stays unchanged.
MemberDesignRows ThietKeCotLechTamXien356(MemberDesignInput in, KThietKeThanh& thietKe, SteelTexts& texts) {
    in.code = DesignCode::TCVN356;
    return ThietKeCotLechTamXien(in, thietKe, texts);
}

MemberDesignRows ThietKeCotLechTamXien5574(MemberDesignInput in, KThietKeThanh& thietKe, SteelTexts& texts) {
    in.code = DesignCode::TCVN5574;
    return ThietKeCotLechTamXien(in, thietKe, texts);
}

} // namespace kp::design
