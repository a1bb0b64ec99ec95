// Main-window commands of the model views: the ortho button, the add-member mode and the load-case
// chooser.

#include "app/shell/TFormMain.h"
#include "app/view/ModelViews.h"
#include "platform/cad/view/CadView.h"

#include <QComboBox>
#include <QPushButton>

namespace kp {

namespace {

constexpr const char* kOrthoOff = "Vuông góc: Tắt";
constexpr const char* kOrthoOn = "Vuông góc: Bật";

} // namespace

void TFormMain::addModelViewCommands(CommandHandlers& h) {
    h.insert({"miThemThanh", [this] { ThemPhanTuThanh(); }});
    h.insert({"miThemThanh1", [this] { ThemPhanTuThanh(); }});
}

// The button's caption alone says the state: "Tắt" turns ortho on, any other caption turns it off.
void TFormMain::BtnVuongGocClick() {
    const bool on = m_btnVuongGoc->text() == QString::fromUtf8(kOrthoOff);
    m_btnVuongGoc->setText(QString::fromUtf8(on ? kOrthoOn : kOrthoOff));
    for (ViewControl* v : {&m_views->Vdraw3D(), &m_views->Vdraw2D()}) v->document().orthoMode = on;
}

void TFormMain::ThemPhanTuThanh() {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    if (m_themThanh) { // a second use leaves the mode
        CancelCmdNew();
        return;
    }
    m_themThanh = true;
    setItemChecked("miThemThanh", true);
    setItemChecked("miThemThanh1", true);
    d->Mouse_Act = eMouseAction::eMaddFra;
    d->LockCacLayer();
    m_project.CongTrinhThayDoi = true;
    d->DaPhanRa = false;
    d->DaMeshThanh = false;
    m_viewMenuPolicies.clear();
    for (CadWindow* w : {static_cast<CadWindow*>(&m_views->form2D()), static_cast<CadWindow*>(&m_views->form3D())}) {
        m_viewMenuPolicies.push_back(w->view().contextMenuPolicy());
        w->view().setContextMenuPolicy(Qt::NoContextMenu);
    }
    for (ViewControl* v : {&m_views->Vdraw2D(), &m_views->Vdraw3D()}) {
        v->cancelCommand();
        v->setMousePointer(10);
        v->document().snapMode = m_heThong.Snap.SnapMode;
        v->document().setActiveLayer("Thanh");
    }
}

void TFormMain::CancelCmdNew() {
    if (!m_themThanh || !m_views) return;
    m_themThanh = false;
    setItemChecked("miThemThanh", false);
    setItemChecked("miThemThanh1", false);
    if (TDoHoa* d = m_views->DoHoa()) {
        d->Mouse_Act = eMouseAction::eMNone;
        d->LockCacLayer();
    }
    int k = 0;
    for (CadWindow* w : {static_cast<CadWindow*>(&m_views->form2D()), static_cast<CadWindow*>(&m_views->form3D())}) {
        if (k < static_cast<int>(m_viewMenuPolicies.size())) {
            w->view().setContextMenuPolicy(static_cast<Qt::ContextMenuPolicy>(m_viewMenuPolicies[k]));
        }
        ++k;
    }
    for (ViewControl* v : {&m_views->Vdraw2D(), &m_views->Vdraw3D()}) {
        v->cancelCommand();
        v->setMousePointer(1);
        v->document().snapMode = 0;
    }
}

void TFormMain::CbTHTaiChange(int index) {
    if (index < 0) return;
    m_project.Beside.THTaiHienHanh = static_cast<std::uint8_t>(index);
    if (TDoHoa* d = m_views->DoHoa()) d->VeLaiToanBoTaiTrong(index);
    for (ViewControl* v : {&m_views->Vdraw3D(), &m_views->Vdraw2D()}) v->repaint();
}

} // namespace kp
