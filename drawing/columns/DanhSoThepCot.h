#pragma once
// The marks of the bars and stirrups of every column: bars equal within one column stack share one mark.

#include "shared/detailing/KDuLieuCot.h"

#include <cstdint>

namespace kp::drawing {

// Writes `shi` of every bar and stirrup of `data`, and first the drawn positions of the bars and stirrups of
// every section (`xVe`, `yVe`, as the column sheet places them with `DkThep` and `TiLeMC`, 1 when it is not
// above 0), from which the stirrups' sides are measured here and in the schedule. Marks start at `SHBatDau` and are handed out in
// order of first appearance, per column the bars then the stirrups of each storey group in turn; `TheoTungCot`
// other than 0 starts every column stack at `SHBatDau` again, 0 numbers all stacks in one sequence.
//
// Two bars of a stack share a mark when kind, diameter and cut length (within 1 mm) agree; kind and cut length
// are the rebar schedule's (ChieuDaiThepDocCot, with the alternate position ThepCotViTriLe), the group below
// the lowest counting as 0 high. Closed stirrups share a mark when diameter and both sides (corner 1 to 4 and
// corner 1 to 2) agree within 1 mm, ties when their lengths do, hoops when their diameters (`bmc` - 2·`a`) do;
// drawn lengths are rounded to whole drawing units and divided by `TiLeMC` (1 when it is not above 0).
void TuDongDanhSoThepCot(KDuLieuCot& data, int SHBatDau, std::uint8_t TheoTungCot);

} // namespace kp::drawing
