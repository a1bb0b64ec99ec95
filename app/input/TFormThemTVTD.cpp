/*
 * Edits one section of the section library, either a beam or column section or a tie beam with up
 * to three steps. The list passed in is only read, to fill the fields and to refuse duplicate
 * names; the result is left in m_entry. Changes on screen run down a chain: the tie-beam box
 * settles the design kind, the kind settles the shapes on offer, and the shape settles labels and
 * picture. The constructor fills the fields first, then connects the signals and starts that chain
 * once. On OK the fields are checked in turn before m_entry is replaced.
 */
#include "app/input/TFormThemTVTD.h"

#include "app/input/BacGiang.h"
#include "app/input/HeThongTables.h"
#include "app/input/SectionPictures.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/ThongBao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kp::input {

namespace {

// The position in this array is the number of steps, and is also used as the button id below.
const char* const kBac[] = {"Không có", "Một bậc", "Hai bậc", "Ba bậc"};

} // namespace

TFormThemTVTD::TFormThemTVTD(const std::vector<TTietDien>& list, int TDChon, bool add, const std::string& heThongFile,
                             QWidget* parent)
    : QDialog(parent), m_list(list), m_chon(TDChon), m_add(add) {
    setObjectName("TFormThemTVTD");
    setWindowTitle(add ? QStringLiteral("Thêm thư viện tiết diện") : QStringLiteral("Sửa thư viện tiết diện"));
    auto* chung = new QGroupBox(QStringLiteral("Thông số chung"), this);
    auto* g = new QGridLayout(chung);
    m_ten = new QLineEdit(this);
    m_ten->setObjectName("TxtTenTD");
    m_vatLieu = new QComboBox(this);
    m_vatLieu->setObjectName("CbLoaiVL");
    m_kieuTK = new QComboBox(this);
    m_kieuTK->setObjectName("CbKieuTK");
    m_kieuTK->addItems({QStringLiteral("Dầm"), QStringLiteral("Cột")});
    m_loai = new QComboBox(this);
    m_loai->setObjectName("CbLoaiTD");
    m_t2 = new QLineEdit(this);
    m_t2->setObjectName("TxtT2");
    setupNumberBox(m_t2, 3, false);
    m_t3 = new QLineEdit(this);
    m_t3->setObjectName("TxtT3");
    setupNumberBox(m_t3, 3, false);
    m_lblT2 = new QLabel(QStringLiteral("Chiều rộng (b)"), this);
    m_lblT2->setObjectName("LblT2");
    m_lblT3 = new QLabel(QStringLiteral("Chiều cao (h)"), this);
    m_lblT3->setObjectName("LblT3");
    m_giang = new QCheckBox(QStringLiteral("Giằng móng"), this);
    m_giang->setObjectName("ChkGiangMong");
    m_b1 = new QLineEdit(this);
    m_b1->setObjectName("Txtb1");
    setupNumberBox(m_b1, 2, false);
    int r = 0;
    // Adds a captioned row and moves r on. The two size rows are laid out by hand because their
    // labels are members that CbLoaiTDChange rewrites.
    auto row = [&](const QString& label, QWidget* w) {
        g->addWidget(new QLabel(label, this), r, 0);
        g->addWidget(w, r++, 1);
    };
    row(QStringLiteral("Tên tiết diện"), m_ten);
    row(QStringLiteral("Loại vật liệu"), m_vatLieu);
    row(QStringLiteral("Kiểu thiết kế"), m_kieuTK);
    row(QStringLiteral("Loại tiết diện"), m_loai);
    g->addWidget(m_lblT2, r, 0);
    g->addWidget(m_t2, r++, 1);
    g->addWidget(m_lblT3, r, 0);
    g->addWidget(m_t3, r++, 1);
    g->addWidget(m_giang, r++, 0, 1, 2);
    row(QStringLiteral("Lệch TKT (b1)"), m_b1);

    auto* bac = new QGroupBox(QStringLiteral("Số bậc của giằng"), this);
    bac->setObjectName("RadSoBac");
    m_soBacBox = bac;
    auto* bl = new QGridLayout(bac);
    m_soBac = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* rb = new QRadioButton(QString::fromUtf8(kBac[i]), bac);
        rb->setObjectName(QString("RadSoBac%1").arg(i));
        // The id equals the step count, which lets soBac read the count straight from the group.
        // The buttons fill the grid column by column: 0 and 1 on the left, 2 and 3 on the right.
        m_soBac->addButton(rb, i);
        bl->addWidget(rb, i % 2, i / 2);
    }
    m_soBac->button(0)->setChecked(true);
    m_steps = std::make_unique<TieBeamSteps>(this);
    m_grid = m_steps->grid();

    auto* anh = new QGroupBox(QStringLiteral("Ảnh minh họa"), this);
    auto* al = new QVBoxLayout(anh);
    m_image1 = new QLabel(this);
    m_image1->setObjectName("Image1");
    m_image2 = new QLabel(this);
    m_image2->setObjectName("Image2");
    al->addWidget(m_image1);
    al->addWidget(m_image2);

    auto* left = new QVBoxLayout;
    left->addWidget(chung);
    left->addWidget(bac);
    left->addWidget(m_grid);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(anh);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormThemTVTD::accept);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(b.row);

    std::vector<std::string> materials;
    docVatLieuThuVien(heThongFile, materials);
    for (const std::string& m : materials) m_vatLieu->addItem(qs(m));
    m_vatLieu->setCurrentIndex(m_vatLieu->count() > 0 ? 0 : -1);

    // An index outside the list is treated like an addition here, so the defaults are filled in
    // and the list is not read out of bounds.
    const bool editing = !add && m_chon >= 0 && m_chon < static_cast<int>(list.size());
    if (!editing) {
        m_kieuTK->setCurrentIndex(0);
        m_loaiTD = 0;
        m_t2->setText("0.22");
        m_t3->setText("0.22");
        m_b1->setText("0.11");
    } else {
        const TTietDien& t = list[static_cast<std::size_t>(m_chon)];
        // Keeps the whole entry, so that fields without a control on this dialog survive an edit.
        m_entry = t;
        m_ten->setText(qs(t.TenTietDien));
        // A material missing from the library leaves the box without a choice instead of silently
        // showing the first one.
        if (selectItem(m_vatLieu, qs(t.LoaiVatLieu)) < 0) m_vatLieu->setCurrentIndex(-1);
        // Only the exact value DAM1 shows as a beam; anything else shows as a column.
        m_kieuTK->setCurrentIndex(t.Kieuthietke == "DAM1" ? 0 : 1);
        // Held in a member because the shape box is still empty; CbKieuTKChange fills it later and
        // then applies this value.
        m_loaiTD = t.LoaiTietDien;
        m_t2->setText(numberText(t.Chieurong));
        m_t3->setText(numberText(t.Chieucao));
        m_giang->setChecked(t.GiangMong);
        if (t.GiangMong) {
            m_b1->setText(numberText(t.LechTKTb1));
            // The buttons end at id 3, and button() returns null for an unknown id, so a larger
            // stored count is cut to 3.
            const int n = std::min<int>(t.SoBac, 3);
            m_soBac->button(n)->setChecked(true);
            m_steps->showSteps(n, t.Hbac, t.BBac, "0.1");
        } else {
            m_b1->setText("0.11");
        }
    }
    // Connected after the fields are filled, so that loading an entry does not set off the
    // handlers and overwrite m_loaiTD.
    connect(m_giang, &QCheckBox::toggled, this, &TFormThemTVTD::ChkGiangMongClick);
    connect(m_kieuTK, &QComboBox::currentIndexChanged, this, &TFormThemTVTD::CbKieuTKChange);
    connect(m_loai, &QComboBox::currentIndexChanged, this, [this] {
        // The wanted shape is remembered only when the box has a choice; -1 is ignored.
        if (m_loai->currentIndex() >= 0) m_loaiTD = m_loai->currentIndex();
        CbLoaiTDChange();
    });
    connect(m_soBac, &QButtonGroup::idClicked, this, &TFormThemTVTD::RadSoBacClick);
    // Brings the enabled states, shape list and picture in line with the loaded values.
    ChkGiangMongClick();
    m_ten->setFocus();
}

