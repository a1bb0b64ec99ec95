#include "app/reinforcement/ui/SheetGrid.h"

#include <QFont>
#include <QHeaderView>
#include <QTableWidget>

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
    t->setItem(row, col, item);
}

void coDinhLuoi(QTableWidget* t) {
    int w = 0, h = 0;
    for (int c = 0; c < t->columnCount(); ++c) w += t->columnWidth(c);
    for (int r = 0; r < t->rowCount(); ++r) h += t->rowHeight(r);
    t->setFixedSize(w + 2, h + 2);
}

} // namespace kp
