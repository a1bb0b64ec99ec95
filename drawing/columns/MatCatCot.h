#pragma once
// One storey cross-section of one column drawn as an engineer reads it on a column sheet: the concrete
// outline, the two axis lines with their bubbles, four dimensions from the faces to the axes, the bars as dots,
// the stirrups and ties, and the callouts naming every bar group and stirrup by mark, count and diameter.

#include "drawing/columns/TrangThaiMatCat.h"
#include "shared/detailing/KDuLieuCot.h"

#include <string>

namespace kp::drawing {

// Draws `section` centred at (X, Y) into `st.doc`. The text height, drawing bar diameter and scale come from
// `data` (`CaoChu`, `DkThep`, `TiLeMC`), the column data of the export that draws; the label settings (right
// and lower dimension distances 4h and 3h, leader length 4h, rise 1.8h, leg angle 60°) are set in `st` and
// stored into `data.mtcot[column]` when `column` names an entry of that list (1-based). The section itself
// is drawn from a copy; the drawn positions of its bars and stirrups (`xVe`, `yVe`) are stored into
// `data.mtcot[column].MCthep[storey]` when that entry holds the same bars and stirrups, so that the schedule
// and a later redraw see the sizes drawn. A section narrower than 1 mm draws nothing. The axis names
// `tentkt1`, `tentkt2` and `scale` are not used (the names drawn are the section's `TKTY`, `TKTX`).
//
// A section whose bars carry less than its required areas (KiemTraThepCot) gets a note under it naming each
// face short and by how much.
//
// Layout: bars in layers (`kbt` 1) first, then round sections, then the second rectangular layout
// (`KieuVe2`), else the standard one.
void VeMatCatCot(TrangThaiMatCat& st, KDuLieuCot& data, const KmcThepCot& section, const std::string& tentkt1,
                 double X, double Y, const std::string& tentkt2, double scale, int column, int storey);

} // namespace kp::drawing
