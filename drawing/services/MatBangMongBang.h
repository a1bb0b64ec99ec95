#pragma once
// The strip-footing plan: every inverted-T strip footing of the current plan drawn by the two faces of its
// web and, outside them, the two edges of its flange, with one width dimension across each strip, its text
// written beside the strip where it keeps clear of the plan.
// Coordinates are plan units.

#include "drawing/services/KCacMatBangKetCau.h"
#include "platform/cad/model/Document.h"

#include <vector>

namespace kp::drawing {

// Draws the strip spans (already cut at their crossings and oriented): the face and edge lines of each span,
// cut where they run into another strip, extended to meet at shared corners, closed across the strip at free
// ends, with lines joining cut flange edges to the web faces, all on layer "Bao"; one dimension across the
// flange edges at mid-span per T-section span (layer "Dimension", style "DIM", colour 0). Across the strip its
// text would stand on the axis and the web's faces: the dimension shows none (text " ") and a text of its
// value on "Dimension" stands past one of its arrows, on the line carried on or turned along the strip, where
// it keeps clear of what the plan already shows and of the widths before it (the dimension slid along its
// strip by half text heights when both sides are taken; where nothing is clear, where it meets least).
// Nothing is erased and the plan model is not changed; lines where strips meet may be drawn once from each
// strip. `nodes` is accepted for the plan drawing's calling pattern and not read.
void VeMatBangMongBang(cad::Document& doc, const std::vector<KNutGiaoTruc>& nodes,
                       const std::vector<KNhipDamMBMBang>& spans);

} // namespace kp::drawing
