/*
 * Lists the X or the Y axes of the model and records the one whose frame is to be viewed. The
 * constructor restores the remembered direction and filter, then CapNhatLuoi fills the table from
 * them, and does so again whenever the user clicks one of those controls. Bt_DongYClick turns the
 * current row back into an axis index and writes it to m_nho, which is untouched until then, so
 * cancelling keeps the earlier choice.
 */
#include "app/input/display/TFormXemtheokhung.h"

#include "shared/model/Model.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kp::input {

TFormXemtheokhung::TFormXemtheokhung(const Model& model, TDLFormXemtheokhung& nho, const HelpOpener& help,
                                     QWidget* parent)
    : QDialog(parent), m_model(model), m_nho(nho) {
    setObjectName("TFormXemtheokhung");
    setWindowTitle("Xem theo khung");
    auto* chonTruc = new QGroupBox("Chọn trục tọa độ cần xem");
    chonTruc->setObjectName("RadChontruc");
    m_trucX = new QRadioButton("Trục tọa độ X");
    m_trucX->setObjectName("RadChontrucX");
    m_trucY = new QRadioButton("Trục tọa độ Y");
    m_trucY->setObjectName("RadChontrucY");
    auto* lr = new QVBoxLayout(chonTruc);
    lr->addWidget(m_trucX);
    lr->addWidget(m_trucY);
    m_chinh = new QCheckBox("Chỉ hiển thị trục chính");
    m_chinh->setObjectName("ChkTrucChinh");

    auto* viTri = new QGroupBox("Chọn vị trí cần xem");
    viTri->setObjectName("GroupBox1");
    m_grid = new QTableWidget(0, 2);
    m_grid->setObjectName("Grid");
    m_grid->setHorizontalHeaderLabels({"Tên trục", "Tọa độ"});
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // With editing off, a double click is free to mean OK.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* lv = new QVBoxLayout(viTri);
    lv->addWidget(m_grid);

    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup", "MenuHienthi.htm", help);
    connect(b.ok, &QPushButton::clicked, this, [this] { Bt_DongYClick(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { Bt_DongYClick(); });
    // clicked fires once for the button the user pressed, while toggled would also fire for the
    // radio button being released and fill the table twice.
    for (QAbstractButton* w : std::initializer_list<QAbstractButton*>{m_trucX, m_trucY, m_chinh})
        connect(w, &QAbstractButton::clicked, this, [this] { CapNhatLuoi(); });

    auto* top = new QVBoxLayout;
    top->addWidget(chonTruc);
    top->addWidget(m_chinh);
    top->addStretch();
    auto* row = new QHBoxLayout;
    row->addLayout(top);
    row->addWidget(viTri, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(row, 1);
    main->addLayout(b.row);
    resize(460, 300);

    (nho.RadChontruc == 0 ? m_trucX : m_trucY)->setChecked(true);
    // Both settings must be in place before CapNhatLuoi, which reads them from the controls;
    // setChecked does not trigger clicked.
    m_chinh->setChecked(nho.ChkTrucChinh);
    CapNhatLuoi();
}

// Rebuilds the table from nothing and then selects the remembered row, not the row that was
// current before the click.
void TFormXemtheokhung::CapNhatLuoi() {
    m_grid->setRowCount(0);
    const std::vector<KTrucKT>& truc = m_trucX->isChecked() ? m_model.MangTrucX : m_model.MangTrucY;
    for (size_t i = 0; i < truc.size(); ++i) {
        if (m_chinh->isChecked() && !truc[i].TrucChinh) continue;
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        auto* ten = new QTableWidgetItem("Trục " + qs(truc[i].TenKT));
        // Row and axis index differ once the filter skips an axis: with axes 0 and 2 main and axis
        // 1 not, rows 0 and 1 carry 0 and 2.
        ten->setData(Qt::UserRole, static_cast<int>(i));
        ten->setTextAlignment(Qt::AlignCenter);
        auto* toaDo = new QTableWidgetItem(numberText(truc[i].ToaDo));
        toaDo->setTextAlignment(Qt::AlignCenter);
        m_grid->setItem(r, 0, ten);
        m_grid->setItem(r, 1, toaDo);
    }
    // DongChon counts from 1. A value outside the present list, such as 5 when three rows are
    // shown, selects the first row; an empty list gets no current row.
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(m_nho.DongChon >= 1 && m_nho.DongChon <= m_grid->rowCount() ? m_nho.DongChon - 1 : 0,
                               0);
    m_grid->setFocus();
}

void TFormXemtheokhung::Bt_DongYClick() {
    const int r = m_grid->currentRow();
    // Reached with an empty list, for example when the filter is on and no axis is a main one.
    if (r < 0 || !m_grid->item(r, 0)) {
        warnAt(m_grid, "Bạn hãy chọn vị trí cần xem");
        return;
    }
    m_nho.DongChon = r + 1;
    const int truc = m_grid->item(r, 0)->data(Qt::UserRole).toInt();
    // Only the position for the chosen direction is replaced; the one remembered for the other
    // direction stays.
    if (m_trucX->isChecked()) {
        m_nho.RadChontruc = 0;
        m_nho.ViTriTrucX = truc;
    } else {
        m_nho.RadChontruc = 1;
        m_nho.ViTriTrucY = truc;
    }
    m_nho.ChkTrucChinh = m_chinh->isChecked();
    accept();
}

} // namespace kp::input
