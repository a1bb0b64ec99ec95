/*
 * Finds the point near the cursor that the drawing offers for snapping. Entities are broken into
 * nodes and straight segments in model space, candidates are computed there, and each is projected
 * so that its pixel distance to the cursor decides. Intersections come last because they need
 * pairs of segments gathered over the whole document. Circles and arcs give nodes but no segments,
 * so they take no part in the midpoint, perpendicular and intersection snaps.
 */
#include "platform/cad/view/Snap.h"

#include "platform/cad/model/EntityGeometry.h"

#include <cmath>
#include <vector>

namespace cad {

namespace {

struct Segment {
    Point3 a, b;
};

void segmentsOf(const Entity& e, std::vector<Segment>& out) {
    if (const auto* l = e.as<LineData>()) {
        out.push_back({l->start, l->end});
    } else if (const auto* p = e.as<PolylineData>()) {
        const size_t n = p->vertices.size();
        for (size_t i = 0; i + 1 < n; ++i) out.push_back({p->vertices[i], p->vertices[i + 1]});
        // Two vertices get no closing segment, as it would only repeat the first one backwards.
        if (p->closed && n > 2) out.push_back({p->vertices[n - 1], p->vertices[0]});
    } else if (const auto* r = e.as<RectData>()) {
        // uy is ux turned by 90 degrees: with rotation 0, width 4 and height 2 the corners lie at
        // (0, 0), (4, 0), (4, 2) and (0, 2) from `corner`.
        const Point3 ux{std::cos(r->rotation), std::sin(r->rotation), 0}, uy{-ux.y, ux.x, 0};
        const Point3 c[4] = {r->corner, r->corner + ux * r->width, r->corner + ux * r->width + uy * r->height,
                             r->corner + uy * r->height};
        for (int i = 0; i < 4; ++i) out.push_back({c[i], c[(i + 1) % 4]});
    }
}

void nodesOf(const Entity& e, std::vector<Point3>& out) {
    if (const auto* p = e.as<PointData>()) out.push_back(p->position);
    else if (const auto* c = e.as<CircleData>()) out.push_back(c->center);
    else if (const auto* a = e.as<ArcData>()) {
        out.push_back(a->center);
        out.push_back(a->center + Point3{a->radius * std::cos(a->startAngle), a->radius * std::sin(a->startAngle), 0});
        out.push_back(a->center + Point3{a->radius * std::cos(a->endAngle), a->radius * std::sin(a->endAngle), 0});
    } else if (const auto* p = e.as<PolylineData>()) {
        out.insert(out.end(), p->vertices.begin(), p->vertices.end());
    } else if (const auto* l = e.as<LineData>()) {
        out.push_back(l->start);
        out.push_back(l->end);
    } else if (e.as<RectData>()) {
        std::vector<Segment> s;
        segmentsOf(e, s);
        // Each of the four edges starts at another corner, so the starts alone give every corner
        // once.
        for (const Segment& seg : s) out.push_back(seg.a);
    }
}

double screenDistance(const Viewport& vp, Point3 model, Point3 cursor) {
    const Point3 s = vp.toScreen(model);
    return std::hypot(s.x - cursor.x, s.y - cursor.y);
}

double screenSegmentDistance(const Viewport& vp, const Segment& seg, Point3 c) {
    const Point3 a = vp.toScreen(seg.a), b = vp.toScreen(seg.b);
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    // t is clamped so that beyond an end the distance is to that end: for (0, 0) to (10, 0) and a
    // cursor at (13, 4), t is 1.3, becomes 1, and the result is 5. A segment seen end-on has l2 of
    // 0 and is measured from a.
    const double t = l2 > 0 ? std::clamp(((c.x - a.x) * dx + (c.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(c.x - (a.x + t * dx), c.y - (a.y + t * dy));
}

} // namespace

std::optional<SnapResult> findSnap(const Document& doc, const Viewport& vp, Point3 cursor, int snapMode,
                                   const std::optional<Point3>& base, double aperture) {
    std::optional<SnapResult> best;
    double bestDistance = aperture;
    const auto consider = [&](Point3 p, SnapFlag kind) {
        const double d = screenDistance(vp, p, cursor);
        // The limit shrinks with each hit, and on an exact tie the later candidate wins.
        if (d <= bestDistance) {
            bestDistance = d;
            best = SnapResult{p, kind};
        }
    };
    std::vector<Segment> near;
    for (int i = 0; i < doc.count(); ++i) {
        const Entity& e = doc.item(i);
        if (e.displayState == DisplayState::Hidden || doc.layerOf(e).hidden) continue;
        if (snapMode & SnapNode) {
            std::vector<Point3> nodes;
            nodesOf(e, nodes);
            for (const Point3& p : nodes) consider(p, SnapNode);
        }
        std::vector<Segment> segs;
        segmentsOf(e, segs);
        for (const Segment& s : segs) {
            if (snapMode & SnapMidpoint) consider((s.a + s.b) * 0.5, SnapMidpoint);
            if ((snapMode & SnapPerpendicular) && base) {
                const Point3 d = s.b - s.a;
                const double l2 = d.x * d.x + d.y * d.y;
                if (l2 > 0) {
                    // The foot is found in plan: for (0, 0) to (10, 0) and a base at (4, 3), t is
                    // 0.4 and the foot (4, 0). Feet beyond the ends are dropped.
                    const double t = ((base->x - s.a.x) * d.x + (base->y - s.a.y) * d.y) / l2;
                    if (t >= 0.0 && t <= 1.0) consider(s.a + d * t, SnapPerpendicular);
                }
            }
            // A crossing within reach lies on two segments that are within reach themselves, so
            // leaving out the others keeps the pair loop short.
            if ((snapMode & SnapIntersection) && screenSegmentDistance(vp, s, cursor) <= aperture) near.push_back(s);
        }
    }
    if (snapMode & SnapIntersection) {
        Document scratch;
        for (size_t i = 0; i < near.size(); ++i)
            for (size_t j = i + 1; j < near.size(); ++j) {
                Entity a, b;
                a.data = LineData{near[i].a, near[i].b};
                b.data = LineData{near[j].a, near[j].b};
                for (const Point3& p : intersections(a, b, scratch)) consider(p, SnapIntersection);
            }
    }
    return best;
}

Point3 orthoPoint(Point3 base, Point3 p) {
    // The larger offset is kept and a tie goes to the horizontal: from (0, 0), (5, 3) becomes (5,
    // 0).
    if (std::abs(p.x - base.x) >= std::abs(p.y - base.y)) return {p.x, base.y, p.z};
    return {base.x, p.y, p.z};
}

} // namespace cad
