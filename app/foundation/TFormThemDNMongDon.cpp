/*
 * Builds the isolated-footing dialog and turns its boxes into one footing record. The free
 * functions make widget groups and number checks; the constructor assembles them, then loads
 * either the edited record or the remembered values of an add. The size boxes are known afterwards
 * only by their position in m_kichThuoc, so the order of kSizes ties construction, loading and
 * reading together. On OK, accept reads the boxes into a local NhapMongDon, checks it step by step
 * and returns with the dialog still open at the first failure. m_banGhi is assigned after the last
 * check, just before the dialog closes.
 */
#include "app/foundation/TFormThemDNMongDon.h"

#include "app/foundation/FoundationPictures.h"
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

namespace kp::foundation {

using namespace kp::input;

// The texts double as data: hienThi finds a record's diameter by its decimal text and accept
// converts the chosen text with toInt, so entries must stay plain integers. The array length must
// match the extern declaration in the header, which also gives this const array external linkage.
const char* const kDuongKinh[15] = {"6", "8", "10", "12", "14", "16", "18", "20",
                                    "22", "25", "28", "30", "32", "36", "40"};
// These are suggestions, not limits: the box built from them is editable, and accept checks the
// typed number against a range instead of this list.
const char* const kKhoangCach[12] = {"110", "120", "125", "150", "180", "200",
                                     "250", "300", "350", "400", "450", "500"};

// Not editable, so the text can only be one of kDuongKinh or blank, which is why accept converts
// it without a number check.
QComboBox* hopDuongKinh(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (const char* d : kDuongKinh) c->addItem(d);
    return c;
}

// NoInsert keeps a typed spacing out of the drop-down list when Enter is pressed. markNotNegative
// sets the mark that docSo later queries through khongAm, so without it a negative spacing would
// pass that function.
QComboBox* hopKhoangCach(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    for (const char* d : kKhoangCach) c->addItem(d);
    attachKeyFilter(c, filterChiNhapSoThucCombo());
    markNotNegative(c);
    return c;
}

// Values are written as the loop goes. If the third of four boxes fails, the first two outputs are
// already changed, so a caller must discard the whole set when this returns false, as accept does
// with its local NhapMongDon.
bool docSo(const std::vector<std::pair<QWidget*, double*>>& boxes) {
    for (const auto& [box, out] : boxes) {
        QString text;
        // The list mixes line edits and combo boxes under QWidget; one of the two casts succeeds
        // and supplies the text. Another kind of widget would leave the text empty.
        if (auto* e = qobject_cast<QLineEdit*>(box)) text = e->text();
        if (auto* c = qobject_cast<QComboBox*>(box)) text = c->currentText();
        double v = 0;
        if (!readNumber(text, v)) {
            warnAt(box, GiaTriNhapLoi, true);
            return false;
        }
        if (khongAm(box) && !requireNotNegative(box, v)) return false;
        *out = v;
    }
    return true;
}

bool docCaoDoMong(const std::string& DVMoiDai, const std::vector<std::pair<QLineEdit*, double*>>& boxes) {
    const double HSmm = HSmmCua(donViDai(DVMoiDai));
    // The limit is kept in metres and converted to the project's unit, because the boxes hold
    // numbers in that unit. The range is symmetric since a footing's bottom normally lies below
    // level zero.
    const double caoDoMax = metTheoDonVi(MaxFootingLevelMetres, HSmm);
    for (const auto& [box, v] : boxes) {
        if (!readInRange(box, -caoDoMax, caoDoMax, tenDonViDai(HSmm), *v)) return false;
    }
    return true;
}

// The name box is handed back through `ten` so that the dialog can keep it as a member. The
// widgets belong to `parent`, but the returned layout has no owner until the caller adds it to
// another layout.
QHBoxLayout* dongTenMong(QWidget* parent, QLineEdit*& ten) {
    auto* row = new QHBoxLayout;
    auto* lblTen = new QLabel(QStringLiteral("Tên móng"), parent);
    ten = new QLineEdit(parent);
    ten->setObjectName("TxtTenMong");
    ten->setPlaceholderText(QStringLiteral("Nhập tên móng tại đây"));
    attachKeyFilter(ten, filterLocKyTuTen());
    lblTen->setBuddy(ten);
    row->addWidget(lblTen);
    row->addWidget(ten);
    return row;
}

QGroupBox* hopKichThuocMong(QWidget* parent, const KichThuocMong* sizes, std::size_t count, int rowsPerColumn,
                            DonViDai unit, std::vector<QLineEdit*>& boxes) {
    auto* box = new QGroupBox(QStringLiteral("Kích thước móng"), parent);
    auto* g = new QGridLayout(box);
    for (std::size_t k = 0; k < count; ++k) {
        const KichThuocMong& s = sizes[k];
        const int i = static_cast<int>(k);
        auto* e = new QLineEdit(parent);
        e->setObjectName(s.name);
        setupLengthBox(e, unit, s.signedValue);
        auto* l = new QLabel(QString::fromUtf8(s.label), parent);
        l->setBuddy(e);
        // Fills downwards, then moves right by two grid columns, one for the caption and one for
        // the box. With 4 rows per column, entry 5 lands in row 1, caption in column 2 and box in
        // column 3.
        g->addWidget(l, i % rowsPerColumn, (i / rowsPerColumn) * 2);
        g->addWidget(e, i % rowsPerColumn, (i / rowsPerColumn) * 2 + 1);
        boxes.push_back(e);
    }
    return box;
}

namespace {

// Each item is a pair of control name and caption, and its index becomes the button id. That id is
// what the record stores as the eccentricity choice, so reordering the items would change the
// meaning of stored footings. The user's box is signed because an offset can go either way.
QButtonGroup* nhomLech(QWidget* parent, QGroupBox* box, const char* const (&items)[4][2], QLineEdit*& user,
                       const char* userName, DonViDai unit) {
    auto* l = new QVBoxLayout(box);
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < 4; ++i) {
        auto* rb = new QRadioButton(QString::fromUtf8(items[i][1]), parent);
        rb->setObjectName(items[i][0]);
        group->addButton(rb, i);
        l->addWidget(rb);
    }
    user = new QLineEdit(parent);
    user->setObjectName(userName);
    setupLengthBox(user, unit, true);
    l->addWidget(user);
    return group;
}

} // namespace

