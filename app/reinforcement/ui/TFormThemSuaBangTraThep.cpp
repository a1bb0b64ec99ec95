/*
 * Collects one row of a bar table: a diameter, a weight per metre and nine cross-section areas,
 * for one to nine bars. The constructor builds the controls and, when given an existing row, fills
 * them from its texts. A pair of radio buttons decides whether the areas come from a single-bar
 * area or from nine separate boxes, and the same choice decides which boxes are enabled and which
 * are read on OK. Input stays as text until OK, where it is parsed and checked field by field; the
 * result member is set only after every check has passed, just before the dialog is accepted.
 */
#include "app/reinforcement/ui/TFormThemSuaBangTraThep.h"

#include "app/input/DialogConventions.h"
#include "shared/util/ThongBao.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kp {

using input::warnAt;

// `suaTu` selects the title and the prefill, while `duongKinhCu` is only stored, for the duplicate
// check made on OK.
TFormThemSuaBangTraThep::TFormThemSuaBangTraThep(std::string heThongFile, std::optional<std::array<QString, 11>> suaTu,
                                                 std::optional<int> duongKinhCu, QWidget* parent)
    : QDialog(parent), m_heThong(std::move(heThongFile)), m_duongKinhCu(duongKinhCu) {
    setObjectName("TFormThemSuaBangTraThep");
    setWindowTitle(suaTu ? QStringLiteral("Sửa thép trong bảng tra") : QStringLiteral("Thêm thép vào bảng tra"));

    auto* chung = new QGroupBox(QStringLiteral("Thông số chung"), this);
    auto* fc = new QFormLayout(chung);
    m_duongKinh = new QLineEdit(QStringLiteral("0"), chung);
    m_duongKinh->setObjectName("TxtDuongKinh");
    input::attachKeyFilter(m_duongKinh, input::filterChiNhapSoNguyen());
    m_khoiLuong = new QLineEdit(QStringLiteral("0.00"), chung);
    m_khoiLuong->setObjectName("TxtKhoiLuong");
    input::attachKeyFilter(m_khoiLuong, input::filterKhongNhapDauPhayVaTru());
    fc->addRow(QStringLiteral("Đường kính thép (mm)"), m_duongKinh);
    fc->addRow(QStringLiteral("Khối lượng 1 m dài (Kg/m)"), m_khoiLuong);

    auto* dt = new QGroupBox(QStringLiteral("Diện tích mặt cắt ngang (cm2)"), this);
    auto* gd = new QGridLayout(dt);
    m_tuDong = new QRadioButton(QStringLiteral("Tự động nhân với số thanh"), dt);
    m_tuDong->setObjectName("RadTuDongNhan");
    m_tuDong->setChecked(true);
    m_bangTay = new QRadioButton(QStringLiteral("Nhập bằng tay"), dt);
    m_bangTay->setObjectName("RadNhapBangTay");
    m_motThanh = new QLineEdit(QStringLiteral("0.00"), dt);
    m_motThanh->setObjectName("TxtDTDacTrung");
    input::attachKeyFilter(m_motThanh, input::filterKhongNhapDauPhayVaTru());
    gd->addWidget(m_tuDong, 0, 0, 1, 6);
    auto* lMot = new QLabel(QStringLiteral("Diện tích 1 thanh"), dt);
    lMot->setBuddy(m_motThanh);
    gd->addWidget(lMot, 1, 0, 1, 2);
    gd->addWidget(m_motThanh, 1, 2, 1, 2);
    gd->addWidget(m_bangTay, 2, 0, 1, 6);
    // Three label and box pairs go on each grid row, starting at row 3 under the manual radio
    // button. For i = 4 (five bars) the label lands in row 4, column 2 and the box in column 3.
    for (int i = 0; i < 9; ++i) {
        auto* e = new QLineEdit(QStringLiteral("0.00"), dt);
        e->setObjectName(QStringLiteral("Txt%1").arg(i + 1));
        input::attachKeyFilter(e, input::filterKhongNhapDauPhayVaTru());
        // The box's label is the number of bars alone; a message names it in words.
        e->setAccessibleName(QStringLiteral("Diện tích của %1 thanh").arg(i + 1));
        auto* lb = new QLabel(QString::number(i + 1), dt);
        lb->setBuddy(e);
        gd->addWidget(lb, 3 + i / 3, (i % 3) * 2);
        gd->addWidget(e, 3 + i / 3, (i % 3) * 2 + 1);
        m_dt[static_cast<std::size_t>(i)] = e;
    }

    // The texts are ordered diameter, areas for 1 to 9 bars, weight, so the weight is t[10]. t[1]
    // fills both the single-bar box and the first manual box.
    if (suaTu) {
        const std::array<QString, 11>& t = *suaTu;
        m_duongKinh->setText(t[0]);
        m_khoiLuong->setText(t[10]);
        m_motThanh->setText(t[1]);
        for (int i = 0; i < 9; ++i) m_dt[static_cast<std::size_t>(i)]->setText(t[static_cast<std::size_t>(i + 1)]);
    }

    const input::DialogButtons b = input::makeButtons(this, "Cmddongy", "CmdHuy", "Cmdtrogiup");
    connect(b.ok, &QPushButton::clicked, this, [this] { CmddongyClick(); });
    // One connection is enough: the two radio buttons share a parent and exclude each other, so
    // this one toggles on a change in either direction.
    connect(m_tuDong, &QRadioButton::toggled, this, [this] { apDungCheDo(); });

    auto* l = new QVBoxLayout(this);
    l->addWidget(chung);
    l->addWidget(dt);
    l->addLayout(b.row);
    // The automatic button was checked before its signal was connected, so the initial enabled
    // states have to be set here.
    apDungCheDo();
}

