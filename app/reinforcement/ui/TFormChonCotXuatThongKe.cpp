/*
 * Lets the user pick column groups and schedule options, then prepares the column data for the
 * export. The constructor lists the groups that NhomCotXuatThongKe returns and presets the options
 * from `nho`. The "Y" or "N" text in the grid's second column is the only record of what is
 * chosen: the popup menu rewrites it and dongY reads it back. When the checks in dongY pass, the
 * extracted columns and the options are stored and the dialog is accepted.
 */
#include "app/reinforcement/ui/TFormChonCotXuatThongKe.h"

#include "app/input/DialogConventions.h"
#include "app/reinforcement/CotXuat.h"
#include "app/reinforcement/ui/LuoiChon.h"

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

#include <utility>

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
        // Locked because dongY takes the group name back from this cell's text to look up its
        // columns.
        tenItem->setFlags(tenItem->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(r, 0, tenItem);
        // Each group starts chosen. The cell stays editable, and every row must have this item
        // because chonToanBo and dongY use item(r, 1) without a null check.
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
    // For a scroll area such as the table, Qt gives the point in viewport coordinates, so it is
    // mapped through the viewport and not the grid itself.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popup->popup(m_grid->viewport()->mapToGlobal(p)); });

    m_tc =
        taoTuyChonThongKe(this, input::numberText(nho.CbCDNT), input::filterChiNhapSoThucCombo(), nho.ChkTKTheoTungLoai,
                          nho.RadXuatWexa, QStringLiteral("Chèn bảng thống kê vào bản vẽ cột"));

    const input::DialogButtons b = input::makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    // OK leads to dongY rather than straight to accept(), so a failed check keeps the dialog open.
    connect(b.ok, &QPushButton::clicked, this, [this] { dongY(); });

    auto* l = new QVBoxLayout(this);
    l->addWidget(khungDs, 1);
    l->addLayout(m_tc.hangNoiThep);
    l->addWidget(m_tc.chkTheoLoai);
    l->addWidget(m_tc.kieuXuat);
    l->addLayout(b.row);
    resize(380, 440);
}

// Overwrites the mark in each row, including anything typed by hand; on an empty grid it does
// nothing.
void TFormChonCotXuatThongKe::chonToanBo(bool chon) {
    for (int r = 0; r < m_grid->rowCount(); ++r)
        m_grid->item(r, 1)->setText(chon ? QStringLiteral("Y") : QStringLiteral("N"));
}

// Checks run from the list to the number to the chosen groups, and the first failure warns and
// returns. The members are written only after the last check, so a refused OK leaves the earlier
// result and remembered options unchanged.
void TFormChonCotXuatThongKe::dongY() {
    // An empty list has nothing to schedule: the user is told where the groups are made.
    if (m_grid->rowCount() == 0) {
        input::warnAt(m_grid, "Chưa có nhóm cột nào để thống kê thép\rHãy lập nhóm cột trước: Cột › Nhóm các "
                              "cột, rồi chạy lại Thống kê thép");
        return;
    }
    double noiThep = 0;
    if (!input::readNumber(m_tc.cbCDNT->currentText(), noiThep)) {
        input::warnAt(m_tc.cbCDNT, input::GiaTriNhapLoi, true);
        return;
    }
    if (!input::requirePositive(m_tc.cbCDNT, noiThep))
        return;
    std::vector<std::string> chon;
    // Spaces around the mark are ignored but case matters: " Y " counts as chosen, while "y", "N"
    // and an empty cell do not.
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->item(r, 1)->text().trimmed() == QStringLiteral("Y")) chon.push_back(ss(m_grid->item(r, 0)->text()));
    // Nothing ticked, or ticked groups without a column stack in the drawing data, has nothing to schedule:
    // the dialog stays open and says so, and no table or file is made.
    if (chon.empty()) {
        input::warnAt(m_grid, "Chưa chọn nhóm cột nào để thống kê thép\rHãy chọn \"Y\" ở ít nhất một nhóm cột");
        return;
    }
    // Built in a local first, so that a selection yielding no columns is refused before m_cotXuat
    // is touched.
    KDuLieuCot cotXuat = TaoCotXuat(m_duLieuCot, chon);
    if (oneBasedCount(cotXuat.mtcot) == 0) {
        input::warnAt(m_grid, "Các nhóm cột đã chọn không có cột nào trong số liệu vẽ để thống kê thép\rHãy vẽ "
                              "lại bản vẽ cột (Bản vẽ › Bản vẽ cột) hoặc chọn nhóm khác");
        return;
    }
    m_cotXuat = std::move(cotXuat);
    // The options are remembered only on this accepted path. The number stored is the parsed
    // value, which the constructor turns back into text for the box.
    m_nho.CbCDNT = noiThep;
    m_nho.RadXuatWexa = m_tc.radWexa->isChecked();
    m_nho.ChkTKTheoTungLoai = m_tc.chkTheoLoai->isChecked();
    accept();
}

} // namespace kp
