#include "analysis/solver/BandMatrix.h"

#include "analysis/solver/BandKernels.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kp::solver {
namespace {

// Pivots are eliminated kBlock at a time. The pivot rows of a block are copied into a work panel of
// kBlock rows by kBlock + halfBand - 1 columns (entries past the band of a row are zeros there), the
// panel is factorized by halves (each half updates the rows after it with the tiled kernel, down to
// kLeaf rows done pivot by pivot), and the block then updates, with one tiled pass, the triangle of
// the rows it reaches. The arithmetic is that of one pivot after the other, summed in another order.
constexpr std::size_t kBlock = 32;
constexpr std::size_t kLeaf = 8;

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

} // namespace

BandMatrix::BandMatrix(std::size_t size, std::size_t halfBand)
    : m_size(size), m_halfBand(halfBand),
      m_values(halfBand != 0 && size > static_cast<std::size_t>(-1) / halfBand ? throw std::bad_alloc()
                                                                               : size * halfBand) {}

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
    std::vector<double> work(nb * ld);
    std::vector<double> scale(nb);
    band::UpdateBuffers buffers;
    Panel panel{work.data(), ld, 0, 0, original.data(), relativeTolerance, scale.data(), &singular, &buffers};
    for (std::size_t i = 0; i < N; i += nb) {
        const std::size_t p = std::min(nb, N - i);
        const std::size_t m = std::min(B - 1, N - i - p); // rows after the block that it reaches
        panel.first = i;
        panel.width = p + m;
        for (std::size_t t = 0; t < p; ++t) {
            const double* rt = row(i + t);
            double* wt = work.data() + t * ld;
            const std::size_t reach = std::min(B, N - (i + t)); // entries k < reach of the row exist
            std::copy(rt, rt + reach, wt + t);
            std::fill(wt + t + reach, wt + panel.width, 0.0);
        }
        panel.factorize(0, p);
        // The triangle of rows and columns [i + p, i + p + m), in place in the band.
        if (m > 0)
            band::updateUpper(m_values.data() + (i + p) * B, ldBand, m, m, work.data() + p, ld, scale.data(), p,
                              buffers);
        // The pivot rows become pivots and multipliers.
        for (std::size_t t = 0; t < p; ++t) {
            double* rt = row(i + t);
            const double* wt = work.data() + t * ld + t;
            if (scale[t] == 0.0) {
                rt[0] = 1.0;
                std::fill(rt + 1, rt + B, 0.0);
                continue;
            }
            const std::size_t reach = std::min(B, N - (i + t));
            rt[0] = wt[0];
            const double f = scale[t];
            for (std::size_t k = 1; k < reach; ++k)
                rt[k] = wt[k] * f;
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
