// The band factorization on several threads gives the factors of one thread bit for bit, on random
// bands and on a frame analysed from end to end; the thread pool runs every task once; every threaded step
// of the analysis takes its thread count from the one rule.
#include "BandTestSupport.h"
#include "SolverTestFrame.h"

#include "analysis/solver/BandKernels.h"
#include "analysis/solver/BandMatrix.h"
#include "analysis/solver/BandWorkers.h"
#include "analysis/solver/SparseStiffness.h"
#include "shared/util/Workers.h"
#include "tests/platform/threads/ThreadScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace kp::solver;
using kp::solver::test::addGridFrame;
using kp::solver::test::denseRandomBand;
using kp::solver::test::gridNode;
using kp::solver::test::KernelScope;
using kp::solver::test::runnableKernels;
using kp::solver::test::SolverTestFrame;

namespace {

// Makes freedom f couple with nothing, with diagonal d (0: nothing stiffens it).
void isolate(BandMatrix& a, std::size_t f, double d) {
    const std::size_t n = a.size(), b = a.halfBand();
    for (std::size_t j = f + 1 >= b ? f + 1 - b : 0; j < std::min(n, f + b); ++j)
        if (j != f)
            a.band(std::min(f, j), std::max(f, j) - std::min(f, j)) = 0.0;
    a.band(f, 0) = d;
}

bool sameBits(const BandMatrix& x, const BandMatrix& y) {
    return x.size() == y.size() && x.halfBand() == y.halfBand() &&
           std::memcmp(x.row(0), y.row(0), x.size() * x.halfBand() * sizeof(double)) == 0;
}

bool sameBits(const std::vector<double>& x, const std::vector<double>& y) {
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0;
}

struct ThreadScope {
    explicit ThreadScope(unsigned threads) { BandMatrix::forceThreads(threads); }
    ~ThreadScope() { BandMatrix::forceThreads(0); }
};

} // namespace

TEST(BandThreads, FactorsAndSolutionsAreBitIdentical) {
    // Bands narrower and wider than a block (32 pivots) and than the tiles, bands that end inside a
    // block, and one with freedoms held at zero (inside a block, on a block boundary, near the end).
    struct Shape {
        std::size_t n, b;
        bool held;
    };
    const Shape shapes[] = {{5, 3, false},     {70, 9, false},    {257, 64, false}, {400, 150, true},
                            {333, 333, false}, {1000, 203, true}, {1201, 97, false}};
    for (const std::string& kernel : runnableKernels()) {
        KernelScope scope(kernel);
        for (const Shape& s : shapes) {
            std::mt19937 gen(static_cast<unsigned>(s.n * 7 + s.b));
            BandMatrix a = denseRandomBand(s.n, s.b, gen);
            if (s.held) {
                for (std::size_t f : {std::size_t{40}, std::size_t{63}, std::size_t{64}, s.n - 2})
                    isolate(a, f, f == 63 ? 1e-30 : 0.0);
            }
            const std::size_t cases = 3;
            std::vector<double> rhs(s.n * cases);
            std::uniform_real_distribution<double> u(-5.0, 5.0);
            for (double& v : rhs)
                v = u(gen);

            BandMatrix one = a;
            const auto singularOne = one.factorize(1e-11, 1);
            std::vector<double> xOne = rhs;
            double loadOne = 0;
            one.solve(xOne, cases, singularOne, loadOne);
            if (s.held) {
                EXPECT_EQ(singularOne, (std::vector<std::size_t>{40, 64, s.n - 2})); // 63 is weak but stiff
            }
            for (unsigned threads : {2u, 3u, 4u, 7u}) {
                SCOPED_TRACE(kernel + " n=" + std::to_string(s.n) + " b=" + std::to_string(s.b) +
                             " threads=" + std::to_string(threads));
                BandMatrix many = a;
                const auto singularMany = many.factorize(1e-11, threads);
                EXPECT_EQ(singularMany, singularOne);
                EXPECT_TRUE(sameBits(many, one));
                std::vector<double> xMany = rhs;
                double loadMany = 0;
                many.solve(xMany, cases, singularMany, loadMany);
                EXPECT_TRUE(sameBits(xMany, xOne));
                EXPECT_EQ(loadMany, loadOne);
            }
        }
    }
}

TEST(BandThreads, PiecesOfAnUpdateGiveTheWholeUpdate) {
    // C -= Sᵀ D⁻¹ S done at once and in pieces of rows (tile multiples, run in reverse order): the
    // same bits, and nothing left of the diagonal or past the triangle is touched.
    const std::size_t rows = 101, cols = 101, depth = 13, ldc = 120, lds = 110;
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> c0(rows * ldc), s(depth * lds), scale(depth);
    for (double& v : c0)
        v = u(gen);
    for (double& v : s)
        v = u(gen);
    for (double& v : scale)
        v = 1.0 / (1.0 + std::fabs(u(gen)));
    for (const std::string& kernel : runnableKernels()) {
        SCOPED_TRACE(kernel);
        KernelScope scope(kernel);
        std::vector<double> whole = c0, pieces = c0;
        band::UpdateBuffers buffers;
        band::updateUpper(whole.data(), ldc, rows, cols, s.data(), lds, scale.data(), depth, buffers);
        const band::Kernels& k = band::kernelsInUse();
        const std::size_t tile = band::rowTile(k);
        band::SplitUpdate split;
        split.prepare(k, pieces.data(), ldc, rows, cols, s.data(), lds, scale.data(), depth);
        std::vector<std::size_t> starts{0, tile, 3 * tile, 7 * tile, rows};
        std::vector<double> buffer;
        for (std::size_t p = starts.size() - 1; p-- > 0;)
            split.run(starts[p], starts[p + 1], buffer);
        EXPECT_TRUE(sameBits(whole, pieces));
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t col = 0; col < ldc; ++col) {
                if (col < r || col >= cols) {
                    EXPECT_EQ(pieces[r * ldc + col], c0[r * ldc + col]) << r << ", " << col;
                }
            }
    }
}

