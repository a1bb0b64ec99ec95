/*
 * Subtracts a symmetric product from the upper triangle of a row-major matrix: row r, column j of
 * C loses the sum over k of s[k * lds + r] * s[k * lds + j] * scale[k]. An update first packs the
 * scaled right operand, then packs rows of the left one, and a tile routine multiplies the two.
 * Three structs hold the instruction-set-specific loops, and a table of function pointers per
 * struct hides their tile sizes. An atomic pointer, filled on first use or by selectKernels, names
 * the table for whole updates. SplitUpdate instead keeps the table given to prepare, which must
 * come before run, so that rows can be updated in separate pieces.
 */
#include "analysis/solver/BandKernels.h"

#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace kp::solver::band {
namespace {

// The update C -= Xᵀ D⁻¹ X goes by tiles of MR rows by NR columns of C. X is packed tile of rows by
// tile of rows (for each pivot the MR values of the tile side by side) and D⁻¹ X tile of columns by
// tile of columns (NR values per pivot), so that a tile reads both operands contiguously and keeps
// its MR x NR sums in registers over all the pivots of the block. A tile routine takes one tile of
// rows, starting at row r0, and runs along the tiles of columns [ct0, ctEnd); C points at row r0.
using TileRow = void (*)(const double* xp, const double* up, std::size_t depth, double* c, std::size_t ldc,
                         std::size_t r0, std::size_t rows, std::size_t cols, std::size_t ct0, std::size_t ctEnd);
using Axpy = void (*)(double* y, const double* x, double f, std::size_t n);

// Subtracts a tile of sums `t` (MR x NR, row by row) from C where the entry exists: row below `rows`,
// column below `cols` and on or right of the diagonal.
template <std::size_t MR, std::size_t NR>
inline void subtractEdgeTile(const double* t, double* c, std::size_t ldc, std::size_t r0, std::size_t c0,
                             std::size_t rows, std::size_t cols) {
    // `c` already points at row r0, so r is relative here, while the limits compare the absolute
    // row r0 + r. Rows past `rows` exist in the tile only as zero padding and have no storage in
    // C.
    for (std::size_t r = 0; r < MR && r0 + r < rows; ++r) {
        double* cr = c + r * ldc;
        // Starts at the diagonal when it cuts the tile. With r0 = 6, c0 = 8 and r = 5 the row is
        // 11, so columns 8 to 10 are skipped and the first value used is t[r * NR + 3]. A row
        // whose diagonal lies right of the tile gets from >= to and no work.
        const std::size_t from = std::max(c0, r0 + r);
        const std::size_t to = std::min(c0 + NR, cols);
        for (std::size_t col = from; col < to; ++col)
            cr[col] -= t[r * NR + (col - c0)];
    }
}

// A tile lies wholly inside the triangle to update.
inline bool interiorTile(std::size_t mr, std::size_t nr, std::size_t r0, std::size_t c0, std::size_t rows,
                         std::size_t cols) {
    // The last row of the tile, r0 + mr - 1, has its diagonal furthest right, so testing c0
    // against that row covers the others. For 6 x 8 tiles at r0 = 6, c0 = 8 fails (9 < 12) and
    // goes through the edge path, while c0 = 16 passes (17 >= 12).
    return r0 + mr <= rows && c0 + nr <= cols && c0 + 1 >= r0 + mr;
}

// ---- Plain C++ (two-wide vectors of the compiler: SSE2 on x86-64): 4 x 4 tiles, eight sums ----

struct Generic {
    // Six rows of two 2-wide sums make twelve accumulators; with two operands and one broadcast
    // value that is 15 of the 16 SSE registers.
    static constexpr std::size_t MR = 6, NR = 4;
    using V2 = double __attribute__((vector_size(16)));

