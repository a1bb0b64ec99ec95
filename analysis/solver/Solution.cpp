/*
 * Solves the assembled equations for the load cases, checks the displacements and writes them to
 * one file per case. state.MaTranTai is shared by these steps: it holds loads at first, one row
 * per equation and one column per case, and each solved group of cases overwrites its columns with
 * displacements. The files are written from the same array, so solving must have succeeded before.
 * Each node has six equations, three translations followed by three rotations.
 */
#include "analysis/solver/Solution.h"

#include "analysis/solver/AnalysisRun.h"
#include "analysis/solver/ResultFiles.h"
#include "shared/util/ChuoiSo.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace kp::solver {

namespace {

// A value of a message: whole above a thousand, else with three decimals.
std::string giaTri(double v) { return SoSangChuoi(std::fabs(v) >= 1000 ? 0 : 3, v); }

// Equation 13 gives 13 / 6 = 2, so node 3. An index beyond the node list is shown as the number
// itself.
std::string tenNut(const AnalysisModel& model, std::size_t equation) {
    const int node = static_cast<int>(equation / 6) + 1;
    return std::to_string(node <= model.nodeCount() ? model.DsNut[node].Ten : node);
}

} // namespace

// Reads the loads of case `c` from state.MaTranTai, so it has to be called before that case's
// displacements are copied there.
std::string moTaChuyenViVuot(const AnalysisModel& model, const RunContext& run, const AnalysisRunState& state,
                             std::size_t c, std::size_t equation, double displacement) {
    // With no cases N is 0, which avoids a division by zero and leaves out the part about loads.
    const std::size_t N = state.cases ? state.MaTranTai.size() / state.cases : 0;
    std::string line = "   Chuyển vị vượt quá giới hạn ở trường hợp tải " + std::to_string(c + 1);
    if (c < run.loadCases.size() && !run.loadCases[c].Chuoitentai.empty())
        line += " (" + run.loadCases[c].Chuoitentai + ")";
    // Equation 16 has remainder 4, so it is a rotation, reported as freedom 5 of node 3.
    const bool xoay = equation % 6 >= 3;
    line += ": " + giaTri(displacement) + (xoay ? " rad" : " m") + " ở bậc tự do " + std::to_string(equation % 6 + 1) +
            " của nút " + tenNut(model, equation);
    // The largest load of the case, where it acts, and whether it was typed at the node or comes from the
    // loads of the members and slabs around it.
    double largest = 0.0;
    std::size_t at = N;
    for (std::size_t i = 0; i < N; ++i) {
        const double v = std::fabs(state.MaTranTai[i * state.cases + c]);
        // On equal sizes the first equation wins. If all loads are zero, `at` stays N and no load
        // is mentioned.
        if (v > largest) {
            largest = v;
            at = i;
        }
    }
    if (at < N) {
        const double load = state.MaTranTai[at * state.cases + c];
        // Same layout as MaTranTai; a position beyond the end of the list counts as no typed load.
        const double typed = at * state.cases + c < state.nodeLoads.size() ? state.nodeLoads[at * state.cases + c] : 0;
        // The source is named by share: of a load of 10, a typed part of 6 makes it a node load, a
        // typed part of 4 a member or slab load.
        const bool tuNut = std::fabs(typed) >= 0.5 * std::fabs(load);
        line += "; tải lớn nhất " + giaTri(load) + (at % 6 >= 3 ? " T.m" : " T") + " ở bậc tự do " +
                std::to_string(at % 6 + 1) + " của nút " + tenNut(model, at) +
                (tuNut ? " (tải trọng nút)" : " (tải trọng thanh hoặc sàn quy về nút)");
    }
    return line;
}

