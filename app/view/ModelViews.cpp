/*
 * Keeps the three drawing windows for the life of the program object and one replaceable view
 * object that draws into the 2D and 3D ones. A project is shown by initGraphics, which makes a
 * fresh view object, and then buildViews, which fills the views in a fixed order. The load
 * graphics pointer is stored here, so each new view object receives it.
 */
#include "app/view/ModelViews.h"

#include "app/view/ViewHost.h"
#include "platform/ui/Termination.h"

namespace kp {

ModelViews::ModelViews(ProjectTables& project, ViewHost& host, QWidget* parent)
    : m_project(project), m_host(host), m_form2D(new TForm2D(parent)), m_form3D(new TForm3D(parent)),
      m_formBanVe(new TFrmBanVe(parent)) {
    m_form2D->attach(this);
    m_form3D->attach(this);
    m_formBanVe->attach(this);
}

ModelViews::~ModelViews() {
    // The view object goes first because it is bound to the windows' controls. A window its parent
    // has already deleted reads as null, and deleting null does nothing.
    m_doHoa.reset();
    delete m_formBanVe.data();
    delete m_form3D.data();
    delete m_form2D.data();
}

ViewControl& ModelViews::Vdraw2D() { return m_form2D->control(); }
ViewControl& ModelViews::Vdraw3D() { return m_form3D->control(); }
ViewControl& ModelViews::VDBanVe() { return m_formBanVe->control(); }

TDoHoa& ModelViews::KhoiTaoDoHoa() {
    // Destroys the old object before the new one binds to the same controls; the assignment alone
    // would build the new one first. Pointers from DoHoa() are invalid afterwards.
    m_doHoa.reset();
    m_doHoa = std::make_unique<TDoHoa>(m_project, m_host, Vdraw2D(), Vdraw3D(), ManHinhHoatDong, m_load);
    return *m_doHoa;
}

void ModelViews::close() {
    if (m_doHoa) m_doHoa->Order = 4;
    m_doHoa.reset();
    m_form2D->setWindowTitle(QString::fromUtf8(kCaption2D));
    m_form3D->setWindowTitle(QString::fromUtf8(kCaption3D));
}

void ModelViews::setLoadGraphics(LoadGraphics* load) {
    m_load = load;
    if (m_doHoa) m_doHoa->setLoadGraphics(load);
}

void ModelViews::initGraphics() {
    TDoHoa& d = KhoiTaoDoHoa();
    d.LimitKhongGian();
    d.InitGraPhic();
}

void ModelViews::buildViews() {
    if (!m_doHoa) initGraphics();
    TDoHoa& d = *m_doHoa;
    d.ZoomExtent();
    // A program asked to end (a termination signal) while the views of a big model are made ends at once: the
    // views not made yet stay empty, which nothing shows any more.
    d.Create3DView();
    if (ui::terminationRequested()) return;
    d.DrawShell(Vdraw2D(), Vdraw3D(), false, true);
    if (ui::terminationRequested()) return;
    d.Create2Dview(true, d.Cp, m_project.CongTrinh.CaoChu);
    d.HienThiThongSoSan(d.Cp);
    d.TinhTongPhanTu();
    d.Mouse_Act = eMouseAction::eMNone;
    d.LockCacLayer();
    d.TrangThaiChonPhanTu();
}

} // namespace kp
