/*
 * Shows the information box, splits delimited text into trimmed parts, and makes texts and
 * dimension labels fit the room they have. Both splitters work on their own copy of the text and
 * cut parts off its front until no separator is left. The two fitting functions measure through
 * the document first and change nothing when the text already fits.
 */
#include "drawing/services/TextHelpers.h"
#include "shared/util/ThongBao.h"

#include "platform/cad/model/Document.h"
#include "platform/cad/model/EntityGeometry.h"
#include "platform/ui/Notifier.h"
#include "shared/util/ChuoiSo.h"

#include <cmath>

namespace kp::drawing {

namespace {

std::string trimmed(std::string s) {
    XoaKhoangTrangHaiDau(s);
    return s;
}

} // namespace

void HienThongBao(const std::string& text) { ui::notifier().information(kThongBao, text); }

std::vector<std::string> TachChuoiThanhMang(std::string text, char separator, int count) {
    if (count <= 0) {
        return {};
    }
    std::vector<std::string> parts(static_cast<std::size_t>(count));
    // The last part is kept out of the loop so that it takes whatever remains: "a;b;c" with a
    // count of 2 gives "a" and "b;c".
    for (int k = 0; k + 1 < count; ++k) {
        XoaKhoangTrangHaiDau(text);
        const std::size_t pos = text.find(separator);
        if (pos == std::string::npos) {
            // The rest was trimmed at the top of this pass, so it is stored as it is.
            parts[static_cast<std::size_t>(k)] = text;
            return parts;
        }
        parts[static_cast<std::size_t>(k)] = trimmed(text.substr(0, pos));
        text.erase(0, pos + 1);
    }
    parts.back() = trimmed(text);
    return parts;
}

std::vector<std::string> TachChuoiDemPhan(std::string text, char separator) {
    std::vector<std::string> parts;
    XoaKhoangTrangHaiDau(text);
    while (!text.empty()) {
        const std::size_t pos = text.find(separator);
        if (pos == std::string::npos) {
            parts.push_back(trimmed(text));
            break;
        }
        parts.push_back(trimmed(text.substr(0, pos)));
        text.erase(0, pos + 1);
        // Trimming again lets the loop end when only blanks follow a separator: "1; " gives one
        // part, just as "1;" does.
        XoaKhoangTrangHaiDau(text);
    }
    return parts;
}

void VuaChuVaoBeRong(cad::Document& doc, cad::Entity& text, double width) {
    auto* t = text.as<cad::TextData>();
    // Written as a negation so that a NaN width is turned away along with zero and negative ones.
    if (!t || !(width > 0)) return;
    const cad::Extents x = doc.extentsOf(text);
    if (x.isEmpty()) return;
    // The text's own width, along its direction.
    const double c = std::fabs(std::cos(t->rotation)), s = std::fabs(std::sin(t->rotation));
    // The extents are axis-aligned, so a text turned by 90 degrees has its width in y.
    const double w = c >= s ? (x.max.x - x.min.x) : (x.max.y - x.min.y);
    // Multiplying respects a factor already set: 0.8 on a text 200 wide with room for 100 becomes
    // 0.4.
    if (w > width) t->widthFactor *= width / w;
}

cad::Entity* DuaChuKichThuocRaNgoai(cad::Document& doc, cad::Entity& dim, bool sauDiemDau) {
    auto* d = dim.as<cad::DimensionData>();
    if (!d) return nullptr;
    const cad::DimensionLayout l = cad::layoutDimension(*d, doc.dimStyleOf(*d));
    if (l.text.text.empty() || l.lines.empty()) return nullptr;
    const cad::LineData& line = l.lines.back(); // the dimension line, from the first point's side
    const cad::Point3 q1 = line.start, q2 = line.end;
    const double span = std::hypot(q2.x - q1.x, q2.y - q1.y);
    const cad::TextFrame f = cad::textFrame(l.text, doc);
    // The span test also guards the divisions by span below. With arrows of 50, a text 300 wide
    // stays inside a span of 350 and moves out of one of 349.
    if (!(span > 0) || f.width + l.arrowSize <= span) return nullptr;
    // Outwards along the dimension line, from the chosen end.
    const cad::Point3 end = sauDiemDau ? q1 : q2;
    const double ux = (sauDiemDau ? q1.x - q2.x : q2.x - q1.x) / span;
    const double uy = (sauDiemDau ? q1.y - q2.y : q2.y - q1.y) / span;
    // The text's offset from the line's middle (above the line, as the style sets it) is kept.
    const double ox = l.text.position.x - (q1.x + q2.x) / 2, oy = l.text.position.y - (q1.y + q2.y) / 2;
    // Arrows of 100 and a text height of 200 give a gap of 150 beyond the chosen end, before the
    // kept offset is added.
    const double gap = l.arrowSize + 0.25 * l.text.height;
    const std::string shown = l.text.text;
    const std::string layer = dim.layer;
    const int color = dim.color;
    d->textOverride = " "; // the dimension itself shows no text
    cad::Entity& t = doc.addText(shown, {end.x + ux * gap + ox, end.y + uy * gap + oy, 0}, l.text.height);
    doc.setLayer(t, layer);
    t.color = color;
    auto* td = t.as<cad::TextData>();
    td->style = l.text.style;
    td->rotation = l.text.rotation;
    // Reading direction along the text's own x axis: the text starts at the arrow when it runs outwards.
    const bool forward = ux * std::cos(l.text.rotation) + uy * std::sin(l.text.rotation) > 0;
    // On a level dimension running left to right, the first end gives ux = -1, so the text is
    // right-aligned and ends near the arrow instead of running back over it.
    td->hAlign = forward ? cad::TextHAlign::Left : cad::TextHAlign::Right;
    td->vAlign = l.text.vAlign;
    return &t;
}

} // namespace kp::drawing
