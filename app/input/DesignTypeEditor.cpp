/*
 * Edits one member design type, for a column or a beam, in a modal dialog over a list owned by the
 * caller. The constructor builds the boxes with defaults, fills the steel groups from the system
 * database, and then shows the existing entry if the index names one. Choosing an end restraint
 * drives the column's factor box through applyEndRestraint(). On OK, accept() checks and converts
 * the whole form before it replaces or appends the entry, so a refused or cancelled dialog leaves
 * the list as it was.
 */
#include "app/input/DesignTypeEditor.h"

#include "app/input/HeThongTables.h"
#include "app/input/LengthBounds.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ChuoiSo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace kp::input {

namespace {

// Keeps three decimals by scaling: 2.50049 becomes 2500.49, rounds to 2500 and returns 2.5.
double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, bool editable) {
    auto* b = new QComboBox(parent);
    b->setObjectName(name);
    b->setEditable(editable);
    b->addItems(items);
    return b;
}

QLineEdit* edit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// Shows `text` in `box`: the equal item when there is one; otherwise the text itself, typed into an
// editable box or added as an item of a pick list, so that confirming the entry keeps what it held.
void showInCombo(QComboBox* box, const QString& text) {
    if (selectItem(box, text) >= 0) return;
    if (box->isEditable()) {
        box->setEditText(text);
    } else if (!text.isEmpty()) {
        box->addItem(text);
        box->setCurrentIndex(box->count() - 1);
    }
}

const QStringList kDuongKinh = {"12", "14", "16", "18", "20", "22", "25", "28", "30", "32", "36", "40"};
const QStringList kDuongKinhDai = {"6", "8", "10", "12", "14", "16"};

} // namespace

QString format00(double value) {
    std::string s = SoSangChuoi(3, round3(value));
    // Drops at most one trailing zero, so a text "0.900" would become "0.90"; the length test
    // keeps a lone "0" from turning into an empty text.
    if (s.size() > 1 && s.back() == '0') s.pop_back();
    return qs(s);
}

DesignTypeEditor::DesignTypeEditor(bool cot, std::vector<TKieuThietKe>& list, int index,
                                   const std::string& heThongFile, const std::string& tieuChuan,
                                   const HelpOpener& help, QWidget* parent)
    : QDialog(parent), m_cot(cot), m_list(list), m_index(index) {
    build(help);
    // The groups must be loaded before showEntry(), which looks for the stored group names among
    // these items; loading later would clear the selection again.
    fillSteelGroups(heThongFile, tieuChuan);
    const bool adding = m_index < 0 || m_index >= static_cast<int>(m_list.size());
    if (adding) {
        // Every index outside the list becomes -1, the value accept() tests to append instead of
        // overwrite. With three entries, 3 and -1 both mean a new one.
        m_index = -1;
        setWindowTitle(m_cot ? QStringLiteral("Định nghĩa thiết kế cột") : QStringLiteral("Định nghĩa thiết kế dầm"));
    } else {
        setWindowTitle(m_cot ? QStringLiteral("Sửa thiết kế cột") : QStringLiteral("Sửa thiết kế dầm"));
        showEntry(m_list[static_cast<std::size_t>(m_index)]);
    }
    if (m_kieuLK) {
        // Connected only after the boxes are filled, so from here on the slot answers later
        // changes; showEntry() calls applyEndRestraint() itself.
        connect(m_kieuLK, &QComboBox::currentIndexChanged, this, [this] { applyEndRestraint(); });
    }
    m_ten->setFocus();
}

