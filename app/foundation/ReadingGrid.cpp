/*
 * Builds the read-only table and its row buttons, and moves rows between the table and plain lists
 * of strings. datDongLuoi fills a row that already exists, cacDongLuoi reads the rows back in the
 * form taoNenDat and its siblings take, and xoaDongLuoi keeps column 0 counting from 1. Selecting
 * and removing hold back the grid's signals, so the caller has to refresh its boxes itself.
 */
#include "app/foundation/ReadingGrid.h"

#include "app/input/DialogConventions.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace kp::foundation {

QPushButton* nutBam(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

NutDongLuoi taoNutDongLuoi(QWidget* dialog) {
    return {nutBam(dialog, "CmdThem", "&Thêm"), nutBam(dialog, "CmdSua", "&Sửa"), nutBam(dialog, "CmdXoa", "&Xóa"),
            nutBam(dialog, "BitBtn2", "Xóa toàn bộ")};
}

QTableWidget* taoLuoiChiDoc(QWidget* parent, const std::vector<const char*>& cot) {
    auto* grid = new QTableWidget(0, static_cast<int>(cot.size()), parent);
    grid->setObjectName("Grid");
    QStringList h;
    for (const char* c : cot) h << QString::fromUtf8(c);
    grid->setHorizontalHeaderLabels(h);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return grid;
}

std::vector<DongLuoi> cacDongLuoi(const QTableWidget& grid) {
    std::vector<DongLuoi> out;
    for (int r = 0; r < grid.rowCount(); ++r) {
        DongLuoi d;
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QTableWidgetItem* it = grid.item(r, c);
            // A cell without an item reads as empty, so each row has columnCount entries.
            d.push_back(it ? it->text().toStdString() : std::string());
        }
        out.push_back(std::move(d));
    }
    return out;
}

void datDongLuoi(QTableWidget& grid, int row, const DongLuoi& d) {
    for (int c = 0; c < grid.columnCount(); ++c) {
        const auto i = static_cast<std::size_t>(c);
        // setItem hands the item to the grid and deletes the one it replaces.
        grid.setItem(row, c, new QTableWidgetItem(QString::fromStdString(i < d.size() ? d[i] : std::string())));
    }
}

void chonDongLuoi(QTableWidget& grid, int row) {
    const QSignalBlocker block(&grid);
    grid.setCurrentCell(row, 1);
}

void xoaDongLuoi(QTableWidget& grid, int row) {
    const QSignalBlocker block(&grid);
    grid.removeRow(row);
    // Needs an item in column 0 of each remaining row, which datDongLuoi puts there.
    for (int r = 0; r < grid.rowCount(); ++r) grid.item(r, 0)->setText(QString::number(r + 1));
    // Removing row 2 of 0 to 2 leaves two rows, so min(2, 1) selects row 1.
    if (grid.rowCount() > 0) grid.setCurrentCell(std::min(row, grid.rowCount() - 1), 1);
}

std::string soTrongLuoi(const QLineEdit* box) {
    const std::string t = input::ss(box->text());
    double v = 0;
    // A text docSoO accepts is kept whole, trailing zeros too; "1,5" stops it at the comma and
    // takes the conversion below.
    if (docSoO(t, v)) return t;
    return input::ss(input::numberText(input::readNumberOrZero(box->text())));
}

} // namespace kp::foundation
