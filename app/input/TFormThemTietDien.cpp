/*
 * Builds the dialog that adds or edits one member section and checks it on OK. The constructor
 * fills the boxes from the model and the entry; the design type decides which shapes are on offer,
 * and the shape in turn sets the labels, the width box and the picture. accept() works on a copy
 * and touches the caller's list only after the last check has passed, so a refused input leaves
 * the list as it was.
 */
#include "app/input/TFormThemTietDien.h"

#include "app/input/LengthBounds.h"
#include "app/input/SectionPictures.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ThongBao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kp::input {

// An index at or past the end of the list becomes -1 and means an addition, as any negative one
// does: with 3 entries, index 3 adds. The model and the list are held by reference and must
// outlive the dialog.
TFormThemTietDien::TFormThemTietDien(const Model& model, std::vector<TTietDien>& list, int index, DonViDai unit,
                                     QWidget* parent)
    : QDialog(parent), m_model(model), m_list(list), m_index(index < static_cast<int>(list.size()) ? index : -1),
      m_unit(unit) {
    setObjectName("TFormThemTietDien");
    setWindowTitle(m_index < 0 ? QStringLiteral("Thêm tiết diện") : QStringLiteral("Sửa tiết diện"));
    auto* chung = new QGroupBox(QStringLiteral("Thông số chung"), this);
    auto* g = new QGridLayout(chung);
    auto* chiTiet = new QGroupBox(QStringLiteral("Thông số chi tiết"), this);
    auto* c = new QGridLayout(chiTiet);
    auto* anh = new QGroupBox(QStringLiteral("Ảnh minh họa"), this);
    auto* al = new QVBoxLayout(anh);

    m_ten = new QLineEdit(this);
    m_ten->setObjectName("TxtTenTD");
    m_vatLieu = new QComboBox(this);
    m_vatLieu->setObjectName("CbLoaiVL");
    m_kieuTK = new QComboBox(this);
    m_kieuTK->setObjectName("CbKieuTK");
    m_loaiTD = new QComboBox(this);
    m_loaiTD->setObjectName("CbLoaiTD");
    m_t2 = new QLineEdit(this);
    m_t2->setObjectName("TxtT2");
    m_t3 = new QLineEdit(this);
    m_t3->setObjectName("TxtT3");
    m_lblT2 = new QLabel(QStringLiteral("Chiều rộng (b)"), this);
    m_lblT2->setObjectName("LblT2");
    m_lblT3 = new QLabel(QStringLiteral("Chiều cao (h)"), this);
    m_lblT3->setObjectName("LblT3");
    m_hinh = new QLabel(this);
    m_hinh->setObjectName("Image1");
    m_hinh->setAlignment(Qt::AlignCenter);
    al->addWidget(m_hinh);
    attachKeyFilter(m_ten, filterLocKyTuTen());
    // A typed minus goes in: OK refuses a dimension that is not positive, naming it.
    setupLengthBox(m_t2, unit, true);
    setupLengthBox(m_t3, unit, true);

    g->addWidget(new QLabel(QStringLiteral("Tên tiết diện"), this), 0, 0);
    g->addWidget(m_ten, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Loại vật liệu"), this), 1, 0);
    g->addWidget(m_vatLieu, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Kiểu thiết kế"), this), 2, 0);
    g->addWidget(m_kieuTK, 2, 1);
    c->addWidget(new QLabel(QStringLiteral("Loại tiết diện"), this), 0, 0);
    c->addWidget(m_loaiTD, 0, 1);
    c->addWidget(m_lblT2, 1, 0);
    c->addWidget(m_t2, 1, 1);
    c->addWidget(m_lblT3, 2, 0);
    c->addWidget(m_t3, 2, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(chung);
    left->addWidget(chiTiet);
    left->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(anh);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormThemTietDien::accept);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(b.row);

    for (const TVatLieu& v : m_model.DsVatLieu) m_vatLieu->addItem(qs(v.TenVatLieu));
    for (const TKieuThietKe& k : m_model.DsKieuThietKe) m_kieuTK->addItem(qs(k.TenTK));

    // A new section starts as a 0.22 m square, written in the project's unit: 220, 22 or 0.22.
    if (m_index < 0) {
        const char* dim = unit == DonViDai::Mm ? "220" : unit == DonViDai::Cm ? "22" : "0.22";
        m_t2->setText(dim);
        m_t3->setText(dim);
        m_vatLieu->setCurrentIndex(m_vatLieu->count() > 0 ? 0 : -1);
        m_kieuTK->setCurrentIndex(m_kieuTK->count() > 0 ? 0 : -1);
        CbKieuTKChange();
    } else {
        const TTietDien& t = m_list[static_cast<std::size_t>(m_index)];
        m_ten->setText(qs(t.TenTietDien));
        // The design type goes in before the shape because CbKieuTKChange() rebuilds the shape
        // list from it. A stored type that the project does not have leaves the box without a
        // choice, not on the first entry.
        if (selectItem(m_kieuTK, qs(t.Kieuthietke)) < 0) m_kieuTK->setCurrentIndex(-1);
        CbKieuTKChange();
        // A stored shape beyond the list is passed over: for a circle (1) under a beam type the
        // count is 1, 1 < 1 fails, and the rectangle chosen by CbKieuTKChange() stays.
        if (t.LoaiTietDien < m_loaiTD->count()) m_loaiTD->setCurrentIndex(t.LoaiTietDien);
        CbLoaiTDChange();
        if (selectItem(m_vatLieu, qs(t.LoaiVatLieu)) < 0) m_vatLieu->setCurrentIndex(-1);
        m_t2->setText(numberText(t.Chieurong));
        m_t3->setText(numberText(t.Chieucao));
    }
    // Connected only after the boxes are filled, which is why the constructor calls both handlers
    // itself.
    connect(m_kieuTK, &QComboBox::currentIndexChanged, this, &TFormThemTietDien::CbKieuTKChange);
    connect(m_loaiTD, &QComboBox::currentIndexChanged, this, &TFormThemTietDien::CbLoaiTDChange);
    m_ten->setFocus();
}

bool TFormThemTietDien::coTheMo(const Model& model) {
    if (model.DsKieuThietKe.empty()) {
        ThongBao("Công trình chưa có kiểu thiết kế nào.\rHãy định nghĩa kiểu thiết kế trước khi định nghĩa tiết diện");
        return false;
    }
    if (model.DsVatLieu.empty()) {
        ThongBao("Công trình chưa có vật liệu nào.\rHãy định nghĩa vật liệu trước khi định nghĩa tiết diện");
        return false;
    }
    return true;
}

// Looks the chosen name up among the project's types and tests the KieuTK code, not the name. With
// no match the answer is false, so the callers go on as for a column type.
bool TFormThemTietDien::kieuDam() const {
    const std::string ten = ss(m_kieuTK->currentText());
    for (const TKieuThietKe& k : m_model.DsKieuThietKe) {
        if (TenGiongNhau(k.TenTK, ten) && k.KieuTK == "DAM") return true;
    }
    return false;
}

void TFormThemTietDien::CbKieuTKChange() {
    // Clearing and refilling the box would otherwise run CbLoaiTDChange() on a half-built list.
    // The direct call at the end is not held back by the blocker and refreshes the labels and the
    // picture once.
    const QSignalBlocker block(m_loaiTD);
    m_loaiTD->clear();
    const std::string ten = ss(m_kieuTK->currentText());
    for (const TKieuThietKe& k : m_model.DsKieuThietKe) {
        if (!TenGiongNhau(k.TenTK, ten)) continue;
        m_loaiTD->addItem(QStringLiteral("Chữ nhật"));
        if (k.KieuTK != "DAM") m_loaiTD->addItem(QStringLiteral("Tròn"));
    }
    m_loaiTD->setCurrentIndex(m_loaiTD->count() > 0 ? 0 : -1);
    CbLoaiTDChange();
}

void TFormThemTietDien::CbLoaiTDChange() {
    const int shape = m_loaiTD->currentIndex();
    const bool dam = kieuDam();
    if (dam && shape != 0) return; // a beam type offers only the rectangle
    // Index 0 is the rectangle and 1 the circle; -1, from an empty shape list, counts as not
    // circular, so the width box stays enabled.
    const bool tron = !dam && shape > 0;
    m_lblT2->setText(QStringLiteral("Chiều rộng (b)"));
    m_lblT2->setEnabled(!tron);
    m_t2->setEnabled(!tron);
    m_lblT3->setText(tron ? QStringLiteral("Đường kính (D)") : QStringLiteral("Chiều cao (h)"));
    showPicture(m_hinh, dam ? "TDDamCN_KLT" : tron ? "TDT" : "TDCotCN");
}

void TFormThemTietDien::accept() {
    const QString ten = m_ten->text();
    if (!requireFilled({{m_ten, "Hãy nhập tên tiết diện"},
                        {m_t2, "Hãy nhập chiều rộng của tiết diện"},
                        {m_t3, "Hãy nhập chiều cao của tiết diện"}})) {
        return;
    }
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        if (static_cast<int>(i) != m_index && TenGiongNhau(m_list[i].TenTietDien, ss(ten))) {
            warnAt(m_ten, "Tên tiết diện này đã tồn tại\rHãy đặt tên khác", true);
            return;
        }
    }
    double b = 0, h = 0;
    if (!readNumber(m_t2->text(), b)) {
        warnAt(m_t2, GiaTriNhapLoi, true);
        return;
    }
    if (!readNumber(m_t3->text(), h)) {
        warnAt(m_t3, GiaTriNhapLoi, true);
        return;
    }
    if (!requirePositive(m_t2, b) || !requirePositive(m_t3, h)) return;
    // The bounds are defined in metres, while b and h are compared and stored in the project's
    // unit, so the bounds are converted and not the input.
    const double HSmm = HSmmCua(m_unit);
    const double lonNhat = metTheoDonVi(kKichThuocLonNhatMet, HSmm);
    // From a millimetre (a smaller size is 0 once rounded to the model's three decimals) to a section's
    // largest size.
    const double nhoNhat = metTheoDonVi(MinSectionSizeMetres, HSmm);
    for (QLineEdit* e : {m_t2, m_t3}) {
        const double v = e == m_t2 ? b : h;
        if (v >= nhoNhat && v <= lonNhat) continue;
        warnAt(e, ngoaiKhoang(tenTruong(e), nhoNhat, lonNhat, tenDonViDai(HSmm)), true);
        return;
    }
    // Starting from the stored entry keeps the fields that this dialog does not show; an addition
    // starts from defaults. TenTietDienCu is set on an addition only, so a rename leaves it as it
    // was.
    TTietDien t = m_index >= 0 ? m_list[static_cast<std::size_t>(m_index)] : TTietDien{};
    t.GiangMong = false;
    t.TenTietDien = ss(ten);
    if (m_index < 0) t.TenTietDienCu = t.TenTietDien;
    // With no shape chosen the index is -1, which would become 255 in the unsigned byte; max turns
    // it into 0. Shape and design type are set before the width, since LaTietDienTron(t) below
    // judges the record as filled so far.
    t.LoaiTietDien = static_cast<std::uint8_t>(std::max(0, m_loaiTD->currentIndex()));
    t.LoaiVatLieu = ss(m_vatLieu->currentText());
    t.Kieuthietke = ss(m_kieuTK->currentText());
    // A circle has one size, its diameter (the height's box): the width keeps it too, so that no reader finds
    // a second size there.
    t.Chieurong = LaTietDienTron(t) ? h : b;
    t.Chieucao = h;
    if (m_index >= 0) {
        m_list[static_cast<std::size_t>(m_index)] = std::move(t);
    } else {
        m_list.push_back(std::move(t));
    }
    QDialog::accept();
}

} // namespace kp::input
