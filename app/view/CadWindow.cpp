/*
 * Builds the windows around a CAD view: two model views, 2D and 3D, and the detail-drawing window.
 * Signals from the view and menu items end up either in the window's own handlers or, by handler
 * name, in commands run by the ViewHost. The attached ModelViews object is the shared state: it
 * leads to the host, the TDoHoa object and both model documents, and until it is attached the host
 * and TDoHoa lookups give null and the handlers that need them do nothing. The model windows use
 * it to agree on the active view, and the detail window uses it to select members in both models.
 */
#include "app/view/CadWindow.h"

#include "app/project/CommandState.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/ModelViews.h"
#include "app/view/SelectedNodeMarks.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewHost.h"
#include "platform/cad/view/CadView.h"

#include <QCursor>
#include <QMetaObject>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include <charconv>
#include <unordered_map>

namespace kp {

namespace {
cad::CadView* makeView(QWidget* owner, const QString& name) {
    // The model views mark selected nodes over their drawing; the detail-drawing view has no nodes.
    const bool modelView = name == QStringLiteral("VD2D") || name == QStringLiteral("VD3D");
    cad::CadView* view = modelView ? new CadViewDauNut(owner) : new cad::CadView(owner);
    view->setObjectName(name);
    return view;
}
} // namespace

// m_control binds to *m_view, so m_view must stay declared before it in the class. Passing this as
// the caption window makes setCaption() change this widget's title, not that of a frame around it.
CadWindow::CadWindow(const QString& caption, const QString& viewName, int width, int height, QWidget* parent)
    : QWidget(parent), m_view(makeView(this, viewName)), m_control(*m_view, this) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // addWidget() makes the view a child of this window, which then deletes it.
    layout->addWidget(m_view);
    resize(width, height);
    m_view->setUndoMode(false);
    m_menu = new QMenu(this);
    // The host hears which window the menu belongs to before an item can be chosen. The object
    // name is read when the menu opens, because derived constructors set it only after this one
    // has finished.
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        if (ViewHost* h = host()) h->KichHoatCuaSo(objectName().toStdString());
    });
    connect(m_view, &cad::CadView::wheelTurned, this, [this](int) { onWheel(); });
}

// Null until attach() has been called with a ModelViews, so callers test the result.
ViewHost* CadWindow::host() const { return m_views ? &m_views->host() : nullptr; }

TDoHoa* CadWindow::doHoa() const { return m_views ? m_views->DoHoa() : nullptr; }

// The object name is the key by which findChild() later reaches the item to check, enable or make
// it the default, so a renamed item must be renamed there too.
QAction* CadWindow::addItem(QMenu* menu, const char* name, const char* caption, bool hint) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromUtf8(name));
    if (hint) {
        a->setToolTip(a->text());
        a->setStatusTip(a->text());
    }
    return a;
}

void CadWindow::popupMenu() {
    // popup() returns at once; the chosen item runs later from the event loop, when the mouse
    // handler that asked for the menu is done.
    if (AutoPopup) m_menu->popup(QCursor::pos());
}

bool CadWindow::phongTo() const {
    // Inside the main window's workspace the frame around the window is what is maximised.
    if (const auto* sub = qobject_cast<const QMdiSubWindow*>(parentWidget())) return sub->isMaximized();
    return isMaximized();
}

void CadWindow::refit() { control().zoom("E"); }

void CadWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Checked once the window's state and the view's size have settled: the frame may report the new state
    // after it has resized its contents.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const bool p = phongTo();
            // One maximise can cause several resizes and so several queued checks. The first that
            // sees the change records it and fits the drawing; the others find p equal to
            // m_phongTo and stop. A plain resize therefore keeps the user's zoom.
            if (p == m_phongTo) return;
            m_phongTo = p;
            refit();
        },
        Qt::QueuedConnection);
    // Runs ahead of the queued check, so the host is asked to rearrange its windows before any
    // refit.
    resized();
}

void CadWindow::onWheel() {
    ViewHost* h = host();
    const std::string name = objectName().toStdString();
    // Asking first keeps a run of wheel steps from activating the same window again and again.
    if (h && !h->LaCuaSoHoatDong(name)) h->KichHoatCuaSo(name);
}

