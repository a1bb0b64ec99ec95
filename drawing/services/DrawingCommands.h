#pragma once
// The drawing library's command layer: one call per common figure, each adding to the document of the
// drawing target (`cad::DrawingTarget::document()`) and returning the new figure so that the caller can set
// its layer, colour or extended data. None of them sets a layer, colour or style unless said below: the
// figure takes the document's active layer and current colour. Points lie at z = 0; values are drawing units.
// Nothing is checked: a negative size or a zero radius is drawn as given.

#include "platform/cad/model/Document.h"

#include <string>

namespace kp::drawing {

// A line from (x1, y1) to (x2, y2).
cad::Entity& VeDuongThang2D(cad::Document& doc, double x1, double y1, double x2, double y2);

// The three-point dimension: measured between (x1, y1) and (x2, y2), its dimension line through (x3, y3).
cad::Entity& VeDimBaDiem(cad::Document& doc, double x1, double y1, double x2, double y2, double x3, double y3);

// A circle with centre (x, y) and radius r.
cad::Entity& VeDuongTron(cad::Document& doc, double x, double y, double r);

// A dimension added to the entities through the three points: measured between (x1, y1) and (x2, y2), its
// dimension line through (x3, y3). When the first two points coincide (both coordinates closer than 0.0001)
// there is nothing to measure and the dimension is hidden.
cad::Entity& VeDimBaDiemTrucTiep(cad::Document& doc, double x1, double y1, double x2, double y2, double x3,
                                 double y3);
// The column and footing drawings' name for the same routine.
inline cad::Entity& VeKichThuoc(cad::Document& doc, double x1, double y1, double x2, double y2, double x3,
                                double y3) {
    return VeDimBaDiemTrucTiep(doc, x1, y1, x2, y2, x3, y3);
}

// A rectangle with its corner at (x1, y1), width x2 - x1 and height y2 - y1 (signed as computed).
cad::Entity& VeHinhChuNhatHaiDiem(cad::Document& doc, double x1, double y1, double x2, double y2);

// A level mark with its apex at (x, y): s is the text height and the unit of its lines, t the size of its
// triangle. With `textLeft` the text and the long part of the top line lie left of the vertical line and the
// triangle right of it; without, the mark is mirrored. In order: the top line, the text (style "DTThuong",
// layer "Text"), the vertical line, the solid triangle (layer "Hatch", filled), the base line; lines on
// "Dimension"; every figure in colour 0.
void VeCaoDo(cad::Document& doc, const std::string& text, bool textLeft, double s, double x, double y, double t);

} // namespace kp::drawing
