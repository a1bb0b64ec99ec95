#include "analysis/solver/PlanPolygon.h"

#include "analysis/solver/Subdivision.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace kp::solver {

namespace {

double cross2(const KDiem& a, const KDiem& b, const KDiem& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

double planSegmentDistance(const KDiem& a, const KDiem& b, double x, double y) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.x + t * dx - x, a.y + t * dy - y);
}

// The part of `poly` on the left of the directed line a -> b (on it included).
PlanRing clipToHalfPlane(const PlanRing& poly, const KDiem& a, const KDiem& b) {
    PlanRing out;
    if (poly.empty())
        return out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const KDiem& p = poly[i];
        const KDiem& q = poly[(i + 1) % poly.size()];
        const double cp = cross2(a, b, p), cq = cross2(a, b, q);
        if (cp >= 0)
            out.push_back(p);
        if ((cp >= 0) != (cq >= 0)) {
            const double t = cp / (cp - cq);
            out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), 0.0});
        }
    }
    return out;
}

struct PlanBox {
    double lo[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    double hi[2] = {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    void add(const KDiem& p) {
        lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
        lo[1] = std::min(lo[1], p.y), hi[1] = std::max(hi[1], p.y);
    }
    bool holds(double x, double y) const { return x >= lo[0] && x <= hi[0] && y >= lo[1] && y <= hi[1]; }
};

// The middle of the widest stretch of the line of constant y inside `outer` and outside `holes`, or
// false when the line meets none.
bool widestInsideStretch(const PlanRing& outer, const std::vector<PlanRing>& holes, double y, KDiem& out) {
    std::vector<double> xs;
    auto crossings = [&](const PlanRing& r) {
        for (std::size_t i = 0; i < r.size(); ++i) {
            const KDiem& a = r[i];
            const KDiem& b = r[(i + 1) % r.size()];
            if ((a.y < y) != (b.y < y))
                xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
    };
    crossings(outer);
    for (const PlanRing& h : holes)
        crossings(h);
    std::sort(xs.begin(), xs.end());
    double best = 0.0;
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
        if (xs[i + 1] - xs[i] > best) {
            best = xs[i + 1] - xs[i];
            out = {(xs[i] + xs[i + 1]) / 2, y, 0.0};
        }
    return best > 0.0;
}

PlanRing anticlockwise(const PlanRing& r) {
    PlanRing out = r;
    if (signedArea(out) < 0)
        std::reverse(out.begin(), out.end());
    return out;
}

} // namespace

double signedArea(const PlanRing& ring) {
    if (ring.empty())
        return 0.0;
    // About the first corner, so that far-off coordinates lose no digits: at site coordinates in
    // thousandths of a metre the products of the plain formula lose tens of square millimetres.
    const KDiem& o = ring[0];
    double a = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const KDiem& p = ring[i];
        const KDiem& q = ring[(i + 1) % ring.size()];
        a += (p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y);
    }
    return a / 2;
}

KDiem areaCentroid(const PlanRing& ring) {
    if (ring.empty())
        return {};
    // About the first corner, so that far-off coordinates lose no digits.
    const KDiem& o = ring[0];
    double a = 0.0, cx = 0.0, cy = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const double px = ring[i].x - o.x, py = ring[i].y - o.y;
        const double qx = ring[(i + 1) % ring.size()].x - o.x, qy = ring[(i + 1) % ring.size()].y - o.y;
        const double c = px * qy - qx * py;
        a += c;
        cx += (px + qx) * c;
        cy += (py + qy) * c;
    }
    if (a == 0.0) {
        KDiem m;
        for (const KDiem& p : ring)
            m.x += p.x / static_cast<double>(ring.size()), m.y += p.y / static_cast<double>(ring.size());
        return m;
    }
    return {o.x + cx / (3 * a), o.y + cy / (3 * a), 0.0};
}

bool insideRing(const PlanRing& ring, double x, double y) {
    return DiemTrongDaGiac(ring, static_cast<int>(ring.size()), x, y);
}

double distanceToRing(const PlanRing& ring, double x, double y) {
    double d = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < ring.size(); ++i)
        d = std::min(d, planSegmentDistance(ring[i], ring[(i + 1) % ring.size()], x, y));
    return d;
}