// A job has to report 1 to get the window opened and a value above 90 to get it closed: 90 still
// moves the bar, 91 closes it.
void CadWindow::ProgressBarPercent(int percent) {
    ViewHost* h = host();
    if (!h || percent <= 0) return;
    if (percent > 90) {
        h->DongTienTrinh();
    } else if (percent == 1) {
        h->MoTienTrinh("Tiến trình xuất kết quả sang tệp tin Autocad", "Đang xuất kết quả sang tệp tin Autocad");
    } else {
        h->DatTienTrinh(percent);
    }
}

// ---------------------------------------------------------------------------------------------------------

void ModelViewWindow::setUp() {
    // The timer is prepared but not started here; blinking begins once some code calls start() on
    // it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(400);
    // The call is virtual, so the 2D and 3D windows each blink in their own way from this one
    // connection.
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(&view(), &cad::CadView::keyDown, this, [this](int key, Qt::KeyboardModifiers) { keyDown(key); });
    connect(&view(), &cad::CadView::mouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, cad::Point3 p) { mouseDown(b, p.x, p.y, p.z); });
    connect(&view(), &cad::CadView::mouseMoved, this, [this] { mouseMoved(); });
    connect(&view(), &cad::CadView::windowSelection, this, [this](int) { windowPress(); });
    connect(&view(), &cad::CadView::lineInput, this, [this](cad::Point3 a, cad::Point3 b) { lineDrawn(a, b); });
}

void ModelViewWindow::mouseDown(Qt::MouseButton button, double x, double y, double z) {
    TDoHoa* d = doHoa();
    if (!d) {
        // A press without a view object also switches the automatic menu off, and it stays off
        // until other code sets AutoPopup again.
        AutoPopup = false;
        return;
    }
    // Recorded before the press is handled, so the code called below can tell which view it came
    // from. A non-null doHoa() implies that m_views is set.
    m_views->ManHinhHoatDong = screenCode();
    if (button == Qt::LeftButton) {
        if (d->Mouse_Act == eMouseAction::eMSelFra) selectionPress(x, y, z);
    } else if (button == Qt::RightButton) {
        if (d->Mouse_Act == eMouseAction::eMaddFra) {
            // The line being drawn is dropped and the point input starts afresh in the active view.
            d->DiemDau = false;
            d->DiemCuoi = false;
            d->VD_MouseAct();
        } else {
            // Must come before popupMenu(), so that what it changes in the menu or in AutoPopup
            // counts for this very press.
            rightPress(x, y, z);
            popupMenu();
        }
    }
}

void ModelViewWindow::mouseMoved() {
    TDoHoa* d = doHoa();
    // Moves arrive in quick succession, but the point input restarts only when the pointer changes
    // view. Coming from 3D to 2D, the stored code 1 differs from 2, becomes 2 and the input
    // restarts; the next move finds 2 and returns here.
    if (!d || d->Mouse_Act != eMouseAction::eMaddFra || m_views->ManHinhHoatDong == screenCode()) return;
    m_views->ManHinhHoatDong = screenCode();
    d->VD_MouseAct();
}

void ModelViewWindow::keyDown(int key) {
    ViewHost* h = host();
    if (!h) return;
    if (key == Qt::Key_Escape) {
        h->CancelCmdNew();
    } else if (key == Qt::Key_Delete && doHoa()) {
        // The command under way is ended before the delete handler runs. Escape needs just the
        // host, while Delete also needs the view object.
        h->CancelCmdNew();
        h->ChayLenh("miXoaThanh1Click");
    }
}

void ModelViewWindow::paint(cad::SelectionSet* set, int index, bool is2D, int color, double pen) {
    // An index of -1, the initial value of Vitri and Vitri3D, means there is no counterpart in
    // that view and ends here. is2D has to match the document the set belongs to, since the handle
    // is looked up there.
    if (!set || !m_views || index < 0 || index >= set->count()) return;
    ViewControl& vd = is2D ? m_views->Vdraw2D() : m_views->Vdraw3D();
    if (cad::Entity* e = vd.document().find(set->item(index))) {
        e->color = color;
        e->penWidth = pen;
        vd.repaint();
    }
}

// ---------------------------------------------------------------------------------------------------------

