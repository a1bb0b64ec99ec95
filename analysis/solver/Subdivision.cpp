#include "analysis/solver/Subdivision.h"

#include "analysis/solver/PlanPolygon.h"
#include "shared/geometry/PlanFaces.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/Workers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

namespace kp::solver {

namespace {

constexpr double tol = subdivisionTolerance;
// Two projected directions count as parallel when the sine of their angle is below this.
constexpr double parallelSine = 1e-9;
// Plan coordinates handed to the polygon finder: thousandths of a metre.
constexpr double finderScale = 1000.0;
// The tolerance in those thousandths.
constexpr double finderTolerance = tol * finderScale;

Diem3 nodePoint(const AnalysisModel& m, int index) {
    const TNut& n = m.DsNut[static_cast<std::size_t>(index)];
    return {n.x, n.y, n.z};
}

double distance(const Diem3& a, const Diem3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

bool samePoint(const Diem3& a, const Diem3& b) {
    return std::abs(a.x - b.x) < tol && std::abs(a.y - b.y) < tol && std::abs(a.z - b.z) < tol;
}

bool onSegment(const Diem3& p, const Diem3& s, const Diem3& e) {
    return std::abs(distance(p, s) + distance(p, e) - distance(s, e)) < tol;
}

double coord(const Diem3& p, int axis) {
    return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
}

// Distance from p to the line through s and e (s and e apart).
double lineDistance(const Diem3& s, const Diem3& e, const Diem3& p) {
    const Diem3 d{e.x - s.x, e.y - s.y, e.z - s.z};
    const Diem3 r{p.x - s.x, p.y - s.y, p.z - s.z};
    const Diem3 c{r.y * d.z - r.z * d.y, r.z * d.x - r.x * d.z, r.x * d.y - r.y * d.x};
    return std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z) / std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

struct Segment {
    Diem3 s, e;
};

// How far from a crossing a node may lie and still stand for it, when it lies on both lines.
constexpr double snapReach = 4.0 * tol;

// True when `node` stands for the crossing p of the members a and b: it lies within the tolerance of p,
// or near p within the tolerance of both members' lines. Such a node cuts both members already (or ends
// them), so the crossing needs no node of its own: with coordinates rounded to the millimetre, a node
// where two beams cross lies up to about a millimetre off the crossing of their lines, and a second node
// there would cut each beam twice.
bool standsFor(const Diem3& node, const Diem3& p, const Segment& a, const Segment& b) {
    const double d = distance(node, p);
    if (d < tol)
        return true;
    return d < snapReach && DiemTrenDuongThang(a.s, a.e, node) && DiemTrenDuongThang(b.s, b.e, node);
}

// True when node P lies on the member S-E between its ends: within the tolerance of its line, its foot
// strictly between the ends and P not within the tolerance of either end (a piece of (nearly) zero length).
bool insideMember(const Diem3& S, const Diem3& E, const Diem3& P) {
    if (!DiemTrenDuongThang(S, E, P))
        return false;
    const double along = (P.x - S.x) * (E.x - S.x) + (P.y - S.y) * (E.y - S.y) + (P.z - S.z) * (E.z - S.z);
    const double L2 = (E.x - S.x) * (E.x - S.x) + (E.y - S.y) * (E.y - S.y) + (E.z - S.z) * (E.z - S.z);
    return along > 0.0 && along < L2 && distance(P, S) >= tol && distance(P, E) >= tol;
}

// Cell coordinates of a uniform grid; far-out or non-finite coordinates are clamped, which only puts
// more candidates in a cell (every candidate is still tested exactly).
using Cell = std::array<std::int64_t, 3>;

std::int64_t cellIndex(double v, double side) {
    constexpr double limit = 1e15;
    const double c = std::floor(v / side);
    if (!(c > -limit))
        return static_cast<std::int64_t>(-limit);
    if (!(c < limit))
        return static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(c);
}

// The items of each grid cell that holds any, found by the cell's coordinates: an open-addressed table
// (a power of two of slots, probed one after the other, at most half full) of indexes into the cells'
// lists. A search costs a multiplication and mostly one slot; the searches of the subdivision, several
// per member, took most of its time in a node-based hash map.
class CellTable {
public:
    std::size_t size() const { return m_lists.size(); }

    // The list of cell c, made empty when c has none yet.
    std::vector<int>& at(const Cell& c) {
        if (2 * (m_lists.size() + 1) > m_slots.size())
            grow();
        std::size_t s = slotOf(c);
        for (; m_slots[s] != kEmpty; s = (s + 1) & m_mask)
            if (sameCell(m_keys[m_slots[s]], c))
                return m_lists[m_slots[s]];
        m_slots[s] = static_cast<std::uint32_t>(m_lists.size());
        m_keys.push_back(c);
        return m_lists.emplace_back();
    }

    // The list of cell c, or null when it has none.
    const std::vector<int>* find(const Cell& c) const {
        if (m_slots.empty())
            return nullptr;
        for (std::size_t s = slotOf(c); m_slots[s] != kEmpty; s = (s + 1) & m_mask)
            if (sameCell(m_keys[m_slots[s]], c))
                return &m_lists[m_slots[s]];
        return nullptr;
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

    // The three coordinates compared one by one: the array's own comparison calls memcmp, a call per
    // probe that was most of a search (several searches a member).
    static bool sameCell(const Cell& a, const Cell& b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

    std::size_t slotOf(const Cell& c) const {
        std::uint64_t h = static_cast<std::uint64_t>(c[0]) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<std::uint64_t>(c[1]) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= static_cast<std::uint64_t>(c[2]) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        return static_cast<std::size_t>(h) & m_mask;
    }

    void grow() {
        const std::size_t slots = std::max<std::size_t>(64, 2 * m_slots.size());
        m_slots.assign(slots, kEmpty);
        m_mask = slots - 1;
        for (std::size_t i = 0; i < m_keys.size(); ++i) {
            std::size_t s = slotOf(m_keys[i]);
            while (m_slots[s] != kEmpty)
                s = (s + 1) & m_mask;
            m_slots[s] = static_cast<std::uint32_t>(i);
        }
    }

    std::vector<std::uint32_t> m_slots; // index into m_keys and m_lists, or kEmpty
    std::size_t m_mask = 0;
    std::vector<Cell> m_keys;
    std::vector<std::vector<int>> m_lists;
};

// Items (whole numbers) filed by the grid cells that their boxes touch. An item whose box touches more
// than `maxCells` cells, or whose box is not finite, is kept in a list that every query returns.
// Queries return each item once, in increasing order. The cells are cubes of `side` with a corner at
// `origin`.
class Grid {
public:
    Grid(int dimensions, double side, const std::array<double, 3>& origin = {})
        : m_dims(dimensions), m_side(side), m_origin(origin) {}

    void add(int item, const double* lo, const double* hi) {
        m_items.push_back(item);
        m_largest = std::max(m_largest, item);
        Cell a{}, b{};
        if (!range(lo, hi, a, b) || cells(a, b) > maxCells) {
            m_everywhere.push_back(item);
            return;
        }
        forEachCell(a, b, [&](const Cell& c) { m_cells.at(c).push_back(item); });
    }

    // Items whose cells meet the box [lo, hi], plus the items kept everywhere; every item when the box
    // is not finite or spans too many cells.
    void query(const double* lo, const double* hi, std::vector<int>& out) {
        query(lo, hi, out, [](int) { return true; });
    }

    // The same, keeping only the items that `accept` takes (before they are sorted).
    template <class Accept>
    void query(const double* lo, const double* hi, std::vector<int>& out, Accept&& accept) {
        query(lo, hi, out, accept, m_marks);
    }

    // Marks of the items already taken by one query; queries with marks of their own may run side by
    // side on a grid that no one changes meanwhile.
    struct Marks {
        std::vector<unsigned> seen;
        unsigned stamp = 0;
    };

    template <class Accept>
    void query(const double* lo, const double* hi, std::vector<int>& out, Accept&& accept, Marks& marks) const {
        out.clear();
        Cell a{}, b{};
        if (!range(lo, hi, a, b) || cells(a, b) > static_cast<double>(std::max<std::size_t>(m_cells.size(), 64))) {
            for (int item : m_items)
                if (accept(item))
                    out.push_back(item);
            std::sort(out.begin(), out.end());
            out.erase(std::unique(out.begin(), out.end()), out.end());
            return;
        }
        if (static_cast<int>(marks.seen.size()) <= m_largest)
            marks.seen.resize(static_cast<std::size_t>(m_largest) + 1, 0);
        ++marks.stamp;
        auto take = [&](int item) {
            if (marks.seen[static_cast<std::size_t>(item)] != marks.stamp) {
                marks.seen[static_cast<std::size_t>(item)] = marks.stamp;
                if (accept(item))
                    out.push_back(item);
            }
        };
        forEachCell(a, b, [&](const Cell& c) {
            if (const std::vector<int>* items = m_cells.find(c))
                for (int item : *items)
                    take(item);
        });
        for (int item : m_everywhere)
            take(item);
        std::sort(out.begin(), out.end());
    }

private:
    static constexpr double maxCells = 64;

    bool range(const double* lo, const double* hi, Cell& a, Cell& b) const {
        for (int k = 0; k < m_dims; ++k) {
            if (!std::isfinite(lo[k]) || !std::isfinite(hi[k]))
                return false;
            a[static_cast<std::size_t>(k)] = cellIndex(lo[k] - m_origin[static_cast<std::size_t>(k)], m_side);
            b[static_cast<std::size_t>(k)] = cellIndex(hi[k] - m_origin[static_cast<std::size_t>(k)], m_side);
        }
        return true;
    }
    double cells(const Cell& a, const Cell& b) const {
        double n = 1;
        for (int k = 0; k < m_dims; ++k)
            n *= static_cast<double>(b[static_cast<std::size_t>(k)] - a[static_cast<std::size_t>(k)]) + 1.0;
        return n;
    }
    template <class F>
    void forEachCell(const Cell& a, const Cell& b, F&& f) const {
        Cell c{};
        for (c[0] = a[0]; c[0] <= b[0]; ++c[0])
            for (c[1] = a[1]; c[1] <= b[1]; ++c[1])
                for (c[2] = a[2]; c[2] <= b[2]; ++c[2])
                    f(c);
    }

    int m_dims;
    double m_side;
    std::array<double, 3> m_origin;
    CellTable m_cells;
    std::vector<int> m_everywhere;
    std::vector<int> m_items;
    int m_largest = 0;
    Marks m_marks;
};

// Cell side for the grids of nodes and members: the median extent of the members, so that a member
// touches a few cells and a cell holds a few nodes.
double gridSide(const AnalysisModel& m) {
    std::vector<double> extents;
    extents.reserve(static_cast<std::size_t>(m.SoPhanTu));
    for (int i = 1; i <= m.SoPhanTu; ++i) {
        const Diem3 s = nodePoint(m, m.DsPhanTu[static_cast<std::size_t>(i)].Nutd);
        const Diem3 e = nodePoint(m, m.DsPhanTu[static_cast<std::size_t>(i)].Nutc);
        const double d = std::max({std::abs(e.x - s.x), std::abs(e.y - s.y), std::abs(e.z - s.z)});
        if (std::isfinite(d))
            extents.push_back(d);
    }
    double side = 1.0;
    if (!extents.empty()) {
        std::nth_element(extents.begin(), extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2),
                         extents.end());
        side = extents[extents.size() / 2];
    }
    return std::max(side, 100.0 * tol);
}

// Corner of the grids of nodes and members: half a cell below the lowest node in each direction, so that
// the cells are centred on the lines where a regular frame's nodes lie. A frame's members mostly run from
// node to node one bay long, about a cell's side (gridSide): with cell faces on those lines, each member's
// box, widened a little, reached two or three cells in each direction (twelve in all) instead of about two
// along the member and one across it, and every search looked through all of them.
std::array<double, 3> gridOrigin(const AnalysisModel& m, double side) {
    std::array<double, 3> origin{};
    bool found = false;
    for (int j = 1; j <= m.nodeCount(); ++j) {
        const Diem3 p = nodePoint(m, j);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            continue;
        const std::array<double, 3> at{p.x, p.y, p.z};
        for (std::size_t k = 0; k < 3; ++k)
            origin[k] = found ? std::min(origin[k], at[k]) : at[k];
        found = true;
    }
    for (double& o : origin)
        o -= side / 2;
    return origin;
}

// Every node of DsNut filed by position, for the searches of nodes near a point or a member.
class NodeGrid {
public:
    NodeGrid(const AnalysisModel& m, double side, const std::array<double, 3>& origin)
        : m_model(m), m_grid(3, side, origin) {
        for (int j = 1; j <= m.nodeCount(); ++j)
            add(j);
    }
    void add(int j) {
        const Diem3 p = nodePoint(m_model, j);
        const double at[3] = {p.x, p.y, p.z};
        m_grid.add(j, at, at);
    }
    // The same with marks of the caller's own, for callers on several threads while no node is added.
    void inBox(const double* lo, const double* hi, std::vector<int>& out, Grid::Marks& marks) const {
        m_grid.query(lo, hi, out, [](int) { return true; }, marks);
    }
    // A node that stands for the crossing p of the lines S1-E1 and S2-E2 (see crossingNode), through the
    // grid.
    bool hasNodeFor(const Diem3& p, const Segment& a, const Segment& b) {
        const double lo[3] = {p.x - snapReach, p.y - snapReach, p.z - snapReach};
        const double hi[3] = {p.x + snapReach, p.y + snapReach, p.z + snapReach};
        m_grid.query(lo, hi, m_found);
        return std::any_of(m_found.begin(), m_found.end(),
                           [&](int j) { return standsFor(nodePoint(m_model, j), p, a, b); });
    }
    // The same with marks and a list of the caller's own: callers on several threads may ask at once
    // while no node is added.
    bool hasNodeFor(const Diem3& p, const Segment& a, const Segment& b, Grid::Marks& marks,
                    std::vector<int>& nearby) const {
        const double lo[3] = {p.x - snapReach, p.y - snapReach, p.z - snapReach};
        const double hi[3] = {p.x + snapReach, p.y + snapReach, p.z + snapReach};
        m_grid.query(lo, hi, nearby, [](int) { return true; }, marks);
        return std::any_of(nearby.begin(), nearby.end(),
                           [&](int j) { return standsFor(nodePoint(m_model, j), p, a, b); });
    }

private:
    const AnalysisModel& m_model;
    Grid m_grid;
    std::vector<int> m_found;
};

// Storey levels: the z of the end node of every member, in order of first appearance, one per tolerance.
std::vector<double> storeyLevels(const AnalysisModel& m) {
    std::vector<double> levels;
    std::set<double> sorted; // the same levels, for the search of one within the tolerance
    for (int i = 1; i <= m.SoPhanTu; ++i) {
        const double z = m.DsNut[static_cast<std::size_t>(m.DsPhanTu[static_cast<std::size_t>(i)].Nutc)].z;
        bool known = false;
        if (std::isnan(z)) {
            known = false; // no level lies within the tolerance of a value that is not a number
        } else {
            for (auto it = sorted.lower_bound(z - 2 * tol); it != sorted.end() && *it <= z + 2 * tol; ++it)
                if (std::abs(*it - z) < tol) {
                    known = true;
                    break;
                }
        }
        if (!known) {
            levels.push_back(z);
            if (!std::isnan(z))
                sorted.insert(z);
        }
    }
    return levels;
}

// Axis-aligned bounds of a member, widened by a margin that any accepted crossing lies within.
struct Bounds {
    double lo[3];
    double hi[3];
};

bool overlap(const Bounds& a, const Bounds& b) {
    for (int k = 0; k < 3; ++k)
        if (a.hi[k] < b.lo[k] || b.hi[k] < a.lo[k])
            return false;
    return true;
}

void addCrossingNodes(AnalysisModel& m, NodeGrid& nodes, double side, const std::array<double, 3>& origin) {
    // A crossing lies on both members within the tolerance, so members whose bounds (widened by ten
    // times the tolerance) do not overlap cannot cross; skipping them leaves the result unchanged. The
    // pairs are still taken in the order (a, b), a < b, so the new nodes are named in the same order.
    constexpr double margin = 10.0 * tol;
    std::vector<Bounds> bounds(static_cast<std::size_t>(m.SoPhanTu) + 1);
    Grid members(3, side, origin);
    for (int i = 1; i <= m.SoPhanTu; ++i) {
        const Diem3 s = nodePoint(m, m.DsPhanTu[static_cast<std::size_t>(i)].Nutd);
        const Diem3 e = nodePoint(m, m.DsPhanTu[static_cast<std::size_t>(i)].Nutc);
        Bounds& b = bounds[static_cast<std::size_t>(i)];
        for (int k = 0; k < 3; ++k) {
            b.lo[k] = std::min(coord(s, k), coord(e, k)) - margin;
            b.hi[k] = std::max(coord(s, k), coord(e, k)) + margin;
        }
        members.add(i, b.lo, b.hi);
    }
    // The crossings of each stretch of members a, found side by side (the members and their end nodes
    // do not change meanwhile), then turned into nodes in the order (a, b) of the pairs. A crossing at
    // a node that is there from the start (as where members meet at their ends) is dropped at once:
    // nodes are only ever added, so it would be found there again.
    constexpr int stretch = 64;
    const int stretches = (m.SoPhanTu + stretch - 1) / stretch;
    struct Crossing {
        Diem3 p;
        int a, b;
    };
    std::vector<std::vector<Crossing>> crossings(static_cast<std::size_t>(stretches));
    struct Scratch {
        Grid::Marks marks, nodeMarks;
        std::vector<int> candidates, nearby;
    };
    runOnWorkers<Scratch>(crossings.size(), workerThreads(crossings.size()), [&](std::size_t piece, Scratch& s) {
        const int i = static_cast<int>(piece);
        std::vector<Crossing>& found = crossings[piece];
        for (int a = i * stretch + 1; a <= std::min(m.SoPhanTu, (i + 1) * stretch); ++a) {
            const Bounds& ba = bounds[static_cast<std::size_t>(a)];
            members.query(
                ba.lo, ba.hi, s.candidates,
                [&](int b) { return b > a && overlap(ba, bounds[static_cast<std::size_t>(b)]); }, s.marks);
            const TPtThanh& ea = m.DsPhanTu[static_cast<std::size_t>(a)];
            const Diem3 aEnds[2] = {nodePoint(m, ea.Nutd), nodePoint(m, ea.Nutc)};
            for (int b : s.candidates) {
                Diem3 p;
                if (!GiaoDiemPhanTu(m, a, b, p))
                    continue;
                // Most crossings are where the two members meet at an end node: that node is in the grid,
                // so the search would find it; it is tested first, without the search.
                const TPtThanh& eb = m.DsPhanTu[static_cast<std::size_t>(b)];
                const Segment sa{aEnds[0], aEnds[1]};
                const Segment sb{nodePoint(m, eb.Nutd), nodePoint(m, eb.Nutc)};
                if (standsFor(sa.s, p, sa, sb) || standsFor(sa.e, p, sa, sb) || standsFor(sb.s, p, sa, sb) ||
                    standsFor(sb.e, p, sa, sb))
                    continue;
                if (!nodes.hasNodeFor(p, sa, sb, s.nodeMarks, s.nearby))
                    found.push_back({p, a, b});
            }
        }
    });
    for (const std::vector<Crossing>& found : crossings)
        for (const auto& [p, a, b] : found) {
            const TPtThanh& ea = m.DsPhanTu[static_cast<std::size_t>(a)];
            const TPtThanh& eb = m.DsPhanTu[static_cast<std::size_t>(b)];
            if (nodes.hasNodeFor(p, {nodePoint(m, ea.Nutd), nodePoint(m, ea.Nutc)},
                                 {nodePoint(m, eb.Nutd), nodePoint(m, eb.Nutc)}))
                continue;
            TNut n;
            n.Ten = ++m.TenNutMax;
            n.x = p.x;
            n.y = p.y;
            n.z = p.z;
            m.DsNut.push_back(std::move(n));
            nodes.add(m.nodeCount());
        }
}

// Box holding every point that DiemTrenDuongThang can accept on the line S-E and that lies strictly
// between S and E in some coordinate: such a point is within the tolerance of S + t (E - S) with t in
// (-tol / |d|, 1 + tol / |d|), d the smallest non-zero difference of the ends, and within the tolerance
// of the nodes' bounds. False when the member needs a search of every node.
bool memberSearchBox(const Diem3& S, const Diem3& E, const double* nodesLo, const double* nodesHi, double* lo,
                     double* hi) {
    const double d[3] = {E.x - S.x, E.y - S.y, E.z - S.z};
    double smallest = 0;
    for (double v : d)
        if (v != 0.0 && (smallest == 0.0 || std::abs(v) < smallest))
            smallest = std::abs(v);
    if (!(smallest > 0.0) || !std::isfinite(smallest))
        return false;
    const double slack = 3.0 * tol;
    double t0 = -tol / smallest, t1 = 1.0 + tol / smallest;
    // The part of the line within the nodes' bounds.
    for (int k = 0; k < 3; ++k) {
        if (d[k] == 0.0)
            continue;
        double a = (nodesLo[k] - slack - coord(S, k)) / d[k];
        double b = (nodesHi[k] + slack - coord(S, k)) / d[k];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (!(t0 <= t1))
        t0 = t1 = 0.0; // no node can be on the line: an empty-ish box around the start
    for (int k = 0; k < 3; ++k) {
        const double a = coord(S, k) + t0 * d[k];
        const double b = coord(S, k) + t1 * d[k];
        lo[k] = std::min(a, b) - slack;
        hi[k] = std::max(a, b) + slack;
        if (!std::isfinite(lo[k]) || !std::isfinite(hi[k]))
            return false;
    }
    return true;
}

// Cuts every member at the nodes lying strictly inside it. The pieces follow the member from its start
// node to its end node, ordered by their distance from the start.
void cutMembers(AnalysisModel& m, const NodeGrid& nodes) {
    double nodesLo[3] = {0, 0, 0}, nodesHi[3] = {0, 0, 0};
    for (int j = 1; j <= m.nodeCount(); ++j) {
        const Diem3 p = nodePoint(m, j);
        for (int k = 0; k < 3; ++k) {
            const double v = coord(p, k);
            if (!std::isfinite(v))
                continue;
            nodesLo[k] = j == 1 ? v : std::min(nodesLo[k], v);
            nodesHi[k] = j == 1 ? v : std::max(nodesHi[k], v);
        }
    }
    m.DsPhanTuGoc.assign(m.DsPhanTu.begin(), m.DsPhanTu.begin() + m.SoPhanTu + 1);
    const int members = m.SoPhanTu;
    // The nodes strictly inside each member, found side by side (no node is added meanwhile); the pieces
    // are then made member after member.
    std::vector<std::vector<int>> inside(static_cast<std::size_t>(members) + 1);
    struct Scratch {
        Grid::Marks marks;
        std::vector<int> candidates;
    };
    constexpr std::size_t kMembersPerPiece = 128;
    const std::size_t pieces = (static_cast<std::size_t>(members) + kMembersPerPiece - 1) / kMembersPerPiece;
    runOnWorkers<Scratch>(pieces, workerThreads(pieces), [&](std::size_t piece, Scratch& scratch) {
        const int first = static_cast<int>(piece * kMembersPerPiece) + 1;
        const int last = std::min(members, first + static_cast<int>(kMembersPerPiece) - 1);
        for (int i = first; i <= last; ++i) {
            const TPtThanh& goc = m.DsPhanTuGoc[static_cast<std::size_t>(i)];
            const Diem3 S = nodePoint(m, goc.Nutd);
            const Diem3 E = nodePoint(m, goc.Nutc);
            std::vector<int>& candidates = scratch.candidates;
            double lo[3], hi[3];
            if (memberSearchBox(S, E, nodesLo, nodesHi, lo, hi))
                nodes.inBox(lo, hi, candidates, scratch.marks);
            else {
                candidates.clear();
                for (int j = 1; j <= m.nodeCount(); ++j)
                    candidates.push_back(j);
            }
            for (int j : candidates)
                if (insideMember(S, E, nodePoint(m, j)))
                    inside[static_cast<std::size_t>(i)].push_back(j);
        }
    });
    m.DsPhanTu.assign(1, TPtThanh{});
    m.DsPhanTu.reserve(static_cast<std::size_t>(members) + 1);
    m.SoPhanTu = 0;
    for (int i = 1; i <= members; ++i) {
        TPtThanh& goc = m.DsPhanTuGoc[static_cast<std::size_t>(i)];
        const Diem3 S = nodePoint(m, goc.Nutd);
        const Diem3 E = nodePoint(m, goc.Nutc);
        const double L = distance(S, E);
        std::vector<int>& inner = inside[static_cast<std::size_t>(i)];
        goc.TenPTMe = 1 + static_cast<int>(inner.size());

        if (inner.empty()) {
            TPtThanh piece = goc;
            piece.Ten = ++m.SoPhanTu;
            piece.TenPTMe = goc.Ten;
            m.DsPhanTu.push_back(piece);
            continue;
        }
        std::stable_sort(inner.begin(), inner.end(),
                         [&](int p, int q) { return distance(S, nodePoint(m, p)) < distance(S, nodePoint(m, q)); });
        // Two nodes within the tolerance of each other stand for one place: the member is cut at the
        // first (a piece between them would have no length).
        std::vector<int> chain;
        chain.push_back(goc.Nutd);
        for (int j : inner)
            if (chain.size() == 1 || distance(nodePoint(m, chain.back()), nodePoint(m, j)) >= tol)
                chain.push_back(j);
        chain.push_back(goc.Nutc);
        goc.TenPTMe = static_cast<int>(chain.size()) - 1;
        for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
            TPtThanh piece = goc;
            piece.Ten = ++m.SoPhanTu;
            piece.TenPTMe = goc.Ten;
            piece.Nutd = chain[k];
            piece.Nutc = chain[k + 1];
            piece.Xtd_dau = distance(S, nodePoint(m, chain[k])) / L;
            piece.Xtd_Cuoi = distance(S, nodePoint(m, chain[k + 1])) / L;
            piece.length = L * (piece.Xtd_Cuoi - piece.Xtd_dau);
            m.DsPhanTu.push_back(piece);
        }
    }
}

// The members (indexes into DsPhanTuGoc) and the nodes (indexes into DsNut) of every storey level, in
// increasing order: a member belongs to a level when both its ends lie within the tolerance of it.
struct LevelContents {
    std::vector<std::vector<int>> members;
    std::vector<std::vector<int>> nodes;
};

LevelContents levelContents(const AnalysisModel& m, const std::vector<double>& levels) {
    LevelContents out;
    out.members.resize(levels.size());
    out.nodes.resize(levels.size());
    std::vector<std::pair<double, std::size_t>> sorted;
    for (std::size_t k = 0; k < levels.size(); ++k)
        if (!std::isnan(levels[k]))
            sorted.push_back({levels[k], k});
    std::sort(sorted.begin(), sorted.end());
    // Levels within the tolerance of z (searched over twice the tolerance, then tested exactly).
    auto forLevelsNear = [&](double z, auto&& f) {
        if (std::isnan(z))
            return;
        auto it = std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(z - 2 * tol, std::size_t{0}));
        for (; it != sorted.end() && it->first <= z + 2 * tol; ++it)
            if (std::abs(z - it->first) < tol)
                f(it->second);
    };
    for (int i = 1; i < static_cast<int>(m.DsPhanTuGoc.size()); ++i) {
        const TPtThanh& goc = m.DsPhanTuGoc[static_cast<std::size_t>(i)];
        const double zs = m.DsNut[static_cast<std::size_t>(goc.Nutd)].z;
        const double ze = m.DsNut[static_cast<std::size_t>(goc.Nutc)].z;
        forLevelsNear(zs, [&](std::size_t k) {
            if (std::abs(ze - levels[k]) < tol)
                out.members[k].push_back(i);
        });
    }
    for (int j = 1; j <= m.nodeCount(); ++j)
        forLevelsNear(m.DsNut[static_cast<std::size_t>(j)].z, [&](std::size_t k) { out.nodes[k].push_back(j); });
    return out;
}

// The first node of a level at a plan point in thousandths of a metre (TimNutTheoToaDo through a grid).
class LevelNodeGrid {
public:
    LevelNodeGrid(const AnalysisModel& m, const std::vector<int>& levelNodes)
        : m_model(m), m_grid(2, cellSide) {
        for (int j : levelNodes) {
            const TNut& n = m.DsNut[static_cast<std::size_t>(j)];
            const double at[2] = {n.x * finderScale, n.y * finderScale};
            m_grid.add(j, at, at);
        }
    }
    int find(double Y, double X) {
        const double lo[2] = {X - 2 * finderTolerance, Y - 2 * finderTolerance};
        const double hi[2] = {X + 2 * finderTolerance, Y + 2 * finderTolerance};
        m_grid.query(lo, hi, m_found);
        for (int j : m_found) {
            const TNut& n = m_model.DsNut[static_cast<std::size_t>(j)];
            if (std::abs(n.x * finderScale - X) < finderTolerance && std::abs(n.y * finderScale - Y) < finderTolerance)
                return j;
        }
        return -1;
    }

private:
    static constexpr double cellSide = 1000.0; // one metre
    const AnalysisModel& m_model;
    Grid m_grid;
    std::vector<int> m_found;
};

// The old panels filed by their plan bounds, for the search of the first one holding a point.
class PanelGrid {
public:
    explicit PanelGrid(const std::vector<TShell>& panels) : m_panels(panels), m_grid(2, side(panels)) {
        for (std::size_t i = 0; i < panels.size(); ++i) {
            double lo[2], hi[2];
            bounds(panels[i], lo, hi);
            m_grid.add(static_cast<int>(i) + 1, lo, hi);
        }
    }
    // The first panel other than `except` whose outline holds (px, py), among those marked in `among`
    // (by index), or null.
    const TShell* holding(double px, double py, const TShell* except, const std::vector<bool>& among) {
        const double at[2] = {px, py};
        m_grid.query(at, at, m_found);
        for (int i : m_found) {
            const TShell& p = m_panels[static_cast<std::size_t>(i) - 1];
            if (&p != except && among[static_cast<std::size_t>(i) - 1] &&
                DiemTrongDaGiac(p.DinhOffSet, static_cast<int>(p.DinhOffSet.size()) - 1, px, py))
                return &p;
        }
        return nullptr;
    }
    // The indexes (0-based) of the panels whose bounds may meet the box [lo, hi], ascending.
    void near(const double* lo, const double* hi, std::vector<int>& out) {
        m_grid.query(lo, hi, out);
        for (int& i : out)
            --i;
    }

private:
    // The even-odd test counts no crossing, or an even number, for a point outside the bounds of the
    // corners it uses; the bounds are widened a little against rounding of the edge crossings.
    static void bounds(const TShell& p, double* lo, double* hi) {
        const int last = static_cast<int>(p.DinhOffSet.size()) - 1;
        lo[0] = lo[1] = std::numeric_limits<double>::infinity();
        hi[0] = hi[1] = -std::numeric_limits<double>::infinity();
        for (int k = 0; k < last; ++k) {
            const KDiem& c = p.DinhOffSet[static_cast<std::size_t>(k)];
            if (!std::isfinite(c.x) || !std::isfinite(c.y)) {
                lo[0] = std::numeric_limits<double>::quiet_NaN(); // kept everywhere
                return;
            }
            lo[0] = std::min(lo[0], c.x);
            hi[0] = std::max(hi[0], c.x);
            lo[1] = std::min(lo[1], c.y);
            hi[1] = std::max(hi[1], c.y);
        }
        if (last < 1) {
            lo[0] = lo[1] = hi[0] = hi[1] = 0.0; // holds nothing; filed anywhere
            return;
        }
        for (int k = 0; k < 2; ++k) {
            const double slack = 1e-6 * (1.0 + std::abs(lo[k]) + std::abs(hi[k]));
            lo[k] -= slack;
            hi[k] += slack;
        }
    }
    static double side(const std::vector<TShell>& panels) {
        std::vector<double> extents;
        for (const TShell& p : panels) {
            double lo[2], hi[2];
            bounds(p, lo, hi);
            const double e = std::max(hi[0] - lo[0], hi[1] - lo[1]);
            if (std::isfinite(e) && e > 0)
                extents.push_back(e);
        }
        if (extents.empty())
            return 1000.0;
        std::nth_element(extents.begin(), extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2),
                         extents.end());
        return std::max(extents[extents.size() / 2], 1.0);
    }

    const std::vector<TShell>& m_panels;
    Grid m_grid;
    std::vector<int> m_found;
};

// Index in DsNut of the first node of each name.
std::unordered_map<int, int> firstNodeByName(const AnalysisModel& m) {
    std::unordered_map<int, int> byName;
    byName.reserve(static_cast<std::size_t>(m.nodeCount()));
    for (int j = 1; j <= m.nodeCount(); ++j)
        byName.emplace(m.DsNut[static_cast<std::size_t>(j)].Ten, j);
    return byName;
}

// The regions that the elements of one level enclose in plan: each face's corner nodes (indexes into
// DsNut, anticlockwise, no node twice), its corners and its centroid in thousandths of a metre.
struct LevelFaces {
    std::vector<std::vector<int>> nodes;
    std::vector<PlanRing> rings;
    std::vector<KDiem> centres;
};

std::string placeText(double v) {
    return formatNumber(std::round(v * 1000) / 1000);
}

// The faces of the graph of the level's elements (the pieces of the level's members): its points are the
// elements' end nodes, a node within the tolerance in plan of an earlier one standing for it. The elements
// meet only at nodes when the level is cut by one rule throughout; where two of them still cross or touch
// in plan without a common node (members a little apart in height, or ending on one another at two nodes
// that differ), the level cannot be cut and a message names the members and the place.
LevelFaces levelFaces(const AnalysisModel& m, double Z, const std::vector<int>& levelMembers,
                      const std::vector<int>& firstPiece, LevelNodeGrid& corners) {
    std::vector<geometry::PlanPoint> points;
    std::vector<int> nodeOfPoint;
    std::unordered_map<int, int> pointOfNode;
    auto point = [&](int node) {
        const TNut& n = m.DsNut[static_cast<std::size_t>(node)];
        int rep = corners.find(n.y * finderScale, n.x * finderScale);
        if (rep < 0)
            rep = node;
        const auto [it, added] = pointOfNode.emplace(rep, static_cast<int>(points.size()));
        if (added) {
            const TNut& r = m.DsNut[static_cast<std::size_t>(rep)];
            points.push_back({r.x, r.y});
            nodeOfPoint.push_back(rep);
        }
        return it->second;
    };
    std::vector<std::pair<int, int>> edges;
    std::vector<int> memberOfEdge;
    for (int k : levelMembers) {
        const TPtThanh& goc = m.DsPhanTuGoc[static_cast<std::size_t>(k)];
        const int first = firstPiece[static_cast<std::size_t>(k)];
        for (int e = first; e < first + goc.TenPTMe; ++e) {
            const TPtThanh& piece = m.DsPhanTu[static_cast<std::size_t>(e)];
            edges.push_back({point(piece.Nutd), point(piece.Nutc)});
            memberOfEdge.push_back(k);
        }
    }
    // The same rule over the plan: a piece it would cut again meets another without a common node.
    const geometry::PlanCut cut = geometry::cutPlanLines(points, edges, tol);
    for (std::size_t i = 0; i < cut.pieces.size(); ++i) {
        const int line = cut.lineOfPiece[i];
        const auto [a, b] = edges[static_cast<std::size_t>(line)];
        const int at = cut.pieces[i].second;
        if (at == b)
            continue;
        const int member = m.DsPhanTuGoc[static_cast<std::size_t>(memberOfEdge[static_cast<std::size_t>(line)])].tencu;
        const geometry::PlanPoint& p = cut.points[static_cast<std::size_t>(at)];
        std::string text =
            "Không chia được các thanh ở cao độ " + formatNumber(Z) + " m: thanh " + std::to_string(member);
        if (at < static_cast<int>(points.size())) {
            const int node = m.DsNut[static_cast<std::size_t>(nodeOfPoint[static_cast<std::size_t>(at)])].Ten;
            text += " đi qua nút " + std::to_string(node) + " tại (" + placeText(p.x) + "; " + placeText(p.y) +
                    ") trên mặt bằng nhưng không được nối với nút đó";
        } else {
            // The other line through the crossing.
            std::string other;
            for (std::size_t j = 0; j < cut.pieces.size() && other.empty(); ++j)
                if (cut.lineOfPiece[j] != line && (cut.pieces[j].first == at || cut.pieces[j].second == at))
                    other =
                        std::to_string(m.DsPhanTuGoc[static_cast<std::size_t>(
                                                         memberOfEdge[static_cast<std::size_t>(cut.lineOfPiece[j])])]
                                           .tencu);
            text += " và thanh " + other + " cắt nhau tại (" + placeText(p.x) + "; " + placeText(p.y) +
                    ") trên mặt bằng mà không có nút chung";
        }
        throw std::runtime_error(text);
    }
    LevelFaces out;
    for (std::vector<int>& face : geometry::boundedFaces(points, edges)) {
        PlanRing ring;
        std::vector<int> nodes;
        for (int v : face) {
            const geometry::PlanPoint& p = points[static_cast<std::size_t>(v)];
            ring.push_back({p.x * finderScale, p.y * finderScale, 0.0});
            nodes.push_back(nodeOfPoint[static_cast<std::size_t>(v)]);
        }
        const geometry::PlanPoint c = geometry::ringCentroid(points, face);
        out.nodes.push_back(std::move(nodes));
        out.rings.push_back(std::move(ring));
        out.centres.push_back({c.x * finderScale, c.y * finderScale, 0.0});
    }
    return out;
}

// The drawn outline of an old panel without its closing corner.
PlanRing drawnOutline(const TShell& panel) {
    PlanRing outline(panel.DinhOffSet.begin(), panel.DinhOffSet.end());
    if (outline.size() > 1 && std::abs(outline.front().x - outline.back().x) < finderTolerance &&
        std::abs(outline.front().y - outline.back().y) < finderTolerance)
        outline.pop_back();
    return outline;
}

// The area (square thousandths of a metre) of a strip as wide as the tolerance along the drawn outline,
// and a millionth of the outline's area: the outline's corners may lie that far off the nodes the
// polygons run through.
double toleranceStrip(const PlanRing& outline) {
    double perimeter = 0.0;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const KDiem& a = outline[k];
        const KDiem& b = outline[(k + 1) % outline.size()];
        perimeter += std::hypot(b.x - a.x, b.y - a.y);
    }
    return perimeter * finderTolerance + 1e-6 * std::abs(signedArea(outline));
}

// True when `covered` (square thousandths of a metre) is the area of the drawn outline, within a strip as
// wide as the tolerance along it (the outline's corners may lie that far off the nodes the polygons run
// through).
bool coveredByPolygons(const PlanRing& outline, double covered) {
    const double drawn = std::abs(signedArea(outline));
    if (!(drawn > 0.0))
        return false;
    return drawn - covered <= toleranceStrip(outline);
}

// The share of the smaller of two outlines that their overlap must pass for the two to count as lying on
// one another, or for an old panel to give its slab to a polygon whose point it does not hold.
constexpr double panelShare = 0.01;

// The surface load of a panel in case r, as stored (0 beyond its list).
double surfaceLoad(const TShell& p, std::size_t r) {
    return r < p.TT_S.size() ? p.TT_S[r].fz : 0.0;
}

// The area of a panel on its corner nodes over that of its drawn outline, which the views draw a little
// inside the corners: the factor that takes a share of the drawn outline to the share of the panel's load.
// 0 when a corner is missing or the two areas differ by more than twice the tolerance strip along the
// outline (a panel folded over itself, or drawn elsewhere); an outline rounded to the millimetre on its
// corners may hold a little more than they do.
double cornerFit(const AnalysisModel& m, const std::unordered_map<int, int>& nodeByName, const TShell& panel,
                 const PlanRing& outline) {
    std::vector<int> corners = panel.DinhSan;
    if (corners.size() > 1 && corners.front() == corners.back())
        corners.pop_back();
    if (corners.size() < 3)
        return 0.0;
    PlanRing ring;
    for (int ten : corners) {
        const auto it = nodeByName.find(ten);
        if (it == nodeByName.end())
            return 0.0;
        const TNut& n = m.DsNut[static_cast<std::size_t>(it->second)];
        ring.push_back({n.x * finderScale, n.y * finderScale, 0.0});
    }
    const double onCorners = std::abs(signedArea(ring)), drawn = std::abs(signedArea(outline));
    if (!(drawn > 0.0) || std::abs(onCorners - drawn) > 2 * toleranceStrip(outline))
        return 0.0;
    return onCorners / drawn;
}

// The old panels of level Z that the polygons cover (so that they go) while some of their area went to a
// polygon whose slab is another panel's with other loads or section, or no slab, or that another panel's
// slab covers where both lay: each one with the load of that part that no new panel carries, into
// `leftOut`. `goes[j]`: old panel j is covered by the polygons and goes (the others stay as drawn with
// their own load and give their slab to no polygon). `shares[i]`: the old panels polygon i covers and the
// area it shares with each (square thousandths of a metre); `source[i]`: the slab polygon i takes,
// `around[i]` the slab around it when it lies inside another polygon, `polygonArea[i]` its area and
// `slabArea[i]` that area less the polygons it encloses (the openings of its slab); `fit[j]`: old panel j's
// area on its corner nodes over that of its drawn outline (cornerFit), 0 where unknown. `carried[i]`
// (out): the area (square thousandths of a metre) over which polygon i carries its slab's load,
// `slabArea[i]` where the panels that go cover it.
//
// A polygon carries its slab's load once over the area that drawn panels cover of it, spread over its own
// area: over all of it where they cover all but the strips along its beam lines (more than all but a
// hundredth of it, as their shares are taken below), over the part they cover where a bay with a slab
// and one without became one polygon, so that it carries no more than they drew. The part of it that its
// source's outline does not cover is all the source's slab can stand in for: where the other panels over
// the polygon share more than that part (they lay on the source, or on one another), their load is
// replaced in that proportion only and the rest of it is left out whole. So what is named, panel by panel,
// adds up to the load the old panels drew less the load the new panels carry, whether the panels lying on
// one another carry the same load or not. The slab around a polygon lying inside another is no part of it
// (the polygon is an opening of that slab): a slab drawn on the polygon stands in for it whole.
void noteLoadLeftOut(double Z, const std::vector<TShell>& oldPanels, const std::vector<PlanRing>& outlines,
                     const std::vector<bool>& goes,
                     const std::vector<std::vector<std::pair<std::size_t, double>>>& shares,
                     const std::vector<const TShell*>& source, const std::vector<const TShell*>& around,
                     const std::vector<double>& polygonArea, const std::vector<double>& slabArea,
                     const std::vector<double>& fit, std::vector<PanelLeftOut>& leftOut, std::vector<double>& carried) {
    constexpr double toSquareMetres = 1.0 / (finderScale * finderScale);
    std::vector<PanelLeftOut> found(oldPanels.size());
    carried = slabArea;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const double A = polygonArea[i];
        // A polygon that drawn outlines cover all but the strips along its beam lines (outlines are drawn
        // a little inside them), once or as several panels lying on one another, is shared among those
        // panels in proportion, so that what is named is the load the polygon's own area would carry.
        // Where every panel over it has its corners' area (`fit`), each panel's share is taken up to its
        // corners in proportion, whatever the others do.
        double all = 0.0;
        bool fitted = true;
        for (const auto& [j, drawnOverlap] : shares[i]) {
            all += drawnOverlap;
            fitted = fitted && fit[j] > 0.0;
        }
        const double layers = A > 0.0 ? std::max(1.0, std::round(all / A)) : 1.0;
        const double common = all > (1 - panelShare) * layers * A && all < layers * A ? layers * A / all : 1.0;
        auto scale = [&](std::size_t j) { return fitted ? fit[j] : common; };
        const TShell* s = source[i];
        double own = 0.0, others = 0.0;
        for (const auto& [j, drawnOverlap] : shares[i]) {
            if (!goes[j] || around[i] == &oldPanels[j])
                continue;
            (s == &oldPanels[j] ? own : others) += drawnOverlap * scale(j);
        }
        // The source's slab stands in for the panels over the polygon, no further.
        if (s != nullptr && !(own + others > (1 - panelShare) * slabArea[i]))
            carried[i] = own + others;
        // The share of the other panels' area over the polygon that the source's slab stands in for.
        const double rest = std::max(0.0, A - own);
        const double stacked = others > rest + 1e-9 * A ? rest / others : 1.0;
        for (const auto& [j, drawnOverlap] : shares[i]) {
            const TShell& old = oldPanels[j];
            if (!goes[j] || s == &old)
                continue;
            const double overlap = drawnOverlap * scale(j);
            const double replaced = around[i] == &old ? 1.0 : stacked;
            const bool sameSlab = s != nullptr && s->TD == old.TD && s->TT_S == old.TT_S;
            const double notOwn = (sameSlab ? 0.0 : replaced * overlap) + (1.0 - replaced) * overlap;
            if (!(notOwn > 0.0))
                continue;
            PanelLeftOut& f = found[j];
            f.area += notOwn * toSquareMetres;
            if (f.takenBy == 0 && s != nullptr)
                f.takenBy = s->Ten;
            const std::size_t cases = std::max(old.TT_S.size(), s != nullptr ? s->TT_S.size() : 0);
            f.leftOut.resize(std::max(f.leftOut.size(), cases), 0.0);
            for (std::size_t r = 0; r < cases; ++r)
                f.leftOut[r] += (surfaceLoad(old, r) - (s != nullptr ? replaced * surfaceLoad(*s, r) : 0.0)) *
                                overlap * toSquareMetres;
        }
    }
    for (std::size_t j = 0; j < oldPanels.size(); ++j) {
        PanelLeftOut& f = found[j];
        if (!goes[j])
            continue;
        // A part within the tolerance of its outline is no part left out.
        if (!(f.area > toleranceStrip(outlines[j]) * toSquareMetres))
            continue;
        const double whole = std::abs(signedArea(outlines[j])) * toSquareMetres;
        f.Ten = oldPanels[j].Ten;
        f.z = Z;
        f.whole = whole;
        for (const KDiem& c : outlines[j]) {
            f.centre.x += c.x / finderScale / static_cast<double>(outlines[j].size());
            f.centre.y += c.y / finderScale / static_cast<double>(outlines[j].size());
        }
        leftOut.push_back(std::move(f));
    }
}

