#include "analysis/solver/BandMatrix.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kp::solver {
namespace {

// y[h] -= f x[h] for h in [0, n): the rank-one update of one row, vectorized (the two rows never overlap).
[[gnu::optimize("tree-vectorize")]] void subtractScaled(double* __restrict y, const double* __restrict x, double f,
                                                        std::size_t n) {
    for (std::size_t h = 0; h < n; ++h)
        y[h] -= f * x[h];
}

// y[h] -= f0 x0[h] + f1 x1[h] + f2 x2[h] + f3 x3[h] for h in [0, n): four rank-one updates of one row
// in one pass.
[[gnu::optimize("tree-vectorize")]] void subtractScaled4(double* __restrict y, const std::array<const double*, 4>& x,
                                                         const std::array<double, 4>& f, std::size_t n) {
    const double* __restrict x0 = x[0];
    const double* __restrict x1 = x[1];
    const double* __restrict x2 = x[2];
    const double* __restrict x3 = x[3];
    const double f0 = f[0], f1 = f[1], f2 = f[2], f3 = f[3];
    for (std::size_t h = 0; h < n; ++h)
        y[h] -= f0 * x0[h] + f1 * x1[h] + f2 * x2[h] + f3 * x3[h];
}

} // namespace

BandMatrix::BandMatrix(std::size_t size, std::size_t halfBand)
    : m_size(size), m_halfBand(halfBand), m_values(size * halfBand, 0.0) {}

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

std::vector<std::size_t> BandMatrix::factorize(double relativeTolerance) {
    std::vector<std::size_t> singular;
    std::vector<double> original(m_size);
    for (std::size_t i = 0; i < m_size; ++i)
        original[i] = std::fabs(band(i, 0));
    const std::size_t B = m_halfBand;
    const std::size_t N = m_size;
    // Pivots are taken kBlock at a time: the pivot rows of a block are first brought up to date among
    // themselves, then every trailing row that they reach is updated by all of them in one pass (a
    // rank-kBlock update, reading and writing the row once). The arithmetic is that of one pivot after
    // the other. A pivot not above the tolerance is held at zero: its row keeps a unit pivot and no
    // multipliers, so it updates nothing.
    constexpr std::size_t kBlock = 4;
    std::array<double, kBlock> pivot{};
    std::array<std::size_t, kBlock> reach{}; // entries k < reach of a pivot row exist
    for (std::size_t i = 0; i < N; i += kBlock) {
        const std::size_t p = std::min(kBlock, N - i);
        for (std::size_t t = 0; t < p; ++t) {
            const std::size_t r = i + t;
            double* rr = row(r);
            reach[t] = std::min(B, N - r);
            // Updates of row r by the earlier pivots of the block.
            for (std::size_t s = 0; s < t; ++s) {
                const std::size_t off = t - s;
                const double* rq = row(i + s);
                if (pivot[s] == 0.0 || off >= reach[s] || rq[off] == 0.0)
                    continue;
                subtractScaled(rr, rq + off, rq[off] / pivot[s], reach[s] - off);
            }
            const double d = rr[0];
            if (!(d > relativeTolerance * original[r]) || !(d > 0.0)) {
                singular.push_back(r);
                rr[0] = 1.0;
                std::fill(rr + 1, rr + B, 0.0);
                pivot[t] = 0.0;
            } else {
                pivot[t] = d;
            }
        }
        // Trailing rows w = i + j, j >= p, reached by at least one pivot row of the block.
        const std::size_t farthest = i + (p - 1) + reach[p - 1]; // one past the last row reached
        for (std::size_t w = i + p; w < farthest; ++w) {
            std::array<double, kBlock> f{};
            std::array<const double*, kBlock> x{};
            std::array<std::size_t, kBlock> n{};
            bool any = false;
            for (std::size_t s = 0; s < p; ++s) {
                const std::size_t off = w - (i + s);
                if (pivot[s] == 0.0 || off >= reach[s])
                    continue; // n[s] stays 0: this row does not reach w
                const double* rq = row(i + s);
                x[s] = rq + off;
                n[s] = reach[s] - off;
                f[s] = rq[off] / pivot[s];
                any = any || f[s] != 0.0;
            }
            if (!any)
                continue;
            double* rw = row(w);
            // The earliest pivot row reaches the fewest entries; the common part goes in one pass.
            std::size_t common = n[0];
            for (std::size_t s = 1; s < p; ++s)
                common = std::min(common, n[s]);
            if (p == kBlock && common > 0) {
                subtractScaled4(rw, x, f, common);
            } else {
                common = 0;
            }
            for (std::size_t s = 0; s < p; ++s)
                if (f[s] != 0.0 && n[s] > common)
                    subtractScaled(rw + common, x[s] + common, f[s], n[s] - common);
        }
        // The pivot rows become multipliers.
        for (std::size_t t = 0; t < p; ++t) {
            if (pivot[t] == 0.0)
                continue;
            double* rr = row(i + t);
            for (std::size_t k = 1; k < reach[t]; ++k)
                rr[k] /= pivot[t];
        }
    }
    return singular;
}

void BandMatrix::solve(std::vector<double>& rhs, std::size_t cases, const std::vector<std::size_t>& singular,
                       double& singularLoad) const {
    singularLoad = 0.0;
    const std::size_t B = m_halfBand;
    auto nextSingular = singular.begin();
    // Forward: L y = b, then y / D.
    for (std::size_t i = 0; i < m_size; ++i) {
        const double* ri = row(i);
        double* bi = rhs.data() + i * cases;
        if (nextSingular != singular.end() && *nextSingular == i) {
            ++nextSingular;
            for (std::size_t c = 0; c < cases; ++c) {
                singularLoad = std::max(singularLoad, std::fabs(bi[c]));
                bi[c] = 0.0;
            }
            continue;
        }
        const std::size_t last = std::min(B, m_size - i);
        for (std::size_t j = 1; j < last; ++j) {
            const double f = ri[j];
            if (f == 0.0)
                continue;
            double* bw = rhs.data() + (i + j) * cases;
            for (std::size_t c = 0; c < cases; ++c)
                bw[c] -= f * bi[c];
        }
        const double d = ri[0];
        for (std::size_t c = 0; c < cases; ++c)
            bi[c] /= d;
    }
    // Backward: LT x = y.
    for (std::size_t i = m_size; i-- > 0;) {
        const double* ri = row(i);
        double* bi = rhs.data() + i * cases;
        const std::size_t last = std::min(B, m_size - i);
        for (std::size_t j = 1; j < last; ++j) {
            const double f = ri[j];
            if (f == 0.0)
                continue;
            const double* bw = rhs.data() + (i + j) * cases;
            for (std::size_t c = 0; c < cases; ++c)
                bi[c] -= f * bw[c];
        }
    }
}

} // namespace kp::solver