TForm2D::TForm2D(QWidget* parent)
    : ModelViewWindow(QString::fromUtf8(ModelViews::kCaption2D), QStringLiteral("VD2D"), 699, 381, parent) {
    setObjectName(QStringLiteral("TForm2D"));
    setUp();
    m_menu->setObjectName(QStringLiteral("Popup_tool2D"));
    QMenu* m = m_menu;
    connect(addItem(m, "tbXacLapTSHienThi", "Xác lập thông số hiển thị"), &QAction::triggered, this,
            [this] { if (ViewHost* h = host()) h->ChayLenh("misetElement1Click"); });
    m->addSeparator();
    const std::pair<const char*, const char*> commands[] = {
        {"tbSaoChepThanh", "miSaoChepThanhClick"}, {"tbDCNut", "miDichChuyenClick"},
        {"tbSuaLuoiNhip", "miSuaLuoiNhipClick"},   {"tbSuaLuoiTang", "miSuaLuoiTangClick"},
        {"tbThepDam", "miBoTriThepDamClick"},      {"tbThepCot", "miBoTriThepCotClick"}};
    const char* captions[] = {"Sao chép thanh", "Dịch chuyển nút", "Sửa lưới nhịp", "Sửa lưới tầng",
                              "Bố trí thép dầm", "Bố trí thép cột"};
    // Separators after items 1 and 3 split the six commands into three pairs: copy and move, the
    // two grid editors, and the two reinforcement commands.
    for (int i = 0; i < 6; ++i) {
        const std::string handler = commands[i].second;
        connect(addItem(m, commands[i].first, captions[i]), &QAction::triggered, this,
                [this, handler] { if (ViewHost* h = host()) h->ChayLenh(handler); });
        if (i == 1 || i == 3) m->addSeparator();
    }
    m->addSeparator();
    QMenu* sub = m->addMenu(QString::fromUtf8("Chế độ bản vẽ"));
    sub->setObjectName(QStringLiteral("CheDoBanVe"));
    QAction* sdkc = addItem(sub, "tbSDKC", "Sơ đồ kết cấu");
    connect(sdkc, &QAction::triggered, this, [this, sdkc] {
        sdkc->setChecked(!sdkc->isChecked()); // the marks change only below
        tbSDKCClick();
    });
    struct ModeItem {
        const char* name;
        const char* caption;
        const char* handler;
        eCheDoBanVe mode;
    };
    const ModeItem modes[] = {{"tbMBKC", "Mặt bằng kết cấu", "miMBKCClick", eCheDoBanVe::eMBKC},
                              {"tbBVDam", "Bản vẽ dầm", "miBVDamClick", eCheDoBanVe::eBVDam},
                              {"tbBVCot", "Bản vẽ cột", "miBVCotClick", eCheDoBanVe::eBVCot},
                              {"tbBVMong", "Bản vẽ móng", "miBanVeMongClick", eCheDoBanVe::eMongDon_Coc}};
    for (const ModeItem& it : modes) {
        // The bare pointer may be captured because it points to a string literal, which outlives
        // the local array.
        const char* handler = it.handler;
        const int mode = static_cast<int>(it.mode);
        QAction* a = addItem(sub, it.name, it.caption);
        connect(a, &QAction::triggered, this, [this, a, handler, mode] {
            // Qt has already flipped a checkable item when triggered arrives, so flipping it again
            // restores the old mark. If the command is then cancelled, the menu still shows the
            // mode that is really in force.
            a->setChecked(!a->isChecked()); // the marks change only below
            drawingModeItem(handler, mode);
        });
    }
    for (QAction* a : sub->actions()) a->setCheckable(true);
    // The starting mark; later ones come from markDrawingMode().
    sdkc->setChecked(true);
    m->addSeparator();
    const std::pair<const char*, const char*> planes[] = {
        {"tbXZ", "mixzPlaneClick"}, {"tbYZ", "miyzPlaneClick"}, {"tbXY", "mixyplaneClick"}};
    const char* planeCaptions[] = {"Mặt phẳng XZ", "Mặt phẳng YZ", "Mặt phẳng XY"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = addItem(m, planes[i].first, planeCaptions[i]);
        a->setCheckable(true);
        const char* handler = planes[i].second;
        connect(a, &QAction::triggered, this, [this, handler, a] { planeItem(handler, a); });
    }
    m->addSeparator();
    connect(addItem(m, "ZoomWindow", "Xem theo cửa sổ"), &QAction::triggered, this,
            [this] { control().zoom("W"); });
    // The item named ZoomOut is the one that enlarges and ZoomIn the one that shrinks, so go by
    // the captions when looking them up.
    connect(addItem(m, "ZoomOut", "Phóng to"), &QAction::triggered, this, [this] {
        if (TDoHoa* d = doHoa()) d->ZoomIn();
    });
    connect(addItem(m, "ZoomIn", "Thu nhỏ"), &QAction::triggered, this, [this] { control().zoom("S", 0.85); });
    connect(addItem(m, "Extend", "Xem toàn bộ"), &QAction::triggered, this, [this] {
        if (TDoHoa* d = doHoa()) d->ZoomExtent();
    });
    connect(addItem(m, "Pan1", "Dịch chuyển sơ đồ"), &QAction::triggered, this, [this] { control().startPan(); });
}

