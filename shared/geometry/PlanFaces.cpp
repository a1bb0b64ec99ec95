/*
 * Cuts plan lines at the points on them and where they cross, traces the regions the pieces
 * enclose, and measures or insets the rings found. cutPlanLines comes first, because boundedFaces
 * looks for no crossings of its own; the points and pieces of a PlanCut can be handed to it as
 * they are. A ring is a list of indexes into the point vector it was traced from, so ringArea,
 * ringCentroid and insetRing need that same vector. Nothing is kept between calls, and PointCells
 * lives within one call of cutPlanLines, where it narrows the search for near points before exact
 * distances decide.
 */
#include "shared/geometry/PlanFaces.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <unordered_map>

namespace kp::geometry {

namespace {

double dist(const PlanPoint& a, const PlanPoint& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// A loop of points counts as a face when its area is above this share of its squared perimeter: an
// out-and-back along a hanging edge has none.
constexpr double flatLoop = 1e-12;

// The modulo joins the last point back to the first, so the ring is given without its closing
// repeat.
double loopPerimeter(const std::vector<PlanPoint>& points, const std::vector<int>& ring) {
    double s = 0.0;
    for (std::size_t k = 0; k < ring.size(); ++k)
        s += dist(points[static_cast<std::size_t>(ring[k])],
                  points[static_cast<std::size_t>(ring[(k + 1) % ring.size()])]);
    return s;
}

// The loops of a closed walk that may pass a point more than once: each time the walk comes back to a
// point it passed, the stretch between is a loop of its own.
void splitLoops(const std::vector<int>& walk, std::vector<std::vector<int>>& loops) {
    // `stack` is the path not yet closed and `at` the place of each of its points in it; the two
    // must change together. The walk 0, 1, 4, 1, 2, 3 gives the loop {1, 4} when 1 comes back,
    // then {0, 1, 2, 3} at the end.
    std::vector<int> stack;
    std::unordered_map<int, std::size_t> at;
    for (int v : walk) {
        const auto it = at.find(v);
        if (it == at.end()) {
            at.emplace(v, stack.size());
            stack.push_back(v);
            continue;
        }
        const std::size_t p = it->second;
        loops.emplace_back(stack.begin() + static_cast<std::ptrdiff_t>(p), stack.end());
        // The points after the repeated one leave the path with their loop, so meeting one of them
        // again later starts afresh and does not count as a return. The repeated point itself
        // stays, as the walk goes on from it.
        for (std::size_t k = p + 1; k < stack.size(); ++k)
            at.erase(stack[k]);
        stack.resize(p + 1);
    }
    loops.push_back(std::move(stack));
}

// Points filed on square cells, for the searches of points near a point.
class PointCells {
public:
    // A side that is zero, negative or not finite would make the division in cell() meaningless,
    // so 1 takes its place. The side has to be at least the search distance of the caller, since
    // around() looks one cell to each side.
    explicit PointCells(double side) : m_side(side > 0.0 && std::isfinite(side) ? side : 1.0) {}
    void add(const PlanPoint& p, int item) { m_cells[key(cell(p.x), cell(p.y))].push_back(item); }
    // Hands over candidates from the 3 x 3 cells round p, some of them farther away than one side;
    // the caller must test the real distance.
    template <class F> void around(const PlanPoint& p, F&& f) const {
        const std::int64_t cx = cell(p.x), cy = cell(p.y);
        for (std::int64_t a = cx - 1; a <= cx + 1; ++a)
            for (std::int64_t b = cy - 1; b <= cy + 1; ++b) {
                const auto it = m_cells.find(key(a, b));
                if (it != m_cells.end())
                    for (int item : it->second)
                        f(item);
            }
    }

private:
    // Converting a double beyond the range of a 64-bit integer is undefined, so far-off values are
    // held at 1e15 cells either way, which also leaves room for the neighbours at plus and minus
    // one. The negated tests send a NaN to the lowest cell.
    std::int64_t cell(double v) const {
        const double c = std::floor(v / m_side);
        if (!(c > -1e15))
            return -1000000000000000;
        if (!(c < 1e15))
            return 1000000000000000;
        return static_cast<std::int64_t>(c);
    }
    static std::uint64_t key(std::int64_t a, std::int64_t b) {
        std::uint64_t h = static_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15ULL;
        h ^= static_cast<std::uint64_t>(b) + 0x7F4A7C159E3779B9ULL + (h << 6) + (h >> 2);
        return h;
    }
    double m_side;
    std::unordered_map<std::uint64_t, std::vector<int>> m_cells; // a shared key only merges candidates
};

} // namespace

double planLineDistance(const PlanPoint& a, const PlanPoint& b, const PlanPoint& p) {
    const double L = dist(a, b);
    if (!(L > 0.0))
        return dist(a, p);
    // The cross product is twice the area of the triangle a, b, p, so dividing by the base L
    // leaves its height. For a (0, 0), b (4, 0) and p (1, 3) it is 12 / 4 = 3.
    return std::abs((p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x)) / L;
}

bool planInside(const PlanPoint& a, const PlanPoint& b, const PlanPoint& p, double tol) {
    const double L = dist(a, b);
    if (!(L > 2.0 * tol))
        return false;
    if (!(planLineDistance(a, b, p) < tol))
        return false;
    // Projection of p on the direction from a to b, as a length from a. It has to fall between 0
    // and L, because planLineDistance measures to the endless line and would also accept points
    // beyond the ends.
    const double along = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / L;
    return along > 0.0 && along < L && dist(a, p) >= tol && dist(b, p) >= tol;
}

std::vector<std::vector<int>> boundedFaces(const std::vector<PlanPoint>& points,
                                           const std::vector<std::pair<int, int>>& edges) {
    // Edges once each, in order of first appearance; none from a point to itself or to a point at the
    // same place (no direction).
    std::vector<std::pair<int, int>> e;
    {
        // Edges already taken, by their two indexes packed into one number, the smaller in the
        // upper half: (2, 5) and (5, 2) give the same key, so the second is dropped whichever way
        // it runs.
        std::unordered_map<std::uint64_t, char> seen;
        const auto n = static_cast<int>(points.size());
        for (auto [a, b] : edges) {
            if (a == b || a < 0 || b < 0 || a >= n || b >= n)
                continue;
            const PlanPoint& p = points[static_cast<std::size_t>(a)];
            const PlanPoint& q = points[static_cast<std::size_t>(b)];
            if (!(dist(p, q) > 0.0))
                continue;
            const std::uint64_t key =
                (static_cast<std::uint64_t>(std::min(a, b)) << 32) | static_cast<std::uint32_t>(std::max(a, b));
            if (seen.emplace(key, 1).second)
                e.push_back({a, b});
        }
    }
    // Half-edge 2k runs along edge k from its first point, 2k + 1 back. Each point's outgoing half-edges
    // in anticlockwise order of direction.
    const std::size_t H = 2 * e.size();
    auto from = [&](std::size_t h) { return h % 2 == 0 ? e[h / 2].first : e[h / 2].second; };
    auto to = [&](std::size_t h) { return h % 2 == 0 ? e[h / 2].second : e[h / 2].first; };
    std::unordered_map<int, std::vector<std::size_t>> out;
    for (std::size_t h = 0; h < H; ++h)
        out[from(h)].push_back(h);
    // Directions are worked out once per half-edge, ahead of the sorting, and `rank` then gives
    // the place of a half-edge in its point's list without a search.
    std::vector<double> angle(H);
    for (std::size_t h = 0; h < H; ++h) {
        const PlanPoint& p = points[static_cast<std::size_t>(from(h))];
        const PlanPoint& q = points[static_cast<std::size_t>(to(h))];
        angle[h] = std::atan2(q.y - p.y, q.x - p.x);
    }
    std::vector<std::size_t> rank(H);
    for (auto& [v, list] : out) {
        std::stable_sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) { return angle[a] < angle[b]; });
        for (std::size_t k = 0; k < list.size(); ++k)
            rank[list[k]] = k;
    }
    // The face on the left of a half-edge u -> v goes on along the half-edge leaving v next clockwise
    // from the way back to u.
    auto next = [&](std::size_t h) {
        // Flipping the lowest bit gives the same edge run the other way, which leaves the point
        // where h arrives and is therefore in that point's list. At a free end the list holds that
        // one half-edge, so the walk turns round and comes back along the edge.
        const std::size_t back = h ^ 1u;
        const std::vector<std::size_t>& list = out[to(h)];
        const std::size_t k = rank[back];
        return list[(k + list.size() - 1) % list.size()];
    };
    std::vector<char> used(H, 0);
    std::vector<std::vector<int>> faces;
    std::vector<std::vector<int>> loops;
    for (std::size_t h0 = 0; h0 < H; ++h0) {
        if (used[h0])
            continue;
        std::vector<int> walk;
        // Each half-edge has one successor and one predecessor under next(), so the walk can first
        // meet a used half-edge at h0 itself, and it is closed there. An edge is walked twice in
        // all, once for each side.
        for (std::size_t h = h0; !used[h]; h = next(h)) {
            used[h] = 1;
            walk.push_back(from(h));
        }
        loops.clear();
        splitLoops(walk, loops);
        for (std::vector<int>& loop : loops) {
            // A hanging edge walked out and back leaves a loop of two points, which encloses
            // nothing.
            if (loop.size() < 3)
                continue;
            const double area = ringArea(points, loop);
            const double perimeter = loopPerimeter(points, loop);
            // The area is signed, so this also drops the clockwise loops, such as the one round
            // the outside of a frame. Measuring against the squared perimeter makes the test
            // independent of the length unit.
            if (area > flatLoop * perimeter * perimeter)
                faces.push_back(std::move(loop));
        }
    }
    return faces;
}

