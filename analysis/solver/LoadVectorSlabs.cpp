#include "analysis/solver/LoadVectorSlabs.h"

#include "analysis/solver/LoadVector.h"
#include "analysis/solver/PlanPolygon.h"
#include "analysis/solver/SlabPanelEdges.h"
#include "analysis/solver/UnitDimensions.h"
#include "shared/geometry/Tolerance.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kp::solver {
namespace {

// Unit weight of the slab concrete, T/m3.
constexpr double kSlabUnitWeight = 2.5;
// Distances (metres) below this from a point to an edge's line count as on the line.
constexpr double onLine = 1e-9;

// The load of one edge per unit surface load: a piecewise linear function of the distance from the
// edge's first corner (metres), given by its points in order (two points at one distance make a step),
// from 0 to the edge's length; and the region of the panel whose load it carries (a convex ring running
// anticlockwise, metres).
struct EdgeLoad {
    std::vector<LoadPoint> points;
    PlanRing region;
};

// Values of the function just after and just before `s` (0 outside its points).
double profileAfter(const std::vector<LoadPoint>& p, double s) {
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        if (p[i].first <= s && s < p[i + 1].first)
            return p[i].second + (p[i + 1].second - p[i].second) * (s - p[i].first) / (p[i + 1].first - p[i].first);
    return 0.0;
}

double profileBefore(const std::vector<LoadPoint>& p, double s) {
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        if (p[i].first < s && s <= p[i + 1].first)
            return p[i].second + (p[i + 1].second - p[i].second) * (s - p[i].first) / (p[i + 1].first - p[i].first);
    return 0.0;
}

// The part of the function over [a, b] as points of an element spanning it (positions as fractions of
// the element from its start), and the integral of that part over [a, b]. The function gives the load per
// metre of the edge in plan; an element that rises along a sloping edge is longer than its span in plan,
// so its points give that load per metre of the element (times the span over the element's length): the
// element then carries the load of the region beside its span, as a level element does.
std::vector<LoadPoint> profileOnPiece(const std::vector<LoadPoint>& p, const EdgePiece& piece, double& resultant) {
    std::vector<LoadPoint> out;
    const double a = piece.from, b = piece.to, span = b - a;
    out.push_back({a, profileAfter(p, a)});
    for (const LoadPoint& q : p)
        if (q.first > a && q.first < b)
            out.push_back(q);
    out.push_back({b, profileBefore(p, b)});
    resultant = 0.0;
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        resultant += (out[i + 1].first - out[i].first) * (out[i].second + out[i + 1].second) / 2;
    for (LoadPoint& q : out) {
        q.first = (q.first - a) / span;
        q.second *= span / piece.length;
    }
    if (piece.reversed) {
        std::reverse(out.begin(), out.end());
        for (LoadPoint& q : out)
            q.first = 1.0 - q.first;
    }
    return out;
}

struct EdgeDirection {
    double ux, uy; // along the edge
    double nx, ny; // inwards (to the left of an anticlockwise edge)
};

EdgeDirection edgeDirectionOf(const PanelEdge& e) {
    const double ux = (e.end.x - e.start.x) / e.length, uy = (e.end.y - e.start.y) / e.length;
    return {ux, uy, -uy, ux};
}

KDiem offsetFrom(const KDiem& p, const EdgeDirection& d, double along, double inwards) {
    return {p.x + along * d.ux + inwards * d.nx, p.y + along * d.uy + inwards * d.ny, 0.0};
}

// The lean of the columns under the slab corners: for each node, the node below it on a vertical element
// (geometry::isVerticalInPlan, rising more than the vertical tolerance), 0 for none. A corner at the head of a
// column that leans within the tolerance lies that far off the grid, and the panels there keep the
// distribution they have with the column plumb.
class ColumnLeans {
public:
    explicit ColumnLeans(const AnalysisModel& model) : m_model(model), m_below(model.DsNut.size(), 0) {
        for (std::size_t e = 1; e < model.DsPhanTu.size(); ++e) {
            const TPtThanh& p = model.DsPhanTu[e];
            if (p.Nutd < 1 || p.Nutc < 1 || static_cast<std::size_t>(p.Nutd) >= model.DsNut.size() ||
                static_cast<std::size_t>(p.Nutc) >= model.DsNut.size())
                continue;
            const TNut& a = model.DsNut[static_cast<std::size_t>(p.Nutd)];
            const TNut& b = model.DsNut[static_cast<std::size_t>(p.Nutc)];
            if (!geometry::isVerticalInPlan(b.x - a.x, b.y - a.y) ||
                !(std::fabs(b.z - a.z) > geometry::verticalTolerance))
                continue;
            if (b.z > a.z)
                m_below[static_cast<std::size_t>(p.Nutc)] = p.Nutd;
            else
                m_below[static_cast<std::size_t>(p.Nutd)] = p.Nutc;
        }
    }

