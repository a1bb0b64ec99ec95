#pragma once
// The four ways of labelling the bars of a column cross-section. Each draws the bar dots with the callouts
// that name the bar groups (bars sharing a mark), then the stirrups, then the callout of the first stirrup. The
// section's bars and stirrup corners are already placed (DatThepVaoLuoi); (X, Y) is the section centre.

#include "drawing/columns/TrangThaiMatCat.h"
#include "shared/detailing/KDuLieuCot.h"

namespace kp::drawing {

// Bars in layers (`kbt` 1): every grid row is grouped by mark (at most three groups a row) and each group
// labelled with parallel legs, up above the middle row and down below it; an odd middle row gets one
// horizontal callout.
void VeMatCatTheoLop(TrangThaiMatCat& st, const KmcThepCot& section, double X, double Y);

// The standard rectangular layout: the top row labelled upward, the bottom row downward, and the middle bars
// of one mark collected into one callout to the left.
void VeMatCatChuNhat(TrangThaiMatCat& st, const KmcThepCot& section, double X, double Y);

// The second rectangular layout (`KieuVe2`), for more than four bar rows: L-shaped groups along the faces and
// the second rows from top and bottom. With four rows or fewer it warns "Kiểu vẽ này chỉ áp dụng cho cột có
// lớp thép lớn hơn 4!" and draws nothing.
void VeMatCatKieu2(TrangThaiMatCat& st, const KmcThepCot& section, double X, double Y);

// Round sections: the upper and the lower half of the circle, each split by alternating marks. Three bars or
// fewer draw nothing.
void VeMatCatTron(TrangThaiMatCat& st, const KmcThepCot& section, double X, double Y);

} // namespace kp::drawing
