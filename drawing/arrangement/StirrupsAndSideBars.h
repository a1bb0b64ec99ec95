#pragma once
// Stirrup zones, side bars and hanger stirrups of a continuous beam. Lengths in mm, diameters in whole mm.
// A support's two faces lie at -dxgt and bgt - dxgt from its point (for the lower column -dxgd and
// bgd - dxgd), the point being the origin of the positions along the following span.

#include "drawing/services/LibraryState.h"
#include "shared/detailing/Kdamlt.h"

namespace kp::drawing {

// Replaces Dam.ThDai by one stirrup zone per span between the faces of its supports, or three (end zones of a
// quarter of the clear length rounded to 10 mm, and the middle) for a span longer than LMinThepDai. Spacings
// UDai1 at the ends and UDai2 in the middle (100 and 200 when 10 or less); diameter state.DKDaiCSDL when it is 6
// or more (written into ThongSoThietKe.DkThepDai), else DkThepDai when 5 or more, else 6. Sets sthepdai.
// Where the span carries the design's stirrups (ViTriMC, UDaiMC, DKDaiTK), those values are the largest a zone
// gets: its diameter is at least DKDaiTK, its spacing at most the smallest design spacing of the sections
// that reach into it (down to whole 10 mm), and an end zone reaches past the sections next to its support,
// one after the other up to mid-span, that need a closer spacing than UDai2 (a section reaches half-way to
// its neighbours); end zones that so meet become one zone over the span.
void BoTriThepDai(const LibraryState& state, Kdamlt& Dam);

// Replaces Dam.ThepCT by the side bars of the deep spans (at least CCaoBtriThepCT deep, 700 when 10 or less):
// a bar runs from a deep span where the top or bottom bars start anew to the next support where they stop,
// with Trunc(depth / CCaoBtriThepCT) bars of DKThepCauTao (16 when 10 or less). Sets sothepCT.
void BoTriThepCauTao(Kdamlt& Dam);

// Gives each secondary beam of every span hanger stirrups (SoThanhGC on each side at UGiaCuong, the beam's
// stirrup diameter) when the axis distances to its neighbours (the previous and next secondary beams, or the
// support faces) both exceed SoThanhGC x UGiaCuong; the others get none. state.DKDaiCSDL of 6 or more is
// written into ThongSoThietKe.DkThepDai first.
void BoTriThepGiaCuong(const LibraryState& state, Kdamlt& Dam);

} // namespace kp::drawing
