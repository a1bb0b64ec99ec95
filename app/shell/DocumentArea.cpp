#include "app/shell/DocumentArea.h"
#include "app/shell/IdleHandBack.h"

#include "app/input/display/DisplayDialogCommands.h"
#include "app/project/io/ProjectTables.h"
#include "app/shell/ShellHost.h"
#include "app/shell/WindowLayout.h"
#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/ViewHost.h"
#include "platform/cad/view/CadView.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>

#include <functional>
#include <iterator>
#include <string_view>

namespace kp {

namespace {

// A child window that the user's close hides instead of deleting: the views and the commands hold on to
// the window and the view inside it for the program's run.
class CuaSoGiuLai final : public QMdiSubWindow {
public:
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override {
        // Refused, so that neither this window nor its view is closed; the owner hides it.
        event->ignore();
        if (onClose) onClose();
    }
};

// The captions of a child window's system menu, in the order Qt builds it (restore, move, size, minimize,
// maximize, stay on top, close; separators aside). Its close keeps no key of its own: Ctrl+W is the
// program's "Xem theo cửa sổ", and Ctrl+F4 is taken by the document area for the active child window.
constexpr const char* kMenuHeThong[] = {"&Khôi phục", "&Di chuyển",        "&Thay đổi kích thước", "Thu &nhỏ",
                                        "&Phóng to",  "Luôn nằm &trên cùng", "Đó&ng\tCtrl+F4"};

void vietHoaMenuHeThong(QMdiSubWindow& s) {
    QMenu* menu = s.systemMenu();
    if (!menu) return;
    std::size_t i = 0;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (i >= std::size(kMenuHeThong)) break;
        a->setText(QString::fromUtf8(kMenuHeThong[i++]));
        a->setShortcuts({});
    }
}

QMdiSubWindow* themCuaSo(QMdiArea& area, QWidget& view) {
    auto* s = new CuaSoGiuLai;
    s->setWidget(&view);
    area.addSubWindow(s);
    vietHoaMenuHeThong(*s);
    return s;
}

// The items whose command draws in one model view (the working plane, the storey view and its drawings'
// plans in the 2D view; the preset views of the 3D view): that view's window must be on screen.
struct CanCuaSo {
    std::string_view item;
    int cuaSo; // 1 the 3D view, 2 the 2D view
};
constexpr CanCuaSo kCanCuaSo[] = {
    {"mi3d", 2},           {"mixyplane", 2},      {"mixyplane1", 2},      {"mixzPlane", 2}, {"mixzplane1", 2},
    {"miyzPlane", 2},      {"miyzplane1", 2},     {"mitienlen", 2},       {"mixuong", 2},   {"miXemtheotang", 2},
    {"miXemtheotang1", 2}, {"miSDKC", 2},         {"miMBKC", 2},          {"miBVDam", 2},   {"miBVCot", 2},
    {"miBanVeMong", 2},    {"miXemtheokhung", 2}, {"miXemtheokhung1", 2}, {"mi3d1", 1},     {"miSE", 1},
};

} // namespace

DocumentArea::DocumentArea(ShellHost& w, QMdiArea& area) : m_w(w), m_area(area) {
    m_area.setObjectName("MDIClient");
    ModelViews& v = m_w.views();
    m_sub2D = themCuaSo(m_area, v.form2D());
    m_sub3D = themCuaSo(m_area, v.form3D());
    m_subBanVe = themCuaSo(m_area, v.formBanVe());
    for (QMdiSubWindow* s : {m_sub2D.data(), m_sub3D.data(), m_subBanVe.data()})
        static_cast<CuaSoGiuLai*>(s)->onClose = [this, s] { dongCuaSo(s); };
    v.form2D().setWindowTitle(QString::fromUtf8(ModelViews::kCaption2D));
    v.form3D().setWindowTitle(QString::fromUtf8(ModelViews::kCaption3D));
    m_subBanVe->hide();
    m_area.viewport()->installEventFilter(this);
    // Ctrl+F4 closes (hides) the active child window, as its system menu's close does.
    auto* dong = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), &m_area);
    dong->setObjectName("ScDongCuaSo");
    dong->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(dong, &QShortcut::activated, this, [this] {
        if (QMdiSubWindow* a = m_area.activeSubWindow()) a->close();
    });
}

DocumentArea::~DocumentArea() {
    // The child windows belong to the area, which may outlive this object.
    for (QMdiSubWindow* s : {m_sub2D.data(), m_sub3D.data(), m_subBanVe.data()})
        if (s) static_cast<CuaSoGiuLai*>(s)->onClose = nullptr;
}