    // memcpy makes no assumption about alignment. axpy passes pointers that may be only 8-byte
    // aligned, where reading through a V2 pointer would require 16.
    static V2 load(const double* p) {
        V2 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    static void tileRow(const double* xp, const double* up, std::size_t depth, double* c, std::size_t ldc,
                        std::size_t r0, std::size_t rows, std::size_t cols, std::size_t ct0, std::size_t ctEnd) {
        // For a fixed tile of rows, each pass forms one tile of the product over the full depth
        // and touches C once, after the loop over the pivots.
        for (std::size_t ct = ct0; ct < ctEnd; ++ct) {
            const double* u = up + ct * depth * NR;
            V2 a0[MR] = {}, a1[MR] = {};
            for (std::size_t k = 0; k < depth; ++k) {
                const V2 u0 = load(u + k * NR);
                const V2 u1 = load(u + k * NR + 2);
                const double* x = xp + k * MR;
#pragma GCC unroll 6
                for (std::size_t r = 0; r < MR; ++r) {
                    // Repeats one value of X in both lanes, so one multiplication serves two
                    // columns of the tile.
                    const V2 xr = {x[r], x[r]};
                    a0[r] += xr * u0;
                    a1[r] += xr * u1;
                }
            }
            double t[MR * NR];
#pragma GCC unroll 6
            for (std::size_t r = 0; r < MR; ++r) {
                std::memcpy(t + r * NR, &a0[r], sizeof(V2));
                std::memcpy(t + r * NR + 2, &a1[r], sizeof(V2));
            }
            const std::size_t c0 = ct * NR;
            if (interiorTile(MR, NR, r0, c0, rows, cols)) {
                for (std::size_t r = 0; r < MR; ++r)
                    for (std::size_t j = 0; j < NR; ++j)
                        c[r * ldc + c0 + j] -= t[r * NR + j];
            } else {
                subtractEdgeTile<MR, NR>(t, c, ldc, r0, c0, rows, cols);
            }
        }
    }

    // __restrict promises that y and x do not overlap; a caller breaking that could get wrong
    // values, since the loop may be reordered around its loads.
    static void axpy(double* __restrict y, const double* __restrict x, double f, std::size_t n) {
        const V2 vf = {f, f};
        std::size_t h = 0;
        for (; h + 2 <= n; h += 2) {
            const V2 v = load(y + h) - vf * load(x + h);
            std::memcpy(y + h, &v, sizeof v);
        }
        // Handles the odd last element: for n = 5 the vector loop covers 0 to 3 and this one
        // covers 4.
        for (; h < n; ++h)
            y[h] -= f * x[h];
    }
};

// ---- AVX2 with FMA: 6 x 8 tiles, twelve 4-wide sums ----

struct Avx2 {
    // Twelve sums, two operand vectors and one broadcast take 15 of the 16 ymm registers. A larger
    // tile would spill sums to memory inside the pivot loop.
    static constexpr std::size_t MR = 6, NR = 8;

    [[gnu::target("avx2,fma")]] static void tileRow(const double* xp, const double* up, std::size_t depth, double* c,
                                                    std::size_t ldc, std::size_t r0, std::size_t rows,
                                                    std::size_t cols, std::size_t ct0, std::size_t ctEnd) {
        for (std::size_t ct = ct0; ct < ctEnd; ++ct) {
            const double* u = up + ct * depth * NR;
            __m256d a0[MR], a1[MR];
#pragma GCC unroll 6
            for (std::size_t r = 0; r < MR; ++r)
                a0[r] = a1[r] = _mm256_setzero_pd();
            for (std::size_t k = 0; k < depth; ++k) {
                // The aligned loads rely on alignedIn starting the pack at 64 bytes and on NR = 8
                // doubles filling exactly 64 bytes, which keeps u + k * NR on a boundary for every
                // tile and pivot.
                const __m256d u0 = _mm256_load_pd(u + k * NR);
                const __m256d u1 = _mm256_load_pd(u + k * NR + 4);
                const double* x = xp + k * MR;
#pragma GCC unroll 6
                for (std::size_t r = 0; r < MR; ++r) {
                    const __m256d xr = _mm256_broadcast_sd(x + r);
                    a0[r] = _mm256_fmadd_pd(xr, u0, a0[r]);
                    a1[r] = _mm256_fmadd_pd(xr, u1, a1[r]);
                }
            }
            const std::size_t c0 = ct * NR;
            if (interiorTile(MR, NR, r0, c0, rows, cols)) {
#pragma GCC unroll 6
                for (std::size_t r = 0; r < MR; ++r) {
                    double* cr = c + r * ldc + c0;
                    // C belongs to the caller and its ldc is arbitrary, so its rows get unaligned
                    // loads and stores, unlike the packed operand.
                    _mm256_storeu_pd(cr, _mm256_sub_pd(_mm256_loadu_pd(cr), a0[r]));
                    _mm256_storeu_pd(cr + 4, _mm256_sub_pd(_mm256_loadu_pd(cr + 4), a1[r]));
                }
            } else {
                // The sums are spilled so that the shared edge routine can pick entries one by
                // one; _mm256_store_pd needs the 32-byte alignment.
                alignas(32) double t[MR * NR];
#pragma GCC unroll 6
                for (std::size_t r = 0; r < MR; ++r) {
                    _mm256_store_pd(t + r * NR, a0[r]);
                    _mm256_store_pd(t + r * NR + 4, a1[r]);
                }
                subtractEdgeTile<MR, NR>(t, c, ldc, r0, c0, rows, cols);
            }
        }
    }

