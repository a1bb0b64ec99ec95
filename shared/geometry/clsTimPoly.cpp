#include "shared/geometry/clsTimPoly.h"

#include <cmath>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace kp::geometry {

namespace {

constexpr double offsetWidth = 3.0;          // band width of the offset lines (1.5 to each side)
constexpr double samePoint = 0.01;           // nodes and ring chaining
constexpr double nearSplitPoint = 3.0;       // split points closer than this merge
constexpr double ringClosing = 1.0;          // last offset vertex within this of the first closes a ring
constexpr double segmentParallel = 1e-6;     // rounded segment crossing: parallel below this determinant
constexpr double lineParallel = 1e-4;        // line crossing: parallel below this determinant
constexpr double minimumStart = 1e16;        // start of the minima of the outer-ring test
constexpr double zeroArea = 1e-9;            // rings with a smaller area have no centroid

struct Crossing {
    bool found = false;
    double x = 0.0;
    double y = 0.0;
};

bool near(double x1, double y1, double x2, double y2, double tolerance) {
    return std::abs(x1 - x2) < tolerance && std::abs(y1 - y2) < tolerance;
}

// Crossing of the two segments' lines rounded to whole units (halves to even, the default rounding
// mode), counted only when it lies within both segments' x and y ranges, ends included, with a margin
// below one unit across an axis-parallel segment.
Crossing roundedSegmentCrossing(const ClsLine& A, const ClsLine& B) {
    const double det = A.a * B.b - B.a * A.b;
    if (std::abs(det) < segmentParallel)
        return {};
    const double x = std::nearbyint((A.b * B.c - B.b * A.c) / det);
    const double y = std::nearbyint((B.a * A.c - A.a * B.c) / det);
    for (const ClsLine* l : {&A, &B})
        if (!((l->X1 - x) * (l->X2 - x) < 1.0 && (l->Y1 - y) * (l->Y2 - y) < 1.0))
            return {};
    return {true, x, y};
}

// Crossing of the two infinite lines, unrounded.
Crossing lineCrossing(const ClsLine& A, const ClsLine& B) {
    const double det = A.a * B.b - B.a * A.b;
    if (std::abs(det) < lineParallel)
        return {};
    return {true, (A.b * B.c - B.b * A.c) / det, (B.a * A.c - A.a * B.c) / det};
}

// Moves the end of offset line `l` that lies at the node (its start for CutPos 1, else its end).
void moveEnd(ClsLine& l, int cutPos, double x, double y) {
    if (cutPos == 1) {
        l.X1 = x;
        l.Y1 = y;
    } else {
        l.X2 = x;
        l.Y2 = y;
    }
    l.MakeLine();
    l.IsCut = true;
}

// A grid cell: two cell numbers, hashed in unsigned arithmetic.
struct Cell {
    std::int64_t x, y;
    bool operator==(const Cell&) const = default;
};
struct CellHash {
    std::size_t operator()(const Cell& c) const noexcept {
        std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ULL;
        h ^= static_cast<std::uint64_t>(c.y) + 0x7F4A7C159E3779B9ULL + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h);
    }
};

// The cell number of `v` on cells `size` wide. Converted only within a range far from the ends of the
// 64-bit integers (neighbours add one either way); a value beyond it, or no number, takes the outermost
// cell of its side, where the exact comparisons of the callers still decide.
std::int64_t cellOf(double v, double size) {
    constexpr double kMax = 1e15;
    const double c = std::floor(v / size);
    if (c >= -kMax && c <= kMax)
        return static_cast<std::int64_t>(c);
    return c > 0 ? static_cast<std::int64_t>(kMax) + 1 : -static_cast<std::int64_t>(kMax) - 1;
}

} // namespace

// Items at points on square cells as wide as a tolerance: an item whose point differs from a query point
// by less than the tolerance in x and in y lies in one of the 3 x 3 cells around the query's cell.
class PointIndex {
public:
    explicit PointIndex(double tolerance) : m_size(tolerance) {}
    void add(double x, double y, int item) { m_cells[{cellOf(x, m_size), cellOf(y, m_size)}].push_back(item); }
    // Calls f(item) for every item of the cells around (x, y); an item added at several points may come
    // more than once.
    template <class F> void around(double x, double y, F f) const {
        const std::int64_t cx = cellOf(x, m_size), cy = cellOf(y, m_size);
        for (std::int64_t a = cx - 1; a <= cx + 1; ++a)
            for (std::int64_t b = cy - 1; b <= cy + 1; ++b) {
                const auto it = m_cells.find({a, b});
                if (it == m_cells.end())
                    continue;
                for (int item : it->second)
                    f(item);
            }
    }

private:
    double m_size;
    std::unordered_map<Cell, std::vector<int>, CellHash> m_cells;
};

