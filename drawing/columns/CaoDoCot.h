#pragma once
// Pieces of the column sheets: the level marks at the foot and at the head of a storey-group row, the level
// text and the bar summary of a section.

#include "platform/cad/model/Document.h"
#include "shared/detailing/KDuLieuCot.h"

#include <string>

namespace kp::drawing {

// A level in mm as the sheets write it: metres with three decimals, "+" above 0, "%%p" at 0 ("+3.600",
// "%%p0.000", "-1.500").
std::string chuoiCaoDo(double v);

// The level mark at a row's foot, its pointer's apex at (X, Y): a filled half pointer, the level line, the
// pointer outline, a vertical line 100 + 90·N high and a line 75 above, and the N levels First, First + Step, ...
// upwards from the line, the first on a baseline 100 above the apex (height 63, style "DTThuong", layer
// "Text"). Lines on "Dimension", all colour 0.
void VeCaoDoChanTang(cad::Document& doc, int N, double X, double Y, double First, double Step);

// The level mark at a row's head: the same figure turned downwards, with the N levels Base + Step, ...,
// Base + N·Step, the highest nearest the line and clear of the pointer (its baseline 130 below the apex), the
// line under them 75 + 90·N below the apex and the vertical line 165 + 90·N long.
void VeCaoDoDinhTang(cad::Document& doc, int N, double X, double Y, double Base, double Step);

// The bars of a section counted per diameter in order of first appearance: count, "%%c" and diameter, joined
// by "+" ("6%%c20+2%%c16"); empty without bars.
std::string TongHopThep(const KmcThepCot& section);

// The size written beside a section: "BxH= 300x400" for a rectangle, "D= 400" for a round section (its height
// 0, its one diameter in the width).
std::string KichThuocMatCat(const KmcThepCot& section);

} // namespace kp::drawing
