#include "analysis/design/ForceCombination.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kp::design {

namespace {

// Vector positions of the block's force arrays P, V2, V3, T, M2, M3 (nlthanh[1..6]).
constexpr std::array<int, 7> kVectorOfBlockArray = {0, 3, 1, 4, 6, 5, 2};

enum Force { Q2 = 1, M3 = 2, N = 3, Q3 = 4, M2 = 5, T = 6 };

} // namespace

std::string TenKieuGiaTri(int k) {
    static const std::array<const char*, 13> names = {"",     "Q2ln", "Q2nn", "M3ln", "M3nn", "Nln", "Nnn",
                                                      "Q3ln", "Q3nn", "M2ln", "M2nn", "Tln",  "Tnn"};
    return k >= 1 && k <= SoKieuGiaTri ? names[static_cast<std::size_t>(k)] : std::string();
}

ElementCaseForces elementCaseForces(const std::vector<solver::TNoiluc>& blocks) {
    ElementCaseForces f;
    elementCaseForces(blocks, f);
    return f;
}

void elementCaseForces(const std::vector<solver::TNoiluc>& blocks, ElementCaseForces& f) {
    if (blocks.empty())
        throw std::runtime_error("no load case");
    const solver::TNoiluc& first = blocks.front();
    const int s = first.smc;
    if (s < 1 || first.vitri.size() < static_cast<std::size_t>(s) + 1)
        throw std::runtime_error("element " + std::to_string(first.ten) + " has no stations");
    f.stations = s;
    f.vitri.assign(first.vitri.begin(), first.vitri.begin() + s + 1);
    f.forces.resize(static_cast<std::size_t>(s) + 1);
    for (std::vector<LucVector>& station : f.forces)
        station.assign(blocks.size() + 1, LucVector{});
    for (std::size_t L = 1; L <= blocks.size(); ++L) {
        const solver::TNoiluc& b = blocks[L - 1];
        if (b.ten != first.ten || b.tenMe != first.tenMe || b.smc != s)
            throw std::runtime_error("the member-force files of the load cases do not match at element " +
                                     std::to_string(first.ten));
        for (int a = 1; a <= SoLucThanh; ++a) {
            if (b.nlthanh[a].size() < static_cast<std::size_t>(s) + 1)
                throw std::runtime_error("element " + std::to_string(first.ten) + " lacks station forces");
            for (int i = 1; i <= s; ++i)
                f.forces[i][L][kVectorOfBlockArray[a]] = b.nlthanh[a][i];
        }
    }
}

void copyHeader(const solver::TNoiluc& b, solver::KNoiLucth& rec) {
    rec.tenPtMe = b.tenMe;
    rec.ten = b.ten;
    rec.smc_bc = b.smcbd;
    rec.Tong_mc = b.smc;
    rec.vc1 = b.vc1;
    rec.vc2 = b.vc2;
    rec.td = b.td;
    rec.tk = b.tk;
    rec.tt = b.tt;
}

void copyHeader(const solver::KNoiLucth& from, solver::KNoiLucth& to) {
    to.tenPtMe = from.tenPtMe;
    to.ten = from.ten;
    to.smc_bc = from.smc_bc;
    to.Tong_mc = from.Tong_mc;
    to.vc1 = from.vc1;
    to.vc2 = from.vc2;
    to.td = from.td;
    to.tk = from.tk;
    to.tt = from.tt;
}

namespace {

// The terms of a combination as its vectors take them, found once for all stations: the load case (an
// index into the station's case forces), the factor, and whether the term adds to the dynamic pairs' load
// (the first term of each pair) or to the ordinary terms. Terms of cases outside the forces and the second
// term of each pair are left out.
struct CombinationTerm {
    std::size_t loadCase = 0;
    double factor = 0.0;
    bool pair = false;
};

struct CombinationTerms {
    std::vector<CombinationTerm> terms;
    bool hasPair = false;
};

void appendTerms(const Knhomtai& c, std::size_t caseCount, std::vector<CombinationTerm>& out, bool& hasPair) {
    hasPair = false;
    // Of each pair only the first term is summed into the pair's load.
    std::vector<bool> counted(c.dstai.size(), false);
    for (std::size_t k = 0; k < c.dstai.size(); ++k) {
        const Kdstaith& t = c.dstai[k];
        if (t.tht <= 0 || static_cast<std::size_t>(t.tht) >= caseCount)
            continue;
        if (!t.kcds) {
            out.push_back({static_cast<std::size_t>(t.tht), t.hsth, false});
            continue;
        }
        if (counted[k])
            continue;
        // Find the partner (same case, opposite factor) so that it is not counted again.
        for (std::size_t j = k + 1; j < c.dstai.size(); ++j)
            if (!counted[j] && c.dstai[j].kcds && c.dstai[j].tht == t.tht && c.dstai[j].hsth == -t.hsth) {
                counted[j] = true;
                break;
            }
        counted[k] = true;
        hasPair = true;
        out.push_back({static_cast<std::size_t>(t.tht), t.hsth, true});
    }
}

// The vectors of one combination at one station (see combinationVectors) into out[0] (and out[1] with a
// pair); returns how many. Each sum takes its terms in the order of the combination's text.
std::size_t sumVectors(const CombinationTerm* first, const CombinationTerm* last, bool hasPair,
                       const std::vector<LucVector>& caseForces, LucVector* out) {
    LucVector rest{}, pair{};
    for (const CombinationTerm* t = first; t != last; ++t) {
        const LucVector& F = caseForces[t->loadCase];
        LucVector& sum = t->pair ? pair : rest;
        for (int f = 1; f <= SoLucThanh; ++f)
            sum[f] += t->factor * F[f];
    }
    if (!hasPair) {
        out[0] = rest;
        return 1;
    }
    LucVector plus{}, minus{};
    for (int f = 1; f <= SoLucThanh; ++f) {
        plus[f] = rest[f] + pair[f];
        minus[f] = rest[f] - pair[f];
    }
    out[0] = plus;
    out[1] = minus;
    return 2;
}

} // namespace