namespace {

// The pairs (i < j, ascending) of boxes that meet, found through a grid of square cells about as wide as
// most boxes: a box is put in the cells it covers and a pair is taken only in the first cell both cover
// (that of the larger of their lower corners). A box that would cover very many cells is tested against
// every box instead.
struct Box {
    double x0, y0, x1, y1;
};
std::vector<std::pair<int, int>> meetingBoxes(const std::vector<Box>& box) {
    const auto meet = [&](int i, int j) {
        const Box& A = box[static_cast<std::size_t>(i)];
        const Box& B = box[static_cast<std::size_t>(j)];
        return !(B.x0 > A.x1 || A.x0 > B.x1 || B.y0 > A.y1 || A.y0 > B.y1);
    };
    double size = 0;
    if (!box.empty()) {
        std::vector<double> w;
        w.reserve(box.size());
        for (const Box& b : box)
            w.push_back(std::max(b.x1 - b.x0, b.y1 - b.y0));
        const auto at = w.begin() + static_cast<std::ptrdiff_t>(w.size() * 9 / 10);
        std::nth_element(w.begin(), at, w.end());
        size = *at;
    }
    if (!(size > 0) || !std::isfinite(size))
        size = 1;
    constexpr std::int64_t kManyCells = 4096;
    std::unordered_map<Cell, std::vector<int>, CellHash> cells;
    std::vector<int> big;
    std::vector<std::ptrdiff_t> bigAt(box.size(), -1);
    for (std::size_t i = 0; i < box.size(); ++i) {
        const Box& b = box[i];
        const std::int64_t x0 = cellOf(b.x0, size), x1 = cellOf(b.x1, size);
        const std::int64_t y0 = cellOf(b.y0, size), y1 = cellOf(b.y1, size);
        if (!(x1 >= x0 && y1 >= y0) || (x1 - x0 + 1) > kManyCells / (y1 - y0 + 1)) {
            bigAt[i] = static_cast<std::ptrdiff_t>(big.size());
            big.push_back(static_cast<int>(i));
            continue;
        }
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y)
                cells[{x, y}].push_back(static_cast<int>(i));
    }
    std::vector<std::pair<int, int>> pairs;
    for (const auto& [cell, items] : cells)
        for (std::size_t s = 0; s < items.size(); ++s)
            for (std::size_t t = s + 1; t < items.size(); ++t) {
                const int i = items[s], j = items[t];
                if (!meet(i, j))
                    continue;
                const Box& A = box[static_cast<std::size_t>(i)];
                const Box& B = box[static_cast<std::size_t>(j)];
                const Cell first{cellOf(std::max(A.x0, B.x0), size), cellOf(std::max(A.y0, B.y0), size)};
                if (first == cell)
                    pairs.emplace_back(std::min(i, j), std::max(i, j));
            }
    for (std::size_t s = 0; s < big.size(); ++s)
        for (std::size_t j = 0; j < box.size(); ++j) {
            // A pair of two such boxes is taken once, from the first of them.
            if (bigAt[j] >= 0 && bigAt[j] <= static_cast<std::ptrdiff_t>(s))
                continue;
            if (meet(big[s], static_cast<int>(j)))
                pairs.emplace_back(std::min(big[s], static_cast<int>(j)), std::max(big[s], static_cast<int>(j)));
        }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

} // namespace

void clsTimPoly::AddLine(double X1, double X2, double Y1, double Y2) {
    if (X1 == X2 && Y1 == Y2)
        return;
    ClsLine l;
    l.X1 = X1;
    l.Y1 = Y1;
    l.X2 = X2;
    l.Y2 = Y2;
    l.Layer = "0";
    l.MakeLine();
    l.IsCut = false;
    m_l0.push_back(l);
}

TPol clsTimPoly::TimKiem() {
    splitLines();
    makeOffsets();
    processNodes();
    traceRings();
    computeCentroids();
    return m_DauRa;
}

