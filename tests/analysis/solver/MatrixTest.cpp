/*
 * Checks the solver's dense matrix routines: sizing and freeing, row and column swaps, and
 * inversion with a determinant. Storage is counted from 1, so an array of n usable entries has n +
 * 1 elements and loops run from 1 to n. The inversion works in place, which is why tests comparing
 * the result with its input copy the matrix first. Expected values come from known identities or
 * from a separate elimination written in the test.
 */
#include "analysis/solver/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace kp::solver;

namespace {
constexpr double kEntryTolerance = 1e-12;
constexpr double kDeterminantTolerance = 1e-12;

// Only the diagonal is set, so this relies on TaoMaTran filling the new matrix with zeros.
MaTran identity12() {
    MaTran a;
    TaoMaTran(a, 12, 12);
    for (int i = 1; i <= 12; ++i)
        a[i][i] = 1.0;
    return a;
}
} // namespace

TEST(Matrices, VectorSizeLimits) {
    Vecto v;
    EXPECT_TRUE(TaoVecto(v, 8190));
    EXPECT_EQ(v.size(), 8191u);
    // A refused size also empties the vector, here one that held 8191 elements.
    EXPECT_FALSE(TaoVecto(v, 8191));
    EXPECT_TRUE(v.empty());
    EXPECT_FALSE(TaoVecto(v, -1));
    VectoNguyen iv;
    EXPECT_TRUE(TaoVectoNguyen(iv, 16382));
    EXPECT_FALSE(TaoVectoNguyen(iv, 16383));
    EXPECT_TRUE(iv.empty());
    MaTran a;
    EXPECT_TRUE(TaoMaTran(a, 3, 4));
    EXPECT_EQ(a.size(), 4u);
    EXPECT_EQ(a[3].size(), 5u);
    EXPECT_FALSE(TaoMaTran(a, 3, 8191));
    EXPECT_TRUE(a.empty());
    TaoVecto(v, 3);
    HuyVecto(v, 3);
    EXPECT_TRUE(v.empty());
}

TEST(Matrices, SwapsRowsAndColumns) {
    MaTran a;
    TaoMaTran(a, 2, 2);
    a[1] = {0, 1, 2};
    a[2] = {0, 3, 4};
    // The last two arguments are the last and first column to exchange. Rows (1, 2) and (3, 4)
    // become (3, 4) and (1, 2); the column swap below then gives (4, 3) and (2, 1).
    DoiHang(1, 2, a, 2, 1);
    EXPECT_EQ(a[1][1], 3);
    EXPECT_EQ(a[2][2], 2);
    DoiCot(1, 2, a, 2, 1);
    EXPECT_EQ(a[1][1], 4);
    EXPECT_EQ(a[1][2], 3);
    DoiHang(1, 2, a, 0, 1); // last below first: nothing
    EXPECT_EQ(a[1][1], 4);
}

TEST(Matrices, IdentityInvertsToItself) {
    MaTran a = identity12();
    double det = 0;
    ASSERT_EQ(NghichDaoMaTran(a, 1, 12, det, 12), 0);
    EXPECT_NEAR(det, 1.0, kDeterminantTolerance);
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j)
            EXPECT_NEAR(a[i][j], i == j ? 1.0 : 0.0, kEntryTolerance);
}

TEST(Matrices, SwappedIdentityHasDeterminantMinusOne) {
    MaTran a = identity12();
    // One row exchange turns the identity's determinant of 1 into -1.
    DoiHang(3, 7, a, 12, 1);
    MaTran original = a;
    double det = 0;
    ASSERT_EQ(NghichDaoMaTran(a, 1, 12, det, 12), 0);
    EXPECT_NEAR(det, -1.0, kDeterminantTolerance);
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j)
            EXPECT_NEAR(a[i][j], original[j][i], kEntryTolerance); // a permutation's inverse is its transpose
}

TEST(Matrices, ZeroRowIsSingular) {
    MaTran a;
    TaoMaTran(a, 3, 3);
    a[1] = {0, 2, 1, 0};
    a[2] = {0, 0, 0, 0};
    a[3] = {0, 1, 3, 5};
    double det = 0;
    EXPECT_EQ(NghichDaoMaTran(a, 1, 3, det, 3), -1);
}

TEST(Matrices, BlockRotationInvertsToTranspose) {
    // Four copies of a 3 x 3 rotation (direction cosines) on the diagonal.
    const double c1 = std::cos(0.3), s1 = std::sin(0.3), c2 = std::cos(1.1), s2 = std::sin(1.1);
    // The rows are orthonormal, so the inverse is the transpose.
    const double r[3][3] = {{c1 * c2, s1 * c2, s2}, {-s1, c1, 0}, {-c1 * s2, -s1 * s2, c2}};
    MaTran a;
    TaoMaTran(a, 12, 12);
    // Block b fills rows and columns 3b + 1 to 3b + 3, for example 7 to 9 for b = 2.
    for (int b = 0; b < 4; ++b)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                a[1 + 3 * b + i][1 + 3 * b + j] = r[i][j];
    const MaTran original = a;
    double det = 0;
    ASSERT_EQ(NghichDaoMaTran(a, 1, 12, det, 12), 0);
    EXPECT_NEAR(std::fabs(det), 1.0, kDeterminantTolerance);
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j)
            EXPECT_NEAR(a[i][j], original[j][i], kEntryTolerance);
}

TEST(Matrices, GeneralMatrixAndRightHandSide) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const int n = 6;
    MaTran a;
    // Column n + 1 holds a right-hand side, which the inversion replaces with the solution.
    TaoMaTran(a, n, n + 1);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n + 1; ++j)
            a[i][j] = u(gen);
    const MaTran original = a;
    double det = 0;
    ASSERT_EQ(NghichDaoMaTran(a, 1, n, det, n + 1), 0);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            double v = 0;
            for (int k = 1; k <= n; ++k)
                v += original[i][k] * a[k][j];
            EXPECT_NEAR(v, i == j ? 1.0 : 0.0, 1e-10);
        }
        double b = 0; // the carried column solves original x = rhs
        for (int k = 1; k <= n; ++k)
            b += original[i][k] * a[k][n + 1];
        EXPECT_NEAR(b, original[i][n + 1], 1e-10);
    }
    // The determinant equals the product of the pivots of a plain elimination.
    MaTran g = original;
    double product = 1.0;
    for (int i = 1; i <= n; ++i) {
        // Takes the largest remaining entry of column i as pivot, which limits rounding error.
        int p = i;
        for (int j = i + 1; j <= n; ++j)
            if (std::fabs(g[j][i]) > std::fabs(g[p][i]))
                p = j;
        if (p != i) {
            std::swap(g[p], g[i]);
            // Each row exchange flips the determinant's sign.
            product = -product;
        }
        product *= g[i][i];
        for (int j = i + 1; j <= n; ++j) {
            // The factor is taken before the loop because its first pass, k = i, overwrites
            // g[j][i].
            const double f = g[j][i] / g[i][i];
            for (int k = i; k <= n; ++k)
                g[j][k] -= f * g[i][k];
        }
    }
    EXPECT_NEAR(det, product, 1e-10);
}
