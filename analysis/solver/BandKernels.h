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

// A set of kernels (one instruction set). The set in use when a factorization starts serves all of it.
struct Kernels;
const Kernels& kernelsInUse();
// Rows of C that one tile of the set covers: a piece of an update starts on a multiple of it.
std::size_t rowTile(const Kernels& k);

// The update of updateUpper done in pieces of rows, which may run at the same time on several threads:
// prepare() packs D⁻¹ X once, then run() updates rows [first, last) with its own buffer for its rows
// of X. Every entry of C gets exactly the arithmetic, in the same order, that one updateUpper call with
// the same kernels gives it, however the rows are split.
// Values a packing buffer holds beyond its packed operand (to start it on a 64-byte boundary): a piece
// of r rows (r a multiple of rowTile) and depth d packs into a buffer of r d + kPackAlignment values
// without growing it.
constexpr std::size_t kPackAlignment = 8;

class SplitUpdate {
public:
    void prepare(const Kernels& k, double* c, std::size_t ldc, std::size_t rows, std::size_t cols, const double* s,
                 std::size_t lds, const double* scale, std::size_t depth);
    // `first` a multiple of rowTile(k); rows at or past `last` (and past `rows`) are not touched.
    void run(std::size_t first, std::size_t last, std::vector<double>& buffer) const;

private:
    const Kernels* m_kernels = nullptr;
    double* m_c = nullptr;
    std::size_t m_ldc = 0, m_rows = 0, m_cols = 0, m_lds = 0, m_depth = 0;
    const double* m_s = nullptr;
    std::vector<double> m_scaled;
    const double* m_packed = nullptr;
};

// y[h] -= f x[h] for h in [0, n); y and x do not overlap.
void subtractScaled(double* y, const double* x, double f, std::size_t n);

// Name of the kernels in use: "avx512", "avx2" or "generic" (plain C++). The fastest that the processor
// runs is taken unless selectKernels chose others.
const char* kernelName();
// Uses the kernels of that name from now on (for tests that compare them; the empty name goes back to
// the fastest); false, with nothing changed, when the name is unknown or the processor lacks them.
bool selectKernels(std::string_view name);

} // namespace kp::solver::band