// Every false result sets state.solveFailure, except the one for an unheld freedom under load,
// which leaves it null. The last group moves the stiffness matrix out of `state`, so the matrix
// must be assembled again before another solve.
bool GiaiHePhuongTrinh(AnalysisModel& model, const RunContext& run, AnalysisRunState& state) {
    const std::size_t N = state.sparse ? state.sparse->size() : state.MaTranCung.size();
    const std::size_t cases = state.cases;
    state.singularFreedoms.clear();
    state.solveFailure = nullptr;
    // A load or prescribed value that is not finite poisons every displacement; it is named as what it is,
    // not taken for a mechanism.
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t c = 0; c < cases; ++c)
            if (!std::isfinite(state.MaTranTai[i * cases + c])) {
                const int node = static_cast<int>(i / 6) + 1;
                run.addchuoi("   Tải trọng ở bậc tự do " + std::to_string(i % 6 + 1) + " của nút " +
                             std::to_string(node <= model.nodeCount() ? model.DsNut[node].Ten : node) +
                             " không phải số hữu hạn (trường hợp tải " + std::to_string(c + 1) + ")");
                state.solveFailure = LoiTaiKhongHuuHan;
                return false;
            }
    for (std::size_t c = 0; c < std::min(cases, state.prescribed.size()); ++c)
        for (const PrescribedValue& pv : state.prescribed[c])
            if (!std::isfinite(pv.value)) {
                run.addchuoi("   Chuyển vị cưỡng bức không phải số hữu hạn (trường hợp tải " + std::to_string(c + 1) + ")");
                state.solveFailure = LoiTaiKhongHuuHan;
                return false;
            }
    // Gives every case an entry, possibly empty, so the loops below can index by case.
    if (state.prescribed.size() < cases)
        state.prescribed.resize(cases);

    // Cases with the same prescribed free freedoms share one factorization.
    std::map<std::vector<std::size_t>, std::vector<std::size_t>> groups;
    // The key holds only prescribed freedoms that are not restrained, since the restrained ones
    // are fixed in every group. If cases 1 and 2 prescribe none and case 3 prescribes free
    // equation 8, there are two groups: {1, 2} and {3}.
    for (std::size_t c = 0; c < cases; ++c) {
        std::vector<std::size_t> freeFixed;
        for (const PrescribedValue& pv : state.prescribed[c])
            if (!state.restrained[pv.equation])
                freeFixed.push_back(pv.equation);
        // Sorted so that the order of entry does not split a group.
        std::sort(freeFixed.begin(), freeFixed.end());
        groups[freeFixed].push_back(c);
    }

    std::size_t remaining = groups.size();
    for (const auto& [freeFixed, members] : groups) {
        const std::size_t g = members.size();
        // The last group may factorize the assembled matrix itself; the others work on a copy.
        const bool last = --remaining == 0;
        std::optional<SparseStiffness> sparse;
        BandMatrix band;
        if (state.sparse)
            sparse = last ? std::move(*state.sparse) : *state.sparse;
        else
            band = last ? std::move(state.MaTranCung) : state.MaTranCung;
        // One column per case of the group; members[j] leads from column j back to the case.
        std::vector<double> rhs(N * g);
        double largestLoad = 0.0;
        for (std::size_t i = 0; i < N; ++i)
            for (std::size_t j = 0; j < g; ++j) {
                rhs[i * g + j] = state.MaTranTai[i * cases + members[j]];
                largestLoad = std::max(largestLoad, std::fabs(rhs[i * g + j]));
            }
        // Values of the fixed freedoms, case by case (restrained ones default to 0).
        std::map<std::size_t, std::vector<double>> fixed;
        for (std::size_t i = 0; i < N; ++i)
            if (state.restrained[i])
                fixed[i].assign(g, 0.0);
        for (std::size_t e : freeFixed)
            fixed[e].assign(g, 0.0);
        // Overwrites the zeros set above, on restrained and free freedoms alike.
        for (std::size_t j = 0; j < g; ++j)
            for (const PrescribedValue& pv : state.prescribed[members[j]])
                fixed[pv.equation][j] = pv.value;
        for (const auto& [e, values] : fixed) {
            // A prescribed displacement times the diagonal stiffness counts as a load: 0.01 m at
            // 5000 T/m is 50 T. This gives the singular-load test below a scale even when a case
            // has support movements only.
            const double diagonal = sparse ? sparse->diagonal(e) : band.band(e, 0);
            for (double v : values)
                largestLoad = std::max(largestLoad, std::fabs(v) * std::fabs(diagonal));
            if (sparse)
                sparse->eliminate(e, values.data(), rhs, g);
            else
                band.eliminate(e, values.data(), rhs, g);
        }
        std::vector<std::size_t> singular;
        double singularLoad = 0.0;
        // On NeedsBand the same matrix and right-hand sides go on to the band solver, so this step
        // depends on `solve` leaving both usable with that outcome.
        if (sparse && sparse->solve(rhs, g, kSingularPivotRatio, singular, singularLoad, state.factorized,
                                    run.cancel) == SparseStiffness::Outcome::NeedsBand) {
            // Only the band's elimination order decides which freedoms are held at zero.
            run.addchuoi("   Ma trận thưa có bậc tự do không được giữ: giải lại bằng ma trận băng");
            band = sparse->toBand(state.halfBand);
            sparse.reset();
        }
        // Reached with a band matrix from the start or with one just converted; the list of
        // singular freedoms is then the band solver's.
        if (!sparse) {
            singular = band.factorizeAndSolve(kSingularPivotRatio, rhs, g, singularLoad, 0, run.cancel);
        }
        for (std::size_t e : singular)
            state.singularFreedoms.push_back(e);

        std::string caseNames;
        for (std::size_t c : members)
            caseNames += (caseNames.empty() ? "" : ", ") + std::to_string(c + 1);
        // A singular freedom with negligible load is accepted and only recorded. The limit is
        // relative to the group's largest load, and the 1e-12 floor keeps it above zero when the
        // group has no loads at all.
        if (!singular.empty() && singularLoad > kSingularLoadRatio * std::max(largestLoad, 1e-12)) {
            const std::size_t e = singular.front();
            const int node = static_cast<int>(e / 6) + 1;
            run.addchuoi("   Bậc tự do " + std::to_string(e % 6 + 1) + " của nút " +
                         std::to_string(node <= model.nodeCount() ? model.DsNut[node].Ten : node) +
                         " không được giữ mà vẫn chịu tải (trường hợp tải " + caseNames + ")");
            return false;
        }
        // Each case of the group by itself: only the cases whose displacements fail are named, each with
        // where it moves most and the largest load it carries.
        std::string khongXacDinh;
        std::vector<std::string> vuotGioiHan;
        // The whole group is examined before returning, so the log names each failing case of the
        // group for the kind of failure reported. Undefined displacements take precedence over
        // excessive ones.
        for (std::size_t j = 0; j < g; ++j) {
            double largest = 0.0;
            std::size_t at = 0;
            bool finite = true;
            for (std::size_t i = 0; i < N && finite; ++i) {
                const double v = rhs[i * g + j];
                if (!std::isfinite(v))
                    finite = false;
                else if (std::fabs(v) > largest) {
                    largest = std::fabs(v);
                    at = i;
                }
            }
            if (!finite)
                khongXacDinh += (khongXacDinh.empty() ? "" : ", ") + std::to_string(members[j] + 1);
            else if (largest >= kMechanismDisplacement)
                vuotGioiHan.push_back(moTaChuyenViVuot(model, run, state, members[j], at, largest));
        }
        if (!khongXacDinh.empty()) {
            run.addchuoi("   Chuyển vị không xác định (trường hợp tải " + khongXacDinh + ")");
            state.solveFailure = LoiChuyenViKhongXacDinh;
            return false;
        }
        if (!vuotGioiHan.empty()) {
            for (const std::string& line : vuotGioiHan)
                run.addchuoi(line);
            state.solveFailure = LoiChuyenViVuotGioiHan;
            return false;
        }
        // Copied back only after the checks, because moTaChuyenViVuot still needs the loads.
        // Columns of groups not yet solved keep their loads.
        for (std::size_t i = 0; i < N; ++i)
            for (std::size_t j = 0; j < g; ++j)
                state.MaTranTai[i * cases + members[j]] = rhs[i * g + j];
    }
    // Several groups may report the same freedom; sorting puts equal entries side by side, as
    // std::unique needs.
    std::sort(state.singularFreedoms.begin(), state.singularFreedoms.end());
    state.singularFreedoms.erase(std::unique(state.singularFreedoms.begin(), state.singularFreedoms.end()),
                                 state.singularFreedoms.end());

    // The model's copy is 1-based with row 0 and column 0 unused: equation 0 of the first case
    // goes to [1][1].
    model.MaTranTai.assign(N + 1, std::vector<double>(cases + 1, 0.0));
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t c = 0; c < cases; ++c)
            model.MaTranTai[i + 1][c + 1] = state.MaTranTai[i * cases + c];
    return true;
}

