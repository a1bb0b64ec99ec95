/*
 * Turns the region dialog's texts and storeys into a box in drawing units, then marks what lies
 * inside it. TinhVungChon checks the input and builds the whole region before handing it over, and
 * DanhDauVungChon applies its limits to the model. Both must be given the same factor k, since
 * limits and coordinates are compared after scaling. Typed limits and tested coordinates are
 * rounded to 3 decimals before scaling, so a point on a typed limit counts as inside.
 */
#include "app/input/display/DisplayRegion.h"

#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "shared/model/NameIndex.h"
#include "shared/model/Model.h"

#include <algorithm>
#include <cmath>

namespace kp {

namespace {

// Removes small calculation residue: 6.0000001 becomes 6, so it still meets a limit typed as 6.
double lamTron3(double v) { return std::round(v * 1000.0) / 1000.0; }

// A text of the region as the number boxes read it ("1,5" is 1.5; NaN, inf and "1.5.5" are none), within the
// largest distance either side of zero in the unit of `k` millimetres.
bool docSo(const std::string& text, double k, double& out) {
    double v = 0;
    if (!input::readNumber(QString::fromStdString(text), v)) return false;
    // Written as a negated comparison so that a NaN is refused too, since it fails every ordering
    // test.
    if (!(std::fabs(v) <= input::metTheoDonVi(MaxDistanceMetres, k))) return false;
    // Adding 0.0 turns a negative zero into plain zero.
    out = v + 0.0;
    return true;
}

// The main axes' span, as LimitKhongGian gives it.
void nhipChinh(const std::vector<KTrucKT>& list, double k, double& lo, double& hi) {
    // The first main axis gives lo and the last gives hi, without sorting, so the list must be in
    // ascending order. With no main axis both stay 0; with one they are equal.
    lo = hi = 0;
    bool first = true;
    for (const KTrucKT& a : list) {
        if (!a.TrucChinh) continue;
        if (first) lo = k * a.ToaDo;
        hi = k * a.ToaDo;
        first = false;
    }
}

// Relies on ascending axes. With axes 0, 6, 12, k = 1 and limits 1 to 5, the first axis not below
// 1 is index 1; the last not above 5 is index 0, which is raised to low, giving 1 to 1. An empty
// list gives 0 to 0.
void chiSo(const std::vector<KTrucKT>& list, double k, double lo, double hi, int& low, int& high) {
    low = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (lamTron3(list[i].ToaDo) * k >= lo) {
            low = static_cast<int>(i);
            break;
        }
    high = low;
    // Counts down with an unsigned index: the test comes before the decrement, so index 0 is
    // visited and the loop then ends.
    for (size_t i = list.size(); i-- > 0;)
        if (lamTron3(list[i].ToaDo) * k <= hi) {
            high = std::max(low, static_cast<int>(i));
            break;
        }
}

bool trong(double v, double k, double lo, double hi) {
    const double x = lamTron3(v) * k;
    return x >= lo && x <= hi;
}

bool trongHop(const T3DPoint& p, const Limittype& l, double k) {
    return trong(p.x, k, l.Xmin, l.Xmax) && trong(p.y, k, l.Ymin, l.Ymax) && trong(p.z, k, l.Zmin, l.Zmax);
}

} // namespace

LoiVungChon TinhVungChon(const Model& m, double k, const VungChonNhap& n, VungChon& out) {
    double a = 0, b = 0, c = 0, d = 0;
    // The four texts are checked even when the whole grid is chosen, although their values are
    // then not used.
    if (!docSo(n.MinX, k, a)) return LoiVungChon::MinX;
    if (!docSo(n.MaxX, k, b)) return LoiVungChon::MaxX;
    if (!docSo(n.MinY, k, c)) return LoiVungChon::MinY;
    if (!docSo(n.MaxY, k, d)) return LoiVungChon::MaxY;
    const int soTang = static_cast<int>(m.MangTang.size());
    // Guards the indexing of MangTang below. With no storeys, even index 0 is refused.
    if (n.TangTren < 0 || n.TangTren >= soTang || n.TangDuoi < 0 || n.TangDuoi >= soTang) return LoiVungChon::Tang;
    VungChon v;
    // The limits span the main axes only, while the index ranges take in all axes of the list,
    // secondary ones included.
    if (n.ToanBoLuoiNhip) {
        nhipChinh(m.MangTrucX, k, v.Limit.Xmin, v.Limit.Xmax);
        nhipChinh(m.MangTrucY, k, v.Limit.Ymin, v.Limit.Ymax);
        v.LowX = v.LowY = 0;
        v.HiX = m.MangTrucX.empty() ? 0 : static_cast<int>(m.MangTrucX.size()) - 1;
        v.HiY = m.MangTrucY.empty() ? 0 : static_cast<int>(m.MangTrucY.size()) - 1;
    } else {
        // Swapped texts are accepted: 12 as minimum and 3 as maximum give 3 to 12.
        v.Limit.Xmin = lamTron3(std::min(a, b)) * k;
        v.Limit.Xmax = lamTron3(std::max(a, b)) * k;
        v.Limit.Ymin = lamTron3(std::min(c, d)) * k;
        v.Limit.Ymax = lamTron3(std::max(c, d)) * k;
        chiSo(m.MangTrucX, k, v.Limit.Xmin, v.Limit.Xmax, v.LowX, v.HiX);
        chiSo(m.MangTrucY, k, v.Limit.Ymin, v.Limit.Ymax, v.LowY, v.HiY);
    }
    const KTang& t1 = m.MangTang[static_cast<size_t>(n.TangTren)];
    const KTang& t2 = m.MangTang[static_cast<size_t>(n.TangDuoi)];
    // Levels decide which storey is lower, not the fields they came from. At equal levels LowZ
    // takes TangDuoi and HiZ takes TangTren.
    const bool trenThap = t1.ToaDo < t2.ToaDo;
    v.LowZ = trenThap ? n.TangTren : n.TangDuoi;
    v.HiZ = trenThap ? n.TangDuoi : n.TangTren;
    v.Limit.Zmin = lamTron3(std::min(t1.ToaDo, t2.ToaDo)) * k;
    v.Limit.Zmax = lamTron3(std::max(t1.ToaDo, t2.ToaDo)) * k;
    out = v;
    return LoiVungChon::KhongLoi;
}

void DanhDauVungChon(Model& m, const Limittype& l, double k, bool nut) {
    // Members and slabs refer to nodes by name, so the index is built once and each lookup gives a
    // position, negative when the name is unknown.
    const NameIndex nutTheoTen(m.MangNut);
    auto viTri = [&](int ten) -> const T3DPoint* {
        const int i = nutTheoTen(ten);
        return i < 0 ? nullptr : &m.MangNut[static_cast<size_t>(i)];
    };
    for (TGraphLine& t : m.MangThanh) {
        const T3DPoint* a = viTri(t.StartPoint);
        const T3DPoint* b = viTri(t.StopPoint);
        // A member whose end node cannot be found is hidden.
        t.Show = a && b && trongHop(*a, l, k) && trongHop(*b, l, k) ? 'C' : 'K';
    }
    for (TShell& s : m.MangTam) {
        // Hidden is the starting mark, so a slab without corners or with an unknown corner stays
        // hidden. Only the first corner's level is tested: a sloping slab may have other corners
        // above or below the box and still be shown.
        s.Show = 'K';
        if (s.DinhSan.empty()) continue;
        const T3DPoint* dau = viTri(s.DinhSan.front());
        if (!dau || !trong(dau->z, k, l.Zmin, l.Zmax)) continue;
        bool tatCa = true;
        for (int ten : s.DinhSan) {
            const T3DPoint* p = viTri(ten);
            if (!p || !trong(p->x, k, l.Xmin, l.Xmax) || !trong(p->y, k, l.Ymin, l.Ymax)) {
                tatCa = false;
                break;
            }
        }
        if (tatCa) s.Show = 'C';
    }
    // Without `nut` the nodes keep the marks they had.
    if (nut)
        for (T3DPoint& p : m.MangNut) p.show = trongHop(p, l, k) ? 'C' : 'K';
}

} // namespace kp
