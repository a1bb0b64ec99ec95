/*
 * Builds the dialog that adds or edits a strip-footing type and turns its boxes into one TMongBang
 * record. The constructor lays out the widgets, then fills them through hienThi, either from the
 * record being edited or from the values remembered in m_nho. Clicks in the three option groups
 * run capNhatNguoiDung, which enables a group's value box while its last option is chosen. On OK,
 * accept reads the boxes into a local NhapMongBang and returns at the first failed check with the
 * dialog still open. m_nho and m_banGhi change after the last check, so a refused OK leaves both
 * as they were.
 */
#include "app/foundation/TFormThemDNMongBang.h"

#include "app/foundation/FoundationPictures.h"
#include "app/foundation/TFormThemDNMongDon.h"
#include "app/input/LengthBounds.h"
#include "shared/model/TenGiongNhau.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace kp::foundation {

using namespace kp::input;

namespace {

// Position matters here: values in hienThi and sizes in accept list the same ten fields in the
// same order, and accept singles out indices 0 and 1 (width and height) and 3 and 4 (the levels).
// A row added or moved here needs the same change in those places.
const KichThuocMong kSizesBang[] = {{"Rộng móng (B)", "TxtRongM", false},   {"Cao móng (H)", "TxtCaoM", false},
                       {"Chiều cao H1", "TxtH1", false},       {"Cốt đáy móng", "TxtCotDayMong", true},
                       {"Cốt san nền", "TxtCotSanNen", true},  {"D lớp lót", "TxtDLopLot", false},
                       {"Rộng cánh (Bc)", "TxtBc", false},     {"Cao cánh (Hc)", "TxtHc", false},
                       {"Chiều cao h2", "Txth2", false},       {"Chiều rộng b2", "txtb2", false}};

struct Option {
    const char* name;
    const char* text;
};

// Builds one option group and hands its button group and value box back through the reference
// parameters. Ids count up from 0 in list order, and that id is the number kept in NhapMongBang,
// so reordering the options would change what existing numbers mean. The user's own value stands
// last: id 2 in the flange groups, id 3 in the axis group.
QGroupBox* nhom(QWidget* parent, const QString& title, std::initializer_list<Option> options, QButtonGroup*& group,
                QLineEdit*& user, const char* userName, DonViDai unit, bool signedValue) {
    auto* box = new QGroupBox(title, parent);
    auto* l = new QVBoxLayout(box);
    // The button group is no widget and takes no place in the layout; it makes the buttons
    // exclusive, and its parent deletes it.
    group = new QButtonGroup(parent);
    int id = 0;
    for (const Option& o : options) {
        auto* rb = new QRadioButton(QString::fromUtf8(o.text), parent);
        rb->setObjectName(o.name);
        group->addButton(rb, id++);
        l->addWidget(rb);
    }
    user = new QLineEdit(parent);
    user->setObjectName(userName);
    setupLengthBox(user, unit, signedValue);
    l->addWidget(user);
    return box;
}

} // namespace

