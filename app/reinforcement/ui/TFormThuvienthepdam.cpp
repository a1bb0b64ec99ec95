/*
 * Runs a single-page dialog that takes the size, forces and materials of a beam section and passes
 * them to a calculation. The constructor lays out the controls with starting values; the material
 * lists come from the database at first show and again whenever a code button is clicked. On the
 * calculate button the controls are copied as text into one record, which feeds both the
 * calculation and the result sheet. The last results stay in the dialog for its caller.
 */
#include "app/reinforcement/ui/TFormThuvienthepdam.h"

#include "app/input/SectionPictures.h"
#include "app/project/SystemDatabase.h"
#include "app/reinforcement/ui/MayTinhThep.h"
#include "app/reinforcement/ui/TFormKetquatinhtoanthepdam.h"
#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"
#include "shared/util/ThongBao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kp {

using input::qs;
using input::ss;

namespace {

// `text` is decoded as UTF-8. The filter decides which keys the box accepts: the force boxes get
// the one that lets a minus sign through, sizes and parameters the stricter one.
QLineEdit* soMoi(QWidget* parent, const char* name, const char* text, input::KeyFilter filter) {
    auto* e = new QLineEdit(QString::fromUtf8(text), parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    input::attachKeyFilter(e, std::move(filter));
    return e;
}

// Without `items` the list starts empty, as the three material lists do until napVatLieu() fills
// them.
QComboBox* danhSach(QWidget* parent, const char* name, const QStringList& items = {}) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    return c;
}

// `form` is an output: it is redirected to the form of the new group, so the caller's next addRow
// calls go there.
QGroupBox* nhom(QWidget* parent, const QString& title, QFormLayout*& form) {
    auto* g = new QGroupBox(title, parent);
    form = new QFormLayout(g);
    return g;
}

} // namespace

