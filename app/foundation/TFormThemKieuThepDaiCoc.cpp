/*
 * Runs the entry form for one pile-cap reinforcement type, from building the controls to handing
 * back a finished record. The constructor lays the form out and passes the starting values to
 * hienThi; accept takes the same NhapKieuThepDai structure the other way, from the boxes through
 * the checks to taoKieuThepDai. The list m_nhomTren, filled while the form is built, lets
 * ChkThepTrenClick grey the top group as one. The result is stored only after the last check, so
 * banGhi() has meaning once the dialog has closed as accepted.
 */
#include "app/foundation/TFormThemKieuThepDaiCoc.h"

#include "app/foundation/FoundationPictures.h"
#include "app/foundation/TFormThemDNMongDon.h"
#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "shared/model/TenGiongNhau.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kp::foundation {

using namespace kp::input;

namespace {

// A spacing box of whole millimetres: digits only, an empty text becoming "0" when left.
QComboBox* hopKhoangCachNguyen(QWidget* parent, const char* name) {
    QComboBox* c = hopKhoangCach(parent, name);
    attachKeyFilter(c, filterChiNhapSoNguyen());
    // The box is the context object of its own handler, so the connection ends with the box. The 0
    // put into an emptied box is still refused by accept, which wants a spacing above zero.
    QObject::connect(c->lineEdit(), &QLineEdit::editingFinished, c, [c] {
        if (c->currentText().isEmpty()) c->setCurrentText("0");
    });
    return c;
}

} // namespace