// m_nho is held by reference, so the remembered values must outlive the dialog. goc is copied into
// m_goc, which tells accept later whether this is an edit or an add.
TFormThemDNMongBang::TFormThemDNMongBang(const std::optional<TMongBang>& goc, std::vector<std::string> tenKhac,
                                         const std::string& DVMoiDai, TDLFormThemDNMongBang& nho, QWidget* parent)
    : QDialog(parent), m_goc(goc), m_tenKhac(std::move(tenKhac)), m_donVi(DVMoiDai), m_nho(nho) {
    setObjectName("TFormThemDNMongBang");
    setWindowTitle(goc ? QStringLiteral("Sửa định nghĩa móng băng") : QStringLiteral("Thêm định nghĩa móng băng"));
    const DonViDai unit = donViDai(DVMoiDai);

    auto* nameRow = dongTenMong(this, m_ten);

    auto* sizes = hopKichThuocMong(this, kSizesBang, std::size(kSizesBang), 5, unit, m_kichThuoc);

    auto* groups = new QHBoxLayout;
    groups->addWidget(nhom(this, QStringLiteral("Bề rộng cánh trái (Bct)"),
                           {{"RadDungTamBct", "Đúng tâm"},
                            {"RadTrungMepTraiBct", "Trùng mép trái"},
                            {"RadNguoiDungBct", "Người dùng nhập"}},
                           m_bct, m_nguoiDungBct, "TxtNguoiDungBct", unit, false));
    groups->addWidget(nhom(this, QStringLiteral("Bề rộng cánh phải (Bcp)"),
                           {{"RadDungTamBcp", "Đúng tâm"},
                            {"RadTrungMepPhaiBcp", "Trùng mép phải"},
                            {"RadNguoiDungBcp", "Người dùng nhập"}},
                           m_bcp, m_nguoiDungBcp, "TxtNguoiDungBcp", unit, false));
    groups->addWidget(nhom(this, QStringLiteral("Lệch trục kiến trúc (b1)"),
                           {{"RadDungTamTKT", "Đúng tâm"},
                            {"RadTrungMepTraiTKT", "Trùng mép trái"},
                            {"RadTrungMepPhaiTKT", "Trùng mép phải"},
                            {"RadNguoiDungTKT", "Người dùng nhập"}},
                           m_tkt, m_nguoiDungTKT, "TxtNguoiDungTKT", unit, true));

    auto* thep = new QGroupBox(QStringLiteral("Bố trí thép cánh móng"), this);
    auto* tl = new QGridLayout(thep);
    m_dk = hopDuongKinh(this, "CbDKThepCanhM");
    m_kc = hopKhoangCach(this, "CbKCThepCanhM"); // its items are already in ascending order
    m_kc->lineEdit()->setAccessibleName(QStringLiteral("Khoảng cách thép cánh móng"));
    tl->addWidget(new QLabel(QStringLiteral("Đường kính"), this), 0, 0);
    tl->addWidget(m_dk, 0, 1);
    tl->addWidget(new QLabel(QStringLiteral("Khoảng cách"), this), 1, 0);
    tl->addWidget(m_kc, 1, 1);

    auto* vl = hopVatLieuMong(this);
    auto* lower = new QHBoxLayout;
    lower->addWidget(thep);
    lower->addWidget(vl);

    QFrame* panel = khungHinhMong(this, "MongBang");

    auto* left = new QVBoxLayout;
    left->addLayout(nameRow);
    left->addWidget(sizes);
    left->addLayout(groups);
    left->addLayout(lower);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(panel);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormThemDNMongBang::accept);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(b.row);
    // Holds the dialog at its layout's size hint, so the user cannot resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);

    // idClicked comes from a user's click and not from setChecked, so filling the dialog does not
    // move the focus, while a click on the last option does.
    connect(m_bct, &QButtonGroup::idClicked, this,
            [this] { capNhatNguoiDung(m_bct, 2, m_nguoiDungBct, true); });
    connect(m_bcp, &QButtonGroup::idClicked, this,
            [this] { capNhatNguoiDung(m_bcp, 2, m_nguoiDungBcp, true); });
    connect(m_tkt, &QButtonGroup::idClicked, this,
            [this] { capNhatNguoiDung(m_tkt, 3, m_nguoiDungTKT, true); });

    if (goc) {
        hienThi(mongBangCua(*goc, DVMoiDai), true);
    } else {
        hienThi(mongBangMoi(nho, DVMoiDai), false);
    }
    m_ten->setFocus();
}

// Puts n into the widgets. With asStored the numbers go through numberText alone, as an edit
// needs; otherwise lengthText formats them for the project's unit. The bar spacing goes through
// numberText in both cases, since it is in millimetres whatever the project's unit.
void TFormThemDNMongBang::hienThi(const NhapMongBang& n, bool asStored) {
    const DonViDai unit = donViDai(m_donVi);
    const auto text = [&](double v) { return asStored ? numberText(v) : lengthText(v, unit); };
    m_ten->setText(qs(n.Ten));
    const double values[] = {n.BMong, n.HMong,    n.H1,      n.CotDayMong, n.CotSanNen,
                             n.DLot,  n.RongCanh, n.CaoCanh, n.H2,         n.B2};
    for (std::size_t i = 0; i < m_kichThuoc.size(); ++i) m_kichThuoc[i]->setText(text(values[i]));
    m_nguoiDungBct->setText(text(n.NguoiDungBct));
    m_nguoiDungBcp->setText(text(n.NguoiDungBcp));
    m_nguoiDungTKT->setText(text(n.NguoiDungTKT));
    // button() gives null for an unknown id, so the number is clamped first: 7 selects option 2
    // and -1 selects option 0.
    m_bct->button(std::clamp(n.LechTrucBct, 0, 2))->setChecked(true);
    m_bcp->button(std::clamp(n.LechTrucBcp, 0, 2))->setChecked(true);
    m_tkt->button(std::clamp(n.LechTKTB1, 0, 3))->setChecked(true);
    m_dk->setCurrentIndex(m_dk->findText(QString::number(n.DKThepCanh)));
    // The spacing box is editable, so a value that is not among its items is still shown as text.
    m_kc->setCurrentText(numberText(n.KCThepCanh));
    // Must follow the setChecked calls, because it reads the checked id, and those calls send no
    // idClicked that would do this.
    capNhatNguoiDung(m_bct, 2, m_nguoiDungBct, false);
    capNhatNguoiDung(m_bcp, 2, m_nguoiDungBcp, false);
    capNhatNguoiDung(m_tkt, 3, m_nguoiDungTKT, false);
}

