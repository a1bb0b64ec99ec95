#include "analysis/solver/LoadVectorSlabs.h"

#include "analysis/solver/LoadVector.h"
#include "analysis/solver/StiffnessAssembly.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace kp::solver {
namespace {

// Tolerance on lengths (m) of the square and right-angle tests.
constexpr double kLengthTolerance = 1e-5;
// Unit weight of the slab concrete, T/m3.
constexpr double kSlabUnitWeight = 2.5;

double edgeLength(const AnalysisModel& model, int p) {
    const TNut& a = model.DsNut[model.DsPhanTu[p].Nutd];
    const TNut& b = model.DsNut[model.DsPhanTu[p].Nutc];
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
}

MemberLoadRecord linearZ(int element, std::array<double, 8> v) {
    MemberLoadRecord r;
    r.kind = 21;
    r.element = element;
    r.value = v;
    return r;
}

// Corner coordinates (m) of the panel from its nodes; false when a corner is not a node.
bool corners(const AnalysisModel& model, const std::unordered_map<int, int>& nodes, const TShell& panel,
             std::vector<KDiem>& out) {
    out.clear();
    for (std::size_t j = 0; j + 1 < panel.DinhSan.size(); ++j) {
        const auto it = nodes.find(panel.DinhSan[j]);
        if (it == nodes.end())
            return false;
        const int n = it->second;
        out.push_back({model.DsNut[n].x, model.DsNut[n].y, model.DsNut[n].z});
    }
    return !out.empty();
}

// Area centroid of a plan polygon; the mean of the corners when the area vanishes.
KDiem centroid(const std::vector<KDiem>& c) {
    double a = 0, cx = 0, cy = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const KDiem& p = c[i];
        const KDiem& q = c[(i + 1) % c.size()];
        const double cross = p.x * q.y - q.x * p.y;
        a += cross;
        cx += (p.x + q.x) * cross;
        cy += (p.y + q.y) * cross;
    }
    if (std::fabs(a) < 1e-12) {
        KDiem m;
        for (const auto& p : c)
            m.x += p.x / c.size(), m.y += p.y / c.size();
        return m;
    }
    return {cx / (3 * a), cy / (3 * a), 0};
}

// True when every corner of the four-corner panel is a right angle.
bool rightAngled(const std::vector<KDiem>& c) {
    if (c.size() != 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const KDiem& p = c[(i + 3) % 4];
        const KDiem& o = c[i];
        const KDiem& q = c[(i + 1) % 4];
        const double ux = p.x - o.x, uy = p.y - o.y, vx = q.x - o.x, vy = q.y - o.y;
        const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
        if (lu <= 0 || lv <= 0 || std::fabs(ux * vx + uy * vy) > kLengthTolerance * lu * lv)
            return false;
    }
    return true;
}

// Elements by the names of their two end nodes (either order): the first element wins, as in TimThanhNoiNut.
class EdgeIndex {
public:
    explicit EdgeIndex(const AnalysisModel& model) {
        for (int p = model.elementCount(); p >= 1; --p) {
            const TPtThanh& e = model.DsPhanTu[p];
            if (e.Nutd < 1 || e.Nutc < 1 || e.Nutd > model.nodeCount() || e.Nutc > model.nodeCount())
                continue;
            m_edges[key(model.DsNut[e.Nutd].Ten, model.DsNut[e.Nutc].Ten)] = p;
        }
    }
    int find(int joint1, int joint2) const {
        const auto it = m_edges.find(key(joint1, joint2));
        return it == m_edges.end() ? -1 : it->second;
    }

private:
    static std::uint64_t key(int a, int b) {
        const auto lo = static_cast<std::uint32_t>(std::min(a, b)), hi = static_cast<std::uint32_t>(std::max(a, b));
        return (static_cast<std::uint64_t>(lo) << 32) | hi;
    }
    std::unordered_map<std::uint64_t, int> m_edges;
};

} // namespace

bool ChanDuongVuongGoc(const KDiem& s, const KDiem& e, const KDiem& c, KDiem& foot, bool& atStart, bool& atEnd) {
    atStart = atEnd = false;
    const double dx = e.x - s.x, dy = e.y - s.y;
    const double len2 = dx * dx + dy * dy;
    if (!(len2 > 0.0))
        return false;
    const double t = ((c.x - s.x) * dx + (c.y - s.y) * dy) / len2;
    if (t < 0.0) {
        foot = s;
        atStart = true;
    } else if (t > 1.0) {
        foot = e;
        atEnd = true;
    } else {
        foot = {s.x + t * dx, s.y + t * dy, 0};
    }
    return true;
}