// Splits the lines present at the start where they cross or touch each other. Pieces are appended in
// line order and along each line from its start; they are not examined again.
void clsTimPoly::splitLines() {
    struct Hit {
        TPoint p;
        int i = 0;
        int j = 0;
    };
    const int n = NLine();
    // A crossing counts only within one unit of both lines' x and y ranges, so only the pairs whose boxes
    // grown by one unit meet are tested, in the order of a test of every pair.
    std::vector<Box> box(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const ClsLine& l = m_l0[i];
        box[static_cast<std::size_t>(i)] = {std::min(l.X1, l.X2) - 1, std::min(l.Y1, l.Y2) - 1,
                                            std::max(l.X1, l.X2) + 1, std::max(l.Y1, l.Y2) + 1};
    }
    std::vector<Hit> hits;
    hits.reserve(100);
    for (const auto& [i, j] : meetingBoxes(box)) {
        const Crossing c = roundedSegmentCrossing(m_l0[i], m_l0[j]);
        if (c.found)
            hits.push_back({TPoint{c.x, c.y, 0, 0}, i, j});
    }
    if (hits.empty())
        return;
    // The crossings of each line, in the order of the list of crossings.
    std::vector<std::vector<std::size_t>> ofLine(static_cast<std::size_t>(n));
    for (std::size_t h = 0; h < hits.size(); ++h) {
        ofLine[static_cast<std::size_t>(hits[h].i)].push_back(h);
        ofLine[static_cast<std::size_t>(hits[h].j)].push_back(h);
    }

    for (int r = 0; r < n; ++r) {
        std::vector<TPoint> pts;
        for (std::size_t h : ofLine[static_cast<std::size_t>(r)])
            pts.push_back(hits[h].p);
        const double sx = m_l0[r].X1;
        const double sy = m_l0[r].Y1;
        pts.push_back(TPoint{sx, sy, 0, 0});
        pts.push_back(TPoint{m_l0[r].X2, m_l0[r].Y2, 0, 0});

        // The earlier-listed of two near points survives; the last point moves into the freed place
        // and is compared next.
        for (std::size_t i = 0; i < pts.size(); ++i) {
            std::size_t j = i + 1;
            while (j < pts.size()) {
                if (near(pts[i].X, pts[i].Y, pts[j].X, pts[j].Y, nearSplitPoint)) {
                    pts[j] = pts.back();
                    pts.pop_back();
                } else {
                    ++j;
                }
            }
        }
        if (pts.size() < 2)
            continue; // shorter than the merge distance: left as it is

        auto dist2 = [&](const TPoint& p) { return (p.X - sx) * (p.X - sx) + (p.Y - sy) * (p.Y - sy); };
        for (std::size_t i = 0; i < pts.size(); ++i)
            for (std::size_t j = i + 1; j < pts.size(); ++j)
                if (dist2(pts[j]) < dist2(pts[i]))
                    std::swap(pts[i], pts[j]);

        // A crossing that stands in for an end point replaces it, so the line starts at the first point.
        m_l0[r].X1 = pts[0].X;
        m_l0[r].Y1 = pts[0].Y;
        m_l0[r].X2 = pts[1].X;
        m_l0[r].Y2 = pts[1].Y;
        m_l0[r].MakeLine();
        for (std::size_t k = 1; k + 1 < pts.size(); ++k) {
            ClsLine piece;
            piece.X1 = pts[k].X;
            piece.Y1 = pts[k].Y;
            piece.X2 = pts[k + 1].X;
            piece.Y2 = pts[k + 1].Y;
            piece.Layer = "0";
            piece.MakeLine();
            m_l0.push_back(piece);
        }
    }
}

void clsTimPoly::makeOffsets() {
    m_l1.assign(2 * m_l0.size(), ClsLine{});
    for (std::size_t i = 0; i < m_l0.size(); ++i)
        m_l0[i].Offset(m_l1[2 * i], m_l1[2 * i + 1], offsetWidth);
}