void TForm2D::resized() {
    // The position of the true flag tells the host which window was resized: second for 2D, third
    // for 3D, fourth for the detail drawing.
    if (ViewHost* h = host()) h->SapLaiCuaSo(false, true, false, false);
}

void TForm2D::planeItem(const char* handler, QAction* item) {
    if (ViewHost* h = host()) h->ChayLenh(handler);
    // The three items are kept exclusive by hand. Clicking the plane that is already checked makes
    // Qt clear its mark, and this loop sets it again.
    for (const char* name : {"tbXZ", "tbYZ", "tbXY"})
        if (QAction* a = m_menu->findChild<QAction*>(QString::fromUtf8(name))) a->setChecked(a == item);
}

void TForm2D::markDrawingMode() {
    TDoHoa* d = doHoa();
    if (!d) return;
    const std::pair<const char*, eCheDoBanVe> marks[] = {{"tbSDKC", eCheDoBanVe::eSoDoKC},
                                                         {"tbMBKC", eCheDoBanVe::eMBKC},
                                                         {"tbBVDam", eCheDoBanVe::eBVDam},
                                                         {"tbBVCot", eCheDoBanVe::eBVCot},
                                                         {"tbBVMong", eCheDoBanVe::eMongDon_Coc}};
    bool known = false;
    for (const auto& [name, mode] : marks) known = known || d->CheDoVe == mode;
    // A mode without an item here leaves the marks as they are instead of clearing them all.
    if (!known) return;
    // Four of the items sit in the submenu, as does tbSDKC; findChild() reaches them from m_menu
    // because it searches children recursively. For eBVDam, tbBVDam is checked and the other four
    // are cleared.
    for (const auto& [name, mode] : marks)
        if (QAction* a = m_menu->findChild<QAction*>(QString::fromUtf8(name))) a->setChecked(d->CheDoVe == mode);
}

void TForm2D::drawingModeItem(const char* handler, int mode) {
    if (ViewHost* h = host()) h->ChayLenh(handler);
    // The command may have been cancelled by the user: the marks follow only a mode that was reached.
    TDoHoa* d = doHoa();
    if (d && static_cast<int>(d->CheDoVe) == mode) markDrawingMode();
}

void TForm2D::tbSDKCClick() {
    ViewHost* h = host();
    TDoHoa* d = doHoa();
    if (!h || !d) return;
    h->setKieuBanVeChon(0);
    if (h->DangCheDoBanVe()) {
        // Cleared before the command runs, so its handler already finds the drawing mode off.
        h->setDangCheDoBanVe(false);
        h->ChayLenh("mihienthidayduClick");
    }
    // markDrawingMode() reads this value at the end; set after that call, the old item would keep
    // its mark.
    d->CheDoVe = eCheDoBanVe::eSoDoKC;
    // A command still running in the view is dropped before the 2D drawing is built again.
    control().cancelCommand();
    d->ShowGreenRectangle(d->Cp);
    d->Create2Dview(true, d->Cp, m_views->project().CongTrinh.CaoChu);
    h->BatTatMuc("miThemTam", true);
    h->BatTatMuc("miThemTam1", true);
    h->BatTatMuc("miTheHienBVMong", h->DangCheDoBanVe());
    // No drawing is on show: the items that act on one go off.
    BatTatMucBanVe([h](const std::string& item, bool bat) { h->BatTatMuc(item, bat); },
                   BanVeDangHien{false, false, d->DamDuocChon, d->CotDuocChon});
    markDrawingMode();
}

