#include "analysis/solver/BandMatrix.h"

#include <algorithm>
#include <cmath>

namespace kp::solver {
namespace {

// y[h] -= f x[h] for h in [0, n): the rank-one update of one row, vectorized (the two rows never overlap).
[[gnu::optimize("tree-vectorize")]] void subtractScaled(double* __restrict y, const double* __restrict x, double f, std::size_t n) {
    for (std::size_t h = 0; h < n; ++h)
        y[h] -= f * x[h];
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
    for (std::size_t i = 0; i < m_size; ++i) {
        double* ri = row(i);
        const double d = ri[0];
        const std::size_t last = std::min(B, m_size - i); // entries k < last exist
        if (!(d > relativeTolerance * original[i]) || !(d > 0.0)) {
            // Nothing stiffens this freedom: it is held at zero and reported.
            singular.push_back(i);
            ri[0] = 1.0;
            std::fill(ri + 1, ri + B, 0.0);
            continue;
        }
        for (std::size_t j = 1; j < last; ++j) {
            const double kij = ri[j];
            if (kij == 0.0)
                continue;
            const double f = kij / d;
            // Entries j..last-1 of row i update entries 0..last-j-1 of row i + j.
            subtractScaled(row(i + j), ri + j, f, last - j);
        }
        for (std::size_t j = 1; j < last; ++j)
            ri[j] /= d;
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
