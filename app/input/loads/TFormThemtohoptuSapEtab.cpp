/*
 * Reads the combinations once, in the constructor, and shows one tick row for each; the caller
 * gets the ticked ones from toHopChon. Grid row r and m_rows[r] stand for the same combination, so
 * the grid must not be sorted or lose rows on its own. The ticks and the select-all box follow
 * each other: a changed tick recomputes the box, and a click on the box sets the ticks.
 */
#include "app/input/loads/TFormThemtohoptuSapEtab.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kp::input {

TFormThemtohoptuSapEtab::TFormThemtohoptuSapEtab(const std::string& tepCSDL, const HelpOpener& help, QWidget* parent)
    : QDialog(parent) {
    setObjectName("TFormThemtohoptuSapEtab");
    setWindowTitle(QStringLiteral("Thêm tổ hợp từ SAP/ETABS"));
    auto* group = new QGroupBox(QStringLiteral("Chọn tổ hợp cần thêm"), this);
    m_grid = new QTableWidget(0, 3, group);
    m_grid->setObjectName("Grid");
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Chọn"), QStringLiteral("Tên tổ hợp"), QStringLiteral("Thành phần")});
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 45);
    m_grid->setColumnWidth(1, 120);
    m_grid->setMinimumSize(480, 220);
    m_all = new QCheckBox(QStringLiteral("Chọn tất cả"), group);
    m_all->setObjectName("ChkCheckAll");
    auto* gl = new QVBoxLayout(group);
    gl->addWidget(m_grid);
    gl->addWidget(m_all);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup", "Menutohop.htm", help);
    connect(b.ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* top = new QVBoxLayout(this);
    top->addWidget(group);
    top->addLayout(b.row);

    docToHopAnTrongCSDL(tepCSDL, m_rows);
    // When nothing was read, one blank row is shown. It has no counterpart in m_rows, so `has`
    // guards the lookups below, and toHopChon ignores the row even when it is ticked.
    m_grid->setRowCount(m_rows.empty() ? 1 : static_cast<int>(m_rows.size()));
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        tick->setCheckState(Qt::Unchecked);
        m_grid->setItem(r, 0, tick);
        const bool has = r < static_cast<int>(m_rows.size());
        m_grid->setItem(r, 1, new QTableWidgetItem(has ? qs(m_rows[static_cast<std::size_t>(r)].ten) : QString()));
        m_grid->setItem(r, 2, new QTableWidgetItem(has ? qs(m_rows[static_cast<std::size_t>(r)].thanhPhan) : QString()));
    }
    m_all->setChecked(m_rows.empty());
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (it->column() == 0) capNhatCheckAll();
    });
    // `clicked` comes from the user and not from setChecked, so capNhatCheckAll can update the box
    // without this handler overwriting the individual ticks.
    connect(m_all, &QCheckBox::clicked, this, [this](bool on) {
        // Without the blocker, each row set here would run capNhatCheckAll, which would flip the
        // box while only some rows are done.
        const QSignalBlocker block(m_grid);
        for (int r = 0; r < m_grid->rowCount(); ++r) m_grid->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
}

void TFormThemtohoptuSapEtab::capNhatCheckAll() {
    bool all = true;
    for (int r = 0; r < m_grid->rowCount(); ++r) all = all && m_grid->item(r, 0)->checkState() == Qt::Checked;
    m_all->setChecked(all);
}

std::vector<ToHopTrongCSDL> TFormThemtohoptuSapEtab::toHopChon() const {
    std::vector<ToHopTrongCSDL> out;
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        if (m_grid->item(r, 0)->checkState() == Qt::Checked && !m_rows[static_cast<std::size_t>(r)].ten.empty())
            out.push_back(m_rows[static_cast<std::size_t>(r)]);
    }
    return out;
}

} // namespace kp::input