bool LuuTruChuyenViNut(const AnalysisModel& model, const RunContext& run, const AnalysisRunState& state) {
    // With metres as the project unit the factor is 10,000, so 0.00123 m is stored as 12.3.
    // Rotations are not scaled.
    const double s = run.HeSoDonViChay.HeSoDai * 1000.0 * 10.0;
    // All names are checked before the first file is written, so a bad name leaves no partial set.
    // The record keeps the name in 16 bits, where 65536 would turn into 0.
    for (int n = 1; n <= model.nodeCount(); ++n)
        if (model.DsNut[n].Ten < 0 || model.DsNut[n].Ten > 65535)
            throw ResultFileError("Tên nút " + std::to_string(model.DsNut[n].Ten) +
                                  " vượt giới hạn 0..65535 của tệp chuyển vị");
    for (std::size_t c = 0; c < state.cases; ++c) {
        std::vector<DisplacementRecord> records;
        records.reserve(static_cast<std::size_t>(model.nodeCount()));
        for (int n = 1; n <= model.nodeCount(); ++n) {
            DisplacementRecord r;
            r.joint = static_cast<std::uint16_t>(model.DsNut[n].Ten);
            // Node n starts at equation 6(n - 1): node 3 has translations in 12 to 14 and
            // rotations in 15 to 17.
            const std::size_t e = 6 * static_cast<std::size_t>(n - 1);
            for (int k = 0; k < 3; ++k) {
                r.translation[k] = roundTo5(state.MaTranTai[(e + k) * state.cases + c] * s);
                r.rotation[k] = roundTo5(state.MaTranTai[(e + 3 + k) * state.cases + c]);
            }
            records.push_back(r);
        }
        // Files are numbered from 1, matching the case numbers given when the load cases were
        // read.
        writeDisplacementFile(resultFileName(run.TepCongTrinhChay, "dl", static_cast<int>(c) + 1), records);
    }
    return true;
}

} // namespace kp::solver
