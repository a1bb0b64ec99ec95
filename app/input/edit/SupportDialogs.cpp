// Restraint, spring, station and local-axis dialogs.

#include "app/input/edit/SupportDialogs.h"

#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "app/input/UnitLabels.h"
#include "app/input/edit/GanThuocTinh.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kp::input {

// Four modal dialogs that collect restraint flags, spring stiffnesses, a station count and a
// local-axis angle. Each constructor builds its fields and connects the OK button to its own
// accept. The three input-box dialogs first check the text there, and a refused box returns early,
// so the dialog stays open and the earlier values stand. Restraints, stations and the angle live
// in the caller's remembered object, held by reference, so that object must outlive the dialog.
// The spring dialog keeps its result in m_heSo instead and needs datDonVi to learn the project
// units before its text is read.
TFormDKBien_LKCung::TFormDKBien_LKCung(TDLFormDKBien_LKCung& nho, QWidget* parent) : QDialog(parent), m_nho(nho) {
    setObjectName("TFormDKBien_LKCung");
    setWindowTitle(QStringLiteral("Liên kết cứng"));
    auto* top = new QHBoxLayout;
    auto* boxes = new QVBoxLayout;
    const std::array<std::pair<const char*, const char*>, 6> hop{{{"ChkChuyenviPX", "Chuyển vị theo phương X"},
                                                                  {"ChkChuyenviPY", "Chuyển vị theo phương Y"},
                                                                  {"ChkChuyenviPZ", "Chuyển vị theo phương Z"},
                                                                  {"ChkQuayXQX", "Quay xung quanh trục X"},
                                                                  {"ChkQuayXQY", "Quay xung quanh trục Y"},
                                                                  {"ChkQuayXQZ", "Quay xung quanh trục Z"}}};
    // The index of a box is its meaning: datMa, ma and accept all rely on the order PX, PY, PZ,
    // QX, QY, QZ, so the rows of this table cannot be reordered alone.
    for (int i = 0; i < 6; ++i) {
        m_hop[i] = new QCheckBox(QString::fromUtf8(hop[i].second), this);
        m_hop[i]->setObjectName(hop[i].first);
        boxes->addWidget(m_hop[i]);
    }
    top->addLayout(boxes);
    auto* nhanh = new QGroupBox(QStringLiteral("Chọn nhanh"), this);
    auto* g = new QGridLayout(nhanh);
    struct Nut {
        const char* ten;
        const char* goiY;
        const char* ma;
    };
    const Nut nut[4] = {{"BtnNgam", "Ngàm", MaNgam},
                        {"BtnGoiCoDinh", "Gối cố định", MaGoiCoDinh},
                        {"BtnGoiDiDong", "Gối di động", MaGoiDiDong},
                        {"BtnKhop", "Khớp", MaKhop}};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(nhanh);
        b->setObjectName(nut[i].ten);
        b->setToolTip(QString::fromUtf8(nut[i].goiY));
        b->setText(QString::fromUtf8(nut[i].goiY));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The pointer is copied out so that the lambda holds it by value; the array nut is local
        // to the constructor and is gone by the time a button is clicked.
        const char* ma = nut[i].ma;
        connect(b, &QToolButton::clicked, this, [this, ma] { datMa(ma); });
        // Two buttons a row: 0 and 1 fall in row 0, 2 and 3 in row 1.
        g->addWidget(b, i / 2, i % 2);
    }
    top->addWidget(nhanh, 0, Qt::AlignTop);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormDKBien_LKCung::accept);
    v->addLayout(b.row);
    const std::array<bool, 6> co{nho.ChkChuyenviPX, nho.ChkChuyenviPY, nho.ChkChuyenviPZ,
                                 nho.ChkQuayXQX,    nho.ChkQuayXQY,    nho.ChkQuayXQZ};
    for (int i = 0; i < 6; ++i) m_hop[i]->setChecked(co[i]);
}

// CoLienKet turns the code into six flags and all six boxes are set from them, so a preset also
// clears ticks made earlier. Only the boxes change; the remembered flags wait for OK.
void TFormDKBien_LKCung::datMa(const char* ma) {
    const std::array<bool, 6> co = CoLienKet(ma);
    for (int i = 0; i < 6; ++i) m_hop[i]->setChecked(co[i]);
}