bool DocumentArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_area.viewport() && event->type() == QEvent::Resize) SapLaiCuaSo();
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------
// The child windows

int DocumentArea::cuaSoDangChon() const {
    const QMdiSubWindow* a = m_area.activeSubWindow();
    if (a && a == m_sub2D) return 2;
    if (a && a == m_sub3D) return 1;
    if (a && a == m_subBanVe) return 3;
    return 0;
}

void DocumentArea::KichHoatCuaSo(const std::string& window) {
    QMdiSubWindow* s = window == "TForm2D" ? m_sub2D : window == "TForm3D" ? m_sub3D
                                                       : window == "TFrmBanVe" ? m_subBanVe
                                                                               : nullptr;
    if (s) m_area.setActiveSubWindow(s);
}

bool DocumentArea::LaCuaSoHoatDong(const std::string& window) const {
    const int a = cuaSoDangChon();
    return (window == "TForm2D" && a == 2) || (window == "TForm3D" && a == 1) || (window == "TFrmBanVe" && a == 3);
}

void DocumentArea::hienCuaSoCanCho(const std::string& item) {
    for (const CanCuaSo& c : kCanCuaSo) {
        if (c.item != item) continue;
        QMdiSubWindow* s = c.cuaSo == 2 ? m_sub2D : m_sub3D;
        if (!s->isHidden()) return;
        hienCuaSo(s);
        m_area.setActiveSubWindow(s);
        return;
    }
}

void DocumentArea::hienCuaSo(QMdiSubWindow* s) {
    if (!s->isHidden()) return;
    m_dangSapXep = true;
    s->show();
    m_dangSapXep = false;
}

void DocumentArea::dongCuaSo(QMdiSubWindow* s) {
    const bool active = m_area.activeSubWindow() == s;
    m_dangSapXep = true;
    s->hide();
    m_dangSapXep = false;
    if (s == m_subBanVe) {
        // The drawing is put away: a command running in it ends and the drawing goes at once, before anything
        // else is drawn or checked (nothing after it reads the figures put away, and what is drawn next takes the
        // memory it held), its memory handed back once the user pauses; the window leaves the drawing mode and
        // the 2D view shows the scheme again, as "Sơ đồ kết cấu" does; the model views are arranged again. The
        // drawing is not kept: the next drawing draws its own.
        m_w.views().VDBanVe().cancelCommand();
        m_w.views().VDBanVe().document().eraseAll();
        handBackFreeMemoryWhenIdle(true);
        if (TDoHoa* d = m_w.views().DoHoa()) {
            input::DisplayContext c{m_w.project(), *d, m_w.DuLieuForm(), m_w.helpOpener(), m_w.dialogParent()};
            input::VeSoDoKetCau(c);
        }
        m_w.viewHost().setDangCheDoBanVe(false);
        SapLaiCuaSo(true, false, false, false);
    }
    if (active || !m_area.activeSubWindow()) {
        for (QMdiSubWindow* other : {m_sub3D.data(), m_sub2D.data(), m_subBanVe.data()}) {
            if (other != s && other->isVisible()) {
                m_area.setActiveSubWindow(other);
                break;
            }
        }
    }
}

void DocumentArea::showStart() {
    m_subBanVe->hide();
    m_area.setActiveSubWindow(m_sub3D);
}

void DocumentArea::showModelViews() {
    m_subBanVe->hide();
    m_sub2D->show();
    m_sub3D->show();
    SapLaiCuaSo();
}

// ---------------------------------------------------------------------------------------------------------
// The arrangement

void DocumentArea::SapLaiCuaSo() {
    if (m_daSapXepCuaSo) {
        SapLaiCuaSo(true, false, false, false);
        return;
    }
    if (m_w.viewHost().DangCheDoBanVe()) return;
    const QSize s = m_area.viewport()->size();
    const int half = s.width() / 2;
    m_dangSapXep = true;
    m_sub3D->setGeometry(0, 0, half, s.height());
    m_sub2D->setGeometry(half, 0, s.width() - half, s.height());
    m_dangSapXep = false;
    m_daSapXepCuaSo = true;
}

