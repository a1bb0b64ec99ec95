#pragma once
// The frame of a structural plan: the architectural axis grid with its bubbles, the dimension chains along the
// left and bottom edges and the title under the plan with the plan's level. Coordinates are plan units.

#include "drawing/services/LibraryState.h"
#include "platform/cad/model/Document.h"

#include <cstdint>
#include <string>

namespace kp::drawing {

// The title of the current plan: "%%uMẶT BẰNG MÓNG" for `flag` 0, else "%%uMẶT BẰNG KẾT CẤU CAO ĐỘ " with the
// level CaoDo (plan units, shown in metres with three decimals and "."): "%%p0.000" when |CaoDo| < 1,
// "+3.600" for 3600, "-1.200" for -1200.
std::string TieuDeMatBang(std::uint8_t flag, double CaoDo);

// Draws the grid and title around the current plan of state.CacMatBangKetCau, sized from the text height h
// (T = 2h: bubble radius and title height; the dimension style "Dim" is made for T):
//  - the plan box B holds every span end and column node (a plan without spans starts from (0, 0));
//  - the frame box F (stored in state.KhungBaoMatBang) is B for `flag` 1, and for `flag` 0 the extent of the
//    lines on layer "Bao" already drawn (B when there are none);
//  - an axis line on layer "Axis" (colour 0, line-type code 999) for every axis within 1 of B, spanning B;
//  - the axis-to-axis chain and the overall dimension along the left at F.Xmin - T and - 2T and along the
//    bottom at F.Ymin - T and - 2T (layer "Dimension", style "Dim", colour 0), bubbles of radius T at
//    F.Xmin - 5T and F.Ymin - 5T with the axis labels; where axes are closer than a bubble (2.2T) the bubbles
//    are staggered: in coordinate order each takes the first row, 2.5T further out per row, whose last bubble
//    is at least 2.2T away, on a stub reaching back to the usual row;
//  - a chain's text too long for its bay (with its arrows and a fifth of its height clear of each) is written
//    outside the ticks as a text of its own on "Dimension", in the longer of the bays beside it (beyond the
//    chain's end where there is none), the dimension's own text left blank;
//  - an overall dimension's text that would be crossed by what the grid drew before it (the chain's extension
//    lines, which run on past their dimension line, where an axis falls under the text) is written as a text
//    of its own on "Dimension", slid along the dimension line to the nearest clear place, the dimension's own
//    text left blank; a bubble's stub on the left stops 0.2h short of the overall text when it would run
//    into it;
//  - the title (TieuDeMatBang) centred under B, 3T below the lowest row of bottom bubbles, height T, colour 4.
// Texts are drawn in the text style "DTHoa"; the current text style is "DTThuong" afterwards, also when an
// error ends the routine (the error reaches the caller; what was drawn stays).
void VeLuoiTrucVaTieuDe(LibraryState& state, cad::Document& doc, std::uint8_t flag, double h);

} // namespace kp::drawing