// Enables the value box just while the option with id userId is checked. focus is true for clicks
// and false while filling, so that the constructor can leave the focus on the name.
void TFormThemDNMongBang::capNhatNguoiDung(QButtonGroup* group, int userId, QLineEdit* user, bool focus) {
    const bool on = group->checkedId() == userId;
    user->setEnabled(on);
    if (on && focus) user->setFocus();
}

// Each failed check returns without calling QDialog::accept, which keeps the dialog open with the
// user's input in place.
void TFormThemDNMongBang::accept() {
    NhapMongBang n;
    n.Ten = ss(m_ten->text());
    if (n.Ten.empty()) {
        warnAt(m_ten, "Bạn chưa nhập tên móng");
        return;
    }
    // Checked ahead of the number reading so that an empty spacing gets its own message.
    if (m_kc->currentText().isEmpty()) {
        warnAt(m_kc, "Bạn chưa nhập khoảng cách bố trí thép cánh móng");
        return;
    }
    // Every number, so that the record is built whole or not at all.
    double* const sizes[] = {&n.BMong, &n.HMong,    &n.H1,      &n.CotDayMong, &n.CotSanNen,
                             &n.DLot,  &n.RongCanh, &n.CaoCanh, &n.H2,         &n.B2};
    std::vector<std::pair<QWidget*, double*>> boxes;
    for (std::size_t i = 0; i < m_kichThuoc.size(); ++i) boxes.emplace_back(m_kichThuoc[i], sizes[i]);
    boxes.emplace_back(m_nguoiDungBct, &n.NguoiDungBct);
    boxes.emplace_back(m_nguoiDungBcp, &n.NguoiDungBcp);
    boxes.emplace_back(m_nguoiDungTKT, &n.NguoiDungTKT);
    boxes.emplace_back(m_kc, &n.KCThepCanh);
    if (!docSo(boxes)) return;
    if (!docCaoDoMong(m_donVi, {{m_kichThuoc[3], &n.CotDayMong}, {m_kichThuoc[4], &n.CotSanNen}})) return;
    // Sizes within a section's size in the project's length unit (the footing's width and height from a
    // millimetre),
    // the user's offsets within it either way, the bar spacing (mm) from the program's smallest spacing.
    const double HSmm = HSmmCua(donViDai(m_donVi));
    const std::string dv = tenDonViDai(HSmm);
    const double nhoNhat = metTheoDonVi(MinSectionSizeMetres, HSmm);
    const double lonNhat = metTheoDonVi(MaxSectionSizeMetres, HSmm);
    for (std::size_t i = 0; i < m_kichThuoc.size(); ++i) {
        // Levels can lie below zero, so the size limits do not apply to them.
        if (i == 3 || i == 4) continue; // the levels, read above
        // Indices 0 and 1 start at nhoNhat; index 2 and indices 5 to 9 start at 0, so for example
        // an H1 of 0 passes and a width of 0 does not if nhoNhat is positive.
        if (!readInRange(m_kichThuoc[i], i < 2 ? nhoNhat : 0, lonNhat, dv, *sizes[i])) return;
    }
    // These boxes are checked whichever option is chosen, since n carries their values in each
    // case.
    for (const auto& [o, v] : {std::pair{m_nguoiDungBct, &n.NguoiDungBct}, std::pair{m_nguoiDungBcp, &n.NguoiDungBcp},
                               std::pair{m_nguoiDungTKT, &n.NguoiDungTKT}}) {
        if (!readInRange(o, -lonNhat, lonNhat, dv, *v)) return;
    }
    // The limits are in metres and the box is in millimetres, hence the factor 1000 in place of
    // the project's unit.
    if (!readInRange(m_kc->lineEdit(), MinBarSpacingMetres * 1000, MaxSectionSizeMetres * 1000, "mm", n.KCThepCanh))
        return;
    // checkedId is -1 when no button is checked; max turns that into option 0.
    n.LechTrucBct = std::max(0, m_bct->checkedId());
    n.LechTrucBcp = std::max(0, m_bcp->checkedId());
    n.LechTKTB1 = std::max(0, m_tkt->checkedId());
    n.DKThepCanh = m_dk->currentText().toInt();
    // m_tenKhac leaves out the edited line's own name, so an edit can keep its name.
    for (const std::string& t : m_tenKhac) {
        if (TenGiongNhau(t, n.Ten)) {
            warnAt(m_ten, "Tên móng đã tồn tại\rVui lòng nhập tên khác", true);
            return;
        }
    }
    // An edit leaves the remembered values alone, so the next add starts from the last add.
    if (!m_goc) nhoMongBang(n, m_donVi, m_nho);
    m_banGhi = taoMongBang(n, m_donVi, m_goc.value_or(TMongBang{}));
    QDialog::accept();
}

} // namespace kp::foundation
