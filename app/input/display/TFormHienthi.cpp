/*
 * Lets the user choose how members, slabs, steel areas and the axis grid are displayed, working on
 * a copy of the settings. The constructor builds the groups, connects the clicks and calls
 * FormShow, which sets the widgets from the copy. The click handlers only enable, disable and tick
 * other widgets; the copy changes in Bt_DongYClick alone, so closing the dialog another way leaves
 * it as given. The handlers listen to clicked, which setChecked does not emit, so code that ticks
 * a box calls the dependent handler itself.
 */
#include "app/input/display/TFormHienthi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kp::input {

namespace {

// The layout is already installed on a group box, so addWidget gives the widget that box as
// parent. Radio buttons exclude each other among siblings, which makes each group box a separate
// choice.
template <class W> W* add(QLayout* layout, const char* name, const QString& text) {
    auto* w = new W(text);
    w->setObjectName(name);
    layout->addWidget(w);
    return w;
}

} // namespace

TFormHienthi::TFormHienthi(const ThongSoHienThi& hienTai, bool coKetQuaThietKe, const HelpOpener& help,
                           QWidget* parent)
    : QDialog(parent), m_kq(hienTai) {
    setObjectName("TFormHienthi");
    setWindowTitle("Xác lập các thông số hiển thị");

    auto* thanh = new QGroupBox("Số liệu thanh");
    auto* lt = new QVBoxLayout(thanh);
    m_tenThanh = add<QRadioButton>(lt, "RadTenThanh", "Tên th&anh");
    m_tenNut = add<QRadioButton>(lt, "RadTenNut", "Tên nút");
    m_tietDien = add<QRadioButton>(lt, "RadTietDien", "Tiết &diện");
    m_taiTrong = add<QRadioButton>(lt, "RadGiaTriTaiTrong", "&Giá trị tải trọng");
    m_dienTich = add<QRadioButton>(lt, "RadDienTich", "Diện tíc&h thép");
    m_tenNhom = add<QRadioButton>(lt, "RadTenNhom", "Tên nhóm");
    m_cotTrenMB = add<QCheckBox>(lt, "ChkHienThiCotTrenMatBangKC", "Hiển thị cột trên mặt bằng kết cấu");
    // Gives the group a ticked button before FormShow runs; its default branch relies on this.
    m_tenThanh->setChecked(true);

    auto* thep = new QGroupBox("Lựa chọn cách hiển thị diện tích thép");
    auto* lth = new QVBoxLayout(thep);
    m_thepDam = add<QCheckBox>(lth, "ck_HienThiThepDam", "Hiển thị thép dầm");
    m_thep3MC = add<QCheckBox>(lth, "ck_HienThi3MCThepDam", "Hiển thị 3 mặt cắt thép trên dầm");
    m_thepCot = add<QCheckBox>(lth, "Ck_HienThiThepCot", "Hiển thị thép cột");
    m_thepCot2P = add<QCheckBox>(lth, "ck_HienThiThepCot2P", "Hiển thị thép cột cả 2 phương");
    lth->addStretch();

    auto* san = new QGroupBox("Số liệu sàn");
    auto* ls = new QVBoxLayout(san);
    m_tenTam = add<QRadioButton>(ls, "RadTenTam", "Tên sàn");
    m_tietDienTam = add<QRadioButton>(ls, "RadTietDienTam", "Tiết &diện");
    m_taiTam = add<QRadioButton>(ls, "RadTaiTrongTam", "&Giá trị tải trọng");
    ls->addStretch();

    auto* veSan = new QGroupBox("Lựa chọn cách hiển thị sàn");
    auto* lv = new QVBoxLayout(veSan);
    m_hienSan = add<QCheckBox>(lv, "ChkHienThiSan", "Hiển thị sàn trên cửa sổ đồ họa");
    m_toSan = add<QCheckBox>(lv, "ChkToSan", "Tô sàn");
    m_fill = add<QRadioButton>(lv, "RadTheoCheDoFill", "Theo chế độ fill màu");
    m_trongSuot = add<QRadioButton>(lv, "RadTheoCheDoTrongSuot", "Theo chế độ trong suốt");

    auto* truc = new QGroupBox("Số liệu trục kiến trúc");
    auto* lk = new QVBoxLayout(truc);
    m_truc = add<QCheckBox>(lk, "ChkTrucKienTruc", "Hiển thị hệ lưới trục");
    m_tenTruc = add<QCheckBox>(lk, "ck_HienThiTenTKT", "Hiển thị đường kích thước và tên trục kiến trúc");

    auto* grid = new QGridLayout;
    grid->addWidget(thanh, 0, 0);
    grid->addWidget(thep, 0, 1);
    grid->addWidget(san, 1, 0);
    grid->addWidget(veSan, 1, 1);
    grid->addWidget(truc, 2, 0, 1, 2);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup", "MenuHienthi.htm", help);
    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(b.row);

    connect(m_dienTich, &QRadioButton::clicked, this, [this] { RadDienTichClick(); });
    for (QRadioButton* r : {m_tenThanh, m_tenNut, m_tietDien, m_taiTrong, m_tenNhom})
        connect(r, &QRadioButton::clicked, this, [this] { RadTietDienClick(); });
    connect(m_hienSan, &QCheckBox::clicked, this, [this] { ChkHienThiSanClick(); });
    connect(m_cotTrenMB, &QCheckBox::clicked, this, [this] { ChkHienThiSanClick(); });
    connect(m_toSan, &QCheckBox::clicked, this, [this] { ChkToSanClick(); });
    connect(b.ok, &QPushButton::clicked, this, [this] { Bt_DongYClick(); });

    // Comes last because it reads and sets the widgets created above.
    FormShow(coKetQuaThietKe);
}

