/*
 * Lists the members whose Parallel is 0 and ticks them in or out of the 3D view's selection, with
 * effect at once and not just on closing. A change in the grid updates the "all" box and a change
 * of the box may update the grid, so each can trigger the other. m_dangDat silences cell changes
 * made by the code, and the CheckGrid1 and CheckCheckbox1 pair lets the box rule recognise a
 * change that came from the grid. Every path ends in apDung, which sends the whole grid to the
 * view.
 */
#include "app/input/display/TFormChonThanhXien.h"

#include "app/project/io/ProjectTables.h"
#include "app/view/TDoHoa.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kp::input {

TFormChonThanhXien::TFormChonThanhXien(TDoHoa& doHoa, TDLFormChonThanhXien& nho, const HelpOpener& help,
                                       QWidget* parent)
    : QDialog(parent), m_doHoa(doHoa), m_nho(nho) {
    setObjectName("TFormChonThanhXien");
    setWindowTitle("Chọn thanh xiên");
    m_grid = new QTableWidget(0, 5);
    m_grid->setObjectName("Grid");
    m_grid->setHorizontalHeaderLabels({"Chọn", "Tên thanh", "Nút đầu", "Nút cuối", ""});
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_all = new QCheckBox("Chọn toàn bộ");
    m_all->setObjectName("ChkChonAll");
    auto* dong = new QPushButton("Đó&ng");
    dong->setObjectName("Cmddong");
    dong->setDefault(true);
    auto* troGiup = new QPushButton("&Trợ giúp");
    troGiup->setObjectName("Cmdtrogiup");
    troGiup->setAutoDefault(false);
    connect(dong, &QPushButton::clicked, this, [this] {
        apDung();
        accept();
    });
    if (help) connect(troGiup, &QPushButton::clicked, this, [help] { help("MenuChon.htm"); });
    auto* row = new QHBoxLayout;
    row->addWidget(m_all);
    row->addStretch();
    row->addWidget(dong);
    row->addWidget(troGiup);
    auto* main = new QVBoxLayout(this);
    main->addWidget(m_grid, 1);
    main->addLayout(row);
    resize(460, 320);

    // Filled before the signals below are connected, so neither the new cells nor the first
    // setting of the box runs a handler.
    FormShow();
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // setText below emits itemChanged again for the same cell; the flag stops that second call
        // from starting an endless chain.
        if (m_dangDat || item->column() != 0) return;
        m_dangDat = true;
        item->setText(item->checkState() == Qt::Checked ? "Y" : "N");
        m_dangDat = false;
        GridCheckBoxClick();
    });
    // Toggled, not clicked: a change made by the grid rule runs the box rule too, as its echo.
    connect(m_all, &QCheckBox::toggled, this, [this] { ChkChonAllClick(); });
}

// The tick and the "Y"/"N" text are set together because apDung and GridCheckBoxClick read the
// text. Each of the two calls emits itemChanged, so without the flag the grid rule would run in
// the middle of the change.
void TFormChonThanhXien::datDong(int r, bool chon) {
    QTableWidgetItem* item = m_grid->item(r, 0);
    m_dangDat = true;
    item->setCheckState(chon ? Qt::Checked : Qt::Unchecked);
    item->setText(chon ? "Y" : "N");
    m_dangDat = false;
}

void TFormChonThanhXien::FormShow() {
    const Model& m = m_doHoa.project().model;
    for (const TGraphLine& t : m.MangThanh) {
        if (t.Parallel != 0) continue;
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        auto* chon = new QTableWidgetItem;
        chon->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        m_grid->setItem(r, 0, chon);
        m_grid->setItem(r, 1, new QTableWidgetItem(qs(t.TenTD)));
        m_grid->setItem(r, 2, new QTableWidgetItem(QString::number(t.StartPoint)));
        m_grid->setItem(r, 3, new QTableWidgetItem(QString::number(t.StopPoint)));
        // The last column, which has no heading, carries the member's Ten. apDung passes it to the
        // view to identify the member, while column 1 is for display.
        m_grid->setItem(r, 4, new QTableWidgetItem(QString::number(t.Ten)));
        // Until a grid with rows has been loaded once, every row starts ticked; after that the
        // ticks follow the members' current selection.
        datDong(r, !m_nho.DaNapLuoi || t.select);
    }
    // An empty grid leaves DaNapLuoi as it was and applies nothing, so the first opening that has
    // rows still ticks them all.
    if (m_grid->rowCount() > 0) {
        GridCheckBoxClick();
        m_nho.DaNapLuoi = true;
    }
}

void TFormChonThanhXien::GridCheckBoxClick() {
    // The flags must be set before setChecked, which runs ChkChonAllClick directly when the box
    // changes state. Unticking one of five ticked rows unticks the box, and the echo then leaves
    // the other four ticked.
    CheckGrid1 = true;
    CheckCheckbox1 = false;
    CheckAll1 = true;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->item(r, 0)->text() != "Y") CheckAll1 = false;
    m_all->setChecked(CheckAll1);
    apDung();
}

void TFormChonThanhXien::ChkChonAllClick() {
    if (CheckGrid1 && !CheckCheckbox1) {
        // The echo of the grid rule: only a checked box ticks every row.
        CheckGrid1 = false;
        CheckCheckbox1 = true;
        if (m_all->isChecked())
            for (int r = 0; r < m_grid->rowCount(); ++r) datDong(r, true);
    } else {
        // Here the rows follow the box both ways. datDong keeps the cell handler quiet, so the
        // view is updated once by apDung and not once for each row.
        for (int r = 0; r < m_grid->rowCount(); ++r) datDong(r, m_all->isChecked());
    }
    apDung();
}

void TFormChonThanhXien::apDung() {
    std::vector<TDoHoa::DongThanhXien> rows;
    // Unticked rows are sent too, with "N", so the view is told about the members to leave out as
    // well as those to select.
    for (int r = 0; r < m_grid->rowCount(); ++r)
        rows.push_back({ss(m_grid->item(r, 4)->text()), ss(m_grid->item(r, 0)->text())});
    m_doHoa.ChonThanhXienIn3DView(rows);
    m_doHoa.CountSelectedFrames();
}

} // namespace kp::input
