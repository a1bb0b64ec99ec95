#include "analysis/solver/SupernodalFactor.h"

#include "analysis/solver/SparseMemory.h"
#include "shared/util/Workers.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace kp::solver {
namespace {

// A supernode d that updates supernode s: d's rows at positions first .. end - 1 (from d's first row)
// are columns of s; the update takes d's rows from `first` to its last.
struct Updater {
    int d, first, end;
};

// A thread's scratch: where each row of the current supernode lies in it, and the update block. The block
// is sized for the largest update of the factorization but most threads use a small part of it (the
// largest updates are few, near the root): its pages are left to be provided as they are first written
// (touching them all beforehand took about 1.5 processor-seconds of page clearing at 161,406 equations).
struct Scratch {
    std::vector<int> map;
    double* update = nullptr;
    std::size_t capacity = 0;
    ~Scratch() { sparse_memory::release(update); }
    double* block(std::size_t count) {
        if (count > capacity) {
            sparse_memory::release(update);
            update = static_cast<double*>(sparse_memory::allocateUntouched(count * sizeof(double)));
            capacity = update ? count : 0;
            if (!update)
                throw std::bad_alloc();
        }
        return update;
    }
};

// An array in memory mapped for huge pages (sparse_memory::allocateHugePages): A's permuted entries, some
// 40 MB at 161,406 equations, were 10,000 fresh small pages on the heap.
struct ReleaseSparseMemory {
    void operator()(void* block) const { sparse_memory::release(block); }
};
template <class T> using HugePagesArray = std::unique_ptr<T[], ReleaseSparseMemory>;
template <class T> HugePagesArray<T> hugePagesArray(std::size_t count) {
    void* block = sparse_memory::allocateHugePages(std::max<std::size_t>(count, 1) * sizeof(T));
    if (block == nullptr)
        throw std::bad_alloc();
    return HugePagesArray<T>(static_cast<T*>(block));
}

class Factorization {
public:
    Factorization(const SupernodalStructure& st, const UpperColumns& a, int threads, const DenseRoutines& dense,
                  const SupernodalPieces& pieces)
        : m_st(st), m_dense(dense), m_threads(std::max(threads, 1)), m_pieces(pieces) {
        prepareTree();
        permuteA(a);
    }

    bool run(double* x, RunCancel* cancel) {
        m_x = x;
        m_cancel = cancel;
        {
            const std::lock_guard lock(m_mutex);
            for (std::size_t s = m_st.supernodes; s-- > 0;)
                if (m_pendingChildren[s] == 0)
                    makeReady(static_cast<int>(s));
        }
        kp::runOnThreads(m_threads, [this] { work(); });
        if (m_stopped)
            throw RunStopped{};
        return !m_failed && m_completed == m_st.supernodes;
    }

private:
    enum class Kind { Whole, Columns, Block, BlockRows, Trailing };
    // Columns and Trailing: columns from .. to - 1 of the supernode; BlockRows: rows from .. to - 1
    // below block `block`'s diagonal; Block: the diagonal Cholesky of block `block`.
    struct Task {
        int s;
        Kind kind;
        int from = 0, to = 0, block = 0;
    };

    int columns(int s) const { return m_st.super[s + 1] - m_st.super[s]; }
    int rowCount(int s) const { return m_st.pi[s + 1] - m_st.pi[s]; }
    const int* rowsOf(int s) const { return m_st.rows + m_st.pi[s]; }
    double* valuesOf(int s) const { return m_x + m_st.px[s]; }