KDiem interiorPoint(const PlanRing& outer, const std::vector<PlanRing>& holes, const KDiem& centroid, double margin) {
    const auto clearOf = [&](const PlanRing& r) { return distanceToRing(r, centroid.x, centroid.y) >= margin; };
    if (insideRing(outer, centroid.x, centroid.y) && clearOf(outer) &&
        std::all_of(holes.begin(), holes.end(),
                    [&](const PlanRing& h) { return !insideRing(h, centroid.x, centroid.y) && clearOf(h); }))
        return centroid;
    // Bands between consecutive corner heights hold no corner: a line through a band's middle crosses
    // every edge it meets cleanly.
    std::vector<double> ys;
    for (const KDiem& p : outer)
        ys.push_back(p.y);
    for (const PlanRing& h : holes)
        for (const KDiem& p : h)
            ys.push_back(p.y);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<std::size_t> bands;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i)
        bands.push_back(i);
    // The band holding the centroid first, then the others from the widest.
    std::stable_sort(bands.begin(), bands.end(), [&](std::size_t a, std::size_t b) {
        const bool ha = centroid.y >= ys[a] && centroid.y < ys[a + 1];
        const bool hb = centroid.y >= ys[b] && centroid.y < ys[b + 1];
        if (ha != hb)
            return ha;
        return ys[a + 1] - ys[a] > ys[b + 1] - ys[b];
    });
    for (std::size_t i : bands) {
        KDiem p;
        if (widestInsideStretch(outer, holes, (ys[i] + ys[i + 1]) / 2, p))
            return p;
    }
    return centroid;
}

PlanRing clipToConvex(const PlanRing& subject, const PlanRing& clip) {
    PlanRing out = subject;
    for (std::size_t i = 0; i < clip.size() && !out.empty(); ++i) {
        const KDiem& a = clip[i];
        const KDiem& b = clip[(i + 1) % clip.size()];
        if (a.x == b.x && a.y == b.y)
            continue;
        out = clipToHalfPlane(out, a, b);
    }
    return out;
}

double overlapArea(const PlanRing& a, const PlanRing& b) {
    if (a.size() < 3 || b.size() < 3)
        return 0.0;
    // Both rings about a corner of their common bounds, so that far-off coordinates lose no digits.
    PlanBox box;
    for (const KDiem& p : a)
        box.add(p);
    for (const KDiem& p : b)
        box.add(p);
    if (!std::isfinite(box.lo[0]) || !std::isfinite(box.lo[1]) || !std::isfinite(box.hi[0]) ||
        !std::isfinite(box.hi[1]))
        return 0.0;
    const auto moved = [&](const PlanRing& r) {
        PlanRing out;
        out.reserve(r.size());
        for (const KDiem& p : r)
            out.push_back({p.x - box.lo[0], p.y - box.lo[1], 0.0});
        return out;
    };
    const PlanRing subject = anticlockwise(moved(a));
    const PlanRing fan = anticlockwise(moved(b));
    // b is the signed sum of the triangles that fan out from its first corner (a point inside b lies in
    // one more anticlockwise triangle than clockwise ones; a point outside in as many of each), so the
    // overlap is the signed sum of a's parts inside those triangles, each clipped by a convex ring. No
    // point is ever judged to lie on an edge or not: the area moves with the corners, and corners that
    // lie on an edge of the other ring, or a little off it, change nothing but the sliver between.
    double sum = 0.0;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        PlanRing triangle = {fan[0], fan[i], fan[i + 1]};
        const double turn = signedArea(triangle);
        if (turn == 0.0)
            continue;
        if (turn < 0)
            std::reverse(triangle.begin(), triangle.end());
        const double part = signedArea(clipToConvex(subject, triangle));
        sum += turn > 0 ? part : -part;
    }
    return std::max(0.0, sum);
}

PlanRing kernelOf(const PlanRing& ring) {
    PlanBox box;
    for (const KDiem& p : ring)
        box.add(p);
    if (ring.size() < 3)
        return {};
    const double w = std::max(box.hi[0] - box.lo[0], box.hi[1] - box.lo[1]) + 1.0;
    PlanRing k = {{box.lo[0] - w, box.lo[1] - w, 0.0},
                  {box.hi[0] + w, box.lo[1] - w, 0.0},
                  {box.hi[0] + w, box.hi[1] + w, 0.0},
                  {box.lo[0] - w, box.hi[1] + w, 0.0}};
    for (std::size_t i = 0; i < ring.size() && !k.empty(); ++i) {
        const KDiem& a = ring[i];
        const KDiem& b = ring[(i + 1) % ring.size()];
        if (a.x == b.x && a.y == b.y)
            continue;
        k = clipToHalfPlane(k, a, b);
    }
    return k;
}

