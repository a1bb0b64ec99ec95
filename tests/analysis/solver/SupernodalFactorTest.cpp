// The supernodal factorization on several threads: on a small tree of supernodes (two levels of separators
// above four leaves, a leaf coupled to only some of the root's columns, a shuffled ordering) its factor
// equals a dense Cholesky factorization of the permuted matrix, whole and split into the smallest pieces,
// on one thread and on several; a matrix that is not positive definite is reported at any supernode. The
// solves with the factor keep the bits of taking the supernodes in order on any number of threads.
// The dense routines here are plain loops, so the test checks the factorization's own bookkeeping.
#include "analysis/solver/SupernodalFactor.h"

#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace kp::solver;

namespace {

// Column-major, as the Fortran routines; only the cases the factorization calls.
void gemmNT(const char* ta, const char* tb, const int* m, const int* n, const int* k, const double* alpha,
            const double* a, const int* lda, const double* b, const int* ldb, const double* beta, double* c,
            const int* ldc) {
    ASSERT_TRUE(*ta == 'N' && *tb == 'T');
    for (int j = 0; j < *n; ++j)
        for (int i = 0; i < *m; ++i) {
            double sum = 0;
            for (int p = 0; p < *k; ++p)
                sum += a[i + p * *lda] * b[j + p * *ldb];
            double& cij = c[i + j * *ldc];
            cij = *alpha * sum + (*beta == 0.0 ? 0.0 : *beta * cij);
        }
}

void syrkLN(const char* uplo, const char* trans, const int* n, const int* k, const double* alpha, const double* a,
            const int* lda, const double* beta, double* c, const int* ldc) {
    ASSERT_TRUE(*uplo == 'L' && *trans == 'N');
    for (int j = 0; j < *n; ++j)
        for (int i = j; i < *n; ++i) {
            double sum = 0;
            for (int p = 0; p < *k; ++p)
                sum += a[i + p * *lda] * a[j + p * *lda];
            double& cij = c[i + j * *ldc];
            cij = *alpha * sum + (*beta == 0.0 ? 0.0 : *beta * cij);
        }
}

void potrfL(const char* uplo, const int* n, double* a, const int* lda, int* info) {
    ASSERT_EQ(*uplo, 'L');
    *info = 0;
    for (int j = 0; j < *n; ++j) {
        double d = a[j + j * *lda];
        for (int p = 0; p < j; ++p)
            d -= a[j + p * *lda] * a[j + p * *lda];
        if (!(d > 0.0)) {
            *info = j + 1;
            return;
        }
        const double l = std::sqrt(d);
        a[j + j * *lda] = l;
        for (int i = j + 1; i < *n; ++i) {
            double v = a[i + j * *lda];
            for (int p = 0; p < j; ++p)
                v -= a[i + p * *lda] * a[j + p * *lda];
            a[i + j * *lda] = v / l;
        }
    }
}

// B = alpha B L^-T with L lower (n x n), B m x n.
void trsmRLTN(const char* side, const char* uplo, const char* trans, const char* diag, const int* m, const int* n,
              const double* alpha, const double* l, const int* ldl, double* b, const int* ldb) {
    ASSERT_TRUE(*side == 'R' && *uplo == 'L' && *trans == 'T' && *diag == 'N');
    for (int i = 0; i < *m; ++i)
        for (int j = 0; j < *n; ++j) {
            double v = *alpha * b[i + j * *ldb];
            for (int p = 0; p < j; ++p)
                v -= b[i + p * *ldb] * l[j + p * *ldl];
            b[i + j * *ldb] = v / l[j + j * *ldl];
        }
}

DenseRoutines loops() {
    DenseRoutines d;
    d.dgemm = gemmNT;
    d.dsyrk = syrkLN;
    d.dpotrf = potrfL;
    d.dtrsm = trsmRLTN;
    return d;
}

// Supernodes in elimination order: four leaves under two separators under the root. Each supernode's
// rows are its own columns and those of its ancestors, except that leaf 0 meets every other column of the
// root only.
struct Tree {
    std::vector<int> super, pi, px, rows, perm;
    std::size_t n = 0;
    std::vector<std::vector<double>> permuted; // the matrix in the elimination order, dense
    std::vector<int> start, upperRows;          // its upper triangle in the original order
    std::vector<double> upperValues;

