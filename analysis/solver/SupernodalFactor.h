#pragma once
// The numeric supernodal Cholesky factorization L L' = P A P' on several threads, for a structure that
// CHOLMOD's symbolic analysis gives (supernodes, their row patterns, the places of their values).
//
// CHOLMOD's own factorization runs on one thread and leaves the parallel work to the BLAS inside each
// supernode, whose threads wait for each other by spinning: on a machine that other programs keep busy a
// thread that waits for a descheduled one spins through its time, and four such threads took seven times
// as long as one. Here the threads share the work instead: independent branches of the elimination tree
// go to different threads, the columns of a large supernode are split into pieces and the rows below its
// diagonal block into pieces, each piece done by one thread calling a one-thread BLAS; a thread with
// nothing ready sleeps until another finishes what it waits for. The arithmetic of each update is the
// same as CHOLMOD's (left-looking, supernode by supernode), so the factor agrees with CHOLMOD's to
// round-off.

#include "analysis/solver/RunCancel.h"

#include <cstddef>
#include <memory>

namespace kp::solver {

// The BLAS and LAPACK routines the factorization calls (Fortran interfaces, 32-bit integers).
struct DenseRoutines {
    void (*dgemm)(const char*, const char*, const int*, const int*, const int*, const double*, const double*,
                  const int*, const double*, const int*, const double*, double*, const int*) = nullptr;
    void (*dsyrk)(const char*, const char*, const int*, const int*, const double*, const double*, const int*,
                  const double*, double*, const int*) = nullptr;
    void (*dpotrf)(const char*, const int*, double*, const int*, int*) = nullptr;
    void (*dtrsm)(const char*, const char*, const char*, const char*, const int*, const int*, const double*,
                  const double*, const int*, double*, const int*) = nullptr;
    // For the solves with one right-hand side.
    void (*dtrsv)(const char*, const char*, const char*, const int*, const double*, const int*, double*,
                  const int*) = nullptr;
    void (*dgemv)(const char*, const int*, const int*, const double*, const double*, const int*, const double*,
                  const int*, const double*, double*, const int*) = nullptr;
    bool complete() const { return dgemm && dsyrk && dpotrf && dtrsm; }
    bool solves() const { return dgemm && dtrsm && dtrsv && dgemv; }
};

// The supernodal structure (as cholmod_factor holds it, 0-based): supernode k has columns
// super[k] .. super[k + 1] - 1 of the permuted matrix, row indexes rows[pi[k]] .. rows[pi[k + 1] - 1]
// (increasing, its own columns first) and values at x[px[k]] column by column, pi[k + 1] - pi[k] to a
// column. perm[k] is the original index of permuted row k.
struct SupernodalStructure {
    std::size_t n = 0;
    std::size_t supernodes = 0;
    const int* super = nullptr;
    const int* pi = nullptr;
    const int* px = nullptr;
    const int* rows = nullptr;
    const int* perm = nullptr;
};

// The upper triangle of A by columns, in the original numbering (compressed sparse columns).
struct UpperColumns {
    const int* start = nullptr;
    const int* rows = nullptr;
    const double* values = nullptr;
};

// A supernode whose work is estimated at `splitFrom` operations or more is done in pieces, whatever the
// thread count (so that every count gives the same bits): the updates from the supernodes below it in
// pieces of `columns` columns, then its own factorization by blocks of `columns` columns (right-looking):
// each block's diagonal Cholesky, the rows below it in pieces of `rows` rows, the later columns' updates by
// the block in pieces of `columns` columns. Smaller supernodes are done whole by one thread. In the 60 x 20 x 20 building's factor the
// 119 largest of its 14,548 supernodes hold nearly all the work.
struct SupernodalPieces {
    double splitFrom = 2e7;
    int columns = 192;
    int rows = 256;
};

// Factorizes into x (px[supernodes] values, every one written) on `threads` threads. False when A is not
// positive definite (a diagonal block's Cholesky factorization fails); x is then incomplete. With `cancel`,
// each thread asks it before each supernode or piece of one (RunBoundary::Factorization) whether to stop;
// when it does, the threads end with the pieces under way and RunStopped is raised (x is then incomplete).
bool factorizeSupernodal(const SupernodalStructure& structure, const UpperColumns& a, double* x, int threads,
                         const DenseRoutines& dense, const SupernodalPieces& pieces = {}, RunCancel* cancel = nullptr);

// The same in two parts: made, it has read A and prepared the work (before the factor's memory need
// exist); factorize() then factorizes into x, once (`cancel` as for factorizeSupernodal). The structure and
// the dense routines must outlive it; A need not.
class SupernodalFactorization {
public:
    SupernodalFactorization(const SupernodalStructure& structure, const UpperColumns& a, int threads,
                            const DenseRoutines& dense, const SupernodalPieces& pieces = {});
    ~SupernodalFactorization();
    SupernodalFactorization(const SupernodalFactorization&) = delete;
    SupernodalFactorization& operator=(const SupernodalFactorization&) = delete;
    bool factorize(double* x, RunCancel* cancel = nullptr);

private:
    class Work;
    std::unique_ptr<Work> m_work;
};

// Solves L L' y = b in place for the factor in x (of the structure, as factorizeSupernodal or CHOLMOD's
// factorization leave it): y holds `cases` right-hand sides of the permuted system, n values each, one after
// the other. Each supernode's step is CHOLMOD's supernodal solve's, call for call with the same arguments
// (the forward step gathers its rows below the diagonal block, solves its diagonal block and takes the
// block below it times the result off the gathered rows, which it puts back; the backward step takes the
// block below times those rows off its own, then solves its diagonal block transposed), so the bits are
// CHOLMOD's; the steps are spread over `threads` threads in an order that keeps every value's sequence of
// operations: a forward step waits for the step before it that wrote any of its rows, a backward step for
// its parent's. With `cancel`, each thread asks it before each step (RunBoundary::Substitution) whether to
// stop; when it does, the threads end with the steps under way and RunStopped is raised (y is then partly
// solved).
void solveSupernodal(const SupernodalStructure& structure, const double* x, double* y, std::size_t cases, int threads,
                     const DenseRoutines& dense, RunCancel* cancel = nullptr);

} // namespace kp::solver