    // The elimination tree of the supernodes, which supernodes update which, and what is split.
    void prepareTree() {
        const std::size_t ns = m_st.supernodes;
        std::vector<int> superOf(m_st.n);
        for (std::size_t s = 0; s < ns; ++s)
            for (int c = m_st.super[s]; c < m_st.super[s + 1]; ++c)
                superOf[static_cast<std::size_t>(c)] = static_cast<int>(s);
        m_parent.assign(ns, -1);
        m_pendingChildren.assign(ns, 0);
        m_piecesLeft.assign(ns, 0);
        m_updaters.assign(ns, {});
        std::vector<double> cost(ns, 0.0);
        for (std::size_t d = 0; d < ns; ++d) {
            const int di = static_cast<int>(d);
            const int ncol = columns(di), nrow = rowCount(di);
            const int* r = rowsOf(di);
            const double nc = ncol;
            cost[d] += nc * nc * nc / 3.0 + nc * nc * (nrow - ncol);
            if (nrow > ncol) {
                m_parent[d] = superOf[static_cast<std::size_t>(r[ncol])];
                ++m_pendingChildren[static_cast<std::size_t>(m_parent[d])];
            }
            for (int p = ncol; p < nrow;) {
                const int t = superOf[static_cast<std::size_t>(r[p])];
                int e = p + 1;
                while (e < nrow && superOf[static_cast<std::size_t>(r[e])] == t)
                    ++e;
                m_updaters[static_cast<std::size_t>(t)].push_back({di, p, e});
                cost[static_cast<std::size_t>(t)] += nc * (e - p) * (nrow - p);
                m_largestUpdate = std::max(m_largestUpdate, static_cast<std::size_t>(e - p) * (nrow - p));
                p = e;
            }
        }
        // Which supernodes are split depends on their cost alone, never on the thread count, so that every
        // count adds the same products in the same order and gives the same bits.
        m_split.assign(ns, 0);
        for (std::size_t s = 0; s < ns; ++s)
            m_split[s] = cost[s] >= m_pieces.splitFrom;
    }

    // A's entries by column of the permuted lower triangle, in the order of A's columns and of the entries
    // within them. A's columns are shared among the step's threads in runs of about equal entries; each run
    // counts its entries of every permuted column and later places them from its own offsets, the runs'
    // offsets of a column following one another in the runs' order: the same arrays as one pass over A.
    void permuteA(const UpperColumns& a) {
        const std::size_t n = m_st.n;
        std::vector<int> inverse(n);
        for (std::size_t k = 0; k < n; ++k)
            inverse[static_cast<std::size_t>(m_st.perm[k])] = static_cast<int>(k);
        const auto runs = static_cast<std::size_t>(m_threads);
        std::vector<std::size_t> runStart(runs + 1, n);
        runStart[0] = 0;
        const auto total = static_cast<std::size_t>(a.start[n]);
        for (std::size_t r = 1, j = 0; r < runs; ++r) {
            while (j < n && static_cast<std::size_t>(a.start[j]) < total * r / runs)
                ++j;
            runStart[r] = j;
        }
        // Each run's count of entries in every permuted column, then its next place in each (their memory
        // taken on this thread, whose heap has pages at hand).
        std::vector<std::vector<int>> next(runs, std::vector<int>(n, 0));
        const auto eachRun = [&](const auto& work) {
            kp::runOnWorkers(runs, static_cast<int>(runs),
                             [&](std::size_t r) { work(r, runStart[r], runStart[r + 1]); });
        };
        eachRun([&](std::size_t r, std::size_t from, std::size_t to) {
            std::vector<int>& count = next[r];
            for (std::size_t j = from; j < to; ++j)
                for (int q = a.start[j]; q < a.start[j + 1]; ++q) {
                    const int p1 = inverse[static_cast<std::size_t>(a.rows[q])], p2 = inverse[j];
                    ++count[static_cast<std::size_t>(std::min(p1, p2))];
                }
        });
        m_aStart.assign(n + 1, 0);
        for (std::size_t k = 0; k < n; ++k) {
            int at = m_aStart[k];
            for (std::size_t r = 0; r < runs; ++r) {
                const int count = next[r][k];
                next[r][k] = at;
                at += count;
            }
            m_aStart[k + 1] = at;
        }
        const std::size_t entries = static_cast<std::size_t>(m_aStart[n]);
        // Fresh memory, whose pages the system provides slowly on some machines (virtual ones above all):
        // they are first written on the step's threads, a piece each, rather than one by one below.
        m_aRows = hugePagesArray<int>(entries);
        m_aValues = hugePagesArray<double>(entries);
        constexpr std::size_t kPiece = std::size_t{1} << 18; // entries
        kp::runOnWorkers((entries + kPiece - 1) / kPiece, m_threads, [&](std::size_t piece) {
            const std::size_t from = piece * kPiece, count = std::min(kPiece, entries - from);
            std::memset(m_aRows.get() + from, 0, count * sizeof(int));
            std::memset(m_aValues.get() + from, 0, count * sizeof(double));
        });
        eachRun([&](std::size_t r, std::size_t from, std::size_t to) {
            std::vector<int>& place = next[r];
            for (std::size_t j = from; j < to; ++j)
                for (int q = a.start[j]; q < a.start[j + 1]; ++q) {
                    const int p1 = inverse[static_cast<std::size_t>(a.rows[q])], p2 = inverse[j];
                    const std::size_t at =
                        static_cast<std::size_t>(place[static_cast<std::size_t>(std::min(p1, p2))]++);
                    m_aRows[at] = std::max(p1, p2);
                    m_aValues[at] = a.values[q];
                }
        });
    }