// Panels lying on one another give each polygon under them one slab only, the first found: the load of
// the others would be left out unseen. Two loaded panels of the level whose outlines share more than a
// hundredth of the smaller stop the run with both names, unless the smaller lies wholly inside the larger
// (a slab drawn on a ring of members inside a bay, which is an opening of the larger slab).
void refuseStackedPanels(const std::vector<TShell>& oldPanels, const std::vector<PlanRing>& outlines,
                         PanelGrid& grid, double Z) {
    constexpr double share = panelShare;
    std::vector<double> area(oldPanels.size());
    for (std::size_t j = 0; j < oldPanels.size(); ++j)
        area[j] = std::abs(signedArea(outlines[j]));
    std::vector<int> near;
    for (std::size_t j = 0; j < oldPanels.size(); ++j) {
        double lo[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
        double hi[2] = {-lo[0], -lo[1]};
        for (const KDiem& c : outlines[j]) {
            lo[0] = std::min(lo[0], c.x), hi[0] = std::max(hi[0], c.x);
            lo[1] = std::min(lo[1], c.y), hi[1] = std::max(hi[1], c.y);
        }
        grid.near(lo, hi, near);
        for (int k : near) {
            const auto o = static_cast<std::size_t>(k);
            if (o <= j)
                continue;
            const double small = std::min(area[j], area[o]), large = std::max(area[j], area[o]);
            const double both = overlapArea(outlines[j], outlines[o]);
            if (!(both > share * small))
                continue;
            if (both >= (1 - share) * small && small < (1 - share) * large)
                continue; // nested
            throw std::runtime_error("Ô sàn " + std::to_string(oldPanels[j].Ten) + " và ô sàn " +
                                     std::to_string(oldPanels[o].Ten) + " ở cao độ " + formatNumber(Z) +
                                     " m nằm chồng lên nhau trên mặt bằng: phần chồng lên nhau chỉ nhận tải trọng "
                                     "của một ô sàn. Hãy xóa một trong hai ô sàn hoặc tạo lại ô sàn của tầng rồi "
                                     "phân tích lại.");
        }
    }
}

// True when `panel` is a loaded panel of level Z: its first corner is a node of that level and so is
// every other corner that is a node. A panel with a corner off the level (a roof sloping up from it) is
// no panel of any level, whichever corner is listed first: the regions of one level cannot stand for it,
// so it stays as drawn and carries its own load on the members along its edges (eave, rafters, ridge).
bool flatOnLevel(const AnalysisModel& m, const std::unordered_map<int, int>& nodeByName, const TShell& panel,
                 double Z) {
    if (panel.kieusan != KieuSanCoTai || panel.DinhSan.empty())
        return false;
    for (std::size_t k = 0; k < panel.DinhSan.size(); ++k) {
        const auto it = nodeByName.find(panel.DinhSan[k]);
        if (it == nodeByName.end() || it->second <= 0) {
            if (k == 0)
                return false;
            continue;
        }
        if (!(std::abs(m.DsNut[static_cast<std::size_t>(it->second)].z - Z) < tol))
            return false;
    }
    return true;
}

// Re-cuts the loaded panels of level Z (flatOnLevel) into `tam` with the regions that the level's pieces
// enclose; `openings`, `loadShare` and `drawnParts` run beside `tam` (panelOpenings, panelLoadShare,
// panelDrawnParts). Throws when the level cannot be cut (levelFaces).
//
// Each polygon takes the slab of the first old panel that the polygons cover and that holds a point of it:
// its centroid, or a point inside it when the centroid is not; when no such outline holds that point, the
// slab of the old panel so covered that covers most of the polygon (more than a hundredth of it). A polygon
// lying wholly inside another (a ring of members standing free inside a bay) is an opening in the slab around
// it: it takes a slab only from an old panel other than the one that gives the surrounding slab (a slab drawn
// on the ring itself), and is no part of the surrounding panel, which keeps its outline as an opening. An old
// panel whose outline the polygons do not cover (members missing along part of it, or edges that are no
// members of the level) stays as it was drawn, after the polygons, so that its load is not lost unseen:
// loading it meets the edge that no member carries, or its own members carry it. Such a panel gives its slab
// to no polygon: it carries its load once, over its whole area. An old panel that goes while part of it went
// to a polygon with another slab, or none, is added to `leftOut` with the load left out. A polygon that the
// panels that go cover only in part carries its slab's load over the part they cover, spread over its area
// (a share of its load below 1, its edges loaded by the parts of the drawn outlines in their regions), and
// is added to `spread`.
bool recutLevel(const AnalysisModel& m, double Z, const std::vector<int>& levelMembers,
                const std::vector<int>& levelNodes, const std::unordered_map<int, int>& nodeByName,
                std::vector<TShell>& tam, std::vector<std::vector<PlanRing>>& openings, std::vector<double>& loadShare,
                std::vector<std::vector<PlanRing>>& drawnParts, int& panelCounter, const std::vector<int>& firstPiece,
                std::vector<PanelLeftOut>& leftOut, std::vector<PanelSpread>& spread) {
    // Take the loaded panels of this level out of the list: the last panel moves into the freed slot and
    // is examined next.
    std::vector<TShell> oldPanels;
    std::size_t i = 0;
    while (i < tam.size()) {
        const TShell& p = tam[i];
        if (flatOnLevel(m, nodeByName, p, Z)) {
            oldPanels.push_back(p);
            if (i + 1 != tam.size()) {
                tam[i] = std::move(tam.back());
                openings[i] = std::move(openings.back());
                loadShare[i] = loadShare.back();
                drawnParts[i] = std::move(drawnParts.back());
            }
            tam.pop_back();
            openings.pop_back();
            loadShare.pop_back();
            drawnParts.pop_back();
        } else {
            ++i;
        }
    }
    if (oldPanels.empty())
        return true;

    LevelNodeGrid corners(m, levelNodes);
    LevelFaces faces = levelFaces(m, Z, levelMembers, firstPiece, corners);
    const std::size_t count = faces.rings.size();
    const std::vector<PlanRing>& rings = faces.rings;
    const std::vector<KDiem>& centres = faces.centres;
    const FaceNesting nesting = nestFaces(rings, centres);
    // The slabs of the polygons, the enclosing ones first (they are larger): `around` is the slab that
    // surrounds a polygon lying inside another.
    std::vector<std::size_t> order(count);
    std::vector<double> area(count);
    for (std::size_t i = 0; i < count; ++i) {
        order[i] = i;
        area[i] = std::abs(signedArea(rings[i]));
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return area[a] > area[b]; });
    PanelGrid sources(oldPanels);
    std::vector<PlanRing> outlines(oldPanels.size());
    for (std::size_t j = 0; j < oldPanels.size(); ++j)
        outlines[j] = drawnOutline(oldPanels[j]);
    refuseStackedPanels(oldPanels, outlines, sources, Z);
    // The area each polygon shares with each old panel's outline (less that of the polygons it encloses,
    // which count for themselves), and the area of each old panel's outline that the polygons cover.
    std::vector<std::vector<std::size_t>> enclosed(count);
    for (std::size_t c = 0; c < count; ++c)
        if (nesting.parent[c] >= 0)
            enclosed[static_cast<std::size_t>(nesting.parent[c])].push_back(c);
    std::vector<std::vector<std::pair<std::size_t, double>>> shares(count);
    std::vector<double> covered(oldPanels.size(), 0.0);
    std::vector<int> near;
    for (std::size_t i = 0; i < count; ++i) {
        double lo[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
        double hi[2] = {-lo[0], -lo[1]};
        for (const KDiem& c : rings[i]) {
            lo[0] = std::min(lo[0], c.x), hi[0] = std::max(hi[0], c.x);
            lo[1] = std::min(lo[1], c.y), hi[1] = std::max(hi[1], c.y);
        }
        sources.near(lo, hi, near);
        for (int j : near) {
            const PlanRing& outline = outlines[static_cast<std::size_t>(j)];
            double overlap = overlapArea(rings[i], outline);
            if (!(overlap > 0.0))
                continue;
            for (std::size_t c : enclosed[i])
                overlap -= overlapArea(rings[c], outline);
            covered[static_cast<std::size_t>(j)] += overlap;
            shares[i].push_back({static_cast<std::size_t>(j), overlap});
        }
    }
    // An old panel the polygons do not cover stays as drawn and carries its own load over its whole area
    // (a slab past the members, or one whose edges are no members of the level): it gives its slab to no
    // polygon, which would carry that load a second time over the area they share. A polygon under it takes
    // the slab of a panel that goes, or none.
    std::vector<bool> goes(oldPanels.size());
    for (std::size_t j = 0; j < oldPanels.size(); ++j)
        goes[j] = coveredByPolygons(outlines[j], covered[j]);
    std::vector<const TShell*> source(count, nullptr), around(count, nullptr);
    for (std::size_t i : order) {
        const int p = nesting.parent[i];
        if (p >= 0) {
            const auto u = static_cast<std::size_t>(p);
            around[i] = source[u] != nullptr ? source[u] : around[u];
        }
        source[i] = sources.holding(nesting.matchPoint[i].x, nesting.matchPoint[i].y, around[i], goes);
        // A point that no drawn outline holds while drawn panels cover the polygon lies between them: the
        // views draw a panel a little inside its beam lines, so a polygon joining two bays where a beam went
        // has its centre in the gap between their outlines. The polygon takes the slab of the panel that
        // covers most of it, as it would at a point inside that panel.
        if (source[i] == nullptr) {
            double best = panelShare * area[i];
            for (const auto& [j, overlap] : shares[i])
                if (overlap > best && goes[j] && &oldPanels[j] != around[i]) {
                    best = overlap;
                    source[i] = &oldPanels[j];
                }
        }
    }
    std::vector<double> fit(oldPanels.size());
    for (std::size_t j = 0; j < oldPanels.size(); ++j)
        fit[j] = cornerFit(m, nodeByName, oldPanels[j], outlines[j]);
    std::vector<double> slabArea = area, carried;
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t c : enclosed[i])
            slabArea[i] -= area[c];
    noteLoadLeftOut(Z, oldPanels, outlines, goes, shares, source, around, area, slabArea, fit, leftOut, carried);

    std::vector<std::size_t> slot(count); // index in tam of each polygon's panel
    for (std::size_t i = 0; i < count; ++i) {
        TShell panel;
        slot[i] = tam.size();
        openings.emplace_back();
        loadShare.push_back(1.0);
        drawnParts.emplace_back();
        if (source[i] == nullptr) {
            panel.Ten = ++panelCounter;
            panel.kieusan = KieuSanKhongGan;
            tam.push_back(std::move(panel));
            continue;
        }
        panel = *source[i];
        panel.Ten = ++panelCounter;
        // The corners, the first repeated at the end to close the outline.
        const std::size_t n = rings[i].size();
        panel.DinhOffSet.assign(n + 1, KDiem{});
        panel.DinhSan.assign(n + 1, 0);
        for (std::size_t j = 0; j <= n; ++j) {
            panel.DinhOffSet[j].x = rings[i][j % n].x;
            panel.DinhOffSet[j].y = rings[i][j % n].y;
            panel.DinhSan[j] = m.DsNut[static_cast<std::size_t>(faces.nodes[i][j % n])].Ten;
        }
        panel.TamShell.x = centres[i].x;
        panel.TamShell.y = centres[i].y;
        if (carried[i] < slabArea[i]) {
            constexpr double toSquareMetres = 1.0 / (finderScale * finderScale);
            loadShare.back() = carried[i] / slabArea[i];
            for (const auto& [j, overlap] : shares[i])
                if (goes[j] && &oldPanels[j] != around[i])
                    drawnParts.back().push_back(outlines[j]);
            PanelSpread p;
            p.Ten = source[i]->Ten;
            p.z = Z;
            const PlanRing& outline = outlines[static_cast<std::size_t>(source[i] - oldPanels.data())];
            for (const KDiem& c : outline) {
                p.centre.x += c.x / finderScale / static_cast<double>(outline.size());
                p.centre.y += c.y / finderScale / static_cast<double>(outline.size());
            }
            for (int node : faces.nodes[i])
                p.corners.push_back(m.DsNut[static_cast<std::size_t>(node)].Ten);
            p.area = slabArea[i] * toSquareMetres;
            p.covered = carried[i] * toSquareMetres;
            spread.push_back(std::move(p));
        }
        tam.push_back(std::move(panel));
    }
    for (std::size_t i = 0; i < count; ++i) {
        const int p = nesting.parent[i];
        if (p >= 0 && source[static_cast<std::size_t>(p)] != nullptr)
            openings[slot[static_cast<std::size_t>(p)]].push_back(rings[i]);
    }
    for (std::size_t j = 0; j < oldPanels.size(); ++j)
        if (!goes[j]) {
            tam.push_back(std::move(oldPanels[j]));
            openings.emplace_back();
            loadShare.push_back(1.0);
            drawnParts.emplace_back();
        }
    return true;
}

} // namespace

