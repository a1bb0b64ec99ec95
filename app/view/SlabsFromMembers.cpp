// Slab panels from the member lines of the storeys: virtual nodes where members cross without a node, the
// regions that each storey's beam lines enclose (cut by the rule of the analysis's slab re-cut), and the
// panels they give, taking over the kind, section, loads, selection and visibility of the old panels they
// cover (app/view/KeThuaTam.h); a panel unchanged in extent keeps its name.
//
// A storey's panels are built in a list of their own and replace the old ones only when every polygon
// corner has found its node; otherwise the storey keeps its old panels and the result is false.

#include "app/project/io/ProjectTables.h"
#include "app/view/KeThuaTam.h"
#include "shared/model/NameIndex.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "shared/geometry/GeometryTests.h"
#include "shared/geometry/OLuoi3D.h"
#include "shared/geometry/PlanFaces.h"
#include "shared/geometry/TimDaGiacRecords.h"
#include "shared/geometry/Tolerance.h"
#include "shared/model/NameIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace kp {

namespace {

// Nodes on a grid of cells one tolerance wide, to find a node within the tolerance of a point.
class LuoiNut {
public:
    LuoiNut(const std::vector<T3DPoint>& nut, double tol) : m_nut(nut), m_tol(tol) {
        for (size_t i = 0; i < nut.size(); ++i) them(static_cast<int>(i));
    }
    void them(int i) {
        const T3DPoint& p = m_nut[static_cast<size_t>(i)];
        m_o[khoa(o(p.x), o(p.y), o(p.z))].push_back(i);
    }
    bool coGan(double x, double y, double z) const {
        return coNutQuanh(x, y, z, 1, [&](const T3DPoint& p) {
            return std::fabs(p.x - x) < m_tol && std::fabs(p.y - y) < m_tol && std::fabs(p.z - z) < m_tol;
        });
    }