    // How far node n lies in plan from the foot of the column line under it (its pieces followed down),
    // at most the vertical tolerance; 0 for a node on no column.
    double lean(int n) const {
        if (n < 1 || static_cast<std::size_t>(n) >= m_below.size())
            return 0.0;
        int foot = n;
        // Each step goes down, so the walk ends; the bound only guards a malformed model.
        for (std::size_t step = 0; step < m_below.size() && m_below[static_cast<std::size_t>(foot)] != 0; ++step)
            foot = m_below[static_cast<std::size_t>(foot)];
        const TNut& top = m_model.DsNut[static_cast<std::size_t>(n)];
        const TNut& bottom = m_model.DsNut[static_cast<std::size_t>(foot)];
        return std::min(std::hypot(top.x - bottom.x, top.y - bottom.y), geometry::verticalTolerance);
    }

private:
    const AnalysisModel& m_model;
    std::vector<int> m_below;
};

// True when the panel has four edges meeting at right angles, by the program's one tolerance: each corner
// may lie geometricTolerance off where a true rectangle puts it, which turns an edge of length a by up to
// that over a, and a corner at the head of a leaning column as much again as the column leans (up to the
// vertical tolerance) over a; two edges meet at a right angle when the cosine between them is at most the
// sum of their turns. With every allowance geometricTolerance that is
// geometricTolerance x (1/a + 1/b): a panel on a turned grid with its corners rounded to the millimetre
// passes whatever its size; a corner out by 0.1 degree on a 6 x 5 m panel does not.
bool rectangular(const PanelOutline& o, const ColumnLeans& leans) {
    if (o.edges.size() != 4)
        return false;
    auto turn = [&](const PanelEdge& e) {
        const double g = geometry::geometricTolerance;
        return (g + leans.lean(e.startNode) + leans.lean(e.endNode)) / e.length;
    };
    for (std::size_t k = 0; k < 4; ++k) {
        const PanelEdge& ea = o.edges[k];
        const PanelEdge& eb = o.edges[(k + 1) % 4];
        if (!(ea.length > 0) || !(eb.length > 0))
            return false;
        const EdgeDirection a = edgeDirectionOf(ea), b = edgeDirectionOf(eb);
        if (std::fabs(a.ux * b.ux + a.uy * b.uy) > turn(ea) + turn(eb))
            return false;
    }
    return true;
}

// The 45-degree rule of a two-way slab: the lines at 45 degrees from the corners cut the panel into two
// triangles on the short edges (peak L/2 at mid-span for an edge of length L) and two trapezoids on the
// long edges (ramps of W/2 up to W/2, W the short side).
std::vector<EdgeLoad> fortyFiveDegreeRule(const PanelOutline& o) {
    std::vector<EdgeLoad> loads;
    for (std::size_t k = 0; k < 4; ++k) {
        const PanelEdge& e = o.edges[k];
        const double L = e.length;
        const double W = (o.edges[(k + 3) % 4].length + o.edges[(k + 1) % 4].length) / 2;
        const double h = std::min(L, W) / 2;
        const EdgeDirection d = edgeDirectionOf(e);
        EdgeLoad l;
        l.points = {{0.0, 0.0}, {h, h}, {L - h, h}, {L, 0.0}};
        l.region = {e.start, e.end, offsetFrom(e.end, d, -h, h)};
        if (L - 2 * h > 0)
            l.region.push_back(offsetFrom(e.start, d, h, h));
        loads.push_back(std::move(l));
    }
    return loads;
}

// The rule of any other panel: each edge carries the triangle between it and a point inside the panel,
// laid as a triangle rising from 0 at the edge's corners to the point's distance from the edge's line at
// the foot of the perpendicular from the point (moved to the nearer corner when it falls beyond the
// edge), so that it carries the triangle's area. The point is the panel's centroid when every edge sees
// it from the inside, else the centroid of the region from which every edge is seen so; `approximate`
// is set when there is none, and the distances are then taken as they are.
std::vector<EdgeLoad> centroidRule(const PanelOutline& o, bool& approximate) {
    approximate = false;
    PlanRing corners;
    for (const PanelEdge& e : o.edges)
        corners.push_back(e.start);
    auto distances = [&](const KDiem& c) {
        std::vector<double> d;
        for (const PanelEdge& e : o.edges) {
            const EdgeDirection u = edgeDirectionOf(e);
            d.push_back((c.x - e.start.x) * u.nx + (c.y - e.start.y) * u.ny);
        }
        return d;
    };
    const auto seesAll = [](const std::vector<double>& d) {
        return std::all_of(d.begin(), d.end(), [](double v) { return v > onLine; });
    };
    KDiem c = areaCentroid(o.corners);
    std::vector<double> d = distances(c);
    if (!seesAll(d)) {
        const PlanRing kernel = kernelOf(corners);
        const KDiem k = areaCentroid(kernel);
        const std::vector<double> dk = distances(k);
        if (kernel.size() >= 3 && signedArea(kernel) > 0 && seesAll(dk)) {
            c = k;
            d = dk;
        } else {
            approximate = true;
        }
    }
    std::vector<EdgeLoad> loads;
    for (std::size_t k = 0; k < o.edges.size(); ++k) {
        const PanelEdge& e = o.edges[k];
        const EdgeDirection u = edgeDirectionOf(e);
        const double h = std::fabs(d[k]);
        const double t = std::clamp((c.x - e.start.x) * u.ux + (c.y - e.start.y) * u.uy, 0.0, e.length);
        EdgeLoad l;
        l.points = {{0.0, 0.0}, {t, h}, {e.length, 0.0}};
        l.region = {e.start, e.end, c};
        if (signedArea(l.region) < 0)
            std::reverse(l.region.begin(), l.region.end());
        loads.push_back(std::move(l));
    }
    return loads;
}

// True when the panel carries a load in case r (the load measured in T/m², so that the same panel is
// loaded in every unit pair).
bool loadedIn(const TShell& panel, const RunContext& run, std::size_t r) {
    const double given = r < panel.TT_S.size() ? panel.TT_S[r].fz : 0.0;
    return std::fabs(given * unitFactor(run.HeSoDonViChay, stored::slabLoad)) > 1e-7 ||
           std::fabs(run.loadCases[r].hstlbt) > 0.001;
}

} // namespace

