/*
 * Edits the bars and stirrups of one column section, with m_model holding the section and both
 * lists between the controls and the picture. Control values enter the model through docThongSo(),
 * the model's lists return to the tables through hienDanhSach(), and VeAll() redraws the picture.
 * Filling controls fires their own signals, so m_onFormShow, m_dangDoiThongSo and m_dangHienBang
 * hold the handlers back during such updates. Positions are asked through m_input while the mouse
 * handlers keep working, and m_dangThucHienLenh and m_dangBatDiem tell those handlers that input
 * is under way.
 */
#include "app/reinforcement/ui/TFrmTietDienCot.h"

#include "app/input/DialogConventions.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/Notifier.h"
#include "shared/util/ThongBao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kp::reinforcement {

using input::qs;
using input::ss;

namespace {

constexpr const char* kDaTonTai = "Đã tồn tại thép tại ví trí này!";
constexpr const char* kChiChuVi = "Chỉ được phép đặt thép theo chu vi khi cắt thép giữa cột!";
constexpr const char* kHoiXoaThep =
    "Thay đổi thông số này số này sẽ phải xoá toàn bộ thép đã nhập! Bạn có muốn tiếp tục không?";
// The grid counts and the cover and layer spacing are stored in one byte each.
constexpr int kMotByte = 255;

QSpinBox* spin(QWidget* parent, const char* name, int lo, int value) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    // The range also clamps values set by code: with a lower limit of 3, setValue(2) shows 3.
    s->setRange(lo, kMotByte);
    s->setValue(value);
    // The value changes by the arrows only.
    s->setReadOnly(false);
    // The inner line edit is made read-only rather than the spin box, because a read-only spin box
    // would refuse its arrows too.
    if (auto* e = s->findChild<QLineEdit*>()) e->setReadOnly(true);
    return s;
}

QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, bool editable) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setEditable(editable);
    return c;
}

