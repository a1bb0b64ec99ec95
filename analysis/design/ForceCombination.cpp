#include "analysis/design/ForceCombination.h"

#include "shared/util/ShortCopy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace kp::design {

namespace {

enum Force { Q2 = 1, M3 = 2, N = 3, Q3 = 4, M2 = 5, T = 6 };
static_assert(kCombinationRowForces == std::array<int, 6>{N, Q2, Q3, T, M2, M3});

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
    // Forces 1..6 of every case are written below: a station kept from the previous element has only its
    // case 0 and its unused slots emptied.
    for (std::size_t i = 0; i < f.forces.size(); ++i) {
        std::vector<LucVector>& station = f.forces[i];
        if (i == 0 || station.size() != blocks.size() + 1) {
            station.assign(blocks.size() + 1, LucVector{});
            continue;
        }
        station[0] = LucVector{};
        for (std::size_t L = 1; L < station.size(); ++L)
            station[L][0] = 0.0;
    }
    for (std::size_t L = 1; L <= blocks.size(); ++L) {
        const solver::TNoiluc& b = blocks[L - 1];
        if (b.ten != first.ten || b.tenMe != first.tenMe || b.smc != s)
            throw std::runtime_error("the member-force files of the load cases do not match at element " +
                                     std::to_string(first.ten));
        for (int a = 1; a <= SoLucThanh; ++a) {
            if (b.nlthanh[a].size() < static_cast<std::size_t>(s) + 1)
                throw std::runtime_error("element " + std::to_string(first.ten) + " lacks station forces");
            for (int i = 1; i <= s; ++i)
                f.forces[i][L][kCombinationRowForces[static_cast<std::size_t>(a - 1)]] = b.nlthanh[a][i];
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

using Term = CombinationPlan::Term;

// Appends the terms of `c` as its vectors take them (see CombinationPlan) and returns whether it has a
// dynamic pair. `counted` is scratch.
bool appendTerms(const Knhomtai& c, std::size_t caseCount, std::vector<Term>& out, std::vector<char>& counted) {
    bool hasPair = false;
    // Of each pair only the first term is summed into the pair's load.
    counted.assign(c.dstai.size(), 0);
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
                counted[j] = 1;
                break;
            }
        counted[k] = 1;
        hasPair = true;
        out.push_back({static_cast<std::size_t>(t.tht), t.hsth, true});
    }
    return hasPair;
}

// The vectors of one combination at one station (see combinationVectors) into out[0] (and out[1] with a
// pair); returns how many. Each sum takes its terms in the order of the combination's text.
inline std::size_t sumVectors(const Term* first, const Term* last, bool hasPair, const LucVector* caseForces,
                              LucVector* out) {
    // The twelve sums are named variables, not the items of an array indexed in a loop, so that they stay in
    // registers instead of being stored and read back for every term. Each is the same sum either way:
    // 0 + factor × force of each term in turn.
    double r1 = 0.0, r2 = 0.0, r3 = 0.0, r4 = 0.0, r5 = 0.0, r6 = 0.0; // the ordinary terms
    double p1 = 0.0, p2 = 0.0, p3 = 0.0, p4 = 0.0, p5 = 0.0, p6 = 0.0; // the dynamic pairs' load
    for (const Term* t = first; t != last; ++t) {
        const LucVector& F = caseForces[t->loadCase];
        const double factor = t->factor;
        if (t->pair) {
            p1 += factor * F[1], p2 += factor * F[2], p3 += factor * F[3];
            p4 += factor * F[4], p5 += factor * F[5], p6 += factor * F[6];
        } else {
            r1 += factor * F[1], r2 += factor * F[2], r3 += factor * F[3];
            r4 += factor * F[4], r5 += factor * F[5], r6 += factor * F[6];
        }
    }
    if (!hasPair) {
        out[0] = {0.0, r1, r2, r3, r4, r5, r6};
        return 1;
    }
    out[0] = {0.0, r1 + p1, r2 + p2, r3 + p3, r4 + p4, r5 + p5, r6 + p6};
    out[1] = {0.0, r1 - p1, r2 - p2, r3 - p3, r4 - p4, r5 - p5, r6 - p6};
    return 2;
}

// `to` = `from`; a text of the same length (the names of one run mostly are) is copied in place.
inline void setText(std::string& to, const std::string& from) {
    if (to.size() == from.size()) {
        copyShort(to.data(), from.data(), from.size());
        return;
    }
    to = from;
}

inline void clearText(std::string& t) {
    if (!t.empty())
        t.clear();
}

} // namespace

