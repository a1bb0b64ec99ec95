/*
 * Lets the user enter one tie-beam section with up to three steps and turns the entries into a
 * record. The constructor builds the controls and fills them from the edited record or from
 * defaults for the project's length unit. The checked radio button is the single source of the
 * step count: soBac reads it, and RadSoBacClick brings the step grid and the picture into line
 * with it. On OK, accept takes the step values from m_steps and the rest from the boxes, and
 * stores the record only when every check has passed.
 */
#include "app/foundation/TFormThemTDGiang.h"

#include "app/foundation/TFormThemDNMongDon.h"
#include "app/input/LengthBounds.h"
#include "app/input/SectionPictures.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ThongBao.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kp::foundation {

using namespace kp::input;

namespace {

// The index of a caption is its number of steps; the constructor uses the same index as the button
// id, so the order must stay.
const char* const kBac[] = {"Không có", "Một bậc", "Hai bậc", "Ba bậc"};

} // namespace

TFormThemTDGiang::TFormThemTDGiang(const std::optional<TTietDien>& goc, std::vector<std::string> tenKhac,
                                   const std::string& DVMoiDai, QWidget* parent,
                                   std::vector<std::string> tenTietDienThanh)
    : QDialog(parent), m_goc(goc), m_tenKhac(std::move(tenKhac)), m_tenTietDienThanh(std::move(tenTietDienThanh)),
      m_donVi(DVMoiDai) {
    setObjectName("TFormThemTDGiang");
    setWindowTitle(goc ? QStringLiteral("Sửa định nghĩa tiết diện giằng") : QStringLiteral("Thêm định nghĩa tiết diện"));
    const DonViDai unit = donViDai(DVMoiDai);

    auto* chung = new QGroupBox(QStringLiteral("Thông số chung"), this);
    auto* cl = new QHBoxLayout(chung);
    auto* lblTen = new QLabel(QStringLiteral("Tên tiết diện"), this);
    m_ten = new QLineEdit(this);
    m_ten->setObjectName("TxtTenTD");
    m_ten->setPlaceholderText(QStringLiteral("Nhập tên tiết diện giằng tại đây"));
    attachKeyFilter(m_ten, filterLocKyTuTen());
    lblTen->setBuddy(m_ten);
    cl->addWidget(lblTen);
    cl->addWidget(m_ten);

    auto* chiTiet = new QGroupBox(QStringLiteral("Thông số chi tiết"), this);
    auto* g = new QGridLayout(chiTiet);
    auto* loai = new QComboBox(this);
    loai->setObjectName("CbLoaiTD");
    loai->addItems({QStringLiteral("Chữ nhật"), QStringLiteral("Tròn")});
    loai->setCurrentIndex(0);
    // The kind is fixed at the first entry. The combo is not kept in a member and accept does not
    // read it, so enabling it alone would have no effect on the record.
    loai->setEnabled(false);
    m_b = new QLineEdit(this);
    m_b->setObjectName("TxtB");
    setupLengthBox(m_b, unit, false);
    m_h = new QLineEdit(this);
    m_h->setObjectName("TxtH");
    setupLengthBox(m_h, unit, false);
    m_b1 = new QLineEdit(this);
    m_b1->setObjectName("Txtb1");
    // Unlike B and H, the offset box is set up for signed values, since the axis may lie to either
    // side.
    setupLengthBox(m_b1, unit, true);
    int r = 0;
    // The casts give the pairs one common type, which a braced list in a range-for needs. The row
    // number advances only with the second widget, so a label and its box share a row.
    for (auto [text, w] : {std::pair{"Loại tiết diện", static_cast<QWidget*>(loai)},
                           std::pair{"Chiều rộng (B)", static_cast<QWidget*>(m_b)},
                           std::pair{"Chiều cao (H)", static_cast<QWidget*>(m_h)},
                           std::pair{"Lệch TKT (b1)", static_cast<QWidget*>(m_b1)}}) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(w);
        g->addWidget(l, r, 0);
        g->addWidget(w, r++, 1);
    }
    auto* bac = new QGroupBox(QStringLiteral("Số bậc của giằng"), this);
    bac->setObjectName("RadSoBac");
    auto* bl = new QGridLayout(bac);
    m_soBac = new QButtonGroup(this);
    // The id i is the step count that soBac later gets from checkedId. The buttons fill the grid
    // column by column: 0 and 1 on the left, 2 and 3 on the right.
    for (int i = 0; i < 4; ++i) {
        auto* rb = new QRadioButton(QString::fromUtf8(kBac[i]), bac);
        rb->setObjectName(QString("RadSoBac%1").arg(i));
        m_soBac->addButton(rb, i);
        bl->addWidget(rb, i % 2, i / 2);
    }
    g->addWidget(bac, r++, 0, 1, 2);
    m_steps = std::make_unique<TieBeamSteps>(this);
    g->addWidget(m_steps->grid(), r++, 0, 1, 2);

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Box);
    auto* pl = new QVBoxLayout(panel);
    m_image = new QLabel(panel);
    m_image->setObjectName("Image1");
    pl->addWidget(m_image);

    auto* left = new QVBoxLayout;
    left->addWidget(chung);
    left->addWidget(chiTiet);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(panel);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormThemTDGiang::accept);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(b.row);
    top->setSizeConstraint(QLayout::SetFixedSize);
    // idClicked comes from user clicks and not from setChecked, which is why the constructor calls
    // RadSoBacClick itself after choosing a button.
    connect(m_soBac, &QButtonGroup::idClicked, this, &TFormThemTDGiang::RadSoBacClick);

    if (goc) {
        m_ten->setText(qs(goc->TenTietDien));
        m_b->setText(numberText(goc->Chieurong));
        m_h->setText(numberText(goc->Chieucao));
        m_b1->setText(numberText(goc->LechTKTb1));
        // Only ids 0 to 3 exist, and button() returns null for an unknown id. A record with 5
        // steps therefore selects the button for three.
        m_soBac->button(std::min<int>(goc->SoBac, 3))->setChecked(true);
        RadSoBacClick();
        // Comes after RadSoBacClick, which has set the grid up for the step count, so that the
        // record's own heights and lengths are the ones left showing.
        m_steps->showSteps(soBac(), goc->Hbac, goc->BBac, numberText(bacMacDinh(DVMoiDai)));
    } else {
        // Only the sizes have defaults. The name stays empty, and accept insists on one.
        const NhapTietDienGiang n = tietDienGiangMoi(DVMoiDai);
        m_b->setText(numberText(n.B));
        m_h->setText(numberText(n.H));
        m_b1->setText(numberText(n.b1));
        m_soBac->button(0)->setChecked(true);
        RadSoBacClick();
    }
    m_ten->setFocus();
}