// Pairs each plain tick with its setting. FormShow and Bt_DongYClick both loop over this list, so
// showing and storing cannot drift apart. Ticks that depend on another widget are left out and
// handled separately.
std::array<TFormHienthi::HopDanhDau, 4> TFormHienthi::hopDanhDauTrucTiep() const {
    return {{{m_cotTrenMB, &ThongSoHienThi::HienThiCotTrenMBKC},
             {m_hienSan, &ThongSoHienThi::HienThiDoHoaSan},
             {m_truc, &ThongSoHienThi::Viewtruckientruc},
             {m_tenTruc, &ThongSoHienThi::ViewKyHieukientruc}}};
}

// Order matters here: the steel boxes depend on the label ticked by the first switch, and the slab
// fill depends on "Hiển thị sàn", which the loop over the plain ticks sets.
void TFormHienthi::FormShow(bool coKetQuaThietKe) {
    const ThongSoHienThi& t = m_kq;
    m_dienTich->setEnabled(coKetQuaThietKe);
    switch (t.HienThi) {
    case eKieuHienThi::eTenThanh: m_tenThanh->setChecked(true); break;
    case eKieuHienThi::eTietDien: m_tietDien->setChecked(true); break;
    case eKieuHienThi::eTenNut: m_tenNut->setChecked(true); break;
    case eKieuHienThi::eDTThep: m_dienTich->setChecked(true); break;
    case eKieuHienThi::eGiaTriTaiTrong: m_taiTrong->setChecked(true); break;
    case eKieuHienThi::eTenNhom: m_tenNhom->setChecked(true); break;
    default: break; // the dialog offers no other label: "Tên thanh" stays
    }
    for (const auto& [box, field] : hopDanhDauTrucTiep()) box->setChecked(t.*field);
    const bool dt = m_dienTich->isChecked();
    for (auto [box, on] : {std::pair{m_thepDam, t.HienThiThepDam}, std::pair{m_thep3MC, t.HienThi3MCThepDam},
                           std::pair{m_thepCot, t.HienThiThepCot}, std::pair{m_thepCot2P, t.HienThiThepCot2Phuong}}) {
        box->setEnabled(dt);
        // Under another label the steel boxes show unticked even if their settings are on.
        // Bt_DongYClick leaves those settings alone in that case, so the stored values are not
        // lost.
        box->setChecked(on && dt);
    }
    // Unlike the member labels, no slab label is ticked beforehand. A value outside these three
    // leaves the group empty, and OK then keeps that value.
    switch (t.HienThiTam) {
    case eKieuHienThiTam::eTenTam: m_tenTam->setChecked(true); break;
    case eKieuHienThiTam::eTietDienTam: m_tietDienTam->setChecked(true); break;
    case eKieuHienThiTam::eTaiTam: m_taiTam->setChecked(true); break;
    default: break;
    }
    ChkHienThiSanClick(); // "Tô sàn" follows "Hiển thị sàn", whatever ToMauSan says
    m_fill->setChecked(t.CheDoDoHoaTam == eKieuDoHoaTam::eCheDoFill);
    m_trongSuot->setChecked(t.CheDoDoHoaTam == eKieuDoHoaTam::eCheDoTrongSuot);
}

