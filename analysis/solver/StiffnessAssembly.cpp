#include "analysis/solver/StiffnessAssembly.h"
#include "shared/util/ThongBao.h"

#include "platform/ui/Notifier.h"
#include "shared/util/Workers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kp::solver {

void XacDinhKichThuocMaTran(AnalysisModel& model) {
    int widest = 0;
    for (int p = 1; p <= model.elementCount(); ++p)
        widest = std::max(widest, std::abs(model.DsPhanTu[p].Nutd - model.DsPhanTu[p].Nutc));
    model.BeRongBang = 6 * widest + 6;
    model.SoPhuongTrinh = 6 * model.nodeCount();
}

bool elementAxes(const AnalysisModel& model, int p, LocalAxes& axes) {
    if (p < 1 || p > model.elementCount())
        return false;
    const TPtThanh& e = model.DsPhanTu[p];
    if (e.Nutd < 1 || e.Nutd > model.nodeCount() || e.Nutc < 1 || e.Nutc > model.nodeCount())
        return false;
    const TNut& a = model.DsNut[e.Nutd];
    const TNut& b = model.DsNut[e.Nutc];
    ElementOrientation o;
    o.Mabtdp = e.Mabtdp;
    o.Beta = {e.Beta[1], e.Beta[2], e.Beta[3]};
    return TinhCosinChiPhuong({a.x, a.y, a.z}, {b.x, b.y, b.z}, o, axes);
}

bool elementData(const AnalysisModel& model, const RunContext& run, int p, ElementData& out, std::string* why) {
    out = ElementData{};
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (!elementAxes(model, p, out.axes))
        return fail("chiều dài bằng 0 (hai nút trùng nhau) hoặc không xác định được trục địa phương");
    const TPtThanh& e = model.DsPhanTu[p];
    if (e.td < 0 || e.td >= static_cast<int>(run.sections.size()))
        return fail("không có tiết diện");
    if (e.vl < 0 || e.vl >= static_cast<int>(run.materials.size()))
        return fail("không có vật liệu");
    const TTDienThanh& s = run.sections[e.td];
    if (!DacTrungTietDien(s.ktd, s.kthuoc, out.section))
        return fail("tiết diện " + s.ten + " có kích thước không hợp lệ (phải lớn hơn 0)");
    out.E = run.materials[e.vl].E;
    out.G = run.materials[e.vl].G;
    if (!(out.E > 0.0)) {
        std::ostringstream text;
        text << "mô đun đàn hồi của vật liệu " << run.materials[e.vl].ten << " là " << out.E
             << ", phải lớn hơn 0";
        return fail(text.str());
    }
    // Rigid end zones are not modelled: the intake gives none.
    return true;
}

namespace {

// Below this many band operations (N B^2, about a quarter of a second) the band is taken without
// analysing the sparse alternative, whose ordering alone costs more.
constexpr double kBandAlwaysBelow = 2e10;
// The band runs several times faster per operation than the sparse factorization; the sparse one is
// taken when the band needs this many times its operations, or when the band would take more than
// kBandMemoryLimit and this many times the memory of the sparse factor.
constexpr double kSparseOperationRatio = 2.5;
constexpr double kBandMemoryLimit = 1024.0 * 1024.0 * 1024.0;
constexpr double kSparseMemoryRatio = 1.5;

// Whether the stiffness step weighs the sparse solver for a model of N equations and half band B.
bool weighsSparse(const RunContext& run, double N, double B) {
    return run.solver != SolverChoice::Band && (run.solver == SolverChoice::Sparse || N * B * B >= kBandAlwaysBelow);
}

std::vector<std::pair<int, int>> elementNodes(const AnalysisModel& model) {
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(static_cast<std::size_t>(model.elementCount()));
    for (int p = 1; p <= model.elementCount(); ++p)
        pairs.emplace_back(model.DsPhanTu[p].Nutd, model.DsPhanTu[p].Nutc);
    return pairs;
}

} // namespace

// The sparse pattern of `equations` equations for the elements joining `elements` and its analysis, made
// by run().
struct SparseAnalysis {
    SparseAnalysis(std::size_t n, std::vector<std::pair<int, int>> pairs) : equations(n), elements(std::move(pairs)) {}

    void run() {
        try {
            // Asked first: the first question loads the sparse solver's library.
            available = sparseSolverAvailable();
            if (!available)
                return;
            matrix.emplace(equations, elements);
            analysed = matrix->analyse(operations, entries);
        } catch (...) {
            error = std::current_exception();
        }
    }
    const std::size_t equations;
    const std::vector<std::pair<int, int>> elements;
    bool available = false;
    std::optional<SparseStiffness> matrix;
    bool analysed = false;
    double operations = 0, entries = 0;
    std::exception_ptr error; // raised again where the stiffness step takes the result
};

bool weighsSparseSolver(const AnalysisModel& model, const RunContext& run) {
    return weighsSparse(run, model.SoPhuongTrinh, std::max(model.BeRongBang, 1));
}

