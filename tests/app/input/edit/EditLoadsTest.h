#pragma once
// The loaded 3 x 3 x 5 building of the edit tests and the measure of its applied load.
//
// Bays of 5 m along X and 4 m along Y, a first storey of 3.6 m and four of 3.3 m (levels 3.6 to 16.8 m);
// every slab panel a concrete slab of 0.1233 T/m² in TINHTAI and 0.15 T/m² in HOATTAI1; the beams carry in
// TINHTAI, in turn, 1 T/m uniform, 2 T at mid-span, 1 T at each third and a trapezoid of 1.5 T/m; the column
// tops of the third level carry 1 T in HOATTAI1. The view object runs over widget-less views.

#include "app/input/grid/KhoiTaoSoDo.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/KeThuaTam.h"
#include "app/view/RecordingViewHost.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "shared/model/NameIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kp::input::test {

inline constexpr double kHSmm = 1000;
// Loads are compared to this, T: the loads are sums of a few hundred values of about 1.
inline constexpr double kDungSaiTai = 1e-6;

// Plan area of a panel from its corner nodes, m² (the area the analysis loads), taken about its first
// corner so that a panel at site coordinates keeps the precision of one near the origin.
inline double dienTichTam(const Model& m, const NameIndex& nut, const TShell& s) {
    std::vector<int> d = s.DinhSan;
    if (d.size() > 1 && d.front() == d.back()) d.pop_back();
    if (d.empty() || nut(d[0]) < 0) return 0;
    const T3DPoint& O = m.MangNut[static_cast<size_t>(nut(d[0]))];
    double a = 0;
    for (size_t i = 0; i < d.size(); ++i) {
        const int p = nut(d[i]), q = nut(d[(i + 1) % d.size()]);
        if (p < 0 || q < 0) return 0;
        const T3DPoint& P = m.MangNut[static_cast<size_t>(p)];
        const T3DPoint& Q = m.MangNut[static_cast<size_t>(q)];
        a += (P.x - O.x) * (Q.y - O.y) - (Q.x - O.x) * (P.y - O.y);
    }
    return std::fabs(a) / 2;
}

// Vertical load of one member in case c, T (global Z kinds: point 9, distributed 20; upward positive).
inline double taiThanh(const Model& m, const NameIndex& nut, const TGraphLine& t, size_t c) {
    if (c >= t.TT.size()) return 0;
    const int a = nut(t.StartPoint), b = nut(t.StopPoint);
    double L = 0;
    if (a >= 0 && b >= 0) {
        const T3DPoint& P = m.MangNut[static_cast<size_t>(a)];
        const T3DPoint& Q = m.MangNut[static_cast<size_t>(b)];
        L = std::sqrt((P.x - Q.x) * (P.x - Q.x) + (P.y - Q.y) * (P.y - Q.y) + (P.z - Q.z) * (P.z - Q.z));
    }
    double s = 0;
    for (int h = 1; h <= t.TT[c].SoTTT; ++h) {
        const TTaiThanh& r = t.TT[c].Tai[static_cast<size_t>(h)];
        if (r.Kieu == 9) s += r.f1 + r.f2 + r.f3 + r.f4;
        if (r.Kieu == 20) {
            const double x[4] = {r.x1, r.x2, r.x3, r.x4}, f[4] = {r.f1, r.f2, r.f3, r.f4};
            for (int k = 0; k + 1 < 4; ++k)
                if (x[k + 1] != 0 && x[k + 1] > x[k]) s += (x[k + 1] - x[k]) * (f[k] + f[k + 1]) / 2 * L;
        }
    }
    return s;
}

inline double taiTam(const Model& m, const NameIndex& nut, const TShell& s, size_t c) {
    if (s.kieusan != 1 || c >= s.TT_S.size()) return 0;
    return s.TT_S[c].fz * dienTichTam(m, nut, s);
}

// The applied vertical load per case, T, and its slab part.
struct TongTai {
    std::vector<double> tong, san;
};