    [[gnu::target("avx2,fma")]] static void axpy(double* __restrict y, const double* __restrict x, double f,
                                                 std::size_t n) {
        const __m256d vf = _mm256_set1_pd(f);
        std::size_t h = 0;
        // fnmadd gives y - f * x with a single rounding, so the last bits may differ from the
        // plain C++ version.
        for (; h + 4 <= n; h += 4)
            _mm256_storeu_pd(y + h, _mm256_fnmadd_pd(vf, _mm256_loadu_pd(x + h), _mm256_loadu_pd(y + h)));
        for (; h < n; ++h)
            y[h] -= f * x[h];
    }
};

// ---- AVX-512: 8 x 16 tiles, sixteen 8-wide sums ----

struct Avx512 {
    // Sixteen sums, two operand vectors and one broadcast fit in the 32 zmm registers. NR = 16
    // doubles is two cache lines, which keeps both aligned loads per pivot valid.
    static constexpr std::size_t MR = 8, NR = 16;

    [[gnu::target("avx512f")]] static void tileRow(const double* xp, const double* up, std::size_t depth, double* c,
                                                   std::size_t ldc, std::size_t r0, std::size_t rows,
                                                   std::size_t cols, std::size_t ct0, std::size_t ctEnd) {
        for (std::size_t ct = ct0; ct < ctEnd; ++ct) {
            const double* u = up + ct * depth * NR;
            __m512d a0[MR], a1[MR];
#pragma GCC unroll 8
            for (std::size_t r = 0; r < MR; ++r)
                a0[r] = a1[r] = _mm512_setzero_pd();
            for (std::size_t k = 0; k < depth; ++k) {
                const __m512d u0 = _mm512_load_pd(u + k * NR);
                const __m512d u1 = _mm512_load_pd(u + k * NR + 8);
                const double* x = xp + k * MR;
#pragma GCC unroll 8
                for (std::size_t r = 0; r < MR; ++r) {
                    const __m512d xr = _mm512_set1_pd(x[r]);
                    a0[r] = _mm512_fmadd_pd(xr, u0, a0[r]);
                    a1[r] = _mm512_fmadd_pd(xr, u1, a1[r]);
                }
            }
            const std::size_t c0 = ct * NR;
            if (interiorTile(MR, NR, r0, c0, rows, cols)) {
#pragma GCC unroll 8
                for (std::size_t r = 0; r < MR; ++r) {
                    double* cr = c + r * ldc + c0;
                    _mm512_storeu_pd(cr, _mm512_sub_pd(_mm512_loadu_pd(cr), a0[r]));
                    _mm512_storeu_pd(cr + 8, _mm512_sub_pd(_mm512_loadu_pd(cr + 8), a1[r]));
                }
            } else {
                alignas(64) double t[MR * NR];
#pragma GCC unroll 8
                for (std::size_t r = 0; r < MR; ++r) {
                    _mm512_store_pd(t + r * NR, a0[r]);
                    _mm512_store_pd(t + r * NR + 8, a1[r]);
                }
                subtractEdgeTile<MR, NR>(t, c, ldc, r0, c0, rows, cols);
            }
        }
    }

