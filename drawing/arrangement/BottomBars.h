#pragma once
// Bottom bars of a continuous beam from the required bottom steel areas of its spans: the bottom diameter, one
// template section for the whole beam, the trimmed arrangement of each span, the supports where the bottom
// face changes level, and the bar records ThepDuoi.
//
// Lengths in mm, areas in mm2, diameters in whole mm. Positions along the beam are (span number from 1,
// distance from that span's first support point).

#include "drawing/services/LibraryState.h"
#include "shared/detailing/Kdamlt.h"

#include <cstdint>

namespace kp::drawing {

// Arranges the bottom bars of Dam. dTop is the chosen top-bar diameter, the bottom diameter's starting point;
// dMin, "Đường kính thép nhỏ nhất", keeps the secondary bars from being smaller than it; dMax, "Đường kính thép
// lớn nhất", bounds the bottom diameter: it is raised from dTop (from dMax when dTop is larger) one standard
// diameter at a time until three layers hold the largest required area, never past dMax, nor past the largest
// diameter whose corner pair the narrowest span holds at the clear distance of bottom bars (when not even dMin's
// pair fits, dMax bounds it and the notes name the beam). Where the layers of dMax cannot hold it, the beam is
// named (BaoLoiBoTri) with the diameter it needs, "Thép dưới cần Ø…, lớn hơn đường kính thép lớn nhất Ø…." (or,
// past every standard diameter, "Diện tích thép đưa vào quá lớn. Không thể bố trí được cốt thép"; or, where the
// width stopped the diameter below dMax, ThongBaoBeRongKhongDu), and gets three full layers of the diameter
// reached; the spans it leaves short carry ThieuThep. A template layer closer than the clear distance of bottom
// bars is noted (GhiChuKhoangHoLop). LUon is the
// length of the bent-up end of a bar (0 for straight bars). Reads state.MangDKThep and state.SoThanhMotLop
// (bars per layer), sets state.LNhipKhongCatThep to 2500. Writes Dam.KeoThepQuaGoiDuoi, the bottom sections
// of every span (entries 0, middle and last of MatCatThepNhip_ThepDuoi, the list lengthened to the number of
// required areas when it is shorter), the bottom cut marks of the spans, and ThepDuoi with sthepDuoi.
//
// A span with no required area ends the step there: later spans keep their sections and no bar is made.
// Otherwise ThepDuoi is rebuilt from empty, so no bar of an earlier arrangement stays behind. The layers hold
// no more bars of the bottom diameter than the narrowest span takes at the clear distance of bottom bars.
// Every bar end at a support (one with a width) is anchored past the support's inner face by the anchorage
// length of TCVN 5574-91 (in tension where the span's section at that support asks more bottom steel than
// the 0.05 % minimum, else in the compressed zone), from the design strengths of the span's own concrete and
// steel (RbTK, RsTK; B20 and AII where they are 0): straight to the cover at the far face, and where that is
// shorter, with a leg of the rest (ktt 2, 3 or 4), at least ten bar diameters (the shortest leg a bar is bent
// to) and at least LUon - the cover where the ends are bent up.
void BoTriThepDuoi(LibraryState& state, std::uint8_t dTop, std::uint8_t dMin, std::uint8_t dMax, double LUon,
                   Kdamlt& Dam);

// Index in state.MangDKThep of the first standard diameter, from the first one at least D upward, of which
// state.SoThanhMotLop bars carry A (mm2). When none does, shows "Diện tích thép đưa vào quá lớn. Không thể bố
// trí được cốt thép", sets state.LoiBoTriThep and returns 19 (40 mm).
std::uint8_t ChonDKThepDuoi(LibraryState& state, std::uint8_t D, double A);

// Sets the groups of the template Mau (expected cleared) for the area A: main diameter d (index idx in
// state.MangDKThep), secondary diameter d when ChonThep (the user chose the diameter) or when idx is at most iMin
// (the index of "Đường kính thép nhỏ nhất"), else the next smaller standard diameter; the lightest candidate
// combination that three layers of n bars hold (the lightest of all when none fits), laid out for n bars per layer;
// then Mau's area.
void TaoMatCatMauDuoi(const LibraryState& state, bool ChonThep, std::uint8_t n, std::uint8_t d, KMatCatBoTriThep& Mau,
                      std::uint8_t idx, double A, std::uint8_t iMin = 0);

} // namespace kp::drawing