    explicit Tree(unsigned seed) {
        const int sizes[] = {31, 40, 25, 37, 29, 22, 45};
        const std::vector<std::vector<int>> ancestors = {{2, 6}, {2, 6}, {6}, {5, 6}, {5, 6}, {6}, {}};
        super.push_back(0);
        for (int s : sizes)
            super.push_back(super.back() + s);
        n = static_cast<std::size_t>(super.back());
        pi.push_back(0);
        px.push_back(0);
        for (std::size_t s = 0; s < 7; ++s) {
            const std::size_t before = rows.size();
            for (int c = super[s]; c < super[s + 1]; ++c)
                rows.push_back(c);
            for (int a : ancestors[s])
                for (int c = super[static_cast<std::size_t>(a)]; c < super[static_cast<std::size_t>(a) + 1]; ++c)
                    if (!(s == 0 && a == 6 && c % 2 == 1))
                        rows.push_back(c);
            pi.push_back(static_cast<int>(rows.size()));
            const int nrow = static_cast<int>(rows.size() - before), ncol = sizes[s];
            px.push_back(px.back() + nrow * ncol);
        }
        std::mt19937 gen(seed);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        permuted.assign(n, std::vector<double>(n, 0.0));
        for (std::size_t s = 0; s < 7; ++s)
            for (int c = super[s]; c < super[s + 1]; ++c)
                for (int q = pi[s]; q < pi[s + 1]; ++q) {
                    const int r = rows[static_cast<std::size_t>(q)];
                    if (r > c && u(gen) > -0.4) // some entries of the pattern left zero
                        permuted[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                            permuted[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = u(gen);
                }
        for (std::size_t i = 0; i < n; ++i)
            permuted[i][i] = std::accumulate(permuted[i].begin(), permuted[i].end(), 1.0,
                                             [](double a, double v) { return a + std::fabs(v); });
        perm.resize(n);
        std::iota(perm.begin(), perm.end(), 0);
        std::shuffle(perm.begin(), perm.end(), gen);
        std::map<int, std::vector<std::pair<int, double>>> columns;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j <= i; ++j)
                if (permuted[i][j] != 0.0) {
                    const int a = perm[i], b = perm[j];
                    columns[std::max(a, b)].push_back({std::min(a, b), permuted[i][j]});
                }
        start.push_back(0);
        for (std::size_t j = 0; j < n; ++j) {
            for (const auto& [r, v] : columns[static_cast<int>(j)]) {
                upperRows.push_back(r);
                upperValues.push_back(v);
            }
            start.push_back(static_cast<int>(upperRows.size()));
        }
    }

    SupernodalStructure structure() const {
        SupernodalStructure st;
        st.n = n;
        st.supernodes = 7;
        st.super = super.data();
        st.pi = pi.data();
        st.px = px.data();
        st.rows = rows.data();
        st.perm = perm.data();
        return st;
    }
    UpperColumns upper() const { return {start.data(), upperRows.data(), upperValues.data()}; }

    // The dense Cholesky factor of the permuted matrix.
    std::vector<std::vector<double>> reference() const {
        std::vector<double> a(n * n);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                a[i + j * n] = permuted[i][j];
        const int size = static_cast<int>(n);
        int info = 0;
        potrfL("L", &size, a.data(), &size, &info);
        EXPECT_EQ(info, 0);
        std::vector<std::vector<double>> l(n, std::vector<double>(n, 0.0));
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j <= i; ++j)
                l[i][j] = a[i + j * n];
        return l;
    }
};

struct Setting {
    const char* what;
    int threads;
    SupernodalPieces pieces;
};

std::vector<Setting> settings() {
    return {{"one thread", 1, {}},
            {"three threads, supernodes whole", 3, {}},
            {"three threads, smallest pieces", 3, {0.0, 8, 16}},
            {"one thread, pieces asked for", 1, {0.0, 8, 16}},
            {"four threads, pieces of odd sizes", 4, {0.0, 13, 7}}};
}

} // namespace

