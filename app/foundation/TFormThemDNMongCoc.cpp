/*
 * Builds the dialog that adds or edits a pile-cap footing and turns its boxes, together with a
 * pile layout, into one TMongDon_Coc record. The layout comes from outside: BtnBoTriCocClick
 * passes the current choices to the m_moBoTri callback and keeps the result in m_boTri, which
 * starts as the layout given to the constructor. m_daBoTriCoc tells whether a layout counts as
 * made, and an add cannot be accepted without it. accept checks name, layout, numbers, ranges and
 * pile edge distances in that order, and changes m_nho and m_banGhi after the last check.
 */
#include "app/foundation/TFormThemDNMongCoc.h"

#include "app/foundation/FoundationPictures.h"
#include "app/foundation/TFormThemDNMongDon.h"
#include "app/input/LengthBounds.h"
#include "app/input/DialogConventions.h"
#include "platform/ui/Notifier.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ThongBao.h"

#include <QButtonGroup>
#include <QCheckBox>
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

// In the order of NhapMongCoc: underside, ground, height, embedment, X, Y, blinding.
const KichThuocMong kSizesCoc[] = {{"Cốt đáy móng", "TxtCotDM", true},    {"Cốt san nền", "TxtCotSN", true},
                       {"Chiều cao đài", "TxtCaoDai", false},   {"Đ.Cọc trong đài", "TxtHChonCoc", false},
                       {"X đài", "TxtXDai", false},             {"Y đài", "TxtYDai", false},
                       {"D Lớp lót", "TxtDLot", false}};

} // namespace