    // Columns from .. to - 1 (from the supernode's first) of supernode s: A's entries less the updates
    // of every supernode below it.
    void updateColumns(int s, int from, int to, Scratch& scratch) {
        const int k1 = m_st.super[s], nrow = rowCount(s);
        const int* rs = rowsOf(s);
        double* ls = valuesOf(s);
        for (int k = 0; k < nrow; ++k)
            scratch.map[static_cast<std::size_t>(rs[k])] = k;
        std::memset(ls + static_cast<std::size_t>(from) * nrow, 0,
                    static_cast<std::size_t>(to - from) * nrow * sizeof(double));
        for (int c = k1 + from; c < k1 + to; ++c) {
            double* column = ls + static_cast<std::size_t>(c - k1) * nrow;
            for (int q = m_aStart[static_cast<std::size_t>(c)]; q < m_aStart[static_cast<std::size_t>(c) + 1]; ++q)
                column[scratch.map[static_cast<std::size_t>(m_aRows[static_cast<std::size_t>(q)])]] +=
                    m_aValues[static_cast<std::size_t>(q)];
        }
        const double one = 1.0, zero = 0.0;
        for (const Updater& u : m_updaters[static_cast<std::size_t>(s)]) {
            const int* rd = rowsOf(u.d);
            const int ndrow = rowCount(u.d), ndcol = columns(u.d);
            const int q1 = static_cast<int>(std::lower_bound(rd + u.first, rd + u.end, k1 + from) - rd);
            const int q2 = static_cast<int>(std::lower_bound(rd + q1, rd + u.end, k1 + to) - rd);
            if (q1 == q2)
                continue;
            const int m = ndrow - q1, nc = q2 - q1, below = m - nc;
            const double* ld = valuesOf(u.d);
            double* c = scratch.block(static_cast<std::size_t>(m) * nc);
            // C = L_d(q1 .., :) L_d(q1 .. q2 - 1, :)': its lower triangle on top, the rectangle below it.
            m_dense.dsyrk("L", "N", &nc, &ndcol, &one, ld + q1, &ndrow, &zero, c, &m);
            if (below > 0)
                m_dense.dgemm("N", "T", &below, &nc, &ndcol, &one, ld + q2, &ndrow, ld + q1, &ndrow, &zero, c + nc, &m);
            for (int j = 0; j < nc; ++j) {
                double* target = ls + static_cast<std::size_t>(rd[q1 + j] - k1) * nrow;
                const double* cj = c + static_cast<std::size_t>(j) * m;
                for (int i = j; i < m; ++i)
                    target[scratch.map[static_cast<std::size_t>(rd[q1 + i])]] -= cj[i];
            }
        }
    }

    // The whole of a small supernode s after its updates: its diagonal block's Cholesky factorization and
    // the rows below it, L21 = A21 L11^-T. False when the diagonal block is not positive definite.
    bool factorWhole(int s) {
        const int ncol = columns(s), nrow = rowCount(s), below = nrow - ncol;
        double* ls = valuesOf(s);
        int info = 0;
        m_dense.dpotrf("L", &ncol, ls, &nrow, &info);
        if (info != 0)
            return false;
        const double one = 1.0;
        if (below > 0)
            m_dense.dtrsm("R", "L", "T", "N", &below, &ncol, &one, ls, &nrow, ls + ncol, &nrow);
        return true;
    }

