#pragma once
// The arrangement of one continuous beam: top bars, bottom bars, side bars, hanger stirrups and stirrup zones
// from its required steel areas and its arrangement parameters, around a temporary completion of its supports.

#include "drawing/services/LibraryState.h"
#include "shared/detailing/Kdamlt.h"

namespace kp::drawing {

// Arranges Dam in place. Does nothing while state.LoiBoTriThep is set (an earlier beam of the same command
// showed an error). Supports with one width get it on both sides and a free first or last end borrows its
// first qualifying secondary beam as support while the bars are made; the supports are exactly as on entry
// when the stirrup zones are made and on return. The bottom bars are left as they were when the top-bar step
// stops before it has chosen its diameter. Top-bar legs are shortened by the cover at the end.
void TuDongBoTriThepDam(LibraryState& state, Kdamlt& Dam);

} // namespace kp::drawing
