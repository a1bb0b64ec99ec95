#pragma once
// Force combination of one analysis element: the forces of every load case at every station combined by
// every selected combination, the largest and smallest value of each of the six internal forces with the
// combination that gives it, the long-term forces, the report stations and the rows of the report tables
// Bangkqtohop and BangTaiTrongDaiHan. Pure functions over records; the run step (ForceCombinationStep.h)
// reads the files and writes the tables.
//
// Six-force vector (LucVector), 1-based, slot 0 unused: [1] Q2 (shear V2), [2] M3, [3] N (axial force P,
// tension positive), [4] Q3 (shear V3), [5] M2, [6] T (torsion); forces in T, moments in T.m, in the
// element's local axes as the member-force files hold them.
//
// Extreme kinds 1..12: kind 2f - 1 is the largest and kind 2f the smallest value of force f.

#include "analysis/design/Combination.h"
#include "analysis/solver/AnalysisModel.h"
#include "analysis/solver/ResultFilesBlockRecords.h"
#include "shared/util/ShortCopy.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace kp::design {

using LucVector = std::array<double, 7>;

inline constexpr int SoLucThanh = 6;     // forces per vector
inline constexpr int SoKieuGiaTri = 12;  // extreme kinds
inline constexpr int SoKieuGhiBang = 10; // kinds written to Bangkqtohop (torsion kinds 11, 12 are not)

// "Q2ln", "Q2nn", "M3ln", "M3nn", "Nln", "Nnn", "Q3ln", "Q3nn", "M2ln", "M2nn", "Tln", "Tnn" for k = 1..12;
// the empty text for any other k.
std::string TenKieuGiaTri(int k);

// The forces of one element in every load case.
struct ElementCaseForces {
    int stations = 0;          // s, number of stations
    std::vector<double> vitri; // station positions 1..s, m from the element start (slot 0 unused)
    // forces[i][L]: station i (1..s), load case L (1..N); case 0 is kept zero for terms without a case.
    std::vector<std::vector<LucVector>> forces;
};

// Builds the element's forces from its blocks of load cases 1..N (blocks[L - 1] is case L), placing
// P, V2, V3, T, M2, M3 of each block as N, Q2, Q3, T, M2, M3. Station positions come from case 1. Raises
// std::runtime_error when the blocks do not describe the same element with the same stations.
ElementCaseForces elementCaseForces(const std::vector<solver::TNoiluc>& blocks);
// The same into `f`, which keeps its storage from one element to the next.
void elementCaseForces(const std::vector<solver::TNoiluc>& blocks, ElementCaseForces& f);

// Header of the combination record from the element's block of case 1 (tenMe -> tenPtMe, smcbd ->
// smc_bc, smc -> Tong_mc, and ten, vc1, vc2, td, tk, tt).
void copyHeader(const solver::TNoiluc& block, solver::KNoiLucth& rec);
// The same fields from another combined record (the record's vectors are left as they are).
void copyHeader(const solver::KNoiLucth& from, solver::KNoiLucth& to);

// The force vectors combination `c` stands for at one station, `caseForces` indexed by case number
// (0..N): one vector (the sum of factor x case forces over its terms), or two when it has dynamic pairs:
// the ordinary terms plus the pairs' load and the ordinary terms minus it, where the pairs' load is the sum
// of the first factor of each pair times its case forces.
std::vector<LucVector> combinationVectors(const Knhomtai& c, const std::vector<LucVector>& caseForces);

// The selected combinations in the form the combination of an element takes them: for each, its name and
// its terms (load case, factor, and whether the term is the first of a dynamic pair, whose partner is left
// out), cases outside 1 .. caseCount - 1 left out. Made from the combinations and the number of case slots
// of the elements' forces (N + 1, slot 0 included), it holds no station data, so that one plan serves
// every element of a run whatever its station count. rebuild() keeps the plan's storage.
class CombinationPlan {
public:
    struct Term {
        std::size_t loadCase = 0;
        double factor = 0.0;
        bool pair = false; // adds to the dynamic pairs' load instead of the ordinary terms
    };

    CombinationPlan() = default;
    // combos[1..n] (slot 0 unused); raises std::runtime_error when n < 1.
    CombinationPlan(const std::vector<Knhomtai>& combos, std::size_t caseCount) { rebuild(combos, caseCount); }
    void rebuild(const std::vector<Knhomtai>& combos, std::size_t caseCount);

    std::size_t size() const { return m_names.size(); } // n; combination c (1..n) is index c - 1
    std::size_t caseCount() const { return m_caseCount; }
    const std::string& name(std::size_t c) const { return m_names[c - 1]; }
    bool hasPair(std::size_t c) const { return m_hasPair[c - 1] != 0; }
    const Term* termsBegin(std::size_t c) const { return m_terms.data() + m_from[c - 1]; }
    const Term* termsEnd(std::size_t c) const { return m_terms.data() + m_from[c]; }

private:
    std::vector<std::string> m_names;
    std::vector<Term> m_terms;
    std::vector<std::size_t> m_from; // combination c's terms: m_terms[m_from[c - 1] .. m_from[c])
    std::vector<char> m_hasPair;
    std::vector<char> m_counted; // scratch of rebuild()
    std::size_t m_caseCount = 0;
};

// Combines the element at all its stations into rec.vtmc, nlthmc, nldhmc, chth and KieuGT (each sized
// s + 1). combos[1..n] are the selected combinations (slot 0 unused, n >= 1). For every force f the
// largest value over all combinations (and over both vectors of a dynamic pair) gives extreme 2f - 1 and
// the smallest extreme 2f: the whole vector of the governing combination, its name in chth. Comparisons are
// strict, so ties keep the lower-numbered combination (and the "+" vector of a pair). The long-term forces
// are those of combination 1 (its "+" vector when it has a pair). idXuatBC and KieuGT are left 0 and empty.
void TinhToHopNoiLuc(solver::KNoiLucth& rec, const ElementCaseForces& f, const std::vector<Knhomtai>& combos);
// The same by a plan made for the combinations and the element's case slots (f.forces[i].size()); a plan
// made for another number of case slots raises std::runtime_error.
void TinhToHopNoiLuc(solver::KNoiLucth& rec, const ElementCaseForces& f, const CombinationPlan& plan);

