#pragma once
// Where a slab panel lies in words a user can follow on the plan: the main axes around its centre. Panel
// numbers change when the save renumbers the panels; the storey and the axes around a panel do not, so
// every message that names a panel says them too.

#include "shared/model/Model.h"

#include <string>

namespace kp {

// The main axes (named, TrucChinh) on either side of the panel's centre (the mean of its corner nodes, its
// stored centre when a corner names no node), X axes then Y axes: "trục 1-2/A-B"; a centre on an axis
// gives that axis ("trục 2/A-B"), one beyond the last axis that axis alone ("trục 4/A-B"). Empty when the
// model has no named main axis. HSmm: millimetres per project length unit (1 mm counts as on the axis).
std::string TrucQuanhTam(const Model& m, const TShell& s, double HSmm);

} // namespace kp
