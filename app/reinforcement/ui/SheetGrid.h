#pragma once
// The text grids of the calculators' result sheets: no headers, no grid lines, read-only, bold "Courier New"
// of 12 pixels, sized to show every column and row without scroll bars.

#include <QString>
#include <Qt>

class QTableWidget;
class QWidget;

namespace kp {

QTableWidget* taoLuoiBaoCao(QWidget* parent, const char* name, int rows, int cols);

// Writes `text` into cell (row, col) with the alignment.
void ghiO(QTableWidget* t, int row, int col, const QString& text,
          Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

// Widens each column to the longest line of its cells that span one column, then fixes the grid's size to
// its columns and rows.
void coDinhLuoi(QTableWidget* t);

} // namespace kp