PlanCut cutPlanLines(std::vector<PlanPoint> points, const std::vector<std::pair<int, int>>& lines, double tol) {
    PlanCut cut;
    const auto n = static_cast<int>(points.size());
    // A point within the tolerance of an earlier one stands for it.
    std::vector<int> rep(static_cast<std::size_t>(n));
    {
        // Holds just the points that stand for themselves, so standing in is not passed along a
        // chain. With a tolerance of 2 and points at x = 0, 1.5 and 3, the second is replaced by
        // the first, while the third stays, being 3 away from the first.
        PointCells same(tol);
        for (int k = 0; k < n; ++k) {
            const PlanPoint& p = points[static_cast<std::size_t>(k)];
            int r = k;
            same.around(p, [&](int j) {
                if (j < r && dist(points[static_cast<std::size_t>(j)], p) < tol)
                    r = j;
            });
            rep[static_cast<std::size_t>(k)] = r;
            if (r == k)
                same.add(p, k);
        }
    }
    // A line kept for cutting: its end points after replacement and its box grown by the tolerance
    // on every side, so that a box test cannot lose a point or crossing within the tolerance.
    struct Line {
        int a, b;
        double x0, x1, y0, y1;
    };
    std::vector<Line> ls;
    // Place of each kept line in `lines`. Skipped lines make the two numberings differ, and
    // lineOfPiece has to name the caller's.
    std::vector<int> lineIndex;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto [a, b] = lines[i];
        if (a < 0 || b < 0 || a >= n || b >= n)
            continue;
        a = rep[static_cast<std::size_t>(a)];
        b = rep[static_cast<std::size_t>(b)];
        if (a == b)
            continue;
        const PlanPoint& p = points[static_cast<std::size_t>(a)];
        const PlanPoint& q = points[static_cast<std::size_t>(b)];
        if (!(dist(p, q) > 2.0 * tol))
            continue; // shorter than the tolerance: no direction to cut along
        ls.push_back({a, b, std::min(p.x, q.x) - tol, std::max(p.x, q.x) + tol, std::min(p.y, q.y) - tol,
                      std::max(p.y, q.y) + tol});
        lineIndex.push_back(static_cast<int>(i));
    }
    // Crossings, in the order of the pairs (i < j) met by a sweep along x.
    PointCells near(4.0 * tol);
    // Cells of four tolerances match the widest distance tried when a crossing is snapped below.
    // Points replaced by an earlier one are left out, so a crossing cannot snap to them.
    for (int k = 0; k < n; ++k)
        if (rep[static_cast<std::size_t>(k)] == k)
            near.add(points[static_cast<std::size_t>(k)], k);
    std::vector<std::size_t> byX(ls.size());
    std::iota(byX.begin(), byX.end(), std::size_t{0});
    std::sort(byX.begin(), byX.end(), [&](std::size_t a, std::size_t b) { return ls[a].x0 < ls[b].x0; });
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    // With the lines sorted by left edge, the first one starting beyond the right edge of the
    // current line ends the inner loop, as the later ones start no further left.
    for (std::size_t s = 0; s < byX.size(); ++s)
        for (std::size_t t = s + 1; t < byX.size() && ls[byX[t]].x0 <= ls[byX[s]].x1; ++t) {
            const Line& A = ls[byX[s]];
            const Line& B = ls[byX[t]];
            if (B.y0 > A.y1 || A.y0 > B.y1)
                continue;
            pairs.push_back({std::min(byX[s], byX[t]), std::max(byX[s], byX[t])});
        }
    // The order matters: a crossing added for one pair can be snapped to by the next. Sorting
    // makes the result follow the order of the lines given and not that of the sweep.
    std::sort(pairs.begin(), pairs.end());
    for (const auto& [i, j] : pairs) {
        const Line& A = ls[i];
        const Line& B = ls[j];
        // Copies, not references: push_back at the end of this loop may move the vector's storage.
        const PlanPoint P1 = points[static_cast<std::size_t>(A.a)], P2 = points[static_cast<std::size_t>(A.b)];
        const PlanPoint P3 = points[static_cast<std::size_t>(B.a)], P4 = points[static_cast<std::size_t>(B.b)];
        const double d1x = P2.x - P1.x, d1y = P2.y - P1.y, d2x = P4.x - P3.x, d2y = P4.y - P3.y;
        const double L1 = std::hypot(d1x, d1y), L2 = std::hypot(d2x, d2y);
        const double det = d1x * d2y - d1y * d2x;
        if (!(std::abs(det) > 1e-12 * L1 * L2))
            continue; // parallel: where they overlap, each is cut at the other's ends by the point rule
        const double rx = P3.x - P1.x, ry = P3.y - P1.y;
        // Solves P1 + s·d1 = P3 + u·d2, with s and u as shares of the two lengths. For (0, 0)-(4,
        // 0) and (1, -1)-(1, 1), det is 8, s = 2 / 8 = 0.25 and u = 4 / 8 = 0.5, which puts the
        // crossing at (1, 0).
        const double s = (rx * d2y - ry * d2x) / det;
        const double u = (rx * d1y - ry * d1x) / det;
        // A crossing may lie past an end by up to the tolerance; dividing by the length turns that
        // distance into a share of the line.
        if (s < -tol / L1 || s > 1.0 + tol / L1 || u < -tol / L2 || u > 1.0 + tol / L2)
            continue;
        const PlanPoint p{P1.x + s * d1x, P1.y + s * d1y};
        bool snapped = false;
        near.around(p, [&](int k) {
            if (snapped)
                return;
            const PlanPoint& q = points[static_cast<std::size_t>(k)];
            const double d = dist(q, p);
            // The second case serves lines meeting at a shallow angle, where a node close to both
            // can be more than the tolerance from their exact crossing. Nothing is recorded on a
            // snap: the node is near both lines, so the cutting below finds it by planInside.
            snapped =
                d < tol || (d < 4.0 * tol && planLineDistance(P1, P2, q) < tol && planLineDistance(P3, P4, q) < tol);
        });
        if (snapped)
            continue;
        // The index is taken before push_back, when the size is still the place the new point will
        // get.
        near.add(p, static_cast<int>(points.size()));
        points.push_back(p);
    }
    // Each line cut at the points inside it, ordered along it; a point within the tolerance of the one
    // before it stands for the same place and is passed over.
    std::vector<std::size_t> byXPoints(points.size()), byYPoints(points.size());
    std::iota(byXPoints.begin(), byXPoints.end(), std::size_t{0});
    std::iota(byYPoints.begin(), byYPoints.end(), std::size_t{0});
    std::stable_sort(byXPoints.begin(), byXPoints.end(),
                     [&](std::size_t a, std::size_t b) { return points[a].x < points[b].x; });
    std::stable_sort(byYPoints.begin(), byYPoints.end(),
                     [&](std::size_t a, std::size_t b) { return points[a].y < points[b].y; });
    std::vector<std::pair<double, int>> inside;
    for (std::size_t i = 0; i < ls.size(); ++i) {
        const Line& l = ls[i];
        // References will do here, as no more points are added.
        const PlanPoint& A = points[static_cast<std::size_t>(l.a)];
        const PlanPoint& B = points[static_cast<std::size_t>(l.b)];
        const double L = dist(A, B);
        inside.clear();
        auto test = [&](std::size_t k) {
            if (k < rep.size() && rep[k] != static_cast<int>(k))
                return;
            const PlanPoint& p = points[k];
            if (p.y < l.y0 || p.y > l.y1 || p.x < l.x0 || p.x > l.x1)
                return;
            if (static_cast<int>(k) != l.a && static_cast<int>(k) != l.b && planInside(A, B, p, tol))
                inside.push_back({((p.x - A.x) * (B.x - A.x) + (p.y - A.y) * (B.y - A.y)) / L, static_cast<int>(k)});
        };
        // The points of the narrower of the line's two strips along x and y.
        if (l.x1 - l.x0 <= l.y1 - l.y0) {
            // For an upright line the x strip is two tolerances wide while the y strip spans its
            // whole length, so far fewer points get the full test.
            auto lo = std::lower_bound(byXPoints.begin(), byXPoints.end(), l.x0,
                                       [&](std::size_t k, double v) { return points[k].x < v; });
            for (; lo != byXPoints.end() && points[*lo].x <= l.x1; ++lo)
                test(*lo);
        } else {
            auto lo = std::lower_bound(byYPoints.begin(), byYPoints.end(), l.y0,
                                       [&](std::size_t k, double v) { return points[k].y < v; });
            for (; lo != byYPoints.end() && points[*lo].y <= l.y1; ++lo)
                test(*lo);
        }
        std::sort(inside.begin(), inside.end());
        // Each piece starts where the last one ended. A line from 0 to 1 with points 5 and 6
        // inside it, in that order, gives {0, 5}, {5, 6} and {6, 1}, all three with the same line
        // index.
        int prev = l.a;
        for (const auto& [along, k] : inside) {
            if (dist(points[static_cast<std::size_t>(prev)], points[static_cast<std::size_t>(k)]) < tol)
                continue;
            cut.pieces.push_back({prev, k});
            cut.lineOfPiece.push_back(lineIndex[i]);
            prev = k;
        }
        // The closing piece is added even when nothing was inside, so an uncut line comes out
        // whole. planInside keeps cuts at least the tolerance from l.b, so this piece is not a
        // sliver.
        cut.pieces.push_back({prev, l.b});
        cut.lineOfPiece.push_back(lineIndex[i]);
    }
    cut.points = std::move(points);
    return cut;
}

