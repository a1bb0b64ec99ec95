#pragma once
// The columns of a structural plan: their sections, filled, and on the floor plan their names on a short
// leader. Coordinates are plan units.

#include "drawing/services/KCacMatBangKetCau.h"
#include "drawing/services/LibraryState.h"
#include "platform/cad/model/Document.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kp::drawing {

// Erases the sections and names of an earlier run (tags "Nut truc", "Ghi ten cot", "Ten cot"), then draws each
// node's section: a rectangle H along x by B along y from (X - LechTrucX, Y - LechTrucY), turned about the
// node by GocXoay degrees, or a circle of diameter B in the same box; solid fill colour 8, colour index 0,
// layer "Bao", tagged "Nut truc" and "Ten cot" (the column's name). With `flag` not 0, HienThiMBKC 0 and B > 0
// the names follow, after every section: each on GhiTenCot's leader from the section's upper right corner as
// turned (a circle: its point at 45°) when that place is clear of what the plan shows (the grid, its
// dimensions, the beams, the sections, the names before it); else from another corner (upper left, lower
// right, lower left: the leader then runs away from the section, a name below its shelf hanging under it)
// and a leg of 1.25, 3, 4 or 5.5 heights, the first whose leader crosses no line and whose text keeps a fifth
// of its height clear of every line and text (where none is, the one meeting least).
void VeCotMatBang(LibraryState& state, cad::Document& doc, const std::vector<KNutGiaoTruc>& nodes,
                  std::uint8_t flag);

// Writes a column name on its leader starting at (x, y): up to (x + 0.75h, y + 2h), then across to
// x + (n - 1)h for a name of n characters (h the plan text height CaoChu_MBKC), colour index 8; the name
// centred above the middle of the horizontal part, 0.2h over it, height h, colour index 4. Both on layer
// "Text", tagged "Ghi ten cot" with the name. Nothing for an empty name.
void GhiTenCot(const LibraryState& state, cad::Document& doc, const std::string& text, double x, double y);

} // namespace kp::drawing
