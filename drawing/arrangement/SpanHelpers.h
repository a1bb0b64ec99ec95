#pragma once
// Small lookups on a continuous beam shared by the arrangement steps.

#include "shared/detailing/Kdamlt.h"

#include <cstddef>

namespace kp::drawing {

// Support k of the beam (support k at the start of span k, k + 1 at its end); an empty support when the list
// is shorter than the spans need, so that a malformed record reads as free ends rather than out of range.
inline const Kgoi& supportAt(const Kdamlt& Dam, std::size_t k) {
    static const Kgoi none{};
    return k < Dam.Goi.size() ? Dam.Goi[k] : none;
}

// The middle design section of a span with m sections: Round((m - 1) / 2), halves to even (m = 2 gives 0,
// m = 4 gives 2, m = 6 gives 2). m is at least 1.
inline std::size_t middleSection(std::size_t m) {
    const std::size_t twice = m - 1;
    const std::size_t down = twice / 2;
    if (twice % 2 == 0)
        return down;
    return down % 2 == 0 ? down : down + 1;
}

} // namespace kp::drawing
