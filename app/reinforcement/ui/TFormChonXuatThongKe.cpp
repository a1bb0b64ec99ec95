/*
 * Lets the user tick beam groups and gathers the beams of the ticked ones for a rebar schedule.
 * The constructor copies the project's groups into `DsNhomDam2`, sets the widgets from the
 * remembered options and fills the list, which is filled again whenever the display mode or the
 * storey changes. OK runs `dongY()`, which checks the list, the lap length, the ticks and the
 * gathered beams in that order, and stores the result and the options only when all of them pass.
 * `done()` then decides whether the working copy of the groups stays for the caller.
 */
#include "app/reinforcement/ui/TFormChonXuatThongKe.h"

#include "app/input/DialogConventions.h"
#include "app/reinforcement/LenhDam.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kp {

using input::qs;
using input::ss;

// The beam data, the groups, the storeys and the remembered options are held by reference, so they
// must outlive the dialog.
TFormChonXuatThongKe::TFormChonXuatThongKe(const KArrArrDamLT& DuLieuDamLT, GroupLists& groups,
                                           const std::vector<KTang>& tang, int tangHienHanh, double saiSo,
                                           TDLFormChonXuatThongKe& nho, QWidget* parent)
    : QDialog(parent), m_duLieuDamLT(DuLieuDamLT), m_groups(groups), m_tang(tang), m_saiSo(saiSo), m_nho(nho) {
    setObjectName("TFormChonXuatThongKe");
    setWindowTitle(QStringLiteral("Chọn dầm cần xuất bảng thống kê"));
    // The list and `TaoDamXuat` both read this copy, so it has to be made before the fill at the
    // end of the constructor.
    m_groups.DsNhomDam2 = m_groups.DsNhomDam;

    m_radNhom = new QRadioButton(QStringLiteral("Hiển thị tất cả các nhóm dầm"), this);
    m_radNhom->setObjectName("RadNhom");
    m_radTang = new QRadioButton(QStringLiteral("Theo tầng:"), this);
    m_radTang->setObjectName("RadTang");
    m_cboDSTang = new QComboBox(this);
    m_cboDSTang->setObjectName("CboDSTang");
    // Storeys are added in the order of `tang`, so a combo index is also an index into `m_tang`;
    // `HienThiDanhSachNhom()` relies on that.
    for (const KTang& t : tang) m_cboDSTang->addItem(qs(t.TenTang));
    // An index outside the list is ignored, and the combo box keeps the selection Qt gave it while
    // the items were added.
    if (tangHienHanh >= 0 && tangHienHanh < m_cboDSTang->count()) m_cboDSTang->setCurrentIndex(tangHienHanh);
    auto* cheDo = new QButtonGroup(this);
    cheDo->addButton(m_radNhom);
    cheDo->addButton(m_radTang);
    (nho.RadNhom ? m_radNhom : m_radTang)->setChecked(true);
    m_cboDSTang->setEnabled(!nho.RadNhom);

    m_luoi = taoLuoiChon(this, {QStringLiteral("Tên nhóm"), QStringLiteral("Chọn")});

    // The remembered lap length goes in as text, and `dongY()` reads the text back, so what is
    // typed over it is checked again on OK.
    m_tc = taoTuyChonThongKe(this, QString::number(nho.CbCDNT), input::filterChiNhapSoNguyen(), nho.ChkTKTheoTungLoai,
                             nho.RadXuatWexa, QStringLiteral("Chèn bảng thống kê vào bản vẽ dầm"));

    const input::DialogButtons b = input::makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, [this] { dongY(); });
    // `clicked` comes from the user and not from `setChecked`, so setting the remembered mode
    // above does not fill the list.
    connect(m_radNhom, &QRadioButton::clicked, this, [this] {
        m_cboDSTang->setEnabled(false);
        HienThiDanhSachNhom();
    });
    connect(m_radTang, &QRadioButton::clicked, this, [this] {
        m_cboDSTang->setEnabled(true);
        HienThiDanhSachNhom();
    });
    // Connected after the storeys were added and the current one chosen; earlier, those steps
    // would each have rebuilt the list.
    connect(m_cboDSTang, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { HienThiDanhSachNhom(); });

    auto* lCheDo = new QGridLayout;
    lCheDo->addWidget(m_radNhom, 0, 0, 1, 2);
    lCheDo->addWidget(m_radTang, 1, 0);
    lCheDo->addWidget(m_cboDSTang, 1, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(lCheDo);
    l->addWidget(m_luoi.grid, 1);
    l->addLayout(m_tc.hangNoiThep);
    l->addWidget(m_tc.chkTheoLoai);
    l->addWidget(m_tc.kieuXuat);
    l->addLayout(b.row);
    resize(380, 480);

    HienThiDanhSachNhom();
}