std::vector<LucVector> combinationVectors(const Knhomtai& c, const std::vector<LucVector>& caseForces) {
    std::vector<CombinationTerm> terms;
    bool hasPair = false;
    appendTerms(c, caseForces.size(), terms, hasPair);
    std::array<LucVector, 2> out{};
    const std::size_t n = sumVectors(terms.data(), terms.data() + terms.size(), hasPair, caseForces, out.data());
    return {out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n)};
}

void TinhToHopNoiLuc(solver::KNoiLucth& rec, const ElementCaseForces& f, const std::vector<Knhomtai>& combos) {
    if (combos.size() < 2)
        throw std::runtime_error("no load combination");
    const int s = f.stations;
    const std::size_t n = combos.size() - 1;
    // Every station's extremes, long-term forces and names are set below; what a reused record held before is
    // overwritten (slot 0 and the names of the kinds emptied) instead of the vectors being made anew.
    const std::size_t stations = static_cast<std::size_t>(std::max(s, 0)) + 1;
    rec.vtmc.assign(f.vitri.begin(), f.vitri.end());
    rec.nlthmc.resize(stations);
    rec.nldhmc.resize(stations);
    rec.chth.resize(stations);
    rec.KieuGT.resize(stations);
    for (std::size_t i = 0; i < stations; ++i) {
        if (i == 0) {
            rec.nlthmc[0].fill({});
            rec.nldhmc[0] = {};
            for (std::string& t : rec.chth[0])
                t.clear();
        } else {
            rec.nlthmc[i][0] = {};
            rec.chth[i][0].clear();
        }
        for (std::string& t : rec.KieuGT[i])
            t.clear();
    }
    if (s < 1)
        return;
    // The terms of every combination, once for the element: combination c's are terms[from[c] .. from[c + 1]).
    const std::size_t caseCount = f.forces[1].size();
    std::vector<CombinationTerm> terms;
    std::vector<std::size_t> from(n + 2, 0);
    std::vector<char> hasPair(n + 1, 0);
    for (std::size_t c = 1; c <= n; ++c) {
        from[c] = terms.size();
        bool pair = false;
        appendTerms(combos[c], caseCount, terms, pair);
        hasPair[c] = pair;
    }
    from[n + 1] = terms.size();
    // The vectors of combination c at the station: vectors[c][0 .. count[c]).
    std::vector<std::array<LucVector, 2>> vectors(n + 1);
    std::vector<std::size_t> count(n + 1, 0);
    for (int i = 1; i <= s; ++i) {
        const std::vector<LucVector>& caseForces = f.forces[static_cast<std::size_t>(i)];
        std::array<const LucVector*, 7> maxOf{}, minOf{};
        std::array<std::size_t, 7> maxBy{}, minBy{};
        for (std::size_t c = 1; c <= n; ++c)
            count[c] = sumVectors(terms.data() + from[c], terms.data() + from[c + 1], hasPair[c] != 0, caseForces,
                                  vectors[c].data());
        for (std::size_t c = 1; c <= n; ++c)
            for (std::size_t q = 0; q < count[c]; ++q) {
                const LucVector& v = vectors[c][q];
                for (int k = 1; k <= SoLucThanh; ++k) {
                    if (!maxOf[k] || v[k] > (*maxOf[k])[k]) {
                        maxOf[k] = &v;
                        maxBy[k] = c;
                    }
                    if (!minOf[k] || v[k] < (*minOf[k])[k]) {
                        minOf[k] = &v;
                        minBy[k] = c;
                    }
                }
            }
        for (int k = 1; k <= SoLucThanh; ++k) {
            solver::KNLthanh& hi = rec.nlthmc[i][2 * k - 1];
            solver::KNLthanh& lo = rec.nlthmc[i][2 * k];
            hi.NL = *maxOf[k];
            hi.NL[0] = 0.0;
            hi.idXuatBC = 0;
            lo.NL = *minOf[k];
            lo.NL[0] = 0.0;
            lo.idXuatBC = 0;
            rec.chth[i][2 * k - 1] = combos[maxBy[k]].chnt;
            rec.chth[i][2 * k] = combos[minBy[k]].chnt;
        }
        rec.nldhmc[i].NL = vectors[1][0];
        rec.nldhmc[i].NL[0] = 0.0;
        rec.nldhmc[i].idXuatBC = 0;
    }
}