// Reads nothing from the database. A caller that needs the material lists before the dialog is
// shown has to call napVatLieu() itself.
TFormThuvienthepdam::TFormThuvienthepdam(std::string heThongFile, input::HelpOpener help, QWidget* parent)
    : QDialog(parent), m_heThong(std::move(heThongFile)) {
    setObjectName("TFormThuvienthepdam");
    setWindowTitle(QStringLiteral("Tính toán thép dầm"));

    // Only the member's name is taken from the default record; the numbers below are written out
    // as text.
    const DuLieuThepDam mau;
    m_ten = new QLineEdit(qs(mau.TenCauKien), this);
    m_ten->setObjectName("TxtTencaukien");
    auto* tenRow = new QFormLayout;
    tenRow->addRow(QStringLiteral("Tên cấu kiện"), m_ten);

    // One pointer serves the groups in turn, so the rows of a group must be added before the next
    // call of nhom().
    QFormLayout* f = nullptr;
    QGroupBox* gNoiLuc = nhom(this, QStringLiteral("Nội lực tính toán"), f);
    m_momen = soMoi(this, "TxtMomen", "34.60", input::filterKhongNhapDauPhay());
    m_lucCat = soMoi(this, "TxtLuccat", "10.00", input::filterKhongNhapDauPhay());
    f->addRow(QStringLiteral("Momen"), m_momen);
    f->addRow(QStringLiteral("Lực cắt"), m_lucCat);

    QGroupBox* gKichThuoc = nhom(this, QStringLiteral("Kích thước tiết diện"), f);
    // The starting numbers go with the units preselected further down: with "m" chosen, 0.22 and
    // 0.70 are a section 0.22 m wide and 0.70 m high.
    m_rong = soMoi(this, "TxtChieurong", "0.22", input::filterKhongNhapDauPhayVaTru());
    m_cao = soMoi(this, "TxtChieucao", "0.70", input::filterKhongNhapDauPhayVaTru());
    f->addRow(QStringLiteral("Chiều rộng"), m_rong);
    f->addRow(QStringLiteral("Chiều cao"), m_cao);

    QGroupBox* gKhoangCach = nhom(this, QStringLiteral("Khoảng cách đến trọng tâm cốt thép"), f);
    // m_a is the distance at the top and m_aPhay the one at the bottom; duLieu() hands them on as
    // aTren and aDuoi.
    m_a = soMoi(this, "Txta", "0.04", input::filterKhongNhapDauPhayVaTru());
    m_aPhay = soMoi(this, "Txtaphay", "0.04", input::filterKhongNhapDauPhayVaTru());
    f->addRow(QStringLiteral("Phía trên"), m_a);
    f->addRow(QStringLiteral("Phía dưới"), m_aPhay);

    QGroupBox* gVatLieu = nhom(this, QStringLiteral("Vật liệu"), f);
    m_betong = danhSach(this, "cbBetong");
    m_thep = danhSach(this, "cbThepchiuluc");
    m_dai = danhSach(this, "cbThepdai");
    f->addRow(QStringLiteral("Bê tông"), m_betong);
    f->addRow(QStringLiteral("Thép chịu lực"), m_thep);
    f->addRow(QStringLiteral("Thép đai"), m_dai);

    QGroupBox* gThongSo = nhom(this, QStringLiteral("Thông số tính toán"), f);
    // The coefficient and the minimum steel content are plain text boxes; the content is typed in
    // percent, so 0.05 means 0.05 %.
    m_heSo = soMoi(this, "TxtHesoBT", "1.00", input::filterKhongNhapDauPhayVaTru());
    m_muyMin = soMoi(this, "TxtMuymin", "0.05", input::filterKhongNhapDauPhayVaTru());
    m_dkDai = danhSach(this, "cbDuongkinhthepdai",
                       {"6", "8", "10", "12", "14", "16", "18", "20", "22", "24", "28", "30", "32"});
    m_soNhanh = danhSach(this, "cbsonhanh", {"2", "3", "4", "5", "6"});
    f->addRow(QStringLiteral("Hệ số ĐK làm việc của BT"), m_heSo);
    f->addRow(QStringLiteral("Hàm lượng tối thiểu (%)"), m_muyMin);
    f->addRow(QStringLiteral("Đường kính thép đai"), m_dkDai);
    f->addRow(QStringLiteral("Số nhánh thép đai"), m_soNhanh);

    auto* gTieuChuan = new QGroupBox(QStringLiteral("Lựa chọn tiêu chuẩn tính"), this);
    // m_tc356 selects the 2012 code and m_tc5574 the 1991 code. The group box as common parent
    // makes them exclude each other.
    m_tc356 = new QRadioButton(QStringLiteral("TCVN 5574-2012"), gTieuChuan);
    m_tc356->setObjectName("RadTC356");
    m_tc356->setChecked(true);
    m_tc5574 = new QRadioButton(QStringLiteral("TCVN 5574-1991"), gTieuChuan);
    m_tc5574->setObjectName("RadTC5574");
    auto* lt = new QHBoxLayout(gTieuChuan);
    lt->addWidget(m_tc356);
    lt->addWidget(m_tc5574);

    QGroupBox* gDonVi = nhom(this, QStringLiteral("Lựa chọn đơn vị tính"), f);
    m_dvLuc = danhSach(this, "cbdvluc", {"KN", "N", QStringLiteral("Tấn"), "KG"});
    // Item 2 is "Tấn". No signal is connected to the unit lists, so a new unit leaves the typed
    // numbers as they are and gives them another meaning.
    m_dvLuc->setCurrentIndex(2);
    m_dvDai = danhSach(this, "cbdvdai", {"m", "cm", "mm"});
    f->addRow(QStringLiteral("Đơn vị lực "), m_dvLuc);
    f->addRow(QStringLiteral("Đơn vị dài "), m_dvDai);

    auto* hinh = new QLabel(this);
    hinh->setObjectName("ImgTietDien");
    input::showPicture(hinh, QStringLiteral("TDDamCN_KLT"));
    hinh->setAlignment(Qt::AlignCenter);

    const input::DialogButtons b =
        input::makeButtons(this, "BtnTinh", "BitBtn1", "Cmdtrogiup", "Menu_Tien_ich.htm", help);
    b.ok->setText(QStringLiteral("Tính thé&p"));
    connect(b.ok, &QPushButton::clicked, this, [this] { btnTinhClick(); });
    // `clicked` is not sent by setChecked(), so the initial check above triggers no load;
    // showEvent does the first one.
    connect(m_tc356, &QRadioButton::clicked, this, [this] { napVatLieu(TieuChuanTinh::TCVN2012); });
    connect(m_tc5574, &QRadioButton::clicked, this, [this] { napVatLieu(TieuChuanTinh::TCVN1991); });

    auto* trai = new QVBoxLayout;
    trai->addWidget(gNoiLuc);
    trai->addWidget(gKichThuoc);
    trai->addWidget(gKhoangCach);
    trai->addStretch(1);
    auto* giua = new QVBoxLayout;
    giua->addWidget(gVatLieu);
    giua->addWidget(gThongSo);
    giua->addStretch(1);
    auto* phai = new QVBoxLayout;
    phai->addWidget(hinh);
    phai->addWidget(gTieuChuan);
    phai->addWidget(gDonVi);
    phai->addStretch(1);
    auto* cot = new QHBoxLayout;
    cot->addLayout(trai);
    cot->addLayout(giua);
    cot->addLayout(phai);
    auto* l = new QVBoxLayout(this);
    l->addLayout(tenRow);
    l->addLayout(cot);
    l->addLayout(b.row);
}