// Reads the boxes as they stand, not the remembered flags, so it also follows ticks that have not
// been confirmed.
std::string TFormDKBien_LKCung::ma() const {
    std::array<bool, 6> co{};
    for (int i = 0; i < 6; ++i) co[i] = m_hop[i]->isChecked();
    return MaLienKet(co);
}

void TFormDKBien_LKCung::accept() {
    // The flags are matched to the fields of the struct by position, so its field order has to
    // stay that of the boxes.
    m_nho = {m_hop[0]->isChecked(), m_hop[1]->isChecked(), m_hop[2]->isChecked(),
             m_hop[3]->isChecked(), m_hop[4]->isChecked(), m_hop[5]->isChecked()};
    QDialog::accept();
}

// The unit labels are created empty here and get their text from datDonVi.
TFormDKBien_LKDanHoi::TFormDKBien_LKDanHoi(QWidget* parent) : QDialog(parent) {
    setObjectName("TFormDKBien_LKDanHoi");
    setWindowTitle(QStringLiteral("Liên kết đàn hồi"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    const std::array<std::pair<const char*, const char*>, 6> o{{{"TxtHSDHThangX", "Hệ số đàn hồi thẳng theo phương X"},
                                                                {"TxtHSDHThangY", "Hệ số đàn hồi thẳng theo phương Y"},
                                                                {"TxtHSDHThangZ", "Hệ số đàn hồi thẳng theo phương Z"},
                                                                {"TxtHSDHXoayX", "Hệ số đàn hồi xoay quanh trục X"},
                                                                {"TxtHSDHXoayY", "Hệ số đàn hồi xoay quanh trục Y"},
                                                                {"TxtHSDHXoayZ", "Hệ số đàn hồi xoay quanh trục Z"}}};
    for (int i = 0; i < 6; ++i) {
        m_o[i] = new QLineEdit(this);
        m_o[i]->setObjectName(o[i].first);
        // Stiffnesses of a T-mm or kN-cm project run to many decimals (0.5 T/m is 0.0005 T/mm).
        setupNumberBox(m_o[i], 12, false);
        attachKeyFilter(m_o[i], filterKhongNhapDauPhay());
        // A stiffness of zero to start with, since accept refuses an empty box: directions the
        // user does not touch pass as free.
        m_o[i]->setText(QStringLiteral("0.000"));
        g->addWidget(new QLabel(QString::fromUtf8(o[i].second), this), i, 0);
        g->addWidget(m_o[i], i, 1);
        m_donVi[i] = new QLabel(this);
        m_donVi[i]->setObjectName(QStringLiteral("LblDonVi%1").arg(i + 1));
        g->addWidget(m_donVi[i], i, 2);
    }
    v->addLayout(g);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    b.help->hide();
    connect(b.ok, &QPushButton::clicked, this, &TFormDKBien_LKDanHoi::accept);
    v->addLayout(b.row);
}

// The names are shown and also kept, because accept reads the boxes in the same units. Boxes 0 to
// 2 use length exponent -1 (force per length); boxes 3 to 5 use exponent 1 with the rotation flag
// (a moment). The same pair must be passed in accept, or the label and the value read would
// disagree.
void TFormDKBien_LKDanHoi::datDonVi(const std::string& DVMoiLuc, const std::string& DVMoiDai) {
    m_DVMoiLuc = DVMoiLuc;
    m_DVMoiDai = DVMoiDai;
    for (int i = 0; i < 6; ++i) m_donVi[i]->setText(donViTai(DVMoiLuc, DVMoiDai, i < 3 ? -1 : 1, i >= 3));
}

void TFormDKBien_LKDanHoi::accept() {
    // All six are read before anything is handed on.
    std::array<double, 6> v{};
    // A stiffness is 0 (free) or positive, and no stiffer than the largest load a metre (a radian) moves.
    for (std::size_t i = 0; i < 6; ++i) {
        // An empty box is caught before docTai so that it gets the message for a missing value.
        // The first box that fails ends the check, leaving m_heSo as it was.
        if (m_o[i]->text().trimmed().isEmpty()) return warnAt(m_o[i], ThongBaoChuaNhapSo);
        if (!docTai(m_o[i], m_DVMoiLuc, m_DVMoiDai, i < 3 ? -1 : 1, v[i], i >= 3)) return;
    }
    // The order is fx, fy, fz, mx, my, mz, which is the order of the boxes from top to bottom.
    m_heSo = {v[0], v[1], v[2], v[3], v[4], v[5]};
    QDialog::accept();
}

// The box opens on the remembered count, and accept writes back to the same object.
TFormSoMatCatThanh::TFormSoMatCatThanh(TDLFormSoMatCatThanh& nho, QWidget* parent) : QDialog(parent), m_nho(nho) {
    setObjectName("TFormSoMatCatThanh");
    setWindowTitle(QStringLiteral("Khai báo số mặt cắt thanh"));
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    m_o = new QLineEdit(this);
    m_o->setObjectName("TxtSoMC");
    setupNumberBox(m_o, 0, false);
    attachKeyFilter(m_o, filterChiNhapSoNguyen());
    h->addWidget(new QLabel(QStringLiteral("Số mặt cắt thanh"), this));
    h->addWidget(m_o);
    v->addLayout(h);
    const DialogButtons b = makeButtons(this, "Cmddongy", "BitBtn1", "Bt_TroGiup");
    b.help->hide();
    connect(b.ok, &QPushButton::clicked, this, &TFormSoMatCatThanh::accept);
    v->addLayout(b.row);
    m_o->setText(QString::number(nho.TxtSoMC));
}

void TFormSoMatCatThanh::accept() {
    // A count of stations up to what the member table keeps of it (one byte); 0 and 1 are raised to the
    // smallest a member takes when the project is saved.
    int n = 0;
    // The tests run from the most specific message to the general one: empty, not a whole number,
    // negative, then too large. A typed -3 is a whole number, so it passes the second test and is
    // refused by the third with its own wording.
    if (m_o->text().trimmed().isEmpty()) {
        warnAt(m_o, ThongBaoChuaNhapSo);
        return;
    }
    if (!readWholeNumber(m_o->text(), n)) {
        warnAt(m_o, GiaTriNhapLoi, true);
        return;
    }
    if (n < 0) {
        // The message names the field as the dialog labels it, with a fixed name when no label is
        // found.
        const std::string ten = tenTruong(m_o);
        warnAt(m_o, (ten.empty() ? std::string("Số mặt cắt") : ten) + " không được âm", true);
        return;
    }
    // Negative counts are already gone here, so what this still refuses is a count above
    // MaxReportStations. soMC() returns the remembered value, which is why it is written only
    // after this test.
    if (!readWholeInRange(m_o, 0, MaxReportStations, n)) return;
    m_nho.TxtSoMC = n;
    QDialog::accept();
}

TFormTrucDiaPhuong::TFormTrucDiaPhuong(TDLFormTrucDiaPhuong& nho, QWidget* parent) : QDialog(parent), m_nho(nho) {
    setObjectName("TFormTrucDiaPhuong");
    setWindowTitle(QStringLiteral("Trục địa phương thanh"));
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    m_o = new QLineEdit(this);
    m_o->setObjectName("TxtGocbeta");
    // A signed decimal number of degrees (-30, 22.5).
    setupNumberBox(m_o, 6, true);
    h->addWidget(new QLabel(QStringLiteral("Giá trị góc beta"), this));
    h->addWidget(m_o);
    v->addLayout(h);
    const DialogButtons b = makeButtons(this, "Cmddongy", "BitBtn1", "Bt_TroGiup");
    b.help->hide();
    connect(b.ok, &QPushButton::clicked, this, &TFormTrucDiaPhuong::accept);
    v->addLayout(b.row);
    // Shows the remembered angle, which OK then confirms unchanged if the user does not edit it.
    m_o->setText(numberText(nho.TxtGocbeta));
}

void TFormTrucDiaPhuong::accept() {
    // An angle within a whole turn either way.
    double g = 0;
    if (m_o->text().trimmed().isEmpty()) {
        warnAt(m_o, ThongBaoChuaNhapSo);
        return;
    }
    // The limits are symmetric, so -30 and 30 are both taken as typed, with no folding into a
    // positive range. The angle goes into g first, so beta() keeps the earlier value when the box
    // is refused.
    if (!readInRange(m_o, -MaxAngleDegrees, MaxAngleDegrees, "độ", g)) return;
    m_nho.TxtGocbeta = g;
    QDialog::accept();
}

} // namespace kp::input
