#pragma once
// The order of bar-set candidates by area that the column arrangement chooses from: an exchange sort by
// ascending area, equal areas (within kAreaTolerance) left in the order its exchanges leave them.

#include "drawing/arrangement/BarArea.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace kp::drawing {

// Exchange sort by ascending area: the least area (first of equal ones) comes to each position in turn.
template <typename T>
void sapXepTheoDienTich(std::vector<T>& ds) {
    for (std::size_t i = 0; i < ds.size(); ++i)
        for (std::size_t j = i + 1; j < ds.size(); ++j)
            if (ds[j].DienTich < ds[i].DienTich - kAreaTolerance) std::swap(ds[i], ds[j]);
}

// The first candidate that `hop` accepts in the order sapXepTheoDienTich leaves `ds` in (null when none):
// the same exchanges made on the areas and places alone, a position at a time, ending at the first position
// settled with an accepted candidate. Choosing the least area asks for one pass instead of the whole sort, which
// takes most of the arrangement of a section with hundreds of candidates. The order of equal areas is that
// sort's own (it is not a stable one), and the choice among them depends on it.
template <typename T, typename F>
const T* dauTienTheoDienTich(const std::vector<T>& ds, F&& hop) {
    std::vector<std::pair<double, std::size_t>> a;
    a.reserve(ds.size());
    for (std::size_t i = 0; i < ds.size(); ++i) a.emplace_back(ds[i].DienTich, i);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = i + 1; j < a.size(); ++j)
            if (a[j].first < a[i].first - kAreaTolerance) std::swap(a[i], a[j]);
        if (hop(ds[a[i].second])) return &ds[a[i].second];
    }
    return nullptr;
}

// When `uuTien`, the first candidate in that order that `laUuTien` accepts; otherwise, or when none is
// accepted, the first in that order (one of least area).
template <typename T, typename F>
const T* chonTheoDienTich(const std::vector<T>& ds, bool uuTien, F&& laUuTien) {
    const T* chon = uuTien ? dauTienTheoDienTich(ds, laUuTien) : nullptr;
    return chon ? chon : dauTienTheoDienTich(ds, [](const T&) { return true; });
}

} // namespace kp::drawing