void DesignTypeEditor::build(const HelpOpener& help) {
    setObjectName(m_cot ? "TFormColdesign" : "TFormBeamDesign");
    auto* general = new QGroupBox(QStringLiteral("Thông số chung"), this);
    auto* g = new QGridLayout(general);
    auto* steel = new QGroupBox(QStringLiteral("Thông số cốt thép"), this);
    auto* s = new QGridLayout(steel);
    auto row = [](QGridLayout* l, const QString& label, QWidget* w) {
        const int r = l->rowCount();
        l->addWidget(new QLabel(label), r, 0);
        l->addWidget(w, r, 1);
    };

    m_ten = edit(this, "TxtTenTK");
    attachKeyFilter(m_ten, filterLocKyTuTen());
    m_hsdklv = edit(this, "TxtHSDKLV");
    attachKeyFilter(m_hsdklv, filterChiNhapSoThuc());
    m_muymin = combo(this, "CboMuymin", {}, true);
    attachKeyFilter(m_muymin, filterChiNhapSoThucCombo());
    m_kcTam = edit(this, "TxtKCtamCT");
    attachKeyFilter(m_kcTam, filterChiNhapSoThuc());
    m_bv = edit(this, "TxtBV");
    attachKeyFilter(m_bv, filterChiNhapSoThuc());
    row(g, QStringLiteral("Tên kiểu thiết kế"), m_ten);
    row(g, QStringLiteral("Hệ số ĐK làm việc của BT"), m_hsdklv);
    row(g, m_cot ? QStringLiteral("H. lượng thép tối thiểu(%)") : QStringLiteral("H.lượng thép tối thiểu (%)"),
        m_muymin);
    row(g, QStringLiteral("KC đến tâm CT (cm)"), m_kcTam);
    row(g, m_cot ? QStringLiteral("Chiều dày lớp BV (cm)") : QStringLiteral("Chiều dày lớp BV(cm)"), m_bv);

    m_thepDoc = combo(this, "Cbothepdoc", {}, false);
    m_thepDai = combo(this, "Cbothepdai", {}, false);
    m_phiMin = combo(this, "Cbophimin", kDuongKinh, true);
    m_phiMax = combo(this, "Cbophimax", kDuongKinh, true);
    // The legs can be typed for a column but only picked for a beam; a beam entry holding another
    // number gets it added as an item by showInCombo().
    m_soNhanh = combo(this, "Cbosonhanhtd", {"2", "3"}, m_cot);
    m_dkDai = combo(this, "CboDKTD", kDuongKinhDai, true);
    for (QComboBox* b : {m_phiMin, m_phiMax, m_soNhanh, m_dkDai}) {
        attachKeyFilter(b, filterChiNhapSoThucCombo());
    }
    row(s, QStringLiteral("Nhóm cốt thép dọc"), m_thepDoc);
    row(s, QStringLiteral("Nhóm cốt thép đai"), m_thepDai);
    row(s, QStringLiteral("Đường kính tối thiểu"), m_phiMin);
    row(s, QStringLiteral("Đường kính tối đa"), m_phiMax);
    row(s, QStringLiteral("Số nhánh thép đai"), m_soNhanh);
    row(s, QStringLiteral("Đường kính thép đai"), m_dkDai);

    // New-entry defaults.
    m_hsdklv->setText(format00(m_cot ? 0.9 : 1.0));
    m_muymin->setEditText(format00(0.05));
    m_kcTam->setText(format00(4));
    m_bv->setText(format00(2.5));
    m_phiMin->setCurrentIndex(0);
    m_phiMax->setCurrentIndex(0);
    m_soNhanh->setCurrentIndex(0);
    m_dkDai->setCurrentIndex(0);

    auto* top = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    groups->addWidget(general);
    groups->addWidget(steel);
    top->addLayout(groups);
    // The restraint boxes are created for a column only, so code that uses them first tests m_cot
    // or the pointer.
    if (m_cot) {
        auto* lk = new QGroupBox(QStringLiteral("Liên kết"), this);
        auto* l = new QGridLayout(lk);
        m_kieuLK = combo(this, "CboKieuLK", {"N-N", "N-K", "K-K", QStringLiteral("Khác")}, false);
        // Index 1 is "N-K", which matches the 0.7 set below and the value in applyEndRestraint().
        m_kieuLK->setCurrentIndex(1);
        m_heSo = edit(this, "Txtgiatri");
        attachKeyFilter(m_heSo, filterChiNhapSoThuc());
        m_heSo->setText("0.7");
        row(l, QStringLiteral("Kiểu liên kết"), m_kieuLK);
        row(l, QStringLiteral("Hệ số"), m_heSo);
        top->addWidget(lk);
    }
    const DialogButtons b = makeButtons(this, "Cmddongy", "CmdHuyBo", "Cmdtrogiup", "MenuThietke.htm", help);
    connect(b.ok, &QPushButton::clicked, this, &DesignTypeEditor::accept);
    top->addLayout(b.row);
}

void DesignTypeEditor::fillSteelGroups(const std::string& heThongFile, const std::string& tieuChuan) {
    std::vector<std::string> groups;
    if (!docNhomCotThep(heThongFile, tieuChuan, groups)) {
        // When the table cannot be read both lists stay empty, and showEntry() can still add the
        // names stored in the entry.
        return;
    }
    m_thepDoc->clear();
    m_thepDai->clear();
    for (const std::string& n : groups) {
        m_thepDoc->addItem(qs(n));
        m_thepDai->addItem(qs(n));
    }
    // Prefers the second group for the longitudinal bars and falls back as the list shrinks: three
    // groups select index 1, one selects 0, none gives -1.
    m_thepDoc->setCurrentIndex(m_thepDoc->count() > 1 ? 1 : m_thepDoc->count() - 1);
    m_thepDai->setCurrentIndex(m_thepDai->count() > 0 ? 0 : -1);
}

