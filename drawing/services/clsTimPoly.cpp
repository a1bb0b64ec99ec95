#include "drawing/services/clsTimPoly.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace kp::drawing {
namespace {

using geometry::ClsLine;

constexpr double samePoint = 0.01;   // two points closer than this in x and in y are one point
constexpr double parallel = 1e-8;    // lines whose determinant is below this do not cross
constexpr double onSegment = 0.001;  // tolerance on the products of the segment test, square plan units
constexpr double copyBand = 1.0;     // distance between the two copies of a segment

struct Crossing {
    double x = 0;
    double y = 0;
};

// Crossing of the lines of L and M; none when they are parallel.
std::optional<Crossing> lineCrossing(const ClsLine& L, const ClsLine& M) {
    const double det = M.b * L.a - L.b * M.a;
    if (std::abs(det) < parallel) return std::nullopt;
    return Crossing{(-M.b * L.c + L.b * M.c) / det, (-M.c * L.a + M.a * L.c) / det};
}

// Crossing of the segments L and M: on L strictly within the tolerance, on M up to it.
std::optional<Crossing> segmentCrossing(const ClsLine& L, const ClsLine& M) {
    const auto p = lineCrossing(L, M);
    if (!p) return std::nullopt;
    const double x = p->x;
    const double y = p->y;
    const bool onL = (L.X1 - x) * (L.X2 - x) < onSegment && (L.Y1 - y) * (L.Y2 - y) < onSegment;
    const bool onM = (M.X1 - x) * (M.X2 - x) <= onSegment && (M.Y1 - y) * (M.Y2 - y) <= onSegment;
    if (!onL || !onM) return std::nullopt;
    return p;
}

bool near(double ax, double ay, double bx, double by) {
    return std::abs(ax - bx) < samePoint && std::abs(ay - by) < samePoint;
}

// Moves the end of `l` named by `cutPos` (1 start, 2 end) to (x, y).
void moveEnd(ClsLine& l, int cutPos, double x, double y) {
    if (cutPos == 1) {
        l.X1 = x;
        l.Y1 = y;
    } else {
        l.X2 = x;
        l.Y2 = y;
    }
    l.MakeLine();
}

double shoelace(const std::vector<TPoint>& v) {
    double s = 0;
    for (std::size_t k = 0; k + 1 < v.size(); ++k) s += v[k].X * v[k + 1].Y - v[k + 1].X * v[k].Y;
    return std::abs(s / 2);
}

} // namespace

void clsTimPoly::AddLine(double X1, double X2, double Y1, double Y2) {
    ClsLine l;
    l.X1 = X1;
    l.X2 = X2;
    l.Y1 = Y1;
    l.Y2 = Y2;
    l.Layer = "0";
    l.MakeLine();
    l.IsCut = false;
    m_l0.push_back(std::move(l));
}

TPol clsTimPoly::TimKiem() {
    m_l1.assign(2 * m_l0.size(), ClsLine{});
    m_degenerate.assign(m_l0.size(), false);
    for (std::size_t i = 0; i < m_l0.size(); ++i) {
        const ClsLine& l = m_l0[i];
        if (near(l.X1, l.Y1, l.X2, l.Y2)) {
            // No direction to offset along: the copies sit on the point, already followed.
            m_degenerate[i] = true;
            for (ClsLine* c : {&m_l1[2 * i], &m_l1[2 * i + 1]}) {
                *c = l;
                c->Layer = "1";
                c->Used = true;
            }
            continue;
        }
        l.Offset(m_l1[2 * i], m_l1[2 * i + 1], copyBand);
    }

    for (std::size_t i = 0; i < m_l0.size(); ++i) {
        processPoint(m_l0[i].X1, m_l0[i].Y1);
        processPoint(m_l0[i].X2, m_l0[i].Y2);
    }

    for (std::size_t k = 0; k < m_l1.size(); ++k)
        if (!m_l1[k].Used) followLoop(static_cast<int>(k));

    for (TDaGiac& d : m_DauRa.DGiac) d.S = shoelace(d.Dinh);

    // Exchange sort, smallest area first.
    auto& g = m_DauRa.DGiac;
    for (std::size_t i = 0; i < g.size(); ++i)
        for (std::size_t j = i + 1; j < g.size(); ++j)
            if (g[i].S > g[j].S) std::swap(g[i], g[j]);

    SoPol = static_cast<int>(g.size());
    return m_DauRa;
}

