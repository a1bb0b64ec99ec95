#pragma once
// The columns of the column rebar schedule: the groups the choice dialog lists and the column data of the
// ticked groups.

#include "shared/detailing/KDuLieuCot.h"
#include "shared/groups/TNhomCot.h"

#include <string>
#include <vector>

namespace kp {

// Names of the groups to offer, in order: every real group (`KieuNhom`) and every column not yet taken
// into a group (`DaNhom` false).
std::vector<std::string> NhomCotXuatThongKe(const std::vector<TNhomCot>& NhomCot);

// A copy of `DuLieuCot` (storeys included) whose `mtcot` holds the empty entry 0 and then, for each name of
// `TenChon` in order, a copy of the first column stack of that name (letter case ignored, Vietnamese
// letters too); a name without a stack adds nothing. `socot` is the number of stacks copied.
KDuLieuCot TaoCotXuat(const KDuLieuCot& DuLieuCot, const std::vector<std::string>& TenChon);

} // namespace kp