// nho is kept by reference and must outlive the dialog, while the name list, the callback and the
// layout are moved into members. On an edit, boTriSua should be the layout of goc, because accept
// puts m_boTri into the record even if the layout window was not opened.
TFormThemDNMongCoc::TFormThemDNMongCoc(const std::optional<TMongDon_Coc>& goc, std::vector<std::string> tenKhac,
                                       const std::vector<std::string>& kieuThepDai, const std::string& DVMoiDai,
                                       TDLFormThemDNMongCoc& nho, MoBoTriCoc moBoTri, botricoc::TBoTriCoc boTriSua,
                                       QWidget* parent)
    : QDialog(parent), m_goc(goc), m_tenKhac(std::move(tenKhac)), m_donVi(DVMoiDai), m_nho(nho),
      m_moBoTri(std::move(moBoTri)), m_boTri(std::move(boTriSua)) {
    setObjectName("TFormThemDNMongCoc");
    setWindowTitle(goc ? QStringLiteral("Sửa định nghĩa móng cọc") : QStringLiteral("Thêm định nghĩa móng cọc"));
    const DonViDai unit = donViDai(DVMoiDai);

    auto* nameRow = dongTenMong(this, m_ten);

    auto* sizes = hopKichThuocMong(this, kSizesCoc, std::size(kSizesCoc), static_cast<int>(std::size(kSizesCoc)), unit,
                                   m_kichThuoc);

    // In both eccentricity groups id 3 is the user's own value; the click handlers,
    // capNhatNguoiDung and the clamps below depend on that number.
    const NhomLechTam lt = nhomLechTamMong(this, unit);
    QHBoxLayout* lech = lt.hang;
    m_lechX = lt.lechX;
    m_lechY = lt.lechY;
    m_nguoiDungX = lt.nguoiDungX;
    m_nguoiDungY = lt.nguoiDungY;

    auto* kieu = new QGroupBox(QStringLiteral("Kiểu thép đài cọc"), this);
    auto* kl = new QVBoxLayout(kieu);
    m_kieuThep = new QComboBox(this);
    m_kieuThep->setObjectName("CbKieuThepDai");
    for (const std::string& k : kieuThepDai) m_kieuThep->addItem(qs(k));
    kl->addWidget(m_kieuThep);

    auto* boTri = new QGroupBox(this);
    auto* bl = new QGridLayout(boTri);
    m_phuong = new QComboBox(this);
    m_phuong->setObjectName("CbPhuongBoTriCoc");
    // The item index is the stored direction: 0 for X, 1 for Y.
    m_phuong->addItems({"X", "Y"});
    m_tuDong = new QCheckBox(QStringLiteral("Tự động tính KT đài cọc"), this);
    m_tuDong->setObjectName("ChkTuDongTinhKTDai");
    auto* nut = new QPushButton(QStringLiteral("Bố trí cọc"), this);
    nut->setObjectName("BtnBoTriCoc");
    // A push button in a dialog is auto-default unless told otherwise, so Enter could open the
    // layout window instead of confirming the dialog.
    nut->setAutoDefault(false);
    auto* lp = new QLabel(QStringLiteral("Phương bố trí"), this);
    lp->setBuddy(m_phuong);
    bl->addWidget(lp, 0, 0);
    bl->addWidget(m_phuong, 0, 1);
    bl->addWidget(m_tuDong, 1, 0, 1, 2);
    bl->addWidget(nut, 2, 0, 1, 2);

    auto* vl = hopVatLieuMong(this);

    QFrame* panel = khungHinhMong(this, "MongCoc");

    auto* right = new QVBoxLayout;
    right->addWidget(kieu);
    right->addWidget(boTri);
    right->addWidget(vl);
    auto* mid = new QHBoxLayout;
    mid->addWidget(sizes);
    mid->addLayout(right);
    auto* left = new QVBoxLayout;
    left->addLayout(nameRow);
    left->addLayout(mid);
    left->addLayout(lech);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(panel);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormThemDNMongCoc::accept);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(b.row);
    top->setSizeConstraint(QLayout::SetFixedSize);

    // Runs on a user's click alone, so the focus moves to the value box when the user picks option
    // 3 and not while the dialog is being filled.
    connect(m_lechX, &QButtonGroup::idClicked, this, [this] {
        capNhatNguoiDung();
        if (m_lechX->checkedId() == 3) m_nguoiDungX->setFocus();
    });
    connect(m_lechY, &QButtonGroup::idClicked, this, [this] {
        capNhatNguoiDung();
        if (m_lechY->checkedId() == 3) m_nguoiDungY->setFocus();
    });
    connect(nut, &QPushButton::clicked, this, &TFormThemDNMongCoc::BtnBoTriCocClick);

    const NhapMongCoc n = goc ? mongCocCua(*goc) : mongCocMoi(nho, DVMoiDai);
    // An edit shows the record's numbers as they are; an add formats the starting values for the
    // project's unit.
    const auto text = [&](double v) { return goc ? numberText(v) : lengthText(v, unit); };
    m_ten->setText(qs(n.Ten));
    // Same order as kSizesCoc, since box i takes value i. The order also fixes the indices used
    // below: 0 and 1 are the levels, 2 the height, 3 the embedment, 4 and 5 the plan, 6 the
    // blinding.
    const double values[] = {n.CotDayMong, n.CotSanNen, n.CaoMong, n.HChonCoc, n.XMong, n.YMong, n.DLot};
    for (std::size_t i = 0; i < m_kichThuoc.size(); ++i) m_kichThuoc[i]->setText(text(values[i]));
    m_nguoiDungX->setText(text(n.NguoiDungX));
    m_nguoiDungY->setText(text(n.NguoiDungY));
    // Clamping keeps button() from returning null on a number outside 0 to 3; a 5 selects option
    // 3.
    m_lechX->button(std::clamp(n.LechTrucX, 0, 3))->setChecked(true);
    m_lechY->button(std::clamp(n.LechTrucY, 0, 3))->setChecked(true);
    m_phuong->setCurrentIndex(n.PhuongBoTriCoc);
    m_tuDong->setChecked(n.TuDongKichThuoc);
    if (goc) {
        m_kieuThep->setCurrentIndex(m_kieuThep->findText(qs(n.KieuThepDai)));
    } else {
        const int i = nho.CbKieuThepDai;
        // The remembered index may not fit the present list. With four styles, a remembered 6
        // falls back to 0 and a 2 stays; an empty list gives -1, no selection.
        m_kieuThep->setCurrentIndex(m_kieuThep->count() == 0 ? -1 : (i >= 0 && i < m_kieuThep->count() ? i : 0));
    }
    // setChecked sends no idClicked, so the value boxes get their first enabled state here.
    capNhatNguoiDung();
    m_ten->setFocus();
}

