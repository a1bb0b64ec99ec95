// Adding members drawn in a view, and the direction classes and new-member defaults of members.

#include "shared/naming/Naming.h"
#include "shared/naming/NhomSauSua.h"
#include "shared/naming/TenSauSua.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "app/view/ViewHost.h"
#include "shared/model/GanParallelVaTinhTrungDiem.h"

#include <cmath>

namespace kp {

namespace {

constexpr double kDoBatNut = 50; // a drawn end takes a node within this on every axis, drawing units (mm)

// Position of the first node, scanning forward or backward, within kDoBatNut of p (drawing units); -1 none.
int timNut(const std::vector<T3DPoint>& nut, cad::Point3 p, double k, bool tuCuoi) {
    const int n = static_cast<int>(nut.size());
    for (int j = 0; j < n; ++j) {
        const int i = tuCuoi ? n - 1 - j : j;
        const T3DPoint& q = nut[static_cast<size_t>(i)];
        if (std::fabs(q.x * k - p.x) < kDoBatNut && std::fabs(q.y * k - p.y) < kDoBatNut &&
            std::fabs(q.z * k - p.z) < kDoBatNut)
            return i;
    }
    return -1;
}

} // namespace

void TDoHoa::AddFra(const cad::Point3& Dau, const cad::Point3& Cuoi, bool ve2d, bool /*Ve3D*/) {
    Model& m = m_project.model;
    const double k = HS.HSmm;
    if (!(k > 0)) return;
    cad::Point3 p1 = Dau, p2 = Cuoi;
    auto at = [](const auto& list, int i) { return i >= 0 && i < static_cast<int>(list.size()); };
    bool trongMat = ve2d;
    if (ve2d) {
        // The view's plane coordinates become model axes; the coordinate across the plane is the plane's.
        if (Cp.Plane == "XY") {
            if (!at(m.MangTang, Cp.CposZ)) return;
            p1.z = p2.z = m.MangTang[static_cast<size_t>(Cp.CposZ)].ToaDo * k;
        } else if (Cp.Plane == "XZ") {
            if (!at(m.MangTrucY, Cp.CposY)) return;
            p1.z = p1.y;
            p2.z = p2.y;
            p1.y = p2.y = m.MangTrucY[static_cast<size_t>(Cp.CposY)].ToaDo * k;
        } else if (Cp.Plane == "YZ") {
            if (!at(m.MangTrucX, Cp.CposX)) return;
            p1.z = p1.y;
            p2.z = p2.y;
            p1.y = p1.x;
            p2.y = p2.x;
            p1.x = p2.x = m.MangTrucX[static_cast<size_t>(Cp.CposX)].ToaDo * k;
        } else {
            return;
        }
    } else {
        // A line drawn in the 3D view lies in the 2D view's plane when both ends are on it within 1 unit.
        auto tren = [&](double a, double b, double mat) { return std::fabs(a - b) < 1 && std::fabs(a - mat) < 1; };
        if (Cp.Plane == "XY" && at(m.MangTang, Cp.CposZ))
            trongMat = tren(p1.z, p2.z, m.MangTang[static_cast<size_t>(Cp.CposZ)].ToaDo * k);
        else if (Cp.Plane == "XZ" && at(m.MangTrucY, Cp.CposY))
            trongMat = tren(p1.y, p2.y, m.MangTrucY[static_cast<size_t>(Cp.CposY)].ToaDo * k);
        else if (Cp.Plane == "YZ" && at(m.MangTrucX, Cp.CposX))
            trongMat = tren(p1.x, p2.x, m.MangTrucX[static_cast<size_t>(Cp.CposX)].ToaDo * k);
    }
    if (std::fabs(p1.x - p2.x) < 1 && std::fabs(p1.y - p2.y) < 1 && std::fabs(p1.z - p2.z) < 1) return;

    // Start node from the last node back, end node from the first on (a new start node, appended last, is
    // found only when no earlier node is in reach). Both ends resolving to one node make nothing at all:
    // a member needs two nodes.
    int a = timNut(m.MangNut, p1, k, true);
    const bool nutDauMoi = a < 0;
    int b = timNut(m.MangNut, p2, k, false);
    if (b < 0 && nutDauMoi && std::fabs(p1.x - p2.x) < kDoBatNut && std::fabs(p1.y - p2.y) < kDoBatNut &&
        std::fabs(p1.z - p2.z) < kDoBatNut)
        return; // the end would take the new start node
    if (!nutDauMoi && b == a) return;

    const size_t soTH = m.DsTruongHopTai.size();
    auto nutMoi = [&](cad::Point3 p) {
        T3DPoint n;
        n.Ten = ++m.TenNutLonNhat;
        n.x = p.x / k;
        n.y = p.y / k;
        n.z = p.z / k;
        n.TT.assign(soTH, TTaiNut{});
        m.MangNut.push_back(n);
        const int i = static_cast<int>(m.MangNut.size()) - 1;
        if (trongMat) DrawOneJoint(1, i);
        return i;
    };
    if (nutDauMoi) a = nutMoi(p1);
    else m.MangNut[static_cast<size_t>(a)].NutAo = false;
    if (b < 0) b = nutMoi(p2);

    const T3DPoint A = m.MangNut[static_cast<size_t>(a)];
    const T3DPoint B = m.MangNut[static_cast<size_t>(b)];
    for (const TGraphLine& t : m.MangThanh)
        if ((t.StartPoint == A.Ten && t.StopPoint == B.Ten) || (t.StartPoint == B.Ten && t.StopPoint == A.Ten)) return;

    // The members there already keep their names; only the new one is named (the grid editors' renaming
    // is the one that renames the building).
    const TenTruocSua truoc = GhiTenTruocSua(m);
    TGraphLine t;
    t.Ten = ++m.DemThanh;
    // Members run from the lower to the higher end: by z, else by x, else by y.
    bool tang;
    if (std::fabs(A.z - B.z) * k >= 1) tang = B.z > A.z;
    else if (std::fabs(A.x - B.x) * k >= 1) tang = B.x > A.x;
    else tang = B.y > A.y;
    t.StartPoint = tang ? A.Ten : B.Ten;
    t.StopPoint = tang ? B.Ten : A.Ten;
    t.TT.assign(soTH, TTThanh{});
    m.MangThanh.push_back(t);
    const int id = static_cast<int>(m.MangThanh.size()) - 1;
    m_project.CongTrinhThayDoi = true;

    GanParallelVaTinhTrungDiem(id, true, true);
    if (m_naming) {
        DatTenSauSuaCucBo(m, truoc, k, *m_naming);
        NhomTheoTenSauSua(m, m_project.groups, truoc);
    }
    if (trongMat) {
        DrawOneFrame(m_vd2D, id, true);
        ThayDoiHienThi2D(Cp, false);
    }
    DrawOneFrame(m_vd3D, id, false);
    TinhTongPhanTu();
}

void TDoHoa::GanParallelVaTinhTrungDiem(int IDThanh, bool CoGanTDvaMC, bool Thanh_San) {
    if (!Thanh_San) return;
    const ThongSoThanhMoi macDinh = m_host.thongSoThanhMoi();
    kp::GanParallelVaTinhTrungDiem(m_project.model, IDThanh, HS.HSmm, CoGanTDvaMC ? &macDinh : nullptr);
}

} // namespace kp