TEST(SupernodalFactor, EqualsTheDenseFactorOfThePermutedMatrix) {
    const DenseRoutines dense = loops();
    for (unsigned seed : {1u, 2u}) {
        const Tree tree(seed);
        const auto l = tree.reference();
        for (const Setting& s : settings()) {
            SCOPED_TRACE(std::string(s.what) + ", seed " + std::to_string(seed));
            std::vector<double> x(static_cast<std::size_t>(tree.px.back()), std::nan(""));
            ASSERT_TRUE(factorizeSupernodal(tree.structure(), tree.upper(), x.data(), s.threads, dense, s.pieces));
            double worst = 0;
            for (std::size_t k = 0; k < 7; ++k) {
                const int nrow = tree.pi[k + 1] - tree.pi[k];
                for (int c = tree.super[k]; c < tree.super[k + 1]; ++c)
                    for (int q = 0; q < nrow; ++q) {
                        const int r = tree.rows[static_cast<std::size_t>(tree.pi[k] + q)];
                        if (r < c)
                            continue; // above the diagonal: not part of the factor
                        const double v = x[static_cast<std::size_t>(tree.px[k] + (c - tree.super[k]) * nrow + q)];
                        worst = std::max(worst, std::fabs(v - l[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
                    }
            }
            EXPECT_LT(worst, 1e-12);
        }
    }
}

// Every thread count gives the same bits for the same pieces: which supernodes are split, and the order in
// which their updates are added, do not depend on the threads that happen to do the work.
TEST(SupernodalFactor, EveryThreadCountGivesTheSameBits) {
    const DenseRoutines dense = loops();
    const Tree tree(2);
    const std::pair<const char*, SupernodalPieces> pieceSettings[] = {
        {"supernodes whole", {}}, {"smallest pieces", {0.0, 8, 16}}, {"pieces of odd sizes", {0.0, 13, 7}}};
    for (const auto& [what, pieces] : pieceSettings) {
        std::vector<double> first;
        for (int threads : {1, 2, 3, 4}) {
            SCOPED_TRACE(std::string(what) + ", " + std::to_string(threads) + " threads");
            std::vector<double> x(static_cast<std::size_t>(tree.px.back()), 0.0);
            ASSERT_TRUE(factorizeSupernodal(tree.structure(), tree.upper(), x.data(), threads, dense, pieces));
            if (first.empty())
                first = x;
            else
                EXPECT_EQ(std::memcmp(first.data(), x.data(), x.size() * sizeof(double)), 0);
        }
    }
}

TEST(SupernodalFactor, ReportsAMatrixThatIsNotPositiveDefinite) {
    const DenseRoutines dense = loops();
    // A diagonal made negative in a leaf, in a separator and in the root's last column.
    for (int column : {3, 80, 228}) {
        Tree tree(3);
        const int original = tree.perm[static_cast<std::size_t>(column)];
        for (int q = tree.start[static_cast<std::size_t>(original)]; q < tree.start[static_cast<std::size_t>(original) + 1]; ++q)
            if (tree.upperRows[static_cast<std::size_t>(q)] == original)
                tree.upperValues[static_cast<std::size_t>(q)] = -1.0;
        for (const Setting& s : settings()) {
            SCOPED_TRACE(std::string(s.what) + ", column " + std::to_string(column));
            std::vector<double> x(static_cast<std::size_t>(tree.px.back()));
            EXPECT_FALSE(factorizeSupernodal(tree.structure(), tree.upper(), x.data(), s.threads, dense, s.pieces));
        }
    }
}

namespace {

// Plain loops for the solves' routines (column-major, the cases the solves call). Each call first waits a
// moment of a random length, so that the steps run on several threads end in ever different orders.
void pause() {
    thread_local std::mt19937 gen(std::random_device{}());
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60)(gen)));
}

// B = L^-1 B or L^-T B, L lower (m x m), B m x n.
void trsmLL(const char* side, const char* uplo, const char* trans, const char* diag, const int* m, const int* n,
            const double* alpha, const double* l, const int* ldl, double* b, const int* ldb) {
    ASSERT_TRUE(*side == 'L' && *uplo == 'L' && *diag == 'N' && *alpha == 1.0);
    pause();
    const bool transposed = *trans == 'C';
    for (int j = 0; j < *n; ++j) {
        double* bj = b + j * *ldb;
        if (!transposed)
            for (int i = 0; i < *m; ++i) {
                for (int p = 0; p < i; ++p)
                    bj[i] -= l[i + p * *ldl] * bj[p];
                bj[i] /= l[i + i * *ldl];
            }
        else
            for (int i = *m - 1; i >= 0; --i) {
                for (int p = i + 1; p < *m; ++p)
                    bj[i] -= l[p + i * *ldl] * bj[p];
                bj[i] /= l[i + i * *ldl];
            }
    }
}

// C = alpha op(A) B + C, op(A) = A or A'.
void gemmSolve(const char* ta, const char* tb, const int* m, const int* n, const int* k, const double* alpha,
               const double* a, const int* lda, const double* b, const int* ldb, const double* beta, double* c,
               const int* ldc) {
    ASSERT_TRUE((*ta == 'N' || *ta == 'C') && *tb == 'N' && *beta == 1.0);
    pause();
    for (int j = 0; j < *n; ++j)
        for (int i = 0; i < *m; ++i) {
            double sum = 0;
            for (int p = 0; p < *k; ++p)
                sum += (*ta == 'N' ? a[i + p * *lda] : a[p + i * *lda]) * b[p + j * *ldb];
            c[i + j * *ldc] += *alpha * sum;
        }
}

void trsvL(const char* uplo, const char* trans, const char* diag, const int* n, const double* l, const int* ldl,
           double* x, const int* incx) {
    ASSERT_EQ(*incx, 1);
    const double one = 1.0;
    trsmLL("L", uplo, trans, diag, n, incx, &one, l, ldl, x, n);
}

void gemvSolve(const char* ta, const int* m, const int* n, const double* alpha, const double* a, const int* lda,
               const double* x, const int* incx, const double* beta, double* y, const int* incy) {
    ASSERT_TRUE(*incx == 1 && *incy == 1);
    const int one = 1;
    const int rows = *ta == 'N' ? *m : *n, inner = *ta == 'N' ? *n : *m;
    gemmSolve(ta, "N", &rows, &one, &inner, alpha, a, lda, x, &inner, beta, y, &rows);
}

DenseRoutines solveLoops() {
    DenseRoutines d = loops();
    d.dgemm = gemmSolve;
    d.dtrsm = trsmLL;
    d.dtrsv = trsvL;
    d.dgemv = gemvSolve;
    return d;
}

// The solves one supernode after the other, forward from the first and back from the last, each step as
// the library's supernodal solve takes it: the order whose bits the threads must keep.
std::vector<double> solvedInOrder(const Tree& tree, const std::vector<double>& x, std::vector<double> y, int cases,
                                  const DenseRoutines& d) {
    const int n = static_cast<int>(tree.n);
    const double one = 1.0, minusOne = -1.0;
    const auto each = [&](std::size_t s, bool forward) {
        const int k1 = tree.super[s], nscol = tree.super[s + 1] - k1, nsrow = tree.pi[s + 1] - tree.pi[s];
        int below = nsrow - nscol;
        const int* rows = tree.rows.data() + tree.pi[s] + nscol;
        const double* l1 = x.data() + tree.px[s];
        std::vector<double> e(static_cast<std::size_t>(below * cases));
        for (int r = 0; r < below; ++r)
            for (int j = 0; j < cases; ++j)
                e[static_cast<std::size_t>(r + j * below)] = y[static_cast<std::size_t>(rows[r] + j * n)];
        if (forward) {
            d.dtrsm("L", "L", "N", "N", &nscol, &cases, &one, l1, &nsrow, y.data() + k1, &n);
            d.dgemm("N", "N", &below, &cases, &nscol, &minusOne, l1 + nscol, &nsrow, y.data() + k1, &n, &one,
                    e.data(), &below);
            for (int r = 0; r < below; ++r)
                for (int j = 0; j < cases; ++j)
                    y[static_cast<std::size_t>(rows[r] + j * n)] = e[static_cast<std::size_t>(r + j * below)];
        } else {
            d.dgemm("C", "N", &nscol, &cases, &below, &minusOne, l1 + nscol, &nsrow, e.data(), &below, &one,
                    y.data() + k1, &n);
            d.dtrsm("L", "L", "C", "N", &nscol, &cases, &one, l1, &nsrow, y.data() + k1, &n);
        }
    };
    for (std::size_t s = 0; s < 7; ++s)
        each(s, true);
    for (std::size_t s = 7; s-- > 0;)
        each(s, false);
    return y;
}

} // namespace