void CombinationPlan::rebuild(const std::vector<Knhomtai>& combos, std::size_t caseCount) {
    if (combos.size() < 2)
        throw std::runtime_error("no load combination");
    const std::size_t n = combos.size() - 1;
    m_caseCount = caseCount;
    m_names.resize(n);
    m_terms.clear();
    m_from.assign(1, 0);
    m_hasPair.assign(n, 0);
    for (std::size_t c = 1; c <= n; ++c) {
        setText(m_names[c - 1], combos[c].chnt);
        m_hasPair[c - 1] = appendTerms(combos[c], caseCount, m_terms, m_counted) ? 1 : 0;
        m_from.push_back(m_terms.size());
    }
}

std::vector<LucVector> combinationVectors(const Knhomtai& c, const std::vector<LucVector>& caseForces) {
    std::vector<Term> terms;
    std::vector<char> counted;
    const bool hasPair = appendTerms(c, caseForces.size(), terms, counted);
    std::array<LucVector, 2> out{};
    const std::size_t n = sumVectors(terms.data(), terms.data() + terms.size(), hasPair, caseForces.data(), out.data());
    return {out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n)};
}

void TinhToHopNoiLuc(solver::KNoiLucth& rec, const ElementCaseForces& f, const std::vector<Knhomtai>& combos) {
    if (combos.size() < 2)
        throw std::runtime_error("no load combination");
    // The plan is made again for every element (without allocating once it has grown): the cost is that of
    // reading the few terms, and no plan outlives the combinations it was made from.
    thread_local CombinationPlan plan;
    plan.rebuild(combos, f.stations >= 1 ? f.forces[1].size() : 0);
    TinhToHopNoiLuc(rec, f, plan);
}

void TinhToHopNoiLuc(solver::KNoiLucth& rec, const ElementCaseForces& f, const CombinationPlan& plan) {
    const std::size_t n = plan.size();
    if (n < 1)
        throw std::runtime_error("no load combination");
    const int s = f.stations;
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
                clearText(t);
        } else {
            rec.nlthmc[i][0] = {};
            clearText(rec.chth[i][0]);
        }
        for (std::string& t : rec.KieuGT[i])
            clearText(t);
    }
    if (s < 1)
        return;
    for (std::size_t i = 1; i < stations; ++i)
        if (f.forces[i].size() != plan.caseCount())
            throw std::runtime_error("the combination plan was made for another number of load cases");
    for (std::size_t i = 1; i < stations; ++i) {
        const LucVector* caseForces = f.forces[i].data();
        // The governing vector of each force so far, as a copy, and its combination; the first vector of
        // combination 1 is the first candidate of every force, the later ones replace it only when strictly
        // larger (smaller).
        std::array<LucVector, 7> maxV, minV;
        std::array<std::size_t, 7> maxBy{}, minBy{};
        std::array<LucVector, 2> v;
        LucVector longTerm{};
        for (std::size_t c = 1; c <= n; ++c) {
            const std::size_t count = sumVectors(plan.termsBegin(c), plan.termsEnd(c), plan.hasPair(c), caseForces, v.data());
            std::size_t q = 0;
            if (c == 1) {
                longTerm = v[0];
                for (int k = 1; k <= SoLucThanh; ++k) {
                    maxV[k] = minV[k] = v[0];
                    maxBy[k] = minBy[k] = 1;
                }
                q = 1;
            }
            for (; q < count; ++q)
                for (int k = 1; k <= SoLucThanh; ++k) {
                    if (v[q][k] > maxV[k][k]) {
                        maxV[k] = v[q];
                        maxBy[k] = c;
                    }
                    if (v[q][k] < minV[k][k]) {
                        minV[k] = v[q];
                        minBy[k] = c;
                    }
                }
        }
        auto& extremes = rec.nlthmc[i];
        auto& names = rec.chth[i];
        for (int k = 1; k <= SoLucThanh; ++k) {
            solver::KNLthanh& hi = extremes[2 * k - 1];
            solver::KNLthanh& lo = extremes[2 * k];
            hi.NL = maxV[k];
            hi.NL[0] = 0.0;
            hi.idXuatBC = 0;
            lo.NL = minV[k];
            lo.NL[0] = 0.0;
            lo.idXuatBC = 0;
            setText(names[2 * k - 1], plan.name(maxBy[k]));
            setText(names[2 * k], plan.name(minBy[k]));
        }
        rec.nldhmc[i].NL = longTerm;
        rec.nldhmc[i].NL[0] = 0.0;
        rec.nldhmc[i].idXuatBC = 0;
    }
}

