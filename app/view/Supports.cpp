// Support symbols of restrained nodes: in the 3D view always, in the 2D view in the elevation that holds
// the node.

#include "app/project/io/ProjectTables.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "drawing/services/LenhVe.h"

#include <cmath>
#include <exception>

namespace kp {

namespace {

// 3D symbol sizes, drawing units.
constexpr double kThan = 400;         // stem and triangle height, half-width
constexpr double kLech = 25;          // circle offset below the node
constexpr double kBanKinh3D = 36;     // circle radius
constexpr double kTamElip3D = 175;    // ellipse centre below the node
constexpr double kBanKinhKhop2D = 25; // 2D circle of the pinned support
constexpr double kBanKinhLan2D = 75;  // 2D circle of the roller and partial restraints
constexpr double kTamElip2D = 300;    // 2D ellipse centre below the node

void onLayer(cad::Document& doc, cad::Entity* e) {
    if (e) doc.setLayer(*e, "LKCung");
}

} // namespace

void TDoHoa::XoaToanBoLienKetCung(ViewControl& vd) {
    cad::Document& doc = vd.document();
    cad::SelectionSet& set = doc.selectionSet("FILTER1");
    doc.fill(set, {{"VDRECT", "VDLINE", "VDCIRCLE", "VDELLIPSE", "VDPOLYLINE"}, {"LKCung"}, {}});
    doc.eraseEntities(set);
}

void TDoHoa::VeToanBoLienKetCung() {
    XoaToanBoLienKetCung(m_vd3D);
    XoaToanBoLienKetCung(m_vd2D);
    m_vd2D.repaint();
    m_vd3D.repaint();
    const auto& nut = m_project.model.MangNut;
    for (size_t i = 0; i < nut.size(); ++i)
        if (nut[i].DKB != "000000" && nut[i].show != 'K') VeLienKetCung(static_cast<int>(i), nut[i].DKB);
}

void TDoHoa::VeLienKetCung(int IDNut, const std::string& KieuLienKet) {
    cad::Document& d3 = m_vd3D.document();
    cad::Document& d2 = m_vd2D.document();
    d3.setActiveLayer("LKCung");
    d2.setActiveLayer("LKCung");
    const Model& m = m_project.model;
    const T3DPoint& p = m.MangNut.at(static_cast<size_t>(IDNut));
    const double k = HS.HSmm;
    const double X = p.x * k, Y = p.y * k, Z = p.z * k;
    if (p.NutAo || KieuLienKet == "000000") return;

    // The elevation that holds the node, and the node's abscissa in it.
    bool trong2D = false;
    double u = 0;
    const double tol = k > 0 ? 1 / k : 0;
    if (Cp.Plane == "XZ" && Cp.CposY >= 0 && Cp.CposY < static_cast<int>(m.MangTrucY.size())) {
        trong2D = std::fabs(Y - m.MangTrucY[static_cast<size_t>(Cp.CposY)].ToaDo * k) <= tol;
        u = X;
    } else if (Cp.Plane == "YZ" && Cp.CposX >= 0 && Cp.CposX < static_cast<int>(m.MangTrucX.size())) {
        trong2D = std::fabs(X - m.MangTrucX[static_cast<size_t>(Cp.CposX)].ToaDo * k) <= tol;
        u = Y;
    }
    const double H = 2 * m_project.CongTrinh.CaoChu * k;

    if (KieuLienKet == "111111") {
        onLayer(d3, cLenhVe::AddPolyline3D(d3, {X - kThan, X, X + kThan}, {Y, Y, Y}, {Z - kThan, Z - kThan, Z - kThan}));
        onLayer(d3, cLenhVe::AddPolyline3D(d3, {X, X, X}, {Y - kThan, Y, Y + kThan}, {Z - kThan, Z - kThan, Z - kThan}));
        onLayer(d3, &Lines(m_vd3D, X, Y, Z, X, Y, Z - kThan));
        if (trong2D) {
            onLayer(d2, &Lines(m_vd2D, u, Z, u, Z - H));
            onLayer(d2, &Lines(m_vd2D, u - H / 2, Z - H, u + H / 2, Z - H));
        }
    } else if (KieuLienKet == "111000") {
        const double zc = Z - kLech, zd = Z - kLech - kThan;
        onLayer(d3, &Circle(m_vd3D, X, Y, zc, kBanKinh3D));
        onLayer(d3, cLenhVe::AddPolyline3D(d3, {X, X - kThan, X + kThan, X}, {Y, Y, Y, Y}, {zc, zd, zd, zc}));
        onLayer(d3, cLenhVe::AddPolyline3D(d3, {X, X, X, X}, {Y, Y - kThan, Y + kThan, Y}, {zc, zd, zd, zc}));
        onLayer(d3, &Lines(m_vd3D, X, Y, zc, X, Y, zd));
        if (trong2D) {
            onLayer(d2, &Circle(m_vd2D, u, Z - kBanKinhKhop2D, kBanKinhKhop2D));
            // In "XZ" the triangle hangs from the bottom of the circle, in "YZ" from its centre.
            const double top = Cp.Plane == "XZ" ? Z - 2 * kBanKinhKhop2D : Z - kBanKinhKhop2D;
            onLayer(d2, cLenhVe::AddPolyline2D(d2, {u, u - H / 2, u + H / 2, u}, {top, top - H, top - H, top}));
        }
    } else {
        onLayer(d3, &Circle(m_vd3D, X, Y, Z - kLech, kBanKinh3D));
        onLayer(d3, &cLenhVe::AddEllipse3D(d3, X, Y, Z - kTamElip3D, 300, 150));
        onLayer(d3, &cLenhVe::AddEllipse3D(d3, X, Y, Z - kTamElip3D, 150, 300));
        if (trong2D) {
            onLayer(d2, &Circle(m_vd2D, u, Z - kBanKinhLan2D, kBanKinhLan2D));
            onLayer(d2, &cLenhVe::AddEllipse2D(d2, u, Z - kTamElip2D, 150, 300));
        }
    }
}

void TDoHoa::VeGoi(double z) {
    try {
        cad::Document& d2 = m_vd2D.document();
        d2.setActiveLayer("Goi");
        d2.pointDisplaySize = 200;
        VeDiem(m_vd2D, z);
    } catch (const std::exception&) {
    }
}

} // namespace kp