bool mayWeighSparseSolver(const AnalysisModel& model, const RunContext& run) {
    // The nodes come level by level (ordered by z): a column joins a node to the one above it, with the
    // nodes of a level between them, so a frame's half band is about that of its fullest level.
    int fullest = 0;
    for (int j = 1, level = 0; j <= model.nodeCount(); ++j) {
        level = j > 1 && model.DsNut[j].z == model.DsNut[j - 1].z ? level + 1 : 1;
        fullest = std::max(fullest, level);
    }
    return weighsSparse(run, 6.0 * model.nodeCount(), 6.0 * fullest + 6.0);
}

void analyseSparseAhead(AnalysisModel& model, const RunContext& run) {
    model.sparseAnalysis.reset();
    if (!weighsSparseSolver(model, run) || model.SoPhuongTrinh != 6 * model.nodeCount())
        return;
    try {
        auto made = std::make_shared<SparseAnalysis>(static_cast<std::size_t>(model.SoPhuongTrinh), elementNodes(model));
        made->run();
        model.sparseAnalysis = std::move(made);
    } catch (const std::exception&) {
        // No memory for the element list: the stiffness step does it all itself.
    }
}

namespace {

std::string megabytes(double bytes) {
    return std::to_string(static_cast<long long>(std::llround(bytes / (1024.0 * 1024.0)))) + " MB";
}

// Chooses the storage of the stiffness and logs the choice; true for the sparse one (its pattern then
// in state.sparse). Takes the sparse analysis begun for the model when it still fits.
bool chooseSparse(AnalysisModel& model, const RunContext& run, AnalysisRunState& state) {
    const double N = static_cast<double>(state.equations), B = static_cast<double>(state.halfBand);
    const double bandOperations = N * B * B, bandBytes = N * B * sizeof(double);
    const std::string bandText = "ma trận băng, nửa băng " + std::to_string(state.halfBand) + ", " +
                                 megabytes(bandBytes);
    bool sparse = false;
    std::string why;
    std::shared_ptr<SparseAnalysis> pending = std::move(model.sparseAnalysis);
    if (weighsSparse(run, N, B)) {
        std::vector<std::pair<int, int>> pairs = elementNodes(model);
        if (!pending || pending->equations != state.equations || pending->elements != pairs) {
            pending = std::make_shared<SparseAnalysis>(state.equations, std::move(pairs));
            pending->run();
        }
        if (pending->error)
            std::rethrow_exception(pending->error);
    } else {
        pending.reset();
    }
    if (pending && pending->available) {
        state.sparse = std::move(pending->matrix);
        const double operations = pending->operations, entries = pending->entries;
        if (pending->analysed) {
            const double sparseBytes = entries * (sizeof(double) + sizeof(int));
            sparse = run.solver == SolverChoice::Sparse || bandOperations > kSparseOperationRatio * operations ||
                     (bandBytes > kBandMemoryLimit && bandBytes > kSparseMemoryRatio * sparseBytes);
            why = " (ma trận thưa: " + std::to_string(static_cast<long long>(std::llround(operations / 1e9))) +
                  " tỉ phép tính, " + megabytes(sparseBytes) + "; ma trận băng: " +
                  std::to_string(static_cast<long long>(std::llround(bandOperations / 1e9))) + " tỉ phép tính)";
        }
        if (!sparse)
            state.sparse.reset();
    }
    run.addchuoi(sparse ? "   Bộ giải: ma trận thưa (CHOLMOD, sắp xếp METIS)" + why
                        : "   Bộ giải: " + bandText + why);
    return sparse;
}

// The node blocks of an element between `nodes` (1-based node indexes, their blocks at 6 (node - 1))
// that hold its upper half: (row block, column block) with the column node not before the row node, and
// the diagonal blocks holding their upper triangle only.
template <class Block> void upperBlocks(const int (&nodes)[2], Block&& block) {
    for (int j = 0; j < 2; ++j)
        for (int jj = 0; jj < 2; ++jj) {
            const std::size_t R = 6 * static_cast<std::size_t>(nodes[j] - 1);
            const std::size_t C = 6 * static_cast<std::size_t>(nodes[jj] - 1);
            if (C >= R)
                block(j, jj, R, C);
        }
}

// Whether the storage holds every entry of the upper half of an element between `nodes`.
bool holdsElement(const int (&nodes)[2], const SparseStiffness* sparse, std::size_t N, std::size_t B) {
    bool holds = true;
    upperBlocks(nodes, [&](int, int, std::size_t R, std::size_t C) {
        holds = holds && (sparse ? sparse->holds(R, C) : C + 5 < N && C + 5 - R < B);
    });
    return holds;
}

// Adds the upper half of the global element stiffness `g` of an element between `nodes` into the sparse
// stiffness (which holds it), the blocks of the columns of nodes first .. last - 1 (0-based) only.
void scatterSparse(const Mat12& g, const int (&nodes)[2], std::size_t first, std::size_t last, SparseStiffness& sparse) {
    upperBlocks(nodes, [&](int j, int jj, std::size_t R, std::size_t C) {
        if (C / 6 < first || C / 6 >= last)
            return;
        sparse.addUpperBlock(R, C, [&](int k, int kk) { return g[6 * j + k][6 * jj + kk]; });
    });
}

// The same into the band (which holds it), the blocks of the rows of nodes first .. last - 1 only: each row
// of a block is one run of the band's row. Every band entry takes at most one value of an element, so the
// sums are those of adding entry by entry.
void scatterBand(const Mat12& g, const int (&nodes)[2], std::size_t first, std::size_t last, BandMatrix& band) {
    upperBlocks(nodes, [&](int j, int jj, std::size_t R, std::size_t C) {
        if (R / 6 < first || R / 6 >= last)
            return;
        for (int k = 0; k < 6; ++k) {
            double* row = band.row(R + k) + (C - R);
            const auto& from = g[6 * j + k];
            for (int kk = C == R ? k : 0; kk < 6; ++kk)
                row[kk - k] += from[6 * jj + kk];
        }
    });
}

// Nodes of one piece of the assembly on several threads: a piece adds the entries of its nodes' columns
// (sparse) or rows (band), from every element that reaches them, in element order, so that each sum is
// made in the order of adding element after element.
constexpr std::size_t kNodesPerPiece = 512;

} // namespace

