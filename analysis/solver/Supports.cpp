/*
 * Puts the model's springs, restraints and prescribed displacements into the run state, where
 * freedom k (0 to 5) of node n (1-based) is equation 6(n - 1) + k. Springs go onto the stiffness
 * diagonal. Restraints set flags that decide whether a prescribed zero counts, so XuLyDieuKienBien
 * has to run before XuLyChuyenViCuongBuc. Each of these steps stops at the first unknown joint and
 * leaves in the state what it had already stored.
 */
#include "analysis/solver/Supports.h"

#include "analysis/solver/ResultFiles.h"

namespace kp::solver {

std::array<bool, 6> restraintDigits(int code) {
    std::array<bool, 6> out{};
    int p = 100000;
    // For 110001 the divisors 100000 down to 1 take off the digits 1, 1, 0, 0, 0, 1. A code of
    // zero or below restrains nothing.
    for (int j = 0; j < 6; ++j) {
        const int c = code / p;
        out[j] = c > 0;
        code -= p * c;
        p /= 10;
    }
    return out;
}

bool XuLyLienKetDanHoi(const AnalysisModel& model, AnalysisRunState& state) {
    const NodeLookup nodes(model);
    for (std::size_t s = 1; s < model.DsLKdanhoi.size(); ++s) {
        const TLKdanhoi& spring = model.DsLKdanhoi[s];
        const int n = nodes.TimNut(spring.ten);
        if (n < 1)
            return false;
        for (int k = 0; k < 6; ++k) {
            const std::size_t e = 6 * static_cast<std::size_t>(n - 1) + k;
            // Added, not assigned: several springs at one joint act together, and a second call on
            // the same state would count them twice.
            if (state.sparse)
                state.sparse->diagonal(e) += spring.docung[k + 1];
            else
                state.MaTranCung.band(e, 0) += spring.docung[k + 1];
            state.springs[e] += spring.docung[k + 1];
        }
    }
    return true;
}

bool XuLyDieuKienBien(const AnalysisModel& model, const RunContext& run, AnalysisRunState& state) {
    int changed = 0;
    const NodeLookup nodes(model);
    for (std::size_t s = 1; s < model.DsDKBien.size(); ++s) {
        const TDKBien& support = model.DsDKBien[s];
        const int n = nodes.TimNut(support.ten);
        if (n < 1)
            return false;
        const std::array<bool, 6> held = restraintDigits(support.kieu);
        // Flags are only set here, so two restraints on one joint hold the freedoms of both.
        for (int k = 0; k < 6; ++k)
            if (held[k])
                state.restrained[6 * static_cast<std::size_t>(n - 1) + k] = 1;
        // A digit of exactly 1 at ux, uy or rz comes from the added 110001 alone.
        const int digits[6] = {support.kieu / 100000 % 10, support.kieu / 10000 % 10, support.kieu / 1000 % 10,
                               support.kieu / 100 % 10,    support.kieu / 10 % 10,    support.kieu % 10};
        // A user code 111000 arrives as 221001: the last 1 shows that rz was added, the 2s that
        // the user held ux and uy. A support counts once however many digits changed.
        if (digits[0] == 1 || digits[1] == 1 || digits[5] == 1)
            ++changed;
    }
    if (changed > 0 && !state.supportNoteWritten) {
        run.addchuoi("   Lưu ý: mọi gối tựa đều được giữ chuyển vị theo X, Y và góc xoay quanh Z; liên kết do "
                     "người dùng nhập đã được bổ sung tại " +
                     std::to_string(changed) + " gối");
        state.supportNoteWritten = true;
    }
    return true;
}

bool XuLyChuyenViCuongBuc(const AnalysisModel& model, const RunContext& run, AnalysisRunState& state) {
    state.prescribed.assign(state.cases, {});
    const NodeLookup nodes(model);
    for (std::size_t c = 0; c < state.cases; ++c) {
        std::vector<NodeLoadRecord> records;
        // Case index 0 reads file number 1. A case whose file cannot be read keeps an empty list.
        if (!readNodeLoadFile(nodeLoadFileName(run.TepCSDLChay, static_cast<int>(c) + 1), records))
            continue;
        auto& list = state.prescribed[c];
        for (const NodeLoadRecord& rec : records) {
            if (rec.kind != 2)
                continue;
            const int n = nodes.TimNut(rec.joint);
            if (n < 1)
                return false;
            for (int k = 0; k < 6; ++k) {
                const std::size_t e = 6 * static_cast<std::size_t>(n - 1) + k;
                // Passed over before the search below, so such a zero does not cancel a value from
                // an earlier record.
                if (!state.restrained[e] && rec.value[k] == 0.0)
                    continue;
                // A later record for the same freedom replaces the earlier one.
                bool replaced = false;
                for (PrescribedValue& pv : list)
                    if (pv.equation == e) {
                        pv.value = rec.value[k];
                        replaced = true;
                    }
                if (!replaced)
                    list.push_back({e, rec.value[k]});
            }
        }
    }
    return true;
}

bool LaNutCoLienKet(const AnalysisModel& model, int n) {
    // Also keeps the index into DsNut below within range.
    if (n < 1 || n > model.nodeCount())
        return false;
    for (std::size_t s = 1; s < model.DsDKBien.size(); ++s)
        if (model.DsDKBien[s].ten == model.DsNut[n].Ten)
            return true;
    return false;
}

} // namespace kp::solver
