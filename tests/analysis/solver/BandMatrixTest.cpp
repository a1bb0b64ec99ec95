#include "BandTestSupport.h"

#include "analysis/solver/BandKernels.h"
#include "analysis/solver/BandMatrix.h"
#include "analysis/solver/Matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

using namespace kp::solver;
using kp::solver::test::denseRandomBand;
using kp::solver::test::KernelScope;
using kp::solver::test::runnableKernels;

namespace {

constexpr double kSolutionTolerance = 1e-9; // relative to the largest unknown

struct BandCase {
    const char* name;
    std::size_t size, halfBand, cases;
};

const BandCase kBandCases[] = {
    {"Diagonal", 7, 1, 1}, {"Tridiagonal", 9, 2, 2},       {"OddSizeWideBand", 11, 5, 3},
    {"FullBand", 8, 8, 1}, {"BandWiderThanSize", 5, 9, 2}, {"Long", 60, 13, 4},
};

class BandSolve : public ::testing::TestWithParam<BandCase> {};

// A random symmetric positive definite band matrix (diagonally dominant).
BandMatrix randomBand(std::size_t n, std::size_t b, std::mt19937& gen) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    BandMatrix a(n, b);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 1; k < b && i + k < n; ++k)
            a.band(i, k) = u(gen);
    for (std::size_t i = 0; i < n; ++i) {
        double s = 0;
        for (std::size_t j = 0; j < n; ++j)
            if (j != i)
                s += std::fabs(a.at(i, j));
        a.band(i, 0) = s + 1.0 + std::fabs(u(gen));
    }
    return a;
}

// Dense solution of a x = rhs (one column) with the Gauss-Jordan routine.
std::vector<double> denseSolve(const BandMatrix& a, const std::vector<double>& rhs, std::size_t cases, std::size_t c) {
    const int n = static_cast<int>(a.size());
    MaTran m;
    TaoMaTran(m, n, n + 1);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            m[i][j] = a.at(i - 1, j - 1);
        m[i][n + 1] = rhs[(i - 1) * cases + c];
    }
    double det;
    EXPECT_EQ(NghichDaoMaTran(m, 1, n, det, n + 1), 0);
    std::vector<double> x(n);
    for (int i = 1; i <= n; ++i)
        x[i - 1] = m[i][n + 1];
    return x;
}

} // namespace

