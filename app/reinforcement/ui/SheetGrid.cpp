/*
 * Creates the bare text grid of a result sheet, writes its cells and finally fits its size to the
 * content. coDinhLuoi has to come after the texts, spans, font and row heights are set, since it
 * measures them once and then fixes the size.
 */
#include "app/reinforcement/ui/SheetGrid.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace kp {

QTableWidget* taoLuoiBaoCao(QWidget* parent, const char* name, int rows, int cols) {
    auto* t = new QTableWidget(rows, cols, parent);
    t->setObjectName(name);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setShowGrid(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With both bars off, cells outside the widget's size cannot be scrolled to, so the grid
    // depends on being sized to its content.
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setFrameShape(QFrame::NoFrame);
    t->setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(12);
    f.setBold(true);
    t->setFont(f);
    return t;
}

void ghiO(QTableWidget* t, int row, int col, const QString& text, Qt::Alignment align) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    // The table takes ownership of the item and deletes the one it replaces, so a cell can be
    // written again.
    t->setItem(row, col, item);
}

void coDinhLuoi(QTableWidget* t) {
    // A column is widened to hold the longest line of each of its cells that spans no other column, so that
    // no label is cut at the sheet's size.
    const QFontMetrics fm(t->font());
    for (int c = 0; c < t->columnCount(); ++c) {
        // Starting from the present width means columns only grow: a longest line of 120 pixels
        // needs 130, which leaves a 150-pixel column alone.
        int need = t->columnWidth(c);
        for (int r = 0; r < t->rowCount(); ++r) {
            const QTableWidgetItem* item = t->item(r, c);
            if (!item || t->columnSpan(r, c) != 1)
                continue;
            for (const QString& line : item->text().split(QLatin1Char('\n')))
                need = std::max(need, fm.horizontalAdvance(line) + 10);
        }
        t->setColumnWidth(c, need);
    }
    int w = 0, h = 0;
    for (int c = 0; c < t->columnCount(); ++c) w += t->columnWidth(c);
    for (int r = 0; r < t->rowCount(); ++r) h += t->rowHeight(r);
    t->setFixedSize(w + 2, h + 2);
}

} // namespace kp