double ringArea(const std::vector<PlanPoint>& points, const std::vector<int>& ring) {
    if (ring.empty())
        return 0.0;
    // Taken about the first corner, which keeps far-off coordinates from swamping the sum.
    const PlanPoint o = points[static_cast<std::size_t>(ring[0])];
    double a2 = 0.0;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const PlanPoint& p = points[static_cast<std::size_t>(ring[k])];
        const PlanPoint& q = points[static_cast<std::size_t>(ring[(k + 1) % ring.size()])];
        // Twice the signed area of the triangle o, p, q. For a square with corners (10, 10) and
        // (12, 12) the four terms are 0, 4, 4 and 0, so the area is 8 / 2 = 4.
        a2 += (p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y);
    }
    return a2 / 2.0;
}

PlanPoint ringCentroid(const std::vector<PlanPoint>& points, const std::vector<int>& ring) {
    if (ring.empty())
        return {};
    const PlanPoint o = points[static_cast<std::size_t>(ring[0])];
    double a2 = 0.0, sx = 0.0, sy = 0.0;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const PlanPoint& P = points[static_cast<std::size_t>(ring[k])];
        const PlanPoint& Q = points[static_cast<std::size_t>(ring[(k + 1) % ring.size()])];
        const double px = P.x - o.x, py = P.y - o.y, qx = Q.x - o.x, qy = Q.y - o.y;
        const double c = px * qy - qx * py;
        a2 += c;
        sx += (px + qx) * c;
        sy += (py + qy) * c;
    }
    // A ring without area would divide by zero, so its first corner is returned instead.
    if (a2 == 0.0)
        return o;
    // The divisor is six times the area, that is 3·a2. The sign of a2 is in the sums as well and
    // cancels, so a clockwise ring gives the same centroid.
    return {o.x + sx / (3.0 * a2), o.y + sy / (3.0 * a2)};
}