NhomLechTam nhomLechTamMong(QWidget* parent, DonViDai unit) {
    static const char* const kX[4][2] = {{"RadDungTamX", "Đúng tâm"},
                                         {"RadCanMepTrai", "Căn trái cột"},
                                         {"RadCanMepPhai", "Căn phải cột"},
                                         {"RadNguoiDungX", "Người dùng nhập"}};
    static const char* const kY[4][2] = {{"RadDungTamY", "Đúng tâm"},
                                         {"RadCanMepTren", "Căn trên cột"},
                                         {"RadCanMepDuoi", "Căn dưới cột"},
                                         {"RadNguoiDungY", "Người dùng nhập"}};
    // The row layout starts without an owner; the caller must install it, as the constructor does
    // with setLayout on its group box.
    NhomLechTam n{new QHBoxLayout, nullptr, nullptr, nullptr, nullptr};
    auto* gx = new QGroupBox(QStringLiteral("Theo phương X (Ex)"), parent);
    auto* gy = new QGroupBox(QStringLiteral("Theo phương Y (Ey)"), parent);
    n.lechX = nhomLech(parent, gx, kX, n.nguoiDungX, "TxtNguoiDungX", unit);
    n.lechY = nhomLech(parent, gy, kY, n.nguoiDungY, "TxtNguoiDungY", unit);
    // The boxes have no label of their own: a message names them by their group.
    n.nguoiDungX->setAccessibleName(QStringLiteral("Độ lệch tâm theo phương X (Ex)"));
    n.nguoiDungY->setAccessibleName(QStringLiteral("Độ lệch tâm theo phương Y (Ey)"));
    n.hang->addWidget(gx);
    n.hang->addWidget(gy);
    return n;
}

QGroupBox* hopVatLieuMong(QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("Vật liệu"), parent);
    auto* g = new QGridLayout(box);
    auto* macBT = new QComboBox(parent);
    macBT->setObjectName("CbMacBT");
    auto* macThep = new QComboBox(parent);
    macThep->setObjectName("CbMacThep");
    auto* l1 = new QLabel(QStringLiteral("Kiểu vật liệu"), parent);
    auto* l2 = new QLabel(QStringLiteral("Kiểu thiết kế"), parent);
    // Disabled and left without entries here; accept does not read these lists, so they have no
    // effect on the record.
    for (QWidget* w : std::initializer_list<QWidget*>{macBT, macThep, l1, l2}) w->setEnabled(false);
    g->addWidget(l1, 0, 0);
    g->addWidget(macBT, 0, 1);
    g->addWidget(l2, 1, 0);
    g->addWidget(macThep, 1, 1);
    return box;
}