void TFormThemDNMongCoc::capNhatNguoiDung() {
    m_nguoiDungX->setEnabled(m_lechX->checkedId() == 3);
    m_nguoiDungY->setEnabled(m_lechY->checkedId() == 3);
}

// Hands the window the state of this dialog, including plan sizes typed but not yet checked, and
// takes back a layout or nothing. Without a callback the button does nothing.
void TFormThemDNMongCoc::BtnBoTriCocClick() {
    if (!m_moBoTri) return;
    LuaChonBoTriCoc c;
    c.them = !m_goc;
    c.daBoTriCoc = m_daBoTriCoc;
    c.phuong = m_phuong->currentIndex();
    c.tuDongKichThuoc = m_tuDong->isChecked();
    readNumber(m_kichThuoc[4]->text(), c.daiX);
    readNumber(m_kichThuoc[5]->text(), c.daiY);
    const std::optional<botricoc::TBoTriCoc> b = m_moBoTri(this, c);
    // An empty result also clears m_daBoTriCoc, so an add has to go through the layout window
    // again before accept lets it pass. An edit is not held up, as accept ignores the flag there.
    if (!b) {
        m_daBoTriCoc = false; // the window's Cancel; the layout it held before is kept
        return;
    }
    m_boTri = *b;
    // A layout accepted without a pile (the window asked first) does not count as laid out.
    m_daBoTriCoc = b->LuoiCoc.size() > 1;
    // With automatic sizing the layout's plan size replaces the text in the X and Y boxes. accept
    // reads those boxes again, so a size the user types afterwards is the one that counts.
    if (m_tuDong->isChecked()) {
        m_kichThuoc[4]->setText(numberText(b->DaiX));
        m_kichThuoc[5]->setText(numberText(b->DaiY));
    }
}

