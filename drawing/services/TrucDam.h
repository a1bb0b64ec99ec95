#pragma once
// The axis lines of the beams of a plan that do not run on a main architectural axis (those show on the axis
// grid already). Coordinates are plan units.

#include "drawing/services/KCacMatBangKetCau.h"
#include "platform/cad/model/Document.h"

#include <vector>

namespace kp::drawing {

// Erases the beam axis lines of an earlier run (tag "Truc dam"), then draws one line per span off the main
// axes, in list order: layer "Axis", colour index 0, line-type code 999 (the layer's centre line), tagged
// "Truc dam" (text) and "STTGoc" (16-bit integer, the span's member number; the pieces of one member share
// it). `axes` is accepted for the plan drawing's calling pattern and not used.
void VeTrucDam(cad::Document& doc, const std::vector<KNhipDamSan>& spans, const KCacTrucKienTruc& axes);

// The same for the strip-footing spans of a strip-footing plan.
void VeTrucDamMongBang(cad::Document& doc, const std::vector<KNhipDamMBMBang>& spans, const KCacTrucKienTruc& axes);

} // namespace kp::drawing