TEST(BandThreads, EveryTaskRunsOnce) {
    for (unsigned threads : {0u, 1u, 2u, 4u}) {
        SCOPED_TRACE(threads);
        BandWorkers workers(threads);
        EXPECT_EQ(workers.threads(), std::max(threads, 1u));
        // Many short runs one after the other, as a factorization does.
        std::vector<std::atomic<int>> runs(97);
        for (int round = 0; round < 300; ++round) {
            auto task = [&](std::size_t t) { runs[t].fetch_add(1, std::memory_order_relaxed); };
            const std::size_t count = static_cast<std::size_t>(round % 97) + 1;
            if (round % 2 == 0) {
                workers.run(count, task);
            } else {
                workers.start(count, task);
                workers.finish();
            }
        }
        int total = 0;
        for (std::size_t t = 0; t < runs.size(); ++t)
            total += runs[t].load();
        int expected = 0;
        for (int round = 0; round < 300; ++round)
            expected += round % 97 + 1;
        EXPECT_EQ(total, expected);
        for (std::size_t t = 0; t < runs.size(); ++t) {
            int times = 0;
            for (int round = 0; round < 300; ++round)
                times += static_cast<int>(t) < round % 97 + 1 ? 1 : 0;
            EXPECT_EQ(runs[t].load(), times) << "task " << t;
        }
        // More tasks than one hand-out holds.
        std::vector<unsigned char> seen(70000, 0);
        auto mark = [&](std::size_t t) { ++seen[t]; };
        workers.run(seen.size(), mark);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<long>(seen.size()));
    }
}

namespace {

// A frame of `storeys` storeys on 4 x 3 bays with springs under one column, a node no element reaches,
// and displacements prescribed in the second case, one on a free freedom (two factorizations).
void buildFrame(SolverTestFrame& f, int storeys) {
    addGridFrame(f, {.storeys = storeys,
                     .baysX = 4,
                     .baysY = 3,
                     .driftY = 0.2,
                     .betaStep = 10.0,
                     .looseNode = 9999,
                     .looseXY = 60});
    f.addCase("TT", 1.1);
    f.addCase("GX");
    for (int level = 1; level <= storeys; ++level)
        f.nodeLoad(1, gridNode(level, 0, 0), {2.0, 0.5, 0, 0, 0, 0.3});
    f.prescribed(1, gridNode(0, 1, 1), {0, 0, -0.01, 0, 0, 0});
    f.prescribed(1, gridNode(2, 2, 2), {0.002, 0, 0, 0, 0, 0});
}

} // namespace

TEST(BandThreads, FrameDisplacementsAreBitIdentical) {
    SolverTestFrame one;
    buildFrame(one, 12);
    {
        ThreadScope scope(1);
        ASSERT_TRUE(one.analyse());
    }
    ASSERT_GT(one.state.MaTranTai.size(), 1000u);
    ASSERT_FALSE(one.state.singularFreedoms.empty()); // the loose node
    for (unsigned threads : {2u, 4u}) {
        SCOPED_TRACE(threads);
        SolverTestFrame many;
        buildFrame(many, 12);
        ThreadScope scope(threads);
        ASSERT_TRUE(many.analyse());
        EXPECT_TRUE(sameBits(many.state.MaTranTai, one.state.MaTranTai));
        EXPECT_EQ(many.state.singularFreedoms, one.state.singularFreedoms);
        ASSERT_EQ(many.log.lines().size(), one.log.lines().size());
        for (std::size_t l = 0; l < one.log.lines().size(); ++l)
            EXPECT_EQ(many.log.lines()[l].text, one.log.lines()[l].text);
    }
}

TEST(BandThreads, EveryThreadedStepTakesTheThreadRule) {
    // The band factorization and first touch, the member forces and subdivision (runOnWorkers) and the
    // sparse factorization's, under narrowed processor sets and the KP_THREADS setting.
    const int all = static_cast<int>(kp::test::allowedCpuList().size());
    struct Case {
        int processors; // 0: every allowed one
        std::optional<std::string> setting;
        int threads;
    };
    const Case cases[] = {
        {1, std::nullopt, 1}, {2, std::nullopt, 2},        {3, std::nullopt, 3},
        {0, std::nullopt, std::min(all, 4)},               {1, "4", 4},
        {2, "1", 1},          {0, "3", 3},                 {0, "nonsense", std::min(all, 4)},
    };
    for (const Case& c : cases) {
        if (c.processors > all)
            continue;
        kp::test::ThreadScope scope(static_cast<std::size_t>(c.processors), c.setting);
        ASSERT_TRUE(scope.ok());
        const std::string what = std::to_string(c.processors) + " processors, KP_THREADS " + c.setting.value_or("unset");
        EXPECT_EQ(BandWorkers::automaticThreads(), static_cast<unsigned>(c.threads)) << what;
        EXPECT_EQ(kp::workerThreads(1000), c.threads) << what;
        EXPECT_EQ(sparseSolverThreads(), c.threads) << what;
    }
}
