/*
 * Lets the user add or edit one slab section: a name, a thickness and a face offset, with the kind
 * fixed. The constructor shows the entry or the defaults, and accept() checks the boxes in turn,
 * stopping at the first that fails. Only when all pass is a copy written back to the list or
 * appended to it, so the caller sees either a complete section or no change.
 */
#include "app/input/TFormThemTietDienSan.h"

#include "app/input/LengthBounds.h"
#include "app/input/SectionPictures.h"
#include "shared/model/TenGiongNhau.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kp::input {

// An index at or past the end of the list becomes -1, which means an addition here and in
// accept().
TFormThemTietDienSan::TFormThemTietDienSan(std::vector<TTietDienSan>& list, int index, DonViDai unit,
                                           QWidget* parent)
    : QDialog(parent), m_list(list), m_index(index < static_cast<int>(list.size()) ? index : -1), m_unit(unit) {
    setObjectName("TFormThemTietDienSan");
    setWindowTitle(m_index < 0 ? QStringLiteral("Thêm tiết diện sàn") : QStringLiteral("Sửa tiết diện sàn"));
    auto* chung = new QGroupBox(QStringLiteral("Thông số chung"), this);
    auto* g = new QGridLayout(chung);
    auto* anh = new QGroupBox(QStringLiteral("Ảnh minh họa"), this);
    auto* al = new QVBoxLayout(anh);
    auto* hinh = new QLabel(this);
    hinh->setObjectName("Image1");
    showPicture(hinh, "TDSan");
    al->addWidget(hinh);

    m_ten = new QLineEdit(this);
    m_ten->setObjectName("TxtTenTD");
    attachKeyFilter(m_ten, filterLocKyTuTen());
    m_kieu = new QComboBox(this);
    m_kieu->setObjectName("CbKieuTK");
    m_kieu->addItem("SAN");
    // SAN is the only kind and the box is locked; it shows the kind and gives accept() the text to
    // store.
    m_kieu->setEnabled(false);
    m_day = new QLineEdit(this);
    m_day->setObjectName("TxtT2");
    setupLengthBox(m_day, unit, true);
    m_lech = new QLineEdit(this);
    m_lech->setObjectName("Txtd");
    setupLengthBox(m_lech, unit, true);
    const std::pair<const char*, QWidget*> rows[] = {
        {"Tên tiết diện", m_ten}, {"Kiểu thiết kế", m_kieu}, {"Chiều dày (h)", m_day}, {"Căn mặt sàn (d)", m_lech}};
    for (const auto& [label, w] : rows) {
        const int r = g->rowCount();
        g->addWidget(new QLabel(QString::fromUtf8(label), this), r, 0);
        g->addWidget(w, r, 1);
    }
    auto* body = new QHBoxLayout;
    body->addWidget(chung);
    body->addWidget(anh);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormThemTietDienSan::accept);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(b.row);

    // The default thickness is 0.1 m in the project's unit: 100, 10 or 0.10. The offset 0 reads
    // the same in every unit.
    if (m_index < 0) {
        m_day->setText(unit == DonViDai::Mm ? "100" : unit == DonViDai::Cm ? "10" : "0.10");
        m_lech->setText("0");
    } else {
        const TTietDienSan& t = m_list[static_cast<std::size_t>(m_index)];
        m_ten->setText(qs(t.TenTietDien));
        m_day->setText(numberText(t.ChieuDay));
        m_lech->setText(numberText(t.DoLechSan));
        selectItem(m_kieu, qs(t.KieuTK));
    }
    m_ten->setFocus();
}

void TFormThemTietDienSan::accept() {
    const QString ten = m_ten->text();
    if (!requireFilled({{m_ten, "Bạn chưa nhập tên tiết diện"},
                        {m_day, "Bạn chưa nhập chiều dày sàn"},
                        {m_lech, "Bạn chưa nhập căn mặt sàn"}})) {
        return;
    }
    double day = 0, lech = 0;
    if (!readNumber(m_day->text(), day)) {
        warnAt(m_day, GiaTriNhapLoi, true);
        return;
    }
    // Zero and negative values get a message of their own before the range check. Written as a
    // negated comparison, the test would also stop a NaN, for which day <= 0 is false.
    if (!(day > 0)) {
        warnAt(m_day, "Chiều dày sàn không được nhỏ hơn hoặc bằng 0");
        return;
    }
    // A slab is a section: its thickness from 1 mm (a thinner one is 0 once rounded to the model's three
    // decimals) and its offset within a section's size.
    const double HSmm = HSmmCua(m_unit);
    const double lonNhat = metTheoDonVi(kKichThuocLonNhatMet, HSmm);
    if (!readInRange(m_day, metTheoDonVi(MinSectionSizeMetres, HSmm), lonNhat, tenDonViDai(HSmm), day)) return;
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        if (static_cast<int>(i) != m_index && TenGiongNhau(m_list[i].TenTietDien, ss(ten))) {
            warnAt(m_ten, "Tiết diện này đã tồn tại\rVui lòng nhập lại", true);
            return;
        }
    }
    // The offset may go either way, so the same largest size bounds it on both sides. No
    // readNumber() goes before this call: lech gets its value here.
    if (!readInRange(m_lech, -lonNhat, lonNhat, tenDonViDai(HSmm), lech)) return;
    // The copy keeps the fields that have no box here. TenTietDienCu is filled on an addition
    // only, so a rename leaves it as it was.
    TTietDienSan t = m_index >= 0 ? m_list[static_cast<std::size_t>(m_index)] : TTietDienSan{};
    t.TenTietDien = ss(ten);
    if (m_index < 0) t.TenTietDienCu = t.TenTietDien;
    t.KieuTK = ss(m_kieu->currentText());
    t.ChieuDay = day;
    t.DoLechSan = lech;
    if (m_index >= 0) {
        m_list[static_cast<std::size_t>(m_index)] = std::move(t);
    } else {
        m_list.push_back(std::move(t));
    }
    QDialog::accept();
}

} // namespace kp::input
