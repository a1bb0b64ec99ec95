#include "app/view/CadWindow.h"

#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewHost.h"
#include "platform/cad/view/CadView.h"

#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

namespace kp {

namespace {
cad::CadView* makeView(QWidget* owner, const QString& name) {
    auto* view = new cad::CadView(owner);
    view->setObjectName(name);
    return view;
}
} // namespace

CadWindow::CadWindow(const QString& caption, const QString& viewName, int width, int height, QWidget* parent)
    : QWidget(parent), m_view(makeView(this, viewName)), m_control(*m_view, this) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    resize(width, height);
    m_view->setUndoMode(false);
    m_menu = new QMenu(this);
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        if (ViewHost* h = host()) h->KichHoatCuaSo(objectName().toStdString());
    });
    connect(m_view, &cad::CadView::wheelTurned, this, [this](int) { onWheel(); });
}

ViewHost* CadWindow::host() const { return m_views ? &m_views->host() : nullptr; }

TDoHoa* CadWindow::doHoa() const { return m_views ? m_views->DoHoa() : nullptr; }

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
    if (AutoPopup) m_menu->popup(QCursor::pos());
}

void CadWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    resized();
}

void CadWindow::onWheel() {
    ViewHost* h = host();
    const std::string name = objectName().toStdString();
    if (h && !h->LaCuaSoHoatDong(name)) h->KichHoatCuaSo(name);
}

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
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(400);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(&view(), &cad::CadView::keyDown, this, [this](int key, Qt::KeyboardModifiers) { keyDown(key); });
    connect(&view(), &cad::CadView::mouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, cad::Point3 p) { mouseDown(b, p.x, p.y, p.z); });
    connect(&view(), &cad::CadView::mouseMoved, this, [this] { mouseMoved(); });
}

void ModelViewWindow::mouseDown(Qt::MouseButton button, double x, double y, double z) {
    TDoHoa* d = doHoa();
    if (!d) {
        AutoPopup = false;
        return;
    }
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
            rightPress(x, y, z);
            popupMenu();
        }
    }
}

void ModelViewWindow::mouseMoved() {
    TDoHoa* d = doHoa();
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
        h->CancelCmdNew();
        h->ChayLenh("miXoaThanh1Click");
    }
}

void ModelViewWindow::paint(cad::SelectionSet* set, int index, bool is2D, int color, double pen) {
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
        const char* handler = it.handler;
        const int mode = static_cast<int>(it.mode);
        QAction* a = addItem(sub, it.name, it.caption);
        connect(a, &QAction::triggered, this, [this, a, handler, mode] {
            a->setChecked(!a->isChecked()); // the marks change only below
            drawingModeItem(handler, mode);
        });
    }
    for (QAction* a : sub->actions()) a->setCheckable(true);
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
    if (ViewHost* h = host()) h->SapLaiCuaSo(false, true, false, false);
}

void TForm2D::planeItem(const char* handler, QAction* item) {
    if (ViewHost* h = host()) h->ChayLenh(handler);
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
    if (!known) return;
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
        h->setDangCheDoBanVe(false);
        h->ChayLenh("mihienthidayduClick");
    }
    d->CheDoVe = eCheDoBanVe::eSoDoKC;
    control().cancelCommand();
    d->ShowGreenRectangle(d->Cp);
    d->Create2Dview(true, d->Cp, m_views->project().CongTrinh.CaoChu);
    h->BatTatMuc("miThemTam", true);
    h->BatTatMuc("miThemTam1", true);
    h->BatTatMuc("miTheHienBVMong", h->DangCheDoBanVe());
    markDrawingMode();
}

void TForm2D::Timer1Timer() {
    if (mySelSetT && mySelSetT->count() > 0) {
        if (iT) {
            paint(mySelSetT, 0, true, 0, 0);
            paint(mySelSet3D, Vitri3D, false, 0, 0);
        } else {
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
}

void TFrmBanVe::resized() {
    if (ViewHost* h = host()) h->SapLaiCuaSo(false, false, false, true);
}

} // namespace kp