// Only the enabled states change; the disabled boxes keep their texts, so switching modes back and
// forth loses no entry.
void TFormThemSuaBangTraThep::apDungCheDo() {
    const bool tuDong = m_tuDong->isChecked();
    m_motThanh->setEnabled(tuDong);
    for (QLineEdit* e : m_dt) e->setEnabled(!tuDong);
}

// Checks run from top to bottom and stop at the first failure, leaving the dialog open and `m_kq`
// untouched.
void TFormThemSuaBangTraThep::CmddongyClick() {
    DongTraThep d;
    if (!input::readWholeNumber(m_duongKinh->text(), d.DuongKinh))
        return warnAt(m_duongKinh, input::GiaTriNhapLoi, true);
    if (d.DuongKinh <= 0) return warnAt(m_duongKinh, "Đường kính thép không nhỏ hơn hoặc bằng 0", true);
    if (!input::readNumber(m_khoiLuong->text(), d.TrongLuong))
        return warnAt(m_khoiLuong, input::GiaTriNhapLoi, true);
    if (d.TrongLuong <= 0) return warnAt(m_khoiLuong, "Khối lượng thép không nhỏ hơn hoặc bằng 0", true);
    // The whole table, not only the rows a filter shows, has no second row of a diameter.
    bool co = false;
    std::string loi;
    // A failed lookup is reported with its own text and ends the attempt, so `co` is used only
    // after a successful one.
    if (!coDuongKinh(m_heThong, d.DuongKinh, m_duongKinhCu, co, loi)) return ThongBao(loi);
    if (co) return warnAt(m_duongKinh, "Đường kính thép đã tồn tại", true);
    // Only the active mode's boxes are parsed; a bad text left in a disabled box cannot block OK.
    if (m_tuDong->isChecked()) {
        double motThanh = 0;
        if (!input::readNumber(m_motThanh->text(), motThanh)) return warnAt(m_motThanh, input::GiaTriNhapLoi, true);
        if (!input::requireNotNegative(m_motThanh, motThanh)) return;
        d.DT = dienTichTheoSoThanh(motThanh);
    } else {
        for (std::size_t i = 0; i < 9; ++i) {
            // An empty area is a missing value.
            if (m_dt[i]->text().trimmed().isEmpty()) {
                // The marker skips the parsing and the negative check. A box holding 0.00 is
                // different: it is stored as an area of zero.
                d.DT[i] = DienTichThieu;
            } else if (!input::readNumber(m_dt[i]->text(), d.DT[i])) {
                return warnAt(m_dt[i], input::GiaTriNhapLoi, true);
            } else if (!input::requireNotNegative(m_dt[i], d.DT[i])) {
                return;
            }
        }
    }
    m_kq = d;
    accept();
}

} // namespace kp
