#include "analysis/solver/BandMatrix.h"

#include <algorithm>
#include <cmath>

namespace kp::solver {
namespace {

// y[h] -= f x[h] for h in [0, n): the rank-one update of one row, vectorized (the two rows never overlap).
[[gnu::optimize("tree-vectorize")]] void subtractScaled(double* __restrict y, const double* __restrict x, double f,
                                                        std::size_t n) {
    for (std::size_t h = 0; h < n; ++h)
        y[h] -= f * x[h];
}

// y[h] -= a x1[h] + b x2[h] for h in [0, n): two rank-one updates of one row in one pass.
[[gnu::optimize("tree-vectorize")]] void subtractScaled2(double* __restrict y, const double* __restrict x1, double a,
                                                         const double* __restrict x2, double b, std::size_t n) {
    for (std::size_t h = 0; h < n; ++h)
        y[h] -= a * x1[h] + b * x2[h];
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
    auto isSingular = [&](std::size_t i) {
        const double d = band(i, 0);
        return !(d > relativeTolerance * original[i]) || !(d > 0.0);
    };
    // Nothing stiffens freedom i: it is held at zero and reported.
    auto holdAtZero = [&](std::size_t i) {
        double* ri = row(i);
        singular.push_back(i);
        ri[0] = 1.0;
        std::fill(ri + 1, ri + B, 0.0);
    };
    // Applies the updates of pivot row i to rows i + j, j >= jFrom, then turns row i into multipliers.
    auto eliminateFrom = [&](std::size_t i, std::size_t jFrom) {
        double* ri = row(i);
        const double d = ri[0];
        const std::size_t last = std::min(B, N - i); // entries k < last exist
        for (std::size_t j = jFrom; j < last; ++j)
            if (ri[j] != 0.0)
                subtractScaled(row(i + j), ri + j, ri[j] / d, last - j);
        for (std::size_t j = 1; j < last; ++j)
            ri[j] /= d;
    };
    // Pivots are taken two at a time where possible, so that every trailing row is read and written once
    // for both (a rank-two update); the arithmetic is that of one pivot after the other.
    std::size_t i = 0;
    while (i < N) {
        if (isSingular(i)) {
            holdAtZero(i);
            ++i;
            continue;
        }
        const std::size_t last = std::min(B, N - i);
        if (last < 2) {
            eliminateFrom(i, 1);
            ++i;
            continue;
        }
        double* ri = row(i);
        double* r1 = row(i + 1);
        const double d = ri[0];
        if (ri[1] != 0.0)
            subtractScaled(r1, ri + 1, ri[1] / d, last - 1);
        if (isSingular(i + 1)) {
            eliminateFrom(i, 2);
            holdAtZero(i + 1);
            i += 2;
            continue;
        }
        const double d1 = r1[0];
        const std::size_t last1 = std::min(B, N - i - 1);
        for (std::size_t j = 2; j <= last1; ++j) {
            const double a = j < last ? ri[j] / d : 0.0;
            const double b = r1[j - 1] / d1;
            if (a == 0.0 && b == 0.0)
                continue;
            double* rw = row(i + j);
            const std::size_t n0 = j < last ? last - j : 0; // row i reaches entries 0..n0-1 of row i + j
            const std::size_t n1 = last1 - (j - 1);         // row i + 1 reaches entries 0..n1-1 (n1 >= n0)
            if (a != 0.0)
                subtractScaled2(rw, ri + j, a, r1 + (j - 1), b, n0);
            else
                subtractScaled(rw, r1 + (j - 1), b, n0);
            for (std::size_t h = n0; h < n1; ++h)
                rw[h] -= b * r1[j - 1 + h];
        }
        for (std::size_t j = 1; j < last; ++j)
            ri[j] /= d;
        for (std::size_t j = 1; j < last1; ++j)
            r1[j] /= d1;
        i += 2;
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