inline TongTai tongTai(const Model& m) {
    const NameIndex nut(m.MangNut);
    const size_t n = m.DsTruongHopTai.size();
    TongTai r{std::vector<double>(n, 0.0), std::vector<double>(n, 0.0)};
    for (size_t c = 0; c < n; ++c) {
        for (const TShell& s : m.MangTam) r.san[c] += taiTam(m, nut, s, c);
        r.tong[c] = r.san[c];
        for (const TGraphLine& t : m.MangThanh) r.tong[c] += taiThanh(m, nut, t, c);
        for (const T3DPoint& p : m.MangNut)
            if (c < p.TT.size()) r.tong[c] += p.TT[c].fz;
    }
    return r;
}

// The project and a view object over widget-less views.
struct KhungCoTai {
    ProjectTables p;
    RecordingViewHost host;
    DocumentView vd2D{699, 381};
    DocumentView vd3D{658, 445};
    int manHinh = 0;
    std::unique_ptr<TDoHoa> d;
    Model& m() { return p.model; }
};

// The plan of the building: the 3 x 3 grid, the same grid turned 17 degrees about (512.3, -287.9) (plan
// coordinates x, y of the grid go to that point plus (x, y) turned), an L (the bay over x 10 to 15, y 8 to
// 12 taken out with the column at its corner), the grid turned 41 degrees about the site coordinates
// (587,123.456, 1,168,234.567), or turned 41 degrees about (587.123, 116.823), within the reach of the span
// editor's coordinates.
enum class MatBang { LuoiThang, LuoiXoay, ChuL, LuoiXoayXa, LuoiXoay41 };

inline constexpr double kGocXoay = 17 * 3.14159265358979323846 / 180, kX0Xoay = 512.3, kY0Xoay = -287.9;
inline constexpr double kGocXoayXa = 41 * 3.14159265358979323846 / 180, kX0Xa = 587123.456, kY0Xa = 1168234.567;

// Model coordinates, m, of the grid point (x, y).
inline KDiem diemMatBang(MatBang mb, double x, double y) {
    if (mb != MatBang::LuoiXoay && mb != MatBang::LuoiXoayXa && mb != MatBang::LuoiXoay41) return {x, y, 0};
    const bool xa = mb == MatBang::LuoiXoayXa, gan41 = mb == MatBang::LuoiXoay41;
    const double g = xa || gan41 ? kGocXoayXa : kGocXoay;
    const double x0 = xa ? kX0Xa : gan41 ? 587.123 : kX0Xoay, y0 = xa ? kY0Xa : gan41 ? 116.823 : kY0Xoay;
    return {x0 + x * std::cos(g) - y * std::sin(g), y0 + x * std::sin(g) + y * std::cos(g), 0};
}

