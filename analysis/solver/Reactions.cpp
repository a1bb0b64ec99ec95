/*
 * Builds the support reactions from equilibrium at the restrained nodes and stores them as table
 * rows. An empty plnut marks a node without support, and the later steps skip such nodes. For a
 * given case the element contributions accumulate first, then completeReactions corrects the sums
 * once, and only then are the rows ready to be written.
 */
#include "analysis/solver/Reactions.h"

#include "analysis/solver/Matrix.h"
#include "analysis/solver/Solution.h"
#include "analysis/solver/Supports.h"

#include <unordered_set>

namespace kp::solver {

void prepareReactions(AnalysisModel& model, std::size_t cases) {
    // LaNutCoLienKet for every node, through the set of restrained joint names.
    std::unordered_set<int> supported;
    for (std::size_t s = 1; s < model.DsDKBien.size(); ++s)
        supported.insert(model.DsDKBien[s].ten);
    // Clearing first drops results of an earlier run and leaves unsupported nodes with the empty
    // list that the other functions test for.
    for (int n = 1; n <= model.nodeCount(); ++n) {
        TNut& node = model.DsNut[n];
        node.plnut.clear();
        if (supported.count(node.Ten) == 0)
            continue;
        // The extra entry lets the 1-based case number index the list directly.
        node.plnut.assign(cases + 1, TPluc{});
        for (TPluc& r : node.plnut)
            r.nut = node.Ten;
    }
}

void addElementReactions(AnalysisModel& model, int p, const Mat3& cosines, const EndForces& endForces, int c) {
    const int ends[2] = {model.DsPhanTu[p].Nutd, model.DsPhanTu[p].Nutc};
    if (model.DsNut[ends[0]].plnut.empty() && model.DsNut[ends[1]].plnut.empty())
        return;
    // Inverse of the element transformation (block-diagonal direction cosines).
    MaTran tinv;
    TaoMaTran(tinv, 12, 12);
    for (int b = 0; b < 4; ++b)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                tinv[1 + 3 * b + i][1 + 3 * b + j] = cosines[i][j];
    double det = 0;
    if (NghichDaoMaTran(tinv, 1, 12, det, 12) != 0)
        return; // direction cosines are never singular
    for (int end = 0; end < 2; ++end) {
        TNut& node = model.DsNut[ends[end]];
        if (node.plnut.empty())
            continue;
        TPluc& r = node.plnut[static_cast<std::size_t>(c)];
        for (int j = 1; j <= 6; ++j) {
            double v = 0;
            // The matrix is block-diagonal, so only this end's own six columns contribute: for end
            // 1, j = 3, row 9 is multiplied with endForces[6] to endForces[11].
            for (int k = 1; k <= 6; ++k)
                v += tinv[6 * end + j][6 * end + k] * roundTo5(-endForces[6 * end + k - 1]);
            r.F[j] += v;
        }
    }
}

void completeReactions(AnalysisModel& model, const AnalysisRunState& state, int c) {
    // Solver columns count cases from 0, while plnut counts them from 1.
    const std::size_t col = static_cast<std::size_t>(c - 1);
    for (int n = 1; n <= model.nodeCount(); ++n) {
        TNut& node = model.DsNut[n];
        if (node.plnut.empty())
            continue;
        TPluc& r = node.plnut[static_cast<std::size_t>(c)];
        for (int k = 0; k < 6; ++k) {
            // Freedoms are numbered by node position, not by joint name: node 2, k = 2 gives e =
            // 8, stored in F[3].
            const std::size_t e = 6 * static_cast<std::size_t>(n - 1) + k;
            if (!state.restrained[e]) {
                // Element forces were added to all six components, so the sum left at a free
                // freedom is discarded here.
                r.F[k + 1] = 0.0;
                continue;
            }
            const double u = state.MaTranTai[e * state.cases + col];
            r.F[k + 1] += state.nodeLoads[e * state.cases + col] - state.springs[e] * u;
        }
    }
}

void GhiPhanLucNut(const AnalysisModel& model, db::Connection& conn, const std::string& caseName, int c) {
    for (int n = 1; n <= model.nodeCount(); ++n) {
        const TNut& node = model.DsNut[n];
        if (node.plnut.empty())
            continue;
        const TPluc& r = node.plnut[static_cast<std::size_t>(c)];
        conn.execute("INSERT INTO PhanLucNut (TenNut, THTai, Fx, Fy, Fz, Mx, My, Mz) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {r.nut, caseName, r.F[1], r.F[2], r.F[3], r.F[4], r.F[5], r.F[6]});
    }
}

} // namespace kp::solver