bool spreadSlabLoads(const AnalysisModel& model, const RunContext& run, std::size_t r, std::ostream& out,
                     ElementAxesCache* axesCache) {
    const double hstlbt = run.loadCases[r].hstlbt;
    const bool selfWeight = std::fabs(hstlbt) > 0.001;
    const EdgeIndex edgeIndex(model);
    std::unordered_map<int, int> nodes; // joint name -> first node of that name
    for (int n = model.nodeCount(); n >= 1; --n)
        nodes[model.DsNut[n].Ten] = n;
    for (const TShell& panel : model.DsTam) {
        if (panel.kieusan != KieuSanCoTai)
            continue;
        const double given = r < panel.TT_S.size() ? panel.TT_S[r].fz : 0.0;
        if (!(std::fabs(given) > 1e-7) && !selfWeight)
            continue;
        std::vector<int> edges;
        bool complete = panel.DinhSan.size() >= 4;
        for (std::size_t j = 0; complete && j + 1 < panel.DinhSan.size(); ++j) {
            const int p = edgeIndex.find(panel.DinhSan[j], panel.DinhSan[j + 1]);
            if (p < 1)
                complete = false;
            edges.push_back(p);
        }
        std::vector<KDiem> c;
        if (!complete || !corners(model, nodes, panel, c)) {
            run.addchuoi("   Bỏ qua tải trọng của ô sàn " + std::to_string(panel.Ten) +
                         ": không có thanh trên mọi cạnh của ô");
            continue;
        }
        double q = given;
        if (selfWeight) {
            const int s = TimTietDienSan(model, panel.TD);
            if (s < 0) {
                run.addchuoi("   Ô sàn " + std::to_string(panel.Ten) + " không có tiết diện sàn \"" + panel.TD +
                             "\": không tính được trọng lượng bản thân");
                return false;
            }
            q -= kSlabUnitWeight * hstlbt * model.DsTDSan[s].ChieuDay;
        }
        std::vector<MemberLoadRecord> loads;
        if (edges.size() == 4 && rightAngled(c)) {
            const double L0 = edgeLength(model, edges[0]), L1 = edgeLength(model, edges[1]);
            auto triangle = [&](int e, double peak) {
                loads.push_back(linearZ(model.DsPhanTu[e].Ten, {0, 0, 0.5, peak, 1, 0, 0, 0}));
            };
            auto trapezoid = [&](int e, double shortSide, double longSide) {
                const double h = q * shortSide / 2;
                loads.push_back(linearZ(model.DsPhanTu[e].Ten, {0, 0, shortSide / 2 / longSide, h,
                                                                (longSide - shortSide / 2) / longSide, h, 1, 0}));
            };
            if (std::fabs(L0 - L1) < kLengthTolerance) {
                for (int e : {0, 2, 1, 3})
                    triangle(edges[e], q * L1 / 2);
            } else if (L1 > L0) {
                trapezoid(edges[1], L0, L1);
                trapezoid(edges[3], L0, L1);
                triangle(edges[0], q * L0 / 2);
                triangle(edges[2], q * L0 / 2);
            } else {
                trapezoid(edges[0], L1, L0);
                trapezoid(edges[2], L1, L0);
                triangle(edges[1], q * L1 / 2);
                triangle(edges[3], q * L1 / 2);
            }
        } else {
            const KDiem centre = centroid(c);
            for (int e : edges) {
                const TNut& a = model.DsNut[model.DsPhanTu[e].Nutd];
                const TNut& b = model.DsNut[model.DsPhanTu[e].Nutc];
                const KDiem S{a.x, a.y, 0}, E{b.x, b.y, 0};
                KDiem P;
                bool atStart = false, atEnd = false;
                if (!ChanDuongVuongGoc(S, E, centre, P, atStart, atEnd)) {
                    run.addchuoi("   Cạnh của ô sàn " + std::to_string(panel.Ten) +
                                 " có hai đầu trùng nhau trên mặt bằng: bỏ qua cạnh này");
                    continue;
                }
                const double d = std::hypot(centre.x - P.x, centre.y - P.y);
                const int ten = model.DsPhanTu[e].Ten;
                if (atStart)
                    loads.push_back(linearZ(ten, {0, q * d, 1, 0, 0, 0, 0, 0}));
                else if (atEnd)
                    loads.push_back(linearZ(ten, {0, 0, 1, q * d, 0, 0, 0, 0}));
                else
                    loads.push_back(linearZ(
                        ten, {0, 0, std::hypot(P.x - S.x, P.y - S.y) / edgeLength(model, e), q * d, 1, 0, 0, 0}));
            }
        }
        for (const MemberLoadRecord& l : loads)
            if (!ChuyenTaiThanh(model, run, l, out, axesCache)) {
                run.addchuoi("   Không chuyển được tải trọng của ô sàn " + std::to_string(panel.Ten));
                return false;
            }
    }
    return true;
}

} // namespace kp::solver
