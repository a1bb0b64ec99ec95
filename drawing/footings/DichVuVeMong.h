#pragma once
// Drawing services of the footing drawings: the crossing of two infinite lines, the level texts, bar dots and
// small line and text helpers, beside the library's command layer and set-ups. Coordinates are drawing units.

#include "drawing/services/DocumentSetups.h"
#include "drawing/services/DrawingCommands.h"
#include "platform/cad/model/Document.h"
#include "shared/util/Utf8Text.h"

#include <string>

namespace kp::drawing::mong {

// The command layer and the set-ups of the drawing library, under the names the footing drawings call.
using kp::drawing::KhoiTaoBanVeMBKC;
using kp::drawing::KhoiTaoKieuDim;
using kp::drawing::VeCaoDo;
using kp::drawing::VeDimBaDiemTrucTiep;
using kp::drawing::VeDuongTron;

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