// The solves on any number of threads give the bits of taking the supernodes one after the other (the
// right-hand sides of two cousins' leaves update the same rows of the root, whose updates must come in
// that order), and solve the permuted system.
TEST(SupernodalFactor, SolvesInTheOrderOfTheSupernodesOnEveryThreadCount) {
    const DenseRoutines dense = solveLoops();
    const Tree tree(4);
    std::vector<double> x(static_cast<std::size_t>(tree.px.back()));
    ASSERT_TRUE(factorizeSupernodal(tree.structure(), tree.upper(), x.data(), 1, loops()));
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int cases : {1, 3}) {
        std::vector<double> b(tree.n * static_cast<std::size_t>(cases));
        for (double& v : b)
            v = u(gen);
        const std::vector<double> expected = solvedInOrder(tree, x, b, cases, dense);
        // The order's result solves the permuted system.
        double worst = 0;
        for (int j = 0; j < cases; ++j)
            for (std::size_t i = 0; i < tree.n; ++i) {
                double ay = 0;
                for (std::size_t k = 0; k < tree.n; ++k)
                    ay += tree.permuted[i][k] * expected[k + static_cast<std::size_t>(j) * tree.n];
                worst = std::max(worst, std::fabs(ay - b[i + static_cast<std::size_t>(j) * tree.n]));
            }
        EXPECT_LT(worst, 1e-10);
        for (int threads : {1, 2, 3, 4})
            for (int round = 0; round < 8; ++round) {
                SCOPED_TRACE(std::to_string(cases) + " cases, " + std::to_string(threads) + " threads, round " +
                             std::to_string(round));
                std::vector<double> y = b;
                solveSupernodal(tree.structure(), x.data(), y.data(), static_cast<std::size_t>(cases), threads, dense);
                ASSERT_EQ(std::memcmp(y.data(), expected.data(), y.size() * sizeof(double)), 0);
            }
    }
}