QLabel* nhan(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

TFrmTietDienCot::TFrmTietDienCot(KDuLieuCot& data, int idCot, int idTang, const std::string& tenTang, double caoChu,
                                 double hsmm, QWidget* parent)
    : QDialog(parent), m_data(data), m_idCot(idCot), m_idTang(idTang), m_caoChu(caoChu), m_hsmm(hsmm) {
    setObjectName("TFrmTietDienCot");
    taoDieuKhien();
    // The view answers point requests by default; setPointInput() can replace it later, so the
    // input methods go through m_input and not m_view.
    m_input = m_view;

    // Opening: the section copied from the working column data.
    KmcThepCot section;
    std::string tencot;
    // Both indices count from 0 and are checked separately. An index outside the data leaves the
    // section empty, and the dialog still opens.
    if (idCot >= 0 && idCot < static_cast<int>(data.mtcot.size())) {
        const KCOT& cot = data.mtcot[static_cast<size_t>(idCot)];
        tencot = cot.tencot;
        if (idTang >= 0 && idTang < static_cast<int>(cot.MCthep.size())) section = cot.MCthep[static_cast<size_t>(idTang)];
    }
    std::string tentang = tenTang;
    // The storey name in the working data takes precedence; the name passed in serves when the
    // index lies outside mttang.
    if (idTang >= 0 && idTang < static_cast<int>(data.mttang.size())) tentang = data.mttang[static_cast<size_t>(idTang)].tentang;
    setWindowTitle(qs("Khai báo thép cột " + tencot + " (" + tentang + ")"));

    // Without this flag the first changed spin box would run docThongSo() and overwrite the
    // parameters just loaded with the contents of boxes not yet filled.
    m_onFormShow = true;
    m_model.mo(section, data.KieuNoiThep, data.TiLeMC);
    const bool tron = m_model.laTron();
    // The shape decides which inputs work: a round section takes the number of bars on its
    // perimeter, a rectangular one the layout kind, the layer spacing and the two layer counts.
    for (QWidget* w : m_hinhChuNhat) w->setEnabled(!tron);
    spnSoThanhTDTron->setEnabled(tron);
    lblSoThanhTron->setEnabled(tron);
    spnSoThanhTDTron->setValue(m_model.thongSo.soThanhTron);
    txtABaoVe->setText(QString::number(m_model.thongSo.a));
    txtKhoangCachThep->setText(QString::number(m_model.thongSo.al));
    spnSLThepH->setValue(m_model.thongSo.slth);
    spnSLThepB->setValue(m_model.thongSo.sltb);
    // The model counts layout kinds from 1 and the combo box from 0, so kind 2 selects index 1,
    // "Chu vi". docThongSo() adds the 1 back.
    cbKieubt->setCurrentIndex(m_model.thongSo.kieuBoTri - 1);
    hienDanhSach();
    capNhatCheDo();
    // VeAll() returns at once while the flag is set, so it has to be cleared before the first
    // drawing.
    m_onFormShow = false;
    VeAll();
}

// Each control gets its starting value before its signal is connected, so building the window
// triggers none of the handlers. Keep that order when adding controls, since the handlers use
// widgets and a view that may not exist yet.
void TFrmTietDienCot::taoDieuKhien() {
    auto* g1 = new QGroupBox("Bố trí thép", this);
    g1->setObjectName("GroupBox1");
    cbKieubt = combo(g1, "cbKieubt", {"1 phương", "Chu vi"}, false);
    txtABaoVe = new QLineEdit("25", g1);
    txtABaoVe->setObjectName("txtABaoVe");
    input::setupNumberBox(txtABaoVe, 0, false);
    txtKhoangCachThep = new QLineEdit("25", g1);
    txtKhoangCachThep->setObjectName("txtKhoangCachThep");
    input::setupNumberBox(txtKhoangCachThep, 0, false);
    spnSLThepH = spin(g1, "spnSLThepH", 3, 3);
    spnSLThepB = spin(g1, "spnSLThepB", 3, 3);
    spnSoThanhTDTron = spin(g1, "spnSoThanhTDTron", 6, 8);
    spnSoThanhTDTron->setEnabled(false);
    chkTuSinhThep = new QCheckBox("Tự sinh thép", g1);
    chkTuSinhThep->setObjectName("chkTuSinhThep");
    chkTuSinhThep->setChecked(true);
    auto* l1 = new QGridLayout(g1);
    QLabel* lbKieu = nhan(g1, "Kiểu bố trí thép chịu lực", cbKieubt);
    lblKhoangCach = nhan(g1, "Khoảng cách các lớp thép", txtKhoangCachThep);
    QLabel* lbH = nhan(g1, "Số lớp thép theo phương H", spnSLThepH);
    QLabel* lbB = nhan(g1, "Số lớp thép theo phương B", spnSLThepB);
    QLabel* lbTron = nhan(g1, "Số thanh thép trên chu vi cột", spnSoThanhTDTron);
    int r = 0;
    for (auto [lb, w] : std::initializer_list<std::pair<QLabel*, QWidget*>>{
             {lbKieu, cbKieubt},
             {nhan(g1, "Chiều dày lớp bảo vệ", txtABaoVe), txtABaoVe},
             {lblKhoangCach, txtKhoangCachThep},
             {lbH, spnSLThepH},
             {lbB, spnSLThepB},
             {lbTron, spnSoThanhTDTron}}) {
        l1->addWidget(lb, r, 0);
        l1->addWidget(w, r++, 1);
    }
    // The six label and box pairs fill rows 0 to 5, which leaves r at 6 for the check box across
    // both columns.
    l1->addWidget(chkTuSinhThep, r, 0, 1, 2);
    // These are switched off together for a round section. The cover box is left out because the
    // cover applies to both shapes.
    m_hinhChuNhat = {cbKieubt, lbKieu, txtKhoangCachThep, lblKhoangCach, spnSLThepH, lbH, spnSLThepB, lbB};
    connect(spnSoThanhTDTron, &QSpinBox::valueChanged, this, [this] { doiSoThanhTron(); });
    lblSoThanhTron = lbTron;
    lbTron->setEnabled(false);

    auto* g4 = new QGroupBox("Nhập thép", this);
    g4->setObjectName("GroupBox4");
    rdThepdoc = new QRadioButton("Thép dọc", g4);
    rdThepdoc->setObjectName("rdThepdoc");
    rdThepdoc->setChecked(true);
    RdThepdai = new QRadioButton("Thép đai", g4);
    RdThepdai->setObjectName("RdThepdai");
    Edsohieu = new QLineEdit("1", g4);
    Edsohieu->setObjectName("Edsohieu");
    input::setupNumberBox(Edsohieu, 0, false);
    UpSohieu = new QSpinBox(g4);
    UpSohieu->setObjectName("UpSohieu");
    UpSohieu->setRange(1, 1000);
    UpSohieu->setValue(1);
    UpSohieu->setFixedWidth(18);
    UpSohieu->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The narrow spin box serves as a pair of arrows; its number is copied into Edsohieu, which is
    // the box docThongSo() reads.
    connect(UpSohieu, &QSpinBox::valueChanged, this, [this](int v) { Edsohieu->setText(QString::number(v)); });
    cbdkt = combo(g4, "cbdkt", {"6", "8", "10", "12", "14", "16", "18", "20", "22", "25", "28", "30", "32"}, true);
    cbdkt->setCurrentText("18");
    cbKieudai = combo(g4, "cbKieudai", {"Tứ giác", "Đơn"}, false);
    cbKieudai->setEnabled(false);
    cbKhoangcach = combo(g4, "cbKhoangcach",
                         {"100", "125", "150", "180", "200", "250", "300", "350", "400", "450", "500"}, true);
    cbKhoangcach->setCurrentText("100");
    cbKhoangcach->setEnabled(false);
    btnNhapThep = new QPushButton("Nhập mới", g4);
    btnNhapThep->setObjectName("btnNhapThep");
    // Without this, Enter pressed in one of the input boxes could trigger the button, as push
    // buttons in a dialog are auto-default.
    btnNhapThep->setAutoDefault(false);
    btXoa = new QPushButton("&Xoá", g4);
    btXoa->setObjectName("btXoa");
    btXoa->setAutoDefault(false);
    auto* l4 = new QGridLayout(g4);
    l4->addWidget(rdThepdoc, 0, 0);
    l4->addWidget(RdThepdai, 0, 1);
    auto* sh = new QHBoxLayout;
    sh->setSpacing(0);
    sh->addWidget(Edsohieu);
    sh->addWidget(UpSohieu);
    l4->addWidget(nhan(g4, "Số hiệu", Edsohieu), 1, 0);
    l4->addLayout(sh, 1, 1);
    l4->addWidget(nhan(g4, "Đường kính", cbdkt), 2, 0);
    l4->addWidget(cbdkt, 2, 1);
    l4->addWidget(nhan(g4, "Kiểu cốt đai", cbKieudai), 3, 0);
    l4->addWidget(cbKieudai, 3, 1);
    l4->addWidget(nhan(g4, "Kh.cách đai", cbKhoangcach), 4, 0);
    l4->addWidget(cbKhoangcach, 4, 1);
    l4->addWidget(btnNhapThep, 5, 0);
    l4->addWidget(btXoa, 5, 1);

    auto* g3 = new QGroupBox("Danh sách thép", this);
    g3->setObjectName("GroupBox3");
    grLuoiThepDoc = new QTableWidget(0, 7, g3);
    grLuoiThepDoc->setObjectName("grLuoiThepDoc");
    grLuoiThepDoc->setHorizontalHeaderLabels({"STT", "Số hiệu", "Đường kính", "Hàng", "Cột", "Toạ độ X", "Toạ độ Y"});
    grLuoiThepDai = new QTableWidget(0, 13, g3);
    grLuoiThepDai->setObjectName("grLuoiThepDai");
    grLuoiThepDai->setHorizontalHeaderLabels(
        {"STT", "Số hiệu", "Đường kính", "K.cách", "Kiểu", "X1", "Y1", "X2", "Y2", "X3", "Y3", "X4", "Y4"});
    grLuoiThepDai->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grLuoiThepDai->hide();
    for (QTableWidget* t : {grLuoiThepDoc, grLuoiThepDai}) {
        t->verticalHeader()->hide();
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->horizontalHeader()->setDefaultSectionSize(52);
        t->horizontalHeader()->setMinimumSectionSize(30);
        t->verticalHeader()->setDefaultSectionSize(20);
    }
    m_view = new cad::CadView(g3);
    m_view->setObjectName("VD42");
    m_view->setMinimumSize(420, 380);
    m_view->installEventFilter(this);
    PopupMenu1 = new QMenu(m_view);
    PopupMenu1->setObjectName("PopupMenu1");
    // Each entry gets an object name and its action. Entries passed with visible false are created
    // but not shown in the menu.
    auto lenh = [this](const char* name, const QString& text, std::function<void()> f, bool visible = true) {
        QAction* a = PopupMenu1->addAction(text);
        a->setObjectName(name);
        a->setVisible(visible);
        connect(a, &QAction::triggered, this, std::move(f));
    };
    lenh("mnuZoomWindows", "Xem theo cửa sổ", [this] { m_view->startZoomWindow(); });
    lenh("mnuZoomAll", "Xem tất cả", [this] { m_view->zoom("A"); });
    lenh("mnuZoomExtend", "Zoom &Extend", [this] { m_view->zoom("E"); m_view->zoom("S", 1 / 1.05); }, false);
    lenh("mnuZoomPrevious", "Zoom &Previous", [this] { m_view->zoom("P"); }, false);
    // The factors 1.05 here and 1 / 1.05 in the next entry are reciprocal, so zooming in and then
    // out returns to the same scale.
    lenh("mnuZommIn", "Phóng to", [this] { m_view->zoom("S", 1.05); });
    lenh("mnuZoomOut", "Thu nhỏ", [this] { m_view->zoom("S", 1 / 1.05); });
    lenh("mnuPan", "Dịch chuyển bản vẽ", [this] { m_view->startPan(); });
    lenh("mnuExitCommand", "Thoát lệnh", [this] { m_view->cancelCommand(); });
    auto* l3 = new QHBoxLayout(g3);
    auto* lists = new QVBoxLayout;
    lists->addWidget(grLuoiThepDoc);
    lists->addWidget(grLuoiThepDai);
    l3->addLayout(lists, 1);
    l3->addWidget(m_view, 1);

    const input::DialogButtons b = input::makeButtons(this, "BtnOK", "BtnCancel", "Bt_TroGiup");
    auto* left = new QVBoxLayout;
    left->addWidget(g1);
    left->addWidget(g4);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(g3, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addLayout(b.row);
    grLuoiThepDoc->setColumnWidth(kSTT, 34);
    grLuoiThepDai->setColumnWidth(kDaiSTT, 34);
    resize(1280, 600);

    connect(b.ok, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(btnNhapThep, &QPushButton::clicked, this, [this] { btnNhapThepClick(); });
    connect(btXoa, &QPushButton::clicked, this, [this] { btXoaClick(); });
    // The two layer counts and the layout kind share one handler because each of them changes the
    // grid the bars sit on. The sender is passed along since a refused layout kind needs its own
    // treatment.
    connect(spnSLThepH, &QSpinBox::valueChanged, this, [this] { doiThongSoLuoi(spnSLThepH); });
    connect(spnSLThepB, &QSpinBox::valueChanged, this, [this] { doiThongSoLuoi(spnSLThepB); });
    connect(cbKieubt, &QComboBox::currentIndexChanged, this, [this] { doiThongSoLuoi(cbKieubt); });
    // toggled fires for the button switched off as well as for the one switched on, so testing on
    // makes each change of mode run once. The model changes mode first, because capNhatCheDo()
    // takes the state of the delete button from it. Bars then start from diameter 16 and stirrups
    // from 8.
    connect(rdThepdoc, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_onFormShow) {
            m_model.chonCheDo(false);
            cbdkt->setCurrentText("16");
            capNhatCheDo();
            VeAll();
        }
    });
    connect(RdThepdai, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_onFormShow) {
            m_model.chonCheDo(true);
            cbdkt->setCurrentText("8");
            capNhatCheDo();
            VeAll();
        }
    });
    // nhapThepDai() fixes the number of corners when it starts, so a change of stirrup kind ends
    // the input in progress.
    connect(cbKieudai, &QComboBox::currentIndexChanged, this, [this] { m_view->cancelCommand(); });
    connect(grLuoiThepDoc, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        // hienDanhSach() sets items too, which raises this same signal; the flag keeps that from
        // being taken as an edit by the user and from recursing.
        if (m_dangHienBang) return;
        m_model.suaO(it->row(), it->column(), ss(it->text().trimmed()));
        // Refilling the table replaces and deletes its items, including the one passed in, so it
        // must not be used after this call.
        hienDanhSach();
        VeAll();
    });
    // The model remembers the current row because hienDanhSach() rebuilds the table and selects
    // the row again from this number.
    connect(grLuoiThepDoc, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { m_model.hangChonDoc = row; });
    connect(grLuoiThepDai, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { m_model.hangChonDai = row; });
    connect(m_view, &cad::CadView::mouseMoved, this, [this](Qt::MouseButtons, Qt::KeyboardModifiers, cad::Point3 p) {
        if (m_dangBatDiem) hienDiemBat(p);
    });
    connect(m_view, &cad::CadView::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, cad::Point3 p) {
                // In bar mode a press of either button selects the bar at that position. In
                // stirrup mode only the left button selects, and not during an input, where clicks
                // give corners.
                if (!RdThepdai->isChecked())
                    chonThepDocTai(p);
                else if (button == Qt::LeftButton && !m_dangThucHienLenh)
                    chonThepDaiTai(p);
                if (button == Qt::RightButton && !m_dangThucHienLenh && !m_view->isCommandRunning())
                    PopupMenu1->popup(QCursor::pos());
            });
    connect(m_view, &cad::CadView::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
        // Escape clears what an input leaves on screen: the running command, the pointer shape and
        // the position marker.
        if (key != Qt::Key_Escape) return;
        m_view->cancelCommand();
        m_view->setMousePointer(0);
        xoaDiemBat();
        VeAll();
    });
    connect(m_view, &cad::CadView::commandStarted, this, [this] { m_dangThucHienLenh = true; });
    connect(m_view, &cad::CadView::commandEnded, this, [this] { m_dangThucHienLenh = false; });
}

