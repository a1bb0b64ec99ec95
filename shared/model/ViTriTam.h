#pragma once
// Where a slab panel lies in words a user can follow on the plan: the main axes around its centre. Panel
// numbers change when the save renumbers the panels; the storey and the axes around a panel do not, so
// every message that names a panel says them too.

#include "shared/model/Model.h"

#include <string>
#include <vector>

namespace kp {

// The main axes (named, TrucChinh) on either side of the panel's centre (the mean of its corner nodes, its
// stored centre when a corner names no node), X axes then Y axes: "trục 1-2/A-B"; a centre on an axis
// gives that axis ("trục 2/A-B"), one beyond the last axis by at most the widest bay that axis alone ("trục
// 4/A-B"). Empty when no named main axis lies around it, and for a centre farther out than that in either
// direction (a plan turned or moved away from its axes: the nearest axes would point the user to another
// part of the plan). HSmm: millimetres per project length unit (1 mm counts as on the axis).
std::string TrucQuanhTam(const Model& m, const TShell& s, double HSmm);

// The same words for a plan point (x, y) and the axes `trucX`, `trucY` in one unit: "trục 1-2/A-B", empty
// when no named main axis lies around it. `tol`: the distance within which the point counts as on an axis.
std::string TrucQuanhDiem(const std::vector<KTrucKT>& trucX, const std::vector<KTrucKT>& trucY, double x, double y,
                          double tol);

} // namespace kp