    [[gnu::target("avx512f")]] static void axpy(double* __restrict y, const double* __restrict x, double f,
                                                std::size_t n) {
        const __m512d vf = _mm512_set1_pd(f);
        std::size_t h = 0;
        for (; h + 8 <= n; h += 8)
            _mm512_storeu_pd(y + h, _mm512_fnmadd_pd(vf, _mm512_loadu_pd(x + h), _mm512_loadu_pd(y + h)));
        // The remaining 1 to 7 elements go in one masked step instead of a scalar loop. For n - h
        // = 3 the mask is (1 << 3) - 1 = 7, the low three lanes; masked-off lanes are neither read
        // nor written, so nothing beyond y[n - 1] or x[n - 1] is touched.
        if (h < n) {
            const __mmask8 m = static_cast<__mmask8>((1u << (n - h)) - 1u);
            _mm512_mask_storeu_pd(y + h, m,
                                  _mm512_fnmadd_pd(vf, _mm512_maskz_loadu_pd(m, x + h), _mm512_maskz_loadu_pd(m, y + h)));
        }
    }
};

// The first 64-byte boundary in a buffer of n values and 8 more.
double* alignedIn(std::vector<double>& buffer, std::size_t n) {
    // kPackAlignment doubles: 64 bytes, so that every packed tile starts on a cache line.
    if (buffer.size() < n + kPackAlignment)
        buffer.resize(n + kPackAlignment);
    // Rounding up skips at most 7 doubles, which the extra room covers: an address ending in 0x10
    // moves 48 bytes to 0x40. The buffer grows but never shrinks here, and growth can move it, so
    // a pointer returned earlier for the same buffer must not be used after another call.
    const auto a = reinterpret_cast<std::uintptr_t>(buffer.data());
    return reinterpret_cast<double*>((a + 63) & ~std::uintptr_t(63));
}

// D⁻¹ X packed by tiles of NR columns (NR values per pivot).
template <class K>
const double* packScaled(std::size_t cols, const double* s, std::size_t lds, const double* scale, std::size_t depth,
                         std::vector<double>& buffer) {
    constexpr std::size_t NR = K::NR;
    // Rounds up to cover a partial last tile. With cols = 10 and NR = 8 there are two tiles but
    // one whole one; the second holds columns 8 and 9 and six columns of zeros.
    const std::size_t colTiles = (cols + NR - 1) / NR;
    double* up = alignedIn(buffer, colTiles * NR * depth);
    const std::size_t whole = cols / NR; // tiles with every column inside
    for (std::size_t t = 0; t < colTiles; ++t) {
        double* dst = up + t * depth * NR;
        // Pivot k is row k of `s`, and column j of C matches column j of `s`, so a tile of columns
        // starts at s + t * NR and steps by lds from pivot to pivot.
        const double* st = s + t * NR;
        if (t < whole) {
            for (std::size_t k = 0; k < depth; ++k) {
                // The scale is applied to this operand alone; the row operand is packed unscaled,
                // so each product carries the factor once.
                const double f = scale[k];
                double* __restrict to = dst + k * NR;
                const double* __restrict from = st + k * lds;
#pragma GCC unroll 16
                for (std::size_t q = 0; q < NR; ++q)
                    to[q] = from[q] * f;
            }
        } else {
            for (std::size_t k = 0; k < depth; ++k)
                for (std::size_t q = 0; q < NR; ++q)
                    dst[k * NR + q] = t * NR + q < cols ? st[k * lds + q] * scale[k] : 0.0;
        }
    }
    return up;
}

// Rows [first, last) of the update (first a multiple of MR) with D⁻¹ X packed in `up`: packs those rows
// of X by tiles of MR rows and runs their tile rows. C points at row 0 of the update.
template <class K>
void updateRows(double* c, std::size_t ldc, std::size_t first, std::size_t last, std::size_t rows, std::size_t cols,
                const double* s, std::size_t lds, std::size_t depth, const double* up, std::vector<double>& buffer) {
    constexpr std::size_t MR = K::MR, NR = K::NR;
    // Lets a caller round its last piece up to whole tiles. With rows = 20 and MR = 6, the piece
    // [12, 24) becomes [12, 20): one whole tile, then one with rows 18 and 19 and four rows of
    // zeros.
    last = std::min(last, rows);
    if (first >= last)
        return;
    const std::size_t rowTiles = (last - first + MR - 1) / MR;
    const std::size_t colTiles = (cols + NR - 1) / NR;
    double* xp = alignedIn(buffer, rowTiles * MR * depth);
    const std::size_t whole = (last - first) / MR; // tiles with every row inside
    for (std::size_t t = 0; t < rowTiles; ++t) {
        double* dst = xp + t * depth * MR;
        // Row r of C uses column r of `s`, the same array that supplies the columns, so `s` must
        // hold at least `last` columns as well as `cols`.
        const double* st = s + first + t * MR;
        if (t < whole) {
            for (std::size_t k = 0; k < depth; ++k) {
                double* __restrict to = dst + k * MR;
                const double* __restrict from = st + k * lds;
#pragma GCC unroll 16
                for (std::size_t r = 0; r < MR; ++r)
                    to[r] = from[r];
            }
        } else {
            for (std::size_t k = 0; k < depth; ++k)
                for (std::size_t r = 0; r < MR; ++r)
                    dst[k * MR + r] = first + t * MR + r < last ? st[k * lds + r] : 0.0;
        }
    }
    // Packing is finished for the whole piece before C is first changed.
    for (std::size_t t = 0; t < rowTiles; ++t) {
        const std::size_t r0 = first + t * MR;
        // `last` as the tile row's limit keeps rows of other pieces out of it.
        K::tileRow(xp + t * depth * MR, up, depth, c + r0 * ldc, ldc, r0, last, cols, r0 / NR, colTiles);
    }
}

// Packs the operands for tiles of MR x NR and runs the tile rows.
template <class K>
void packedUpdate(double* c, std::size_t ldc, std::size_t rows, std::size_t cols, const double* s, std::size_t lds,
                  const double* scale, std::size_t depth, UpdateBuffers& buffers) {
    // The two operands need separate buffers: `up` stays in use while updateRows may grow the
    // other one.
    const double* up = packScaled<K>(cols, s, lds, scale, depth, buffers.right);
    updateRows<K>(c, ldc, 0, rows, rows, cols, s, lds, depth, up, buffers.left);
}

} // namespace

// One instruction set's routines behind plain function pointers, so callers choose at run time
// without knowing MR or NR. The members belong together: an operand packed by one table has that
// table's NR layout and can only be read by the same table's updateRows.
struct Kernels {
    void (*update)(double*, std::size_t, std::size_t, std::size_t, const double*, std::size_t, const double*,
                   std::size_t, UpdateBuffers&);
    const double* (*packScaled)(std::size_t, const double*, std::size_t, const double*, std::size_t,
                                std::vector<double>&);
    void (*updateRows)(double*, std::size_t, std::size_t, std::size_t, std::size_t, std::size_t, const double*,
                       std::size_t, std::size_t, const double*, std::vector<double>&);
    Axpy axpy;
    // MR of this table, the step at which a caller may cut the rows into pieces.
    std::size_t rowTile;
    const char* name;
};

namespace {

// Fills a table from one of the structs above, so a new instruction set needs only MR, NR, tileRow
// and axpy, plus its own entry in the tables and in the checks below.
template <class K>
constexpr Kernels kernelsOf(const char* name) {
    return Kernels{&packedUpdate<K>, &packScaled<K>, &updateRows<K>, &K::axpy, K::MR, name};
}

const Kernels kAvx512 = kernelsOf<Avx512>("avx512");
const Kernels kAvx2 = kernelsOf<Avx2>("avx2");
const Kernels kGeneric = kernelsOf<Generic>("generic");

// Tells the tables apart by address, so `k` must be one of the three objects above; a copy would
// fall through to true.
bool runsHere(const Kernels& k) {
    // Needed before __builtin_cpu_supports when this may run ahead of static constructors;
    // repeating it does no harm.
    __builtin_cpu_init();
    if (&k == &kAvx512)
        return __builtin_cpu_supports("avx512f");
    // Both features are tested because the Avx2 functions are compiled for avx2 and fma together.
    if (&k == &kAvx2)
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return true;
}

// Tries the widest vectors first and falls back to the plain version, which has no condition.
const Kernels& fastest() {
    for (const Kernels* k : {&kAvx512, &kAvx2})
        if (runsHere(*k))
            return *k;
    return kGeneric;
}

// Null until a table is first needed or selected.
std::atomic<const Kernels*> g_kernels{nullptr};

// Relaxed order is enough because the pointer leads to constant tables, with no other data
// published alongside it. Threads that meet null together work out the same fastest table and
// store the same pointer.
const Kernels& kernels() {
    const Kernels* k = g_kernels.load(std::memory_order_relaxed);
    if (k == nullptr) {
        k = &fastest();
        g_kernels.store(k, std::memory_order_relaxed);
    }
    return *k;
}

} // namespace

const Kernels& kernelsInUse() {
    return kernels();
}

std::size_t rowTile(const Kernels& k) {
    return k.rowTile;
}

// Packs the scaled operand once, to be shared by the later runs. `c` and `s` are kept as pointers,
// so both must stay valid, and `s` unchanged, until the last run, which still packs its rows from
// it; `scale` is no longer read after this call.
void SplitUpdate::prepare(const Kernels& k, double* c, std::size_t ldc, std::size_t rows, std::size_t cols,
                          const double* s, std::size_t lds, const double* scale, std::size_t depth) {
    // The table is remembered so that a later selectKernels cannot pair this packing with a
    // routine of another NR.
    m_kernels = &k;
    m_c = c;
    m_ldc = ldc;
    m_rows = rows;
    m_cols = cols;
    m_s = s;
    m_lds = lds;
    m_depth = depth;
    // Null marks an empty update, which run then ignores. Preparing again reuses m_scaled and so
    // replaces the packing that earlier runs read.
    m_packed = rows == 0 || cols == 0 || depth == 0 ? nullptr : k.packScaled(cols, s, lds, scale, depth, m_scaled);
}

// Writes only rows [first, last) of C and the caller's buffer. Pieces that do not overlap can
// therefore run at the same time, provided each thread brings its own buffer.
void SplitUpdate::run(std::size_t first, std::size_t last, std::vector<double>& buffer) const {
    if (m_packed == nullptr)
        return;
    m_kernels->updateRows(m_c, m_ldc, first, last, m_rows, m_cols, m_s, m_lds, m_depth, m_packed, buffer);
}

// Does the whole update in one call on the calling thread. The table is looked up once, so packing
// and multiplication agree on the tile size even if the selection changes meanwhile.
void updateUpper(double* c, std::size_t ldc, std::size_t rows, std::size_t cols, const double* s, std::size_t lds,
                 const double* scale, std::size_t depth, UpdateBuffers& buffers) {
    if (rows == 0 || cols == 0 || depth == 0)
        return;
    kernels().update(c, ldc, rows, cols, s, lds, scale, depth, buffers);
}

// Computes y[i] -= f * x[i] for n elements; x and y must not overlap, and n = 0 leaves y alone.
void subtractScaled(double* y, const double* x, double f, std::size_t n) {
    kernels().axpy(y, x, f, n);
}

const char* kernelName() {
    return kernels().name;
}

// An empty name returns to the fastest table. Otherwise the name must match exactly, as in "avx2";
// an unknown name, or one this processor cannot run, gives false and leaves the current choice in
// place.
bool selectKernels(std::string_view name) {
    if (name.empty()) {
        g_kernels.store(&fastest(), std::memory_order_relaxed);
        return true;
    }
    for (const Kernels* k : {&kAvx512, &kAvx2, &kGeneric})
        if (name == k->name) {
            // Checked before storing, since running a table the processor lacks would end in an
            // illegal instruction.
            if (!runsHere(*k))
                return false;
            g_kernels.store(k, std::memory_order_relaxed);
            return true;
        }
    return false;
}

} // namespace kp::solver::band
