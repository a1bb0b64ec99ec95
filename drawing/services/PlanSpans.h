#pragma once
// The beam spans and strip-footing spans of the current plan cut where they cross, and the required steel
// areas of the beam spans from the design results (table BangThep of the working database). Coordinates are
// plan units (millimetres); areas mm².
//
// Cutting: every pair of spans is crossed (ends included, GiaoDiemHaiDoan mode 0); a span is cut at every
// crossing on it that is more than 0.001 from both its ends in x or in y; the pieces longer than 0.001 become
// the new spans, in the order of the spans they come from and then along each of them. A piece keeps the
// member number, section and axis flag of its span (a beam piece also its names, wall flag and slab bars) and
// nothing else; its ends and its midpoint (beam pieces) are rounded to whole units, halves to even, and it
// runs upwards, or from left to right when it is horizontal (within 0.001). A section whose LechTrucDam is 0
// gets 0.01, one whose LechTrucDam equals its width Rong gets Rong - 0.01, so that no beam face lies on the
// axis line.

#include "drawing/services/LibraryState.h"

#include <cstdint>
#include <string>

namespace kp::drawing {

// The beam spans of the current plan (MBKC[CurMBKC]) cut into `result` (replaced); the plan itself is not
// changed, the caller stores the result. `mode` 1 also gives every piece its required areas from BangThep of
// the working database `DuongDan`: the first row in table order with a Fadamt whose ID is the piece's STTGoc
// and whose midpoint (xm, Ym) lies within less than 1 of the piece's rounded midpoint in x and in y. Fadamt
// gives DTThepMCTren and Fadamd DTThepMCDuoi: numbers (cm², "." decimal) joined by "-", times 100, one value
// per number, or three equal values for a single number; an empty text, or no row, gives three zeros. DKDai
// of the first row that has one becomes state.DKDaiCSDL (6 when no row has one or the table has no such
// column). The rows are read once. An empty `DuongDan` stands for no design results: every piece gets three
// zeros and DKDaiCSDL becomes 6. When the database holds the beam design results per station
// (Bangkqthepdam with ID, kctd and Ghichu), every piece also gets the stirrup spacing (kctd, mm) and the
// failure ("P/H" or "P.H", or a spacing of 0 or less) of each of its sections, UDaiMC and MCPhaHoai beside
// its areas, and its row's DKDai as its stirrup diameter. A piece whose row keeps one area on each face (the
// design writes a member of 1.5 m or less so, its largest area) takes its areas station by station from the
// element's stations there (Fat and Fad, cm²) when they split evenly among the member's elements, number two or
// more and all give both areas. The spans of the representative of a beam group (state.NhomDamBV) also take the
// demand of the group's other beams (state.ThanhCuaDam), station by station as their members' directions
// (state.HuongThanh) pair them, either way along the span where a direction is not known. Throws
// std::runtime_error naming what failed (a file that is not a database, no table BangThep or one of its columns,
// a text that is not a number) with `result` and the state as they were.
void ChiaNhipVaDocThepDam(LibraryState& state, std::uint8_t mode, const std::string& DuongDan, KCacNhipDamSan& result);

// The strip-footing spans of the current plan cut the same way into `result` (replaced); the plan is not
// changed.
void ChiaNhipMongBang(LibraryState& state, KCacNhipDamMBMBang& result);

} // namespace kp::drawing
