#pragma once
// Continuous-beam recognition: the beam spans of every plan of the plan model become continuous beams
// (Kdamlt) with their spans, supports and the columns above and below them, the beams meeting each span,
// the axis names at the supports and the beam's line on the plan; every column node a beam passes gets a
// bearing (KGoiAo) for it. Coordinates are plan units (millimetres).
//
// Plans are taken in list order; the plan "above" a plan is the next one in ascending level (plans of one
// level in list order). Spans chain end to end when they meet within 1 plan unit and run parallel (slopes
// within 0.01, or both within 1 plan unit of vertical); a beam is cut into spans only at column nodes with a
// name and a non-zero width.

#include "drawing/services/LibraryState.h"

namespace kp::drawing {

// Recognises the beams of every plan of `plans` into `beams` (replaced, beams of all plans together, plans in
// list order) and adds or updates the bearings in the plans' column nodes. Nothing else of `plans` changes.
void NhanDangDamLienTuc(KCacMatBangKetCau& plans, KArrDamLT& beams);

// The same on the library state: the result goes to DamLTVe.
void NhanDangDamLienTuc(LibraryState& state);

} // namespace kp::drawing
