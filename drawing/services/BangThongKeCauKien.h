#pragma once
// The table of a floor's beams beside the structural floor plan: one row per beam name with its section and
// the number of beams of that name. Coordinates are plan units.

#include "drawing/services/LibraryState.h"
#include "platform/cad/model/DrawingTarget.h"

#include <string>
#include <vector>

namespace kp::drawing {

// One row of the table.
struct DamThongKe {
    std::string Tendam;  // beam name, letter case counting
    std::string TenNhom; // left empty
    int SL = 0;          // placements of that name at the plan's level
    std::string TD;      // section text from the first beam of the name: "b1,b2xh1,h2"
};

// The rows for the level `CaoDo` (plan units) from the continuous beams the last recognition left in
// state.DamLTVe, in the order their names are first met.
std::vector<DamThongKe> LapBangThongKeCauKien(const LibraryState& state, double CaoDo);

// Draws the table for level `CaoDo` to the right of everything in the document (3h past its largest x, h the
// plan text height CaoChu_MBKC), its top at the top of the lines, rectangles, circles and polylines. The
// table of an earlier run is erased first (tags "Thep am san", "TK cau kien", "Thong ke", "Ten thanh
// thep"). The name column is as wide as the header "Cấu kiện" measured with the document's text metrics plus
// 0.5h (W), the section column 1.5W, the count column W, each widened so that its texts keep clear of its
// lines (a name h from the left line and h/4 from the right one, a centred text h/4 from both, a header
// h/4); the header row and every row are 2h high. Texts on
// layer "Text", lines on "TEXT" (the same layer), all tagged "TK cau kien"; the target's view, if any, is
// redrawn. Nothing when HienThiMBKC is not 0.
void VeBangThongKeCauKien(LibraryState& state, const cad::DrawingTarget& target, double CaoDo);

} // namespace kp::drawing