// Each early return leaves the dialog open with its input unchanged. The order decides which
// message comes first when several things are wrong.
void TFormThemDNMongCoc::accept() {
    NhapMongCoc n;
    n.Ten = ss(m_ten->text());
    if (n.Ten.empty()) {
        warnAt(m_ten, "Bạn chưa nhập tên móng");
        return;
    }
    // An edit already has the layout passed to the constructor, so this applies to an add alone.
    if (!m_goc && !m_daBoTriCoc) {
        ThongBao("Bạn chưa bố trí cọc cho đài");
        return;
    }
    // The list holds the names of the other lines, so an edit that keeps its name is not refused.
    for (const std::string& t : m_tenKhac) {
        if (TenGiongNhau(t, n.Ten)) {
            warnAt(m_ten, "Tên móng này đã tồn tại\rVui lòng nhập tên khác", true);
            return;
        }
    }
    // Every number, so that the record is built whole or not at all.
    double* const values[] = {&n.CotDayMong, &n.CotSanNen, &n.CaoMong, &n.HChonCoc, &n.XMong, &n.YMong, &n.DLot};
    // Pairs each box with the field it fills; values follows the order of kSizesCoc, so the two
    // must change together.
    std::vector<std::pair<QWidget*, double*>> boxes;
    for (std::size_t i = 0; i < m_kichThuoc.size(); ++i) boxes.emplace_back(m_kichThuoc[i], values[i]);
    boxes.emplace_back(m_nguoiDungX, &n.NguoiDungX);
    boxes.emplace_back(m_nguoiDungY, &n.NguoiDungY);
    if (!docSo(boxes)) return;
    if (!docCaoDoMong(m_donVi, {{m_kichThuoc[0], &n.CotDayMong}, {m_kichThuoc[1], &n.CotSanNen}})) return;
    // Sizes in the project's length unit, from a millimetre where the cap needs them: the cap's height and
    // lean layer within a section's size, its plan
    // and the user's eccentricities within a pile cap's size; the piles' embedment within the cap's height.
    const double HSmm = HSmmCua(donViDai(m_donVi));
    const std::string dv = tenDonViDai(HSmm);
    const double kichThuocMax = metTheoDonVi(MaxSectionSizeMetres, HSmm);
    const double daiMax = metTheoDonVi(MaxPileCapSizeMetres, HSmm);
    const double nhoNhat = metTheoDonVi(MinSectionSizeMetres, HSmm);
    // One row per box: the widget, its lowest and highest value, and the field to fill. Indices 0
    // and 1 are absent because the levels have been read above and may be negative.
    const struct {
        QLineEdit* o;
        double tu, den;
        double* v;
    } gioiHan[] = {{m_kichThuoc[2], nhoNhat, kichThuocMax, &n.CaoMong},
                   {m_kichThuoc[3], 0, kichThuocMax, &n.HChonCoc},
                   {m_kichThuoc[4], nhoNhat, daiMax, &n.XMong},
                   {m_kichThuoc[5], nhoNhat, daiMax, &n.YMong},
                   {m_kichThuoc[6], 0, kichThuocMax, &n.DLot},
                   {m_nguoiDungX, -daiMax, daiMax, &n.NguoiDungX},
                   {m_nguoiDungY, -daiMax, daiMax, &n.NguoiDungY}};
    for (const auto& g : gioiHan)
        if (!readInRange(g.o, g.tu, g.den, dv, *g.v)) return;
    // Runs once both numbers are within their own ranges. Equal values pass: an embedment of 800
    // in a cap 800 high is accepted, 801 is refused.
    if (n.HChonCoc > n.CaoMong) {
        warnAt(m_kichThuoc[3], tenTruong(m_kichThuoc[3]) + " (" + ss(numberText(n.HChonCoc)) + " " + dv +
                                   ") phải nhỏ hơn hoặc bằng " + tenTruong(m_kichThuoc[2]) + " (" +
                                   ss(numberText(n.CaoMong)) + " " + dv + ")",
               true);
        return;
    }
    // Without a checked button or a current item the id is -1, which max turns into the first
    // choice, 0.
    n.LechTrucX = std::max(0, m_lechX->checkedId());
    n.LechTrucY = std::max(0, m_lechY->checkedId());
    n.KieuThepDai = ss(m_kieuThep->currentText());
    n.PhuongBoTriCoc = std::max(0, m_phuong->currentIndex());
    n.TuDongKichThuoc = m_tuDong->isChecked();
    // A cap size that leaves a pile outside the cap, or nearer its edge than the layout's edge distance, is
    // said pile by pile; the user may keep it.
    const std::vector<botricoc::CocSatMep> sat = botricoc::cocSatMep(m_boTri, n.XMong, n.YMong);
    // The check uses the plan size from the boxes and not the one in m_boTri, so it catches a cap
    // made smaller by hand after the piles were laid out.
    if (!sat.empty()) {
        const ::ui::Answer a = ::ui::notifier().question(
            kThongBao,
            botricoc::canhBaoCocSatMep(sat, botricoc::heSoP(m_donVi)) +
                "\r\nBạn có muốn giữ kích thước đài này không?",
            ::ui::Buttons::YesNo);
        // Any answer but Yes goes back to the dialog, with nothing remembered and no record built.
        if (a != ::ui::Answer::Yes) return;
    }
    // The reinforcement style is remembered by its index in the list, which the constructor checks
    // against the list's length on the next add, while the record itself holds the style's text.
    if (!m_goc) nhoMongCoc(n, m_kieuThep->currentIndex(), m_donVi, m_nho);
    // An edit passes its original record as the base and an add passes a default one; the layout
    // comes from m_boTri in both cases.
    m_banGhi = taoMongCoc(n, m_boTri, m_goc.value_or(TMongDon_Coc{}));
    QDialog::accept();
}

} // namespace kp::foundation
