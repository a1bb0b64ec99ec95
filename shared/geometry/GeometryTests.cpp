/*
 * Decides, within small tolerances, whether points and members of a model line up or cross, and
 * works out a corner bisector and polygon containment in plan. The point-on-line functions and the
 * member alignment test end in trenDuongThang and differ in the precision and tolerance they hand
 * it. The alignment and crossing tests each have two overloads, which wrap different node lookups
 * around one shared template body. No state is kept between calls, and a false result can mean
 * unusable input as well as a failed test.
 */
#include "shared/geometry/GeometryTests.h"

#include <cmath>

namespace kp {

namespace {

// Example: HSmm 1000 gives 0.001. A NaN factor also fails the comparison and is treated as 1.
double motMilimet(double HSmm) { return 1.0 / (HSmm > 0 ? HSmm : 1.0); }

struct Diem {
    double x, y, z;
};

// A node's coordinates as the tests take them: rounded to 32-bit floats.
Diem diemSingle(const T3DPoint& n) {
    // A float carries 24 significant bits: near 500000 neighbouring values are 0.03125 apart, so a
    // coordinate in metres can shift by up to about 16 mm here.
    return {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)};
}

// The line test: the parameter from the first coordinate in which the defining points differ by more than
// T, then every coordinate within T of the line, strictly.
bool trenDuongThang(const Diem& p, const Diem& a, const Diem& b, double T) {
    double t = 0;
    // Example with T = 0.001: a (0, 0, 0), b (4, 2, 0) and p (6, 3.0005, 0) give t = 1.5 and the
    // line point (6, 3, 0); y is off by 0.0005, so p passes.
    if (std::fabs(b.x - a.x) > T) {
        t = (p.x - a.x) / (b.x - a.x);
    } else if (std::fabs(b.y - a.y) > T) {
        t = (p.y - a.y) / (b.y - a.y);
    } else if (std::fabs(b.z - a.z) > T) {
        t = (p.z - a.z) / (b.z - a.z);
    } else {
        return false; // the defining points coincide: no line
    }
    // The coordinate that supplied t agrees up to rounding, so in effect the other two decide. A
    // NaN fails the comparisons and gives false.
    return std::fabs(p.x - (a.x + (b.x - a.x) * t)) < T && std::fabs(p.y - (a.y + (b.y - a.y) * t)) < T &&
           std::fabs(p.z - (a.z + (b.z - a.z) * t)) < T;
}

double khoangCach(const Diem& a, const Diem& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// layTTNut turns a node name into a position in MangNut; a negative result is taken as a missing
// node.
template <class Lookup>
bool thangHang(const Model& model, Lookup layTTNut, int IdThanh1, int IdThanh2, double HSmm) {
    const int n = static_cast<int>(model.MangThanh.size());
    if (IdThanh1 < 0 || IdThanh1 >= n || IdThanh2 < 0 || IdThanh2 >= n) {
        return false;
    }
    const TGraphLine& t1 = model.MangThanh[static_cast<std::size_t>(IdThanh1)];
    const TGraphLine& t2 = model.MangThanh[static_cast<std::size_t>(IdThanh2)];
    // Nodes are matched by name. With member 1 from 1 to 2, member 2 gives far node 3 whether it
    // runs 3 to 2 or 2 to 3. A shared node is not required here: without one, member 2's StopPoint
    // is used.
    const bool noiCuoi = t2.StopPoint == t1.StartPoint || t2.StopPoint == t1.StopPoint;
    const int i1 = layTTNut(t1.StartPoint);
    const int i2 = layTTNut(t1.StopPoint);
    const int i3 = layTTNut(noiCuoi ? t2.StartPoint : t2.StopPoint);
    if (i1 < 0 || i2 < 0 || i3 < 0) {
        return false;
    }
    const Diem P1 = diemSingle(model.MangNut[static_cast<std::size_t>(i1)]);
    const Diem P2 = diemSingle(model.MangNut[static_cast<std::size_t>(i2)]);
    const Diem P3 = diemSingle(model.MangNut[static_cast<std::size_t>(i3)]);
    // The line has no ends in this test, so a member 2 that folds back over member 1 can pass as
    // well.
    return trenDuongThang(P2, P1, P3, 10 * motMilimet(HSmm));
}

} // namespace

bool KiemtraDuongthang(float x, float y, float z, float x1, float y1, float z1, float x2, float y2, float z2,
                       double HSmm) {
    return trenDuongThang({x, y, z}, {x1, y1, z1}, {x2, y2, z2}, motMilimet(HSmm));
}

bool NamTrenDuongThang(const T3DPoint& p, const T3DPoint& a, const T3DPoint& b, double HSmm) {
    // Differences of doubles a few hundred kilometres out keep about a tenth of a nanometre; the single
    // precision of the stored-results tests loses centimetres there.
    return trenDuongThang({p.x - a.x, p.y - a.y, p.z - a.z}, {0, 0, 0}, {b.x - a.x, b.y - a.y, b.z - a.z},
                          motMilimet(HSmm));
}

bool KiemtraDuongthangkhighepdam(float x, float y, float z, float x1, float y1, float z1, float x2, float y2,
                                 float z2, float DoLech) {
    // DoLech is also the least extent that defines a line: points 1 and 2 no further apart than
    // DoLech in each coordinate give false.
    return trenDuongThang({x, y, z}, {x1, y1, z1}, {x2, y2, z2}, DoLech);
}

bool Kiemtra2ThanhThangHang(const Model& model, int IdThanh1, int IdThanh2, double HSmm) {
    return thangHang(model, [&](int ten) { return model.LayTTNut(ten); }, IdThanh1, IdThanh2, HSmm);
}

bool Kiemtra2ThanhThangHang(const Model& model, const NameIndex& nodes, int IdThanh1, int IdThanh2, double HSmm) {
    // Only negative positions are rejected later, so the index must match the current MangNut; an
    // outdated position would read a wrong node or run past the array.
    return thangHang(model, [&](int ten) { return nodes(ten); }, IdThanh1, IdThanh2, HSmm);
}

namespace {

template <class Lookup>
bool giaoNhau(const Model& model, Lookup nut, int IDPT1, int IDPT2, double& x, double& y, double& z, double HSmm) {
    const int n = static_cast<int>(model.MangThanh.size());
    if (IDPT1 < 0 || IDPT1 >= n || IDPT2 < 0 || IDPT2 >= n) {
        return false;
    }
    const TGraphLine& t1 = model.MangThanh[static_cast<std::size_t>(IDPT1)];
    const TGraphLine& t2 = model.MangThanh[static_cast<std::size_t>(IDPT2)];
    const int ia = nut(t1.StartPoint);
    const int ib = nut(t1.StopPoint);
    const int ic = nut(t2.StartPoint);
    const int id = nut(t2.StopPoint);
    // This must come before the casts below, where a negative position would turn into a huge
    // index.
    if (ia < 0 || ib < 0 || ic < 0 || id < 0) {
        return false;
    }
    // Every point relative to A, in double precision: members at site coordinates (hundreds of
    // kilometres) meet where they do, not where coordinates rounded to centimetres would put them.
    const T3DPoint& a = model.MangNut[static_cast<std::size_t>(ia)];
    const auto tuA = [&](int i) {
        const T3DPoint& p = model.MangNut[static_cast<std::size_t>(i)];
        return Diem{p.x - a.x, p.y - a.y, p.z - a.z};
    };
    const Diem A{0, 0, 0};
    const Diem B = tuA(ib);
    const Diem C = tuA(ic);
    const Diem D = tuA(id);
    const Diem u{B.x - A.x, B.y - A.y, B.z - A.z};
    const Diem v{D.x - C.x, D.y - C.y, D.z - C.z};
    const Diem w{C.x - A.x, C.y - A.y, C.z - A.z};
    double s = 0;
    double t = 0;
    // Cramer's rule for s·u - t·v = w in plan. Example: A (0, 0), B (4, 0), C (1, -1), D (1, 3)
    // give det = -16, s = t = 0.25 and the crossing (1, 0). A column and a beam along X have det =
    // 0 here and in YZ, and are solved in ZX.
    if (const double det = u.y * v.x - u.x * v.y; det != 0) {
        s = (w.y * v.x - w.x * v.y) / det;
        t = (u.x * w.y - u.y * w.x) / det;
    } else if (const double det2 = u.z * v.y - u.y * v.z; det2 != 0) {
        s = (w.z * v.y - w.y * v.z) / det2;
        t = (u.y * w.z - u.z * w.y) / det2;
    } else if (const double det3 = u.x * v.z - u.z * v.x; det3 != 0) {
        s = (w.x * v.z - w.z * v.x) / det3;
        t = (u.z * w.x - u.x * w.z) / det3;
    } else {
        return false; // parallel members
    }
    const Diem P{A.x + s * u.x, A.y + s * u.y, A.z + s * u.z};
    x = a.x + P.x;
    y = a.y + P.y;
    z = a.z + P.z;
    const double T = motMilimet(HSmm);
    // The solution used two coordinates only, so skew lines are caught by the third one here. The
    // negated form also turns NaN into false.
    if (!(std::fabs(P.x - (C.x + t * v.x)) < T && std::fabs(P.y - (C.y + t * v.y)) < T &&
          std::fabs(P.z - (C.z + t * v.z)) < T)) {
        return false;
    }
    // The sum exceeds the member length by twice the overhang when P lies beyond an end on the
    // line. With T = 0.001, an overhang of 0.0004 gives 0.0008 and passes, while 0.0006 gives
    // 0.0012 and fails.
    return std::fabs(khoangCach(P, A) + khoangCach(P, B) - khoangCach(A, B)) < T &&
           std::fabs(khoangCach(P, C) + khoangCach(P, D) - khoangCach(C, D)) < T;
}

} // namespace

bool InterSection(const Model& model, int IDPT1, int IDPT2, double& x, double& y, double& z, double HSmm) {
    return giaoNhau(model, [&](int ten) { return model.LayTTNut(ten); }, IDPT1, IDPT2, x, y, z, HSmm);
}

bool InterSection(const Model& model, const NameIndex& nodes, int IDPT1, int IDPT2, double& x, double& y, double& z,
                  double HSmm) {
    return giaoNhau(model, [&](int ten) { return nodes(ten); }, IDPT1, IDPT2, x, y, z, HSmm);
}

KDiem TimDiemQuaDuongPhanGiac(const KDiem& p1, const KDiem& p2, const KDiem& p3, double KcOffset,
                              bool& ThangHang) {
    ThangHang = false;
    const double L1 = std::hypot(p1.x - p2.x, p1.y - p2.y);
    const double L3 = std::hypot(p3.x - p2.x, p3.y - p2.y);
    if (L1 == 0 || L3 == 0) {
        ThangHang = true;
        return {p2.x, p2.y, 0};
    }
    double qx = 0;
    double qy = 0;
    // The longer arm is cut to the length of the shorter one; the midpoint q of the two equal arm
    // ends then lies on the bisector. Example: p2 (0, 0), p1 (4, 0), p3 (0, 2) cut p1's arm to (2,
    // 0) and give q = (1, 1).
    if (L1 > L3) {
        qx = (p3.x + p2.x + (p1.x - p2.x) * L3 / L1) / 2;
        qy = (p3.y + p2.y + (p1.y - p2.y) * L3 / L1) / 2;
    } else {
        qx = (p1.x + p2.x + (p3.x - p2.x) * L1 / L3) / 2;
        qy = (p1.y + p2.y + (p3.y - p2.y) * L1 / L3) / 2;
    }
    const double mx = qx - p2.x;
    const double my = qy - p2.y;
    const double m = std::hypot(mx, my);
    // Equal and opposite arms cancel, so q falls on p2 and there is no direction to scale. The
    // comparison is exact, without a tolerance.
    if (m == 0) {
        ThangHang = true;
        return {p2.x, p2.y, 0};
    }
    // KcOffset is measured along the bisector, not square to the arms: at a right angle the point
    // is KcOffset / √2 from each arm. A negative value goes to the outer side.
    return {p2.x + mx * KcOffset / m, p2.y + my * KcOffset / m, 0};
}

bool IsPtInPolygon(const std::vector<KDiem>& ArrDinh, const geometry::TPoint& Pt) {
    bool inside = false;
    if (ArrDinh.empty()) {
        return inside;
    }
    // Starting j at the last vertex supplies the closing edge. The empty case has to leave
    // earlier, because size() - 1 would wrap around.
    std::size_t j = ArrDinh.size() - 1;
    for (std::size_t i = 0; i < ArrDinh.size(); ++i) {
        const KDiem& a = ArrDinh[i];
        const KDiem& b = ArrDinh[j];
        // The half-open range counts a vertex shared by a rising and a following rising edge once,
        // and skips horizontal edges, so b.y - a.y below is not zero.
        if ((a.y <= Pt.Y && Pt.Y < b.y) || (b.y <= Pt.Y && Pt.Y < a.y)) {
            const double xc = a.x + (Pt.Y - a.y) * (b.x - a.x) / (b.y - a.y);
            // Crossings towards larger x are counted. For the square (0, 0) to (4, 4), the strict
            // comparison and the half-open range put points on the left and bottom edges inside,
            // and those on the right and top edges outside.
            if (Pt.X < xc) {
                inside = !inside;
            }
        }
        j = i;
    }
    return inside;
}

bool IsPolyInwindow(const std::vector<KDiem>& ArrDinh, const geometry::TPoint& Pt1, const geometry::TPoint& Pt2) {
    for (const KDiem& d : ArrDinh) {
        // Checking vertices is enough: the window is convex, so edges between vertices inside it
        // stay inside.
        if (!(Pt1.X <= d.x && d.x <= Pt2.X && Pt1.Y <= d.y && d.y <= Pt2.Y)) {
            return false;
        }
    }
    return true;
}

} // namespace kp