TEST_P(BandSolve, MatchesDenseSolution) {
    const auto& c = GetParam();
    std::mt19937 gen(static_cast<unsigned>(c.size * 31 + c.halfBand));
    std::uniform_real_distribution<double> u(-5.0, 5.0);
    const BandMatrix a = randomBand(c.size, c.halfBand, gen);
    std::vector<double> rhs(c.size * c.cases);
    for (double& v : rhs)
        v = u(gen);
    BandMatrix f = a;
    const auto singular = f.factorize(1e-11);
    EXPECT_TRUE(singular.empty());
    std::vector<double> x = rhs;
    double singularLoad = 0;
    f.solve(x, c.cases, singular, singularLoad);
    for (std::size_t k = 0; k < c.cases; ++k) {
        const std::vector<double> expected = denseSolve(a, rhs, c.cases, k);
        double scale = 0;
        for (double v : expected)
            scale = std::max(scale, std::fabs(v));
        for (std::size_t i = 0; i < c.size; ++i)
            EXPECT_NEAR(x[i * c.cases + k], expected[i], kSolutionTolerance * scale) << "row " << i << " case " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Matrices, BandSolve, ::testing::ValuesIn(kBandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BandMatrix, EliminatedFreedomTakesItsValue) {
    std::mt19937 gen(3);
    BandMatrix a = randomBand(10, 4, gen);
    const BandMatrix original = a;
    std::vector<double> rhs(10, 1.0);
    const double value = 0.25;
    a.eliminate(4, &value, rhs, 1);
    const auto singular = a.factorize(1e-11);
    double singularLoad = 0;
    a.solve(rhs, 1, singular, singularLoad);
    EXPECT_DOUBLE_EQ(rhs[4], 0.25);
    // Every other equation of the original system holds.
    for (std::size_t i = 0; i < 10; ++i) {
        if (i == 4)
            continue;
        double r = 0;
        for (std::size_t j = 0; j < 10; ++j)
            r += original.at(i, j) * rhs[j];
        EXPECT_NEAR(r, 1.0, 1e-12);
    }
}

TEST(BandMatrix, FreedomWithoutStiffnessIsReported) {
    BandMatrix a(6, 3);
    for (std::size_t i = 0; i < 6; ++i)
        a.band(i, 0) = i == 2 || i == 3 ? 0.0 : 4.0;
    a.band(0, 1) = 1.0;
    a.band(4, 1) = -1.0;
    std::vector<double> rhs{1, 1, 0, 2, 1, 1};
    const auto singular = a.factorize(1e-11);
    ASSERT_EQ(singular, (std::vector<std::size_t>{2, 3}));
    double singularLoad = 0;
    a.solve(rhs, 1, singular, singularLoad);
    EXPECT_EQ(singularLoad, 2.0); // the load on freedom 3 has nowhere to go
    EXPECT_EQ(rhs[2], 0.0);
    EXPECT_EQ(rhs[3], 0.0);
    EXPECT_NEAR(rhs[0], (4.0 - 1.0) / 15.0, 1e-15);
}

namespace {

// Pivot-by-pivot L D LT of the band, the textbook order of the blocked factorization: the yardstick.
std::vector<std::size_t> referenceFactorize(BandMatrix& a, double relativeTolerance) {
    const std::size_t n = a.size(), b = a.halfBand();
    std::vector<double> original(n);
    for (std::size_t i = 0; i < n; ++i)
        original[i] = std::fabs(a.band(i, 0));
    std::vector<std::size_t> singular;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t reach = std::min(b, n - i);
        const double d = a.band(i, 0);
        if (!(d > relativeTolerance * original[i]) || !(d > 0.0)) {
            singular.push_back(i);
            a.band(i, 0) = 1.0;
            for (std::size_t k = 1; k < b; ++k)
                a.band(i, k) = 0.0;
            continue;
        }
        for (std::size_t j = 1; j < reach; ++j) {
            const double f = a.band(i, j) / d;
            for (std::size_t k = j; k < reach; ++k)
                a.band(i + j, k - j) -= f * a.band(i, k);
        }
        for (std::size_t j = 1; j < reach; ++j)
            a.band(i, j) /= d;
    }
    return singular;
}

// Largest difference of the factors (pivots relative to themselves, multipliers absolutely).
double factorDifference(const BandMatrix& x, const BandMatrix& y) {
    double worst = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        worst = std::max(worst, std::fabs(x.band(i, 0) - y.band(i, 0)) / std::fabs(y.band(i, 0)));
        for (std::size_t k = 1; k < x.halfBand(); ++k)
            worst = std::max(worst, std::fabs(x.band(i, k) - y.band(i, k)));
    }
    return worst;
}

} // namespace

TEST(BandMatrixBlocked, MatchesPivotByPivotFactorization) {
    // Sizes and half bands around the block (32 pivots) and the tiles of the kernels, wider and
    // narrower than the block, and band wider than the matrix.
    const std::pair<std::size_t, std::size_t> shapes[] = {
        {1, 1},    {2, 2},    {7, 3},    {31, 31},  {32, 32},  {33, 33},  {40, 100}, {63, 9},  {64, 65},
        {65, 17},  {97, 40},  {100, 1},  {129, 70}, {150, 31}, {191, 96}, {200, 64}, {257, 33}, {300, 150},
        {333, 129}};
    const auto kernels = runnableKernels();
    ASSERT_FALSE(kernels.empty());
    for (const std::string& kernel : kernels) {
        KernelScope scope(kernel);
        for (const auto& [n, b] : shapes) {
            SCOPED_TRACE(kernel + " n=" + std::to_string(n) + " b=" + std::to_string(b));
            std::mt19937 gen(static_cast<unsigned>(n * 1000 + b));
            const BandMatrix a = denseRandomBand(n, b, gen);
            BandMatrix blocked = a, reference = a;
            const auto singularBlocked = blocked.factorize(1e-11);
            const auto singularReference = referenceFactorize(reference, 1e-11);
            EXPECT_TRUE(singularBlocked.empty());
            EXPECT_EQ(singularBlocked, singularReference);
            EXPECT_LT(factorDifference(blocked, reference), 1e-10);
            // Outside the matrix the band stays zero.
            for (std::size_t i = 0; i < n; ++i)
                for (std::size_t k = n - i; k < b; ++k)
                    EXPECT_EQ(blocked.band(i, k), 0.0);

            const std::size_t cases = 2;
            std::uniform_real_distribution<double> u(-5.0, 5.0);
            std::vector<double> rhs(n * cases);
            for (double& v : rhs)
                v = u(gen);
            std::vector<double> x = rhs, y = rhs;
            double loadX = 0, loadY = 0;
            blocked.solve(x, cases, singularBlocked, loadX);
            reference.solve(y, cases, singularReference, loadY);
            double scale = 0;
            for (double v : y)
                scale = std::max(scale, std::fabs(v));
            for (std::size_t i = 0; i < n * cases; ++i)
                EXPECT_NEAR(x[i], y[i], 1e-9 * scale) << "entry " << i;
            // And the solution satisfies the original equations.
            for (std::size_t i = 0; i < n; ++i)
                for (std::size_t c = 0; c < cases; ++c) {
                    double r = 0;
                    for (std::size_t j = i + 1 >= b ? i + 1 - b : 0; j < std::min(n, i + b); ++j)
                        r += a.at(i, j) * x[j * cases + c];
                    EXPECT_NEAR(r, rhs[i * cases + c], 1e-8 * (1 + std::fabs(rhs[i * cases + c])));
                }
        }
    }
}