bool GiaoDiemPhanTu(const AnalysisModel& m, int a, int b, Diem3& p) {
    const TPtThanh& ea = m.DsPhanTu[static_cast<std::size_t>(a)];
    const TPtThanh& eb = m.DsPhanTu[static_cast<std::size_t>(b)];
    const Diem3 P1 = nodePoint(m, ea.Nutd), P2 = nodePoint(m, ea.Nutc);
    const Diem3 P3 = nodePoint(m, eb.Nutd), P4 = nodePoint(m, eb.Nutc);
    const Diem3 d1{P2.x - P1.x, P2.y - P1.y, P2.z - P1.z};
    const Diem3 d2{P4.x - P3.x, P4.y - P3.y, P4.z - P3.z};
    const Diem3 r{P3.x - P1.x, P3.y - P1.y, P3.z - P1.z};

    // Projections tried in order: XY, YZ, XZ.
    constexpr int projections[3][2] = {{0, 1}, {1, 2}, {0, 2}};
    for (const auto& pr : projections) {
        const double a1 = coord(d1, pr[0]), b1 = coord(d1, pr[1]);
        const double a2 = coord(d2, pr[0]), b2 = coord(d2, pr[1]);
        const double det = a2 * b1 - a1 * b2;
        const double scale = std::hypot(a1, b1) * std::hypot(a2, b2);
        if (scale == 0.0 || std::abs(det) <= parallelSine * scale)
            continue;
        const double rp = coord(r, pr[0]), rq = coord(r, pr[1]);
        const double s = (a2 * rq - rp * b2) / det;
        const double u = (a1 * rq - b1 * rp) / det;
        const Diem3 onA{P1.x + s * d1.x, P1.y + s * d1.y, P1.z + s * d1.z};
        const Diem3 onB{P3.x + u * d2.x, P3.y + u * d2.y, P3.z + u * d2.z};
        if (!samePoint(onA, onB))
            return false;
        if (!onSegment(onA, P1, P2) || !onSegment(onA, P3, P4))
            return false;
        p = onA;
        return true;
    }
    return false;
}