void clsTimPoly::processNodes() {
    // The base lines by their ends and the nodes done, so that each node looks at its neighbourhood only.
    PointIndex ends(samePoint);
    for (int i = 0; i < NLine(); ++i) {
        ends.add(m_l0[i].X1, m_l0[i].Y1, i);
        ends.add(m_l0[i].X2, m_l0[i].Y2, i);
    }
    PointIndex done(samePoint);
    std::vector<int> lines;
    for (int i = 0; i < NLine(); ++i) {
        for (int end = 0; end < 2; ++end) {
            const double px = end == 0 ? m_l0[i].X1 : m_l0[i].X2;
            const double py = end == 0 ? m_l0[i].Y1 : m_l0[i].Y2;
            bool isDone = false;
            done.around(px, py, [&](int k) {
                const TPoint& p = m_CutP[static_cast<std::size_t>(k)];
                isDone = isDone || near(p.X, p.Y, px, py, samePoint);
            });
            if (isDone)
                continue;
            lines.clear();
            ends.around(px, py, [&](int k) { lines.push_back(k); });
            std::sort(lines.begin(), lines.end());
            lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
            done.add(px, py, static_cast<int>(m_CutP.size()));
            processNode(px, py, lines);
        }
    }
}

// Trims or extends the offset lines of the lines that meet at node P so that neighbouring offsets meet
// corner to corner: the offsets on the inside of an angle are cut back to their crossing (rounded to
// whole units), the two outermost are extended to theirs. At a free line end (one line only) the two
// offsets are capped at one point 1.5 units beyond the end, on the line, so the band closes round the
// end without leaving the line's neighbourhood.
void clsTimPoly::processNode(double px, double py, const std::vector<int>& lines) {
    m_CutP.push_back(TPoint{px, py, 0, 0});
    m_kqt.clear();
    for (int i : lines) {
        int c = 0;
        if (near(m_l0[i].X1, m_l0[i].Y1, px, py, samePoint))
            c = 1;
        else if (near(m_l0[i].X2, m_l0[i].Y2, px, py, samePoint))
            c = 2;
        if (c == 0)
            continue;
        m_kqt.push_back(TCut{2 * i, c});
        m_kqt.push_back(TCut{2 * i + 1, c});
        m_l1[2 * i].IsCut = false;
        m_l1[2 * i + 1].IsCut = false;
    }

    if (m_kqt.size() == 2) {
        const ClsLine& base = m_l0[m_kqt[0].LPos / 2];
        const bool atStart = m_kqt[0].CutPos == 1;
        const double ox = atStart ? base.X2 : base.X1; // the other end of the line
        const double oy = atStart ? base.Y2 : base.Y1;
        const double len = std::hypot(px - ox, py - oy);
        const double h = offsetWidth / 2.0;
        const double cx = px + (px - ox) / len * h;
        const double cy = py + (py - oy) / len * h;
        moveEnd(m_l1[m_kqt[0].LPos], m_kqt[0].CutPos, cx, cy);
        moveEnd(m_l1[m_kqt[1].LPos], m_kqt[1].CutPos, cx, cy);
        return;
    }

    for (std::size_t i = 0; i < m_kqt.size(); ++i)
        for (std::size_t j = 0; j < m_kqt.size(); ++j) {
            if (i == j)
                continue;
            const Crossing c = roundedSegmentCrossing(m_l1[m_kqt[i].LPos], m_l1[m_kqt[j].LPos]);
            if (!c.found)
                continue;
            moveEnd(m_l1[m_kqt[i].LPos], m_kqt[i].CutPos, c.x, c.y);
            moveEnd(m_l1[m_kqt[j].LPos], m_kqt[j].CutPos, c.x, c.y);
        }

    std::vector<std::size_t> uncut;
    for (std::size_t i = 0; i < m_kqt.size() && uncut.size() < 2; ++i)
        if (!m_l1[m_kqt[i].LPos].IsCut)
            uncut.push_back(i);
    if (uncut.size() < 2)
        return;
    const TCut& e1 = m_kqt[uncut[0]];
    const TCut& e2 = m_kqt[uncut[1]];
    const Crossing c = lineCrossing(m_l1[e1.LPos], m_l1[e2.LPos]);
    if (!c.found)
        return;
    moveEnd(m_l1[e1.LPos], e1.CutPos, c.x, c.y);
    moveEnd(m_l1[e2.LPos], e2.CutPos, c.x, c.y);
}