    // True when a node within four tolerances of the point lies within the tolerance of both lines (each
    // given by two points): such a node stands for the crossing of the two lines, which then needs no node.
    bool coTrenCaHai(double x, double y, double z, const double* P1, const double* Q1, const double* P2,
                     const double* Q2) const {
        return coNutQuanh(x, y, z, 4, [&](const T3DPoint& p) {
            const double n[3] = {p.x, p.y, p.z};
            return std::hypot(p.x - x, p.y - y, p.z - z) < 4 * m_tol && cachDuong(P1, Q1, n) < m_tol &&
                   cachDuong(P2, Q2, n) < m_tol;
        });
    }

private:
    // True when `dat` holds for a node in the cells within `r` cells of the point's.
    template <class Dat>
    bool coNutQuanh(double x, double y, double z, std::int64_t r, Dat dat) const {
        const std::int64_t cx = o(x), cy = o(y), cz = o(z);
        for (std::int64_t a = cx - r; a <= cx + r; ++a)
            for (std::int64_t b = cy - r; b <= cy + r; ++b)
                for (std::int64_t c = cz - r; c <= cz + r; ++c) {
                    const auto it = m_o.find(khoa(a, b, c));
                    if (it == m_o.end()) continue;
                    for (int i : it->second)
                        if (dat(m_nut[static_cast<size_t>(i)])) return true;
                }
        return false;
    }
    // Distance from n to the line through P and Q.
    static double cachDuong(const double* P, const double* Q, const double* n) {
        const double d[3] = {Q[0] - P[0], Q[1] - P[1], Q[2] - P[2]};
        const double r[3] = {n[0] - P[0], n[1] - P[1], n[2] - P[2]};
        const double L = std::hypot(d[0], d[1], d[2]);
        if (!(L > 0)) return std::hypot(r[0], r[1], r[2]);
        return std::hypot(r[1] * d[2] - r[2] * d[1], r[2] * d[0] - r[0] * d[2], r[0] * d[1] - r[1] * d[0]) / L;
    }
    std::int64_t o(double v) const { return static_cast<std::int64_t>(std::floor(v / m_tol)); }
    static std::uint64_t khoa(std::int64_t a, std::int64_t b, std::int64_t c) {
        auto h = [](std::int64_t v) { return static_cast<std::uint64_t>(v) * 0x9E3779B97F4A7C15ull; };
        return h(a) ^ (h(b) >> 1) ^ (h(c) << 1) ^ static_cast<std::uint64_t>(c) * 0xC2B2AE3D27D4EB4Full;
    }
    const std::vector<T3DPoint>& m_nut;
    double m_tol;
    std::unordered_map<std::uint64_t, std::vector<int>> m_o;
};

// How far a panel's drawn outline (DinhOffset) lies inside its beam lines, drawing units.
constexpr double kVienVeLui = 1.5;

// The program's geometric tolerance (the analysis's, Tolerance.h) in the project's length unit.
double dungSai(double HSmm) {
    return geometry::inProjectUnit(geometry::geometricTolerance, HSmm);
}

// Virtual nodes at the crossings of member pairs that have no node there, named in pair order (i < j).
// Only pairs whose boxes can meet are tested: a crossing within both members lies within a member's box
// grown by the half-width of the ellipse |PA| + |PB| < |AB| + tol.
void taoNutAo(Model& m, double HSmm) {
    if (!(HSmm > 0)) return;
    const double tol = dungSai(HSmm);
    const NameIndex nut(m.MangNut);
    struct Hop {
        double lo[3], hi[3];
    };
    std::vector<Hop> hop(m.MangThanh.size());
    std::vector<int> co;
    for (size_t i = 0; i < m.MangThanh.size(); ++i) {
        const int a = nut(m.MangThanh[i].StartPoint), b = nut(m.MangThanh[i].StopPoint);
        if (a < 0 || b < 0) continue;
        const T3DPoint& p = m.MangNut[static_cast<size_t>(a)];
        const T3DPoint& q = m.MangNut[static_cast<size_t>(b)];
        const double P[3] = {p.x, p.y, p.z};
        const double Q[3] = {q.x, q.y, q.z};
        const double L = std::sqrt((P[0] - Q[0]) * (P[0] - Q[0]) + (P[1] - Q[1]) * (P[1] - Q[1]) +
                                   (P[2] - Q[2]) * (P[2] - Q[2]));
        const double grow = std::sqrt(L * tol / 2 + tol * tol / 4) + 2 * tol;
        for (int k = 0; k < 3; ++k) {
            hop[i].lo[k] = std::min(P[k], Q[k]) - grow;
            hop[i].hi[k] = std::max(P[k], Q[k]) + grow;
        }
        co.push_back(static_cast<int>(i));
    }
    // Two members with an end node in common cross at that node, where there is a node already.
    auto chungNut = [&](int i, int j) {
        const TGraphLine& a = m.MangThanh[static_cast<size_t>(i)];
        const TGraphLine& b = m.MangThanh[static_cast<size_t>(j)];
        return a.StartPoint == b.StartPoint || a.StartPoint == b.StopPoint || a.StopPoint == b.StartPoint ||
               a.StopPoint == b.StopPoint;
    };
    auto gap = [&](int i, int j) {
        if (chungNut(i, j)) return false;
        const Hop& A = hop[static_cast<size_t>(i)];
        const Hop& B = hop[static_cast<size_t>(j)];
        for (int k = 0; k < 3; ++k)
            if (B.lo[k] > A.hi[k] || A.lo[k] > B.hi[k]) return false;
        return true;
    };
    // Boxes that meet are found through a grid of cubic cells about as wide as most boxes: each box is put
    // in the cells it covers, and a pair is tested only in the first cell both cover (the cell of the
    // larger of their lower corners), so a pair is found once and the work follows the number of members
    // near one another, not the number of members whose boxes overlap along one axis. A box that would
    // cover very many cells (or whose cells lie beyond an integer) is tested against every box instead.
    double canh = 0;
    {
        std::vector<double> rong;
        rong.reserve(co.size());
        for (int i : co) {
            const Hop& A = hop[static_cast<size_t>(i)];
            rong.push_back(std::max({A.hi[0] - A.lo[0], A.hi[1] - A.lo[1], A.hi[2] - A.lo[2]}));
        }
        if (!rong.empty()) {
            auto vt = rong.begin() + static_cast<std::ptrdiff_t>(rong.size() * 9 / 10);
            std::nth_element(rong.begin(), vt, rong.end());
            canh = *vt;
        }
    }
    if (!(canh > 0) || !std::isfinite(canh)) canh = 1;
    constexpr double kOToiDa = 1e15;     // cell numbers that stay exact integers
    constexpr std::int64_t kSoOToiDa = 4096; // cells of one box before it is tested against every box
    // The cell range of a box; false when its numbers would leave the exact integers.
    auto oCua = [&](const Hop& A, std::int64_t lo[3], std::int64_t hi[3]) {
        for (int k = 0; k < 3; ++k) {
            const double a = std::floor(A.lo[k] / canh), b = std::floor(A.hi[k] / canh);
            if (!(std::fabs(a) < kOToiDa && std::fabs(b) < kOToiDa)) return false;
            lo[k] = static_cast<std::int64_t>(a);
            hi[k] = static_cast<std::int64_t>(b);
        }
        return true;
    };
    std::unordered_map<OLuoi3D, std::vector<int>, BamOLuoi3D> o;
    std::vector<int> lon; // boxes tested against every box
    for (int i : co) {
        std::int64_t lo[3], hi[3];
        if (!oCua(hop[static_cast<size_t>(i)], lo, hi) ||
            (hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) > kSoOToiDa / (hi[2] - lo[2] + 1)) {
            lon.push_back(i);
            continue;
        }
        for (std::int64_t x = lo[0]; x <= hi[0]; ++x)
            for (std::int64_t y = lo[1]; y <= hi[1]; ++y)
                for (std::int64_t z = lo[2]; z <= hi[2]; ++z) o[{x, y, z}].push_back(i);
    }
    std::vector<std::pair<int, int>> cap;
    for (const auto& [khoa, ds] : o)
        for (size_t s = 0; s < ds.size(); ++s)
            for (size_t t = s + 1; t < ds.size(); ++t) {
                const int i = ds[s], j = ds[t];
                if (!gap(i, j)) continue;
                const Hop& A = hop[static_cast<size_t>(i)];
                const Hop& B = hop[static_cast<size_t>(j)];
                const OLuoi3D dau{static_cast<std::int64_t>(std::floor(std::max(A.lo[0], B.lo[0]) / canh)),
                                static_cast<std::int64_t>(std::floor(std::max(A.lo[1], B.lo[1]) / canh)),
                                static_cast<std::int64_t>(std::floor(std::max(A.lo[2], B.lo[2]) / canh))};
                if (dau == khoa) cap.emplace_back(std::min(i, j), std::max(i, j));
            }
    std::vector<std::ptrdiff_t> viTriLon(hop.size(), -1);
    for (size_t s = 0; s < lon.size(); ++s) viTriLon[static_cast<size_t>(lon[s])] = static_cast<std::ptrdiff_t>(s);
    for (size_t s = 0; s < lon.size(); ++s)
        for (int j : co) {
            // A pair of two such boxes is taken once, from the first of them.
            if (viTriLon[static_cast<size_t>(j)] >= 0 && viTriLon[static_cast<size_t>(j)] <= static_cast<std::ptrdiff_t>(s))
                continue;
            if (gap(lon[s], j)) cap.emplace_back(std::min(lon[s], j), std::max(lon[s], j));
        }
    std::sort(cap.begin(), cap.end());
    LuoiNut luoi(m.MangNut, tol);
    const size_t soTH = m.DsTruongHopTai.size();
    for (const auto& [i, j] : cap) {
        double x = 0, y = 0, z = 0;
        if (!GiaoDiemHaiThanh(m, nut, i, j, x, y, z, HSmm)) continue;
        if (luoi.coGan(x, y, z)) continue;
        // A node lying on both members near the crossing (coordinates rounded to the drawing unit put it up
        // to about a unit off the crossing of the lines) is where they meet: the slab outlines are cut there.
        {
            double P[2][3], Q[2][3];
            const size_t hai[2] = {static_cast<size_t>(i), static_cast<size_t>(j)};
            for (int k = 0; k < 2; ++k) {
                const T3DPoint& a = m.MangNut[static_cast<size_t>(nut(m.MangThanh[hai[k]].StartPoint))];
                const T3DPoint& b = m.MangNut[static_cast<size_t>(nut(m.MangThanh[hai[k]].StopPoint))];
                P[k][0] = a.x, P[k][1] = a.y, P[k][2] = a.z;
                Q[k][0] = b.x, Q[k][1] = b.y, Q[k][2] = b.z;
            }
            if (luoi.coTrenCaHai(x, y, z, P[0], Q[0], P[1], Q[1])) continue;
        }
        T3DPoint p;
        p.Ten = ++m.TenNutLonNhat;
        p.x = x;
        p.y = y;
        p.z = z;
        p.TT.assign(soTH, TTaiNut{});
        p.NutAo = true;
        m.MangNut.push_back(p);
        luoi.them(static_cast<int>(m.MangNut.size()) - 1);
    }
}

// The members and nodes of every storey, found once for a pass over all storeys (a pass that looked at
// every member and node for each storey took storeys x members). A member belongs to a storey when it is
// no column and both its ends lie within the tolerance of the storey's level; a node when it does. Both
// lists keep the model's order.
struct PhanTheoTang {
    std::vector<std::vector<size_t>> thanh;
    std::vector<std::vector<size_t>> nut;
};

PhanTheoTang chiaTheoTang(const Model& m, const NameIndex& nut, double HSmm) {
    const double tol = dungSai(HSmm);
    PhanTheoTang out;
    out.thanh.resize(m.MangTang.size());
    out.nut.resize(m.MangTang.size());
    std::vector<std::pair<double, size_t>> muc; // (level, storey), ascending
    for (size_t i = 0; i < m.MangTang.size(); ++i) muc.push_back({m.MangTang[i].ToaDo, i});
    std::sort(muc.begin(), muc.end());
    // Every storey whose level lies within the tolerance of z.
    auto moiTang = [&](double z, auto&& f) {
        auto it = std::lower_bound(muc.begin(), muc.end(), std::pair<double, size_t>{z - tol, 0});
        if (it != muc.begin()) --it; // the bound itself may round
        for (; it != muc.end() && it->first < z + tol + tol; ++it)
            if (std::fabs(z - it->first) < tol) f(it->second);
    };
    for (size_t i = 0; i < m.MangNut.size(); ++i) moiTang(m.MangNut[i].z, [&](size_t k) { out.nut[k].push_back(i); });
    for (size_t i = 0; i < m.MangThanh.size(); ++i) {
        const TGraphLine& t = m.MangThanh[i];
        if (t.Parallel == 3) continue;
        const int a = nut(t.StartPoint), b = nut(t.StopPoint);
        if (a < 0 || b < 0) continue;
        const double qz = m.MangNut[static_cast<size_t>(b)].z;
        moiTang(m.MangNut[static_cast<size_t>(a)].z, [&](size_t k) {
            if (std::fabs(qz - m.MangTang[k].ToaDo) < tol) out.thanh[k].push_back(i);
        });
    }
    return out;
}

// The polygons of the beam lines of the storey at level L, in drawing units; `thanh` the positions of the
// members to look at (null: every member). The lines are cut by the rule of the analysis's own slab
// re-cut (shared/geometry/PlanFaces.h), on the nodes' own coordinates, one drawing unit the tolerance:
// at every node lying within it of a line and at every crossing (a node standing for it where there is
// one); each polygon runs round those pieces and their nodes, so a plan on a grid turned to the axes
// gives the panels of the same plan along them. The outline of a panel (DinhOffset) lies kVienVeLui
// units inside its beams.
geometry::TPol daGiacTang(const Model& m, const NameIndex& nut, double L, double HSmm, bool boQuaDoanNgan,
                          const std::vector<size_t>* thanh = nullptr, const std::vector<size_t>* nutCuaTang = nullptr) {
    const double tol = dungSai(HSmm);
    std::vector<geometry::PlanPoint> diem;
    std::unordered_map<int, int> diemCuaNut;
    auto layDiem = [&](int i) {
        const auto [it, moi] = diemCuaNut.emplace(i, static_cast<int>(diem.size()));
        if (moi) {
            const T3DPoint& p = m.MangNut[static_cast<size_t>(i)];
            diem.push_back({HSmm * p.x, HSmm * p.y});
        }
        return it->second;
    };
    // Every node of the storey cuts the lines it lies on (a column's top, a virtual node), in node order.
    if (nutCuaTang) {
        for (size_t i : *nutCuaTang) layDiem(static_cast<int>(i));
    } else {
        for (size_t i = 0; i < m.MangNut.size(); ++i)
            if (std::fabs(m.MangNut[i].z - L) < tol) layDiem(static_cast<int>(i));
    }
    std::vector<std::pair<int, int>> duong;
    auto xet = [&](const TGraphLine& t) {
        if (t.Parallel == 3) return;
        const int a = nut(t.StartPoint), b = nut(t.StopPoint);
        if (a < 0 || b < 0) return;
        const T3DPoint& p = m.MangNut[static_cast<size_t>(a)];
        const T3DPoint& q = m.MangNut[static_cast<size_t>(b)];
        if (!(std::fabs(p.z - L) < tol && std::fabs(q.z - L) < tol)) return;
        if (boQuaDoanNgan && std::fabs(p.x - q.x) < 0.01 && std::fabs(p.y - q.y) < 0.01) return;
        duong.push_back({layDiem(a), layDiem(b)});
    };
    if (thanh) {
        for (size_t i : *thanh) xet(m.MangThanh[i]);
    } else {
        for (const TGraphLine& t : m.MangThanh) xet(t);
    }
    const geometry::PlanCut cat =
        geometry::cutPlanLines(std::move(diem), duong, geometry::inProjectUnit(geometry::geometricTolerance, 1.0));
    geometry::TPol pol;
    for (const std::vector<int>& mat : geometry::boundedFaces(cat.points, cat.pieces)) {
        geometry::TDaGiac g;
        const std::vector<geometry::PlanPoint> trong = geometry::insetRing(cat.points, mat, kVienVeLui);
        for (size_t k = 0; k <= mat.size(); ++k) {
            const geometry::PlanPoint& p = cat.points[static_cast<size_t>(mat[k % mat.size()])];
            g.Dinh.push_back({p.x, p.y, 0, 0});
            g.DinhOffset.push_back({trong[k % mat.size()].x, trong[k % mat.size()].y, 0, 0});
        }
        const geometry::PlanPoint c = geometry::ringCentroid(cat.points, mat);
        g.Tam = {c.x, c.y, 0, 0};
        pol.DGiac.push_back(std::move(g));
    }
    return pol;
}

// The panels of the polygons, with their corner nodes; false when a corner has no node of the storey.
// `cu` are the storey's old panels in the order they were taken out; each new panel takes over the data of
// the old panels it covers (KeThuaTamCu), else is fresh. A panel that keeps an old name has it in `Ten`;
// the others have 0 and are named by the caller on commit. `nutCuaTang` the positions of the storey's
// nodes (null: every node is looked at); `baoCao` receives the loaded panels that go and the joined ones.
bool taoTam(const Model& m, const geometry::TPol& pol, double L, double HSmm, const std::vector<TShell>& cu,
            std::vector<TShell>& moi, const std::vector<size_t>* nutCuaTang = nullptr,
            BaoCaoChiaTam* baoCao = nullptr, const NameIndex* nutTheoTen = nullptr) {
    const double tol = dungSai(HSmm);
    // The storey's nodes on cells one drawing unit wide: a corner's node (within one unit in x and y) is
    // among those of the 3 x 3 cells around it; the first in node order is taken, as a scan would.
    std::unordered_map<std::uint64_t, std::vector<size_t>> nutTang;
    const auto o = [](double v) { // converted only within range; beyond it, the outermost cell of the side
        constexpr std::int64_t kNgoai = 1000000000000001;
        const double c = std::floor(v);
        if (c >= -1e15 && c <= 1e15) return static_cast<std::int64_t>(c);
        return c > 0 ? kNgoai : -kNgoai;
    };
    const auto khoa = [](std::int64_t x, std::int64_t y) {
        return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^ (static_cast<std::uint64_t>(y) + 0x7F4A7C159E3779B9ULL);
    };
    auto datNut = [&](size_t i) {
        const T3DPoint& p = m.MangNut[i];
        if (std::fabs(p.z - L) < tol) nutTang[khoa(o(HSmm * p.x), o(HSmm * p.y))].push_back(i);
    };
    if (nutCuaTang) {
        for (size_t i : *nutCuaTang) datNut(i);
    } else {
        for (size_t i = 0; i < m.MangNut.size(); ++i) datNut(i);
    }
    // The corner nodes of each polygon: the first node of the storey within one drawing unit in x and y.
    std::vector<std::vector<size_t>> gocMoi(pol.DGiac.size());
    for (size_t j = 0; j < pol.DGiac.size(); ++j)
        for (const geometry::TPoint& d : pol.DGiac[j].Dinh) {
            size_t thuTu = m.MangNut.size();
            const std::int64_t cx = o(d.X), cy = o(d.Y);
            for (std::int64_t x = cx - 1; x <= cx + 1; ++x)
                for (std::int64_t y = cy - 1; y <= cy + 1; ++y) {
                    const auto it = nutTang.find(khoa(x, y));
                    if (it == nutTang.end()) continue;
                    for (size_t i : it->second) {
                        const T3DPoint& p = m.MangNut[i];
                        if (i < thuTu && std::fabs(HSmm * p.x - d.X) < 1 && std::fabs(HSmm * p.y - d.Y) < 1) thuTu = i;
                    }
                }
            if (thuTu == m.MangNut.size()) return false;
            gocMoi[j].push_back(thuTu);
        }
    // The true outlines (drawing units) of the new panels and of the old ones, through their corner nodes:
    // the area the analysis loads.
    auto vienNut = [&](size_t i) { return KDiem{HSmm * m.MangNut[i].x, HSmm * m.MangNut[i].y, 0}; };
    std::vector<std::vector<KDiem>> vienMoi(pol.DGiac.size()), vienCu;
    for (size_t j = 0; j < gocMoi.size(); ++j)
        for (size_t i : gocMoi[j]) vienMoi[j].push_back(vienNut(i));
    if (!cu.empty()) {
        std::optional<NameIndex> rieng;
        if (!nutTheoTen) rieng.emplace(m.MangNut);
        const NameIndex& nutTen = nutTheoTen ? *nutTheoTen : *rieng;
        for (const TShell& c : cu) {
            // A corner whose node went (a node merged away between two beams in line by "Gộp thanh") is
            // left out when its drawn corner lies on the line between its neighbours, as far off it as the
            // drawn outline's inset: the outline through the other corners is the one the panel had. Any
            // other missing corner leaves the drawn outline.
            size_t n = c.DinhSan.size();
            if (n > 1 && c.DinhSan.front() == c.DinhSan.back()) --n;
            std::vector<KDiem> goc(n);
            std::vector<bool> mat(n);
            bool hong = false;
            for (size_t k = 0; k < n; ++k) {
                const int i = nutTen(c.DinhSan[k]);
                mat[k] = i < 0;
                if (!mat[k]) goc[k] = vienNut(static_cast<size_t>(i));
                else if (k < c.DinhOffSet.size()) goc[k] = c.DinhOffSet[k];
                else hong = true;
            }
            std::vector<KDiem> con;
            for (size_t k = 0; k < n && !hong; ++k) {
                if (!mat[k]) {
                    con.push_back(goc[k]);
                    continue;
                }
                const size_t t = (k + n - 1) % n, s2 = (k + 1) % n;
                const KDiem& A = goc[t];
                const KDiem& B = goc[s2];
                const double dai = std::hypot(B.x - A.x, B.y - A.y);
                hong = mat[t] || mat[s2] || !(dai > 0) ||
                       !(std::fabs((B.x - A.x) * (goc[k].y - A.y) - (B.y - A.y) * (goc[k].x - A.x)) / dai <=
                         2 * kVienVeLui);
            }
            if (hong || con.size() < 3) con.clear();
            vienCu.push_back(std::move(con));
        }
    }
    BaoCaoChiaTam baoCaoTang;
    const std::vector<KeThua> keThua = KeThuaTamCu(cu, vienCu, vienMoi, L, m.DsTruongHopTai.size(), &baoCaoTang);
    for (size_t j = 0; j < pol.DGiac.size(); ++j) {
        const geometry::TDaGiac& g = pol.DGiac[j];
        TShell s;
        if (keThua[j].goc >= 0) {
            s = cu[static_cast<size_t>(keThua[j].goc)];
            if (keThua[j].taiTrungBinh) s.TT_S = keThua[j].TT_S;
            if (!keThua[j].giuTen) s.Ten = 0;
        } else {
            s.kieusan = 3;
            s.TD = "ChuaGan";
            s.TT_S.assign(m.DsTruongHopTai.size(), TTaiSan{});
        }
        s.DinhSan.clear();
        s.DinhOffSet.clear();
        for (const geometry::TPoint& d : g.DinhOffset) s.DinhOffSet.push_back({d.X, d.Y, 0});
        for (size_t i : gocMoi[j]) s.DinhSan.push_back(m.MangNut[i].Ten);
        s.TamShell = {g.Tam.X, g.Tam.Y, L};
        moi.push_back(std::move(s));
    }
    if (baoCao) {
        baoCao->matDi.insert(baoCao->matDi.end(), baoCaoTang.matDi.begin(), baoCaoTang.matDi.end());
        baoCao->matMotPhan.insert(baoCao->matMotPhan.end(), baoCaoTang.matMotPhan.begin(), baoCaoTang.matMotPhan.end());
        baoCao->gopKhacTai.insert(baoCao->gopKhacTai.end(), baoCaoTang.gopKhacTai.begin(),
                                  baoCaoTang.gopKhacTai.end());
    }
    return true;
}

// A panel whose corner nodes all exist and lie within `tol` of its centre's level.
bool tamPhang(const Model& m, const NameIndex& nut, const TShell& s, double tol) {
    if (s.DinhSan.empty()) return false;
    for (int ten : s.DinhSan) {
        const int i = nut(ten);
        if (i < 0 || !(std::fabs(m.MangNut[static_cast<size_t>(i)].z - s.TamShell.z) < tol)) return false;
    }
    return true;
}

// Rebuilds the panels on level L; the level's old panels are replaced only on success. `thanh`, `nutTang`:
// the positions of the level's members and nodes when all storeys are rebuilt in one pass (null: looked up
// here).
// With `chiTamPhang` only the panels lying flat on the level (every corner node on it) are taken as its old
// panels: a floor off every storey is rebuilt so, while a sloping panel whose centre happens to lie there
// keeps its place.
bool meshCaoDo(Model& m, double L, double HSmm, const std::vector<size_t>* thanh, const std::vector<size_t>* nutTang,
               const NameIndex* nutSan, BaoCaoChiaTam* baoCao, bool chiTamPhang = false) {
    const double tol = dungSai(HSmm);
    std::optional<NameIndex> nutRieng;
    if (!nutSan) nutRieng.emplace(m.MangNut);
    const NameIndex& nut = nutSan ? *nutSan : *nutRieng;
    const geometry::TPol pol = daGiacTang(m, nut, L, HSmm, false, thanh, nutTang);
    // The storey's panels taken out as the array would give them up: each one found is replaced by the
    // last panel, which is examined next.
    std::vector<size_t> con(m.MangTam.size());
    for (size_t i = 0; i < con.size(); ++i) con[i] = i;
    std::vector<TShell> cu;
    for (size_t i = 0; i < con.size();) {
        const TShell& s = m.MangTam[con[i]];
        if (std::fabs(s.TamShell.z - L) < tol && (!chiTamPhang || tamPhang(m, nut, s, tol))) {
            cu.push_back(m.MangTam[con[i]]);
            con[i] = con.back();
            con.pop_back();
        } else {
            ++i;
        }
    }
    std::vector<TShell> moi;
    if (!taoTam(m, pol, L, HSmm, cu, moi, nutTang, baoCao, &nut)) return false;
    std::vector<TShell> tam;
    tam.reserve(con.size() + moi.size());
    for (size_t i : con) tam.push_back(std::move(m.MangTam[i]));
    // A panel that is one old panel unchanged in extent keeps its name; the others are named anew.
    for (TShell& s : moi) {
        if (s.Ten == 0) s.Ten = ++m.DemTam;
        tam.push_back(std::move(s));
    }
    m.MangTam = std::move(tam);
    return true;
}

// Rebuilds the panels of storey `IDtang` (meshCaoDo). `phan`: the storeys' members and nodes when all storeys
// are rebuilt in one pass (null: looked up here).
bool meshTang(Model& m, int IDtang, double HSmm, const PhanTheoTang* phan = nullptr, const NameIndex* nutSan = nullptr,
              BaoCaoChiaTam* baoCao = nullptr) {
    if (IDtang < 0 || IDtang >= static_cast<int>(m.MangTang.size()) || !(HSmm > 0)) return true;
    const size_t k = static_cast<size_t>(IDtang);
    return meshCaoDo(m, m.MangTang[k].ToaDo, HSmm, phan ? &phan->thanh[k] : nullptr, phan ? &phan->nut[k] : nullptr,
                     nutSan, baoCao);
}

} // namespace