// Choosing the steel-area label opens its four boxes and ticks three of them. "Hiển thị thép cột
// cả 2 phương" is enabled but keeps its present state.
void TFormHienthi::RadDienTichClick() {
    for (QCheckBox* b : {m_thepDam, m_thep3MC, m_thepCot, m_thepCot2P}) b->setEnabled(true);
    m_thepDam->setChecked(true);
    m_thepCot->setChecked(true);
    m_thep3MC->setChecked(true);
}

// Shared by the five other member labels: the steel boxes have no meaning there, so they are
// cleared and locked.
void TFormHienthi::RadTietDienClick() {
    for (QCheckBox* b : {m_thepDam, m_thep3MC, m_thepCot, m_thepCot2P}) {
        b->setEnabled(false);
        b->setChecked(false);
    }
}

// Makes "Tô sàn" copy the state of "Hiển thị sàn" and locks it when slabs are hidden, then updates
// the fill mode buttons, since setChecked does not trigger ChkToSanClick.
void TFormHienthi::ChkHienThiSanClick() {
    m_toSan->setChecked(m_hienSan->isChecked());
    m_toSan->setEnabled(m_hienSan->isChecked());
    ChkToSanClick();
}

// The two fill modes can be chosen only while "Tô sàn" is ticked. Disabling them keeps their
// ticks, so the mode is still there when filling is turned on again.
void TFormHienthi::ChkToSanClick() {
    m_fill->setEnabled(m_toSan->isChecked());
    m_trongSuot->setEnabled(m_toSan->isChecked());
}

// Copies the widgets into m_kq and closes with OK. In both label chains the first ticked button
// decides, and with none ticked the old value stays.
void TFormHienthi::Bt_DongYClick() {
    ThongSoHienThi& t = m_kq;
    if (m_tenThanh->isChecked()) t.HienThi = eKieuHienThi::eTenThanh;
    else if (m_tenNut->isChecked()) t.HienThi = eKieuHienThi::eTenNut;
    else if (m_tietDien->isChecked()) t.HienThi = eKieuHienThi::eTietDien;
    else if (m_taiTrong->isChecked()) t.HienThi = eKieuHienThi::eGiaTriTaiTrong;
    else if (m_dienTich->isChecked()) t.HienThi = eKieuHienThi::eDTThep;
    else if (m_tenNhom->isChecked()) t.HienThi = eKieuHienThi::eTenNhom;
    if (m_tenTam->isChecked()) t.HienThiTam = eKieuHienThiTam::eTenTam;
    else if (m_tietDienTam->isChecked()) t.HienThiTam = eKieuHienThiTam::eTietDienTam;
    else if (m_taiTam->isChecked()) t.HienThiTam = eKieuHienThiTam::eTaiTam;
    t.ToMauSan = m_toSan->isChecked();
    // If neither mode button is ticked, the transparent mode is stored.
    t.CheDoDoHoaTam = m_fill->isChecked() ? eKieuDoHoaTam::eCheDoFill : eKieuDoHoaTam::eCheDoTrongSuot;
    // Only under the steel-area label do the steel boxes reflect a choice; under another they were
    // cleared by the dialog, and storing them would wipe the saved settings.
    if (m_dienTich->isChecked()) {
        t.HienThiThepDam = m_thepDam->isChecked();
        t.HienThiThepCot = m_thepCot->isChecked();
        // A detail counts only together with its main tick: both directions ticked with "Hiển thị
        // thép cột" unticked is stored as false. The three beam sections depend on "Hiển thị thép
        // dầm" in the same way.
        t.HienThiThepCot2Phuong = m_thepCot2P->isChecked() && m_thepCot->isChecked();
        t.HienThi3MCThepDam = m_thep3MC->isChecked() && m_thepDam->isChecked();
    }
    for (const auto& [box, field] : hopDanhDauTrucTiep()) t.*field = box->isChecked();
    accept();
}

} // namespace kp::input