namespace {

// The position in this table is the index used for m_kichThuoc in the constructor and in accept: 0
// and 1 are the plan sizes, 2 and 3 the levels, 4 the lining, 5 and 6 the heights H and H1. Insert
// or move an entry only together with those uses. The levels alone are signed.
const KichThuocMong kSizes[] = {{"X móng", "TxtXM", false},          {"Y móng", "TxtYM", false},
                       {"Cốt đáy móng", "TxtCotDayMong", true}, {"Cốt san nền", "TxtCotSanNen", true},
                       {"D lớp lót", "TxtDLopLot", false},   {"Chiều cao H", "TxtH", false},
                       {"Chiều cao H1", "TxtH1", false}};

} // namespace

// `nho` is kept by reference and may be written in accept, so it must outlive the dialog. `goc` is
// copied, so later changes to the caller's record do not reach the dialog.
TFormThemDNMongDon::TFormThemDNMongDon(const std::optional<TMongDon_Coc>& goc, std::vector<std::string> tenKhac,
                                       bool danhSachRong, const std::string& DVMoiDai, TDLFormThemDNMongDon& nho,
                                       QWidget* parent)
    : QDialog(parent), m_goc(goc), m_tenKhac(std::move(tenKhac)), m_danhSachRong(danhSachRong), m_donVi(DVMoiDai),
      m_nho(nho) {
    setObjectName("TFormThemDNMongDon");
    setWindowTitle(goc ? QStringLiteral("Sửa định nghĩa móng đơn") : QStringLiteral("Thêm định nghĩa móng đơn"));
    const DonViDai unit = donViDai(DVMoiDai);

    auto* nameRow = dongTenMong(this, m_ten);

    // Passing the entry count as the number of rows per column puts the seven boxes in a single
    // column.
    auto* sizes = hopKichThuocMong(this, kSizes, std::size(kSizes), static_cast<int>(std::size(kSizes)), unit,
                                   m_kichThuoc);

    auto* lech = new QGroupBox(QStringLiteral("Độ lệch tâm móng"), this);
    const NhomLechTam lt = nhomLechTamMong(this, unit);
    lech->setLayout(lt.hang);
    m_lechX = lt.lechX;
    m_lechY = lt.lechY;
    m_nguoiDungX = lt.nguoiDungX;
    m_nguoiDungY = lt.nguoiDungY;

    auto* thep = new QGroupBox(QStringLiteral("Bố trí thép (mm)"), this);
    auto* tl = new QGridLayout(thep);
    m_dkX = hopDuongKinh(this, "CbDKX");
    m_dkY = hopDuongKinh(this, "CbDKY");
    m_kcX = hopKhoangCach(this, "CbKCX");
    m_kcY = hopKhoangCach(this, "CbKCY");
    m_kcX->lineEdit()->setAccessibleName(QStringLiteral("Khoảng cách thép phương X"));
    m_kcY->lineEdit()->setAccessibleName(QStringLiteral("Khoảng cách thép phương Y"));
    tl->addWidget(new QLabel(QStringLiteral("Thép phương X"), this), 0, 1);
    tl->addWidget(new QLabel(QStringLiteral("Thép phương Y"), this), 0, 2);
    tl->addWidget(new QLabel(QStringLiteral("Đường kính"), this), 1, 0);
    tl->addWidget(m_dkX, 1, 1);
    tl->addWidget(m_dkY, 1, 2);
    tl->addWidget(new QLabel(QStringLiteral("Khoảng cách"), this), 2, 0);
    tl->addWidget(m_kcX, 2, 1);
    tl->addWidget(m_kcY, 2, 2);

    auto* vl = hopVatLieuMong(this);

    QFrame* panel = khungHinhMong(this, "MongDon");

    auto* left = new QVBoxLayout;
    left->addLayout(nameRow);
    left->addWidget(sizes);
    left->addWidget(lech);
    left->addWidget(thep);
    left->addWidget(vl);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(panel);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormThemDNMongDon::accept);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(b.row);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);

    // idClicked reacts to the user's clicks, not to setChecked from code. That is why hienThi
    // calls capNhatNguoiDung itself after choosing the buttons.
    connect(m_lechX, &QButtonGroup::idClicked, this, &TFormThemDNMongDon::capNhatNguoiDung);
    connect(m_lechY, &QButtonGroup::idClicked, this, &TFormThemDNMongDon::capNhatNguoiDung);

    if (goc) {
        const NhapMongDon n = mongDonCua(*goc, DVMoiDai);
        hienThi(n);
        const auto edit = [](QLineEdit* e, double v) { e->setText(numberText(v)); };
        edit(m_kichThuoc[0], n.XMong);
        edit(m_kichThuoc[1], n.YMong);
        edit(m_kichThuoc[2], n.CotDayMong);
        edit(m_kichThuoc[3], n.CotSanNen);
        edit(m_kichThuoc[4], n.DLot);
        edit(m_kichThuoc[5], n.CaoMong);
        edit(m_kichThuoc[6], n.H1);
        edit(m_nguoiDungX, n.NguoiDungX);
        edit(m_nguoiDungY, n.NguoiDungY);
    } else {
        const NhapMongDon n = mongDonMoi(nho, DVMoiDai);
        hienThi(n);
        // Must list the values in the order of kSizes, since the loop below pairs them with the
        // boxes by index.
        const double values[] = {n.XMong, n.YMong, n.CotDayMong, n.CotSanNen, n.DLot, n.CaoMong, n.H1};
        for (std::size_t i = 0; i < m_kichThuoc.size(); ++i) m_kichThuoc[i]->setText(lengthText(values[i], unit));
        m_nguoiDungX->setText(lengthText(n.NguoiDungX, unit));
        m_nguoiDungY->setText(lengthText(n.NguoiDungY, unit));
    }
    m_ten->setFocus();
}

