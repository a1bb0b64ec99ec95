/*
 * Sizes the longitudinal steel and stirrups of one rectangular beam element, one design station
 * after another. At a station the four force extremes pass through designExtreme, their results
 * are merged into one record of tk.cothepmc with the governing forces in tk.nltu, and the table
 * row and the steel texts are then made from that merged record. The positions in tk.vtmc and the
 * blank gap in texts.Fadamt3MC must be in place before the call. The two wrappers at the end only
 * fix the design code and share the same driver.
 */
#include "analysis/design/BeamDesign.h"

#include "analysis/design/MemberDesignText.h"
#include "analysis/design/TzkFormulas.h"

#include <cmath>
#include <cstring>

namespace kp::design {

namespace {

// Slots of the NL force array that the beam design reads; the axial force takes no part in it.
enum Force { Q2 = 1, M3 = 2 };

// Bending (kinds 3, 4) and stirrups of one extreme: fa[1] bottom, fa[2] top, GhiChu3 the bending text,
// ud2 the spacing.
KCotThepThanh designExtreme(const MemberDesignInput& in, const solver::KNLthanh& F, bool bending) {
    // The sign of M3 decides the tension face: M3 ≥ 0 puts the tension steel in fa[1], M3 < 0 in
    // fa[2]. The other face still gets at least its minimum area, and a failed bending design
    // leaves both areas at 0.
    const DesignMaterials& m = in.materials;
    const double b = in.section.kthuoc[1];
    const double h = in.section.kthuoc[2];
    const double a = in.designType.a;
    KCotThepThanh w;
    w.ud2 = -1.0;
    if (bending) {
        double muyMax = 0.0; // the largest ratio of the section; not kept
        if (in.code == DesignCode::TCVN5574)
            ThepdamCN5574(m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, b, h, a, a, F.NL[M3], in.designType.Muymin, m.alpha0, w.fa[1],
                          w.fa[2], muyMax, w.GhiChu3);
        else
            ThepdamCN356(0, m.Rs, m.Es, m.Rb, m.Rbt, m.Eb, b, h, a, a, F.NL[M3], in.designType.Muymin, m.xiR, w.fa[1],
                         w.fa[2], muyMax, w.GhiChu3);
    }
    // The formulas take the shear as a magnitude. M3 only selects the cover that gives the
    // effective depth, and with the same cover a on both faces its sign does not change the
    // spacing.
    const double dsw = in.designType.Dktd;
    const int nsw = in.designType.Sntd;
    if (in.code == DesignCode::TCVN5574)
        CotDaiDam5574(m.Rb, m.Rbt, m.Rsw, dsw, nsw, b, h, a, a, std::fabs(F.NL[Q2]), F.NL[M3], w.ud2);
    else
        CotDaiDam356(m.Eb, m.Es, m.Rb, m.Rbt, m.Rsw, dsw, nsw, b, h, a, a, std::fabs(F.NL[Q2]), F.NL[M3], w.ud2);
    return w;
}

} // namespace

MemberDesignRows ThietKeDam(const MemberDesignInput& in, KThietKeThanh& tk, SteelTexts& texts) {
    MemberDesignRows out;
    const int n = in.forces.smc_bc;
    // Stations count from 1, so entry 0 stays unused. Sizing comes before the section check, so a
    // section that is not designed still leaves default records of the right length.
    tk.cothepmc.assign(static_cast<std::size_t>(n) + 1, KCotThepThanh{});
    tk.nltu.assign(static_cast<std::size_t>(n) + 1, {});
    if (in.section.ktd != solver::KieuTietDienChuNhat) {
        out.designed = false;
        return out;
    }
    out.dam.reserve(static_cast<std::size_t>(n)); // a row a station
    const double b = in.section.kthuoc[1];
    const double h = in.section.kthuoc[2];
    // For b = 0.3, h = 0.6 and a = 0.05 this is 0.165 m², so 0.00165 m² of steel is a ratio of
    // 0.01. A section without effective depth gets ratio 0 instead of a division by zero.
    const double lever = (h - in.designType.a) * b; // b·(h − a), m², for the ratios
    auto ratio = [lever](double area) { return lever > 0.0 ? area / lever : 0.0; };

    // Copied now because station 1 overwrites the text that carries it; the caller has to preset
    // the gap again for the next element.
    const std::string gap = texts.Fadamt3MC;
    const bool perStation = in.length > 1.5;
    double largestTop = 0.0, largestBottom = 0.0;

    for (int j = 1; j <= n; ++j) {
        const auto& ext = in.forces.nlthmc[static_cast<std::size_t>(j)];
        KCotThepThanh& st = tk.cothepmc[static_cast<std::size_t>(j)];
        auto& nl = tk.nltu[static_cast<std::size_t>(j)];
        st.ud2 = -1.0;
        st.ud3 = 0.0;

        // Kinds 1, 2 are designed for stirrups only, kinds 3, 4 for bending as well. A kind whose forces are
        // bit for bit those of the other kind of its pair takes that kind's design (the design depends on the
        // forces alone).
        std::array<KCotThepThanh, 5> w;
        for (int k = 1; k <= 4; ++k) {
            // Reuse stays within a pair, since kind 3 cannot take a result of kind 2 that has no
            // bending areas.
            if ((k == 2 || k == 4) && std::memcmp(ext[k].NL.data(), ext[k - 1].NL.data(), sizeof(ext[k].NL)) == 0)
                w[k] = w[k - 1];
            else
                w[k] = designExtreme(in, ext[k], k >= 3);
        }

        // Stirrups: start from the larger |Q2| of kinds 1 and 2.
        const int q = std::fabs(ext[1].NL[Q2]) > std::fabs(ext[2].NL[Q2]) ? 1 : 2;
        // Equal magnitudes select kind 2. The loop below may still replace this spacing with a
        // smaller one from another kind.
        st.ud2 = w[q].ud2;
        nl[1].NL[Q2] = ext[q].NL[Q2];
        // Areas: start from kind 1, which is not designed for bending.
        st.fa[1] = w[1].fa[1];
        // These areas are 0, so a bending result with a positive area replaces them below; if
        // there is none, both reported moments remain those of kind 1.
        st.fa[2] = w[1].fa[2];
        st.GhiChu3 = w[1].GhiChu3;
        nl[1].NL[M3] = ext[1].NL[M3];
        nl[2].NL[M3] = ext[1].NL[M3];
        // The faces are chosen independently. If kind 3 gives 12 bottom and 3 top, and kind 4
        // gives 3 bottom and 9 top (cm²), the station keeps 12 with kind 3's moment and 9 with
        // kind 4's, and the note comes from kind 4, the last to replace an area.
        for (int k = 1; k <= 4; ++k) {
            if (st.fa[1] < w[k].fa[1]) {
                st.fa[1] = w[k].fa[1];
                nl[1].NL[M3] = ext[k].NL[M3];
                st.GhiChu3 = w[k].GhiChu3;
            }
            if (st.fa[2] < w[k].fa[2]) {
                st.fa[2] = w[k].fa[2];
                nl[2].NL[M3] = ext[k].NL[M3];
                st.GhiChu3 = w[k].GhiChu3;
            }
            // A spacing of -1 means none was found and must not win as the smallest. On equal
            // spacings the earlier choice and its shear stay.
            if (w[k].ud2 != -1.0 && w[k].ud2 < st.ud2) {
                st.ud2 = w[k].ud2;
                nl[1].NL[Q2] = ext[k].NL[Q2];
            }
        }
        // A failed bending extreme governs the station: its note, its moment on its side.
        bool failed = false;
        for (int k = 3; k <= 4; ++k) {
            if (!isFailureText(w[k].GhiChu3))
                continue;
            // When both kinds fail, only the moment of kind 3 is reported.
            if (!failed) {
                if (ext[k].NL[M3] >= 0.0)
                    nl[1].NL[M3] = ext[k].NL[M3];
                else
                    nl[2].NL[M3] = ext[k].NL[M3];
            }
            failed = true;
        }
        if (failed) {
            // Set after the merge, which would otherwise overwrite it; the station counts once
            // even if both kinds failed.
            st.GhiChu3 = std::string(kTextPH);
            ++out.failedStations;
        }
        st.muy[1] = ratio(st.fa[1]);
        st.muy[2] = ratio(st.fa[2]);

        BeamRow row;
        row.ID = tk.tenPtme;
        row.Station = roundHalfEven(tk.vtmc[static_cast<std::size_t>(j)], 4);
        // Areas go from m² to cm², ratios from fractions to percent and the spacing from m to mm:
        // 0.00123 m² becomes 12.3 and 0.15 m becomes 150.
        row.Fat = roundHalfEven(st.fa[2] * 10000.0, 2);
        row.hamluongt = roundHalfEven(st.muy[2] * 100.0, 3);
        row.Fad = roundHalfEven(st.fa[1] * 10000.0, 2);
        row.hamluongd = roundHalfEven(st.muy[1] * 100.0, 3);
        row.kctd = roundHalfEven(st.ud2 * 1000.0, 3);
        row.m3max = nl[1].NL[M3];
        row.m3min = nl[2].NL[M3];
        row.v2max = nl[1].NL[Q2];
        row.Ghichu = st.GhiChu3;
        out.dam.push_back(row);

        const std::string top = areaText(st.fa[2]);
        const std::string bottom = areaText(st.fa[1]);
        // With top areas 8, 5 and 9 at three stations, Fadamt lists the three and Fadamt3MC holds
        // 8, the gap and 9. A single station leaves the gap with nothing after it.
        if (perStation) {
            if (j == 1) {
                texts.Fadamt = top;
                texts.Fadamd = bottom;
                texts.Fadamt3MC = top + gap;
            } else {
                texts.Fadamt += "-" + top;
                texts.Fadamd += "-" + bottom;
            }
            if (j == n && n > 1)
                texts.Fadamt3MC += top;
            // Integer division: station 3 for n = 5 and also for n = 4, station 1 for n = 1.
            if (j == n / 2 + 1)
                texts.Fadamd3MC = bottom;
        } else {
            // The texts are rewritten at each station with the largest areas so far, so the last
            // station leaves the final values.
            if (j == 1 || st.fa[2] > largestTop)
                largestTop = st.fa[2];
            if (j == 1 || st.fa[1] > largestBottom)
                largestBottom = st.fa[1];
            texts.Fadamt = texts.Fadamt3MC = areaText(largestTop);
            texts.Fadamd = texts.Fadamd3MC = areaText(largestBottom);
        }
    }
    return out;
}

// The input is taken by value, so setting the code does not alter the caller's copy.
MemberDesignRows ThietKeDam356(MemberDesignInput in, KThietKeThanh& thietKe, SteelTexts& texts) {
    in.code = DesignCode::TCVN356;
    return ThietKeDam(in, thietKe, texts);
}

MemberDesignRows ThietKeDam5574(MemberDesignInput in, KThietKeThanh& thietKe, SteelTexts& texts) {
    in.code = DesignCode::TCVN5574;
    return ThietKeDam(in, thietKe, texts);
}

} // namespace kp::design
