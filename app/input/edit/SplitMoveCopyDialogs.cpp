// Splitting, moving and copying dialogs.

#include "app/input/edit/SplitMoveCopyDialogs.h"

#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "app/input/edit/DichChuyenSaoChep.h"
#include "shared/util/ThongBao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace kp::input {

namespace {

// Runs the splitting, moving and copying of the selection from three modal dialogs. On OK each
// reads its boxes, checks the input and the model limits, and only then calls the step that
// changes the model. A refusal up to that point warns at a box and keeps the dialog open. The
// values are remembered after the step has succeeded, just before the dialog closes. The helpers
// at the top build the number boxes and read the displacement vector that moving and copying
// share.
QLineEdit* oSo(QWidget* parent, const char* name, int decimals, bool signedValue) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    setupNumberBox(e, decimals, signedValue);
    return e;
}

// Reads the three boxes of a vector; warns at the first that is not a number or beyond the largest length
// either way (in the unit of HSmm millimetres).
bool docVecto(QLineEdit* x, QLineEdit* y, QLineEdit* z, double& vx, double& vy, double& vz, double HSmm) {
    // The limit is defined in metres, so it is converted to the project's unit before it is
    // compared with what was typed.
    const double lonNhat = metTheoDonVi(kDoDaiLonNhatMet, HSmm);
    // Each value is written as soon as it is read, so after a false return some outputs may
    // already be changed; callers must drop all three.
    for (auto [e, v] : {std::pair{x, &vx}, std::pair{y, &vy}, std::pair{z, &vz}}) {
        if (!readNumber(e->text(), *v)) {
            warnAt(e, GiaTriNhapLoi, true);
            return false;
        }
        if (std::fabs(*v) > lonNhat) {
            warnAt(e, ngoaiKhoang(tenTruong(e), -lonNhat, lonNhat, tenDonViDai(HSmm)), true);
            return false;
        }
    }
    return true;
}

QGroupBox* nhomVecto(QWidget* parent, QLineEdit* x, QLineEdit* y, QLineEdit* z) {
    auto* box = new QGroupBox(QStringLiteral("Khoảng dịch chuyển"), parent);
    auto* g = new QGridLayout(box);
    int r = 0;
    for (auto [chu, e] : {std::pair{"Phương X", x}, std::pair{"Phương Y", y}, std::pair{"Phương Z", z}}) {
        g->addWidget(new QLabel(QString::fromUtf8(chu), parent), r, 0);
        // The row advances only here, after the label has used it, so a label and its box share
        // one row. Adding a box to this layout also makes the group its parent.
        g->addWidget(e, r++, 1);
    }
    return box;
}

} // namespace

// HSmm is kept for the splitting steps called by accept. The model and nho are held by reference
// and must outlive the dialog.
TFormChiaCatThanh::TFormChiaCatThanh(Model& model, double HSmm, TDLFormChiaCatThanh& nho, QWidget* parent)
    : QDialog(parent), m_model(model), m_HSmm(HSmm), m_nho(nho) {
    setObjectName("TFormChiaCatThanh");
    setWindowTitle(QStringLiteral("Chia cắt thanh"));
    auto* top = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Lựa chọn"), this);
    auto* g = new QGridLayout(box);
    // The three choices are created under the dialog, but the group's layout takes them over, so
    // they share one parent and exclude each other.
    m_doan = new QRadioButton(QStringLiteral("Chia thành"), this);
    m_doan->setObjectName("Rd_DoanChia");
    m_soDoan = oSo(this, "TxtSoDoan", 0, false);
    m_giao = new QRadioButton(QStringLiteral("Chia theo giao của thanh với thanh"), this);
    m_giao->setObjectName("Rd_ChiaCatGiao");
    m_luoi = new QRadioButton(QStringLiteral("Chia theo giao của thanh với hệ lưới"), this);
    m_luoi->setObjectName("Rd_ChiaCatLuoi");
    m_luoi->setEnabled(false);
    g->addWidget(m_doan, 0, 0);
    g->addWidget(m_soDoan, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("đoạn"), this), 0, 2);
    g->addWidget(m_giao, 1, 0, 1, 3);
    g->addWidget(m_luoi, 2, 0, 1, 3);
    top->addWidget(box);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormChiaCatThanh::accept);
    top->addLayout(b.row);

    // Exactly one choice ends up checked; splitting at member intersections is the default when
    // neither remembered flag is set.
    if (m_nho.Rd_DoanChia)
        m_doan->setChecked(true);
    else if (m_nho.Rd_ChiaCatLuoi)
        m_luoi->setChecked(true);
    else
        m_giao->setChecked(true);
    m_soDoan->setText(QString::number(m_nho.TxtSoDoan));
}

