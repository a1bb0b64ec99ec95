/*
 * Adds or edits one material: choosing a grade fills in the constants that depend on it, and the
 * user may overwrite them before OK. The constructor decides what to show first, the stored entry,
 * the remembered defaults or the constants of a default grade, and connects the grade box last.
 * accept() reads eight numbers into one array, tests them from simple signs to full ranges, then
 * writes a copy into the list. An addition also updates the remembered defaults.
 */
#include "app/input/TFormThemVatLieu.h"

#include "app/input/LengthBounds.h"

#include "shared/model/TenGiongNhau.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kp::input {

// list and nho are held by reference and written in accept(), so both must outlive the dialog. An
// index past the end counts as an addition.
TFormThemVatLieu::TFormThemVatLieu(std::vector<TVatLieu>& list, int index, const std::string& heThongFile,
                                   const std::string& TCTKDam, TVatLieuMacDinh& nho, QWidget* parent)
    : QDialog(parent), m_list(list), m_index(index < static_cast<int>(list.size()) ? index : -1), m_nho(nho) {
    setObjectName("TFormThemVatLieu");
    setWindowTitle(m_index < 0 ? QStringLiteral("Thêm vật liệu (đơn vị tấn-m)")
                               : QStringLiteral("Sửa vật liệu (đơn vị tấn-m)"));
    auto* chung = new QGroupBox(QStringLiteral("Thông số chung"), this);
    auto* g = new QGridLayout(chung);
    auto* tk = new QGroupBox(QStringLiteral("Thông số thiết kế"), this);
    auto* t = new QGridLayout(tk);
    auto row = [this](QGridLayout* l, const QString& label, QWidget* w, const char* name) {
        w->setObjectName(name);
        const int r = l->rowCount();
        l->addWidget(new QLabel(label, this), r, 0);
        l->addWidget(w, r, 1);
    };
    auto edit = [this] {
        auto* e = new QLineEdit(this);
        attachKeyFilter(e, filterKhongNhapDauPhay());
        return e;
    };
    m_ten = new QLineEdit(this);
    attachKeyFilter(m_ten, filterLocKyTuTen());
    m_kieu = new QComboBox(this);
    m_kieu->addItems({QStringLiteral("Bê tông"), QStringLiteral("Thép")});
    // The kind cannot be changed here: an addition stays on the first entry, concrete, and steel
    // appears only when a stored entry has it. accept() picks its limits by this box.
    m_kieu->setEnabled(false);
    m_loai = new QComboBox(this);
    m_e = edit();
    m_poat = edit();
    m_klr = edit();
    m_tlr = edit();
    m_gianNo = edit();
    m_rn = edit();
    m_rk = edit();
    m_anpha = edit();
    row(g, QStringLiteral("Tên vật liệu"), m_ten, "TxtTenVL");
    row(g, QStringLiteral("Kiểu thiết kế"), m_kieu, "Cbobetong");
    row(g, QStringLiteral("Loại vật liệu"), m_loai, "CboLoaiVL");
    row(g, QStringLiteral("Modul đàn hồi"), m_e, "TxtModulDH");
    row(g, QStringLiteral("Hệ số poát-xông"), m_poat, "TxtHesoPoatxong");
    row(g, QStringLiteral("Khối lượng riêng"), m_klr, "TxtKLRieng");
    row(g, QStringLiteral("Trọng lượng riêng"), m_tlr, "TxtTLRieng");
    row(g, QStringLiteral("Hệ số giãn nở vì nhiệt"), m_gianNo, "TxtHSGianno");
    row(t, QStringLiteral("Cường độ chịu nén Rn "), m_rn, "TxtRn");
    row(t, QStringLiteral("Cường độ chịu kéo Rk"), m_rk, "TxtRk");
    row(t, QStringLiteral("Anpha"), m_anpha, "TxtAnpha");

    auto* top = new QVBoxLayout(this);
    top->addWidget(chung);
    top->addWidget(tk);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormThemVatLieu::accept);
    top->addLayout(b.row);

    // Grades of the design code; without them the box keeps "Bê tông" and "Thép", which fill in nothing.
    const std::string tieuChuan = tieuChuanBang(TCTKDam);
    docMacBeTong(heThongFile, tieuChuan, m_mac);
    if (m_mac.empty()) {
        m_loai->addItems({QStringLiteral("Bê tông"), QStringLiteral("Thép")});
    } else {
        // Same order as m_mac, because CboLoaiVLChange() uses the box position as the index into
        // it.
        for (const MacBeTong& m : m_mac) m_loai->addItem(qs(m.Mac));
    }
    // A position in the grade box, counted from 0. It is clamped to the last entry below: in a
    // list of two, min(3, 1) gives 1.
    const int macDinh = tieuChuan == "TCVN 5574-91" ? 1 : 3;

    // The remembered defaults and a stored material carry the same constants under the same names.
    auto showConstants = [this](const auto& v) {
        auto show = [](QLineEdit* e, double x) { e->setText(numberText(x)); };
        show(m_e, v.E);
        show(m_poat, v.HSPoatxong);
        show(m_klr, v.KLRieng);
        show(m_tlr, v.TLRieng);
        show(m_gianNo, v.HSGianno);
        show(m_rn, v.Rn);
        show(m_rk, v.Rk);
        show(m_anpha, v.Anpha);
    };
    if (m_index < 0) {
        // A remembered position is used only if the box has such an entry. The remembered
        // constants then stay as shown, including values that were typed over the grade's own.
        const bool nhoMac = m_nho.ViTriMac >= 0 && m_nho.ViTriMac < m_loai->count();
        m_loai->setCurrentIndex(nhoMac ? m_nho.ViTriMac : std::min(macDinh, m_loai->count() - 1));
        // Must come before the grade's constants, which then replace E, Rn, Rk and Anpha only; the
        // Poisson ratio, the densities and the thermal expansion stay from m_nho.
        showConstants(m_nho);
        // Before any material was added, the default grade brings its own constants.
        if (!nhoMac) CboLoaiVLChange(m_loai->currentIndex());
    } else {
        const TVatLieu& v = m_list[static_cast<std::size_t>(m_index)];
        m_ten->setText(qs(v.TenVatLieu));
        showConstants(v);
        m_kieu->setCurrentIndex(v.Kieuthietke < m_kieu->count() ? v.Kieuthietke : 0);
        // A grade that the current code does not list is kept as it is stored, unless another is chosen.
        if (selectItem(m_loai, qs(v.LoaiVatLieu)) < 0) {
            if (v.LoaiVatLieu.empty()) {
                m_loai->setCurrentIndex(-1);
            } else {
                // The added entry lies past the end of m_mac, so choosing it fills in nothing:
                // with 5 grades it gets position 5, and CboLoaiVLChange() returns because 5 >= 5.
                m_loai->addItem(qs(v.LoaiVatLieu));
                m_loai->setCurrentIndex(m_loai->count() - 1);
            }
        }
    }
    // Connected after the first choice is made; earlier, selecting a stored grade would replace
    // the entry's own E, Rn, Rk and Anpha with those of the grade table.
    connect(m_loai, &QComboBox::currentIndexChanged, this, &TFormThemVatLieu::CboLoaiVLChange);
    m_ten->setFocus();
}

