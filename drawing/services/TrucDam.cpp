/*
 * Redraws the axis lines of the beam spans that lie off the main axes, with one template serving
 * both floor-plan and strip-footing spans.
 */
#include "drawing/services/TrucDam.h"

#include "drawing/services/LenhVe.h"
#include "drawing/services/PlanFigures.h"

namespace kp::drawing {

namespace {

// Both span kinds carry the same four fields the axis lines need.
template <class Span> void veTrucCacNhip(cad::Document& doc, const std::vector<Span>& spans) {
    // Erasing must come first, as the new lines carry the same tag. Both callers share it, so each
    // also clears lines the other drew in doc.
    eraseTagged(doc, {"Truc dam"});
    for (const Span& s : spans) {
        if (s.TrucChinh) continue;
        cad::Entity& e = cLenhVe::AddLine3D(doc, s.DiemDau.X, s.DiemDau.Y, 0, s.DiemCuoi.X, s.DiemCuoi.Y, 0);
        e.color = 0;
        e.lineType = 999;
        doc.setLayer(e, "Axis");
        e.xdata.add("Truc dam", "Truc dam");
        e.xdata.addInt16("STTGoc", s.STTGoc);
    }
}

} // namespace

void VeTrucDam(cad::Document& doc, const std::vector<KNhipDamSan>& spans, const KCacTrucKienTruc&) {
    veTrucCacNhip(doc, spans);
}

void VeTrucDamMongBang(cad::Document& doc, const std::vector<KNhipDamMBMBang>& spans, const KCacTrucKienTruc&) {
    veTrucCacNhip(doc, spans);
}

} // namespace kp::drawing