// Either kind of split leaves its outcome in m_kq, which the caller reads through ketQua after OK.
void TFormChiaCatThanh::accept() {
    int n = 0;
    // The count is read in every mode because it is remembered below even when it is not used for
    // the split.
    const bool coSo = readWholeNumber(m_soDoan->text(), n);
    if (m_doan->isChecked()) {
        if (!coSo || n < 2) {
            // Text that is no whole number and a number that is too small get different messages:
            // 1 is readable but below two pieces, so it gets ThongBaoSoDoanChia with the entry
            // added.
            warnAt(m_soDoan, coSo ? ThongBaoSoDoanChia + oNhap(m_soDoan) : std::string(GiaTriNhapLoi), true);
            return;
        }
        // The limit is tested before ChiaDeuThanh runs, since a refusal after the split would
        // leave a changed model behind an open dialog.
        if (const std::string loi = KiemTraGioiHanChiaDeu(m_model, n); !loi.empty()) {
            warnAt(m_soDoan, loi + oNhap(m_soDoan), true);
            return;
        }
        m_kq = ChiaDeuThanh(m_model, n, m_HSmm);
    } else if (m_giao->isChecked()) {
        m_kq = ChiaThanhTaiGiao(m_model, m_HSmm);
    }
    m_nho.Rd_DoanChia = m_doan->isChecked();
    m_nho.Rd_ChiaCatLuoi = m_luoi->isChecked();
    // In intersection mode an unreadable count does not block OK; the number remembered earlier
    // then stays.
    if (coSo) m_nho.TxtSoDoan = n;
    QDialog::accept();
}

// HSmm goes to the vector check, the range check and the move itself, so all three work in the
// same unit.
TFormDichChuyenNut::TFormDichChuyenNut(Model& model, TDLFormDichChuyenNut& nho, QWidget* parent, double HSmm)
    : QDialog(parent), m_model(model), m_HSmm(HSmm), m_nho(nho) {
    setObjectName("TFormDichChuyenNut");
    setWindowTitle(QStringLiteral("Dịch chuyển nút"));
    m_x = oSo(this, "TxtX", 3, true);
    m_y = oSo(this, "TxtY", 3, true);
    m_z = oSo(this, "TxtZ", 3, true);
    for (QLineEdit* e : {m_x, m_y, m_z}) attachKeyFilter(e, filterKhongNhapDauPhay());
    auto* top = new QVBoxLayout(this);
    top->addWidget(nhomVecto(this, m_x, m_y, m_z));
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    b.help->hide();
    connect(b.ok, &QPushButton::clicked, this, &TFormDichChuyenNut::accept);
    top->addLayout(b.row);
    // The text is rounded to the three decimals of the box, and accept reads the text back: a
    // stored 1.23456 is shown, and used, as 1.235.
    m_x->setText(QString::number(m_nho.TxtX, 'f', 3));
    m_y->setText(QString::number(m_nho.TxtY, 'f', 3));
    m_z->setText(QString::number(m_nho.TxtZ, 'f', 3));
}

