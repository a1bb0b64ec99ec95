#include "analysis/solver/Subdivision.h"

#include "shared/geometry/clsTimPoly.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kp::solver {

namespace {

constexpr double tol = subdivisionTolerance;
// Two projected directions count as parallel when the sine of their angle is below this.
constexpr double parallelSine = 1e-9;
// Plan coordinates handed to the polygon finder: thousandths of a metre.
constexpr double finderScale = 1000.0;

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

// Storey levels: the z of the end node of every member, in order of first appearance, one per 0.001.
std::vector<double> storeyLevels(const AnalysisModel& m) {
    std::vector<double> levels;
    for (int i = 1; i <= m.SoPhanTu; ++i) {
        const double z = m.DsNut[static_cast<std::size_t>(m.DsPhanTu[static_cast<std::size_t>(i)].Nutc)].z;
        if (std::none_of(levels.begin(), levels.end(), [&](double l) { return std::abs(l - z) < tol; }))
            levels.push_back(z);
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

void addCrossingNodes(AnalysisModel& m) {
    // A crossing lies on both members within the tolerance, so members whose bounds (widened by ten
    // times the tolerance) do not overlap cannot cross; skipping them leaves the result unchanged.
    constexpr double margin = 10.0 * tol;
    std::vector<Bounds> bounds(static_cast<std::size_t>(m.SoPhanTu) + 1);
    for (int i = 1; i <= m.SoPhanTu; ++i) {
        const Diem3 s = nodePoint(m, m.DsPhanTu[static_cast<std::size_t>(i)].Nutd);
        const Diem3 e = nodePoint(m, m.DsPhanTu[static_cast<std::size_t>(i)].Nutc);
        Bounds& b = bounds[static_cast<std::size_t>(i)];
        for (int k = 0; k < 3; ++k) {
            b.lo[k] = std::min(coord(s, k), coord(e, k)) - margin;
            b.hi[k] = std::max(coord(s, k), coord(e, k)) + margin;
        }
    }
    for (int a = 1; a <= m.SoPhanTu; ++a)
        for (int b = a + 1; b <= m.SoPhanTu; ++b) {
            if (!overlap(bounds[static_cast<std::size_t>(a)], bounds[static_cast<std::size_t>(b)]))
                continue;
            Diem3 p;
            if (!GiaoDiemPhanTu(m, a, b, p) || DaCoNut(m, p))
                continue;
            TNut n;
            n.Ten = ++m.TenNutMax;
            n.x = p.x;
            n.y = p.y;
            n.z = p.z;
            m.DsNut.push_back(std::move(n));
        }
}

// Cuts every member at the nodes lying strictly inside it. The pieces follow the member from its start
// node to its end node, ordered by their distance from the start.
void cutMembers(AnalysisModel& m) {
    m.DsPhanTuGoc.assign(m.DsPhanTu.begin(), m.DsPhanTu.begin() + m.SoPhanTu + 1);
    const int members = m.SoPhanTu;
    m.DsPhanTu.assign(1, TPtThanh{});
    m.SoPhanTu = 0;
    for (int i = 1; i <= members; ++i) {
        TPtThanh& goc = m.DsPhanTuGoc[static_cast<std::size_t>(i)];
        const Diem3 S = nodePoint(m, goc.Nutd);
        const Diem3 E = nodePoint(m, goc.Nutc);
        const double L = distance(S, E);

        std::vector<int> inner;
        for (int j = 1; j <= m.nodeCount(); ++j) {
            const Diem3 P = nodePoint(m, j);
            if (!DiemTrenDuongThang(S, E, P))
                continue;
            const bool between = (S.x - P.x) * (E.x - P.x) < 0.0 || (S.y - P.y) * (E.y - P.y) < 0.0 ||
                                 (S.z - P.z) * (E.z - P.z) < 0.0;
            // A node within the tolerance of an end would make a piece of (nearly) zero length.
            if (between && !samePoint(P, S) && !samePoint(P, E))
                inner.push_back(j);
        }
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
        std::vector<int> chain;
        chain.push_back(goc.Nutd);
        chain.insert(chain.end(), inner.begin(), inner.end());
        chain.push_back(goc.Nutc);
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

// Re-cuts the kind-1 panels of level Z into `tam`. False when a polygon corner has no node.
bool recutLevel(const AnalysisModel& m, double Z, std::vector<TShell>& tam, int& panelCounter) {
    geometry::clsTimPoly finder;
    for (int i = 1; i < static_cast<int>(m.DsPhanTuGoc.size()); ++i) {
        const TPtThanh& goc = m.DsPhanTuGoc[static_cast<std::size_t>(i)];
        const TNut& s = m.DsNut[static_cast<std::size_t>(goc.Nutd)];
        const TNut& e = m.DsNut[static_cast<std::size_t>(goc.Nutc)];
        if (std::abs(s.z - Z) < tol && std::abs(e.z - Z) < tol)
            finder.AddLine(std::nearbyint(s.x * finderScale), std::nearbyint(e.x * finderScale),
                           std::nearbyint(s.y * finderScale), std::nearbyint(e.y * finderScale));
    }
    const geometry::TPol polygons = finder.TimKiem();

    std::vector<int> levelNodes;
    for (int j = 1; j <= m.nodeCount(); ++j)
        if (std::abs(m.DsNut[static_cast<std::size_t>(j)].z - Z) < tol)
            levelNodes.push_back(j);

    // Take the loaded panels of this level out of the list: the last panel moves into the freed slot and
    // is examined next.
    std::vector<TShell> oldPanels;
    std::size_t i = 0;
    while (i < tam.size()) {
        const TShell& p = tam[i];
        int first = -1;
        if (p.kieusan == KieuSanCoTai && !p.DinhSan.empty())
            first = TimNut(m, p.DinhSan[0]);
        if (first > 0 && std::abs(m.DsNut[static_cast<std::size_t>(first)].z - Z) < tol) {
            oldPanels.push_back(p);
            if (i + 1 != tam.size())
                tam[i] = std::move(tam.back());
            tam.pop_back();
        } else {
            ++i;
        }
    }
    if (oldPanels.empty())
        return true;

    for (const geometry::TDaGiac& g : polygons.DGiac) {
        const TShell* source = nullptr;
        for (const TShell& old : oldPanels)
            if (DiemTrongDaGiac(old.DinhOffSet, static_cast<int>(old.DinhOffSet.size()) - 1, g.Tam.X, g.Tam.Y)) {
                source = &old;
                break;
            }
        TShell panel;
        if (source == nullptr) {
            panel.Ten = ++panelCounter;
            panel.kieusan = KieuSanKhongGan;
            tam.push_back(std::move(panel));
            continue;
        }
        panel = *source;
        panel.Ten = ++panelCounter;
        panel.DinhOffSet.assign(g.Dinh.size(), KDiem{});
        panel.DinhSan.assign(g.Dinh.size(), 0);
        for (std::size_t j = 0; j < g.Dinh.size(); ++j) {
            panel.DinhOffSet[j].x = g.Dinh[j].X;
            panel.DinhOffSet[j].y = g.Dinh[j].Y;
            const int node = TimNutTheoToaDo(m, levelNodes, g.Dinh[j].Y, g.Dinh[j].X);
            if (node < 0)
                return false;
            panel.DinhSan[j] = m.DsNut[static_cast<std::size_t>(node)].Ten;
        }
        panel.TamShell.x = g.Tam.X;
        panel.TamShell.y = g.Tam.Y;
        tam.push_back(std::move(panel));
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
    for (int axis = 0; axis < 3; ++axis) {
        const double d = coord(e, axis) - coord(s, axis);
        if (std::abs(d) <= tol)
            continue;
        const double t = (coord(p, axis) - coord(s, axis)) / d;
        const Diem3 q{s.x + t * (e.x - s.x), s.y + t * (e.y - s.y), s.z + t * (e.z - s.z)};
        return samePoint(q, p);
    }
    return false;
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
    addCrossingNodes(m);
    cutMembers(m);

    std::vector<TShell> tam = m.DsTam;
    int panelCounter = 0;
    for (double Z : levels)
        if (!recutLevel(m, Z, tam, panelCounter))
            return false;
    m.DsTam = std::move(tam);
    return true;
}

} // namespace kp::solver