    // Columns of block k of a split supernode: first .. first + count - 1.
    int blockStart(int k) const { return k * m_pieces.columns; }
    int blockCount(int s, int k) const { return std::min(columns(s), (k + 1) * m_pieces.columns) - k * m_pieces.columns; }

    // The diagonal Cholesky factorization of block k of s; false when it is not positive definite.
    bool factorBlock(int s, int k) {
        const int nrow = rowCount(s), c0 = blockStart(k), bk = blockCount(s, k);
        int info = 0;
        m_dense.dpotrf("L", &bk, valuesOf(s) + static_cast<std::size_t>(c0) * nrow + c0, &nrow, &info);
        return info == 0;
    }

    // Rows from .. to - 1 below block k's diagonal block: L = A L_kk^-T.
    void solveBlockRows(int s, int k, int from, int to) {
        const int nrow = rowCount(s), c0 = blockStart(k), bk = blockCount(s, k), count = to - from;
        const double one = 1.0;
        double* diagonal = valuesOf(s) + static_cast<std::size_t>(c0) * nrow + c0;
        m_dense.dtrsm("R", "L", "T", "N", &count, &bk, &one, diagonal, &nrow, diagonal + bk + from, &nrow);
    }

    // Columns from .. to - 1 of s, after block k: A(from.., from..to-1) -= L(from.., k) L(from..to-1, k)'.
    void updateTrailing(int s, int k, int from, int to) {
        const int nrow = rowCount(s), c0 = blockStart(k), bk = blockCount(s, k), nj = to - from,
                  below = nrow - to;
        const double one = 1.0, minusOne = -1.0;
        double* ls = valuesOf(s);
        const double* panel = ls + static_cast<std::size_t>(c0) * nrow; // block k's columns
        double* target = ls + static_cast<std::size_t>(from) * nrow;
        m_dense.dsyrk("L", "N", &nj, &bk, &minusOne, panel + from, &nrow, &one, target + from, &nrow);
        if (below > 0)
            m_dense.dgemm("N", "T", &below, &nj, &bk, &minusOne, panel + to, &nrow, panel + from, &nrow, &one,
                          target + to, &nrow);
    }

    // The lock held: pieces of columns from `first` to the supernode's last.
    void pushColumnPieces(int s, Kind kind, int first, int block) {
        const int ncol = columns(s);
        int pieces = 0;
        for (int c = first; c < ncol; c += m_pieces.columns, ++pieces)
            push({s, kind, c, std::min(ncol, c + m_pieces.columns), block});
        m_piecesLeft[static_cast<std::size_t>(s)] = pieces;
    }

    // The lock held: block k of s factorized; the rows below it in pieces, or s done.
    void afterBlock(int s, int k) {
        const int below = rowCount(s) - blockStart(k) - blockCount(s, k);
        if (below == 0)
            return finish(s);
        int pieces = 0;
        for (int r = 0; r < below; r += m_pieces.rows, ++pieces)
            push({s, Kind::BlockRows, r, std::min(below, r + m_pieces.rows), k});
        m_piecesLeft[static_cast<std::size_t>(s)] = pieces;
    }

    // The lock held.
    void push(const Task& t) {
        m_ready.push_back(t);
        m_wake.notify_one();
    }

    // The lock held: s's children are done.
    void makeReady(int s) {
        if (m_split[static_cast<std::size_t>(s)])
            pushColumnPieces(s, Kind::Columns, 0, 0);
        else
            push({s, Kind::Whole, 0, columns(s)});
    }

    // The lock held: s is factorized.
    void finish(int s) {
        ++m_completed;
        const int p = m_parent[static_cast<std::size_t>(s)];
        if (p >= 0 && --m_pendingChildren[static_cast<std::size_t>(p)] == 0)
            makeReady(p);
        if (m_completed == m_st.supernodes)
            m_wake.notify_all();
    }

    void fail(bool stopped = false) {
        const std::lock_guard lock(m_mutex);
        m_failed = true;
        m_stopped = m_stopped || stopped;
        m_wake.notify_all();
    }

