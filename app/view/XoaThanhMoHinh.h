#pragma once
// The model side of deleting the selected members, without views, and what it does to the slab panels.

#include "shared/model/Model.h"

#include <string>
#include <unordered_set>

namespace kp {

// Removes the selected members (the last member moving into each freed place) and every node that no
// remaining member names; when no member is left, every node goes. The name counters fall back to the
// largest names in use and no member stays selected. Returns the names of the nodes removed.
std::unordered_set<int> XoaThanhChonMoHinh(Model& m);

// What deleting the selected members of `m` and rebuilding the slab panels would do to loaded panels: the
// text of MoTaBaoCaoChiaTam (the loaded panels that would go, the panels that would join with differing
// loads), empty when no loaded panel is lost or averaged. `m` is not changed. HSmm millimetres per project
// length unit.
std::string TamAnhHuongKhiXoaThanh(const Model& m, double HSmm);

} // namespace kp
