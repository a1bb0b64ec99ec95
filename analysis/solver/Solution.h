#pragma once
// Steps 7 and 8 of the analysis: the solution of all load cases and the displacement files.

#include "analysis/solver/AnalysisModel.h"
#include "analysis/solver/AnalysisRunState.h"
#include "analysis/solver/RunContext.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace kp::solver {

// Displacements at or above this magnitude (m or rad) mean the structure is a mechanism.
constexpr double kMechanismDisplacement = 10000.0;
// A pivot not above this fraction of its freedom's diagonal marks a freedom that nothing stiffens.
constexpr double kSingularPivotRatio = 1e-11;
// A reduced load at such a freedom above this fraction of the case's largest load makes the case fail.
constexpr double kSingularLoadRatio = 1e-9;

// The line of a case whose displacements pass kMechanismDisplacement: the case (number and name), the
// displacement and where (freedom `equation`), and the largest load of the case with its node and whether it
// was typed at the node ("tải trọng nút") or comes from member and slab loads. The loads are read from
// state.MaTranTai, so the line is made before the solution replaces them.
std::string moTaChuyenViVuot(const AnalysisModel& model, const RunContext& run, const AnalysisRunState& state,
                             std::size_t c, std::size_t equation, double displacement);

// Rounds to 5 decimals, halves to even: std::nearbyint(v * 1e5) / 1e5 in the default rounding mode
// (the program never sets another), bit for bit. Written out so that it is inlined where member forces
// round millions of values (nearbyint is a library call on processors without SSE4.1's rounding, for
// which the program is built): below 2^52, adding 2^52 and taking it away again leaves the nearest
// integer, halves to even; the sign is put back so that a small negative value gives -0 as nearbyint
// does. At or above 2^52 (and for infinities and NaN) the value is an integer already.
inline double roundTo5(double v) {
    constexpr double kTwo52 = 4503599627370496.0;
    const double scaled = v * 1e5;
    const double magnitude = std::fabs(scaled);
    if (!(magnitude < kTwo52))
        return scaled / 1e5;
    return std::copysign((magnitude + kTwo52) - kTwo52, scaled) / 1e5;
}

// out[i] = -roundTo5(in[i]) for i < count, bit for bit (a NaN gives a NaN, whose sign the compiler keeps
// in neither), two values at a time (the divisions, which set the pace of the member forces' stations,
// done two in one instruction): the same operations on each value, its branch taken by a mask. `in` and
// `out` may be the same array, not overlap otherwise.
inline void negatedRoundedTo5(const double* in, double* out, std::size_t count) {
    using Pair = double __attribute__((vector_size(16)));
    using PairBits = std::int64_t __attribute__((vector_size(16)));
    constexpr double kTwo52 = 4503599627370496.0;
    const PairBits signBit = {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min()};
    const Pair two52 = {kTwo52, kTwo52}, scale = {1e5, 1e5};
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        Pair v;
        std::memcpy(&v, in + i, sizeof v);
        const Pair scaled = v * scale;
        const PairBits scaledBits = std::bit_cast<PairBits>(scaled);
        const PairBits magnitudeBits = scaledBits & ~signBit;
        const Pair magnitude = std::bit_cast<Pair>(magnitudeBits);
        const PairBits below = magnitude < two52; // all ones where the value is rounded, as in roundTo5
        const Pair whole = (magnitude + two52) - two52;
        // copysign of a value whose sign bit is clear: its bits with the sign bit of `scaled`.
        const PairBits rounded = std::bit_cast<PairBits>(whole) | (scaledBits & signBit);
        const PairBits chosen = (rounded & below) | (scaledBits & ~below);
        const Pair result = -(std::bit_cast<Pair>(chosen) / scale);
        std::memcpy(out + i, &result, sizeof result);
    }
    for (; i < count; ++i)
        out[i] = -roundTo5(in[i]);
}

// Step 7. Solves every case: restrained and prescribed freedoms are eliminated exactly (cases whose
// prescribed free freedoms differ get their own factorization), then the band is factorized and all
// cases of a group solved together. On success state.MaTranTai holds the displacements (m, rad) and so
// does model.MaTranTai ([equation 1..N][case 1..cases]). False, with a log line saying which case, when
// a freedom that nothing stiffens carries load, a displacement is not finite, or one reaches 10000. A run
// cancelled inside the factorization or the substitutions (run.cancel) raises RunStopped there.
bool GiaiHePhuongTrinh(AnalysisModel& model, const RunContext& run, AnalysisRunState& state);

// Step 8. Writes "<project>.dl<i>" for every case: one record per node in node order with the
// translations x (HeSoDai x 10000) and the rotations, rounded to 5 decimals. Raises ResultFileError when
// a file cannot be written or a joint name does not fit the record's 16 bits.
bool LuuTruChuyenViNut(const AnalysisModel& model, const RunContext& run, const AnalysisRunState& state);

} // namespace kp::solver