// Alternates between a rest step and a lit step, so at 400 ms a full blink takes 800 ms. iT starts
// false, which makes the first tick the lit one. The picked entity is item 0 of the 2D set, and
// its counterpart is item Vitri3D of the 3D set.
void TForm2D::Timer1Timer() {
    if (mySelSetT && mySelSetT->count() > 0) {
        if (iT) {
            paint(mySelSetT, 0, true, 0, 0);
            paint(mySelSet3D, Vitri3D, false, 0, 0);
        } else {
            // The lit colour must differ from the member's own: a MauCu of 3 lights up as 1, any
            // other value as 3.
            const int lit = MauCu == 3 ? 1 : 3;
            paint(mySelSetT, 0, true, lit, 50);
            paint(mySelSet3D, Vitri3D, false, lit, 50);
        }
    }
    iT = !iT;
}

// ---------------------------------------------------------------------------------------------------------

TForm3D::TForm3D(QWidget* parent)
    : ModelViewWindow(QString::fromUtf8(ModelViews::kCaption3D), QStringLiteral("VD3D"), 658, 445, parent) {
    setObjectName(QStringLiteral("TForm3D"));
    setUp();
    m_menu->setObjectName(QStringLiteral("Popup_Tool"));
    QMenu* m = m_menu;
    connect(addItem(m, "popSW", "View SW"), &QAction::triggered, this, [this] {
        control().viewCommand("VISW");
        control().zoom("S", 0.9);
    });
    connect(addItem(m, "popNE", "View NE"), &QAction::triggered, this, [this] { control().viewCommand("VISE"); });
    connect(addItem(m, "popOrbit", "Xoay sơ đồ"), &QAction::triggered, this, [this] {
        if (TDoHoa* d = doHoa()) d->Orbit();
    });
    m->addSeparator();
    connect(addItem(m, "popZoomWindown", "Xem theo cửa sổ"), &QAction::triggered, this, [this] {
        if (TDoHoa* d = doHoa()) d->ZoomWindows3D();
    });
    connect(addItem(m, "popPhongto", "Phóng to"), &QAction::triggered, this, [this] {
        if (TDoHoa* d = doHoa()) d->ZoomIn3D();
    });
    connect(addItem(m, "popThunho", "Thu nhỏ"), &QAction::triggered, this, [this] {
        if (TDoHoa* d = doHoa()) d->ZoomOut3D();
    });
    QAction* ext = addItem(m, "popExtend", "Xem toàn bộ");
    // The hint differs from the caption here, so it replaces the copies made by addItem().
    ext->setToolTip(QString::fromUtf8("Toàn màn hình"));
    ext->setStatusTip(ext->toolTip());
    connect(ext, &QAction::triggered, this, [this] { control().zoom("E"); });
    connect(addItem(m, "Pan1", "Dich chuyển sơ đồ", false), &QAction::triggered, this,
            [this] { control().startPan(); });
    m->addSeparator();
    connect(addItem(m, "popTaisinh", "Tái sinh màn hình"), &QAction::triggered, this, [this] { control().repaint(); });
}

void TForm3D::resized() {
    if (ViewHost* h = host()) h->SapLaiCuaSo(false, false, true, false);
}

// Mirrors the 2D version with the roles swapped: the picked entity is item 0 of the 3D set, and
// Vitri finds its counterpart in the 2D set. The rest step puts back the saved colours MauCu and
// MauCu3D instead of 0.
void TForm3D::Timer1Timer() {
    if (mySelSet3D && mySelSet3D->count() > 0) {
        if (iT) {
            paint(mySelSetT, Vitri, true, MauCu, 0);
            paint(mySelSet3D, 0, false, MauCu3D, 0);
        } else {
            paint(mySelSetT, Vitri, true, 3, 50);
            paint(mySelSet3D, 0, false, 3, 50);
        }
    }
    iT = !iT;
}

// ---------------------------------------------------------------------------------------------------------

