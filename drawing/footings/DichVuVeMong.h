#pragma once
// Drawing services of the footing drawings: circles, three-point dimensions, level marks, the structural-plan
// set-up of a document, the crossing of two infinite lines and the level texts. Coordinates are drawing units.

#include "platform/cad/model/Document.h"
#include "shared/util/Utf8Text.h"

#include <string>

namespace kp::drawing::mong {

// A circle with centre (x, y) and radius r on the active layer; the caller sets layer, colour and fill.
cad::Entity& VeDuongTron(cad::Document& doc, double x, double y, double r);

// A dimension measured between (x1, y1) and (x2, y2), its dimension line through (x3, y3). When the first two
// points coincide (both coordinates within 0.0001) the dimension is hidden: there is nothing to measure.
cad::Entity& VeDimBaDiemTrucTiep(cad::Document& doc, double x1, double y1, double x2, double y2, double x3, double y3);

// Level mark with its apex at (x, y): s is the text height and the unit of the mark's lines, t the size of its
// filled triangle. With `textLeft` the text and the long part of the top line lie left of the vertical line.
// Lines on "Dimension", the text on "Text" in style "DTThuong", the triangle on "Hatch"; all colour 0.
void VeCaoDo(cad::Document& doc, const std::string& text, bool textLeft, double s, double x, double y, double t);

// Prepares a document for a structural plan: the plan layers with their colours and line types (locked), the
// text styles "DTHoa" and "DTThuong" (font Arial) and the tick block "GachCheo". Existing figures stay.
void KhoiTaoBanVeMBKC(cad::Document& doc);

// Adds (or resets) the dimension style "Dim" for text height H (text style "DTThuong" at H / 2, tick block
// "GachCheo" of size H / 8) and makes it the current dimension style.
void KhoiTaoKieuDim(cad::Document& doc, double H);

// Crossing of the infinite line through P1, P2 with that through P3, P4. Coordinates that differ by less than
// 1e-4 count as equal: equal x makes a vertical line, equal y a horizontal one (a line whose two points
// coincide is neither and gives false). False when the lines are parallel (slopes equal within 1e-4); else true
// with x, y set.
bool GiaoDiemHaiDuongThang(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4);

// The text of a level v in millimetres: |v| / 1000 with three decimals, "+" before a positive and "-" before a
// negative level; 0 gives "%%p0.000".
std::string VanBanCaoDo(double v);

// A solid dot for a bar seen end-on: a circle of radius `diameter` / 2 at (x, y) on layer "Thep", in `colour`,
// filled with the same colour.
cad::Entity& VeChamThepMong(cad::Document& doc, int colour, double x, double y, double diameter);

// Helpers of the footing drawings: a line (z = 0) or a text with colour and, when given, layer.
cad::Entity& duongThang(cad::Document& doc, double x1, double y1, double x2, double y2, int colour,
                        const char* layer = nullptr);
cad::Entity& chu(cad::Document& doc, const std::string& text, double x, double y, double height, int colour,
                 const char* layer = nullptr);

} // namespace kp::drawing::mong