std::vector<double> CaoDoSanNgoaiTang(const Model& m, double HSmm) {
    if (!(HSmm > 0)) return {};
    const double tol = dungSai(HSmm);
    std::vector<double> tang;
    for (const KTang& t : m.MangTang) tang.push_back(t.ToaDo);
    std::sort(tang.begin(), tang.end());
    auto trenTang = [&](double z) {
        const auto it = std::lower_bound(tang.begin(), tang.end(), z - tol);
        return it != tang.end() && std::fabs(*it - z) < tol;
    };
    // Only a floor: panels lying flat on their level (a sloping panel has no level to rebuild).
    const NameIndex nut(m.MangNut);
    std::vector<double> z;
    for (const TShell& s : m.MangTam)
        if (!trenTang(s.TamShell.z) && tamPhang(m, nut, s, tol)) z.push_back(s.TamShell.z);
    std::sort(z.begin(), z.end());
    std::vector<double> r;
    for (double v : z)
        if (r.empty() || !(v - r.back() < tol)) r.push_back(v);
    return r;
}

bool ChiaLaiTamTaiCaoDo(Model& m, double L, double HSmm, BaoCaoChiaTam* baoCao) {
    if (!(HSmm > 0)) return true;
    return meshCaoDo(m, L, HSmm, nullptr, nullptr, nullptr, baoCao, true);
}

