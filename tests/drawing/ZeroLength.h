#pragma once
// The entities of a drawing that a DXF reader shows as nothing: lines, polylines and dimensions of no length,
// circles and arcs of no radius, rectangles of no size. A sheet written from such a document holds them as
// they are, so they are looked for in the document the writer takes.

#include "platform/cad/model/Document.h"

#include <cmath>
#include <string>
#include <vector>

namespace kp::testing {

// Each entity of `doc` of no length or size (within `tolerance` drawing units), as "KIND on LAYER at (x, y)".
inline std::vector<std::string> zeroLengthEntities(const cad::Document& doc, double tolerance = 1e-6) {
    const auto dist = [](const cad::Point3& a, const cad::Point3& b) {
        return std::hypot(b.x - a.x, b.y - a.y, b.z - a.z);
    };
    std::vector<std::string> out;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        cad::Point3 at{};
        bool none = false;
        if (const auto* l = e.as<cad::LineData>()) {
            none = dist(l->start, l->end) <= tolerance;
            at = l->start;
        } else if (const auto* p = e.as<cad::PolylineData>()) {
            double len = 0;
            for (std::size_t k = 1; k < p->vertices.size(); ++k)
                len += dist(p->vertices[k - 1], p->vertices[k]);
            none = len <= tolerance;
            if (!p->vertices.empty())
                at = p->vertices.front();
        } else if (const auto* c = e.as<cad::CircleData>()) {
            none = c->radius <= tolerance;
            at = c->center;
        } else if (const auto* a = e.as<cad::ArcData>()) {
            none = a->radius <= tolerance;
            at = a->center;
        } else if (const auto* r = e.as<cad::RectData>()) {
            none = std::abs(r->width) <= tolerance && std::abs(r->height) <= tolerance;
            at = r->corner;
        } else if (const auto* d = e.as<cad::DimensionData>()) {
            none = dist(d->p1, d->p2) <= tolerance;
            at = d->p1;
        }
        if (none)
            out.push_back(std::string(cad::kindName(e.kind())) + " on " + e.layer + " at (" + std::to_string(at.x) +
                          ", " + std::to_string(at.y) + ")");
    }
    return out;
}

} // namespace kp::testing
