#pragma once
// Symmetric band matrix of doubles, upper half stored by rows, with an in-place LDLT factorization and
// a solver for many right-hand sides at once.
//
// Storage: row i (0-based) holds `halfBand` coefficients; entry k couples equation i with equation
// i + k, so entry 0 is the diagonal. Coefficients outside the matrix (i + k >= size) stay zero.

#include "analysis/solver/RunCancel.h"
#include "analysis/solver/ZeroedArray.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace kp::solver {

class BandMatrix {
public:
    BandMatrix() = default;
    // A zero matrix of `size` equations and a half band of `halfBand` entries (diagonal included). A
    // large band takes the mapping of the last large band released, cleared, or else fresh pages from the
    // system (see ZeroedArray), which several threads fault in at once (the system clears each page on
    // its first use).
    BandMatrix(std::size_t size, std::size_t halfBand);

    std::size_t size() const { return m_size; }
    std::size_t halfBand() const { return m_halfBand; }

    // Coefficient coupling equation i with equation i + k (k < halfBand).
    double& band(std::size_t i, std::size_t k) { return m_values[i * m_halfBand + k]; }
    double band(std::size_t i, std::size_t k) const { return m_values[i * m_halfBand + k]; }
    double* row(std::size_t i) { return m_values.data() + i * m_halfBand; }
    const double* row(std::size_t i) const { return m_values.data() + i * m_halfBand; }

    // K(i, j) of the full symmetric matrix; 0 outside the band.
    double at(std::size_t i, std::size_t j) const;
    // Adds v to K(i, j) with j >= i; false (nothing added) when j lies outside the band.
    bool addUpper(std::size_t i, std::size_t j, double v);

    // Fixes equation f: row and column f become zero and the diagonal 1. Each right-hand side column c
    // of `rhs` (row-major, `cases` values per equation) first loses K(:, f) x values[c], and then
    // takes values[c] at row f, so that the solution has x_f = values[c] exactly.
    void eliminate(std::size_t f, const double* values, std::vector<double>& rhs, std::size_t cases);

    // Factorizes in place as L D LT: afterwards entry 0 of row i holds the pivot d_i and entry k the
    // multiplier L(i + k, i). A pivot not above `relativeTolerance` times the original diagonal (or a
    // non-positive one) marks a freedom that nothing stiffens: its row is set to a unit pivot with zero
    // multipliers and its index is returned in the list, in increasing order.
    // A large band is factorized by several threads (see BandWorkers); the factors are the same, bit for
    // bit, whatever the number of threads. `threads` forces a count (0: forcedThreads(), or else the
    // size of the band decides: one thread below some millions of operations per block).
    // With `cancel`, the factorization asks it between its blocks of columns (RunBoundary::Factorization)
    // whether to stop, and raises RunStopped when it does (the matrix is then partly factorized).
    std::vector<std::size_t> factorize(double relativeTolerance, unsigned threads = 0, RunCancel* cancel = nullptr);

    // factorize() and then solve() on `rhs` with the factors, with the same results bit for bit, in fewer
    // passes over the band: each row takes its part of the forward substitution as soon as its
    // multipliers are final, while they are still in the cache. `cancel` as for factorize() and solve().
    std::vector<std::size_t> factorizeAndSolve(double relativeTolerance, std::vector<double>& rhs, std::size_t cases,
                                               double& singularLoad, unsigned threads = 0, RunCancel* cancel = nullptr);

    // Thread count that every factorization and first touch uses from now on instead of deciding by
    // size (0 goes back to deciding); for measurements and tests that compare counts.
    static void forceThreads(unsigned threads);
    static unsigned forcedThreads();

    // Solves for the right-hand sides in `rhs` (row-major: equation i, case c at i * cases + c) with
    // the factors; `singular` rows (from factorize) get 0, and their reduced load is reported through
    // `singularLoad` (largest absolute reduced right-hand side met at a singular row, 0 if none). With
    // `cancel`, the substitutions ask it between their blocks of rows (RunBoundary::Substitution) whether to
    // stop, and raise RunStopped when they do (`rhs` is then partly solved).
    void solve(std::vector<double>& rhs, std::size_t cases, const std::vector<std::size_t>& singular,
               double& singularLoad, RunCancel* cancel = nullptr) const;

private:
    // Called with the rows [from, to) whose pivots and multipliers are final (every row before them
    // has been handed over already), and the freedoms held so far.
    using RowsDone = std::function<void(std::size_t from, std::size_t to, const std::vector<std::size_t>& singular)>;
    std::vector<std::size_t> factorize(double relativeTolerance, unsigned threads, const RowsDone* rowsDone,
                                       RunCancel* cancel);
    // The back substitution over every row, asking `cancel` between blocks of rows.
    void backward(std::vector<double>& rhs, std::size_t cases, RunCancel* cancel) const;

    std::size_t m_size = 0;
    std::size_t m_halfBand = 0;
    ZeroedArray m_values;
};

} // namespace kp::solver