// Fills what an add and an edit show the same way. The length boxes are left to the constructor,
// which formats them with numberText for an edit and with lengthText for an add.
void TFormThemDNMongDon::hienThi(const NhapMongDon& n) {
    m_ten->setText(qs(n.Ten));
    // Clamping keeps button() from returning null on an id outside the group: a stored 7 selects
    // button 3 and a stored -1 selects button 0.
    m_lechX->button(std::clamp(n.LechTrucX, 0, 3))->setChecked(true);
    m_lechY->button(std::clamp(n.LechTrucY, 0, 3))->setChecked(true);
    for (auto [box, d] : {std::pair{m_dkX, n.DKThepX}, std::pair{m_dkY, n.DKThepY}}) {
        // The diameter is matched by its text, so 12 is looked up as "12" and selects index 3.
        box->setCurrentIndex(box->findText(QString::number(d)));
    }
    // On an editable box setCurrentText puts the text in the edit field even if the list lacks it,
    // so a stored spacing of 175 is shown as it is.
    m_kcX->setCurrentText(numberText(n.KCThepX));
    m_kcY->setCurrentText(numberText(n.KCThepY));
    capNhatNguoiDung();
}

// Id 3 is the user's own value. Disabling a box does not clear it: its number comes back when the
// choice is made again, and accept still reads and checks it.
void TFormThemDNMongDon::capNhatNguoiDung() {
    m_nguoiDungX->setEnabled(m_lechX->checkedId() == 3);
    m_nguoiDungY->setEnabled(m_lechY->checkedId() == 3);
}