bool spreadSlabLoads(const AnalysisModel& model, const RunContext& run, std::size_t r, std::ostream& out,
                     ElementAxesCache* axesCache) {
    const double hstlbt = run.loadCases[r].hstlbt;
    const bool selfWeight = std::fabs(hstlbt) > 0.001;
    const SlabPanelEdges panels(model);
    const ColumnLeans leans(model);
    const double toTonnesPerSquareMetre = unitFactor(run.HeSoDonViChay, stored::slabLoad);
    for (std::size_t k = 0; k < model.DsTam.size(); ++k) {
        // A cancel request is looked at every so many panels (each takes some microseconds).
        if (k % 64 == 63)
            run.stopInside(RunBoundary::LoadVector);
        const TShell& panel = model.DsTam[k];
        if (panel.kieusan != KieuSanCoTai || !loadedIn(panel, run, r))
            continue;
        PanelOutline o;
        std::string why;
        if (!panels.outline(panel, o, why)) {
            run.addchuoi("   Không phân được tải trọng của " + panels.name(panel) + ": " + why);
            return false;
        }
        // The surface load in T/m² (stored in the project's force per length²); the self weight from the
        // thickness in metres (converted at intake).
        double q = (r < panel.TT_S.size() ? panel.TT_S[r].fz : 0.0) * toTonnesPerSquareMetre;
        if (selfWeight) {
            const int s = TimTietDienSan(model, panel.TD);
            if (s < 0) {
                run.addchuoi("   Không tính được trọng lượng bản thân của " + panels.name(panel) +
                             ": không có tiết diện sàn \"" + panel.TD + "\"");
                return false;
            }
            q -= kSlabUnitWeight * hstlbt * model.DsTDSan[s].ChieuDay;
        }
        // A re-cut panel that drawn slabs cover only in part carries their load, no more, over its area
        // (spread over its edges by the parts they cover, below).
        if (k < model.panelLoadShare.size())
            q *= model.panelLoadShare[k];
        bool approximate = false;
        const std::vector<EdgeLoad> loads =
            rectangular(o, leans) ? fortyFiveDegreeRule(o) : centroidRule(o, approximate);
        if (approximate) {
            bool noted = false; // once, in the first case that loads the panel
            for (std::size_t earlier = 0; earlier < r && !noted; ++earlier)
                noted = loadedIn(panel, run, earlier);
            if (!noted)
                run.addchuoi("   Tải trọng của " + panels.name(panel) +
                             " được phân gần đúng theo trọng tâm: không có điểm nào nhìn thấy mọi cạnh của ô từ bên "
                             "trong");
        }

        // Openings: each edge gives up the part of them that lies in the region it carries.
        std::vector<PlanRing> openings;
        double openArea = 0.0;
        if (k < model.panelOpenings.size())
            for (const PlanRing& mm : model.panelOpenings[k]) {
                PlanRing m;
                for (const KDiem& p : mm)
                    m.push_back({p.x / 1000.0, p.y / 1000.0, 0.0});
                openArea += std::fabs(signedArea(m));
                openings.push_back(std::move(m));
            }
        // A panel that drawn slabs cover only in part: each edge takes the part of its region that they
        // cover.
        std::vector<PlanRing> drawn;
        if (k < model.panelDrawnParts.size())
            for (const PlanRing& mm : model.panelDrawnParts[k]) {
                PlanRing m;
                for (const KDiem& p : mm)
                    m.push_back({p.x / 1000.0, p.y / 1000.0, 0.0});
                drawn.push_back(std::move(m));
            }
        std::vector<double> share(loads.size(), 1.0);
        for (std::size_t e = 0; e < loads.size() && !(openings.empty() && drawn.empty()); ++e) {
            const double whole = std::fabs(signedArea(loads[e].region));
            double open = 0.0, slab = whole;
            for (const PlanRing& m : openings)
                open += std::fabs(signedArea(clipToConvex(m, loads[e].region)));
            if (!drawn.empty()) {
                slab = 0.0;
                for (const PlanRing& m : drawn)
                    slab += std::fabs(signedArea(clipToConvex(m, loads[e].region)));
                slab = std::min(slab, whole);
            }
            if (whole > 0)
                share[e] = std::max(0.0, (slab - open) / whole);
        }

        // The loads on the elements, then scaled so that the panel carries q times its area exactly (the
        // rules give that for exact geometry; corners rounded to the millimetre are out a little).
        struct LaidLoad {
            int element;
            std::vector<LoadPoint> points;
        };
        std::vector<LaidLoad> laid;
        double total = 0.0;
        for (std::size_t e = 0; e < loads.size(); ++e)
            for (const EdgePiece& piece : o.edges[e].pieces) {
                double resultant = 0.0;
                LaidLoad l{model.DsPhanTu[static_cast<std::size_t>(piece.element)].Ten,
                           profileOnPiece(loads[e].points, piece, resultant)};
                for (LoadPoint& p : l.points)
                    p.second *= share[e];
                total += resultant * share[e];
                laid.push_back(std::move(l));
            }
        const double area = o.area - openArea;
        if (!(total > 0.0) || !(area > 0.0) || !std::isfinite(total)) {
            run.addchuoi("   Không phân được tải trọng của " + panels.name(panel) +
                         ": các cạnh của ô không nhận được tải");
            return false;
        }
        const double scale = q * area / total;
        for (LaidLoad& l : laid) {
            for (LoadPoint& p : l.points)
                p.second *= scale;
            if (!convertLinearLoad(model, 21, l.element, l.points, 1.0, out, axesCache)) { // already T/m
                run.addchuoi("   Không chuyển được tải trọng của " + panels.name(panel));
                return false;
            }
        }
    }
    return true;
}

} // namespace kp::solver