// The order matters: the vector is read, the range is checked, the nodes are moved and the vector
// is remembered. Nothing may refuse after DichChuyenNutGiuTam has returned true.
void TFormDichChuyenNut::accept() {
    double dx = 0, dy = 0, dz = 0;
    if (!docVecto(m_x, m_y, m_z, dx, dy, dz, m_HSmm)) return;
    // A move that carries a node past the coordinate range is refused at the vector, the dialog open.
    if (const std::string loi = KiemTraGioiHanDichChuyen(m_model, dx, dy, dz, m_HSmm); !loi.empty()) {
        warnAt(m_x, loi, true);
        return;
    }
    // A false result means that nothing was moved, so the dialog ends as Cancel; the caller then
    // skips its refresh, and the remembered vector stays.
    if (!DichChuyenNutGiuTam(m_model, dx, dy, dz, m_HSmm)) {
        reject();
        return;
    }
    // The braces fill the record by position, so its fields must stay in the order X, Y, Z.
    m_nho = {dx, dy, dz};
    QDialog::accept();
}

// The vector boxes take two decimals here, against three when moving nodes, so a stored 1.238 is
// shown and used as 1.24.
TFormSaoChepPhanTu::TFormSaoChepPhanTu(Model& model, double HSmm, TDLFormSaoChepPhanTu& nho, QWidget* parent)
    : QDialog(parent), m_model(model), m_HSmm(HSmm), m_nho(nho) {
    setObjectName("TFormSaoChepPhanTu");
    setWindowTitle(QStringLiteral("Sao chép phần tử"));
    m_soLan = oSo(this, "TxtSoLan", 0, false);
    m_x = oSo(this, "TxtX", 2, true);
    m_y = oSo(this, "TxtY", 2, true);
    m_z = oSo(this, "TxtZ", 2, true);
    for (QLineEdit* e : {m_x, m_y, m_z}) attachKeyFilter(e, filterKhongNhapDauPhay());
    auto* top = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Số lần sao chép"), this));
    h->addWidget(m_soLan);
    top->addLayout(h);
    top->addWidget(nhomVecto(this, m_x, m_y, m_z));
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    b.help->hide();
    connect(b.ok, &QPushButton::clicked, this, &TFormSaoChepPhanTu::accept);
    top->addLayout(b.row);
    m_soLan->setText(QString::number(m_nho.TxtSoLan));
    m_x->setText(QString::number(m_nho.TxtX, 'f', 2));
    m_y->setText(QString::number(m_nho.TxtY, 'f', 2));
    m_z->setText(QString::number(m_nho.TxtZ, 'f', 2));
    m_soLan->setFocus();
}

// The count is validated before the vector, so with several wrong entries the user is led through
// them from top to bottom.
void TFormSaoChepPhanTu::accept() {
    int c = 0;
    if (!readWholeNumber(m_soLan->text(), c)) {
        warnAt(m_soLan, GiaTriNhapLoi, true);
        return;
    }
    if (!requireNotNegative(m_soLan, c)) return;
    double vx = 0, vy = 0, vz = 0;
    if (!docVecto(m_x, m_y, m_z, vx, vy, vz, m_HSmm)) return;
    // A copy past a bound is refused at the count, the dialog open; nothing is copied.
    if (const std::string loi = KiemTraGioiHanSaoChep(m_model, c, vx, vy, vz, m_HSmm); !loi.empty()) {
        warnAt(m_soLan, loi + oNhap(m_soLan), true);
        return;
    }
    const KetQuaSaoChep kq = SaoChepThanh(m_model, c, vx, vy, vz, m_HSmm);
    // This refusal closes the dialog, unlike those above: it is not tied to a box, and the
    // selection cannot be changed while the modal dialog is open.
    if (!kq.Loi.empty()) {
        ThongBao(kq.Loi);
        reject();
        return;
    }
    // These are positions in the member array, so they hold only until members are removed or
    // reordered; xoaDoiCuoi, for one, moves the last element into the gap.
    m_thanhMoi = kq.ThanhMoi;
    m_nho = {c, vx, vy, vz};
    QDialog::accept();
}

} // namespace kp::input