// checkedId is -1 when no button is checked, which counts as no steps.
int TFormThemTVTD::soBac() const { return std::max(0, m_soBac->checkedId()); }

// A tie beam is always a rectangular beam section, so ticking the box forces both choices and
// locks them. Clearing it unlocks them but does not bring back the earlier kind or shape.
void TFormThemTVTD::ChkGiangMongClick() {
    const bool giang = m_giang->isChecked();
    if (giang) {
        m_loaiTD = 0;
        // Without the blocker the change of kind would run CbKieuTKChange here and again at the
        // end.
        const QSignalBlocker block(m_kieuTK);
        m_kieuTK->setCurrentIndex(0);
    }
    m_loai->setEnabled(!giang);
    m_kieuTK->setEnabled(!giang);
    m_b1->setEnabled(giang);
    m_soBacBox->setEnabled(giang);
    m_grid->setEnabled(giang && soBac() > 0);
    CbKieuTKChange();
}

// Rebuilds the shapes for the current kind, offering the circle for columns only. The blocker
// protects m_loaiTD from the refill: switching a round column to beam shows the rectangle but
// keeps 1 in m_loaiTD, so switching back to column selects the circle again.
void TFormThemTVTD::CbKieuTKChange() {
    {
        const QSignalBlocker block(m_loai);
        m_loai->clear();
        m_loai->addItem(QStringLiteral("Chữ nhật"));
        if (m_kieuTK->currentIndex() == 1) m_loai->addItem(QStringLiteral("Tròn"));
        m_loai->setCurrentIndex(m_loaiTD < m_loai->count() ? m_loaiTD : 0);
    }
    CbLoaiTDChange();
}