void clsTimPoly::processPoint(double px, double py) {
    for (const TPoint& p : m_CutP)
        if (near(p.X, p.Y, px, py)) return;
    m_CutP.push_back(TPoint{px, py, 0});

    m_kqt.clear();
    for (std::size_t i = 0; i < m_l0.size(); ++i) {
        if (m_degenerate[i]) continue;
        const ClsLine& l = m_l0[i];
        int cutPos = 0;
        if (near(l.X1, l.Y1, px, py))
            cutPos = 1;
        else if (near(l.X2, l.Y2, px, py))
            cutPos = 2;
        if (cutPos == 0) continue;
        for (std::size_t c : {2 * i, 2 * i + 1}) {
            m_l1[c].IsCut = false;
            m_kqt.push_back(TCut{static_cast<int>(c), cutPos});
        }
    }

    // Copies that cross meet at their crossing.
    for (const TCut& a : m_kqt)
        for (const TCut& b : m_kqt) {
            if (a.LPos == b.LPos) continue;
            ClsLine& la = m_l1[static_cast<std::size_t>(a.LPos)];
            ClsLine& lb = m_l1[static_cast<std::size_t>(b.LPos)];
            const auto p = segmentCrossing(la, lb);
            if (!p) continue;
            moveEnd(la, a.CutPos, p->x, p->y);
            moveEnd(lb, b.CutPos, p->x, p->y);
            la.IsCut = true;
            lb.IsCut = true;
        }

    // The outer corner of a bend: the two copies that did not cross are extended to meet.
    const TCut* first = nullptr;
    const TCut* second = nullptr;
    for (const TCut& c : m_kqt) {
        if (m_l1[static_cast<std::size_t>(c.LPos)].IsCut) continue;
        if (first == nullptr)
            first = &c;
        else if (second == nullptr)
            second = &c;
    }
    if (first != nullptr && second != nullptr) {
        ClsLine& la = m_l1[static_cast<std::size_t>(first->LPos)];
        ClsLine& lb = m_l1[static_cast<std::size_t>(second->LPos)];
        if (const auto p = lineCrossing(la, lb)) {
            moveEnd(la, first->CutPos, p->x, p->y);
            moveEnd(lb, second->CutPos, p->x, p->y);
            la.IsCut = true;
            lb.IsCut = true;
        }
    }
}

clsTimPoly::NextCopy clsTimPoly::nextCopy(double qx, double qy) {
    NextCopy r;
    for (std::size_t k = 0; k < m_l1.size(); ++k) {
        ClsLine& c = m_l1[k];
        if (c.Used) continue;
        const ClsLine& base = m_l0[k / 2];
        const int segment = static_cast<int>(k / 2);
        if (near(c.X1, c.Y1, qx, qy)) {
            r = NextCopy{static_cast<int>(k), c.X2, c.Y2, TPoint{base.X2, base.Y2, segment}};
        } else if (near(c.X2, c.Y2, qx, qy)) {
            r = NextCopy{static_cast<int>(k), c.X1, c.Y1, TPoint{base.X1, base.Y1, segment}};
        } else {
            continue;
        }
        c.Used = true;
        return r;
    }
    return r;
}

void clsTimPoly::followLoop(int k) {
    ClsLine& start = m_l1[static_cast<std::size_t>(k)];
    start.Used = true;
    const ClsLine& base = m_l0[static_cast<std::size_t>(k / 2)];

    std::vector<TPoint> copies;  // the loop on the copies
    std::vector<TPoint> centres; // the same loop on the segments' end points
    NextCopy next = nextCopy(start.X1, start.Y1);
    if (next.index >= 0) {
        copies = {TPoint{start.X2, start.Y2, 0}, TPoint{start.X1, start.Y1, 0}};
        centres = {TPoint{base.X2, base.Y2, 0}, TPoint{base.X1, base.Y1, k / 2}};
    } else {
        next = nextCopy(start.X2, start.Y2);
        if (next.index < 0) return;
        copies = {TPoint{start.X1, start.Y1, 0}, TPoint{start.X2, start.Y2, 0}};
        centres = {TPoint{base.X1, base.Y1, 0}, TPoint{base.X2, base.Y2, k / 2}};
    }
    while (next.index >= 0) {
        copies.push_back(TPoint{next.farX, next.farY, 0});
        centres.push_back(next.base);
        next = nextCopy(next.farX, next.farY);
    }

    const TPoint& last = copies.back();
    const bool closed =
        std::abs(last.X - copies.front().X) <= samePoint && std::abs(last.Y - copies.front().Y) <= samePoint;
    if (!closed) return;
    const auto minX = [](const std::vector<TPoint>& v) {
        return std::min_element(v.begin(), v.end(), [](const TPoint& a, const TPoint& b) { return a.X < b.X; })->X;
    };
    const double centreMinX = minX(centres);
    if (minX(copies) < centreMinX) return; // the loop around the outside of the set
    GTMinX = m_DauRa.DGiac.empty() ? centreMinX : std::min(GTMinX, centreMinX);
    centres.front().vt = centres.back().vt;
    TDaGiac d;
    d.Dinh = std::move(centres);
    m_DauRa.DGiac.push_back(std::move(d));
}

} // namespace kp::drawing