// The first offset line, in index order, not yet used with an end at Q. It becomes used; its other end
// is the far end (its start when both ends match) and the base line's end on the same side is the base
// vertex.
clsTimPoly::NextLine clsTimPoly::nextLine(double qx, double qy, const PointIndex& ends) {
    std::size_t k = m_l1.size();
    ends.around(qx, qy, [&](int i) {
        const auto c = static_cast<std::size_t>(i);
        const ClsLine& l = m_l1[c];
        if (c < k && !l.Used && (near(l.X1, l.Y1, qx, qy, samePoint) || near(l.X2, l.Y2, qx, qy, samePoint)))
            k = c;
    });
    if (k == m_l1.size())
        return {};
    ClsLine& l = m_l1[k];
    const bool endMatches = near(l.X2, l.Y2, qx, qy, samePoint);
    l.Used = true;
    const int baseIndex = static_cast<int>(k / 2);
    const ClsLine& base = m_l0[baseIndex];
    NextLine r;
    r.found = true;
    r.baseIndex = baseIndex;
    if (endMatches) {
        r.farX = l.X1;
        r.farY = l.Y1;
        r.baseX = base.X1;
        r.baseY = base.Y1;
    } else {
        r.farX = l.X2;
        r.farY = l.Y2;
        r.baseX = base.X2;
        r.baseY = base.Y2;
    }
    return r;
}

void clsTimPoly::traceRings() {
    PointIndex ends(samePoint);
    for (std::size_t k = 0; k < m_l1.size(); ++k) {
        ends.add(m_l1[k].X1, m_l1[k].Y1, static_cast<int>(k));
        ends.add(m_l1[k].X2, m_l1[k].Y2, static_cast<int>(k));
    }
    for (std::size_t k = 0; k < m_l1.size(); ++k) {
        if (m_l1[k].Used)
            continue;
        m_l1[k].Used = true;
        const ClsLine L = m_l1[k];
        const int baseIndex = static_cast<int>(k / 2);
        const ClsLine& base = m_l0[baseIndex];

        TDaGiac g;
        NextLine nl = nextLine(L.X1, L.Y1, ends);
        if (nl.found) {
            g.DinhOffset = {TPoint{L.X2, L.Y2, 0, 0}, TPoint{L.X1, L.Y1, 0, 0}};
            g.Dinh = {TPoint{base.X2, base.Y2, 0, 0}, TPoint{base.X1, base.Y1, baseIndex, 0}};
        } else {
            nl = nextLine(L.X2, L.Y2, ends);
            if (!nl.found)
                continue;
            g.DinhOffset = {TPoint{L.X1, L.Y1, 0, 0}, TPoint{L.X2, L.Y2, 0, 0}};
            g.Dinh = {TPoint{base.X1, base.Y1, 0, 0}, TPoint{base.X2, base.Y2, baseIndex, 0}};
        }
        while (nl.found) {
            g.DinhOffset.push_back(TPoint{nl.farX, nl.farY, 0, 0});
            g.Dinh.push_back(TPoint{nl.baseX, nl.baseY, nl.baseIndex, 0});
            nl = nextLine(nl.farX, nl.farY, ends);
        }

        const TPoint& first = g.DinhOffset.front();
        const TPoint& last = g.DinhOffset.back();
        if (!near(first.X, first.Y, last.X, last.Y, ringClosing))
            continue; // open ring
        double minOff = minimumStart;
        double minBase = minimumStart;
        for (const TPoint& p : g.DinhOffset)
            minOff = std::min(minOff, p.X);
        for (const TPoint& p : g.Dinh)
            minBase = std::min(minBase, p.X);
        if (minBase > minOff)
            continue; // runs round the outside of its lines
        m_DauRa.DGiac.push_back(std::move(g));
        if (minBase < GTMinX)
            GTMinX = minBase;
    }
}

// Centroids of the base-vertex polygons by the signed-area formula (the same for either orientation).
// A ring of zero area has none and is dropped.
void clsTimPoly::computeCentroids() {
    std::vector<TDaGiac> kept;
    for (TDaGiac& g : m_DauRa.DGiac) {
        const std::size_t n = g.Dinh.size() - 1;
        double area2 = 0.0, sx = 0.0, sy = 0.0;
        for (std::size_t j = 0; j < n; ++j) {
            const TPoint& p = g.Dinh[j];
            const TPoint& q = g.Dinh[(j + 1) % n];
            const double cross = p.X * q.Y - q.X * p.Y;
            area2 += cross;
            sx += (p.X + q.X) * cross;
            sy += (p.Y + q.Y) * cross;
        }
        const double A = area2 / 2.0;
        if (std::abs(A) < zeroArea)
            continue;
        g.Tam.X = sx / (6.0 * A);
        g.Tam.Y = sy / (6.0 * A);
        kept.push_back(std::move(g));
    }
    m_DauRa.DGiac = std::move(kept);
    SoPol = static_cast<int>(m_DauRa.DGiac.size());
}

} // namespace kp::geometry
