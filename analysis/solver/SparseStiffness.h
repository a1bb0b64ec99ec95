#pragma once
// The stiffness matrix of large models held sparse, for the supernodal sparse Cholesky factorization of
// CHOLMOD (SuiteSparse) with a fill-reducing ordering.
//
// Storage: the upper triangle by columns (compressed sparse columns). The pattern is that of the
// elements: every pair of nodes joined by an element (and every node with itself) holds a full 6 x 6
// block, so assembly never meets an entry outside the pattern. Equations are numbered from 0 as in the
// band (node n owns 6(n - 1) .. 6(n - 1) + 5).
//
// The factorization follows the rules of the band solver where they can be followed exactly: fixed
// freedoms are eliminated the same way, and a freedom whose whole row is zero (nothing stiffens it at
// all) is held at zero with its load reported. Anything else that the band would treat as a singular
// freedom (a pivot that vanishes only in some elimination order, a matrix that is not positive definite)
// is left to the band: factorize() then answers NeedsBand.

#include "analysis/solver/BandMatrix.h"
#include "analysis/solver/ZeroedArray.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace kp::solver {

// Whether CHOLMOD can be used: this build knows it and its library loads (on the first call).
bool sparseSolverAvailable();

// Loads the sparse solver's library (the first sparseSolverAvailable) on a thread of its own while the
// caller goes on, for a run that will ask for it soon: its loading (0.01-0.05 s at 60 storeys) otherwise
// holds up the run's thread where the sparse ordering starts. The destructor waits for the loading; a
// later sparseSolverAvailable waits for it too when it comes first. With no thread to spare nothing is
// loaded ahead.
class SparseSolverLoading {
public:
    SparseSolverLoading();
    ~SparseSolverLoading();
    SparseSolverLoading(const SparseSolverLoading&) = delete;
    SparseSolverLoading& operator=(const SparseSolverLoading&) = delete;

private:
    std::thread m_thread;
};

// Threads of the sparse factorization: the step's automatic count (kp::automaticThreads()). The numeric
// factorization is the program's own on those threads (SupernodalFactor.h), each calling the BLAS on one
// thread, on any count, one included; CHOLMOD's own numeric factorization only stands in when the BLAS
// and LAPACK routines it needs are not found in the loaded libraries.
int sparseSolverThreads();

class SparseStiffness {
public:
    SparseStiffness() = default;
    // The pattern of `equations` (6 x nodes) equations for elements joining the given node pairs (1-based
    // node indexes); all values zero.
    SparseStiffness(std::size_t equations, const std::vector<std::pair<int, int>>& elements);

    std::size_t size() const { return m_n; }
    std::size_t nonZeros() const { return m_rows.size(); }
    // The pattern: where each column starts in rowIndexes() (n + 1 entries) and the row of each entry.
    const std::vector<int>& columnStarts() const { return m_columnStart; }
    const std::vector<int>& rowIndexes() const { return m_rows; }

    // Adds v to K(i, j) with i <= j; false when (i, j) is outside the pattern.
    bool addUpper(std::size_t i, std::size_t j, double v);
    // Adds value(k, kk) to K(R + k, C + kk) for the 6 x 6 block of node rows R .. R + 5 and node columns
    // C .. C + 5 (R <= C, both multiples of 6; where R == C only kk >= k), each entry as addUpper adds it,
    // the block's place found once instead of for every entry (the assembly adds some 6 million entries at
    // 60 storeys). False, adding nothing, when the block is outside the pattern.
    template <class Value> bool addUpperBlock(std::size_t R, std::size_t C, const Value& value) {
        const std::size_t offset = blockOffset(R, C);
        if (offset == static_cast<std::size_t>(-1))
            return false;
        for (std::size_t kk = 0; kk < 6; ++kk) {
            double* column = &m_values[static_cast<std::size_t>(m_columnStart[C + kk]) + offset];
            for (std::size_t k = 0; k < (R == C ? kk + 1 : 6); ++k)
                column[k] += value(static_cast<int>(k), static_cast<int>(kk));
        }
        return true;
    }
    // Whether K(i, j), i <= j, is inside the pattern.
    bool holds(std::size_t i, std::size_t j) const { return position(i, j) != static_cast<std::size_t>(-1); }
    double& diagonal(std::size_t i) { return m_values[m_diagonal[i]]; }
    double diagonal(std::size_t i) const { return m_values[m_diagonal[i]]; }

    // As BandMatrix::eliminate.
    void eliminate(std::size_t f, const double* values, std::vector<double>& rhs, std::size_t cases);

    // The same matrix in band storage of `halfBand` entries per row (which must hold every entry).
    BandMatrix toBand(std::size_t halfBand) const;

    // Fill-reducing ordering and symbolic analysis (CHOLMOD, METIS ordering) of the pattern; the values
    // are not read, so they may be assembled meanwhile on another thread. Keeps the symbolic factor for
    // the factorizations (copies of this matrix share it); gives the predicted floating-point operations
    // and entries of the factor. False when the analysis fails.
    bool analyse(double& flops, double& factorEntries);

    // The kept symbolic factor's ordering, column counts and supernodes (CHOLMOD's Perm, ColCount, super,
    // pi, px and s arrays); all empty before analyse().
    struct SymbolicStructure {
        std::vector<int> perm, counts, super, pi, px, rows;
    };
    SymbolicStructure symbolicStructure() const;

    enum class Outcome { Solved, NeedsBand };
    // Factorizes and solves in place for the right-hand sides in `rhs` (row-major, `cases` values per
    // equation) as BandMatrix::factorize and solve would: `singular` lists the freedoms held at zero and
    // `singularLoad` the largest load met at them. NeedsBand when only the band's pivot rules can decide.
    // `factorized`, when given, is called once the factor stands, before the triangular solves, which leave
    // processors idle (their steps near the root wait for one another): a caller may start work there.
    // With `cancel`, the factorization and the triangular solves ask it between their pieces whether to
    // stop (RunBoundary::Factorization and Substitution) and raise RunStopped when they do; CHOLMOD's own
    // factorization and solve, which stand in only where the BLAS routines are not found, have no such
    // pieces and are asked before and after.
    Outcome solve(std::vector<double>& rhs, std::size_t cases, double relativeTolerance,
                  std::vector<std::size_t>& singular, double& singularLoad,
                  const std::function<void()>& factorized = {}, RunCancel* cancel = nullptr) const;

private:
    std::size_t position(std::size_t i, std::size_t j) const; // index of K(i, j), i <= j, or npos
    // Where the rows of node block R lie in each column of node block C (see addUpperBlock), from the
    // column's start, or npos.
    std::size_t blockOffset(std::size_t R, std::size_t C) const;

    std::size_t m_n = 0;
    std::vector<int> m_columnStart;         // size n + 1
    std::vector<int> m_rows;                // row of each entry, increasing within a column
    ZeroedArray m_values;                   // zeros until assembled (large ones not written until then)
    std::vector<std::size_t> m_diagonal;    // index of K(i, i)
    // For every node (0-based), the nodes up to it that an element joins to it, itself included, in
    // increasing order: column j of node c holds 6 rows of each of them before c, then rows 6c .. j.
    std::vector<std::vector<int>> m_neighbours;
    std::vector<std::vector<int>> m_later; // for every node, the later nodes joined to it
    // The symbolic factor from analyse() (null before): its ordering, elimination tree and supernodes
    // depend on the pattern alone, so every factorization of this matrix starts from a copy of it.
    struct Symbolic;
    std::shared_ptr<const Symbolic> m_symbolic;
};

} // namespace kp::solver