// `goc`: the project whose definitions, load cases and combinations the building takes (its model is
// replaced); without load cases it gets TINHTAI and HOATTAI1. `luoi`: the bays and storeys of the grid.
inline std::unique_ptr<KhungCoTai> khungCoTai335(const ProjectTables& goc = {}, MatBang mb = MatBang::LuoiThang,
                                                 const ThamSoLuoi& luoi = ThamSoLuoi{3, 3, 5, 5.0, 4.0, 3.3, 3.6}) {
    auto k = std::make_unique<KhungCoTai>();
    ProjectTables& p = k->p;
    p = goc;
    p.CongTrinh.DVGocDai = p.CongTrinh.DVMoiDai = "m";
    TuyChonSinhSoDo o;
    o.thamSo = luoi;
    std::string loi;
    EXPECT_TRUE(KhoiTaoSoDoMoHinh(p, o, loi)) << loi;
    Model& m = p.model;
    if (mb == MatBang::ChuL) {
        // Members with an end beyond the lines x 10 and y 8 inside the corner bay go, then the nodes left
        // without a member.
        const NameIndex nut(m.MangNut);
        auto ngoai = [&](int ten) {
            const T3DPoint& q = m.MangNut[static_cast<size_t>(nut(ten))];
            return q.x > 10 + 1e-9 && q.y > 8 + 1e-9;
        };
        auto trongGoc = [&](int ten) {
            const T3DPoint& q = m.MangNut[static_cast<size_t>(nut(ten))];
            return q.x > 10 - 1e-9 && q.y > 8 - 1e-9;
        };
        std::vector<TGraphLine> con;
        for (const TGraphLine& t : m.MangThanh)
            if (!(trongGoc(t.StartPoint) && trongGoc(t.StopPoint) && (ngoai(t.StartPoint) || ngoai(t.StopPoint))))
                con.push_back(t);
        m.MangThanh = std::move(con);
        std::set<int> dung;
        for (const TGraphLine& t : m.MangThanh) dung.insert(t.StartPoint), dung.insert(t.StopPoint);
        std::vector<T3DPoint> nutCon;
        for (const T3DPoint& q : m.MangNut)
            if (dung.count(q.Ten)) nutCon.push_back(q);
        m.MangNut = std::move(nutCon);
    } else if (mb == MatBang::LuoiXoay || mb == MatBang::LuoiXoayXa || mb == MatBang::LuoiXoay41) {
        for (T3DPoint& q : m.MangNut) {
            const KDiem d = diemMatBang(mb, q.x, q.y);
            q.x = d.x;
            q.y = d.y;
        }
    }
    if (m.DsTruongHopTai.size() < 2) {
        m.DsTruongHopTai.resize(2);
        m.DsTruongHopTai[0].Tentai = "TINHTAI";
        m.DsTruongHopTai[1].Tentai = "HOATTAI1";
    }
    m.capNhatSoTruongHopTai();
    EXPECT_TRUE(ChiaLaiTamMoHinh(m, kHSmm));
    for (TShell& s : m.MangTam) {
        s.kieusan = 1;
        s.TD = "S10";
        s.TT_S = {TTaiSan{-0.1233}, TTaiSan{-0.15}};
    }
    int i = 0;
    for (TGraphLine& t : m.MangThanh) {
        if (t.Parallel == 3) continue;
        TTThanh& c = t.TT[0];
        c.SoTTT = 1;
        switch (i++ % 4) {
        case 0: c.Tai[1] = TTaiThanh{20, 0, -1, 1, -1, 0, 0, 0, 0}; break;
        case 1: c.Tai[1] = TTaiThanh{9, 0.5, -2, 0, 0, 0, 0, 0, 0}; break;
        case 2: c.Tai[1] = TTaiThanh{9, 1.0 / 3, -1, 2.0 / 3, -1, 0, 0, 0, 0}; break;
        default: c.Tai[1] = TTaiThanh{20, 0, 0, 0.25, -1.5, 0.75, -1.5, 1, 0}; break;
        }
    }
    for (T3DPoint& n : m.MangNut)
        if (std::fabs(n.z - 10.2) < 1e-9) n.TT[1].fz = -1;
    p.HS.HSmm = kHSmm;
    k->d = std::make_unique<TDoHoa>(p, k->host, k->vd2D, k->vd3D, k->manHinh);
    k->d->InitGraPhic();
    k->d->setNaming(nullptr);
    k->d->HS.HSmm = kHSmm;
    k->d->Cp = {"XY", 0, 0, 1};
    return k;
}

inline int timNut(const Model& m, double x, double y, double z) {
    for (const T3DPoint& p : m.MangNut)
        if (std::fabs(p.x - x) < 1e-6 && std::fabs(p.y - y) < 1e-6 && std::fabs(p.z - z) < 1e-6) return p.Ten;
    return -1;
}

// Position in MangThanh of the member joining the nodes at these points (either way), -1 when none.
inline int timThanh(const Model& m, double x1, double y1, double x2, double y2, double z) {
    const int a = timNut(m, x1, y1, z), b = timNut(m, x2, y2, z);
    for (size_t i = 0; i < m.MangThanh.size(); ++i) {
        const TGraphLine& t = m.MangThanh[i];
        if ((t.StartPoint == a && t.StopPoint == b) || (t.StartPoint == b && t.StopPoint == a))
            return static_cast<int>(i);
    }
    return -1;
}

// The slab loads of each panel, by panel name.
inline std::map<int, std::vector<TTaiSan>> taiTheoTen(const Model& m) {
    std::map<int, std::vector<TTaiSan>> r;
    for (const TShell& s : m.MangTam) r[s.Ten] = s.TT_S;
    return r;
}

// Two load sums, case by case, equal within kDungSaiTai; `buoc` names the step.
inline void expectTai(const std::vector<double>& a, const std::vector<double>& b, const std::string& buoc) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t c = 0; c < a.size(); ++c) EXPECT_NEAR(a[c], b[c], kDungSaiTai) << buoc << ", case " << c;
}

} // namespace kp::input::test
