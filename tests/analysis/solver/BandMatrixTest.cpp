#include "analysis/solver/BandMatrix.h"
#include "analysis/solver/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace kp::solver;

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
