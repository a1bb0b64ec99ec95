// Zoom commands and the command each mouse mode starts in the active view.

#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"

namespace kp {

namespace {
constexpr double kPhongTo = 1.1;       // zoom in
constexpr double kThuNho = 0.85;       // zoom out
constexpr double kLeMatPhang2D = 0.9;  // margin left around the 2D drawing after zooming to its extents
} // namespace

void TDoHoa::ZoomExtent() {
    if (m_manHinh == 2) {
        m_vd2D.zoom("E");
        m_vd2D.zoom("S", kLeMatPhang2D);
    } else if (m_manHinh == 1) {
        m_vd3D.zoom("E");
    }
}

void TDoHoa::ZoomIn() {
    ActiveCommand = "Phóng to đối tượng";
    m_vd2D.zoom("S", kPhongTo);
    m_vd2D.repaint();
}

void TDoHoa::ZoomIn3D() {
    ActiveCommand = "Phóng to đối tượng";
    m_vd3D.zoom("S", kPhongTo);
    m_vd3D.repaint();
}

void TDoHoa::ZoomOut() {
    ActiveCommand = "Thu nhỏ đối tượng";
    m_vd2D.zoom("S", kThuNho);
    m_vd2D.repaint();
}

void TDoHoa::ZoomOut3D() {
    ActiveCommand = "Thu nhỏ đối tượng";
    m_vd3D.zoom("S", kThuNho);
    m_vd3D.repaint();
}

void TDoHoa::ZoomWindows3D() { m_vd3D.zoom("W"); }

void TDoHoa::Orbit() { m_vd3D.viewCommand("VROT"); }

void TDoHoa::VD_MouseAct() {
    if (!DaReadySel || m_manHinh == 0) return;
    ViewControl* vd = m_manHinh == 2 ? &m_vd2D : m_manHinh == 1 ? &m_vd3D : nullptr;
    if (!vd) return;
    switch (Mouse_Act) {
    case eMouseAction::eMZoomWin: vd->zoom("W"); break;
    case eMouseAction::eMaddFra:
        m_vd2D.cancelCommand();
        m_vd3D.cancelCommand();
        DiemDau = DiemCuoi = false;
        if (!vd->isCommandRunning()) vd->startLineInput();
        break;
    case eMouseAction::eMZoomPan: vd->startPan(); break;
    default: break; // selection works through picking
    }
}

} // namespace kp
