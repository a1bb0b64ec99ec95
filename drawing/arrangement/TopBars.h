#pragma once
// Top bars of a continuous beam from the required top steel areas of its spans: bars per layer and capacity,
// the main diameter, one template for the beam, the trimmed sections of every span, the equal sections at
// interior supports, the cut-off marks, the supports where the top face changes level, and the bar records
// ThepTren with their cut-offs at a third or a quarter of the span and their legs into the end supports.
//
// Lengths in mm, areas in mm2, diameters in whole mm.

#include "drawing/services/LibraryState.h"
#include "shared/detailing/Kdamlt.h"

#include <cstdint>

namespace kp::drawing {

// Arranges the top bars of Dam between the diameter limits dMin and dMax (standard diameters; a limit that is
// not one is taken at the first standard diameter above it): no bar is smaller than dMin (but for a user-chosen
// diameter), and the main diameter is chosen at most the largest whose corner pair the narrowest span holds at the
// clear distance of top bars (khoangHoToiThieu); a beam that then cannot hold its steel in three layers is named
// (ThongBaoBeRongKhongDu), and one where not even dMin's pair fits keeps dMax and is noted (GhiChuKhoangHoLop). Bars
// go above dMax only to avoid a third layer, and only where their pair fits the width. Fills state.MangDKThep, sets
// state.LNhipKhongCatThep and state.SoThanhMotLop, and on success state.DKThepTrenChon. Returns true when the
// main diameter was chosen (the step went on to the sections and bars); false when it stopped before: a beam
// without spans, the messages "Cần tăng đường kính thép lớn nhất." (also when no diameter between the
// limits can carry the largest area) and "Dầm chưa có diện tích thép thiết kế!" with state.LoiBoTriThep set.
// An early stop keeps the beam's earlier top bars and sections.
bool BoTriThepTren(LibraryState& state, std::uint8_t dMin, std::uint8_t dMax, Kdamlt& Dam);

// Turns the groups of the stored top sections of Dam into the top bars ThepTren (rebuilt from empty) and sets
// sthepTren; the groups made into bars are cleared in the stored sections.
void makeTopBarRuns(Kdamlt& Dam);

} // namespace kp::drawing