// The checks run from the name to plain numbers, then ranges, then the relation between the two
// heights, and last the name against the other footings. Later steps rely on earlier ones, for
// example the height comparison needs both heights already read.
void TFormThemDNMongDon::accept() {
    NhapMongDon n;
    n.Ten = ss(m_ten->text());
    if (n.Ten.empty()) {
        warnAt(m_ten, "Bạn chưa nhập tên móng");
        return;
    }
    // The two plan sizes have a message of their own for every value at or below zero.
    const auto kichThuoc = [](QLineEdit* o, double& v, const char* loi) {
        if (!readNumber(o->text(), v)) {
            warnAt(o, GiaTriNhapLoi, true);
            return false;
        }
        if (v <= 0) warnAt(o, loi);
        return v > 0;
    };
    if (!kichThuoc(m_kichThuoc[0], n.XMong, "X móng không đuợc nhỏ hơn hoặc bằng 0")) return;
    if (!kichThuoc(m_kichThuoc[1], n.YMong, "Y móng không đuợc nhỏ hơn hoặc bằng 0")) return;
    // Every other number, so that the record is built whole or not at all.
    if (!docSo({{m_kichThuoc[2], &n.CotDayMong},
                {m_kichThuoc[3], &n.CotSanNen},
                {m_kichThuoc[4], &n.DLot},
                {m_kichThuoc[5], &n.CaoMong},
                {m_kichThuoc[6], &n.H1},
                {m_nguoiDungX, &n.NguoiDungX},
                {m_nguoiDungY, &n.NguoiDungY},
                {m_kcX, &n.KCThepX},
                {m_kcY, &n.KCThepY}})) {
        return;
    }
    // Sizes within a section's size, levels within a level's range, in the project's length unit; the
    // footing's upper step H1 stands within its height H.
    const double HSmm = HSmmCua(donViDai(m_donVi));
    const std::string dv = tenDonViDai(HSmm);
    const double kichThuocMax = metTheoDonVi(kKichThuocLonNhatMet, HSmm);
    // tuLoaiTru excludes the lower bound itself: a plan size of 0 is refused, while a lining or
    // height of 0 passes. The levels are missing from this table because they have a limit of
    // their own, applied by docCaoDoMong.
    const struct {
        QLineEdit* o;
        double tu, den;
        double* v;
        bool tuLoaiTru;
    } gioiHan[] = {{m_kichThuoc[0], 0, kichThuocMax, &n.XMong, true},
                   {m_kichThuoc[1], 0, kichThuocMax, &n.YMong, true},
                   {m_kichThuoc[4], 0, kichThuocMax, &n.DLot, false},
                   {m_kichThuoc[5], 0, kichThuocMax, &n.CaoMong, false},
                   {m_kichThuoc[6], 0, kichThuocMax, &n.H1, false},
                   {m_nguoiDungX, -kichThuocMax, kichThuocMax, &n.NguoiDungX, false},
                   {m_nguoiDungY, -kichThuocMax, kichThuocMax, &n.NguoiDungY, false}};
    for (const auto& g : gioiHan)
        if (!readInRange(g.o, g.tu, g.den, dv, *g.v, g.tuLoaiTru)) return;
    if (!docCaoDoMong(m_donVi, {{m_kichThuoc[2], &n.CotDayMong}, {m_kichThuoc[3], &n.CotSanNen}})) return;
    // The bar spacings (mm) from the program's smallest spacing of bars up to a section's size.
    for (const auto& [hop, v] : {std::pair{m_kcX, &n.KCThepX}, std::pair{m_kcY, &n.KCThepY}}) {
        // Spacings are in millimetres whatever the project's length unit, so the limits in metres
        // are multiplied by 1000; a limit of 0.05 m would become 50.
        if (!readInRange(hop->lineEdit(), MinBarSpacingMetres * 1000, MaxSectionSizeMetres * 1000, "mm", *v))
            return;
    }
    // Both heights are in the same unit here, so they compare directly. Equal heights pass: with H
    // 600, an H1 of 600 is accepted and 601 is refused.
    if (n.H1 > n.CaoMong) {
        warnAt(m_kichThuoc[6], tenTruong(m_kichThuoc[6]) + " (" + ss(numberText(n.H1)) + " " + dv +
                                   ") phải nhỏ hơn hoặc bằng " + tenTruong(m_kichThuoc[5]) + " (" +
                                   ss(numberText(n.CaoMong)) + " " + dv + ")",
               true);
        return;
    }
    // checkedId gives -1 when no button is checked; that becomes 0, the centred position.
    n.LechTrucX = std::max(0, m_lechX->checkedId());
    n.LechTrucY = std::max(0, m_lechY->checkedId());
    n.DKThepX = m_dkX->currentText().toInt();
    n.DKThepY = m_dkY->currentText().toInt();
    // m_tenKhac leaves out the footing being edited, so an edit may keep its own name. The values
    // are remembered after the loop, so a refused name does not replace what the next add starts
    // from.
    if (!m_danhSachRong) {
        for (const std::string& t : m_tenKhac) {
            if (TenGiongNhau(t, n.Ten)) {
                warnAt(m_ten, "Tên móng đã tồn tại\rVui lòng nhập tên khác", true);
                return;
            }
        }
        if (!m_goc) nhoMongDon(n, m_donVi, m_nho);
    }
    // An edit passes the original record as the base and an add a default one. The result must be
    // stored before QDialog::accept, since that call ends the dialog and the caller then reads
    // banGhi.
    m_banGhi = taoMongDon(n, m_donVi, m_goc.value_or(TMongDon_Coc{}));
    QDialog::accept();
}

} // namespace kp::foundation
