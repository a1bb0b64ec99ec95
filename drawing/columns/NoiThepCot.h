#pragma once
// The splice sketch of the column sheets: how the longitudinal bars of a column are lapped from storey group to
// storey group, drawn in the sheet's splice column.

#include "platform/cad/model/Document.h"

#include <vector>

namespace kp::drawing {

// Draws the bars of splice kind `KieuNoiThep` (1 laps above each floor, 2 staggered at mid-storey; any other
// kind draws nothing) for `n` storey-group rows (row g from 2000·g - 1650 to 2000·g + 350), every x moved by
// `dx`, on layer "Steel" in colour 0; with `kichThuoc` also the dimensions with their fixed texts ("30d",
// "Htang/2", "40d", "5d", "Htang") on "Dimension", style "Dim", colour 0.
void VeNoiThepCot(cad::Document& doc, int KieuNoiThep, int n, double dx, bool kichThuoc);
// The same for rows of any height: row g (1 to n) from yb[g] to yb[g + 1] (yb holds n + 2 values, yb[0]
// unused); the storey-height dimensions split each row at its mid-height.
void VeNoiThepCot(cad::Document& doc, int KieuNoiThep, const std::vector<double>& yb, double dx, bool kichThuoc);

} // namespace kp::drawing