    void work() {
        try {
            Scratch scratch;
            scratch.map.assign(m_st.n, 0);
            scratch.block(std::max<std::size_t>(m_largestUpdate, 1));
            for (;;) {
                Task t;
                {
                    std::unique_lock lock(m_mutex);
                    m_wake.wait(lock, [&] { return m_failed || m_completed == m_st.supernodes || !m_ready.empty(); });
                    if (m_failed || m_ready.empty())
                        return;
                    t = m_ready.back();
                    m_ready.pop_back();
                }
                // The pieces under way end; none starts after the answer.
                if (m_cancel && m_cancel->stopAt(RunBoundary::Factorization))
                    return fail(true);
                if (t.kind == Kind::Whole || t.kind == Kind::Columns)
                    updateColumns(t.s, t.from, t.to, scratch);
                else if (t.kind == Kind::BlockRows)
                    solveBlockRows(t.s, t.block, t.from, t.to);
                else if (t.kind == Kind::Trailing)
                    updateTrailing(t.s, t.block, t.from, t.to);
                if ((t.kind == Kind::Whole && !factorWhole(t.s)) || (t.kind == Kind::Block && !factorBlock(t.s, t.block)))
                    return fail();
                const std::lock_guard lock(m_mutex);
                const std::size_t s = static_cast<std::size_t>(t.s);
                if (t.kind == Kind::Whole)
                    finish(t.s);
                else if (t.kind == Kind::Block)
                    afterBlock(t.s, t.block);
                else if (--m_piecesLeft[s] > 0)
                    continue;
                else if (t.kind == Kind::Columns)
                    push({t.s, Kind::Block, 0, 0, 0}); // every update in: block 0
                else if (t.kind == Kind::BlockRows && blockStart(t.block + 1) < columns(t.s))
                    pushColumnPieces(t.s, Kind::Trailing, blockStart(t.block + 1), t.block);
                else if (t.kind == Kind::BlockRows)
                    finish(t.s); // the last block's rows: the supernode is done
                else
                    push({t.s, Kind::Block, 0, 0, t.block + 1}); // block k's updates in: block k + 1
            }
        } catch (...) {
            fail();
            throw;
        }
    }

    const SupernodalStructure& m_st;
    double* m_x = nullptr;
    const DenseRoutines& m_dense;
    int m_threads;
    SupernodalPieces m_pieces;

    std::vector<int> m_parent, m_pendingChildren, m_piecesLeft;
    std::vector<char> m_split;
    std::vector<std::vector<Updater>> m_updaters;
    std::size_t m_largestUpdate = 0;
    std::vector<int> m_aStart;
    HugePagesArray<int> m_aRows;
    HugePagesArray<double> m_aValues;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Task> m_ready;
    std::size_t m_completed = 0;
    bool m_failed = false;
    bool m_stopped = false; // ended for the cancel request (with m_failed)
    RunCancel* m_cancel = nullptr;
};


// The steps of a triangular solve (see solveSupernodal), each run once its predecessors are done: a step
// becomes ready when the last of them ends; a thread that ends a step goes on with one of those it made
// ready, and sleeps while none is ready.
class StepGraph {
public:
    explicit StepGraph(std::size_t steps) : m_successors(steps), m_pending(steps, 0) {}

    // `later` waits for `earlier`.
    void order(int earlier, int later) {
        m_successors[static_cast<std::size_t>(earlier)].push_back(later);
        ++m_pending[static_cast<std::size_t>(later)];
    }

