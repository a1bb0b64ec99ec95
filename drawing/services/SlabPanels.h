#pragma once
// The slab panels of a plan: the faces that its beam spans enclose, with their corners, the spans around them,
// and the slab thickness, level offset, bottom bars and kind of the slab inside them. Coordinates are plan
// units (millimetres).

#include "drawing/services/KCacMatBangKetCau.h"

#include <cstdint>
#include <vector>

namespace kp::drawing {

// The panels enclosed by `spans`, smallest area first (the polygon finder's order), into `result` (replaced).
// Each panel's CacDamBao names the span along each of its edges (indices into `spans`).
//
// A span's right point is the point 10 units to the right of its direction (DiemDau to DiemCuoi) at its
// midpoint, its left point 10 units to the left. `mode` 1 takes the slabs of `slabs`: the first slab whose
// centre lies in a panel is marked DaGan and gives the panel its kind; for a concrete slab (kind 1) every
// bounding span whose right (left) point lies in the panel takes the slab's thickness and level offset on its
// right (left) side, and the panel takes them with that span's bottom bars of that side. A panel without a
// slab keeps kind 0 and zero values. Any other `mode` gives every panel the values of its first bounding span
// on the side the panel lies (the right side when its right point is inside, else the left) and kind 0.
// In both modes every bounding span's isLeft becomes false when its right point lies in the panel, true
// otherwise; a span between two panels ends as the later panel leaves it.
void TimCacOSan(KCacNhipDamSan& spans, std::uint8_t mode, KCacOSan& result, std::vector<KSanVesk>& slabs);

} // namespace kp::drawing
