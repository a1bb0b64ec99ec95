#pragma once
// The beams of a structural plan drawn by their two faces, and the hatch that marks an opening panel.
// Coordinates are plan units (millimetres).

#include "drawing/services/KCacMatBangKetCau.h"
#include "drawing/services/LibraryState.h"
#include "platform/cad/model/Document.h"

#include <functional>
#include <vector>

namespace kp::drawing {

// True when the three points lie on one line: twice the triangle's area below 0.001 in absolute value (not
// normalised by the lengths).
bool BaDiemThangHang(double x1, double y1, double x2, double y2, double x3, double y3);

// True when the legs from V to A and from V to B are at right angles: their dot product below 0.001 in
// absolute value (a leg of zero length passes).
bool VuongGocTaiDiem(const KToaDoDiem& A, const KToaDoDiem& V, const KToaDoDiem& B);

// The point `distance` from the corner P2 along the bisector of the angle P1-P2-P3 (the shorter leg's length
// is marked off on the longer one and the midpoint of the two marks gives the direction). `degenerate` is set,
// and P left as it was, when the bisector is undefined: a straight corner or a leg of zero length.
void DiemTrenPhanGiac(const KToaDoDiem& P1, const KToaDoDiem& P2, const KToaDoDiem& P3, KToaDoDiem& P,
                      bool& degenerate, double distance);

// Draws the beams of `spans` (the current plan's span list, CacNhipDam of
// state.CacMatBangKetCau.MBKC[CurMBKC]) by their faces:
//  - each span of line kind 0 gives its left and right face at the offsets LechTrucDam and LechTrucDam - Rong
//    from its axis (a slab on that side at or below the beam's top, with a thickness, makes the face hidden);
//  - a face is cut back to the first face of another beam it runs into on its own side of its axis (inner
//    corners, T-joints), then the outer faces of beams meeting end to end at a corner are carried to meet;
//  - the face points are written back into the current plan's spans, by position (DiemDauBaoTrai ...
//    DiemCuoiBaoPhai);
//  - a free beam end (no other span ends there) of a span with a width gets a line across the beam, and face
//    ends left loose on a common perpendicular (a change of width between collinear spans) are joined.
// Figures of an earlier run tagged "Duong bao dam" (the outlines and the opening hatches) are erased first,
// those tagged "Duong vach" afterwards. Each line: layer "Bao", colour index 0, line-type code 120 (hidden)
// or 0, label the span's member number, extended data "Duong bao dam" (text), "Canh phia" (16-bit integer:
// 0 left face, 1 right), "Chieu day san" (real: the slab thickness on that side, 0 for end lines) and
// "SttGoc" (the member number as decimal text). Spans of another line kind are neither drawn nor take part.
// `dung` (none: not asked) is asked as the passes go, every few dozen lines: true ends the drawing there, with
// what it has written left for the caller to put back.
void VeDuongBaoDam(LibraryState& state, cad::Document& doc, const std::vector<KNhipDamSan>& spans,
                   const std::function<bool()>& dung = {});

// Hatches every opening panel (KieuSan 2) of the current plan bounded by two spans or more: a closed
// five-point polyline from the face points at three consecutive corners of the opening and the point 800 along
// the bisector of the first corner that has one, on layer "Bao", colour index 0, hatched with "ANSI31" at
// scale 50 in colour 9, tagged "Duong bao dam". Reads the face points VeDuongBaoDam wrote; an opening whose
// corners are all straight gets no hatch.
void VeGachSanRong(LibraryState& state, cad::Document& doc);

} // namespace kp::drawing