    // Runs `step(s, scratch)` for every step on `threads` threads, each with a `Scratch` of its own made
    // by `makeScratch()`; with `cancel`, asked before each step, raises RunStopped once the threads have
    // ended when it stopped them.
    template <class MakeScratch, class Step>
    void run(int threads, RunCancel* cancel, MakeScratch&& makeScratch, Step&& step) {
        const std::size_t steps = m_pending.size();
        if (steps == 0)
            return;
        for (std::size_t s = steps; s-- > 0;)
            if (m_pending[s] == 0)
                m_ready.push_back(static_cast<int>(s));
        kp::runOnThreads(std::max(threads, 1), [&] {
            try {
                auto scratch = makeScratch();
                int s = -1;
                for (;;) {
                    if (s < 0) {
                        std::unique_lock lock(m_mutex);
                        ++m_sleeping;
                        m_wake.wait(lock, [&] { return m_failed || m_done == steps || !m_ready.empty(); });
                        --m_sleeping;
                        if (m_failed || m_ready.empty())
                            return;
                        s = m_ready.back();
                        m_ready.pop_back();
                    }
                    if (cancel && cancel->stopAt(RunBoundary::Substitution)) {
                        {
                            const std::lock_guard lock(m_mutex);
                            m_failed = m_stopped = true;
                        }
                        m_wake.notify_all();
                        return;
                    }
                    step(s, scratch);
                    int woken = 0;
                    {
                        const std::lock_guard lock(m_mutex);
                        const int ended = s;
                        s = -1;
                        for (int next : m_successors[static_cast<std::size_t>(ended)])
                            if (--m_pending[static_cast<std::size_t>(next)] == 0) {
                                if (s < 0)
                                    s = next;
                                else
                                    m_ready.push_back(next);
                            }
                        woken = std::min(m_sleeping, static_cast<int>(m_ready.size()));
                        if (++m_done == steps)
                            woken = m_sleeping;
                    }
                    for (int i = 0; i < woken; ++i)
                        m_wake.notify_one();
                }
            } catch (...) {
                {
                    const std::lock_guard lock(m_mutex);
                    m_failed = true;
                }
                m_wake.notify_all();
                throw;
            }
        });
        if (m_stopped)
            throw RunStopped{};
    }

private:
    std::vector<std::vector<int>> m_successors;
    std::vector<int> m_pending;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<int> m_ready;
    std::size_t m_done = 0;
    int m_sleeping = 0; // threads waiting for a ready step
    bool m_failed = false;
    bool m_stopped = false; // ended for the cancel request (with m_failed)
};

} // namespace

class SupernodalFactorization::Work : public Factorization {
    using Factorization::Factorization;
};

SupernodalFactorization::SupernodalFactorization(const SupernodalStructure& structure, const UpperColumns& a,
                                                 int threads, const DenseRoutines& dense,
                                                 const SupernodalPieces& pieces) {
    if (structure.supernodes > 0)
        m_work = std::make_unique<Work>(structure, a, threads, dense, pieces);
}

SupernodalFactorization::~SupernodalFactorization() = default;

bool SupernodalFactorization::factorize(double* x, RunCancel* cancel) {
    if (!m_work)
        return true;
    // Its memory given back at once, once only, however the factorization ends.
    const std::unique_ptr<Work> work = std::move(m_work);
    return work->run(x, cancel);
}

bool factorizeSupernodal(const SupernodalStructure& structure, const UpperColumns& a, double* x, int threads,
                         const DenseRoutines& dense, const SupernodalPieces& pieces, RunCancel* cancel) {
    return SupernodalFactorization(structure, a, threads, dense, pieces).factorize(x, cancel);
}

