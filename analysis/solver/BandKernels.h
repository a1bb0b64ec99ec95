#pragma once
// Inner kernels of the blocked band factorization (BandMatrix::factorize).
//
// The factorization eliminates a block of pivot rows at a time; what follows a block is a symmetric
// update of the rows it reaches, C -= Xᵀ D⁻¹ X, where X holds the block's rows before scaling (one
// row per pivot) and D its pivots. That update carries nearly all the arithmetic, so it is done by
// register-tiled kernels on packed copies of X, chosen once for the instruction set of the processor
// (AVX-512, AVX2 with FMA, or plain C++ otherwise).

#include <cstddef>
#include <string_view>
#include <vector>

namespace kp::solver::band {

// Work buffers of updateUpper, kept between calls so that a factorization allocates them once.
struct UpdateBuffers {
    std::vector<double> left;  // X by tiles of rows of C, MR values per pivot
    std::vector<double> right; // D⁻¹ X by tiles of columns of C, NR values per pivot
};

// C(r, c) -= sum over k < depth of S(k, r) · scale[k] · S(k, c), for 0 <= r < rows and r <= c < cols
// (rows <= cols), with C(r, c) at c[r * ldc + c] and S(k, j) at s[k * lds + j]. Only the upper
// triangle of C (c >= r) is read or written: what lies left of the diagonal may be other data.
void updateUpper(double* c, std::size_t ldc, std::size_t rows, std::size_t cols, const double* s, std::size_t lds,
                 const double* scale, std::size_t depth, UpdateBuffers& buffers);

// y[h] -= f x[h] for h in [0, n); y and x do not overlap.
void subtractScaled(double* y, const double* x, double f, std::size_t n);

// Name of the kernels in use: "avx512", "avx2" or "generic" (plain C++). The fastest that the processor
// runs is taken unless selectKernels chose others.
const char* kernelName();
// Uses the kernels of that name from now on (for tests that compare them; the empty name goes back to
// the fastest); false, with nothing changed, when the name is unknown or the processor lacks them.
bool selectKernels(std::string_view name);

} // namespace kp::solver::band
