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

namespace kp {

using input::qs;
using input::ss;

TFormChonXuatThongKe::TFormChonXuatThongKe(const KArrArrDamLT& DuLieuDamLT, GroupLists& groups,
                                           const std::vector<KTang>& tang, int tangHienHanh, double saiSo,
                                           TDLFormChonXuatThongKe& nho, QWidget* parent)
    : QDialog(parent), m_duLieuDamLT(DuLieuDamLT), m_groups(groups), m_tang(tang), m_saiSo(saiSo), m_nho(nho) {
    setObjectName("TFormChonXuatThongKe");
    setWindowTitle(QStringLiteral("Chọn dầm cần xuất bảng thống kê"));
    m_groups.DsNhomDam2 = m_groups.DsNhomDam;

    m_radNhom = new QRadioButton(QStringLiteral("Hiển thị tất cả các nhóm dầm"), this);
    m_radNhom->setObjectName("RadNhom");
    m_radTang = new QRadioButton(QStringLiteral("Theo tầng:"), this);
    m_radTang->setObjectName("RadTang");
    m_cboDSTang = new QComboBox(this);
    m_cboDSTang->setObjectName("CboDSTang");
    for (const KTang& t : tang) m_cboDSTang->addItem(qs(t.TenTang));
    if (tangHienHanh >= 0 && tangHienHanh < m_cboDSTang->count()) m_cboDSTang->setCurrentIndex(tangHienHanh);
    auto* cheDo = new QButtonGroup(this);
    cheDo->addButton(m_radNhom);
    cheDo->addButton(m_radTang);
    (nho.RadNhom ? m_radNhom : m_radTang)->setChecked(true);
    m_cboDSTang->setEnabled(!nho.RadNhom);

    m_luoi = taoLuoiChon(this, {QStringLiteral("Tên nhóm"), QStringLiteral("Chọn")});

    auto* nhanCDNT = new QLabel(QStringLiteral("Chiều dài nối thép"), this);
    m_cbCDNT = new QComboBox(this);
    m_cbCDNT->setObjectName("CbCDNT");
    m_cbCDNT->setEditable(true);
    for (int d = 15; d <= 50; d += 5) m_cbCDNT->addItem(QString::number(d));
    input::attachKeyFilter(m_cbCDNT, input::filterChiNhapSoNguyen());
    m_cbCDNT->setEditText(QString::number(nho.CbCDNT));
    nhanCDNT->setBuddy(m_cbCDNT);
    auto* lCDNT = new QHBoxLayout;
    lCDNT->addWidget(nhanCDNT);
    lCDNT->addWidget(m_cbCDNT);
    lCDNT->addWidget(new QLabel(QStringLiteral("x D"), this));
    lCDNT->addStretch(1);

    m_chkTheoLoai = new QCheckBox(QStringLiteral("Thống kê theo từng loại đường kính"), this);
    m_chkTheoLoai->setObjectName("ChkTKTheoTungLoai");
    m_chkTheoLoai->setChecked(nho.ChkTKTheoTungLoai);

    // The output kind has its own button group: choosing it leaves the list mode and the list as they are.
    auto* kieuXuat = new QGroupBox(QStringLiteral("Chọn kiểu xuất bảng thống kê"), this);
    m_radWexa = new QRadioButton(QStringLiteral("Xuất bảng thống kê sang Wexa"), kieuXuat);
    m_radWexa->setObjectName("RadXuatWexa");
    m_radChenBV = new QRadioButton(QStringLiteral("Chèn bảng thống kê vào bản vẽ dầm"), kieuXuat);
    m_radChenBV->setObjectName("RadChenBV");
    (nho.RadXuatWexa ? m_radWexa : m_radChenBV)->setChecked(true);
    auto* lKieu = new QVBoxLayout(kieuXuat);
    lKieu->addWidget(m_radWexa);
    lKieu->addWidget(m_radChenBV);

    const input::DialogButtons b = input::makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, [this] { dongY(); });
    connect(m_radNhom, &QRadioButton::clicked, this, [this] {
        m_cboDSTang->setEnabled(false);
        HienThiDanhSachNhom();
    });
    connect(m_radTang, &QRadioButton::clicked, this, [this] {
        m_cboDSTang->setEnabled(true);
        HienThiDanhSachNhom();
    });
    connect(m_cboDSTang, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { HienThiDanhSachNhom(); });

    auto* lCheDo = new QGridLayout;
    lCheDo->addWidget(m_radNhom, 0, 0, 1, 2);
    lCheDo->addWidget(m_radTang, 1, 0);
    lCheDo->addWidget(m_cboDSTang, 1, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(lCheDo);
    l->addWidget(m_luoi.grid, 1);
    l->addLayout(lCDNT);
    l->addWidget(m_chkTheoLoai);
    l->addWidget(kieuXuat);
    l->addLayout(b.row);
    resize(380, 480);

    HienThiDanhSachNhom();
}

// Every listed group starts ticked.
void TFormChonXuatThongKe::HienThiDanhSachNhom() {
    m_luoi.grid->setRowCount(0);
    const bool tatCa = m_radNhom->isChecked();
    const int k = m_cboDSTang->currentIndex();
    if (!tatCa && (k < 0 || static_cast<std::size_t>(k) >= m_tang.size())) {
        m_luoi.danhDau();
        return;
    }
    const double caoDo = tatCa ? 0.0 : m_tang[static_cast<std::size_t>(k)].ToaDo;
    for (const std::string& ten : NhomDamXuatThongKe(m_groups.DsNhomDam2, tatCa, caoDo, m_saiSo))
        m_luoi.themDong({qs(ten)}, true);
    m_luoi.danhDau();
}

void TFormChonXuatThongKe::dongY() {
    if (m_luoi.soDong() == 0) return;
    int noiThep = 0;
    if (!input::readWholeNumber(m_cbCDNT->currentText().trimmed(), noiThep) || noiThep <= 0) {
        input::warnAt(m_cbCDNT, "Chiều dài nối thép phải là một số nguyên dương.", true);
        return;
    }
    std::vector<std::string> chon;
    for (int r = 0; r < m_luoi.soDong(); ++r)
        if (m_luoi.daChon(r)) chon.push_back(ss(m_luoi.chu(r, 0)));
    m_damXuat = TaoDamXuat(m_duLieuDamLT, chon);
    m_nho.RadNhom = m_radNhom->isChecked();
    m_nho.CbCDNT = noiThep;
    m_nho.RadXuatWexa = m_radWexa->isChecked();
    m_nho.ChkTKTheoTungLoai = m_chkTheoLoai->isChecked();
    accept();
}

// Cancel, Escape and closing the window give the working copy of the groups back.
void TFormChonXuatThongKe::done(int result) {
    if (result != QDialog::Accepted) m_groups.DsNhomDam2.clear();
    QDialog::done(result);
}

} // namespace kp
