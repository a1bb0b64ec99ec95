#include "analysis/solver/BandMatrix.h"

#include "analysis/solver/BandKernels.h"
#include "analysis/solver/BandWorkers.h"
#include "shared/util/Workers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <optional>

namespace kp::solver {
namespace {

// Pivots are eliminated kBlock at a time. The pivot rows of a block are copied into a work panel of
// kBlock rows by kBlock + halfBand - 1 columns (entries past the band of a row are zeros there), the
// panel is factorized by halves (each half updates the rows after it with the tiled kernel, down to
// kLeaf rows done pivot by pivot), and the block then updates, with one tiled pass, the triangle of
// the rows it reaches. The arithmetic is that of one pivot after the other, summed in another order.
constexpr std::size_t kBlock = 32;
constexpr std::size_t kLeaf = 8;

// The update after a block goes to several threads when the band is at least this wide (an update of
// the triangle then takes some hundred microseconds on one thread, well above the cost of handing it
// out) and the whole factorization is long enough to repay starting the threads.
constexpr std::size_t kThreadedHalfBand = 256;
constexpr double kThreadedOperations = 5e8; // N B^2, some tens of milliseconds on one thread
// Pieces per thread of each update: more than one, so that a thread the system sets aside for a while
// leaves its share to the others.
constexpr std::size_t kPiecesPerThread = 3;
// A new band larger than this is faulted in by several threads, each a run of kTouchPiece bytes at a time.
constexpr std::size_t kThreadedTouchBytes = std::size_t{32} << 20;
constexpr std::size_t kTouchPiece = std::size_t{8} << 20;
constexpr std::size_t kPageBytes = 4096;

std::atomic<unsigned> g_forcedThreads{0};

// First rows of the pieces of a triangle of `m` rows split into `pieces` runs of about equal area
// (row r carries m - r entries), each starting on a multiple of `tile`; ends with m.
std::vector<std::size_t> pieceStarts(std::size_t m, std::size_t pieces, std::size_t tile) {
    std::vector<std::size_t> starts{0};
    const double M = static_cast<double>(m);
    for (std::size_t k = 1; k < pieces; ++k) {
        const double r = M - M * std::sqrt(1.0 - static_cast<double>(k) / static_cast<double>(pieces));
        const std::size_t at = static_cast<std::size_t>(std::lround(r / static_cast<double>(tile))) * tile;
        if (at > starts.back() && at < m)
            starts.push_back(at);
    }
    starts.push_back(m);
    return starts;
}

struct Panel {
    double* w;                  // row t of the panel at w + t * ld, column j couples with pivot i + j
    std::size_t ld;             // row length
    std::size_t width;          // columns in use
    std::size_t first;          // equation of row 0
    const double* original;     // |diagonal| of every equation before the factorization
    double relativeTolerance;
    double* scale;              // 1 / pivot of each row, 0 for a freedom held at zero
    std::vector<std::size_t>* singular;
    band::UpdateBuffers* buffers;

    double& at(std::size_t t, std::size_t j) { return w[t * ld + j]; }

    // Rows [a, b) pivot by pivot: each pivot row, complete by now, is tested and then updates the
    // rows after it in [a, b) over the whole width.
    void leaf(std::size_t a, std::size_t b) {
        for (std::size_t t = a; t < b; ++t) {
            const std::size_t r = first + t;
            const double d = at(t, t);
            if (!(d > relativeTolerance * original[r]) || !(d > 0.0)) {
                // Nothing stiffens this freedom: it is held at zero and updates nothing.
                singular->push_back(r);
                std::fill(&at(t, t + 1), &at(t, 0) + width, 0.0);
                scale[t] = 0.0;
                continue;
            }
            scale[t] = 1.0 / d;
            for (std::size_t u = t + 1; u < b; ++u) {
                const double f = at(t, u) * scale[t];
                if (f != 0.0)
                    band::subtractScaled(&at(u, u), &at(t, u), f, width - u);
            }
        }
    }