void DesignTypeEditor::showEntry(const TKieuThietKe& t) {
    m_ten->setText(qs(t.TenTK));
    m_hsdklv->setText(numberText(t.HSDKLV));
    m_muymin->setEditText(format00(t.Muymin));
    m_bv->setText(numberText(round3(t.CdayBV)));
    m_kcTam->setText(numberText(round3(t.Kcdentam)));
    showInCombo(m_thepDoc, qs(t.NThepdoc));
    showInCombo(m_thepDai, qs(t.NThepdai));
    // accept() reads a column's diameters as whole numbers, so a fraction is cut before it is
    // shown: 16.5 appears as 16 for a column and stays 16.5 for a beam.
    showInCombo(m_phiMin, numberText(m_cot ? std::trunc(t.DKmin) : t.DKmin));
    showInCombo(m_phiMax, numberText(m_cot ? std::trunc(t.DKmax) : t.DKmax));
    showInCombo(m_soNhanh, numberText(t.Sonhanh));
    showInCombo(m_dkDai, numberText(t.DKthepdai));
    if (m_cot) {
        // Keeps the selection change from signalling, so the factor is settled by the explicit
        // call below, once the stored value is in its box.
        const QSignalBlocker block(m_kieuLK);
        showInCombo(m_kieuLK, qs(t.KieuLK));
        m_heSo->setText(numberText(t.Heso));
        // For the three fixed restraints this replaces the stored factor: "N-K" with 0.8 shows
        // 0.7. With another type the stored factor stays and can be edited.
        applyEndRestraint();
    }
}

// Ties the factor to the restraint: the three named types set 0.5, 0.7 or 1 and lock the box,
// while other text unlocks it and leaves its number alone. A beam has no such box and returns at
// once.
void DesignTypeEditor::applyEndRestraint() {
    if (!m_kieuLK) return;
    const QString k = m_kieuLK->currentText();
    double v = 0;
    if (k == "N-N") {
        v = 0.5;
    } else if (k == "N-K") {
        v = 0.7;
    } else if (k == "K-K") {
        v = 1;
    } else {
        m_heSo->setEnabled(true);
        return;
    }
    m_heSo->setText(format00(v));
    m_heSo->setEnabled(false);
}

