/*
 * Designs rectangular columns station by station: the extreme force sets become trial designs, and
 * a sweep keeps the governing steel per axis and the smallest spacing per shear direction.
 * ThietKeCot passes rectangleStation to designColumnStations, which must size tk.cothepmc and
 * tk.nltu before the callback indexes them. rectangleCandidate works out a trial through mainSteel
 * and stirrups, and tk.nltu remembers which force set lies behind a kept value. Comparisons run on
 * unrounded values in metres; rounding and unit changes wait until the rows are written.
 */
#include "analysis/design/ColumnDesign.h"

#include "analysis/design/ColumnDesignSelection.h"
#include "analysis/design/MemberDesignText.h"
#include "analysis/design/TzkFormulas.h"

#include <algorithm>
#include <cmath>

namespace kp::design {

namespace {

enum Force { Q2 = 1, M3 = 2, N = 3, Q3 = 4, M2 = 5 };

constexpr double kMuyMaxCot = 0.05; // largest steel ratio passed to the column formulas, fraction

// Areas are in m² and ratios are fractions. The zero defaults matter: the compression formulas
// leave the ratios untouched when the covers leave no lever arm, so they then read 0.
struct FaceResult {
    double fa1 = 0.0, fa2 = 0.0, muy1 = 0.0, muy2 = 0.0;
    std::string note;
};

// Symmetric main steel for one direction: `width` across the bending plane, `depth` in it; M and the
// long-term Ml about the matching axis. Tension (N > 0) by the tension formula, else compression.
FaceResult mainSteel(const MemberDesignInput& in, double width, double depth, double Nv, double M, double Nl,
                     double Ml) {
    const DesignMaterials& m = in.materials;
    const double a = in.designType.a;
    const double psi = in.designType.muyX;
    const double xi0 = m.xi0(in.code);
    const double muyMin = in.designType.Muymin;
    FaceResult r;
    double spare = 0.0;
    const bool c5574 = in.code == DesignCode::TCVN5574;
    if (Nv > 0.0) {
        if (c5574)
            ThepCotCNKeoDx5574(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, xi0, psi, width, depth, a, a, muyMin, kMuyMaxCot, Nv, M,
                               r.fa1, r.fa2, r.muy1, r.muy2, spare, r.note);
        else
            ThepCotCNKeoDx356(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, xi0, psi, width, depth, a, a, muyMin, kMuyMaxCot, Nv, M,
                              r.fa1, r.fa2, r.muy1, r.muy2, spare, r.note);
    } else {
        // Only this branch uses the column length and the long-term pair Nl, Ml, which enter
        // through η: a long-term moment of the same sign as M can lower the critical force and so
        // raise the steel.
        if (c5574)
            ThepCotCNNenDX5574(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, xi0, psi, width, depth, in.length, a, a, Nl, Ml, Nv, M,
                               muyMin, kMuyMaxCot, r.fa1, r.fa2, r.muy1, r.muy2, spare, r.note);
        else
            ThepCotCNNenDX356(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, xi0, psi, width, depth, in.length, a, a, Nl, Ml, Nv, M,
                              muyMin, kMuyMaxCot, r.fa1, r.fa2, r.muy1, r.muy2, spare, r.note);
    }
    return r;
}

// Returns the spacing in metres. Nv reaches only the TCVN 356 formula, so under TCVN 5574 the
// result does not change with it.
double stirrups(const MemberDesignInput& in, double width, double depth, double Q, double M, double Nv) {
    const DesignMaterials& m = in.materials;
    const double a = in.designType.a;
    double s = 0.0;
    if (in.code == DesignCode::TCVN5574)
        CotdaiCOT5574(m.Rb, m.Rbt, m.Rsw, in.designType.Dktd, in.designType.Sntd, width, depth, a, a, Q, M, s);
    else
        CotDaiCot356(m.Eb, m.Es, m.Rb, m.Rbt, m.Rsw, in.designType.Dktd, in.designType.Sntd, width, depth, a, a, Q, M,
                     Nv, s);
    return s;
}

// Axis 2 fills slots 1 and 2 and axis 3 fills slots 3 and 4, while the station sweep reads only
// fa[2] and fa[3], one face of each pair. In compression this loses nothing, because equal covers
// give both faces the same area.
KCotThepThanh rectangleCandidate(const MemberDesignInput& in, const solver::KNLthanh& F, const solver::KNLthanh& L) {
    const double b = in.section.kthuoc[1];
    const double h = in.section.kthuoc[2];
    KCotThepThanh c;
    const FaceResult d2 = mainSteel(in, h, b, F.NL[N], F.NL[M2], L.NL[N], L.NL[M2]);
    const FaceResult d3 = mainSteel(in, b, h, F.NL[N], F.NL[M3], L.NL[N], L.NL[M3]);
    c.fa[1] = d2.fa1;
    c.fa[2] = d2.fa2;
    c.muy[1] = d2.muy1;
    c.muy[2] = d2.muy2;
    c.GhiChu2 = d2.note;
    c.fa[3] = d3.fa1;
    c.fa[4] = d3.fa2;
    c.muy[3] = d3.muy1;
    c.muy[4] = d3.muy2;
    c.GhiChu3 = d3.note;
    c.ud2 = stirrups(in, b, h, F.NL[Q2], F.NL[M3], F.NL[N]);
    c.ud3 = stirrups(in, h, b, F.NL[Q3], F.NL[M2], F.NL[N]);
    return c;
}

// nltu slots of a rectangular station: the combinations governing direction 2, direction 3, ud2, ud3.
enum Slot { Dir2 = 1, Dir3 = 2, Shear2 = 3, Shear3 = 4 };

// Designs rectangular station i; returns true when it failed.
bool rectangleStation(const MemberDesignInput& in, KThietKeThanh& tk, int i, MemberDesignRows& out, SteelTexts& texts) {
    const auto& ext = in.forces.nlthmc[static_cast<std::size_t>(i)];
    const auto& longTerm = in.forces.nldhmc[static_cast<std::size_t>(i)];
    ColumnCandidates c;
    // The long-term set is the same for all ten kinds, so a trial depends on F alone and
    // designCandidates may reuse it for identical forces.
    designCandidates(c, ext, [&](const solver::KNLthanh& F) { return rectangleCandidate(in, F, longTerm); });
    KCotThepThanh& st = tk.cothepmc[static_cast<std::size_t>(i)];
    auto& nl = tk.nltu[static_cast<std::size_t>(i)];

    // The sweep can only lower a spacing, so it needs a real one to start from. The start also
    // settles ties: with Q2 of 8 in kind 1 and −12 in kind 2, kind 2 starts, and its forces stay
    // reported unless another kind gives a strictly smaller spacing.
    const int s2 = std::fabs(ext[2].NL[Q2]) >= std::fabs(ext[1].NL[Q2]) ? 2 : 1;
    st.ud2 = c[s2].ud2;
    nl[Shear2] = ext[s2];
    const int s3 = std::fabs(ext[8].NL[Q3]) >= std::fabs(ext[7].NL[Q3]) ? 8 : 7;
    st.ud3 = c[s3].ud3;
    nl[Shear3] = ext[s3];
    const int a = std::fabs(ext[6].NL[N]) >= std::fabs(ext[5].NL[N]) ? 6 : 5;
    st.fa[2] = c[a].fa[2];
    st.muy[2] = c[a].muy[2];
    st.GhiChu2 = c[a].GhiChu2;
    st.fa[3] = c[a].fa[3];
    st.muy[3] = c[a].muy[3];
    st.GhiChu3 = c[a].GhiChu3;
    nl[Dir2] = ext[a];
    nl[Dir3] = ext[a];
    // Candidate k's face `f` (2 or 3) with its note, when it governs; forces into nltu slot `slot`.
    const auto sweepArea = [&](int k, int f, std::string KCotThepThanh::*note, int slot) {
        // A failure sticks: starting from 12 cm², a passing 15 cm² takes over, then a failed kind
        // with area 0 does, and a later 20 cm² is refused. Area, ratio, note and forces must move
        // together, or the row would mix combinations.
        if (!takesOver(c[k].*note, c[k].fa[f], st.*note, st.fa[f]))
            return;
        st.fa[f] = c[k].fa[f];
        st.muy[f] = c[k].muy[f];
        st.*note = c[k].*note;
        nl[slot] = ext[k];
    };
    const auto sweepSpacing = [&](int k, double KCotThepThanh::*spacing, int slot) {
        if (c[k].*spacing < st.*spacing) {
            st.*spacing = c[k].*spacing;
            nl[slot] = ext[k];
        }
    };
    // Revisiting the starting kind changes nothing, since equal values never take over.
    for (int k = 1; k <= 10; ++k) {
        sweepArea(k, 2, &KCotThepThanh::GhiChu2, Dir2);
        sweepSpacing(k, &KCotThepThanh::ud2, Shear2);
        sweepArea(k, 3, &KCotThepThanh::GhiChu3, Dir3);
        sweepSpacing(k, &KCotThepThanh::ud3, Shear3);
    }
    // Both spellings of a failed section are written as "P/H".
    const int rank = std::max(noteRank(st.GhiChu2), noteRank(st.GhiChu3));
    if (noteRank(st.GhiChu2) == 4)
        st.GhiChu2 = noteOfRank(4);
    if (noteRank(st.GhiChu3) == 4)
        st.GhiChu3 = noteOfRank(4);

    const int ID = tk.tenPtme;
    if (i == 1) {
        // Room for the rows of every station of the element, a row of each table a station.
        const auto n = static_cast<std::size_t>(in.forces.smc_bc);
        out.cotp2.reserve(n), out.cotp3.reserve(n), out.cottonghop.reserve(n);
    }
    const double station = roundHalfEven(tk.vtmc[static_cast<std::size_t>(i)], 4);
    const double ud2mm = roundHalfEven(st.ud2 * 1000.0, 0);
    const double ud3mm = roundHalfEven(st.ud3 * 1000.0, 0);
    // Shears come from the spacing slots, so a row's Q may belong to another combination than its
    // M and N.
    const double Q2v = nl[Shear2].NL[Q2];
    const double Q3v = nl[Shear3].NL[Q3];
    out.cotp2.push_back({ID, station, roundHalfEven(st.fa[2] * 10000.0, 2), roundHalfEven(st.muy[2] * 100.0, 3),
                         nl[Dir2].NL[M2], nl[Dir2].NL[N], Q3v, ud3mm, st.GhiChu2});
    out.cotp3.push_back({ID, station, roundHalfEven(st.fa[3] * 10000.0, 2), roundHalfEven(st.muy[3] * 100.0, 3),
                         nl[Dir3].NL[M3], nl[Dir3].NL[N], Q2v, ud2mm, st.GhiChu3});
    ColumnSummaryRow sum;
    sum.ID = ID;
    sum.Station = station;
    // Doubling comes before rounding: 0.00123456 m² gives 24.69 cm², while doubling the rounded
    // 12.35 would give 24.7.
    sum.Fa3 = roundHalfEven(2.0 * st.fa[3] * 10000.0, 2);
    sum.Muy3 = roundHalfEven(2.0 * st.muy[3] * 100.0, 3);
    sum.Fa2 = roundHalfEven(2.0 * st.fa[2] * 10000.0, 2);
    sum.Muy2 = roundHalfEven(2.0 * st.muy[2] * 100.0, 3);
    sum.M3 = nl[Dir3].NL[M3];
    sum.P3 = nl[Dir3].NL[N];
    sum.M2 = nl[Dir2].NL[M2];
    sum.P2 = nl[Dir2].NL[N];
    // The tighter spacing goes to the summary with its own shear; on a tie direction 3 is
    // reported.
    if (st.ud2 >= st.ud3) {
        sum.V = Q3v;
        sum.Kctd = ud3mm;
    } else {
        sum.V = Q2v;
        sum.Kctd = ud2mm;
    }
    sum.Ghichu = noteOfRank(rank);
    out.cottonghop.push_back(sum);

    const std::string t3 = areaText(st.fa[3]);
    const std::string t2 = areaText(st.fa[2]);
    if (i == 1) {
        texts.fa3cott = t3;
        texts.fa2cott = t2;
    }
    // Not an else: with a single station both branches run and the text shows that station twice.
    if (i == in.forces.smc_bc) {
        texts.fa3cott += "-" + t3;
        texts.fa2cott += "-" + t2;
    }
    return rank == 4;
}

} // namespace

MemberDesignRows ThietKeCot(const MemberDesignInput& in, KThietKeThanh& tk, SteelTexts& texts) {
    return designColumnStations(in, tk, texts,
                                [&](int i, MemberDesignRows& out) { return rectangleStation(in, tk, i, out, texts); });
}

MemberDesignRows ThietKeCot356(MemberDesignInput in, KThietKeThanh& thietKe, SteelTexts& texts) {
    // The input is a copy, so forcing the code leaves the caller's object unchanged.
    in.code = DesignCode::TCVN356;
    return ThietKeCot(in, thietKe, texts);
}

MemberDesignRows ThietKeCot5574(MemberDesignInput in, KThietKeThanh& thietKe, SteelTexts& texts) {
    in.code = DesignCode::TCVN5574;
    return ThietKeCot(in, thietKe, texts);
}

} // namespace kp::design
