// The sparse stiffness keeps the symbolic factor of its analysis for every factorization: it must be the
// one that CHOLMOD's analysis gives again when handed the kept ordering (so the factor, and every result,
// is what analysing again before each factorization gave), and a matrix analysed once, solved several
// times or copied gives the bits of a matrix that analyses itself when it is solved.
#include "SolverTestFrame.h"

#include "analysis/solver/SparseStiffness.h"
#include "analysis/solver/StiffnessAssembly.h"
#include "analysis/solver/Solution.h"
#include "analysis/solver/Supports.h"
#include "analysis/solver/SupernodalFactor.h"
#include "MappingFlags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#ifdef KP_TEST_CHOLMOD_LIBRARY
#include <cholmod.h>
#include <dlfcn.h>
#endif

using namespace kp::solver;
using kp::solver::test::SolverTestFrame;
using kp::solver::test::addGridFrame;
using kp::solver::test::gridNode;

namespace {

struct FrameCase {
    const char* name;
    kp::solver::test::GridFrame grid;
    bool braces; // diagonal members across the bays of the first storey, the upper ones reversed
};

const FrameCase kFrames[] = {
    {"one bay", {.storeys = 3, .baysX = 1, .baysY = 1}, false},
    {"drifting grid", {.storeys = 4, .baysX = 3, .baysY = 2, .driftY = 0.3, .betaStep = 30}, false},
    {"braced grid", {.storeys = 5, .baysX = 4, .baysY = 3}, true},
};

// The frame's stiffness assembled into the sparse storage, its supports eliminated; false when this build
// has no sparse solver.
bool assemble(const FrameCase& c, SolverTestFrame& f, std::vector<double>& rhs) {
    if (!sparseSolverAvailable())
        return false;
    f.run.solver = SolverChoice::Sparse;
    addGridFrame(f, c.grid);
    if (c.braces) {
        const int section = f.addRectangle(0.2, 0.2);
        for (int i = 0; i < c.grid.baysX; ++i)
            for (int j = 0; j <= c.grid.baysY; ++j) {
                f.addElement(gridNode(0, i, j), gridNode(1, i + 1, j), section);
                f.addElement(gridNode(c.grid.storeys, i + 1, j), gridNode(c.grid.storeys - 1, i, j), section);
            }
    }
    XacDinhKichThuocMaTran(f.model);
    if (!LapMaTranCung(f.model, f.run, f.state) || !f.state.sparse || !XuLyLienKetDanHoi(f.model, f.state) ||
        !XuLyDieuKienBien(f.model, f.run, f.state))
        return false;
    rhs.assign(f.state.sparse->size(), 0.0);
    for (std::size_t i = 0; i < rhs.size(); ++i)
        rhs[i] = i % 6 == 2 ? -1.0 : (i % 6 == 0 ? 0.1 * static_cast<double>(i % 7) : 0.0);
    const double zero = 0.0;
    for (std::size_t e = 0; e < f.state.restrained.size(); ++e)
        if (f.state.restrained[e])
            f.state.sparse->eliminate(e, &zero, rhs, 1);
    return true;
}

std::vector<double> solved(const SparseStiffness& k, std::vector<double> rhs) {
    std::vector<std::size_t> singular;
    double singularLoad = 0;
    EXPECT_EQ(k.solve(rhs, 1, kSingularPivotRatio, singular, singularLoad), SparseStiffness::Outcome::Solved);
    return rhs;
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

} // namespace

#ifdef KP_TEST_CHOLMOD_LIBRARY
namespace {

// CHOLMOD set to analyse with a given ordering into a supernodal factor, as the kept analysis is made.
void startWithGivenOrdering(decltype(&cholmod_start) start, cholmod_common& common) {
    start(&common);
    common.nmethods = 1;
    common.method[0].ordering = CHOLMOD_GIVEN;
    common.postorder = 1;
    common.supernodal = CHOLMOD_SUPERNODAL;
    common.print = 0;
}

// The stiffness's upper triangle as CHOLMOD's symmetric matrix: its pattern alone without values.
cholmod_sparse upperTriangle(const SparseStiffness& k, double* values) {
    cholmod_sparse A{};
    A.nrow = A.ncol = k.size();
    A.nzmax = k.rowIndexes().size();
    A.p = const_cast<int*>(k.columnStarts().data());
    A.i = const_cast<int*>(k.rowIndexes().data());
    A.x = values;
    A.stype = 1;
    A.itype = CHOLMOD_INT;
    A.xtype = values ? CHOLMOD_REAL : CHOLMOD_PATTERN;
    A.dtype = CHOLMOD_DOUBLE;
    A.sorted = 1;
    A.packed = 1;
    return A;
}

// The CHOLMOD routines the analysis tests call, looked up in the library the program loads (kept loaded).
struct CholmodRoutines {
    void* library = nullptr; // also for the BLAS routines it brings
    decltype(&cholmod_start) start = nullptr;
    decltype(&cholmod_finish) finish = nullptr;
    decltype(&cholmod_analyze) analyze = nullptr;
    decltype(&cholmod_analyze_p) analyzeGiven = nullptr;
    decltype(&cholmod_factorize) factorize = nullptr;
    decltype(&cholmod_solve) solve = nullptr;
    decltype(&cholmod_free_dense) freeDense = nullptr;
    decltype(&cholmod_free_factor) freeFactor = nullptr;
    bool found() const {
        return start && finish && analyze && analyzeGiven && factorize && solve && freeDense && freeFactor;
    }
};

CholmodRoutines cholmodRoutines() {
    CholmodRoutines r;
    void* library = dlopen(KP_TEST_CHOLMOD_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return r;
    r.library = library;
    r.start = reinterpret_cast<decltype(r.start)>(dlsym(library, "cholmod_start"));
    r.finish = reinterpret_cast<decltype(r.finish)>(dlsym(library, "cholmod_finish"));
    r.analyze = reinterpret_cast<decltype(r.analyze)>(dlsym(library, "cholmod_analyze"));
    r.analyzeGiven = reinterpret_cast<decltype(r.analyzeGiven)>(dlsym(library, "cholmod_analyze_p"));
    r.factorize = reinterpret_cast<decltype(r.factorize)>(dlsym(library, "cholmod_factorize"));
    r.solve = reinterpret_cast<decltype(r.solve)>(dlsym(library, "cholmod_solve"));
    r.freeDense = reinterpret_cast<decltype(r.freeDense)>(dlsym(library, "cholmod_free_dense"));
    r.freeFactor = reinterpret_cast<decltype(r.freeFactor)>(dlsym(library, "cholmod_free_factor"));
    return r;
}

// CHOLMOD's supernodal symbolic factor `L` and the kept one, array for array.
void expectSameSymbolicFactor(const cholmod_factor& L, const SparseStiffness::SymbolicStructure& kept) {
    const auto array = [](const void* p, std::size_t n) {
        return std::vector<int>(static_cast<const int*>(p), static_cast<const int*>(p) + n);
    };
    EXPECT_EQ(array(L.Perm, L.n), kept.perm);
    EXPECT_EQ(array(L.ColCount, L.n), kept.counts);
    EXPECT_EQ(array(L.super, L.nsuper + 1), kept.super);
    EXPECT_EQ(array(L.pi, L.nsuper + 1), kept.pi);
    EXPECT_EQ(array(L.px, L.nsuper + 1), kept.px);
    EXPECT_EQ(array(L.s, L.ssize), kept.rows);
}

} // namespace
#endif

#ifdef KP_TEST_CHOLMOD_LIBRARY
// CHOLMOD's analysis with the kept ordering given (as every factorization used to analyse before it
// factorized) gives the kept symbolic factor, array for array.
TEST(SparseStiffness, KeptSymbolicFactorIsTheAnalysisOfItsOrdering) {
    const CholmodRoutines lib = cholmodRoutines();
    if (!lib.found() || !sparseSolverAvailable())
        GTEST_SKIP() << "no sparse solver";
    const auto start = lib.start, finish = lib.finish;
    const auto analyzeGiven = lib.analyzeGiven;
    const auto freeFactor = lib.freeFactor;
    for (const FrameCase& c : kFrames) {
        SCOPED_TRACE(c.name);
        SolverTestFrame f;
        std::vector<double> rhs;
        ASSERT_TRUE(assemble(c, f, rhs));
        const SparseStiffness& k = *f.state.sparse;
        const SparseStiffness::SymbolicStructure kept = k.symbolicStructure();
        ASSERT_EQ(kept.perm.size(), k.size());
        ASSERT_GT(kept.super.size(), 2u);

        cholmod_common common;
        startWithGivenOrdering(start, common);
        cholmod_sparse A = upperTriangle(k, nullptr);
        std::vector<int> perm = kept.perm;
        cholmod_factor* L = analyzeGiven(&A, perm.data(), nullptr, 0, &common);
        ASSERT_NE(L, nullptr);
        ASSERT_TRUE(L->is_super);
        expectSameSymbolicFactor(*L, kept);
        freeFactor(&L, &common);
        finish(&common);
    }
}
#endif

#ifdef KP_TEST_CHOLMOD_LIBRARY
namespace {

// Members of a frame of `storeys` storeys of `bx` x `by` bays (columns and beams both ways), its nodes
// numbered from 1 storey by storey.
std::vector<std::pair<int, int>> gridMembers(int storeys, int bx, int by) {
    const auto node = [&](int s, int i, int j) { return 1 + (s * (bx + 1) + i) * (by + 1) + j; };
    std::vector<std::pair<int, int>> members;
    for (int s = 0; s <= storeys; ++s)
        for (int i = 0; i <= bx; ++i)
            for (int j = 0; j <= by; ++j) {
                if (s > 0)
                    members.emplace_back(node(s - 1, i, j), node(s, i, j));
                if (s > 0 && i < bx)
                    members.emplace_back(node(s, i, j), node(s, i + 1, j));
                if (s > 0 && j < by)
                    members.emplace_back(node(s, i, j + 1), node(s, i, j)); // given from the later node
            }
    return members;
}

struct PatternCase {
    const char* name;
    std::size_t nodes;
    std::vector<std::pair<int, int>> members;
};

std::vector<PatternCase> patternCases() {
    std::vector<PatternCase> cases;
    cases.push_back({"two storeys of 3 x 2 bays", 3 * 4 * 3, gridMembers(2, 3, 2)});
    // Over a thousand nodes: the graph's node lists are shared among threads.
    cases.push_back({"twelve storeys of 10 x 9 bays", 13 * 11 * 10, gridMembers(12, 10, 9)});
    PatternCase odd{"members repeated, reversed, joining a node to itself or to no node; a free node",
                    4 * 5 * 4 + 1, gridMembers(3, 4, 3)};
    odd.members.push_back(odd.members[7]);
    odd.members.emplace_back(odd.members[9].second, odd.members[9].first);
    odd.members.emplace_back(12, 12);
    odd.members.emplace_back(0, 5);
    odd.members.emplace_back(5, static_cast<int>(odd.nodes) + 1);
    cases.push_back(odd);
    return cases;
}

} // namespace

// The kept analysis is the one CHOLMOD makes when it orders the pattern with METIS itself: the same
// ordering, supernodes and rows, operations and entries.
TEST(SparseStiffness, AnalysisIsCholmodsOwnMetisAnalysis) {
    const CholmodRoutines lib = cholmodRoutines();
    if (!lib.found() || !sparseSolverAvailable())
        GTEST_SKIP() << "no sparse solver";
    const auto start = lib.start, finish = lib.finish;
    const auto analyze = lib.analyze;
    const auto freeFactor = lib.freeFactor;
    for (const PatternCase& c : patternCases()) {
        SCOPED_TRACE(c.name);
        SparseStiffness k(6 * c.nodes, c.members);
        double flops = 0, entries = 0;
        ASSERT_TRUE(k.analyse(flops, entries));
        const SparseStiffness::SymbolicStructure kept = k.symbolicStructure();

        cholmod_common common;
        start(&common);
        common.nmethods = 1;
        common.method[0].ordering = CHOLMOD_METIS;
        common.postorder = 1;
        common.supernodal = CHOLMOD_SUPERNODAL;
        common.print = 0;
        cholmod_sparse A = upperTriangle(k, nullptr);
        cholmod_factor* L = analyze(&A, &common);
        ASSERT_NE(L, nullptr);
        ASSERT_TRUE(L->is_super);
        expectSameSymbolicFactor(*L, kept);
        EXPECT_EQ(common.fl, flops);
        EXPECT_EQ(common.lnz, entries);
        freeFactor(&L, &common);
        finish(&common);
    }
}
#endif

#ifdef KP_TEST_CHOLMOD_LIBRARY
// The solves on the step's threads give the bits of CHOLMOD's own solve with the same factor (CHOLMOD's
// factorization here), for one right-hand side (its vector routines) and for several, on one to four
// threads, with right-hand sides of mixed sizes, signed zeros among them.
TEST(SparseStiffness, SolvesGiveTheBitsOfTheLibrarysSolve) {
    const CholmodRoutines lib = cholmodRoutines();
    if (!lib.found() || !sparseSolverAvailable())
        GTEST_SKIP() << "no sparse solver";
    const auto start = lib.start, finish = lib.finish;
    const auto analyzeGiven = lib.analyzeGiven;
    const auto factorize = lib.factorize;
    const auto solve = lib.solve;
    const auto freeDense = lib.freeDense;
    const auto freeFactor = lib.freeFactor;
    void* const library = lib.library;
    DenseRoutines dense;
    dense.dgemm = reinterpret_cast<decltype(dense.dgemm)>(dlsym(library, "dgemm_"));
    dense.dtrsm = reinterpret_cast<decltype(dense.dtrsm)>(dlsym(library, "dtrsm_"));
    dense.dtrsv = reinterpret_cast<decltype(dense.dtrsv)>(dlsym(library, "dtrsv_"));
    dense.dgemv = reinterpret_cast<decltype(dense.dgemv)>(dlsym(library, "dgemv_"));
    ASSERT_TRUE(dense.solves());
    const FrameCase frames[] = {kFrames[2], {"tall grid", {.storeys = 12, .baysX = 4, .baysY = 4}, false}};
    for (const FrameCase& c : frames) {
        SCOPED_TRACE(c.name);
        SolverTestFrame f;
        std::vector<double> unused;
        ASSERT_TRUE(assemble(c, f, unused));
        const SparseStiffness& k = *f.state.sparse;
        const BandMatrix band = k.toBand(f.state.halfBand);
        std::vector<double> values(k.rowIndexes().size());
        for (std::size_t j = 0; j < k.size(); ++j)
            for (int at = k.columnStarts()[j]; at < k.columnStarts()[j + 1]; ++at)
                values[static_cast<std::size_t>(at)] =
                    band.at(static_cast<std::size_t>(k.rowIndexes()[static_cast<std::size_t>(at)]), j);
        // Freedoms that nothing stiffens held at zero, as the solve holds them.
        for (std::size_t j = 0; j < k.size(); ++j)
            if (values[static_cast<std::size_t>(k.columnStarts()[j + 1] - 1)] <= 0.0)
                values[static_cast<std::size_t>(k.columnStarts()[j + 1] - 1)] = 1.0;
        std::vector<int> perm = k.symbolicStructure().perm;

        cholmod_common common;
        startWithGivenOrdering(start, common);
        cholmod_sparse A = upperTriangle(k, values.data());
        cholmod_factor* L = analyzeGiven(&A, perm.data(), nullptr, 0, &common);
        ASSERT_NE(L, nullptr);
        ASSERT_TRUE(factorize(&A, L, &common));
        ASSERT_TRUE(L->is_super && L->xtype == CHOLMOD_REAL && L->minor == L->n);
        ASSERT_GT(L->nsuper, 20u);
        SupernodalStructure structure;
        structure.n = L->n;
        structure.supernodes = L->nsuper;
        structure.super = static_cast<const int*>(L->super);
        structure.pi = static_cast<const int*>(L->pi);
        structure.px = static_cast<const int*>(L->px);
        structure.rows = static_cast<const int*>(L->s);
        structure.perm = static_cast<const int*>(L->Perm);

        std::mt19937 gen(11);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        for (std::size_t cases : {1u, 3u, 6u}) {
            const std::size_t n = k.size();
            std::vector<double> b(n * cases); // column after column
            for (std::size_t i = 0; i < b.size(); ++i)
                b[i] = i % 11 == 0 ? (i % 2 ? -0.0 : 0.0) : u(gen) * std::pow(10.0, static_cast<int>(i % 7) - 3);
            cholmod_dense B{};
            B.nrow = n;
            B.ncol = cases;
            B.nzmax = b.size();
            B.d = n;
            B.x = b.data();
            B.xtype = CHOLMOD_REAL;
            B.dtype = CHOLMOD_DOUBLE;
            cholmod_dense* X = solve(CHOLMOD_A, L, &B, &common);
            ASSERT_NE(X, nullptr);
            const std::vector<double> expected(static_cast<const double*>(X->x), static_cast<const double*>(X->x) + b.size());
            freeDense(&X, &common);
            for (int threads : {1, 2, 4}) {
                SCOPED_TRACE(std::to_string(cases) + " cases, " + std::to_string(threads) + " threads");
                std::vector<double> y(b.size()), x(b.size());
                for (std::size_t j = 0; j < cases; ++j)
                    for (std::size_t i = 0; i < n; ++i)
                        y[j * n + i] = b[j * n + static_cast<std::size_t>(structure.perm[i])];
                solveSupernodal(structure, static_cast<const double*>(L->x), y.data(), cases, threads, dense);
                for (std::size_t j = 0; j < cases; ++j)
                    for (std::size_t i = 0; i < n; ++i)
                        x[j * n + static_cast<std::size_t>(structure.perm[i])] = y[j * n + i];
                EXPECT_TRUE(sameBits(x, expected));
            }
        }
        freeFactor(&L, &common);
        finish(&common);
    }
}
#endif

// A node block added at once lands on the entries that addUpper adds it to, sums included, for every node
// block of the pattern (a diagonal block on its upper triangle only); a block outside the pattern adds nothing.
TEST(SparseStiffness, BlockAddsWhatEntryByEntryAdds) {
    // Five nodes; one element given with its higher node first; no element joins 3 and 4, nor 3 and 5.
    const std::vector<std::pair<int, int>> elements = {{1, 2}, {4, 2}, {2, 3}, {5, 1}};
    SparseStiffness byBlock(30, elements), byEntry(30, elements);
    const auto value = [](std::size_t R, std::size_t C, int k, int kk) {
        return 1.0 + static_cast<double>(R) * 100.0 + static_cast<double>(C) + k * 0.1 + kk * 0.01;
    };
    int outside = 0;
    for (int round = 0; round < 2; ++round)
        for (std::size_t a = 0; a < 5; ++a)
            for (std::size_t b = a; b < 5; ++b) {
                const std::size_t R = 6 * a, C = 6 * b;
                const bool inside = byEntry.holds(R, C);
                outside += inside ? 0 : 1;
                EXPECT_EQ(byBlock.addUpperBlock(R, C, [&](int k, int kk) { return value(R, C, k, kk); }), inside)
                    << "nodes " << a + 1 << " and " << b + 1;
                if (!inside)
                    continue;
                for (int k = 0; k < 6; ++k)
                    for (int kk = R == C ? k : 0; kk < 6; ++kk)
                        ASSERT_TRUE(byEntry.addUpper(R + static_cast<std::size_t>(k), C + static_cast<std::size_t>(kk),
                                                     value(R, C, k, kk)));
            }
    EXPECT_EQ(outside, 2 * 6); // in each round 1-3, 1-4, 2-5, 3-4, 3-5 and 4-5
    const BandMatrix x = byBlock.toBand(30), y = byEntry.toBand(30);
    for (std::size_t j = 0; j < 30; ++j)
        for (std::size_t i = 0; i <= j; ++i)
            EXPECT_EQ(x.at(i, j), y.at(i, j)) << "K(" << i << ", " << j << ")";
}

// A freedom that nothing stiffens is held at zero and its load reported on every solve: the solve sets its
// diagonal apart from the matrix, which stays as it was.
TEST(SparseStiffness, AFreedomNothingStiffensIsHeldAtZeroOnEverySolve) {
    if (!sparseSolverAvailable())
        GTEST_SKIP() << "no sparse solver";
    SparseStiffness k(12, {{1, 2}});
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_TRUE(i == 9 || k.addUpper(i, i, 4.0 + static_cast<double>(i)));
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_TRUE(i == 3 || k.addUpper(i, i + 6, -1.0));
    double flops = 0, entries = 0;
    ASSERT_TRUE(k.analyse(flops, entries));
    std::vector<double> first;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("solve " + std::to_string(round + 1));
        std::vector<double> x(12, 1.0);
        x[9] = 2.5;
        std::vector<std::size_t> singular;
        double singularLoad = 0;
        ASSERT_EQ(k.solve(x, 1, kSingularPivotRatio, singular, singularLoad), SparseStiffness::Outcome::Solved);
        EXPECT_EQ(singular, std::vector<std::size_t>{9});
        EXPECT_EQ(singularLoad, 2.5);
        EXPECT_EQ(x[9], 0.0);
        EXPECT_EQ(k.diagonal(9), 0.0);
        if (round == 0)
            first = x;
        else
            EXPECT_TRUE(sameBits(x, first));
    }
}

// One analysis serves any number of factorizations, of the matrix and of its copies, each with the bits
// of a matrix that was never analysed and analyses itself when it is solved.
TEST(SparseStiffness, AnalysedOnceSolvesAsAnalysedAtTheSolve) {
    for (const FrameCase& c : kFrames) {
        SCOPED_TRACE(c.name);
        SolverTestFrame f;
        std::vector<double> rhs;
        if (!assemble(c, f, rhs))
            GTEST_SKIP() << "no sparse solver";
        const SparseStiffness& analysed = *f.state.sparse;
        ASSERT_FALSE(analysed.symbolicStructure().perm.empty());

        // The same pattern and values, never analysed.
        std::vector<std::pair<int, int>> pairs;
        for (int p = 1; p <= f.model.elementCount(); ++p)
            pairs.emplace_back(f.model.DsPhanTu[p].Nutd, f.model.DsPhanTu[p].Nutc);
        SparseStiffness unanalysed(analysed.size(), pairs);
        ASSERT_EQ(unanalysed.rowIndexes(), analysed.rowIndexes());
        const BandMatrix band = analysed.toBand(f.state.halfBand);
        for (std::size_t j = 0; j < analysed.size(); ++j)
            for (int at = analysed.columnStarts()[j]; at < analysed.columnStarts()[j + 1]; ++at) {
                const auto i = static_cast<std::size_t>(analysed.rowIndexes()[static_cast<std::size_t>(at)]);
                ASSERT_TRUE(unanalysed.addUpper(i, j, band.at(i, j)));
            }
        ASSERT_TRUE(unanalysed.symbolicStructure().perm.empty());

        const std::vector<double> expected = solved(unanalysed, rhs);
        EXPECT_TRUE(sameBits(solved(analysed, rhs), expected));
        EXPECT_TRUE(sameBits(solved(analysed, rhs), expected)); // the kept analysis is not used up
        const SparseStiffness copy = analysed;
        EXPECT_TRUE(sameBits(solved(copy, rhs), expected));
    }
}

// The hook of a solve is called once per solve, once the factor stands (the diagonal of the factor is
// not asked for again after it) and before the solution comes back; the solution has the bits of a solve
// without it.
TEST(SparseStiffness, FactorizedHookIsCalledOnceAndChangesNoBit) {
    for (const FrameCase& c : kFrames) {
        SCOPED_TRACE(c.name);
        SolverTestFrame f;
        std::vector<double> rhs;
        if (!assemble(c, f, rhs))
            GTEST_SKIP() << "no sparse solver";
        const SparseStiffness& k = *f.state.sparse;
        const std::vector<double> expected = solved(k, rhs);
        for (std::size_t cases : {1, 3}) {
            SCOPED_TRACE(std::to_string(cases) + " cases");
            std::vector<double> x(rhs.size() * cases), alone;
            for (std::size_t i = 0; i < rhs.size(); ++i)
                for (std::size_t j = 0; j < cases; ++j)
                    x[i * cases + j] = rhs[i] * static_cast<double>(j + 1);
            int calls = 0;
            std::vector<double> seen; // the right-hand sides as the hook finds them: not yet solved
            std::vector<std::size_t> singular;
            double singularLoad = 0;
            std::vector<double> withHook = x;
            ASSERT_EQ(k.solve(withHook, cases, kSingularPivotRatio, singular, singularLoad,
                              [&] {
                                  ++calls;
                                  seen = withHook;
                              }),
                      SparseStiffness::Outcome::Solved);
            EXPECT_EQ(calls, 1);
            EXPECT_TRUE(sameBits(seen, x));
            alone = x;
            ASSERT_EQ(k.solve(alone, cases, kSingularPivotRatio, singular, singularLoad),
                      SparseStiffness::Outcome::Solved);
            EXPECT_TRUE(sameBits(withHook, alone));
            if (cases == 1) {
                EXPECT_TRUE(sameBits(withHook, expected));
            }
        }
    }
}

// The factor's memory made ready while the ordering runs follows a provisional size; the factor of a flat
// frame is far smaller than that of a tall one with as many equations (a one-storey grid of 100 x 100
// bays: values about 6 times the matrix's entries, where a frame as deep as it is wide takes 30): the
// process's peak during the analysis stays within twice the factor's values, and once the analysis has
// given the size it holds no more of that memory than the values; so too when a small separate part (one
// member) is numbered before the grid. Nothing is made ready ahead on fewer than three processors, and
// the sanitizers keep freed memory resident: the test then has nothing to measure.
TEST(SparseStiffness, FlatFrameHoldsNoMoreMemoryThanItsFactorAfterTheAnalysis) {
#if defined(KP_SANITIZE) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "memory measured under a sanitizer";
#endif
    if (!sparseSolverAvailable())
        GTEST_SKIP() << "no sparse solver";
    if (sparseSolverThreads() < 3)
        GTEST_SKIP() << "nothing made ready ahead on fewer than three processors";
    for (const int first : {1, 3}) { // the grid's first node: 3 after a member joining nodes 1 and 2
        SCOPED_TRACE(first);
        constexpr int lines = 101;
        const auto node = [first](int level, int i, int j) { return first + (level * lines + i) * lines + j; };
        std::vector<std::pair<int, int>> elements;
        if (first > 1)
            elements.emplace_back(1, 2);
        for (int i = 0; i < lines; ++i)
            for (int j = 0; j < lines; ++j) {
                elements.emplace_back(node(0, i, j), node(1, i, j));
                if (i + 1 < lines)
                    elements.emplace_back(node(1, i, j), node(1, i + 1, j));
                if (j + 1 < lines)
                    elements.emplace_back(node(1, i, j), node(1, i, j + 1));
            }
        SparseStiffness k((std::size_t{2} * lines * lines + static_cast<std::size_t>(first - 1)) * 6, elements);
        const unsigned long long before = kp::test::residentBytes();
        const bool peakReset = kp::test::resetPeakResident();
        double flops = 0, entries = 0;
        ASSERT_TRUE(k.analyse(flops, entries));
        const SparseStiffness::SymbolicStructure s = k.symbolicStructure();
        ASSERT_FALSE(s.px.empty());
        const double values = static_cast<double>(s.px.back()) * sizeof(double);
        EXPECT_LT(values, 10.0 * static_cast<double>(k.nonZeros()) * sizeof(double));
        constexpr double slack = 64.0 * (1 << 20);
        EXPECT_LE(static_cast<double>(kp::test::residentBytes()), static_cast<double>(before) + values + slack);
        if (peakReset) {
            EXPECT_LE(static_cast<double>(kp::test::peakResidentBytes()),
                      static_cast<double>(before) + 2 * values + slack);
        }
    }
}