// Every listed group starts ticked.
void TFormChonXuatThongKe::HienThiDanhSachNhom() {
    // Rows are thrown away and built anew, so ticks the user removed come back when the mode or
    // storey changes.
    m_luoi.grid->setRowCount(0);
    const bool tatCa = m_radNhom->isChecked();
    const int k = m_cboDSTang->currentIndex();
    // In storey mode with no storey to choose, the index is -1: the list stays empty and `dongY()`
    // reports it.
    if (!tatCa && (k < 0 || static_cast<std::size_t>(k) >= m_tang.size())) {
        m_luoi.danhDau();
        return;
    }
    // The level counts only for a single storey; with all groups shown, 0.0 merely fills the
    // argument.
    const double caoDo = tatCa ? 0.0 : m_tang[static_cast<std::size_t>(k)].ToaDo;
    for (const std::string& ten : NhomDamXuatThongKe(m_groups.DsNhomDam2, tatCa, caoDo, m_saiSo))
        m_luoi.themDong({qs(ten)}, true);
    m_luoi.danhDau();
}

// Every failed check warns and returns before a member or a remembered value is written, so the
// dialog stays open with the earlier options intact.
void TFormChonXuatThongKe::dongY() {
    // An empty list has nothing to schedule: the user is told what else to choose or where groups are made.
    if (m_luoi.soDong() == 0) {
        input::warnAt(m_luoi.grid, "Không có nhóm dầm nào trong danh sách để thống kê thép\rHãy chọn tầng khác, "
                                   "chọn \"Hiển thị tất cả các nhóm dầm\", hoặc lập nhóm dầm trước: Dầm › Nhóm "
                                   "các dầm");
        return;
    }
    int noiThep = 0;
    // Text that is no whole number is refused, and so is a readable 0, since a lap of no diameters
    // makes no sense here.
    if (!input::readWholeNumber(m_tc.cbCDNT->currentText().trimmed(), noiThep) || noiThep <= 0) {
        input::warnAt(m_tc.cbCDNT, "Chiều dài nối thép phải là một số nguyên dương.", true);
        return;
    }
    // Column 0 holds the group name, and these names are what `TaoDamXuat` uses to find the groups
    // in the working copy.
    std::vector<std::string> chon;
    for (int r = 0; r < m_luoi.soDong(); ++r)
        if (m_luoi.daChon(r)) chon.push_back(ss(m_luoi.chu(r, 0)));
    // Nothing ticked, or ticked groups without a beam in the drawing data, has nothing to schedule: the
    // dialog stays open and says so, and no table or file is made.
    if (chon.empty()) {
        input::warnAt(m_luoi.grid, "Chưa chọn nhóm dầm nào để thống kê thép\rHãy đánh dấu ít nhất một nhóm dầm "
                                   "trong danh sách");
        return;
    }
    // Built in a local first, so a refused choice leaves `m_damXuat` as it was.
    KArrArrDamLT damXuat = TaoDamXuat(m_duLieuDamLT, m_groups.DsNhomDam2, chon);
    // There is one list per storey: two empty lists are refused, while one beam in either is
    // enough. `all_of` is also true for no lists at all, so beam data without storeys is refused
    // too.
    if (std::all_of(damXuat.begin(), damXuat.end(), [](const KArrDamLT& k) { return k.empty(); })) {
        input::warnAt(m_luoi.grid, "Các nhóm dầm đã chọn không có dầm nào trong số liệu vẽ để thống kê thép\rHãy "
                                   "vẽ lại bản vẽ dầm của các nhóm này (Bản vẽ › Bản vẽ dầm) hoặc chọn nhóm khác");
        return;
    }
    // All checks have passed by now, so the result and the options change together, just before
    // the dialog closes.
    m_damXuat = std::move(damXuat);
    m_nho.RadNhom = m_radNhom->isChecked();
    m_nho.CbCDNT = noiThep;
    m_nho.RadXuatWexa = m_tc.radWexa->isChecked();
    m_nho.ChkTKTheoTungLoai = m_tc.chkTheoLoai->isChecked();
    accept();
}

// Cancel, Escape and closing the window give the working copy of the groups back.
void TFormChonXuatThongKe::done(int result) {
    // Runs before the base call, because `QDialog::done` emits the closing signals and a listener
    // should already find the copy emptied.
    if (result != QDialog::Accepted) m_groups.DsNhomDam2.clear();
    QDialog::done(result);
}

} // namespace kp