// checkedId is -1 while no button is checked; that counts as no steps.
int TFormThemTDGiang::soBac() const { return std::max(0, m_soBac->checkedId()); }

// Without steps the grid is greyed, not hidden. The picture is chosen by name from the count, so
// two steps show "Giang2Bac".
void TFormThemTDGiang::RadSoBacClick() {
    const int n = soBac();
    m_steps->setSteps(n, numberText(bacMacDinh(m_donVi)));
    m_steps->grid()->setEnabled(n > 0);
    showPicture(m_image, QString("Giang%1Bac").arg(n));
}

// The checks run from the name through the steps and the three sizes to the name clashes, and the
// first fault ends the attempt with the dialog still open.
void TFormThemTDGiang::accept() {
    NhapTietDienGiang n;
    n.Ten = ss(m_ten->text());
    if (n.Ten.empty()) {
        warnAt(m_ten, "Bạn chưa nhập tên tiết diện");
        return;
    }
    // The reading carries the first fault with its row and column. Empty and non-positive cells
    // have messages of their own; whatever other fault there is gets the general one. Cells have
    // no box to pass to warnAt, so they are named by tenO and focused through focusCell.
    const TieBeamSteps::Reading steps = m_steps->read(true);
    if (steps.fault != TieBeamSteps::Fault::None) {
        const char* loi = steps.fault == TieBeamSteps::Fault::Empty
                              ? "Kích thước bậc giằng chưa có\rVui lòng nhập lại"
                          : steps.fault == TieBeamSteps::Fault::NotPositive
                              ? "Kích thước bậc giằng không nhỏ hơn hoặc bằng 0\rVui lòng nhập lại"
                              : GiaTriNhapLoi;
        ThongBao(std::string(loi) + "\rÔ nhập: " + m_steps->tenO(steps.row, steps.column));
        m_steps->focusCell(steps.row, steps.column);
        return;
    }
    if (!docSo({{m_b, &n.B}, {m_h, &n.H}, {m_b1, &n.b1}})) return;
    // The offset b1 is left out on purpose: zero and negative values are valid for it.
    if (!requirePositive(m_b, n.B) || !requirePositive(m_h, n.H)) return;
    // Sizes in the project's length unit: the section and its steps within a section's size, the offset of
    // the design axis within it either way.
    const double HSmm = HSmmCua(donViDai(m_donVi));
    const std::string dv = tenDonViDai(HSmm);
    // The limits are constants in metres, while the boxes hold the project's unit, so the limits
    // are converted once here and compared with the typed values directly.
    const double nhoNhat = metTheoDonVi(MinSectionSizeMetres, HSmm);
    const double lonNhat = metTheoDonVi(MaxSectionSizeMetres, HSmm);
    if (!readInRange(m_b, nhoNhat, lonNhat, dv, n.B) || !readInRange(m_h, nhoNhat, lonNhat, dv, n.H) ||
        !readInRange(m_b1, -lonNhat, lonNhat, dv, n.b1))
        return;
    // Heights and lengths run in parallel, one entry per step, and sit in grid columns 1 and 2.
    // For k = 1 and c = 2 the value is the second step's length, at cell (1, 2). Only the upper
    // limit is tested, as the reading has already refused values at or below zero; a value equal
    // to the limit passes.
    for (std::size_t k = 0; k < steps.heights.size(); ++k) {
        for (const auto& [c, v] : {std::pair{1, steps.heights[k]}, std::pair{2, steps.lengths[k]}}) {
            if (v <= lonNhat) continue;
            const int row = static_cast<int>(k);
            ThongBao(ngoaiKhoangTren(m_steps->tenO(row, c), 0, lonNhat, dv));
            m_steps->focusCell(row, c);
            return;
        }
    }
    n.hBac = steps.heights;
    n.bBac = steps.lengths;
    for (const std::string& t : m_tenKhac) {
        if (TenGiongNhau(t, n.Ten)) {
            warnAt(m_ten, "Tên tiết diện đã tồn tại\rVui lòng nhập tên khác", true);
            return;
        }
    }
    // A separate loop, so that the message can tell a clash with a member section from one with
    // another tie beam.
    for (const std::string& t : m_tenTietDienThanh) {
        if (TenGiongNhau(t, n.Ten)) {
            warnAt(m_ten, "Tên tiết diện đã là tên của một tiết diện thanh\rVui lòng nhập tên khác", true);
            return;
        }
    }
    // An edited section passes its original record along, a new one a default-constructed record.
    m_banGhi = taoTietDienGiang(n, m_goc.value_or(TTietDien{}));
    QDialog::accept();
}

} // namespace kp::foundation