// The top group's widgets must be in m_nhomTren before hienThi runs near the end, because hienThi
// finishes by enabling or greying that group.
TFormThemKieuThepDaiCoc::TFormThemKieuThepDaiCoc(const std::optional<TKieuThepDai>& goc, std::vector<std::string> tenKhac,
                                                 bool danhSachRong, const std::string& DVMoiDai, QWidget* parent)
    : QDialog(parent), m_goc(goc), m_tenKhac(std::move(tenKhac)), m_danhSachRong(danhSachRong), m_donVi(DVMoiDai) {
    setObjectName("TFormThemKieuThepDaiCoc");
    setWindowTitle(goc ? QStringLiteral("Sửa kiểu thép đài") : QStringLiteral("Thêm định nghĩa kiểu thép đài cọc"));

    auto* nameRow = new QHBoxLayout;
    auto* lblTen = new QLabel(QStringLiteral("Tên kiểu thép đài cọc"), this);
    m_ten = new QLineEdit(this);
    m_ten->setObjectName("TxtTenKieuThep");
    m_ten->setPlaceholderText(QStringLiteral("Nhập tên kiểu thép đài tại đây"));
    attachKeyFilter(m_ten, filterLocKyTuTen());
    lblTen->setBuddy(m_ten);
    nameRow->addWidget(lblTen);
    nameRow->addWidget(m_ten);

    auto* khai = new QGroupBox(QStringLiteral("Khai báo thép đài cọc"), this);
    auto* kl = new QVBoxLayout(khai);
    auto* duoi = new QGroupBox(QStringLiteral("Thép dưới"), this);
    auto* dl = new QGridLayout(duoi);
    m_dkXDuoi = hopDuongKinh(this, "CbDKXDuoi");
    m_dkYDuoi = hopDuongKinh(this, "CbDKYDuoi");
    m_kcXDuoi = hopKhoangCachNguyen(this, "CbKCXDuoi");
    m_kcYDuoi = hopKhoangCachNguyen(this, "CbKCYDuoi");
    dl->addWidget(new QLabel(QStringLiteral("Phương X"), this), 0, 1);
    dl->addWidget(new QLabel(QStringLiteral("Phương Y"), this), 0, 2);
    dl->addWidget(new QLabel(QStringLiteral("Đường kính thép"), this), 1, 0);
    dl->addWidget(m_dkXDuoi, 1, 1);
    dl->addWidget(m_dkYDuoi, 1, 2);
    dl->addWidget(new QLabel(QStringLiteral("Khoảng cách thép"), this), 2, 0);
    dl->addWidget(m_kcXDuoi, 2, 1);
    dl->addWidget(m_kcYDuoi, 2, 2);
    kl->addWidget(duoi);

    m_tren = new QCheckBox(QStringLiteral("Thép trên"), this);
    m_tren->setObjectName("ChkThepTren");
    kl->addWidget(m_tren);
    auto* tren = new QGroupBox(this);
    auto* tl = new QGridLayout(tren);
    m_dkXTren = hopDuongKinh(this, "CbDKXTren");
    m_dkYTren = hopDuongKinh(this, "CbDKYTren");
    m_kcXTren = hopKhoangCachNguyen(this, "CbKCXTren");
    m_kcYTren = hopKhoangCachNguyen(this, "CbKCYTren");
    m_dkSuon = hopDuongKinh(this, "CbDKThepSuon");
    m_kcSuon = hopKhoangCachNguyen(this, "CbKCThepSuon");
    m_dkChong = hopDuongKinh(this, "CbDKThepChong");
    m_kcChong = hopKhoangCachNguyen(this, "CbKCThepChong");
    // Makes a caption and enters it in m_nhomTren, so it greys together with the boxes. The row
    // captions created directly with new QLabel are not entered and stay enabled.
    auto label = [this](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        m_nhomTren.push_back(l);
        return l;
    };
    tl->addWidget(label("Phương X"), 0, 1);
    tl->addWidget(label("Phương Y"), 0, 2);
    tl->addWidget(new QLabel(QStringLiteral("Đường kính thép"), this), 1, 0);
    tl->addWidget(m_dkXTren, 1, 1);
    tl->addWidget(m_dkYTren, 1, 2);
    tl->addWidget(new QLabel(QStringLiteral("Khoảng cách thép"), this), 2, 0);
    tl->addWidget(m_kcXTren, 2, 1);
    tl->addWidget(m_kcYTren, 2, 2);
    tl->addWidget(new QLabel(QStringLiteral("Thép gia cường sườn"), this), 3, 0);
    tl->addWidget(label("Đường kính"), 3, 1);
    tl->addWidget(m_dkSuon, 3, 2);
    tl->addWidget(label("Kh. cách"), 3, 3);
    tl->addWidget(m_kcSuon, 3, 4);
    tl->addWidget(new QLabel(QStringLiteral("Thép chống"), this), 4, 0);
    tl->addWidget(label("Đường kính"), 4, 1);
    tl->addWidget(m_dkChong, 4, 2);
    tl->addWidget(label("Kh. cách"), 4, 3);
    tl->addWidget(m_kcChong, 4, 4);
    // The spacing boxes share their row's label; the name a message gives says which of them it is.
    const std::pair<QComboBox*, const char*> tenKC[] = {
        {m_kcXDuoi, "Khoảng cách thép dưới phương X"}, {m_kcYDuoi, "Khoảng cách thép dưới phương Y"},
        {m_kcXTren, "Khoảng cách thép trên phương X"}, {m_kcYTren, "Khoảng cách thép trên phương Y"},
        {m_kcSuon, "Khoảng cách thép gia cường sườn"}, {m_kcChong, "Khoảng cách thép chống"}};
    // The name goes on both the combo and its inner line edit because accept hands the combo to
    // warnAt and oNhap but the line edit to readInRange.
    for (const auto& [box, ten] : tenKC) {
        box->setAccessibleName(QString::fromUtf8(ten));
        box->lineEdit()->setAccessibleName(QString::fromUtf8(ten));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_dkXTren, m_dkYTren, m_kcXTren, m_kcYTren, m_dkSuon, m_kcSuon,
                                                      m_dkChong, m_kcChong}) {
        m_nhomTren.push_back(w);
    }
    kl->addWidget(tren);

    auto* body = new QVBoxLayout;
    body->addLayout(nameRow);
    body->addWidget(khai);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormThemKieuThepDaiCoc::accept);
    // The explanatory picture beside the entries, boxed as the footing dialogs box theirs.
    auto* chinh = new QHBoxLayout;
    chinh->addLayout(body);
    chinh->addWidget(khungHinhMong(this, "ThepDaiCoc"), 0, Qt::AlignTop);
    auto* top = new QVBoxLayout(this);
    top->addLayout(chinh);
    top->addLayout(b.row);
    // The dialog keeps to its layout's size hint and cannot be resized by the user.
    top->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_tren, &QCheckBox::toggled, this, &TFormThemKieuThepDaiCoc::ChkThepTrenClick);

    // Editing starts from the record as kieuThepDaiCua gives it for the project's length unit,
    // adding from a default-constructed NhapKieuThepDai, so both cases go through the same display
    // code.
    hienThi(goc ? kieuThepDaiCua(*goc, DVMoiDai) : NhapKieuThepDai{});
    m_ten->setFocus();
}

