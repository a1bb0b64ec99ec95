#pragma once
// The split of gathered members into chains of collinear members that meet end to end, shared by the
// per-line naming of columns, beams, inclined beams and tie beams.

#include "shared/model/NameIndex.h"
#include "shared/model/Model.h"

#include <cstddef>
#include <vector>

namespace kp {

// Takes one chain out of `pieces` (copies of members): it starts with the first piece and grows in passes,
// each pass only from the pieces the previous pass added (the first pass from the first piece). In a pass,
// for each such chain piece c, counted back from the end of the chain as it stands at that moment, and
// each piece j from the second to the last, the first of these pairings that holds is tested, and j joins
// when the point lies on the line (KiemtraDuongthang, one millimetre) and j's member name is not yet in
// the chain:
//   j.StopPoint = c.StopPoint:   c's start node on the line through c's end node and j's start node;
//   j.StartPoint = c.StartPoint: c's end node on the line through c's start node and j's end node;
//   j.StopPoint = c.StartPoint:  c's end node on the line through j's end node and j's start node;
//   j.StartPoint = c.StopPoint:  c's start node on the line through c's end node and j's end node.
// Passes go on while one adds a piece and the chain does not hold every piece. Returns the chain as
// positions in `pieces`, in chain order; `pieces` is not changed. Empty `pieces` gives an empty chain.
std::vector<std::size_t> layChuoi(const std::vector<TGraphLine>& pieces, const Model& model, const NameIndex& nodes,
                                  double HSmm);

// Removes from `pieces`, for each chain piece, the first copy with its member name.
void boChuoi(std::vector<TGraphLine>& pieces, const std::vector<std::size_t>& chain);

} // namespace kp