// Stations that are reported: 1, 1 + d, 1 + 2d, ... not beyond s, d = (s - 1) div (smc_bc - 1), the first
// smc_bc of them. smc_bc below 2 counts as 2 (the caller logs it); a step below 1 counts as 1.
std::vector<int> reportStations(int s, int smc_bc);
// The same into `out`, which keeps its storage.
void reportStations(int s, int smc_bc, std::vector<int>& out);

// Makes `to` the record `from` thinned to the given stations: the header of `from` with smc_bc the number of
// stations, and from's stations (positions, extremes, names, long-term forces) as stations 1, 2, ... (slot 0
// as in `from`). `to` keeps its storage from one element to the next.
void copyReportStations(const solver::KNoiLucth& from, const std::vector<int>& stations, solver::KNoiLucth& to);

// Station value written to the tables: position + offset (m) rounded to 2 decimals, halves to even.
double roundStation(double position);

// One row of Bangkqtohop: member, station (m along the member), governing combination, the extreme's
// six forces, and the kind names it stands for.
struct CombinationRow {
    int ID = 0;
    double Station = 0.0;
    std::string load;
    double P = 0.0, V2 = 0.0, V3 = 0.0, T = 0.0, M2 = 0.0, M3 = 0.0;
    std::string KieuGT;
};

// One row of BangTaiTrongDaiHan.
struct LongTermRow {
    int ID = 0;
    std::string Taitrong;
    double Station = 0.0;
    double M3dh = 0.0, Q3dh = 0.0, M2dh = 0.0, Q2dh = 0.0, Ndh = 0.0, Gdh = 0.0;
};

// Rows of report station j (1-based, of a record thinned by copyReportStations) for kinds 1..10. Without
// merging one row per kind; with merging the kinds governed by the same combination with the same forces
// share one row whose KieuGT lists them ascending, joined by "," (the two vectors of a dynamic pair keep a
// row each). `offset` in m is added to the station position.
std::vector<CombinationRow> combinationRows(const solver::KNoiLucth& rec, int j, double offset, bool merge);
// The same rows appended to `rows`.
void appendCombinationRows(const solver::KNoiLucth& rec, int j, double offset, bool merge,
                           std::vector<CombinationRow>& rows);

// Where a combination row's P, V2, V3, T, M2 and M3 (Bangkqtohop's order, and that of a member-force block's
// arrays nlthanh[1..6]) stand in a force vector.
inline constexpr std::array<int, 6> kCombinationRowForces = {3, 1, 4, 6, 5, 2};

// The same rows handed in turn to row(ID, Station, load, forces, KieuGT) instead of being stored: `forces` is
// the extreme's vector (LucVector order), `load` the record's name of its combination, and `KieuGT` a text
// that lives only for the call.
template <class Row>
void forEachCombinationRow(const solver::KNoiLucth& rec, int j, double offset, bool merge, Row&& row);

// The long-term row of report station j, `tenth1` the name of combination 1.
LongTermRow longTermRow(const solver::KNoiLucth& rec, int j, double offset, const std::string& tenth1);

// Raises the combination maxima by the absolute values of a written row (strictly greater replaces).
void raiseMaxima(solver::KGTmaxNoiLuc& m, const CombinationRow& row);
// The same for a row of the given forces (LucVector order).
void raiseMaxima(solver::KGTmaxNoiLuc& m, const LucVector& forces);
// Raises each maximum of `m` to the one of `from` (maxima raised by some rows): the same as raising `m` by
// those rows, in any order.
void raiseMaxima(solver::KGTmaxNoiLuc& m, const solver::KGTmaxNoiLuc& from);

namespace detail {
// Kinds 1..SoKieuGhiBang: owner[k] is the kind whose row kind k shares (k itself when it has a row of its own).
void combinationRowOwners(const solver::KNoiLucth& rec, int j, bool merge, std::array<int, SoKieuGhiBang + 1>& owner);
// "Q2ln" .. "M2nn" for k = 1..SoKieuGhiBang.
std::string_view kindName(int k);
} // namespace detail

template <class Row>
void forEachCombinationRow(const solver::KNoiLucth& rec, int j, double offset, bool merge, Row&& row) {
    const auto st = static_cast<std::size_t>(j);
    const auto& extremes = rec.nlthmc[st];
    const auto& names = rec.chth[st];
    std::array<int, SoKieuGhiBang + 1> owner;
    detail::combinationRowOwners(rec, j, merge, owner);
    const double station = roundStation(rec.vtmc[st] + offset);
    // The kinds a row stands for, ascending, joined by ",": at most ten names of four letters and nine commas.
    char kinds[64];
    for (int k = 1; k <= SoKieuGhiBang; ++k) {
        if (owner[k] != k)
            continue;
        const std::string_view first = detail::kindName(k);
        std::size_t length = first.size();
        copyShort(kinds, first.data(), length);
        for (int i = k + 1; i <= SoKieuGhiBang; ++i)
            if (owner[i] == k) {
                const std::string_view next = detail::kindName(i);
                kinds[length++] = ',';
                copyShort(kinds + length, next.data(), next.size());
                length += next.size();
            }
        row(rec.tenPtMe, station, names[k], extremes[k].NL, std::string_view(kinds, length));
    }
}

} // namespace kp::design