TEST(BandMatrixBlocked, HeldAndFailingFreedomsFollowTheRule) {
    // A random band with freedoms whose pivot vanishes, inside a block, across the boundary of two
    // blocks and past the first blocks:
    //  - 40 and 41 couple only with each other as [7, -7; -7, 7]: the pivot of 41 is zero;
    //  - 63 and 64 likewise, across a block boundary: 64 is held;
    //  - 100 has no stiffness at all;
    //  - 120 and 121 couple as [1, 1; 1, 1 + 1e-12]: the pivot of 121 is 1e-12 of its original
    //    diagonal, at or below 1e-11 of it, so it is held;
    //  - 150 and 151 couple as [1, 1; 1, 1 + 1e-9]: the pivot of 151 is 1e-9 of its diagonal and stays.
    const std::size_t n = 170, b = 45;
    std::mt19937 gen(11);
    BandMatrix a = denseRandomBand(n, b, gen);
    const auto isolate = [&](std::size_t f) {
        for (std::size_t j = f + 1 >= b ? f + 1 - b : 0; j < std::min(n, f + b); ++j)
            if (j != f)
                a.band(std::min(f, j), std::max(f, j) - std::min(f, j)) = 0.0;
    };
    const auto pair = [&](std::size_t f, double d0, double k, double d1) {
        isolate(f);
        isolate(f + 1);
        a.band(f, 0) = d0;
        a.band(f, 1) = k;
        a.band(f + 1, 0) = d1;
    };
    pair(40, 7.0, -7.0, 7.0);
    pair(63, 7.0, -7.0, 7.0);
    isolate(100);
    a.band(100, 0) = 0.0;
    pair(120, 1.0, 1.0, 1.0 + 1e-12);
    pair(150, 1.0, 1.0, 1.0 + 1e-9);
    const std::vector<std::size_t> expected{41, 64, 100, 121};

    std::uniform_real_distribution<double> u(-5.0, 5.0);
    std::vector<double> unloaded(n);
    for (double& v : unloaded)
        v = u(gen);
    // Loads whose reduced value at the held freedoms is zero: b41 + b40, b64 + b63, b100, b121 - b120.
    unloaded[41] = -unloaded[40];
    unloaded[63] = unloaded[64] = 0.0;
    unloaded[100] = 0.0;
    unloaded[121] = unloaded[120];
    std::vector<double> loaded = unloaded;
    loaded[64] = 3.0;

    for (const std::string& kernel : runnableKernels()) {
        SCOPED_TRACE(kernel);
        KernelScope scope(kernel);
        BandMatrix blocked = a, reference = a;
        const auto singular = blocked.factorize(1e-11);
        EXPECT_EQ(singular, expected);
        EXPECT_EQ(referenceFactorize(reference, 1e-11), expected);
        EXPECT_LT(factorDifference(blocked, reference), 1e-10);
        // A held freedom keeps a unit pivot and no multipliers; the weak but stiff one keeps its pivot.
        for (std::size_t f : expected) {
            EXPECT_EQ(blocked.band(f, 0), 1.0);
            for (std::size_t k = 1; k < b; ++k)
                EXPECT_EQ(blocked.band(f, k), 0.0);
        }
        EXPECT_NEAR(blocked.band(151, 0), 1e-9, 1e-15);

        // Unloaded: held at zero, and every other equation holds.
        std::vector<double> x = unloaded;
        double singularLoad = -1;
        blocked.solve(x, 1, singular, singularLoad);
        EXPECT_EQ(singularLoad, 0.0);
        for (std::size_t f : expected)
            EXPECT_EQ(x[f], 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            if (std::find(expected.begin(), expected.end(), i) != expected.end())
                continue;
            double r = 0, size = std::fabs(unloaded[i]);
            for (std::size_t j = i + 1 >= b ? i + 1 - b : 0; j < std::min(n, i + b); ++j) {
                r += a.at(i, j) * x[j];
                size += std::fabs(a.at(i, j) * x[j]);
            }
            EXPECT_NEAR(r, unloaded[i], 1e-9 * size) << "equation " << i;
        }

        // Loaded: the load on freedom 64 has nowhere to go and is reported.
        x = loaded;
        blocked.solve(x, 1, singular, singularLoad);
        EXPECT_EQ(singularLoad, 3.0);
        for (std::size_t f : expected)
            EXPECT_EQ(x[f], 0.0);
    }
}

