/*
 * Reduces the ten trial designs of a station to one result and runs the loop over a column's
 * stations. designColumnStations clears and sizes the records, then sends rectangles to the
 * caller's callback and round sections to ThietKeCotTron. takesOver is the shared rule for areas,
 * and chooseTotalStation applies it to sections with one total area, leaving the chosen force sets
 * in nltu for totalRow to report.
 */
#include "analysis/design/ColumnDesignSelection.h"

#include "analysis/design/FormulaTexts.h"
#include "analysis/design/MemberDesignText.h"
#include "analysis/design/RoundColumnDesign.h"

#include <cmath>

namespace kp::design {

namespace {
// These positions must match the same enum in ColumnDesign.cpp, since both index the NL array.
enum Force { Q2 = 1, M3 = 2, N = 3, Q3 = 4, M2 = 5 };

double resultantShear(const solver::KNLthanh& F) {
    return std::hypot(F.NL[Q3], F.NL[Q2]);
}
} // namespace

bool takesOver(const std::string& candidateNote, double candidateArea, const std::string& stationNote,
               double stationArea) {
    // Tested first, so the first failure met keeps its forces. A failed candidate's area is not
    // compared, as a failed formula can return 0.
    if (isFailureText(stationNote))
        return false;
    return isFailureText(candidateNote) || candidateArea > stationArea;
}

bool chooseTotalStation(const ColumnCandidates& c, const StationExtremes& ext, KCotThepThanh& st,
                        std::array<solver::KNLthanh, 5>& nltu) {
    // Strict, so equal resultants start from kind 8; Q2 = 3 with Q3 = −4 counts as 5.
    const int s = resultantShear(ext[1]) > resultantShear(ext[8]) ? 1 : 8;
    st.ud2 = c[s].ud2;
    nltu[2] = ext[s];
    const int a = std::fabs(ext[5].NL[N]) > std::fabs(ext[6].NL[N]) ? 5 : 6;
    st.fa[2] = c[a].fa[2];
    st.muy[2] = c[a].muy[2];
    st.GhiChu2 = c[a].GhiChu2;
    nltu[1] = ext[a];
    for (int k = 1; k <= 10; ++k) {
        if (takesOver(c[k].GhiChu2, c[k].fa[2], st.GhiChu2, st.fa[2])) {
            st.fa[2] = c[k].fa[2];
            st.muy[2] = c[k].muy[2];
            st.GhiChu2 = c[k].GhiChu2;
            nltu[1] = ext[k];
        }
        if (c[k].ud2 < st.ud2) {
            st.ud2 = c[k].ud2;
            nltu[2] = ext[k];
        }
    }
    if (!isFailureText(st.GhiChu2))
        return false;
    st.GhiChu2 = std::string(kTextPH);
    return true;
}

ColumnTotalRow totalRow(int ID, float station, const KCotThepThanh& st, const std::array<solver::KNLthanh, 5>& nltu) {
    ColumnTotalRow r;
    r.ID = ID;
    r.Station = roundHalfEven(station, 4);
    r.Fa = roundHalfEven(st.fa[2] * 10000.0, 2);
    r.Muy = roundHalfEven(st.muy[2] * 100.0, 3);
    // Moments and N belong to the area's combination, the shears to the spacing's, so one row may
    // combine two load cases.
    r.M3 = nltu[1].NL[M3];
    r.M2 = nltu[1].NL[M2];
    r.N = nltu[1].NL[N];
    r.Q2 = nltu[2].NL[Q2];
    r.Q3 = nltu[2].NL[Q3];
    r.Kctd = roundHalfEven(st.ud2 * 1000.0, 0);
    r.Ghichu = st.GhiChu2;
    return r;
}

MemberDesignRows designColumnStations(const MemberDesignInput& in, KThietKeThanh& tk, SteelTexts& texts,
                                      const std::function<bool(int i, MemberDesignRows& out)>& rectangleStation) {
    MemberDesignRows out;
    const int n = in.forces.smc_bc;
    // Slot 0 stays unused because stations count from 1. Assigning before the loop also clears
    // what an earlier element left.
    tk.cothepmc.assign(static_cast<std::size_t>(n) + 1, KCotThepThanh{});
    tk.nltu.assign(static_cast<std::size_t>(n) + 1, {});
    const bool rectangle = in.section.ktd == solver::KieuTietDienChuNhat;
    out.roundSection = in.section.ktd == solver::KieuTietDienTron;
    if (!rectangle && !out.roundSection) {
        out.designed = false; // a section kind without dimensions the column formulas can use
        return out;
    }
    if (out.roundSection)
        out.cottron.reserve(static_cast<std::size_t>(n)); // a row a station
    for (int i = 1; i <= n; ++i) {
        bool failed = false;
        if (rectangle)
            failed = rectangleStation(i, out);
        else
            out.cottron.push_back(ThietKeCotTron(in, tk, i, texts, failed));
        if (failed)
            ++out.failedStations;
    }
    return out;
}

} // namespace kp::design