void ThemTangChoSanNgoaiTang(Model& truoc, Model& sau, double HSmm) {
    const double tol = dungSai(HSmm);
    int id = 0;
    for (const Model* m : {&truoc, &sau})
        for (const KTang& t : m->MangTang) id = std::max(id, t.ID);
    for (double L : CaoDoSanNgoaiTang(sau, HSmm)) {
        KTang moi;
        moi.ID = ++id;
        moi.ToaDo = L;
        for (Model* m : {&truoc, &sau}) {
            std::vector<KTang>& tang = m->MangTang;
            if (std::any_of(tang.begin(), tang.end(), [&](const KTang& t) { return std::fabs(t.ToaDo - L) < tol; }))
                continue;
            tang.insert(std::find_if(tang.begin(), tang.end(), [L](const KTang& t) { return t.ToaDo > L; }), moi);
        }
    }
}

namespace {

// Fresh panels for the storey at level L from its beam lines (short pieces left out), appended to the
// model's panels; false when a corner has no node. `phan` and `k`: the storeys' members and nodes found
// once, and the storey's index (null: looked up here).
bool meshTangMoi(Model& m, const NameIndex& nut, double L, double HSmm, const PhanTheoTang* phan, size_t k) {
    const geometry::TPol pol =
        daGiacTang(m, nut, L, HSmm, true, phan ? &phan->thanh[k] : nullptr, phan ? &phan->nut[k] : nullptr);
    std::vector<TShell> moi;
    if (!taoTam(m, pol, L, HSmm, {}, moi, phan ? &phan->nut[k] : nullptr)) return false;
    for (TShell& s : moi) {
        s.Ten = ++m.DemTam;
        m.MangTam.push_back(std::move(s));
    }
    return true;
}

} // namespace