namespace {

// Forward and back substitution one value at a time, as the solver did before it kept the row being
// worked in locals: the yardstick for the bits of the solution.
void referenceSolve(const BandMatrix& a, std::vector<double>& rhs, std::size_t cases,
                    const std::vector<std::size_t>& singular, double& singularLoad) {
    singularLoad = 0.0;
    const std::size_t n = a.size(), b = a.halfBand();
    for (std::size_t i = 0; i < n; ++i) {
        if (std::find(singular.begin(), singular.end(), i) != singular.end()) {
            for (std::size_t c = 0; c < cases; ++c) {
                singularLoad = std::max(singularLoad, std::fabs(rhs[i * cases + c]));
                rhs[i * cases + c] = 0.0;
            }
            continue;
        }
        for (std::size_t j = 1; j < std::min(b, n - i); ++j)
            if (a.band(i, j) != 0.0)
                for (std::size_t c = 0; c < cases; ++c)
                    rhs[(i + j) * cases + c] -= a.band(i, j) * rhs[i * cases + c];
        for (std::size_t c = 0; c < cases; ++c)
            rhs[i * cases + c] /= a.band(i, 0);
    }
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = 1; j < std::min(b, n - i); ++j)
            if (a.band(i, j) != 0.0)
                for (std::size_t c = 0; c < cases; ++c)
                    rhs[i * cases + c] -= a.band(i, j) * rhs[(i + j) * cases + c];
}

// A random band with a zero multiplier every `every` rows and the freedoms `held` cut loose from the rest
// (their rows and columns and their diagonal zero), so that the factorization holds them.
BandMatrix bandWithHeldFreedoms(std::size_t n, std::size_t b, std::size_t every,
                                const std::vector<std::size_t>& held, std::mt19937& gen) {
    BandMatrix a = denseRandomBand(n, b, gen);
    for (std::size_t i = 0; i < n; i += every)
        a.band(i, 1 + i % (b - 1)) = 0.0;
    for (std::size_t f : held) {
        for (std::size_t j = f + 1 >= b ? f + 1 - b : 0; j < std::min(n, f + b); ++j)
            if (j != f)
                a.band(std::min(f, j), std::max(f, j) - std::min(f, j)) = 0.0;
        a.band(f, 0) = 0.0;
    }
    return a;
}

} // namespace

TEST(BandMatrix, SubstitutionGivesTheBitsOfTheValueByValueOrder) {
    // Every count of cases from 1 to 10 (those with a routine of their own and the others), a band with
    // zero multipliers, held freedoms, and a load left at a held freedom.
    const std::size_t n = 150, b = 23;
    std::mt19937 gen(17);
    BandMatrix a = bandWithHeldFreedoms(n, b, 7, {30, 31, 149}, gen);
    const auto singular = a.factorize(1e-11);
    ASSERT_EQ(singular, (std::vector<std::size_t>{30, 31, 149}));
    std::uniform_real_distribution<double> u(-5.0, 5.0);
    for (std::size_t cases = 1; cases <= 10; ++cases) {
        SCOPED_TRACE(cases);
        std::vector<double> rhs(n * cases);
        for (double& v : rhs)
            v = u(gen);
        std::vector<double> x = rhs, y = rhs;
        double loadX = -1, loadY = -1;
        a.solve(x, cases, singular, loadX);
        referenceSolve(a, y, cases, singular, loadY);
        EXPECT_EQ(std::memcmp(x.data(), y.data(), x.size() * sizeof(double)), 0);
        EXPECT_EQ(loadX, loadY);
        EXPECT_GT(loadX, 0.0);
    }
}