// The first show loads the materials. Without the flag each later show would load them again and
// put the selection back to the preselected items.
void TFormThuvienthepdam::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_daHien) return;
    m_daHien = true;
    // Follows the button that is checked now and not a fixed code, so the lists and the code
    // reported by duLieu() agree.
    napVatLieu(m_tc356->isChecked() ? TieuChuanTinh::TCVN2012 : TieuChuanTinh::TCVN1991);
}

// The preselected items, counted from 1 by the form: concrete 4 (TCVN 2012) or 2, steel 2, stirrups 1.
void TFormThuvienthepdam::napVatLieu(TieuChuanTinh tc) {
    // The indices here count from 0: 3 is the fourth concrete of the 2012 list, 1 the second
    // concrete of the 1991 list or the second steel, and 0 the first stirrup steel.
    napHopVatLieu(m_heThong, tc, m_betong, m_thep, m_dai, {tc == TieuChuanTinh::TCVN2012 ? 3 : 1, 1, 0});
}

// Copies without checking or converting, so an empty or malformed box reaches the calculation as
// it stands. Materials are identified by their displayed names, which makes the texts in the lists
// part of the input.
DuLieuThepDam TFormThuvienthepdam::duLieu() const {
    DuLieuThepDam du;
    du.TenCauKien = ss(m_ten->text());
    du.Momen = ss(m_momen->text());
    du.LucCat = ss(m_lucCat->text());
    du.ChieuRong = ss(m_rong->text());
    du.ChieuCao = ss(m_cao->text());
    du.aTren = ss(m_a->text());
    du.aDuoi = ss(m_aPhay->text());
    du.BeTong = ss(m_betong->currentText());
    du.ThepChiuLuc = ss(m_thep->currentText());
    du.ThepDai = ss(m_dai->currentText());
    du.HeSoBT = ss(m_heSo->text());
    du.MuyMin = ss(m_muyMin->text());
    du.DuongKinhDai = ss(m_dkDai->currentText());
    du.SoNhanh = ss(m_soNhanh->currentText());
    du.tieuChuan = m_tc356->isChecked() ? TieuChuanTinh::TCVN2012 : TieuChuanTinh::TCVN1991;
    // The position in the list is the unit's code: 0 to 3 for force, 0 to 2 for length. The names
    // below go with it as text.
    du.dvLuc = m_dvLuc->currentIndex();
    du.dvDai = m_dvDai->currentIndex();
    du.tenDvLuc = ss(m_dvLuc->currentText());
    du.tenDvDai = ss(m_dvDai->currentText());
    return du;
}

// Public, so it can also be run without the button. m_kq is written by the calculation and read by
// the sheet, and it keeps its content after the sheet closes.
void TFormThuvienthepdam::btnTinhClick() {
    const DuLieuThepDam du = duLieu();
    LoiTinhToan loi;
    // On failure `loi` carries what went wrong; it is reported on this dialog and no sheet is
    // opened.
    if (!TinhThepDam(m_heThong, du, m_kq, loi)) {
        baoLoiTinh(this, loi);
        return;
    }
    TFormKetquatinhtoanthepdam sheet(du, m_kq, this);
    sheet.exec();
}

} // namespace kp