namespace {

// A cancel request asked at the `at`-th time a solve reaches `boundary`, counting every time (on any of its
// threads).
struct CountingCancel {
    CountingCancel(RunBoundary boundary, int at) {
        cancel.setObserver([this, boundary, at](RunBoundary b) {
            if (b == boundary && ++reached == at)
                cancel.request();
        });
    }
    RunCancel cancel;
    std::atomic<int> reached{0};
};

} // namespace

// A cancel asked for inside the factorization or the solves ends them there: each thread ends with the
// piece or step it holds and takes no other, and RunStopped is raised. One never asked for changes no bit.
TEST(SupernodalFactor, ACancelEndsTheFactorizationAndTheSolvesBetweenTheirPieces) {
    const Tree tree(4);
    const SupernodalPieces smallest{0.0, 8, 16};
    std::vector<double> expected(static_cast<std::size_t>(tree.px.back()));
    ASSERT_TRUE(factorizeSupernodal(tree.structure(), tree.upper(), expected.data(), 3, loops(), smallest));
    std::vector<double> b(tree.n, 1.0), solved = b;
    solveSupernodal(tree.structure(), expected.data(), solved.data(), 1, 3, solveLoops());
    for (int threads : {1, 3}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        // Never asked: the same bits, every piece and step reached.
        CountingCancel never(RunBoundary::Factorization, 0);
        std::vector<double> x(expected.size());
        ASSERT_TRUE(
            factorizeSupernodal(tree.structure(), tree.upper(), x.data(), threads, loops(), smallest, &never.cancel));
        EXPECT_EQ(std::memcmp(x.data(), expected.data(), x.size() * sizeof(double)), 0);
        const int pieces = never.reached;
        ASSERT_GT(pieces, 20);
        CountingCancel neverSolved(RunBoundary::Substitution, 0);
        std::vector<double> y = b;
        solveSupernodal(tree.structure(), x.data(), y.data(), 1, threads, solveLoops(), &neverSolved.cancel);
        EXPECT_EQ(std::memcmp(y.data(), solved.data(), y.size() * sizeof(double)), 0);
        const int steps = neverSolved.reached;
        EXPECT_EQ(steps, 2 * 7);

        CountingCancel inFactor(RunBoundary::Factorization, 10);
        EXPECT_THROW(
            factorizeSupernodal(tree.structure(), tree.upper(), x.data(), threads, loops(), smallest, &inFactor.cancel),
            RunStopped);
        EXPECT_TRUE(inFactor.cancel.stopped());
        EXPECT_GE(inFactor.reached, 10);
        EXPECT_LE(inFactor.reached, 10 + threads - 1);

        CountingCancel inSolve(RunBoundary::Substitution, 4);
        y = b;
        EXPECT_THROW(
            solveSupernodal(tree.structure(), expected.data(), y.data(), 1, threads, solveLoops(), &inSolve.cancel),
            RunStopped);
        EXPECT_GE(inSolve.reached, 4);
        EXPECT_LE(inSolve.reached, 4 + threads - 1);
    }
}