    // Rows [a, b): the first half, then its update of the second half, then the second half.
    void factorize(std::size_t a, std::size_t b) {
        if (b - a <= kLeaf) {
            leaf(a, b);
            return;
        }
        const std::size_t h = a + ((b - a) / 2 + kLeaf - 1) / kLeaf * kLeaf;
        factorize(a, h);
        band::updateUpper(&at(h, h), ld, b - h, width - h, &at(a, h), ld, scale + a, h - a, *buffers);
        factorize(h, b);
    }
};

// The substitutions for `C` cases (C = 0: any number, `cases`). The values of the row being worked
// are kept in locals: the compiler cannot tell that the rows after it never overlap it.
constexpr std::size_t kMaxLocal = 8;

// Forward substitution, L y = b and then y / D, over rows [from, to): every row before `from` is done.
// `nextSingular` indexes the first entry of `singular` (increasing) not below `from` and moves on.
template <std::size_t C>
void forwardRows(const double* values, std::size_t n, std::size_t B, double* rhs, std::size_t cases, std::size_t from,
                 std::size_t to, const std::vector<std::size_t>& singular, std::size_t& nextSingular,
                 double& singularLoad) {
    const std::size_t k = C != 0 ? C : cases;
    for (std::size_t i = from; i < to; ++i) {
        const double* ri = values + i * B;
        double* bi = rhs + i * k;
        if (nextSingular < singular.size() && singular[nextSingular] == i) {
            ++nextSingular;
            for (std::size_t c = 0; c < k; ++c) {
                singularLoad = std::max(singularLoad, std::fabs(bi[c]));
                bi[c] = 0.0;
            }
            continue;
        }
        const std::size_t last = std::min(B, n - i);
        if constexpr (C != 0 && C <= kMaxLocal) {
            double y[C];
            for (std::size_t c = 0; c < C; ++c)
                y[c] = bi[c];
            for (std::size_t j = 1; j < last; ++j) {
                const double f = ri[j];
                if (f == 0.0)
                    continue;
                double* bw = rhs + (i + j) * C;
                for (std::size_t c = 0; c < C; ++c)
                    bw[c] -= f * y[c];
            }
        } else {
            for (std::size_t j = 1; j < last; ++j) {
                const double f = ri[j];
                if (f == 0.0)
                    continue;
                double* bw = rhs + (i + j) * k;
                for (std::size_t c = 0; c < k; ++c)
                    bw[c] -= f * bi[c];
            }
        }
        const double d = ri[0];
        for (std::size_t c = 0; c < k; ++c)
            bi[c] /= d;
    }
}

// Back substitution, LT x = y, over rows [from, to), from the last: every row from `to` on is done.
template <std::size_t C>
void backwardRows(const double* values, std::size_t n, std::size_t B, double* rhs, std::size_t cases, std::size_t from,
                  std::size_t to) {
    const std::size_t k = C != 0 ? C : cases;
    for (std::size_t i = to; i-- > from;) {
        const double* ri = values + i * B;
        double* bi = rhs + i * k;
        const std::size_t last = std::min(B, n - i);
        if constexpr (C != 0 && C <= kMaxLocal) {
            double x[C];
            for (std::size_t c = 0; c < C; ++c)
                x[c] = bi[c];
            for (std::size_t j = 1; j < last; ++j) {
                const double f = ri[j];
                if (f == 0.0)
                    continue;
                const double* bw = rhs + (i + j) * C;
                for (std::size_t c = 0; c < C; ++c)
                    x[c] -= f * bw[c];
            }
            for (std::size_t c = 0; c < C; ++c)
                bi[c] = x[c];
        } else {
            for (std::size_t j = 1; j < last; ++j) {
                const double f = ri[j];
                if (f == 0.0)
                    continue;
                const double* bw = rhs + (i + j) * k;
                for (std::size_t c = 0; c < k; ++c)
                    bi[c] -= f * bw[c];
            }
        }
    }
}

// Rows of the substitutions between two looks at the cancel request: some million operations at the widest
// bands (a few milliseconds).
constexpr std::size_t kSubstitutionRows = 1024;

struct Substitution {
    void (*forward)(const double*, std::size_t, std::size_t, double*, std::size_t, std::size_t, std::size_t,
                    const std::vector<std::size_t>&, std::size_t&, double&);
    void (*backward)(const double*, std::size_t, std::size_t, double*, std::size_t, std::size_t, std::size_t);
};

template <std::size_t C> constexpr Substitution kSubstitution{&forwardRows<C>, &backwardRows<C>};

// The routines for `cases` right-hand sides (counts up to six, and eight, have their own).
Substitution substitutionFor(std::size_t cases) {
    switch (cases) {
    case 1: return kSubstitution<1>;
    case 2: return kSubstitution<2>;
    case 3: return kSubstitution<3>;
    case 4: return kSubstitution<4>;
    case 5: return kSubstitution<5>;
    case 6: return kSubstitution<6>;
    case 8: return kSubstitution<8>;
    default: return kSubstitution<0>;
    }
}

} // namespace

BandMatrix::BandMatrix(std::size_t size, std::size_t halfBand)
    : m_size(size), m_halfBand(halfBand),
      m_values(halfBand != 0 && size > static_cast<std::size_t>(-1) / halfBand ? throw std::bad_alloc()
                                                                               : size * halfBand) {
    // The system clears each fresh page when it is first written; on one thread, while the assembly
    // writes the band, that clearing costs most of the assembly. Threads write one zero per page first.
    const std::size_t bytes = m_values.size() * sizeof(double);
    const unsigned forced = forcedThreads();
    const unsigned threads = forced != 0 ? forced : BandWorkers::automaticThreads();
    if (!m_values.mapped() || threads < 2 || (forced == 0 && bytes < kThreadedTouchBytes))
        return;
    char* base = reinterpret_cast<char*>(m_values.data());
    const std::size_t pieces = (bytes + kTouchPiece - 1) / kTouchPiece;
    auto touch = [&](std::size_t t) {
        const std::size_t from = t * kTouchPiece, to = std::min(bytes, from + kTouchPiece);
        for (std::size_t at = from; at < to; at += kPageBytes)
            *reinterpret_cast<volatile char*>(base + at) = 0;
    };
    kp::runOnWorkers(pieces, static_cast<int>(threads), touch);
}

void BandMatrix::forceThreads(unsigned threads) {
    g_forcedThreads.store(threads, std::memory_order_relaxed);
}

unsigned BandMatrix::forcedThreads() {
    return g_forcedThreads.load(std::memory_order_relaxed);
}

double BandMatrix::at(std::size_t i, std::size_t j) const {
    if (j < i)
        std::swap(i, j);
    const std::size_t k = j - i;
    if (k >= m_halfBand || j >= m_size)
        return 0.0;
    return band(i, k);
}

bool BandMatrix::addUpper(std::size_t i, std::size_t j, double v) {
    if (j < i || j - i >= m_halfBand || j >= m_size)
        return false;
    band(i, j - i) += v;
    return true;
}

void BandMatrix::eliminate(std::size_t f, const double* values, std::vector<double>& rhs, std::size_t cases) {
    // Column f of the symmetric matrix: rows f - k (stored in row f - k at entry k) and rows f + k
    // (stored in row f at entry k).
    const std::size_t lowest = f >= m_halfBand - 1 ? f - (m_halfBand - 1) : 0;
    for (std::size_t r = lowest; r < f; ++r) {
        double& kv = band(r, f - r);
        if (kv != 0.0) {
            for (std::size_t c = 0; c < cases; ++c)
                rhs[r * cases + c] -= kv * values[c];
            kv = 0.0;
        }
    }
    for (std::size_t k = 1; k < m_halfBand && f + k < m_size; ++k) {
        double& kv = band(f, k);
        if (kv != 0.0) {
            for (std::size_t c = 0; c < cases; ++c)
                rhs[(f + k) * cases + c] -= kv * values[c];
            kv = 0.0;
        }
    }
    band(f, 0) = 1.0;
    for (std::size_t c = 0; c < cases; ++c)
        rhs[f * cases + c] = values[c];
}

std::vector<std::size_t> BandMatrix::factorize(double relativeTolerance, unsigned threads, RunCancel* cancel) {
    return factorize(relativeTolerance, threads, nullptr, cancel);
}

std::vector<std::size_t> BandMatrix::factorizeAndSolve(double relativeTolerance, std::vector<double>& rhs,
                                                       std::size_t cases, double& singularLoad, unsigned threads,
                                                       RunCancel* cancel) {
    if (m_size == 0 || m_halfBand == 0 || cases == 0) {
        std::vector<std::size_t> singular = factorize(relativeTolerance, threads, cancel);
        solve(rhs, cases, singular, singularLoad, cancel);
        return singular;
    }
    singularLoad = 0.0;
    const Substitution substitution = substitutionFor(cases);
    std::size_t nextSingular = 0;
    const RowsDone forward = [&](std::size_t from, std::size_t to, const std::vector<std::size_t>& singular) {
        substitution.forward(m_values.data(), m_size, m_halfBand, rhs.data(), cases, from, to, singular, nextSingular,
                             singularLoad);
    };
    std::vector<std::size_t> singular = factorize(relativeTolerance, threads, &forward, cancel);
    backward(rhs, cases, cancel);
    return singular;
}

void BandMatrix::backward(std::vector<double>& rhs, std::size_t cases, RunCancel* cancel) const {
    const Substitution substitution = substitutionFor(cases);
    for (std::size_t to = m_size; to > 0;) {
        if (cancel && cancel->stopAt(RunBoundary::Substitution))
            throw RunStopped{};
        const std::size_t from = to > kSubstitutionRows ? to - kSubstitutionRows : 0;
        substitution.backward(m_values.data(), m_size, m_halfBand, rhs.data(), cases, from, to);
        to = from;
    }
}

std::vector<std::size_t> BandMatrix::factorize(double relativeTolerance, unsigned threads, const RowsDone* rowsDone,
                                               RunCancel* cancel) {
    std::vector<std::size_t> singular;
    const std::size_t B = m_halfBand;
    const std::size_t N = m_size;
    if (N == 0 || B == 0)
        return singular;
    std::vector<double> original(N);
    for (std::size_t i = 0; i < N; ++i)
        original[i] = std::fabs(band(i, 0));
    // Read as a dense upper triangle, the band has A(r, c) at r * (B - 1) + c for r <= c < r + B.
    const std::size_t ldBand = B - 1;
    const std::size_t nb = std::min(kBlock, N);
    const std::size_t ld = nb + B - 1;
    band::UpdateBuffers buffers;

    if (threads == 0)
        threads = forcedThreads();
    if (threads == 0) {
        const double operations = static_cast<double>(N) * static_cast<double>(B) * static_cast<double>(B);
        threads = B >= kThreadedHalfBand && operations >= kThreadedOperations ? BandWorkers::automaticThreads() : 1;
    }
    std::optional<BandWorkers> workers;
    if (threads > 1 && B > 1 && N > nb)
        workers.emplace(threads);
    const bool threaded = workers && workers->threads() > 1;

    // Two panels: with threads, the next block's panel is factorized while the rest of the current
    // block's update runs (it needs only the first rows of that update).
    struct Block {
        std::vector<double> work;
        std::vector<double> scale;
        Panel panel;
        std::size_t first = 0, pivots = 0, reach = 0; // equations [first, first + pivots), rows reached after them
    };
    Block blocks[2];
    for (Block& b : blocks) {
        b.work.assign(nb * ld, 0.0);
        b.scale.assign(nb, 0.0);
        b.panel = Panel{b.work.data(), ld, 0, 0, original.data(), relativeTolerance, b.scale.data(), &singular, &buffers};
    }
    // Copies the rows of the block at equation i into its panel and factorizes the panel.
    const auto factorPanel = [&](Block& b, std::size_t i) {
        b.first = i;
        b.pivots = std::min(nb, N - i);
        b.reach = std::min(B - 1, N - i - b.pivots);
        b.panel.first = i;
        b.panel.width = b.pivots + b.reach;
        for (std::size_t t = 0; t < b.pivots; ++t) {
            const double* rt = row(i + t);
            double* wt = b.work.data() + t * ld;
            const std::size_t reach = std::min(B, N - (i + t)); // entries k < reach of the row exist
            std::copy(rt, rt + reach, wt + t);
            std::fill(wt + t + reach, wt + b.panel.width, 0.0);
        }
        b.panel.factorize(0, b.pivots);
    };
    // The pivot rows of a block become pivots and multipliers.
    const auto storePivotRows = [&](const Block& b) {
        for (std::size_t t = 0; t < b.pivots; ++t) {
            double* rt = row(b.first + t);
            const double* wt = b.work.data() + t * ld + t;
            if (b.scale[t] == 0.0) {
                rt[0] = 1.0;
                std::fill(rt + 1, rt + B, 0.0);
                continue;
            }
            const std::size_t reach = std::min(B, N - (b.first + t));
            rt[0] = wt[0];
            const double f = b.scale[t];
            for (std::size_t k = 1; k < reach; ++k)
                rt[k] = wt[k] * f;
        }
    };
    // The same, then the rows are handed to `rowsDone` (the forward substitution takes them while they
    // are in the cache).
    const auto storePivots = [&](const Block& b) {
        storePivotRows(b);
        if (rowsDone)
            (*rowsDone)(b.first, b.first + b.pivots, singular);
    };

    // The kernels stay those in use now for the whole factorization.
    const band::Kernels& kernels = band::kernelsInUse();
    const std::size_t tile = band::rowTile(kernels);
    // The update of each block packed for the pieces; the next block's is packed while the current
    // block's update runs, so two are kept.
    band::SplitUpdate splits[2];
    const auto prepareUpdate = [&](const Block& b, band::SplitUpdate& split) {
        if (b.reach > 0)
            split.prepare(kernels, m_values.data() + (b.first + b.pivots) * B, ldBand, b.reach, b.reach,
                          b.work.data() + b.pivots, ld, b.scale.data(), b.pivots);
    };
    // Rows of each update's pieces: the first piece holds the next block's rows; one buffer per piece.
    std::vector<std::size_t> starts{0, 0};
    std::size_t startsFor = 0; // triangle size `starts` was made for
    std::vector<std::vector<double>> pieceBuffers;

    factorPanel(blocks[0], 0);
    if (threaded)
        prepareUpdate(blocks[0], splits[0]);
    for (std::size_t k = 0;; ++k) {
        // Between blocks no update is under way (the workers have finished the last one).
        if (cancel && cancel->stopAt(RunBoundary::Factorization))
            throw RunStopped{};
        Block& b = blocks[k % 2];
        Block& next = blocks[(k + 1) % 2];
        const std::size_t i = b.first, p = b.pivots, m = b.reach;
        const std::size_t following = i + p; // first equation of the next block (N when none)
        double* triangle = m_values.data() + following * B; // rows and columns [i + p, i + p + m)
        if (m > 0 && threaded) {
            const band::SplitUpdate& split = splits[k % 2];
            const std::size_t head = std::min(m, (std::min(nb, N - following) + tile - 1) / tile * tile);
            if (m != startsFor || head != starts[1]) {
                starts = pieceStarts(m - head, kPiecesPerThread * workers->threads(), tile);
                for (std::size_t& s : starts)
                    s += head;
                starts.insert(starts.begin(), 0);
                startsFor = m;
                pieceBuffers.resize(std::max(pieceBuffers.size(), starts.size()));
                // Sized here, so that no worker allocates (a failure there could not be reported).
                for (std::size_t t = 0; t + 1 < starts.size(); ++t) {
                    const std::size_t rows = (starts[t + 1] - starts[t] + tile - 1) / tile * tile;
                    const std::size_t need = rows * nb + band::kPackAlignment;
                    if (pieceBuffers[t].size() < need)
                        pieceBuffers[t].resize(need);
                }
            }
            // Piece 0 (the next block's rows) here, the others on any thread.
            auto piece = [&](std::size_t t) { split.run(starts[t + 1], starts[t + 2], pieceBuffers[t + 1]); };
            workers->start(starts.size() - 2, piece);
            split.run(starts[0], starts[1], pieceBuffers[0]);
            if (following < N) {
                factorPanel(next, following);
                prepareUpdate(next, splits[(k + 1) % 2]);
            }
            storePivots(b);
            workers->finish();
        } else {
            if (m > 0)
                band::updateUpper(triangle, ldBand, m, m, b.work.data() + p, ld, b.scale.data(), p, buffers);
            storePivots(b);
            if (following < N)
                factorPanel(next, following);
        }
        if (following >= N)
            break;
    }
    return singular;
}

void BandMatrix::solve(std::vector<double>& rhs, std::size_t cases, const std::vector<std::size_t>& singular,
                       double& singularLoad, RunCancel* cancel) const {
    singularLoad = 0.0;
    if (m_size == 0 || cases == 0)
        return;
    const Substitution substitution = substitutionFor(cases);
    std::size_t nextSingular = 0;
    for (std::size_t from = 0; from < m_size; from += kSubstitutionRows) {
        if (cancel && cancel->stopAt(RunBoundary::Substitution))
            throw RunStopped{};
        substitution.forward(m_values.data(), m_size, m_halfBand, rhs.data(), cases, from,
                             std::min(m_size, from + kSubstitutionRows), singular, nextSingular, singularLoad);
    }
    backward(rhs, cases, cancel);
}

} // namespace kp::solver
