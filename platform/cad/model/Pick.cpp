/*
 * Finds the entity under a cursor by projecting its outline paths point by point and measuring 2D
 * distances to them. Picking walks the document from the last item backwards and stops at the
 * first hit, so a later entity wins over a nearer one. The tolerance is therefore in the units of
 * the projection's plane.
 */
#include "platform/cad/model/Pick.h"

#include "platform/cad/model/Document.h"
#include "platform/cad/model/EntityGeometry.h"

#include <cmath>
#include <limits>

namespace cad {

namespace {
double segmentDistance(Point3 p, Point3 a, Point3 b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    // A zero-length segment leaves t at 0, which measures to its single point. Clamping keeps the
    // foot on the segment: for a = (0, 0), b = (10, 0), p = (13, 4), t = 1.3 becomes 1 and the
    // distance is 5.
    double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Even-odd rule: each edge crossed to the right of p flips the answer. The test on y also rejects
// horizontal edges, so the division never meets a zero.
bool inside(Point3 p, const std::vector<Point3>& poly) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point3 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}
} // namespace

double projectedDistance(const Entity& e, const Document& doc, const Projection& project, Point3 cursor) {
    double best = std::numeric_limits<double>::infinity();
    for (const Path& path : entityPaths(e, doc)) {
        std::vector<Point3> pts;
        pts.reserve(path.points.size());
        for (const Point3& p : path.points) pts.push_back(project(p));
        if (pts.empty()) continue;
        if (pts.size() == 1) best = std::min(best, std::hypot(cursor.x - pts[0].x, cursor.y - pts[0].y));
        for (size_t i = 0; i + 1 < pts.size(); ++i) best = std::min(best, segmentDistance(cursor, pts[i], pts[i + 1]));
        if (path.closed && pts.size() > 2) best = std::min(best, segmentDistance(cursor, pts.back(), pts.front()));
        if (path.area && pts.size() > 2 && inside(cursor, pts)) return 0.0;
    }
    return best;
}

Handle pickEntity(const Document& doc, const Projection& project, Point3 cursor, double tolerance,
                  const std::function<bool(const Entity&)>& skip) {
    for (int i = doc.count() - 1; i >= 0; --i) {
        const Entity& e = doc.item(i);
        if (e.displayState == DisplayState::Hidden) continue;
        const Layer& layer = doc.layerOf(e);
        if (layer.hidden || layer.locked) continue;
        if (skip && skip(e)) continue;
        if (projectedDistance(e, doc, project, cursor) <= tolerance) return e.handle;
    }
    return kNoHandle;
}

} // namespace cad
