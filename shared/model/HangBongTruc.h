#pragma once
// Rows of the bubbles of an axis grid, so that the names of axes closer than a bubble stay readable: the plan
// drawings and the model views place the bubbles of one edge by this one rule.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kp {

// The row of the bubble of every axis at coordinates `toaDo` (list order; `ve[i]` false: axis i has no bubble
// on this edge, row -1). Bubbles of one row stand side by side along the edge; taken in coordinate order, each
// takes the first row (0 the usual one, 1 the next further out ...) whose last bubble lies at least `khoang`
// away (the bubble's diameter with a little gap; the coordinates' unit). Axes apart by more than that all
// keep row 0.
inline std::vector<int> HangBongTruc(const std::vector<double>& toaDo, const std::vector<bool>& ve, double khoang) {
    std::vector<std::size_t> thuTu;
    for (std::size_t i = 0; i < toaDo.size(); ++i)
        if (i < ve.size() && ve[i])
            thuTu.push_back(i);
    std::stable_sort(thuTu.begin(), thuTu.end(), [&](std::size_t a, std::size_t b) { return toaDo[a] < toaDo[b]; });
    std::vector<int> hang(toaDo.size(), -1);
    std::vector<double> cuoiHang; // the coordinate of the last bubble of each row
    for (std::size_t i : thuTu) {
        std::size_t r = 0;
        while (r < cuoiHang.size() && toaDo[i] - cuoiHang[r] < khoang)
            ++r;
        if (r == cuoiHang.size())
            cuoiHang.push_back(0);
        cuoiHang[r] = toaDo[i];
        hang[i] = static_cast<int>(r);
    }
    return hang;
}

} // namespace kp