bool TDoHoa::PhanRaVaMeshShell(bool /*PhanRaNut*/) {
    Model& m = m_project.model;
    if (Cp.Plane != "XY") return true;
    if (m.MangTam.size() >= 2) DaPhanRa = true;
    if (Cp.CposZ < 0 || Cp.CposZ >= static_cast<int>(m.MangTang.size()) || !(HS.HSmm > 0)) return true;
    const double L = m.MangTang[static_cast<size_t>(Cp.CposZ)].ToaDo;
    const double tol = 1 / HS.HSmm;
    for (const TShell& s : m.MangTam)
        if (std::fabs(s.TamShell.z - L) < tol) return true;
    DaMeshThanh = false;
    if (!DaPhanRa) {
        DaPhanRa = true;
        taoNutAo(m, HS.HSmm);
    }
    return meshTangMoi(m, NameIndex(m.MangNut), L, HS.HSmm, nullptr, 0);
}

void TDoHoa::PhanRaVaMeshShellTungTang(const std::function<void(int, bool)>& sauTang) {
    Model& m = m_project.model;
    // Built after the crossings' virtual nodes are made (the first storey that is meshed makes them);
    // the storeys' panels add no node or member, so it serves every later storey.
    std::optional<NameIndex> nut;
    std::optional<PhanTheoTang> phan;
    for (int k = 0; k < static_cast<int>(m.MangTang.size()); ++k) {
        Cp.CposZ = k;
        bool ok = true;
        if (Cp.Plane == "XY" && HS.HSmm > 0) {
            if (m.MangTam.size() >= 2) DaPhanRa = true;
            const double L = m.MangTang[static_cast<size_t>(k)].ToaDo;
            const double tol = 1 / HS.HSmm;
            const bool coTam = std::any_of(m.MangTam.begin(), m.MangTam.end(),
                                           [&](const TShell& s) { return std::fabs(s.TamShell.z - L) < tol; });
            if (!coTam) {
                DaMeshThanh = false;
                if (!DaPhanRa) {
                    DaPhanRa = true;
                    taoNutAo(m, HS.HSmm);
                }
                if (!phan) {
                    nut.emplace(m.MangNut);
                    phan.emplace(chiaTheoTang(m, *nut, HS.HSmm));
                }
                try {
                    ok = meshTangMoi(m, *nut, L, HS.HSmm, &*phan, static_cast<size_t>(k));
                } catch (const std::exception&) {
                    ok = false; // the storey keeps no panel; the next storey follows
                }
            }
        }
        sauTang(k, ok);
    }
}

