#include "app/reinforcement/ui/TFormChonCotXuatThongKe.h"

#include "app/input/DialogConventions.h"
#include "app/reinforcement/CotXuat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kp {

using input::qs;
using input::ss;

TFormChonCotXuatThongKe::TFormChonCotXuatThongKe(const KDuLieuCot& DuLieuCot, const std::vector<TNhomCot>& NhomCot,
                                                 TDLFormChonCotXuatThongKe& nho, QWidget* parent)
    : QDialog(parent), m_duLieuCot(DuLieuCot), m_nho(nho) {
    setObjectName("TFormChonCotXuatThongKe");
    setWindowTitle(QStringLiteral("Chọn cột cần xuất bảng thống kê"));

    auto* khungDs = new QGroupBox(QStringLiteral("Danh sách nhóm"), this);
    m_grid = new QTableWidget(0, 2, khungDs);
    m_grid->setObjectName("Grid");
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Tên nhóm"), QStringLiteral("Chọn")});
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const std::string& ten : NhomCotXuatThongKe(NhomCot)) {
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        auto* tenItem = new QTableWidgetItem(qs(ten));
        tenItem->setFlags(tenItem->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(r, 0, tenItem);
        m_grid->setItem(r, 1, new QTableWidgetItem(QStringLiteral("Y")));
    }
    auto* lDs = new QVBoxLayout(khungDs);
    lDs->addWidget(m_grid);

    m_popup = new QMenu(this);
    m_popup->setObjectName("PopupHienThi");
    QAction* tatCa = m_popup->addAction(QStringLiteral("Chọn toàn bộ"));
    tatCa->setObjectName("ChonToanBo");
    QAction* boTatCa = m_popup->addAction(QStringLiteral("Bỏ chọn toàn bộ"));
    boTatCa->setObjectName("BoChonToanBo");
    connect(tatCa, &QAction::triggered, this, [this] { chonToanBo(true); });
    connect(boTatCa, &QAction::triggered, this, [this] { chonToanBo(false); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popup->popup(m_grid->viewport()->mapToGlobal(p)); });

    auto* nhanCDNT = new QLabel(QStringLiteral("Chiều dài nối thép"), this);
    m_cbCDNT = new QComboBox(this);
    m_cbCDNT->setObjectName("CbCDNT");
    m_cbCDNT->setEditable(true);
    for (int d = 15; d <= 50; d += 5) m_cbCDNT->addItem(QString::number(d));
    input::attachKeyFilter(m_cbCDNT, input::filterChiNhapSoThucCombo());
    m_cbCDNT->setEditText(input::numberText(nho.CbCDNT));
    nhanCDNT->setBuddy(m_cbCDNT);
    auto* lCDNT = new QHBoxLayout;
    lCDNT->addWidget(nhanCDNT);
    lCDNT->addWidget(m_cbCDNT);
    lCDNT->addWidget(new QLabel(QStringLiteral("x D"), this));
    lCDNT->addStretch(1);

    m_chkTheoLoai = new QCheckBox(QStringLiteral("Thống kê theo từng loại đường kính"), this);
    m_chkTheoLoai->setObjectName("ChkTKTheoTungLoai");
    m_chkTheoLoai->setChecked(nho.ChkTKTheoTungLoai);

    auto* kieuXuat = new QGroupBox(QStringLiteral("Chọn kiểu xuất bảng thống kê"), this);
    m_radWexa = new QRadioButton(QStringLiteral("Xuất bảng thống kê sang Wexa"), kieuXuat);
    m_radWexa->setObjectName("RadXuatWexa");
    m_radChenBV = new QRadioButton(QStringLiteral("Chèn bảng thống kê vào bản vẽ cột"), kieuXuat);
    m_radChenBV->setObjectName("RadChenBV");
    (nho.RadXuatWexa ? m_radWexa : m_radChenBV)->setChecked(true);
    auto* lKieu = new QVBoxLayout(kieuXuat);
    lKieu->addWidget(m_radWexa);
    lKieu->addWidget(m_radChenBV);

    const input::DialogButtons b = input::makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, [this] { dongY(); });

    auto* l = new QVBoxLayout(this);
    l->addWidget(khungDs, 1);
    l->addLayout(lCDNT);
    l->addWidget(m_chkTheoLoai);
    l->addWidget(kieuXuat);
    l->addLayout(b.row);
    resize(380, 440);
}

void TFormChonCotXuatThongKe::chonToanBo(bool chon) {
    for (int r = 0; r < m_grid->rowCount(); ++r)
        m_grid->item(r, 1)->setText(chon ? QStringLiteral("Y") : QStringLiteral("N"));
}

void TFormChonCotXuatThongKe::dongY() {
    if (m_grid->rowCount() == 0) return;
    double noiThep = 0;
    if (!input::readNumber(m_cbCDNT->currentText(), noiThep)) {
        input::warnAt(m_cbCDNT, input::GiaTriNhapLoi, true);
        return;
    }
    if (!input::requirePositive(m_cbCDNT, noiThep)) return;
    std::vector<std::string> chon;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->item(r, 1)->text().trimmed() == QStringLiteral("Y")) chon.push_back(ss(m_grid->item(r, 0)->text()));
    m_cotXuat = TaoCotXuat(m_duLieuCot, chon);
    m_nho.CbCDNT = noiThep;
    m_nho.RadXuatWexa = m_radWexa->isChecked();
    m_nho.ChkTKTheoTungLoai = m_chkTheoLoai->isChecked();
    accept();
}

} // namespace kp