std::vector<int> reportStations(int s, int smc_bc) {
    const int count = std::max(2, smc_bc);
    const int d = std::max(1, (s - 1) / (count - 1));
    std::vector<int> out;
    for (int i = 1; i <= s && static_cast<int>(out.size()) < count; i += d)
        out.push_back(i);
    return out;
}

void copyReportStations(const solver::KNoiLucth& from, const std::vector<int>& stations, solver::KNoiLucth& to) {
    copyHeader(from, to);
    to.smc_bc = static_cast<int>(stations.size());
    const std::size_t n = stations.size() + 1;
    to.vtmc.resize(n);
    to.nlthmc.resize(n);
    to.nldhmc.resize(n);
    to.chth.resize(n);
    to.KieuGT.resize(n);
    for (std::size_t j = 0; j < n; ++j) {
        const auto at = static_cast<std::size_t>(j == 0 ? 0 : stations[j - 1]);
        to.vtmc[j] = from.vtmc[at];
        to.nlthmc[j] = from.nlthmc[at];
        to.nldhmc[j] = from.nldhmc[at];
        to.chth[j] = from.chth[at];
        to.KieuGT[j] = from.KieuGT[at];
    }
}

double roundStation(double position) {
    return std::nearbyint(position * 100.0) / 100.0;
}

std::vector<CombinationRow> combinationRows(const solver::KNoiLucth& rec, int j, double offset, bool merge) {
    std::vector<CombinationRow> rows;
    appendCombinationRows(rec, j, offset, merge, rows);
    return rows;
}

void appendCombinationRows(const solver::KNoiLucth& rec, int j, double offset, bool merge,
                           std::vector<CombinationRow>& rows) {
    const auto st = static_cast<std::size_t>(j);
    std::array<int, SoKieuGhiBang + 1> owner{};
    std::array<std::string, SoKieuGhiBang + 1> label;
    for (int k = 1; k <= SoKieuGhiBang; ++k) {
        owner[k] = k;
        label[k] = TenKieuGiaTri(k);
    }
    if (merge)
        for (int l = 1; l < SoKieuGhiBang; ++l) {
            if (owner[l] != l)
                continue;
            for (int i = l + 1; i <= SoKieuGhiBang; ++i)
                // The two vectors of a dynamic pair carry one name but differ: only equal forces share a row.
                if (owner[i] == i && rec.chth[st][i] == rec.chth[st][l] &&
                    rec.nlthmc[st][i].NL == rec.nlthmc[st][l].NL) {
                    owner[i] = l;
                    label[l] += "," + label[i];
                }
        }
    for (int k = 1; k <= SoKieuGhiBang; ++k) {
        if (owner[k] != k)
            continue;
        const LucVector& v = rec.nlthmc[st][k].NL;
        CombinationRow r;
        r.ID = rec.tenPtMe;
        r.Station = roundStation(rec.vtmc[st] + offset);
        r.load = rec.chth[st][k];
        r.P = v[N];
        r.V2 = v[Q2];
        r.V3 = v[Q3];
        r.T = v[T];
        r.M2 = v[M2];
        r.M3 = v[M3];
        r.KieuGT = label[k];
        rows.push_back(std::move(r));
    }
}

LongTermRow longTermRow(const solver::KNoiLucth& rec, int j, double offset, const std::string& tenth1) {
    const auto st = static_cast<std::size_t>(j);
    const LucVector& v = rec.nldhmc[st].NL;
    LongTermRow r;
    r.ID = rec.tenPtMe;
    r.Taitrong = tenth1;
    r.Station = roundStation(rec.vtmc[st] + offset);
    r.M3dh = v[M3];
    r.Q3dh = v[Q3];
    r.M2dh = v[M2];
    r.Q2dh = v[Q2];
    r.Ndh = v[N];
    r.Gdh = v[T];
    return r;
}

void raiseMaxima(solver::KGTmaxNoiLuc& m, const CombinationRow& row) {
    const auto raise = [](double& current, double value) {
        if (std::fabs(value) > current)
            current = std::fabs(value);
    };
    raise(m.Pmax, row.P);
    raise(m.Q2Max, row.V2);
    raise(m.Q3Max, row.V3);
    raise(m.Tmax, row.T);
    raise(m.M2Max, row.M2);
    raise(m.M3Max, row.M3);
}

} // namespace kp::design