void TFormThemTVTD::CbLoaiTDChange() {
    const bool giang = m_giang->isChecked();
    // Index 1 of the shape box means a circle only for a column that is not a tie beam.
    const bool tron = !giang && m_kieuTK->currentIndex() == 1 && m_loai->currentIndex() == 1;
    m_lblT2->setText(QStringLiteral("Chiều rộng (b)"));
    m_lblT2->setEnabled(!tron);
    m_t2->setEnabled(!tron);
    m_lblT3->setText(tron ? QStringLiteral("Đường kính (D)") : QStringLiteral("Chiều cao (h)"));
    if (giang) {
        m_image1->hide();
        m_image2->show();
        // The picture name follows the step count: two steps ask for Giang2Bac.
        showPicture(m_image2, QString("Giang%1Bac").arg(soBac()));
    } else {
        m_image2->hide();
        m_image1->show();
        showPicture(m_image1, m_kieuTK->currentIndex() == 0 ? "TDDamCN_KLT" : tron ? "TDT" : "TDCotCN");
    }
}

// Resizes the step table first, then goes straight to CbLoaiTDChange, since the count affects the
// picture but not the kind or the shapes.
void TFormThemTVTD::RadSoBacClick() {
    const int n = soBac();
    m_steps->setSteps(n, "0.1");
    m_grid->setEnabled(m_giang->isChecked() && n > 0);
    CbLoaiTDChange();
}

// Each failed check warns and returns before QDialog::accept, so the dialog stays open and m_entry
// keeps its old content.
void TFormThemTVTD::accept() {
    const QString ten = m_ten->text();
    if (ten.isEmpty()) {
        warnAt(m_ten, "Bạn chưa nhập tên tiết diện");
        return;
    }
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        // When editing, the entry's own position is skipped, so an unchanged name is accepted;
        // when adding, the name is compared with the whole list.
        if ((m_add || static_cast<int>(i) != m_chon) && TenGiongNhau(m_list[i].TenTietDien, ss(ten))) {
            warnAt(m_ten, "Tên tiết diện đã tồn tại\rVui lòng nhập tên khác", true);
            return;
        }
    }
    double b = 0, h = 0, b1 = 0;
    if (!readNumber(m_t2->text(), b)) {
        warnAt(m_t2, GiaTriNhapLoi, true);
        return;
    }
    if (!readNumber(m_t3->text(), h)) {
        warnAt(m_t3, GiaTriNhapLoi, true);
        return;
    }
    // The first size that fails ends the check, so the height is not tested until the width
    // passes.
    if (!requirePositive(m_t2, b) || !requirePositive(m_t3, h)) return;
    const bool giang = m_giang->isChecked();
    std::string hBac, bBac;
    if (giang) {
        if (!readNumber(m_b1->text(), b1)) {
            warnAt(m_b1, GiaTriNhapLoi, true);
            return;
        }
        // Zero is allowed for this offset, unlike the two sizes above.
        if (b1 < 0) {
            warnAt(m_b1, tenTruong(m_b1) + " không được âm", true);
            return;
        }
        const TieBeamSteps::Reading steps = m_steps->read(false);
        if (steps.fault != TieBeamSteps::Fault::None) {
            // The cell's name goes into the message, and the focus then moves to that cell so that
            // the user can correct it.
            const std::string o = m_steps->tenO(steps.row, steps.column);
            ThongBao(steps.fault == TieBeamSteps::Fault::Negative ? o + " không được âm"
                                                                  : std::string(GiaTriNhapLoi) + "\rÔ nhập: " + o);
            m_steps->focusCell(steps.row, steps.column);
            return;
        }
        // The entry stores the steps as text, one string for the heights and one for the lengths.
        hBac = noiBac(steps.heights);
        bBac = noiBac(steps.lengths);
    }
    // Starts from the loaded entry when editing, so that values not set below are carried over; a
    // new section starts from defaults.
    TTietDien t = m_add ? TTietDien{} : m_entry;
    t.TenTietDien = ss(ten);
    // Making both names equal means a library entry carries no trace of a rename.
    t.TenTietDienCu = t.TenTietDien;
    t.LoaiVatLieu = ss(m_vatLieu->currentText());
    // These codes must agree with the DAM1 test in the constructor, or an entry would reopen as
    // the wrong kind.
    t.Kieuthietke = m_kieuTK->currentIndex() == 1 ? "COT1" : "DAM1";
    t.LoaiTietDien = static_cast<std::uint8_t>(std::max(0, m_loai->currentIndex()));
    // A circle's one size is its diameter (the height's box); the width keeps it too.
    t.Chieurong = LaTietDienTron(t) ? h : b;
    t.Chieucao = h;
    t.GiangMong = giang;
    if (giang) {
        t.SoBac = static_cast<std::uint8_t>(soBac());
        t.Hbac = hBac;
        t.BBac = bBac;
        t.LechTKTb1 = b1;
    } else {
        // Step data left from an earlier tie beam is removed, and the offsets become half the
        // sizes: a rectangle 0.22 by 0.40 gets 0.11 and 0.20.
        t.SoBac = 0;
        t.Hbac.clear();
        t.BBac.clear();
        t.LechTKTb1 = b / 2;
        t.LechTKTh1 = h / 2;
    }
    m_entry = std::move(t);
    QDialog::accept();
}

} // namespace kp::input
