/*
 * Lists the design types of the working copy in a three-column grid and sends adding and editing
 * to either the beam or the column editor. openEditor is the common route for both, with index -1
 * meaning a new entry. After a change the grid is rebuilt from the vector, a row is made current,
 * and GridClick decides again whether deletion is allowed. Grid rows and vector entries share the
 * same order.
 */
#include "app/input/TFormDNTKe.h"

#include "app/input/TFormBeamDesign.h"
#include "app/input/TFormColdesign.h"
#include "shared/model/TenGiongNhau.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace kp::input {

TFormDNTKe::TFormDNTKe(Model& model, const std::string& heThongFile, const std::string& tieuChuan,
                       const HelpOpener& help, QWidget* parent)
    : QDialog(parent), m_model(model), m_heThongFile(heThongFile), m_tieuChuan(tieuChuan), m_help(help) {
    setObjectName("TFormDNTKe");
    setWindowTitle(QStringLiteral("Định nghĩa số liệu thiết kế"));
    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName("Grid");
    m_grid->setHorizontalHeaderLabels({"STT", QStringLiteral("Tên kiểu thiết kế"), QStringLiteral("Kiểu thiết kế")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 40);
    m_grid->setColumnWidth(1, 160);
    m_grid->setMinimumSize(340, 220);

    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { cmdSuaClick(); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { GridClick(); });
    // The index into side follows the order of the buttons given here, so it must change if a
    // button is inserted before the delete button.
    m_xoa = layoutListDialog(this, m_grid,
                             {{QStringLiteral("&Dầm"), "cmdDnTKDam", [this] { cmdDnTKDamClick(); }},
                              {QStringLiteral("&Cột"), "cmdDnTKCot", [this] { cmdDnTKCotClick(); }},
                              {QStringLiteral("&Sửa"), "cmdSua", [this] { cmdSuaClick(); }},
                              {QStringLiteral("&Xóa"), "cmdXoa", [this] { cmdXoaClick(); }}},
                             "cmdDongY", "CmdHuyBo", "Cmdtrogiup", "MenuThietke.htm", help)
                .side[3];

    UpdateDesignList();
    if (m_grid->rowCount() > 0) m_grid->setCurrentCell(0, 1);
    // Needed for an empty list too, where no cell becomes current and the delete button must still
    // be disabled.
    GridClick();
}

// Returns the opposite sense of the dangDung tests in the other list dialogs: true means free to
// delete. The old name counts because sections may still refer to it while a rename exists only in
// the working copy.
bool TFormDNTKe::KiemTraXoa(const Model& model, const TKieuThietKe& entry) {
    for (const TTietDien& t : model.DsTietDien) {
        if ((!entry.TenTKCu.empty() && TenGiongNhau(t.Kieuthietke, entry.TenTKCu)) ||
            TenGiongNhau(t.Kieuthietke, entry.TenTK)) {
            return false;
        }
    }
    return true;
}

// Grid signals stay active here, so shrinking the row count may call GridClick midway;
// currentEntry's range check covers that. The grid owns the items and deletes those that setItem
// replaces.
void TFormDNTKe::UpdateDesignList() {
    const auto& list = m_model.DsKieuThietKe2;
    m_grid->setRowCount(static_cast<int>(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int r = static_cast<int>(i);
        m_grid->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        m_grid->setItem(r, 1, new QTableWidgetItem(qs(list[i].TenTK)));
        m_grid->setItem(r, 2, new QTableWidgetItem(qs(list[i].KieuTK)));
    }
}

// Turns the grid's current row into a vector index, or -1 when there is none or it lies beyond the
// list. Callers test for -1 before indexing.
int TFormDNTKe::currentEntry() const {
    const int r = m_grid->currentRow();
    return (r >= 0 && r < static_cast<int>(m_model.DsKieuThietKe2.size())) ? r : -1;
}

void TFormDNTKe::GridClick() {
    const int i = currentEntry();
    m_xoa->setEnabled(i >= 0 && KiemTraXoa(m_model, m_model.DsKieuThietKe2[static_cast<std::size_t>(i)]));
}

void TFormDNTKe::openEditor(bool cot, int index) {
    auto& list = m_model.DsKieuThietKe2;
    int accepted = QDialog::Rejected;
    if (cot) {
        TFormColdesign f(list, index, m_heThongFile, m_tieuChuan, m_help, this);
        accepted = f.exec();
    } else {
        TFormBeamDesign f(list, index, m_heThongFile, m_tieuChuan, m_help, this);
        accepted = f.exec();
    }
    if (accepted == QDialog::Accepted) {
        UpdateDesignList();
        // An edited entry keeps its row, while after an addition the last row becomes current.
        m_grid->setCurrentCell(index >= 0 ? index : static_cast<int>(list.size()) - 1, 1);
    }
    // Runs after a cancel as well, and is needed after an edit that leaves the current cell where
    // it was, since no change signal comes then.
    GridClick();
}

void TFormDNTKe::cmdDnTKDamClick() { openEditor(false, -1); }

void TFormDNTKe::cmdDnTKCotClick() { openEditor(true, -1); }

void TFormDNTKe::cmdSuaClick() {
    const int i = currentEntry();
    if (i < 0) return;
    // Only the exact value DAM opens the beam editor; any other value goes to the column editor.
    openEditor(m_model.DsKieuThietKe2[static_cast<std::size_t>(i)].KieuTK != "DAM", i);
}

void TFormDNTKe::cmdXoaClick() {
    const int i = currentEntry();
    if (i < 0 || !KiemTraXoa(m_model, m_model.DsKieuThietKe2[static_cast<std::size_t>(i)])) return;
    auto& list = m_model.DsKieuThietKe2;
    list.erase(list.begin() + i);
    UpdateDesignList();
    // Moves to the row above the deleted one: deleting row 3 selects row 2, and deleting row 0
    // stays on row 0.
    if (!list.empty()) m_grid->setCurrentCell(std::max(0, i - 1), 1);
    GridClick();
}

} // namespace kp::input