void solveSupernodal(const SupernodalStructure& st, const double* x, double* y, std::size_t cases, int threads,
                     const DenseRoutines& dense, RunCancel* cancel) {
    const std::size_t ns = st.supernodes;
    if (ns == 0 || cases == 0)
        return;
    const int n = static_cast<int>(st.n), nrhs = static_cast<int>(cases);
    const double one = 1.0, minusOne = -1.0;
    const int inc = 1;
    int widest = 0; // rows below a diagonal block, at most
    for (std::size_t s = 0; s < ns; ++s)
        widest = std::max(widest, (st.pi[s + 1] - st.pi[s]) - (st.super[s + 1] - st.super[s]));
    const auto makeScratch = [&] { return std::vector<double>(static_cast<std::size_t>(widest) * cases); };
    struct Step {
        int k1, nscol, nsrow, below;
        const int* rows; // the rows below the diagonal block
        const double* l1;
        const double* l2;
    };
    const auto stepOf = [&](int s) {
        const std::size_t i = static_cast<std::size_t>(s);
        Step t;
        t.k1 = st.super[i];
        t.nscol = st.super[i + 1] - t.k1;
        t.nsrow = st.pi[i + 1] - st.pi[i];
        t.below = t.nsrow - t.nscol;
        t.rows = st.rows + st.pi[i] + t.nscol;
        t.l1 = x + st.px[i];
        t.l2 = t.l1 + t.nscol;
        return t;
    };
    const auto gather = [&](const Step& t, double* e) {
        for (int r = 0; r < t.below; ++r)
            for (int j = 0; j < nrhs; ++j)
                e[r + static_cast<std::size_t>(j) * t.below] = y[t.rows[r] + static_cast<std::size_t>(j) * n];
    };

    // Forward: L z = b, supernode after supernode. A step writes its own rows and its rows below; it waits
    // for the last earlier step that wrote any of its rows (every earlier writer of a row is then done, each
    // having waited for the one before it), so each value sees the writes CHOLMOD's order gives it, in that
    // order.
    {
        StepGraph graph(ns);
        std::vector<int> lastWriter(st.n, -1), seen(ns, -1);
        for (std::size_t s = 0; s < ns; ++s) {
            const int si = static_cast<int>(s);
            for (int p = st.pi[s]; p < st.pi[s + 1]; ++p) {
                const int w = lastWriter[static_cast<std::size_t>(st.rows[p])];
                if (w >= 0 && seen[static_cast<std::size_t>(w)] != si) {
                    seen[static_cast<std::size_t>(w)] = si;
                    graph.order(w, si);
                }
            }
            for (int p = st.pi[s] + (st.super[s + 1] - st.super[s]); p < st.pi[s + 1]; ++p)
                lastWriter[static_cast<std::size_t>(st.rows[p])] = si;
        }
        graph.run(threads, cancel, makeScratch, [&](int s, std::vector<double>& scratch) {
            const Step t = stepOf(s);
            double* e = scratch.data();
            double* y1 = y + t.k1;
            gather(t, e);
            if (nrhs == 1) {
                dense.dtrsv("L", "N", "N", &t.nscol, t.l1, &t.nsrow, y1, &inc);
                if (t.below > 0)
                    dense.dgemv("N", &t.below, &t.nscol, &minusOne, t.l2, &t.nsrow, y1, &inc, &one, e, &inc);
            } else {
                dense.dtrsm("L", "L", "N", "N", &t.nscol, &nrhs, &one, t.l1, &t.nsrow, y1, &n);
                if (t.below > 0)
                    dense.dgemm("N", "N", &t.below, &nrhs, &t.nscol, &minusOne, t.l2, &t.nsrow, y1, &n, &one, e,
                                &t.below);
            }
            for (int r = 0; r < t.below; ++r)
                for (int j = 0; j < nrhs; ++j)
                    y[t.rows[r] + static_cast<std::size_t>(j) * n] = e[r + static_cast<std::size_t>(j) * t.below];
        });
    }

    // Backward: L' y = z, supernode after supernode from the last. A step reads its rows below, all of
    // its ancestors' (done once its parent is), and writes its own rows only.
    {
        std::vector<int> superOf(st.n);
        for (std::size_t s = 0; s < ns; ++s)
            for (int c = st.super[s]; c < st.super[s + 1]; ++c)
                superOf[static_cast<std::size_t>(c)] = static_cast<int>(s);
        StepGraph graph(ns);
        for (std::size_t s = 0; s < ns; ++s) {
            const Step t = stepOf(static_cast<int>(s));
            if (t.below > 0)
                graph.order(superOf[static_cast<std::size_t>(t.rows[0])], static_cast<int>(s));
        }
        graph.run(threads, cancel, makeScratch, [&](int s, std::vector<double>& scratch) {
            const Step t = stepOf(s);
            double* e = scratch.data();
            double* y1 = y + t.k1;
            gather(t, e);
            if (nrhs == 1) {
                if (t.below > 0)
                    dense.dgemv("C", &t.below, &t.nscol, &minusOne, t.l2, &t.nsrow, e, &inc, &one, y1, &inc);
                dense.dtrsv("L", "C", "N", &t.nscol, t.l1, &t.nsrow, y1, &inc);
            } else {
                if (t.below > 0)
                    dense.dgemm("C", "N", &t.nscol, &nrhs, &t.below, &minusOne, t.l2, &t.nsrow, e, &t.below, &one, y1,
                                &n);
                dense.dtrsm("L", "L", "C", "N", &t.nscol, &nrhs, &one, t.l1, &t.nsrow, y1, &n);
            }
        });
    }
}

} // namespace kp::solver