TFrmBanVe::TFrmBanVe(QWidget* parent)
    : CadWindow(QString::fromUtf8("Thể hiện bản vẽ chi tiết"), QStringLiteral("VDBanVe"), 675, 373, parent) {
    setObjectName(QStringLiteral("TFrmBanVe"));
    m_menu->setObjectName(QStringLiteral("Popup"));
    // The inner lambda holds its own copy of the handler name, so nothing refers to this local
    // helper once the constructor has returned.
    auto lenh = [this](const char* name, const char* caption, const char* handler) {
        QAction* a = addItem(m_menu, name, caption, false);
        const std::string h = handler;
        connect(a, &QAction::triggered, this, [this, h] {
            if (ViewHost* v = host()) v->ChayLenh(h);
        });
    };
    lenh("tbMBKC", "Mặt bằng kết cấu", "miMBKCClick");
    lenh("tbBVDam", "Bản vẽ dầm", "miBVDamClick");
    lenh("tbBVCot", "Bản vẽ cột", "miBVCotClick");
    lenh("tbBVMong", "Bản vẽ móng", "miBanVeMongClick");
    m_menu->addSeparator();
    lenh("tbChiTietMong", "Bản vẽ chi tiết móng", "miTheHienBVMongClick");
    lenh("tbTKThepDam", "Thống kê thép dầm", "miThongKeThepDamClick");
    lenh("tbTKThepCot", "Thống kê thép cột", "miThongKeThepCotClick");
    m_menu->addSeparator();
    // c refers to the m_control member, not to a local, so the lambdas that capture it stay valid
    // as long as the window.
    CadViewControl& c = control();
    connect(addItem(m_menu, "mnuZoomWindows", "Xem theo cửa sổ", false), &QAction::triggered, this, [&c] {
        c.zoom("W");
        c.repaint();
    });
    connect(addItem(m_menu, "mnuZommIn", "Phóng to", false), &QAction::triggered, this, [&c] {
        c.zoom("S", 1.05);
        c.repaint();
    });
    connect(addItem(m_menu, "mnuZoomOut", "Thu nhỏ", false), &QAction::triggered, this, [&c] {
        // The exact inverse of the enlarge factor: one step in and one step out multiply to 1 and
        // bring back the old scale.
        c.zoom("S", 1 / 1.05);
        c.repaint();
    });
    connect(addItem(m_menu, "mnuZoomAll", "Xem toàn bộ", false), &QAction::triggered, this, [&c] {
        c.zoom("E");
        // Shrinking the fitted drawing to 90 percent leaves a margin around it.
        c.zoom("S", 0.9);
        c.repaint();
    });
    addItem(m_menu, "mnuZoomExtend", "Zoom &Extend", false)->setVisible(false);
    addItem(m_menu, "mnuZoomPrevious", "Zoom &Previous", false)->setVisible(false);
    m_menu->addSeparator();
    connect(addItem(m_menu, "mnuPan", "Dịch chuyển bản vẽ", false), &QAction::triggered, this,
            [&c] { c.startPan(); });
    // The menu is opened from mouseDown() after menuState() has run, so the view takes no part in
    // Qt's own context menu handling.
    view().setContextMenuPolicy(Qt::NoContextMenu);
    connect(&view(), &cad::CadView::mouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, cad::Point3 p) { mouseDown(b, p.x, p.y, p.z); });
    connect(&view(), &cad::CadView::windowSelection, this, [this](int) { titleWindow(); });
    connect(&view(), &cad::CadView::commandEnded, this, [this] {
        // A title window that was cancelled still locks the titles again (after a made window has been
        // handled, which the view reports right after it ends the command).
        QMetaObject::invokeMethod(
            this,
            [this] {
                // After a completed window titleWindow() has already cleared the flag, so this
                // does nothing. The second test leaves the titles alone if another command has
                // started before the queued call runs.
                if (m_choCuaSo && !view().isCommandRunning()) {
                    m_choCuaSo = false;
                    lockTitles();
                }
            },
            Qt::QueuedConnection);
    });
}

void TFrmBanVe::mouseDown(Qt::MouseButton button, double x, double y, double z) {
    // titlePress() dereferences doHoa() without a test and relies on this check.
    if (!isVisible() || !doHoa()) return;
    if (button == Qt::RightButton) {
        menuState();
        popupMenu();
    } else if (button == Qt::LeftButton && doHoa()->Mouse_Act == eMouseAction::eMSelFra) {
        titlePress(x, y, z);
    }
}

