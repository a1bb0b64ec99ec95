#include "shared/geometry/clsTimPoly.h"

#include <cmath>
#include <algorithm>
#include <cstddef>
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
    std::vector<Hit> hits;
    hits.reserve(100);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const Crossing c = roundedSegmentCrossing(m_l0[i], m_l0[j]);
            if (c.found)
                hits.push_back({TPoint{c.x, c.y, 0, 0}, i, j});
        }
    if (hits.empty())
        return;

    for (int r = 0; r < n; ++r) {
        std::vector<TPoint> pts;
        for (const Hit& h : hits)
            if (h.i == r || h.j == r)
                pts.push_back(h.p);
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
    for (int i = 0; i < NLine(); ++i) {
        for (int end = 0; end < 2; ++end) {
            const double px = end == 0 ? m_l0[i].X1 : m_l0[i].X2;
            const double py = end == 0 ? m_l0[i].Y1 : m_l0[i].Y2;
            bool done = false;
            for (const TPoint& p : m_CutP)
                if (near(p.X, p.Y, px, py, samePoint)) {
                    done = true;
                    break;
                }
            if (!done)
                processNode(px, py);
        }
    }
}

// Trims or extends the offset lines of the lines that meet at node P so that neighbouring offsets meet
// corner to corner: the offsets on the inside of an angle are cut back to their crossing (rounded to
// whole units), the two outermost are extended to theirs. At a free line end (one line only) the two
// offsets are capped at one point 1.5 units beyond the end, on the line, so the band closes round the
// end without leaving the line's neighbourhood.
void clsTimPoly::processNode(double px, double py) {
    m_CutP.push_back(TPoint{px, py, 0, 0});
    m_kqt.clear();
    for (int i = 0; i < NLine(); ++i) {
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
clsTimPoly::NextLine clsTimPoly::nextLine(double qx, double qy) {
    for (std::size_t k = 0; k < m_l1.size(); ++k) {
        ClsLine& l = m_l1[k];
        if (l.Used)
            continue;
        const bool startMatches = near(l.X1, l.Y1, qx, qy, samePoint);
        const bool endMatches = near(l.X2, l.Y2, qx, qy, samePoint);
        if (!startMatches && !endMatches)
            continue;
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
    return {};
}

void clsTimPoly::traceRings() {
    for (std::size_t k = 0; k < m_l1.size(); ++k) {
        if (m_l1[k].Used)
            continue;
        m_l1[k].Used = true;
        const ClsLine L = m_l1[k];
        const int baseIndex = static_cast<int>(k / 2);
        const ClsLine& base = m_l0[baseIndex];

        TDaGiac g;
        NextLine nl = nextLine(L.X1, L.Y1);
        if (nl.found) {
            g.DinhOffset = {TPoint{L.X2, L.Y2, 0, 0}, TPoint{L.X1, L.Y1, 0, 0}};
            g.Dinh = {TPoint{base.X2, base.Y2, 0, 0}, TPoint{base.X1, base.Y1, baseIndex, 0}};
        } else {
            nl = nextLine(L.X2, L.Y2);
            if (!nl.found)
                continue;
            g.DinhOffset = {TPoint{L.X1, L.Y1, 0, 0}, TPoint{L.X2, L.Y2, 0, 0}};
            g.Dinh = {TPoint{base.X1, base.Y1, 0, 0}, TPoint{base.X2, base.Y2, baseIndex, 0}};
        }
        while (nl.found) {
            g.DinhOffset.push_back(TPoint{nl.farX, nl.farY, 0, 0});
            g.Dinh.push_back(TPoint{nl.baseX, nl.baseY, nl.baseIndex, 0});
            nl = nextLine(nl.farX, nl.farY);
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