void DocumentArea::SapLaiCuaSo(bool MacDinh, bool Resize2D, bool Resize3D, bool ResizeBanVe) {
    if (m_dangSapXep) return;
    using TT = CuaSoCon::TrangThai;
    QMdiSubWindow* const subs[] = {m_sub3D, m_sub2D, m_subBanVe};
    BoCuaSoCon w;
    CuaSoCon* const cs[] = {&w.Form3D, &w.Form2D, &w.FrmBanVe};
    QMdiSubWindow* active = m_area.activeSubWindow();
    for (int i = 0; i < 3; ++i) {
        const QRect g = subs[i]->geometry();
        *cs[i] = CuaSoCon{g.left(), g.top(), g.width(), g.height(), TT::BinhThuong, subs[i] == active};
        if (subs[i]->isHidden() || subs[i]->isMinimized()) cs[i]->trangThai = TT::ThuNho;
        else if (subs[i]->isMaximized()) cs[i]->trangThai = TT::PhongToHet;
    }
    const BoCuaSoCon truoc = w;
    const QSize s = m_area.viewport()->size();
    ::kp::SapLaiCuaSo(w, s.width() - 20, s.height() - 20, m_daSapXepCuaSo, m_w.viewHost().DangCheDoBanVe(), MacDinh,
                      Resize3D, Resize2D, ResizeBanVe);
    // The adjustments cause resize events in the windows they move; those must not arrange again.
    m_dangSapXep = true;
    for (int i = 0; i < 3; ++i) {
        const CuaSoCon& c = *cs[i];
        const CuaSoCon& t = *(&truoc.Form3D + i);
        if (c.trangThai != t.trangThai) {
            if (c.trangThai == TT::ThuNho) {
                if (subs[i] == m_subBanVe) subs[i]->hide();
                else subs[i]->showMinimized();
            } else if (c.trangThai == TT::PhongToHet) {
                subs[i]->showMaximized();
            } else {
                subs[i]->showNormal();
            }
        }
        if (c.trangThai == TT::BinhThuong && (c.left != t.left || c.top != t.top || c.width != t.width ||
                                              c.height != t.height || c.trangThai != t.trangThai))
            subs[i]->setGeometry(c.left, c.top, c.width, c.height);
    }
    m_dangSapXep = false;
}

// ---------------------------------------------------------------------------------------------------------
// The add-member mode

void DocumentArea::ThemPhanTuThanh() {
    ModelViews& views = m_w.views();
    TDoHoa* d = views.DoHoa();
    if (!d) return;
    if (m_themThanh) { // a second use leaves the mode
        CancelCmdNew();
        return;
    }
    m_themThanh = true;
    m_w.viewHost().setItemChecked("miThemThanh", true);
    m_w.viewHost().setItemChecked("miThemThanh1", true);
    d->Mouse_Act = eMouseAction::eMaddFra;
    d->LockCacLayer();
    // The project is marked modified by the first member drawn, not by entering the mode.
    d->DaPhanRa = false;
    d->DaMeshThanh = false;
    m_viewMenuPolicies.clear();
    for (CadWindow* w : {static_cast<CadWindow*>(&views.form2D()), static_cast<CadWindow*>(&views.form3D())}) {
        m_viewMenuPolicies.push_back(w->view().contextMenuPolicy());
        w->view().setContextMenuPolicy(Qt::NoContextMenu);
    }
    for (ViewControl* v : {&views.Vdraw2D(), &views.Vdraw3D()}) {
        v->cancelCommand();
        v->setMousePointer(10);
        v->document().snapMode = m_w.HeThong().Snap.SnapMode;
        v->document().setActiveLayer("Thanh");
    }
}

void DocumentArea::CancelCmdNew() {
    if (!m_themThanh) return;
    ModelViews& views = m_w.views();
    m_themThanh = false;
    m_w.viewHost().setItemChecked("miThemThanh", false);
    m_w.viewHost().setItemChecked("miThemThanh1", false);
    if (TDoHoa* d = views.DoHoa()) {
        d->Mouse_Act = eMouseAction::eMNone;
        d->LockCacLayer();
    }
    int k = 0;
    for (CadWindow* w : {static_cast<CadWindow*>(&views.form2D()), static_cast<CadWindow*>(&views.form3D())}) {
        if (k < static_cast<int>(m_viewMenuPolicies.size())) {
            w->view().setContextMenuPolicy(static_cast<Qt::ContextMenuPolicy>(m_viewMenuPolicies[k]));
        }
        ++k;
    }
    for (ViewControl* v : {&views.Vdraw2D(), &views.Vdraw3D()}) {
        v->cancelCommand();
        v->setMousePointer(1);
        v->document().snapMode = 0;
    }
}

} // namespace kp