FaceNesting nestFaces(const std::vector<PlanRing>& faces, const std::vector<KDiem>& centroids) {
    constexpr double margin = 1.0; // thousandths of a metre
    const std::size_t n = faces.size();
    FaceNesting out;
    out.parent.assign(n, -1);
    out.matchPoint.resize(n);
    std::vector<double> area(n);
    std::vector<PlanBox> boxes(n);
    std::vector<KDiem> probe(n);
    std::vector<double> extents;
    for (std::size_t i = 0; i < n; ++i) {
        area[i] = std::fabs(signedArea(faces[i]));
        for (const KDiem& p : faces[i])
            boxes[i].add(p);
        probe[i] = interiorPoint(faces[i], {}, centroids[i], margin);
        const double e = std::max(boxes[i].hi[0] - boxes[i].lo[0], boxes[i].hi[1] - boxes[i].lo[1]);
        if (std::isfinite(e) && e > 0)
            extents.push_back(e);
    }
    // Faces filed by the cells of a square grid that their boxes cover; a face covering many cells (or
    // with coordinates that are not finite) is kept apart and tried for every point.
    double side = 1000.0;
    if (!extents.empty()) {
        std::nth_element(extents.begin(), extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2),
                         extents.end());
        side = std::max(extents[extents.size() / 2], 1.0);
    }
    constexpr double maxCells = 64;
    constexpr double limit = 1e9;
    auto cellOf = [&](double v) { return static_cast<std::int64_t>(std::floor(std::clamp(v / side, -limit, limit))); };
    auto key = [](std::int64_t cx, std::int64_t cy) {
        return (static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ull) ^ static_cast<std::uint64_t>(cy);
    };
    std::unordered_map<std::uint64_t, std::vector<int>> cells;
    std::vector<int> everywhere;
    for (std::size_t i = 0; i < n; ++i) {
        const PlanBox& b = boxes[i];
        const bool finite =
            std::isfinite(b.lo[0]) && std::isfinite(b.lo[1]) && std::isfinite(b.hi[0]) && std::isfinite(b.hi[1]);
        const double count = finite ? (std::floor(b.hi[0] / side) - std::floor(b.lo[0] / side) + 1) *
                                          (std::floor(b.hi[1] / side) - std::floor(b.lo[1] / side) + 1)
                                    : maxCells + 1;
        if (!(count <= maxCells)) {
            everywhere.push_back(static_cast<int>(i));
            continue;
        }
        for (std::int64_t cx = cellOf(b.lo[0]); cx <= cellOf(b.hi[0]); ++cx)
            for (std::int64_t cy = cellOf(b.lo[1]); cy <= cellOf(b.hi[1]); ++cy)
                cells[key(cx, cy)].push_back(static_cast<int>(i));
    }
    // The enclosing faces of a face hold every point of it, its probe among them; the direct one is the
    // smallest of them (nested faces are strictly smaller).
    std::vector<std::vector<int>> children(n);
    for (std::size_t i = 0; i < n; ++i) {
        const KDiem& p = probe[i];
        int best = -1;
        auto consider = [&](int j) {
            const std::size_t u = static_cast<std::size_t>(j);
            if (u == i || !(area[u] > area[i]) || !boxes[u].holds(p.x, p.y) || !insideRing(faces[u], p.x, p.y))
                return;
            if (best < 0 || area[u] < area[static_cast<std::size_t>(best)] ||
                (area[u] == area[static_cast<std::size_t>(best)] && j < best))
                best = j;
        };
        if (std::isfinite(p.x) && std::isfinite(p.y)) {
            const auto it = cells.find(key(cellOf(p.x), cellOf(p.y)));
            if (it != cells.end())
                for (int j : it->second)
                    consider(j);
        }
        for (int j : everywhere)
            consider(j);
        out.parent[i] = best;
        if (best >= 0)
            children[static_cast<std::size_t>(best)].push_back(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (children[i].empty()) {
            out.matchPoint[i] = probe[i];
            continue;
        }
        std::vector<PlanRing> holes;
        for (int c : children[i])
            holes.push_back(faces[static_cast<std::size_t>(c)]);
        out.matchPoint[i] = interiorPoint(faces[i], holes, centroids[i], margin);
    }
    return out;
}

} // namespace kp::solver