bool TDoHoa::PhanRaVaMeshShellNew(int IDtang) {
    Model& m = m_project.model;
    if (!DaPhanRa) taoNutAo(m, HS.HSmm);
    if (DaMeshThanh) return true;
    return meshTang(m, IDtang, HS.HSmm);
}

namespace {

// Every storey rebuilt in one pass over the storeys' members and nodes found once.
// The floors off every storey (CaoDoSanNgoaiTang) follow, each as a storey of its own.
bool meshMoiTang(Model& m, double HSmm, BaoCaoChiaTam* baoCao) {
    const NameIndex nut(m.MangNut);
    const PhanTheoTang phan = chiaTheoTang(m, nut, HSmm);
    const std::vector<double> ngoai = CaoDoSanNgoaiTang(m, HSmm);
    bool ok = true;
    for (int i = 0; i < static_cast<int>(m.MangTang.size()); ++i) ok = meshTang(m, i, HSmm, &phan, &nut, baoCao) && ok;
    for (double L : ngoai) ok = meshCaoDo(m, L, HSmm, nullptr, nullptr, &nut, baoCao, true) && ok;
    return ok;
}

} // namespace

bool ChiaLaiTamMoHinh(Model& m, double HSmm, BaoCaoChiaTam* baoCao) {
    if (!(HSmm > 0)) return true;
    taoNutAo(m, HSmm);
    return meshMoiTang(m, HSmm, baoCao);
}

bool TDoHoa::PhanRaVaMeshShellVelaitoanboshell() {
    Model& m = m_project.model;
    // One crossing pass serves every storey: the virtual nodes it makes are those the storeys would find.
    if (!DaPhanRa) taoNutAo(m, HS.HSmm);
    bool ok = true;
    if (!DaMeshThanh && HS.HSmm > 0) ok = meshMoiTang(m, HS.HSmm, nullptr);
    DrawShell(m_vd2D, m_vd3D, true, true);
    HienThiThongSoSan(Cp);
    DaPhanRa = true;
    DaMeshThanh = true;
    return ok;
}

} // namespace kp