void TFrmBanVe::menuState() {
    TDoHoa* d = doHoa();
    if (!d) return;
    const char* macDinh = nullptr;
    bool mong = false, dam = false, cot = false;
    // Each known drawing gets its own default item and at most one dependent item: eBVDam enables
    // tbTKThepDam and disables the other two, while eMBKC disables all three.
    switch (d->CheDoVe) {
    case eCheDoBanVe::eMBKC: macDinh = "tbMBKC"; break;
    case eCheDoBanVe::eMongDon_Coc: macDinh = "tbBVMong", mong = true; break;
    case eCheDoBanVe::eBVDam: macDinh = "tbBVDam", dam = true; break;
    case eCheDoBanVe::eBVCot: macDinh = "tbBVCot", cot = true; break;
    default: return; // any other drawing leaves the menu as it was
    }
    // These lookups are used without a null test, so the names must match those given in the
    // constructor.
    m_menu->setDefaultAction(m_menu->findChild<QAction*>(QString::fromUtf8(macDinh)));
    m_menu->findChild<QAction*>(QStringLiteral("tbChiTietMong"))->setEnabled(mong);
    m_menu->findChild<QAction*>(QStringLiteral("tbTKThepDam"))->setEnabled(dam);
    m_menu->findChild<QAction*>(QStringLiteral("tbTKThepCot"))->setEnabled(cot);
}

void TFrmBanVe::lockTitles() {
    // The titles stay locked between picks. Each path that unlocks them in titlePress() has to end
    // here, directly or through the end of the window selection.
    if (cad::Layer* l = control().document().findLayer("TextID")) l->locked = true;
}

void TFrmBanVe::titlePress(double x, double y, double z) {
    TDoHoa& d = *doHoa();
    const int kind = d.Chonphantu;
    if (kind != 10 && kind != 12) {
        d.CountSelectedFrames();
        return;
    }
    ViewHost* h = host();
    // The kind of pick must fit the chosen drawing: 10, beams, goes with 4, and 12, columns, with
    // 5. A kind of 12 while the host reports 4 is ignored.
    if (!h || h->KieuBanVeChon() != (kind == 10 ? 4 : 5)) return;
    if (control().isCommandRunning()) {
        d.CountSelectedFrames();
        return;
    }
    cad::Document& doc = control().document();
    // Unlocked before the hit test and the window selection, both of which have to find titles.
    if (cad::Layer* l = doc.findLayer("TextID")) l->locked = false;
    doc.selectionSet("CHONTHANH").clear();
    // The press arrives in model coordinates, while entityAt() takes a screen point, so it is
    // converted back.
    const cad::Point3 s = control().viewport().toScreen(cad::Point3{x, y, z});
    cad::Entity* hit = view().entityAt(QPointF(s.x, s.y));
    if (!hit) {
        // The titles stay pickable while the window is dragged; its end locks them again.
        m_choCuaSo = true;
        view().startWindowSelection("CHONTHANH");
        return;
    }
    // The title's colour is itself the record of the pick. A title that is not 3 becomes 3 and
    // selects its members; one that is 3 goes back to 0 and deselects them.
    const bool chon = hit->color != 3;
    hit->color = chon ? 3 : 0;
    chonTheoTieuDe(*hit, chon);
    lockTitles();
    control().repaint();
    // The pick recoloured member lines in both model documents, so those views need redrawing as
    // well as this one.
    m_views->Vdraw2D().repaint();
    m_views->Vdraw3D().repaint();
    d.CountSelectedFrames();
}

void TFrmBanVe::titleWindow() {
    // Ignores selection windows that a title press did not start.
    if (!m_choCuaSo) return;
    m_choCuaSo = false;
    TDoHoa* d = doHoa();
    cad::Document& doc = control().document();
    if (d) {
        // Titles already picked stay as they are and are not processed again.
        std::vector<cad::Handle> moi;
        // A window only adds to the selection. If it covers three titles and one already has
        // colour 3, only the other two are coloured and passed on.
        for (cad::Handle h : doc.selectionSet("CHONTHANH").handles())
            if (cad::Entity* e = doc.find(h); e && e->color != 3) {
                e->color = 3;
                moi.push_back(h);
            }
        for (cad::Handle h : moi)
            if (const cad::Entity* e = doc.find(h)) chonTheoTieuDe(*e, true);
    }
    lockTitles();
    control().repaint();
    if (d) {
        m_views->Vdraw2D().repaint();
        m_views->Vdraw3D().repaint();
        d->CountSelectedFrames();
    }
}