bool DaCoNut(const AnalysisModel& m, const Diem3& p) {
    for (int j = 1; j <= m.nodeCount(); ++j)
        if (samePoint(nodePoint(m, j), p))
            return true;
    return false;
}

bool DiemTrenDuongThang(const Diem3& s, const Diem3& e, const Diem3& p) {
    if (samePoint(s, e))
        return false;
    return lineDistance(s, e, p) < tol;
}

bool DiemTrongDaGiac(const std::vector<KDiem>& corners, int last, double px, double py) {
    if (last < 1 || last >= static_cast<int>(corners.size()) + 1)
        return false;
    bool inside = false;
    int prev = last - 1;
    for (int p = 0; p < last; ++p) {
        const KDiem& a = corners[static_cast<std::size_t>(prev)];
        const KDiem& b = corners[static_cast<std::size_t>(p)];
        const bool spans = (py >= a.y && py < b.y) || (py >= b.y && py < a.y);
        if (spans) {
            const double xAt = a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y);
            if (xAt > px)
                inside = !inside;
        }
        prev = p;
    }
    return inside;
}

int TimNutTheoToaDo(const AnalysisModel& m, const std::vector<int>& levelNodes, double Y, double X) {
    for (int j : levelNodes) {
        const TNut& n = m.DsNut[static_cast<std::size_t>(j)];
        if (std::abs(n.x * finderScale - X) < 1.0 && std::abs(n.y * finderScale - Y) < 1.0)
            return j;
    }
    return -1;
}

