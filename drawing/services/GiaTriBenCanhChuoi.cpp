#include "drawing/services/GiaTriBenCanhChuoi.h"

#include "drawing/services/ChoGhiChu.h"
#include "platform/cad/model/EntityGeometry.h"

#include <algorithm>
#include <cmath>

namespace kp::drawing {

namespace {

// Whether the value's box covers a tick of its own dimension or meets one of its extension lines.
bool trenVachCuaMinh(const cad::DimensionLayout& l, const cad::Extents& hop) {
    for (const cad::DimensionLayout::Arrow& a : l.arrows)
        if (a.tip.x > hop.min.x && a.tip.x < hop.max.x && a.tip.y > hop.min.y && a.tip.y < hop.max.y)
            return true;
    // The extension lines: every line but the dimension line itself, the last.
    for (std::size_t k = 0; k + 1 < l.lines.size(); ++k)
        if (cad::segmentMeetsBox(l.lines[k].start, l.lines[k].end, hop))
            return true;
    return false;
}

} // namespace

bool GiaTriVuaKhoang(const cad::DimensionLayout& l, const cad::TextFrame& f) {
    if (l.lines.empty())
        return false;
    const cad::Point3 q1 = l.lines.back().start, q2 = l.lines.back().end;
    const double span = std::hypot(q2.x - q1.x, q2.y - q1.y);
    const double clear = 1.5 * l.arrowSize + 0.25 * l.text.height;
    return span > 0 && f.width + 2 * clear <= span;
}

void VietGiaTriBenCanhChuoi(cad::Document& doc, int dau) {
    for (int i = dau; i < doc.count(); ++i) {
        auto* dd = std::get_if<cad::DimensionData>(&doc.item(i).data);
        if (!dd || dd->textPosition)
            continue;
        const cad::DimStyle& kieu = doc.dimStyleOf(*dd);
        const cad::DimensionLayout l = cad::layoutDimension(*dd, kieu);
        if (l.lines.empty() || l.text.text.find_first_not_of(' ') == std::string::npos)
            continue;
        const cad::Point3 q1 = l.lines.back().start, q2 = l.lines.back().end;
        if (!(std::hypot(q2.x - q1.x, q2.y - q1.y) > 0))
            continue;
        const cad::TextFrame f = cad::textFrame(l.text, doc);
        const double ht = l.text.height;
        if (GiaTriVuaKhoang(l, f))
            continue;
        cad::Extents giua;
        for (const cad::Point3& c : cad::textCorners(f))
            giua.add(c);
        const VatCanGhiChu o = VatCanTrongBanVeTru(doc, dau, i, i + 1);
        // Within a third of a text height of another: glyphs as wide as the screen's fonts draw them touch.
        const double ke = ht / 3;
        const bool chong = std::any_of(o.chu.begin(), o.chu.end(), [&](const VatCanGhiChu::Chu& c) {
            return std::min(c.box.max.x, giua.max.x) + ke > std::max(c.box.min.x, giua.min.x) &&
                   std::min(c.box.max.y, giua.max.y) + ke > std::max(c.box.min.y, giua.min.y);
        });
        if (!chong && !trenVachCuaMinh(l, giua))
            continue;
        int vaCham = 0;
        const cad::Point3 cho = ChoChuBenCanhChuoi(doc, *dd, o, 0, &vaCham);
        if (vaCham > 0)
            continue;
        dd->textPosition = cho;
    }
}

} // namespace kp::drawing
