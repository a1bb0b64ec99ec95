/*
 * Finds the frame elements that carry each side of a slab panel. The constructor builds two tables
 * from the model, nodes by name and elements by end node, which the other methods only read. An
 * outline is made in stages: corner names become a ring of nodes without repeats, the ring is
 * turned anticlockwise, corners on a straight line are dropped, and each remaining side is walked
 * along collinear elements. The model is held by reference, so it must outlive the object, and its
 * nodes and elements must not be renumbered meanwhile.
 */
#include "analysis/solver/SlabPanelEdges.h"

#include "shared/util/ChuoiSo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kp::solver {

namespace {

// A node of a chain lies within this distance (metres) of the line between the edge's corners: members
// are cut at nodes within the tolerance of their line, and the corners lie within it of that line too.
constexpr double chainTolerance = 2 * geometry::geometricTolerance;
// A chain ends at a node within this distance (metres) of the edge's far corner (nodes closer than that
// are one point to the model).
constexpr double samePointTolerance = geometry::geometricTolerance;
// Corners closer than this (metres) are one corner.
constexpr double cornerTolerance = 1e-9;

struct NodePoint {
    double x, y, z;
};

NodePoint nodePosition(const TNut& n) {
    return {n.x, n.y, n.z};
}

double dot3(const NodePoint& a, const NodePoint& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

NodePoint minus3(const NodePoint& a, const NodePoint& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double norm3(const NodePoint& a) {
    return std::sqrt(dot3(a, a));
}

// True when every corner strictly between corners p and q (indexes into `c`, going forwards round the
// ring) lies within the straightness tolerance of the segment p-q and they follow one another along it;
// `deviation` receives the largest distance from the line relative to its length.
bool straightBetween(const PlanRing& c, std::size_t p, std::size_t q, double& deviation) {
    const std::size_t n = c.size();
    const double dx = c[q].x - c[p].x, dy = c[q].y - c[p].y;
    const double chord = std::hypot(dx, dy);
    // Written as a negated comparison so that a NaN length is refused as well as a zero one.
    if (!(chord > cornerTolerance))
        return false;
    const double ux = dx / chord, uy = dy / chord;
    // On a 10 m chord the ratio allows 0.005 m; the floor applies where it is the larger of the
    // two.
    const double tolerance = std::max(straightCornerRatio * chord, straightCornerFloor);
    double last = 0.0, worst = 0.0;
    for (std::size_t v = (p + 1) % n; v != q; v = (v + 1) % n) {
        const double rx = c[v].x - c[p].x, ry = c[v].y - c[p].y;
        const double along = rx * ux + ry * uy;
        // The cross product with a unit vector is the distance from the line.
        const double off = std::fabs(rx * uy - ry * ux);
        // Positions must rise strictly between 0 and the chord length, so a ring that folds back
        // on itself does not count as straight.
        if (off > tolerance || !(along > last) || !(along < chord))
            return false;
        last = along;
        worst = std::max(worst, off);
    }
    // Relative deviation makes corners with different neighbours comparable: 2 mm off an 8 m line
    // (0.00025) is straighter than 2 mm off a 4 m line (0.0005).
    deviation = worst / chord;
    return true;
}

} // namespace

SlabPanelEdges::SlabPanelEdges(const AnalysisModel& model) : m_model(model) {
    // Counting down lets the lowest index overwrite the others: if nodes 3 and 9 share a name, the
    // name leads to node 3.
    for (int n = model.nodeCount(); n >= 1; --n)
        m_nodeByName[model.DsNut[static_cast<std::size_t>(n)].Ten] = n;
    m_elementsAt.resize(static_cast<std::size_t>(model.nodeCount()) + 1);
    for (int p = 1; p <= model.elementCount(); ++p) {
        const TPtThanh& e = model.DsPhanTu[static_cast<std::size_t>(p)];
        // Elements with an end outside the node list, or with both ends at one node, are left out,
        // so the indexes that `chain` takes from this table are valid.
        if (e.Nutd < 1 || e.Nutc < 1 || e.Nutd > model.nodeCount() || e.Nutc > model.nodeCount() || e.Nutd == e.Nutc)
            continue;
        m_elementsAt[static_cast<std::size_t>(e.Nutd)].push_back(p);
        m_elementsAt[static_cast<std::size_t>(e.Nutc)].push_back(p);
    }
}

int SlabPanelEdges::nodeIndex(int name) const {
    const auto it = m_nodeByName.find(name);
    return it == m_nodeByName.end() ? -1 : it->second;
}

std::string SlabPanelEdges::name(const TShell& panel) const {
    std::vector<int> corners = panel.DinhSan;
    if (corners.size() > 1 && corners.front() == corners.back())
        corners.pop_back();
    std::string text = "ô sàn " + std::to_string(panel.Ten);
    if (!corners.empty()) {
        const int first = nodeIndex(corners.front());
        if (first > 0)
            text += " ở cao độ " + formatNumber(m_model.DsNut[static_cast<std::size_t>(first)].z) + " m";
        text += " (các nút ";
        for (std::size_t j = 0; j < corners.size(); ++j)
            text += (j ? ", " : "") + std::to_string(corners[j]);
        text += ")";
    }
    return text;
}

// Walks from node to node, at each one taking the element whose far end lies on the line and is
// the nearest one ahead. A step once taken is not undone. Steps are appended as they are found, so
// after a false result `steps` may hold the part walked so far.
bool SlabPanelEdges::chain(int from, int to, std::vector<std::pair<int, int>>& steps) const {
    const NodePoint A = nodePosition(m_model.DsNut[static_cast<std::size_t>(from)]);
    const NodePoint B = nodePosition(m_model.DsNut[static_cast<std::size_t>(to)]);
    const NodePoint d = minus3(B, A);
    const double len = norm3(d);
    if (!(len > samePointTolerance))
        return false;
    const NodePoint u{d.x / len, d.y / len, d.z / len};
    int current = from;
    double reached = 0.0;
    // `reached` rises strictly with each step, so no element can be used twice; the bound merely
    // guarantees an end.
    for (int guard = 0; guard <= m_model.elementCount(); ++guard) {
        // Another node at the same place as `to` also ends the chain, so the last step need not
        // name `to` itself.
        if (current == to ||
            norm3(minus3(nodePosition(m_model.DsNut[static_cast<std::size_t>(current)]), B)) <= samePointTolerance)
            return true;
        // The next node along the line: the nearest one ahead that an element of this node reaches.
        int bestElement = -1, bestNode = -1;
        double bestAlong = std::numeric_limits<double>::infinity();
        for (int p : m_elementsAt[static_cast<std::size_t>(current)]) {
            const TPtThanh& e = m_model.DsPhanTu[static_cast<std::size_t>(p)];
            const int other = e.Nutd == current ? e.Nutc : e.Nutd;
            const NodePoint r = minus3(nodePosition(m_model.DsNut[static_cast<std::size_t>(other)]), A);
            // Measured from A and not from the current node, so small offsets do not add up along
            // the chain.
            const double along = dot3(r, u);
            const NodePoint off{r.x - along * u.x, r.y - along * u.y, r.z - along * u.z};
            // The far end must lie close to the line in space, ahead of the point reached and not
            // beyond the far corner; a member that overshoots the corner is passed over.
            if (norm3(off) > chainTolerance || !(along > reached) || along > len + chainTolerance)
                continue;
            // The strict comparison and the ascending element lists let the lowest-numbered of two
            // equally near elements win.
            if (along < bestAlong) {
                bestAlong = along;
                bestElement = p;
                bestNode = other;
            }
        }
        if (bestElement < 0)
            return false;
        steps.push_back({bestElement, bestNode});
        current = bestNode;
        reached = bestAlong;
    }
    return false;
}

// `out` is emptied at the start; corners and area are set only on success, while edges finished
// before a failure stay in it.
bool SlabPanelEdges::outline(const TShell& panel, PanelOutline& out, std::string& why) const {
    out = {};
    std::vector<int> names = panel.DinhSan;
    if (names.size() > 1 && names.front() == names.back())
        names.pop_back();
    std::vector<int> nodes;
    PlanRing c;
    for (int name : names) {
        const int n = nodeIndex(name);
        if (n < 1) {
            why = "nút " + std::to_string(name) + " ở góc ô không có trong sơ đồ";
            return false;
        }
        const TNut& node = m_model.DsNut[static_cast<std::size_t>(n)];
        // Consecutive corners at one point are one corner.
        if (!c.empty() && std::hypot(node.x - c.back().x, node.y - c.back().y) <= cornerTolerance)
            continue;
        nodes.push_back(n);
        // The ring is flat: edges are measured in plan, whereas `chain` follows the nodes in
        // space.
        c.push_back({node.x, node.y, 0.0});
    }
    // The same test across the closing of the ring. Nodes and points are removed together, so
    // nodes[k] remains the node of c[k].
    while (c.size() > 1 && std::hypot(c.front().x - c.back().x, c.front().y - c.back().y) <= cornerTolerance) {
        nodes.pop_back();
        c.pop_back();
    }
    const double area = signedArea(c);
    // The negated comparison also catches a NaN area.
    if (c.size() < 3 || !(std::fabs(area) > 0.0) || !std::isfinite(area)) {
        why = "ô không có diện tích";
        return false;
    }
    // A negative area means a clockwise ring; both lists are reversed so that they still match.
    if (area < 0) {
        std::reverse(c.begin(), c.end());
        std::reverse(nodes.begin(), nodes.end());
    }
    const std::size_t n = c.size();

    // True corners: the corner whose removal leaves the straightest line goes first, as long as one can.
    std::vector<char> keep(n, 1);
    std::size_t kept = n;
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero. The loop
    // ends because at least three corners are kept.
    auto prevKept = [&](std::size_t i) {
        do
            i = (i + n - 1) % n;
        while (!keep[i]);
        return i;
    };
    auto nextKept = [&](std::size_t i) {
        do
            i = (i + 1) % n;
        while (!keep[i]);
        return i;
    };
    // One corner goes per round, and the rest are measured again against their new neighbours.
    // straightBetween also checks the corners already dropped in between, so small deviations
    // cannot build up into a bend. With (0,0), (3,0), (6,0) and (6,6), only (3,0) can go.
    while (kept > 3) {
        std::size_t best = n;
        double bestDeviation = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < n; ++i) {
            double deviation = 0.0;
            if (keep[i] && straightBetween(c, prevKept(i), nextKept(i), deviation) && deviation < bestDeviation) {
                best = i;
                bestDeviation = deviation;
            }
        }
        if (best == n)
            break;
        keep[best] = 0;
        --kept;
    }
    std::size_t first = 0;
    while (!keep[first])
        ++first;

    // The edges from true corner to true corner, each carried by the chains of its stretches.
    std::size_t i = first;
    // The test stands at the end because `i` equals `first` on entry.
    do {
        const std::size_t j = nextKept(i);
        PanelEdge edge;
        edge.start = c[i];
        edge.end = c[j];
        edge.startNode = nodes[i];
        edge.endNode = nodes[j];
        edge.length = std::hypot(c[j].x - c[i].x, c[j].y - c[i].y);
        const double ux = (c[j].x - c[i].x) / edge.length, uy = (c[j].y - c[i].y) / edge.length;
        // The clamp keeps nodes that lie slightly past a corner, within tolerance, from giving
        // positions outside the edge.
        auto along = [&](int node) {
            const TNut& p = m_model.DsNut[static_cast<std::size_t>(node)];
            return std::clamp((p.x - c[i].x) * ux + (p.y - c[i].y) * uy, 0.0, edge.length);
        };
        // Dropped corners are still nodes that the support has to pass through, so each stretch
        // between neighbouring ring corners needs a chain of its own.
        for (std::size_t v = i; v != j; v = (v + 1) % n) {
            const std::size_t w = (v + 1) % n;
            std::vector<std::pair<int, int>> steps;
            if (!chain(nodes[v], nodes[w], steps)) {
                why = "không có thanh nào đỡ cạnh từ nút " +
                      std::to_string(m_model.DsNut[static_cast<std::size_t>(nodes[v])].Ten) + " đến nút " +
                      std::to_string(m_model.DsNut[static_cast<std::size_t>(nodes[w])].Ten);
                return false;
            }
            int at = nodes[v];
            for (const auto& [element, next] : steps) {
                const TPtThanh& e = m_model.DsPhanTu[static_cast<std::size_t>(element)];
                EdgePiece piece;
                piece.element = element;
                piece.from = along(at);
                piece.to = along(next);
                // The element is walked from `at` to `next`; if it starts at `next`, its own
                // direction is opposite to the edge's.
                piece.reversed = e.Nutd == next;
                // Length in space, which exceeds the plan span on a slope: 4 m in plan with a 3 m
                // rise gives 5 m.
                piece.length = norm3(minus3(nodePosition(m_model.DsNut[static_cast<std::size_t>(e.Nutc)]),
                                            nodePosition(m_model.DsNut[static_cast<std::size_t>(e.Nutd)])));
                // Pieces that clamping has shrunk to nothing are dropped, which keeps `from` below
                // `to`.
                if (piece.to > piece.from)
                    edge.pieces.push_back(piece);
                at = next;
            }
        }
        out.edges.push_back(std::move(edge));
        i = j;
    } while (i != first);
    // Moved only now, because the edges above are computed from `c`. The ring still includes the
    // corners that were dropped as straight.
    out.corners = std::move(c);
    out.area = std::fabs(area);
    return true;
}

} // namespace kp::solver
