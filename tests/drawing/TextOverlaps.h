#pragma once
// The texts of a drawing that cover one another: every text entity and every dimension's text, measured as
// the document measures them (its text extents), compared pair by pair.

#include "platform/cad/model/Document.h"
#include "platform/cad/model/EntityGeometry.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kp::testing {

struct PlacedText {
    std::string text;
    cad::Extents box;
};

// The texts of `doc` (text entities and dimension texts) with their extents; hidden entities are left out.
inline std::vector<PlacedText> placedTexts(const cad::Document& doc) {
    std::vector<PlacedText> out;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.displayState == cad::DisplayState::Hidden) continue;
        if (const auto* t = e.as<cad::TextData>()) {
            if (t->text.find_first_not_of(' ') == std::string::npos) continue;
            out.push_back({t->text, doc.extentsOf(e)});
        } else if (const auto* d = e.as<cad::DimensionData>()) {
            const cad::DimensionLayout l = cad::layoutDimension(*d, doc.dimStyleOf(*d));
            cad::Extents x;
            for (const cad::Point3& c : cad::textCorners(cad::textFrame(l.text, doc))) x.add(c);
            out.push_back({l.text.text, x});
        }
    }
    return out;
}

// Each pair of texts whose boxes share an area larger than `tolerance` (drawing units) in both directions,
// as "a" / "b" at (x, y).
inline std::vector<std::string> overlappingTexts(const cad::Document& doc, double tolerance = 0.0) {
    std::vector<PlacedText> t = placedTexts(doc);
    std::sort(t.begin(), t.end(), [](const PlacedText& a, const PlacedText& b) { return a.box.min.x < b.box.min.x; });
    std::vector<std::string> out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].box.isEmpty()) continue;
        for (std::size_t j = i + 1; j < t.size() && t[j].box.min.x < t[i].box.max.x - tolerance; ++j) {
            const cad::Extents& a = t[i].box;
            const cad::Extents& b = t[j].box;
            if (b.isEmpty()) continue;
            const double dx = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
            const double dy = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
            if (dx > tolerance && dy > tolerance)
                out.push_back("\"" + t[i].text + "\" / \"" + t[j].text + "\" at (" + std::to_string(a.min.x) + ", " +
                              std::to_string(a.min.y) + ")");
        }
    }
    return out;
}

} // namespace kp::testing