// Each refusal returns before QDialog::accept(), which keeps the dialog open with the typed texts
// in place.
void DesignTypeEditor::accept() {
    const QString ten = m_ten->text();
    if (!m_cot && ten.contains(u'"')) {
        warnAt(m_ten, "Tên kiểu thiết kế không được tồn tại kí tự \"\rVui lòng đặt lại tên kiểu thiết kế");
        return;
    }
    if (!requireFilled({{m_ten, "Hãy nhập tên kiểu thiết kế"},
                        {m_muymin, "Hãy nhập giá trị hàm lượng thép"},
                        {m_soNhanh, m_cot ? "Hãy nhập số nhánh thép đai" : "Hãy nhập giá trị số nhánh thép đai"},
                        {m_kcTam, m_cot ? "Hãy nhập khoảng cách từ tâm cốt  thép đến mép cột"
                                        : "Hãy nhập khoản cách từ tâm cốt thép đến mép dầm"},
                        {m_bv, "Hãy nhập chiều dày lớp bảo vệ"},
                        {m_cot ? m_heSo : nullptr, "Hãy nhập hệ số"},
                        {m_hsdklv, "Hãy nhập hệ số điều kiện làm việc của bê tông"}})) {
        return;
    }
    const std::string tenHoa = ss(ten.toUpper());
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        // The entry being edited is skipped so that it may keep its own name; for a new entry
        // m_index is -1 and the whole list is compared.
        if (static_cast<int>(i) != m_index && TenGiongNhau(m_list[i].TenTK, tenHoa)) {
            warnAt(m_ten, "Tên kiểu thiết kế này đã tồn tại, hãy nhập tên thiết kế khác");
            return;
        }
    }

    // Conversions, all before anything is written; a text that is not a number is refused where it is, and
    // so is a number no member has, naming the box and its range: the diameters from the thinnest stirrup
    // bar up to MaxBarDiameter mm, the minimum ratio up to what the column design takes, the distance to
    // the bar centres and the cover within a section's size, γb and ψ within what the codes give, the legs
    // of a stirrup from 1. Whole numbers where the editor takes them (the column's diameters, the legs, the
    // stirrup diameter).
    constexpr double cm = 100;
    // One box with its text and accepted range. `whole` selects the integer reader, and
    // `tuLoaiTru` excludes the lower limit itself, so a range from 0 then refuses 0.
    struct Number {
        QWidget* field;
        QString text;
        bool whole;
        double tu, den;
        const char* donVi;
        bool tuLoaiTru;
        double value = 0;
    };
    Number phiMin{m_phiMin, m_phiMin->currentText(), m_cot, MinBarDiameter, MaxBarDiameter, "mm", false};
    Number phiMax{m_phiMax, m_phiMax->currentText(), m_cot, MinBarDiameter, MaxBarDiameter, "mm", false};
    Number muymin{m_muymin, m_muymin->currentText(), false, 0, MaxMinimumSteelRatioPercent, "%", false};
    // The limit is held in metres and the box in centimetres, so a limit of 2 m would allow up to
    // 200 cm. Cover may be 0, whereas the distance to the bar centres must be above it.
    Number bv{m_bv, m_bv->text(), false, 0, MaxSectionSizeMetres * cm, "cm", false};
    Number kc{m_kcTam, m_kcTam->text(), false, 0, MaxSectionSizeMetres * cm, "cm", true};
    Number hsdklv{m_hsdklv, m_hsdklv->text(), false, MinConcreteWorkingFactor, MaxConcreteWorkingFactor, "", false};
    Number soNhanh{m_soNhanh, m_soNhanh->currentText(), true, 1, MaxStirrupLegs, "", false};
    Number dkDai{m_dkDai, m_dkDai->currentText(), true, MinBarDiameter, MaxBarDiameter, "mm", false};
    // A beam has no factor box, so the text "1" takes its place to pass through the same loop; the
    // record still gets 0 below.
    Number heSo{m_heSo, m_heSo ? m_heSo->text() : QString("1"), false, 0, MaxEffectiveLengthFactor, "", true};
    for (Number* n : {&phiMin, &phiMax, &muymin, &bv, &kc, &hsdklv, &soNhanh, &dkDai, &heSo}) {
        // A null box would leave a warning without a target, so the name box takes over.
        QWidget* field = n->field ? n->field : m_ten;
        bool ok = false;
        if (n->whole) {
            int v = 0;
            ok = readWholeNumber(n->text.trimmed(), v);
            n->value = v;
        } else {
            ok = readNumber(n->text, n->value);
        }
        if (!ok) {
            warnAt(field, GiaTriNhapLoi, true);
            return;
        }
        // None of them is negative: a typed minus is refused here, naming the field.
        if (!requireNotNegative(field, n->value)) return;
        // The comparisons are written negated so that a NaN, for which each comparison is false,
        // counts as out of range instead of slipping through.
        const bool duoi = n->tuLoaiTru ? !(n->value > n->tu) : !(n->value >= n->tu);
        if (duoi || !(n->value <= n->den)) {
            const std::string ten = tenTruong(field);
            warnAt(field,
                   n->tuLoaiTru ? ngoaiKhoangTren(ten, n->tu, n->den, n->donVi)
                                : ten + " phải từ " + ss(numberText(n->tu)) + " đến " + ss(numberText(n->den)) +
                                      (*n->donVi ? std::string(" ") + n->donVi : std::string()),
                   true);
            return;
        }
        n->value += 0.0; // a typed -0 is kept as 0
    }

    // Editing starts from a copy of the stored entry, so fields this dialog does not set keep
    // their values.
    TKieuThietKe t = m_index >= 0 ? m_list[static_cast<std::size_t>(m_index)] : TKieuThietKe{};
    t.TenTK = tenHoa;
    // Set for a new entry only; an edited one keeps its earlier TenTKCu even when TenTK changes.
    if (m_index < 0) t.TenTKCu = tenHoa;
    t.KieuTK = m_cot ? "COT" : "DAM";
    t.HSDKLV = hsdklv.value;
    t.Muymin = muymin.value;
    t.NThepdoc = ss(m_thepDoc->currentText().toUpper());
    t.NThepdai = ss(m_thepDai->currentText().toUpper());
    t.DKmin = phiMin.value;
    t.DKmax = phiMax.value;
    t.DKthepdai = dkDai.value;
    // The cast loses nothing, since this value was read as an int by readWholeNumber.
    t.Sonhanh = static_cast<int>(soNhanh.value);
    t.Kcdentam = kc.value;
    t.CdayBV = bv.value;
    t.KieuLK = m_cot ? ss(m_kieuLK->currentText()) : std::string();
    t.Heso = m_cot ? heSo.value : 0;
    if (m_index >= 0) {
        m_list[static_cast<std::size_t>(m_index)] = std::move(t);
    } else {
        m_list.push_back(std::move(t));
    }
    // The base version closes the dialog with Accepted; an unqualified accept() would call this
    // method again.
    QDialog::accept();
}

} // namespace kp::input
