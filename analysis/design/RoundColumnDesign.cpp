/*
 * Designs the steel of a round column at one station. roundCandidate turns one set of extreme
 * forces into a candidate, ThietKeCotTron passes it as a callback to designCandidates, and
 * chooseTotalStation then picks among the results. The choice lands in the station's slots of
 * `tk`, from which the steel text and the returned row are made. Station 1 has to come before the
 * last one, because it starts the text that the last one extends.
 */
#include "analysis/design/RoundColumnDesign.h"

#include "analysis/design/ColumnDesignSelection.h"
#include "analysis/design/MemberDesignText.h"
#include "analysis/design/TzkFormulas.h"

#include <cmath>

namespace kp::design {

namespace {

// Positions of the forces in the NL arrays, which are used from 1.
enum Force { Q2 = 1, M3 = 2, N = 3, Q3 = 4, M2 = 5 };

constexpr double kMuyMaxCot = 0.05; // largest steel ratio passed to the column formulas, fraction

KCotThepThanh roundCandidate(const MemberDesignInput& in, const solver::KNLthanh& F, const solver::KNLthanh& L) {
    const DesignMaterials& m = in.materials;
    const double r = in.section.kthuoc[1] / 2.0; // radius, m
    const double a = in.designType.a;
    const double psi = in.designType.muyX;
    // A round section resists alike in every direction, so the two moments act as one resultant:
    // 30 and 40 give 50.
    const double M = std::hypot(F.NL[M3], F.NL[M2]);
    const double Ml = std::hypot(L.NL[M3], L.NL[M2]);
    const double Q = std::hypot(F.NL[Q3], F.NL[Q2]);
    KCotThepThanh c;
    if (F.NL[N] > 0.0) {
        // A round section in tension has no design formula: the kind fails.
        c.GhiChu2 = std::string(kTextPH);
    } else {
        double eta = 0.0;
        if (in.code == DesignCode::TCVN5574)
            ThepCotTron5574(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, psi, r, in.length, a, std::fabs(L.NL[N]), Ml,
                            std::fabs(F.NL[N]), M, in.designType.Muymin, kMuyMaxCot, c.fa[2], c.muy[2], eta, c.GhiChu2);
        else
            ThepCotTron356(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, psi, r, in.length, a, std::fabs(L.NL[N]), Ml,
                           std::fabs(F.NL[N]), M, in.designType.Muymin, kMuyMaxCot, c.fa[2], c.muy[2], eta, c.GhiChu2);
    }
    // Runs for tension as well, so a failed candidate still gets its stirrups. Only the second
    // formula receives N, with its sign.
    const double dsw = in.designType.Dktd;
    const int nsw = in.designType.Sntd;
    if (in.code == DesignCode::TCVN5574)
        CotdaiCOTTron5574(m.Rb, m.Rbt, m.Rsw, dsw, nsw, r, a, Q, c.ud2);
    else
        CotDaiCotTron356(m.Eb, m.Es, m.Rb, m.Rbt, m.Rsw, dsw, nsw, r, a, Q, F.NL[N], c.ud2);
    return c;
}

} // namespace

ColumnTotalRow ThietKeCotTron(const MemberDesignInput& in, KThietKeThanh& tk, int i, SteelTexts& texts, bool& failed) {
    const auto& ext = in.forces.nlthmc[static_cast<std::size_t>(i)];
    const auto& longTerm = in.forces.nldhmc[static_cast<std::size_t>(i)];
    ColumnCandidates c;
    designCandidates(c, ext, [&](const solver::KNLthanh& F) { return roundCandidate(in, F, longTerm); });
    KCotThepThanh& st = tk.cothepmc[static_cast<std::size_t>(i)];
    auto& nl = tk.nltu[static_cast<std::size_t>(i)];
    failed = chooseTotalStation(c, ext, st, nl);

    const std::string area = areaText(st.fa[2]);
    // Assigns, which drops any text of an earlier member. With a single station both tests hold
    // and the area appears twice, joined by "-".
    if (i == 1)
        texts.fa3cott = area;
    if (i == in.forces.smc_bc)
        texts.fa3cott += "-" + area;
    return totalRow(tk.tenPtme, tk.vtmc[static_cast<std::size_t>(i)], st, nl);
}

} // namespace kp::design