bool TuDongChiaPhanTu(AnalysisModel& m) {
    if (m.SoPhanTu <= 0)
        return true;
    const std::vector<double> levels = storeyLevels(m);
    {
        const double side = gridSide(m);
        const std::array<double, 3> origin = gridOrigin(m, side);
        NodeGrid nodes(m, side, origin);
        addCrossingNodes(m, nodes, side, origin);
        cutMembers(m, nodes);
    }

    const LevelContents contents = levelContents(m, levels);
    const std::unordered_map<int, int> nodeByName = firstNodeByName(m);
    // The first piece of each member: the pieces follow one another member by member.
    std::vector<int> firstPiece(m.DsPhanTuGoc.size(), 0);
    for (std::size_t k = 1, next = 1; k < m.DsPhanTuGoc.size(); ++k) {
        firstPiece[k] = static_cast<int>(next);
        next += static_cast<std::size_t>(m.DsPhanTuGoc[k].TenPTMe);
    }
    std::vector<TShell> tam = m.DsTam;
    std::vector<std::vector<PlanRing>> openings = m.panelOpenings;
    openings.resize(tam.size());
    std::vector<double> loadShare = m.panelLoadShare;
    loadShare.resize(tam.size(), 1.0);
    std::vector<std::vector<PlanRing>> drawnParts = m.panelDrawnParts;
    drawnParts.resize(tam.size());
    int panelCounter = 0;
    std::vector<PanelLeftOut> leftOut;
    std::vector<PanelSpread> spread;
    for (std::size_t k = 0; k < levels.size(); ++k)
        if (!recutLevel(m, levels[k], contents.members[k], contents.nodes[k], nodeByName, tam, openings, loadShare,
                        drawnParts, panelCounter, firstPiece, leftOut, spread))
            return false;
    m.panelsLeftOut = std::move(leftOut);
    m.panelsSpread = std::move(spread);
    m.DsTam = std::move(tam);
    m.panelOpenings = std::move(openings);
    m.panelLoadShare = std::move(loadShare);
    m.panelDrawnParts = std::move(drawnParts);
    return true;
}

} // namespace kp::solver