// The event is only observed and then passed on, so the view still handles its own resize. The
// queued zoom has the dialog as its context and is dropped if the dialog is destroyed first.
bool TFrmTietDienCot::eventFilter(QObject* watched, QEvent* event) {
    // The picture fills the view whenever the view gets its size.
    // The filter runs before the view takes its new size, so the zoom waits for the event loop.
    if (watched == m_view && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, [this] { m_view->zoom("E"); }, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

void TFrmTietDienCot::docThongSo() {
    TietDienCot::ThongSo& t = m_model.thongSo;
    t.kieuBoTri = cbKieubt->currentIndex() + 1;
    int v = 0;
    // Text that is not a whole number keeps the previous value, and a number outside one byte is
    // clamped: 300 becomes 255 and -5 becomes 0. This lets the picture be redrawn from unfinished
    // input; BtnOKClick() checks the boxes and reports errors instead.
    if (input::readWholeNumber(txtABaoVe->text().trimmed(), v)) t.a = std::clamp(v, 0, kMotByte);
    if (input::readWholeNumber(txtKhoangCachThep->text().trimmed(), v)) t.al = std::clamp(v, 0, kMotByte);
    t.slth = spnSLThepH->value();
    t.sltb = spnSLThepB->value();
    t.soThanhTron = spnSoThanhTDTron->value();
    t.tuSinhThep = chkTuSinhThep->isChecked();
    t.cheDoThepDai = RdThepdai->isChecked();
    // Mark, diameter and spacing go to the model as trimmed text, without any check of their
    // contents here.
    t.soHieu = ss(Edsohieu->text().trimmed());
    t.duongKinh = ss(cbdkt->currentText().trimmed());
    t.kieuDai = cbKieudai->currentIndex() == 1 ? 1 : 0;
    t.khoangCach = ss(cbKhoangcach->currentText().trimmed());
}

// Rebuilds both tables from the model's rows, then restores the selection and the enabled states.
// The column counts 7 and 13 have to match the headers set in taoDieuKhien() and the length of the
// model's rows.
void TFrmTietDienCot::hienDanhSach() {
    m_dangHienBang = true;
    grLuoiThepDoc->setRowCount(static_cast<int>(m_model.thepDoc.size()));
    for (int i = 0; i < static_cast<int>(m_model.thepDoc.size()); ++i)
        for (int c = 0; c < 7; ++c) {
            auto* it = new QTableWidgetItem(qs(m_model.thepDoc[static_cast<size_t>(i)][static_cast<size_t>(c)]));
            // Only the mark and the diameter are edited in place.
            if (c != kSoHieu && c != kDuongKinh) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            grLuoiThepDoc->setItem(i, c, it);
        }
    grLuoiThepDoc->setEnabled(m_model.thepDocBat);
    grLuoiThepDai->setRowCount(static_cast<int>(m_model.thepDai.size()));
    for (int i = 0; i < static_cast<int>(m_model.thepDai.size()); ++i)
        for (int c = 0; c < 13; ++c)
            grLuoiThepDai->setItem(i, c, new QTableWidgetItem(qs(m_model.thepDai[static_cast<size_t>(i)][static_cast<size_t>(c)])));
    grLuoiThepDai->setEnabled(m_model.thepDaiBat);
    // The remembered row can be -1 or lie past the end of a list that has become shorter, so it is
    // checked against the new row count.
    if (m_model.hangChonDoc >= 0 && m_model.hangChonDoc < grLuoiThepDoc->rowCount())
        grLuoiThepDoc->selectRow(m_model.hangChonDoc);
    if (m_model.hangChonDai >= 0 && m_model.hangChonDai < grLuoiThepDai->rowCount())
        grLuoiThepDai->selectRow(m_model.hangChonDai);
    grLuoiThepDoc->resizeColumnsToContents();
    grLuoiThepDai->resizeColumnsToContents();
    btXoa->setEnabled(m_model.xoaBat);
    // The mark comes back from the model, so a mark typed but not yet taken over by docThongSo()
    // is replaced here. Methods that need the typed mark therefore call docThongSo() first.
    Edsohieu->setText(qs(m_model.thongSo.soHieu));
    m_dangHienBang = false;
}

// Stirrup kind and spacing apply to stirrups, automatic bars to bars, and only the table of the
// current mode is visible. The model's mode is not changed here, so it has to be set beforehand.
void TFrmTietDienCot::capNhatCheDo() {
    const bool dai = RdThepdai->isChecked();
    cbKieudai->setEnabled(dai);
    cbKhoangcach->setEnabled(dai);
    grLuoiThepDoc->setVisible(!dai);
    grLuoiThepDai->setVisible(dai);
    chkTuSinhThep->setEnabled(!dai);
    for (QWidget* w : {static_cast<QWidget*>(Edsohieu), static_cast<QWidget*>(cbdkt),
                       static_cast<QWidget*>(btnNhapThep)})
        w->setEnabled(true);
    btXoa->setEnabled(m_model.xoaBat);
}

// The controls are read first and the model updated from them next, because both the enabled
// states and the drawing depend on the result.
void TFrmTietDienCot::VeAll() {
    if (m_onFormShow) return;
    docThongSo();
    m_model.capNhatThongSo();
    const bool tron = m_model.laTron();
    // The spacing between layers matters for a rectangular section laid out in one direction,
    // which is index 0; otherwise its box and label are disabled.
    const bool motPhuong = !tron && cbKieubt->currentIndex() == 0;
    txtKhoangCachThep->setEnabled(motPhuong);
    lblKhoangCach->setEnabled(motPhuong);
    // A text height of 3 with a factor of 25 gives 3 · 25 · 2 = 150.
    const double h = m_caoChu != 0 ? m_caoChu * m_hsmm * 2 : 250;
    m_diemBatDo = 0;
    // The full qualification selects the free drawing function; a plain VeAll would name this
    // method.
    kp::reinforcement::VeAll(m_view->document(), m_model, h);
    m_view->zoom("E");
    m_view->redraw();
}

// Handles a change of the grid, which clears the bars already entered once the user agrees.
// Setting a control back below raises the same signals again, and m_dangDoiThongSo stops that
// second entry.
void TFrmTietDienCot::doiThongSoLuoi(QWidget* nguon) {
    if (m_onFormShow || m_dangDoiThongSo) return;
    m_dangDoiThongSo = true;
    const KmcThepCot& cu = m_model.matCat();
    // A kind the model refuses is set back to "Chu vi" at once, before any question about deleting
    // bars, and the bars stay as they are.
    if (nguon == cbKieubt && !m_model.choPhepKieuBoTri(cbKieubt->currentIndex() + 1)) {
        ThongBao(kChiChuVi, kThongBao);
        cbKieubt->setCurrentIndex(1);
        m_dangDoiThongSo = false;
        return;
    }
    bool dongY = true;
    // The question appears only if the model asks for it; otherwise the change counts as agreed.
    if (m_model.canHoiXoaThep())
        dongY = ui::notifier().question(kThongBao, kHoiXoaThep, ui::Buttons::YesNo) == ui::Answer::Yes;
    if (!dongY) {
        // docThongSo() has not run yet, so the model's section still has the former numbers to
        // restore. Kind 2 goes back to index 1, any other kind to index 0.
        spnSLThepH->setValue(cu.slth);
        spnSLThepB->setValue(cu.sltb);
        cbKieubt->setCurrentIndex(cu.kbt == 2 ? 1 : 0);
    } else {
        // The new counts have to reach the model before the bars are cleared and the lists shown
        // again.
        docThongSo();
        m_model.xoaHetThep();
        hienDanhSach();
    }
    m_dangDoiThongSo = false;
    VeAll();
}

// Changing the bar count of a round section asks no question, unlike doiThongSoLuoi(); the model
// adapts its own list.
void TFrmTietDienCot::doiSoThanhTron() {
    if (m_onFormShow || m_dangDoiThongSo) return;
    docThongSo();
    m_model.doiSoThanhTron(spnSoThanhTDTron->value());
    hienDanhSach();
    VeAll();
}

void TFrmTietDienCot::btnNhapThepClick() {
    // A second press of the button during an input is ignored, so two point requests never nest.
    if (m_dangThucHienLenh) return;
    docThongSo();
    if (RdThepdai->isChecked())
        nhapThepDai();
    else
        nhapThepDoc();
}

// Asks for one point and adds a bar there. m_dangBatDiem is set just for the duration of the
// request, so the marker follows the mouse only then.
void TFrmTietDienCot::nhapThepDoc() {
    m_dangThucHienLenh = true;
    m_view->setMousePointer(10);
    m_view->cancelCommand();
    m_dangBatDiem = true;
    const std::optional<cad::Point3> p = m_input->getPoint("Chọn vị trí thép");
    m_dangBatDiem = false;
    m_dangThucHienLenh = false;
    m_view->setMousePointer(0);
    xoaDiemBat();
    // The flags, pointer and marker are restored before this test, so a cancelled input leaves
    // nothing behind.
    if (!p) return;
    // The controls are read again because they may have been changed while the point was awaited.
    docThongSo();
    if (m_model.nhapThepDoc(p->x, p->y) == TietDienCot::KetQuaNhap::DaTonTai) ThongBao(kDaTonTai, kThongBao);
    hienDanhSach();
    btnNhapThep->setFocus();
    VeAll();
}

// Collects 2 corners for the kind "Đơn" or 4 for "Tứ giác", each moved to a grid position, and
// hands them to the model together. A cancelled request or a point without a grid position ends
// the loop early, and then no stirrup is added.
void TFrmTietDienCot::nhapThepDai() {
    m_dangThucHienLenh = true;
    m_view->setMousePointer(10);
    m_view->cancelCommand();
    const int soGoc = cbKieudai->currentIndex() == 1 ? 2 : 4;
    std::vector<drawing::DiemLuoi> goc;
    cad::Handle tam = cad::kNoHandle;
    // Shared clean-up for each way out of the loop. It captures by reference, so it sees the
    // handle of the latest provisional outline.
    auto ket = [&] {
        m_dangBatDiem = false;
        m_dangThucHienLenh = false;
        m_view->setMousePointer(0);
        xoaDiemBat();
        if (tam != cad::kNoHandle) m_view->document().erase(tam);
        m_view->redraw();
    };
    m_dangBatDiem = true;
    std::optional<cad::Point3> p = m_input->getPoint("Chọn góc thứ nhất");
    while (p) {
        DiemBat b;
        if (!m_model.batDiem(p->x, p->y, b)) break;
        goc.push_back({b.x, b.y});
        // The provisional outline through the corners given so far.
        std::vector<cad::Point3> v;
        for (const auto& g : goc) v.push_back({g.x, g.y, 0});
        // Four corners need a fifth point equal to the first to close the outline; two corners
        // stay a single line.
        if (goc.size() == 4) v.push_back(v.front());
        // The previous outline goes before the longer one is drawn, so at most one provisional
        // outline exists.
        if (tam != cad::kNoHandle) m_view->document().erase(tam);
        if (goc.size() >= 2) {
            cad::Entity& e = m_view->document().addPolyline(v);
            e.color = 7;
            e.displayState = cad::DisplayState::Highlighted;
            tam = e.handle;
            m_view->redraw();
        }
        if (static_cast<int>(goc.size()) == soGoc) break;
        // The next request starts from the grid position b and not from the raw click, so it
        // agrees with the corner that was stored.
        p = m_input->getSecondPoint({b.x, b.y, 0}, "Chọn góc tiếp theo");
    }
    ket();
    if (static_cast<int>(goc.size()) < soGoc) return;
    docThongSo();
    if (m_model.nhapThepDai(goc) == TietDienCot::KetQuaNhap::DaTonTai) ThongBao(kDaTonTai, kThongBao);
    hienDanhSach();
    btnNhapThep->setFocus();
    VeAll();
}

void TFrmTietDienCot::btXoaClick() {
    docThongSo();
    m_model.xoa();
    hienDanhSach();
    VeAll();
}

// Finds the bar by comparing the grid indices of the nearest position with the row's text: indices
// 2 and 3 match a row holding "2" and "3". Rows with "0" are passed over, and a round section
// compares kHang alone. Without a match the selection stays.
void TFrmTietDienCot::chonThepDocTai(cad::Point3 p) {
    DiemBat b;
    if (!m_model.batDiem(p.x, p.y, b)) return;
    for (int i = 0; i < static_cast<int>(m_model.thepDoc.size()); ++i) {
        const HangThepDoc& h = m_model.thepDoc[static_cast<size_t>(i)];
        if (h[kHang] == "0" || h[kHang] != std::to_string(b.idh)) continue;
        if (!m_model.laTron() && (h[kCot] == "0" || h[kCot] != std::to_string(b.idc))) continue;
        m_model.hangChonDoc = i;
        grLuoiThepDoc->selectRow(i);
        return;
    }
}

void TFrmTietDienCot::chonThepDaiTai(cad::Point3 p) {
    cad::Document& doc = m_view->document();
    // The tolerance follows the drawn bar size but is at least 1 drawing unit, so thin bars can
    // still be hit.
    const double tol = std::max(m_model.DKThepVe(), 1.0);
    cad::Entity* e = doc.entityAt(p, tol);
    // Stirrups are recognised by the data attached to their polyline; other polylines, such as the
    // position marker, carry too few items.
    if (!e || e->kind() != cad::EntityKind::Polyline || e->xdata.count() < 10) return;
    HangThepDai h;
    const char* ten[13] = {"", "SH", "DK", "KCT", "KIEU", "X1", "Y1", "X2", "Y2", "X3", "Y3", "X4", "Y4"};
    // The row is rebuilt from the attached data so the model can look it up. Column 0, the running
    // number, is not among that data and is skipped.
    for (int k = 1; k < 13; ++k)
        if (const cad::XDataItem* it = e->xdata.find(ten[k])) h[static_cast<size_t>(k)] = it->asString();
    const int row = m_model.timThepDai(h);
    if (row < 0) return;
    // Resetting all polylines first leaves just the newly chosen stirrup highlighted.
    for (int i = 0; i < doc.count(); ++i)
        if (doc.item(i).kind() == cad::EntityKind::Polyline) doc.item(i).displayState = cad::DisplayState::Normal;
    e->displayState = cad::DisplayState::Highlighted;
    m_model.hangChonDai = row;
    grLuoiThepDai->selectRow(row);
    m_view->redraw();
}

// Moves the square marker to the grid position nearest the mouse; where there is none, the last
// marker stays. With a drawn bar size of 20, s is 12 and the square is 24 wide.
void TFrmTietDienCot::hienDiemBat(cad::Point3 p) {
    DiemBat b;
    if (!m_model.batDiem(p.x, p.y, b)) return;
    cad::Document& doc = m_view->document();
    if (m_diemBatDo != cad::kNoHandle) doc.erase(m_diemBatDo);
    const double s = m_model.DKThepVe() * 0.6;
    cad::Entity& e =
        doc.addPolyline({{b.x - s, b.y - s, 0}, {b.x + s, b.y - s, 0}, {b.x + s, b.y + s, 0}, {b.x - s, b.y + s, 0}}, true);
    e.color = 1;
    m_diemBatDo = e.handle;
    m_view->redraw();
}

void TFrmTietDienCot::xoaDiemBat() {
    if (m_diemBatDo != cad::kNoHandle) m_view->document().erase(m_diemBatDo);
    // Forgetting the handle makes a repeated call harmless, since several ways out of an input
    // clear the marker.
    m_diemBatDo = cad::kNoHandle;
}

// Checks all inputs before anything is stored, so a refused value leaves the dialog open and the
// column data untouched. An input in progress is cancelled first.
void TFrmTietDienCot::BtnOKClick() {
    m_view->cancelCommand();
    // The cover and the layer spacing are stored in one byte.
    for (QLineEdit* e : {txtABaoVe, txtKhoangCachThep}) {
        int v = 0;
        // A disabled spacing box is not in use for the current layout, so its text must not block
        // OK.
        if (!e->isEnabled() && e == txtKhoangCachThep) continue;
        if (!input::readWholeNumber(e->text().trimmed(), v)) {
            input::warnAt(e, input::GiaTriNhapLoi, true);
            return;
        }
        if (!input::requireNotNegative(e, v)) return;
        // 255 is accepted and 256 refused. The check has to come before docThongSo(), which would
        // silently clamp the value.
        if (v > kMotByte) {
            input::warnAt(e, input::tenTruong(e) + " không được lớn hơn 255 mm!", true);
            return;
        }
    }
    // A mark is a number from 0 on (the box takes a typed minus, refused here by its name).
    if (int soHieu = 0; input::readWholeNumber(Edsohieu->text().trimmed(), soHieu) &&
                        !input::requireNotNegative(Edsohieu, soHieu))
        return;
    docThongSo();
    const KmcThepCot m = m_model.ketQua();
    // A column index outside the data is tolerated as at opening: nothing is written and the
    // dialog still closes as accepted.
    if (m_idCot >= 0 && m_idCot < static_cast<int>(m_data.mtcot.size()))
        TietDienCot::ghiLai(m_data.mtcot[static_cast<size_t>(m_idCot)], m_idTang, m);
    accept();
}

} // namespace kp::reinforcement