bool LapMaTranCung(AnalysisModel& model, const RunContext& run, AnalysisRunState& state) {
    const std::size_t N = static_cast<std::size_t>(model.SoPhuongTrinh);
    const std::size_t B = static_cast<std::size_t>(std::max(model.BeRongBang, 1));
    state.equations = N;
    state.halfBand = B;
    try {
        state.sparse.reset();
        if (chooseSparse(model, run, state))
            state.MaTranCung = BandMatrix();
        else
            state.MaTranCung = BandMatrix(N, B);
        state.elements.assign(static_cast<std::size_t>(model.elementCount()) + 1, ElementData{});
        state.springs.assign(N, 0.0);
        state.restrained.assign(N, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The elements' data, on the step's threads; the first element in order that has no data, or that the
    // storage does not hold, stops the step as adding them one by one would.
    const int elements = model.elementCount();
    const std::size_t dataPieces = (static_cast<std::size_t>(elements) + 4095) / 4096;
    std::vector<char> usable(static_cast<std::size_t>(elements) + 1, 1);
    kp::runOnWorkers(dataPieces, kp::workerThreads(dataPieces), [&](std::size_t piece) {
        const int from = static_cast<int>(piece * 4096) + 1;
        const int to = std::min(elements, from + 4095);
        for (int p = from; p <= to; ++p)
            usable[static_cast<std::size_t>(p)] = elementData(model, run, p, state.elements[static_cast<std::size_t>(p)]);
    });
    const std::size_t nodeCount = N / 6;
    const std::size_t pieces = (nodeCount + kNodesPerPiece - 1) / kNodesPerPiece;
    std::vector<std::vector<int>> reaching(pieces); // the elements reaching each piece's nodes, in order
    for (int p = 1; p <= elements; ++p) {
        if (!usable[static_cast<std::size_t>(p)]) {
            std::string why;
            ElementData d;
            elementData(model, run, p, d, &why);
            ui::notifier().warning(kThongBao,
                                   "Phần tử : " + std::to_string(model.DsPhanTu[p].tencu) + " Có lỗi\r" + why);
            return false;
        }
        const int nodes[2] = {model.DsPhanTu[p].Nutd, model.DsPhanTu[p].Nutc};
        if (!holdsElement(nodes, state.sparse ? &*state.sparse : nullptr, N, B))
            return false; // outside the band: the size step was not run on this model
        const std::size_t a = static_cast<std::size_t>(nodes[0] - 1) / kNodesPerPiece;
        const std::size_t b = static_cast<std::size_t>(nodes[1] - 1) / kNodesPerPiece;
        reaching[a].push_back(p);
        if (b != a)
            reaching[b].push_back(p);
    }
    kp::runOnWorkers(pieces, kp::workerThreads(pieces), [&](std::size_t piece) {
        const std::size_t first = piece * kNodesPerPiece, last = first + kNodesPerPiece;
        for (const int p : reaching[piece]) {
            const ElementData& d = state.elements[static_cast<std::size_t>(p)];
            const Mat12 g = globalStiffness(d.localStiffness(), d.axes.MaTranCosin);
            const int nodes[2] = {model.DsPhanTu[p].Nutd, model.DsPhanTu[p].Nutc};
            if (state.sparse)
                scatterSparse(g, nodes, first, last, *state.sparse);
            else
                scatterBand(g, nodes, first, last, state.MaTranCung);
        }
    });
    return true;
}

} // namespace kp::solver