std::vector<PlanPoint> insetRing(const std::vector<PlanPoint>& points, const std::vector<int>& ring, double inset) {
    const std::size_t n = ring.size();
    std::vector<PlanPoint> out(n);
    // Takes indexes past the end round to the start; the corner before k is asked for as k + n - 1
    // because an unsigned k - 1 would wrap at 0.
    auto at = [&](std::size_t k) { return points[static_cast<std::size_t>(ring[k % n])]; };
    for (std::size_t k = 0; k < n; ++k) {
        const PlanPoint P = at(k + n - 1), Q = at(k), R = at(k + 1);
        const double ax = Q.x - P.x, ay = Q.y - P.y, bx = R.x - Q.x, by = R.y - Q.y;
        const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
        // A side of no length has no normal, so the corner stays where it is. The output keeps one
        // point per ring corner, in the same order.
        if (!(la > 0.0) || !(lb > 0.0)) {
            out[k] = Q;
            continue;
        }
        // Inward (left) normals of the two sides.
        const double nax = -ay / la, nay = ax / la, nbx = -by / lb, nby = bx / lb;
        const double cross = (ax * by - ay * bx) / (la * lb);
        // `cross` is the sine of the turn at Q. Near zero the moved sides are almost parallel and
        // their meeting point is unreliable or far away, so Q is simply shifted along the first
        // side's normal.
        if (std::abs(cross) < 1e-6) {
            out[k] = {Q.x + inset * nax, Q.y + inset * nay};
            continue;
        }
        // Q + inset·na + s·a = Q + inset·nb + t·b, solved for s.
        const double rx = inset * (nbx - nax), ry = inset * (nby - nay);
        // With P (0, 0), Q (2, 0), R (2, 2) and an inset of 0.5, r is (-0.5, -0.5) and s = -1 / 4
        // = -0.25, so the corner moves to (1.5, 0.5).
        const double s = (rx * by - ry * bx) / (ax * by - ay * bx);
        out[k] = {Q.x + inset * nax + s * ax, Q.y + inset * nay + s * ay};
    }
    return out;
}

} // namespace kp::geometry
