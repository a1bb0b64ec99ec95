#pragma once
// The names of the continuous beams on the structural floor plan and on the footing plan, and the marking of
// the bearings on column nodes where the bearing beam is the secondary one. Coordinates are plan units.

#include "drawing/services/KCacMatBangKetCau.h"
#include "drawing/services/LibraryState.h"
#include "platform/cad/model/Document.h"

namespace kp::drawing {

// For every bearing not changed by the user (NguoiDungThayDoi false) on every column node of every plan:
// among the spans of that plan with an end at the node (within 0.001), the last one along the bearing beam's
// line gives the own section, the last one across it the crossing section; when the own section is at least
// as wide and strictly deeper, DamPhu is set. DamPhu is never cleared, and a bearing whose node lacks a span
// of either kind keeps it as it was.
void XacDinhGoiDamPhu(KCacMatBangKetCau& plans);

// The floor plan's beam names at level `CaoDo` (plan units): erases the slab steel, beam names and component
// table of an earlier run (tags "Thep am san", "Thep duong san", "Ten dam", "TK cau kien"), marks the
// bearings, recognises the beams again (state.DamLTVe), then labels every placement at exactly that level
// with its name TenDam: height CaoChu_MBKC, centred on the plan span that holds the beam's mid-length, over
// the beam's face (half the first span's width plus its axis offset LechTKT off the beam's line) and a quarter
// of its height clear of it, turned along the beam; layer "TEXT", colour index 2, style "DTHoa", tagged "Ten
// dam" with the name. Where that place is taken by what the plan shows (the grid, the beams, the columns and
// their names, the labels before it) the name stands under the beam's other face, or slides along the beam by
// half text heights, the nearest clear place first (measured along the beam, so a slanted beam's name too).
void VeTenDamMBKC(LibraryState& state, cad::Document& doc, double CaoDo);

// The footing plan's beam names: marks the bearings, recognises the beams, and labels every placement whatever
// its level at the middle of the beam's longest plan span (among equally long ones the middle one when it is
// of them, else the first), placed as on the floor plan. Erases nothing; the labels carry no extended data.
void VeTenDamMatBangMong(LibraryState& state, cad::Document& doc);

} // namespace kp::drawing