TEST(BandMatrix, FactorizingAndSolvingTogetherGivesTheBitsOfTheTwoSteps) {
    // The forward substitution taken row by row during the factorization: the same factors, held
    // freedoms, solution and reduced load at a held freedom as factorize() then solve(), for every count
    // of cases from 1 to 10, on one thread and on three, with each kernel set; a band of several
    // blocks and a last block cut short, zero multipliers, and held freedoms inside and at the end.
    const std::size_t n = 211, b = 37;
    std::mt19937 gen(23);
    const std::vector<std::size_t> held{31, 32, 64, 210};
    BandMatrix a = bandWithHeldFreedoms(n, b, 5, held, gen);
    std::uniform_real_distribution<double> u(-5.0, 5.0);
    for (const std::string& kernel : runnableKernels()) {
        KernelScope scope(kernel);
        for (unsigned threads : {1u, 3u})
            for (std::size_t cases = 1; cases <= 10; ++cases) {
                SCOPED_TRACE(testing::Message() << kernel << ", " << threads << " threads, " << cases << " cases");
                std::vector<double> rhs(n * cases);
                for (double& v : rhs)
                    v = u(gen);
                BandMatrix apart = a, together = a;
                std::vector<double> x = rhs, y = rhs;
                double loadX = -1, loadY = -1;
                const auto singularX = apart.factorize(1e-11, threads);
                apart.solve(x, cases, singularX, loadX);
                const auto singularY = together.factorizeAndSolve(1e-11, y, cases, loadY, threads);
                EXPECT_EQ(singularX, held);
                EXPECT_EQ(singularY, singularX);
                EXPECT_EQ(std::memcmp(x.data(), y.data(), x.size() * sizeof(double)), 0);
                EXPECT_EQ(loadY, loadX);
                EXPECT_GT(loadY, 0.0);
                for (std::size_t i = 0; i < n; ++i)
                    ASSERT_EQ(std::memcmp(apart.row(i), together.row(i), b * sizeof(double)), 0) << "row " << i;
            }
    }
}

// A cancel asked for inside the factorization ends it between two blocks of columns, one asked for inside
// the substitutions between two blocks of rows, with RunStopped; one never asked for changes no bit, on one
// thread and on three.
TEST(BandMatrix, ACancelEndsTheFactorizationAndTheSubstitutionsBetweenTheirBlocks) {
    const std::size_t n = 2600, b = 40, cases = 3;
    std::mt19937 gen(29);
    const BandMatrix a = denseRandomBand(n, b, gen);
    std::uniform_real_distribution<double> u(-5.0, 5.0);
    std::vector<double> rhs(n * cases);
    for (double& v : rhs)
        v = u(gen);
    for (unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        // How often each kind of place is reached, and the cancel asked at the `at`-th of `boundary`.
        struct Counted {
            Counted(RunBoundary boundary, int at) {
                cancel.setObserver([this, boundary, at](RunBoundary k) {
                    ++(k == RunBoundary::Factorization ? factorization : substitution);
                    if (k == boundary && (k == RunBoundary::Factorization ? factorization : substitution) == at)
                        cancel.request();
                });
            }
            RunCancel cancel;
            int factorization = 0, substitution = 0;
        };
        BandMatrix plain = a, watched = a;
        std::vector<double> x = rhs, y = rhs;
        double loadX = -1, loadY = -1;
        Counted never(RunBoundary::Factorization, 0);
        plain.factorizeAndSolve(1e-11, x, cases, loadX, threads);
        watched.factorizeAndSolve(1e-11, y, cases, loadY, threads, &never.cancel);
        EXPECT_EQ(std::memcmp(x.data(), y.data(), x.size() * sizeof(double)), 0);
        // A block of columns is 32 equations, a block of rows of the back substitution 1024.
        EXPECT_EQ(never.factorization, static_cast<int>((n + 31) / 32));
        EXPECT_EQ(never.substitution, 3);
        y = rhs;
        Counted again(RunBoundary::Substitution, 0);
        watched.solve(y, cases, {}, loadY, &again.cancel);
        EXPECT_EQ(std::memcmp(x.data(), y.data(), x.size() * sizeof(double)), 0);
        EXPECT_EQ(again.substitution, 6); // forward and back

        BandMatrix cut = a;
        y = rhs;
        Counted inFactor(RunBoundary::Factorization, 7);
        EXPECT_THROW(cut.factorizeAndSolve(1e-11, y, cases, loadY, threads, &inFactor.cancel), RunStopped);
        EXPECT_EQ(inFactor.factorization, 7);
        EXPECT_EQ(inFactor.substitution, 0);
        y = rhs;
        Counted inSolve(RunBoundary::Substitution, 2);
        EXPECT_THROW(watched.solve(y, cases, {}, loadY, &inSolve.cancel), RunStopped);
        EXPECT_EQ(inSolve.substitution, 2);
    }
}