void TFormThemKieuThepDaiCoc::hienThi(const NhapKieuThepDai& n) {
    m_ten->setText(qs(n.Ten));
    // Diameters are found in the list by their text, so 16 looks for "16". One that the list lacks
    // gives index -1, which leaves the combo without a choice.
    const auto dk = [](QComboBox* c, int v) { c->setCurrentIndex(c->findText(QString::number(v))); };
    // Spacings are written into the edit field, so a value the drop-down list does not offer is
    // still shown.
    const auto kc = [](QComboBox* c, double v) { c->setCurrentText(numberText(v)); };
    dk(m_dkXDuoi, n.DKPXDuoi);
    dk(m_dkYDuoi, n.DKPYDuoi);
    kc(m_kcXDuoi, n.KCPXDuoi);
    kc(m_kcYDuoi, n.KCPYDuoi);
    dk(m_dkXTren, n.DKPXTren);
    dk(m_dkYTren, n.DKPYTren);
    kc(m_kcXTren, n.KCPXTren);
    kc(m_kcYTren, n.KCPYTren);
    dk(m_dkSuon, n.DKGiaCuong);
    kc(m_kcSuon, n.KCGiaCuong);
    dk(m_dkChong, n.DKChong);
    kc(m_kcChong, n.KCChong);
    m_tren->setChecked(n.ThepTren);
    // setChecked emits toggled only when the state changes. A new check box is unticked, so for a
    // type without top bars no signal comes and the group would stay enabled without this call.
    ChkThepTrenClick();
}

// Greying leaves the values in the boxes, so unticking and ticking again loses nothing that was
// typed.
void TFormThemKieuThepDaiCoc::ChkThepTrenClick() {
    for (QWidget* w : m_nhomTren) w->setEnabled(m_tren->isChecked());
}

// Each failed check returns before QDialog::accept, which leaves the dialog open and m_banGhi as
// it was. Spacings are checked first, the name last, and only the first fault is reported.
void TFormThemKieuThepDaiCoc::accept() {
    NhapKieuThepDai n;
    n.Ten = ss(m_ten->text());
    // Pairs each spacing box with the field it fills. The array order is also the order of the
    // checks, so with faults in several boxes the bottom X spacing is named before the others.
    const std::pair<QComboBox*, double*> spacings[] = {{m_kcXDuoi, &n.KCPXDuoi}, {m_kcYDuoi, &n.KCPYDuoi},
                                                       {m_kcXTren, &n.KCPXTren}, {m_kcYTren, &n.KCPYTren},
                                                       {m_kcSuon, &n.KCGiaCuong}, {m_kcChong, &n.KCChong}};
    for (const auto& [box, out] : spacings) {
        const QString t = box->currentText().trimmed();
        // An empty text skips the number parse and is set to 0 below, so it gets the message about
        // spacings at or below zero; a text readNumber cannot parse gets the general one for a bad
        // value.
        if (!t.isEmpty() && !readNumber(t, *out)) {
            warnAt(box, GiaTriNhapLoi, true);
            return;
        }
        if (t.isEmpty()) *out = 0;
        // A value above zero but under the smallest bar spacing passes here and is left to the
        // range check that follows.
        if (*out <= 0) {
            warnAt(box,
                   std::string(box == m_kcSuon
                                   ? "Khoảng cách thép sườn không được nhỏ hơn hoặc bằng 0\rVui lòng nhập lại"
                                   : "Khoảng cách thép không được nhỏ hơn hoặc bằng 0\rVui lòng nhập lại") +
                       oNhap(box),
                   true);
            return;
        }
        // From the program's smallest spacing of bars up to a section's size, in millimetres.
        if (!readInRange(box->lineEdit(), MinBarSpacingMetres * 1000, MaxSectionSizeMetres * 1000, "mm", *out))
            return;
    }
    // The picked text is the diameter itself, so "20" becomes 20. The top values go into n beside
    // the tick in ThepTren and are not dropped when it is off.
    n.DKPXDuoi = m_dkXDuoi->currentText().toInt();
    n.DKPYDuoi = m_dkYDuoi->currentText().toInt();
    n.ThepTren = m_tren->isChecked();
    n.DKPXTren = m_dkXTren->currentText().toInt();
    n.DKPYTren = m_dkYTren->currentText().toInt();
    n.DKGiaCuong = m_dkSuon->currentText().toInt();
    n.DKChong = m_dkChong->currentText().toInt();
    // With no line in the list there is no name to clash with. Otherwise TenGiongNhau decides
    // which names count as the same.
    if (!m_danhSachRong) {
        for (const std::string& t : m_tenKhac) {
            if (TenGiongNhau(t, n.Ten)) {
                warnAt(m_ten, "Tên kiểu thép đài đã tồn tại\rVui lòng nhập lại tên khác", true);
                return;
            }
        }
    }
    // When editing, taoKieuThepDai also receives the original record; when adding, a
    // default-constructed one takes its place. m_banGhi must be set before QDialog::accept ends
    // the dialog, because the caller reads it afterwards.
    m_banGhi = taoKieuThepDai(n, m_donVi, m_goc.value_or(TKieuThepDai{}));
    QDialog::accept();
}

} // namespace kp::foundation