std::vector<int> reportStations(int s, int smc_bc) {
    std::vector<int> out;
    reportStations(s, smc_bc, out);
    return out;
}

void reportStations(int s, int smc_bc, std::vector<int>& out) {
    const int count = std::max(2, smc_bc);
    const int d = std::max(1, (s - 1) / (count - 1));
    out.clear();
    for (int i = 1; i <= s && static_cast<int>(out.size()) < count; i += d)
        out.push_back(i);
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
        for (std::size_t k = 0; k < from.chth[at].size(); ++k) {
            setText(to.chth[j][k], from.chth[at][k]);
            setText(to.KieuGT[j][k], from.KieuGT[at][k]);
        }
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

namespace detail {

void combinationRowOwners(const solver::KNoiLucth& rec, int j, bool merge, std::array<int, SoKieuGhiBang + 1>& owner) {
    const auto st = static_cast<std::size_t>(j);
    const auto& extremes = rec.nlthmc[st];
    const auto& names = rec.chth[st];
    owner[0] = 0;
    for (int k = 1; k <= SoKieuGhiBang; ++k)
        owner[k] = k;
    if (merge)
        for (int l = 1; l < SoKieuGhiBang; ++l) {
            if (owner[l] != l)
                continue;
            for (int i = l + 1; i <= SoKieuGhiBang; ++i)
                // The two vectors of a dynamic pair carry one name but differ: only equal forces share a row.
                if (owner[i] == i && names[i] == names[l] && extremes[i].NL == extremes[l].NL)
                    owner[i] = l;
        }
}

std::string_view kindName(int k) {
    static constexpr std::array<std::string_view, SoKieuGhiBang + 1> kNames = {
        "", "Q2ln", "Q2nn", "M3ln", "M3nn", "Nln", "Nnn", "Q3ln", "Q3nn", "M2ln", "M2nn"};
    return kNames[static_cast<std::size_t>(k)];
}

} // namespace detail

void appendCombinationRows(const solver::KNoiLucth& rec, int j, double offset, bool merge,
                           std::vector<CombinationRow>& rows) {
    forEachCombinationRow(
        rec, j, offset, merge,
        [&](int id, double station, const std::string& load, const LucVector& v, std::string_view kinds) {
            CombinationRow& r = rows.emplace_back();
            r.ID = id;
            r.Station = station;
            r.load = load;
            r.P = v[N];
            r.V2 = v[Q2];
            r.V3 = v[Q3];
            r.T = v[T];
            r.M2 = v[M2];
            r.M3 = v[M3];
            r.KieuGT.assign(kinds);
        });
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

namespace {

void raise(double& current, double value) {
    if (std::fabs(value) > current)
        current = std::fabs(value);
}

} // namespace

void raiseMaxima(solver::KGTmaxNoiLuc& m, const CombinationRow& row) {
    raise(m.Pmax, row.P);
    raise(m.Q2Max, row.V2);
    raise(m.Q3Max, row.V3);
    raise(m.Tmax, row.T);
    raise(m.M2Max, row.M2);
    raise(m.M3Max, row.M3);
}

void raiseMaxima(solver::KGTmaxNoiLuc& m, const LucVector& forces) {
    raise(m.Pmax, forces[N]);
    raise(m.Q2Max, forces[Q2]);
    raise(m.Q3Max, forces[Q3]);
    raise(m.Tmax, forces[T]);
    raise(m.M2Max, forces[M2]);
    raise(m.M3Max, forces[M3]);
}

void raiseMaxima(solver::KGTmaxNoiLuc& m, const solver::KGTmaxNoiLuc& from) {
    // Each of `from` is the absolute value of some row's force (or zero): raising by it is raising by that row.
    raise(m.Pmax, from.Pmax);
    raise(m.Q2Max, from.Q2Max);
    raise(m.Q3Max, from.Q3Max);
    raise(m.Tmax, from.Tmax);
    raise(m.M2Max, from.M2Max);
    raise(m.M3Max, from.M3Max);
}

} // namespace kp::design