// Positions without a row in m_mac, such as -1 or the two fallback entries, leave the boxes alone.
void TFormThemVatLieu::CboLoaiVLChange(int position) {
    if (position < 0 || position >= static_cast<int>(m_mac.size())) return;
    const MacBeTong& m = m_mac[static_cast<std::size_t>(position)];
    m_e->setText(numberText(m.E));
    m_rn->setText(numberText(m.Rn));
    m_rk->setText(numberText(m.Rk));
    m_anpha->setText(numberText(m.Anpha));
}

void TFormThemVatLieu::accept() {
    const QString ten = m_ten->text();
    if (ten.isEmpty()) {
        warnAt(m_ten, "Bạn chưa đặt tên cho vật liệu");
        return;
    }
    // Names are unique without regard to letter case, as in every definition list.
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        if (static_cast<int>(i) != m_index && TenGiongNhau(m_list[i].TenVatLieu, ss(ten))) {
            warnAt(m_ten, "Tên vật liệu này đã tồn tại", true);
            return;
        }
    }
    // v and boxes share one order, and the index sets, the range table and the writes below rely
    // on it: 0 E, 1 Poisson ratio, 2 and 3 the densities, 4 thermal expansion, 5 Rn, 6 Rk, 7
    // Anpha. Moving a box means changing all of them together.
    double v[8] = {};
    QLineEdit* boxes[8] = {m_e, m_poat, m_klr, m_tlr, m_gianNo, m_rn, m_rk, m_anpha};
    for (int i = 0; i < 8; ++i) {
        if (!readNumber(boxes[i]->text(), v[i])) {
            warnAt(boxes[i], GiaTriNhapLoi, true);
            return;
        }
        v[i] += 0.0; // a typed -0 is kept as 0
    }
    // The modulus, the strengths and the factor are positive; the densities may be 0 but not negative; the
    // Poisson ratio lies in [0, 0.5).
    for (int i : {0, 5, 6, 7}) {
        if (!requirePositive(boxes[i], v[i])) return;
    }
    for (int i : {2, 3}) {
        if (v[i] < 0) return warnAt(boxes[i], tenTruong(boxes[i]) + " không được âm", true);
    }
    if (v[1] < 0 || v[1] >= 0.5) return warnAt(m_poat, tenTruong(m_poat) + " phải từ 0 đến dưới 0.5", true);
    // Every value within what a material has: the analysis and the design divide by the modulus and the
    // strengths, weigh the members by the unit weight and take ξR from α. The modulus and the strengths lie
    // in the ranges of concrete, or of steel for a steel material.
    const bool thep = m_kieu->currentIndex() == 1;
    // Each row gives an index into v, the lowest and highest accepted value and the unit for the
    // message; the first row that fails is the one reported. The Poisson ratio has no row, having
    // been settled above, and a negative thermal expansion is caught only here, by the lower bound
    // 0.
    const struct {
        int i;
        double tu, den;
        const char* donVi;
    } khoang[] = {{0, thep ? MinSteelModulusTonnesPerSquareMetre : MinConcreteModulusTonnesPerSquareMetre,
                   thep ? MaxSteelModulusTonnesPerSquareMetre : MaxConcreteModulusTonnesPerSquareMetre, "T/m2"},
                  {5, thep ? MinSteelStrengthTonnesPerSquareMetre : MinConcreteRnTonnesPerSquareMetre,
                   thep ? MaxSteelStrengthTonnesPerSquareMetre : MaxConcreteRnTonnesPerSquareMetre, "T/m2"},
                  {6, thep ? MinSteelStrengthTonnesPerSquareMetre : MinConcreteRkTonnesPerSquareMetre,
                   thep ? MaxSteelStrengthTonnesPerSquareMetre : MaxConcreteRkTonnesPerSquareMetre, "T/m2"},
                  {2, 0, MaxUnitWeightTonnesPerCubicMetre, "T/m3"},
                  {3, 0, MaxUnitWeightTonnesPerCubicMetre, "T/m3"},
                  {4, 0, MaxThermalExpansionPerDegree, ""},
                  {7, MinConcreteAlpha, MaxConcreteAlpha, ""}};
    for (const auto& k : khoang) {
        if (v[k.i] >= k.tu && v[k.i] <= k.den) continue;
        return warnAt(boxes[k.i],
                      tenTruong(boxes[k.i]) + " phải từ " + ss(numberText(k.tu)) + " đến " + ss(numberText(k.den)) +
                          (*k.donVi ? std::string(" ") + k.donVi : std::string()),
                      true);
    }
    // Concrete carries far less in tension than in compression; a steel's two strengths may be equal.
    if (thep ? v[6] > v[5] : v[6] >= v[5])
        return warnAt(m_rk,
                      "Cường độ chịu kéo Rk (" + ss(numberText(v[6])) + " T/m2) phải nhỏ hơn " +
                          (thep ? std::string("hoặc bằng ") : std::string()) + "cường độ chịu nén Rn (" +
                          ss(numberText(v[5])) + " T/m2)",
                      true);
    // Fields without a box survive an edit through the copy. TenVatLieuCu is set on an addition
    // only.
    TVatLieu m = m_index >= 0 ? m_list[static_cast<std::size_t>(m_index)] : TVatLieu{};
    m.TenVatLieu = ss(ten);
    if (m_index < 0) m.TenVatLieuCu = m.TenVatLieu;
    m.Kieuthietke = static_cast<std::uint8_t>(std::max(0, m_kieu->currentIndex()));
    m.LoaiVatLieu = ss(m_loai->currentText());
    m.E = v[0];
    m.HSPoatxong = v[1];
    m.KLRieng = v[2];
    m.TLRieng = v[3];
    m.HSGianno = v[4];
    m.Rn = v[5];
    m.Rk = v[6];
    m.Anpha = v[7];
    if (m_index >= 0) {
        m_list[static_cast<std::size_t>(m_index)] = std::move(m);
    } else {
        m_list.push_back(std::move(m));
        // Only an addition updates the defaults. The position and the typed constants are stored
        // together, so that a later addition can open with the same grade and the same values.
        m_nho.ViTriMac = m_loai->currentIndex();
        m_nho.E = v[0];
        m_nho.HSPoatxong = v[1];
        m_nho.KLRieng = v[2];
        m_nho.TLRieng = v[3];
        m_nho.HSGianno = v[4];
        m_nho.Rn = v[5];
        m_nho.Rk = v[6];
        m_nho.Anpha = v[7];
    }
    QDialog::accept();
}

} // namespace kp::input