// Goes from the title's label to its record, takes the beam or column name from there, and
// switches every member with that parent name. The project's select flags and the colours in both
// model documents are changed together, so they stay in step.
void TFrmBanVe::chonTheoTieuDe(const cad::Entity& title, bool chon) {
    TDoHoa& d = *doHoa();
    ProjectTables& p = m_views->project();
    const bool dam = d.Chonphantu == 10;
    // The title's label is the index of its record: in the storey's beam list from 0, in the column list
    // from 1. Any other label (not a number, or out of range) names no title.
    int n = -1;
    const std::string& lb = title.label;
    const auto [end, ec] = std::from_chars(lb.data(), lb.data() + lb.size(), n);
    // The whole label has to be a number: "12" passes, while "12a" stops before its end and is
    // refused.
    if (lb.empty() || ec != std::errc() || end != lb.data() + lb.size()) return;
    std::string ten;
    if (dam) {
        // Beam titles are numbered per storey, so the current storey index picks the list first; a
        // list of 4 accepts labels 0 to 3.
        const int z = d.Cp.CposZ;
        if (z < 0 || z >= static_cast<int>(p.DuLieuDamLT.size())) return;
        const auto& list = p.DuLieuDamLT[static_cast<size_t>(z)];
        if (n < 0 || n >= static_cast<int>(list.size())) return;
        ten = list[static_cast<size_t>(n)].Ten;
    } else {
        const auto& list = p.DuLieuCot.mtcot;
        // Entry 0 is not a column that a title can name: with 4 entries, labels 1 to 3 are valid.
        if (n < 1 || n >= static_cast<int>(list.size())) return;
        ten = list[static_cast<size_t>(n)].tencot;
    }
    // The member lines of both model views, found by label through one table per view.
    auto bang = [](cad::Document& doc, bool coCot) {
        cad::SelectionFilter f;
        // For a column pick the 2D view also searches rectangles and the layer "Cot"; the 3D view
        // is searched for lines on "Thanh" alone.
        f.layers = coCot ? std::vector<std::string>{"Thanh", "Cot"} : std::vector<std::string>{"Thanh"};
        f.kinds = coCot ? std::vector<std::string>{"VDLINE", "VDRECT"} : std::vector<std::string>{"VDLINE"};
        // This named set is shared with other code, which must not count on its contents surviving
        // the call.
        cad::SelectionSet& s = doc.selectionSet("FILTER1");
        doc.fill(s, f);
        std::unordered_map<std::string, cad::Handle> byLabel;
        for (cad::Handle h : s.handles())
            if (const cad::Entity* e = doc.find(h)) byLabel.try_emplace(e->label, h);
        return byLabel;
    };
    cad::Document& d2 = m_views->Vdraw2D().document();
    cad::Document& d3 = m_views->Vdraw3D().document();
    const auto b2 = bang(d2, !dam), b3 = bang(d3, false);
    auto to = [](cad::Document& doc, const std::unordered_map<std::string, cad::Handle>& b, const std::string& label,
                 int color) {
        // A member that is not drawn in this view has no entry and is passed over, though its
        // select flag still changes.
        if (auto it = b.find(label); it != b.end())
            if (cad::Entity* e = doc.find(it->second)) e->color = color;
    };
    for (TGraphLine& t : p.model.MangThanh) {
        // Members already in the wanted state are skipped, so their colours are left untouched.
        if (t.select == chon || (dam ? t.TenDamMe : t.TenCotMe) != ten) continue;
        t.select = chon;
        // Entities carry the member's number as their label, so member 27 is looked up as "27".
        const std::string label = std::to_string(t.Ten);
        to(d2, b2, label, chon ? 3 : 0);
        to(d3, b3, label, chon ? 3 : 0);
    }
}

void TFrmBanVe::resized() {
    if (ViewHost* h = host()) h->SapLaiCuaSo(false, false, false, true);
}

} // namespace kp
