#pragma once
// The layout step of one beam of the beam detail drawing: the drawing values that depend on the beam (how
// far the axis lines reach above and below it) and the beam's own drawing parameters.

#include "drawing/beams/TrangThaiVeDam.h"
#include "shared/detailing/Kdamlt.h"

namespace kp::drawing {

// Sets the drawing values of `st` for `beam` with text height `CaoChu` and writes the beam's ThongSoVe. The
// axis lines reach 300 above the highest span top; below the base level they reach 180 past the lowest
// top-bar hook end (the soffit of the deepest span without top bars), or for a beam of kind `kd` other than
// 0, 600 past it measured from the lowest span top.
void KhoiTaoThongSoVeDam(TrangThaiVeDam& st, kp::Kdamlt& beam, double CaoChu);

} // namespace kp::drawing
