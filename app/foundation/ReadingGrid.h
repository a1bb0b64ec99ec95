#pragma once
// The read-only grid of the soil-profile and sounding dialogs: the values typed in the boxes are collected
// here a row each (column 0 the row's number from 1), and picking a row brings its values back into the
// boxes. The dialogs change the grid only through "Thêm", "Sửa", "Xóa" and "Xóa toàn bộ".

#include "app/foundation/SoilRecords.h"

#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace kp::foundation {

// The four row buttons, parented to the dialog and not default buttons (Enter in a box does not press
// them): CmdThem "&Thêm", CmdSua "&Sửa", CmdXoa "&Xóa", BitBtn2 "Xóa toàn bộ".
struct NutDongLuoi {
    QPushButton* them;
    QPushButton* sua;
    QPushButton* xoa;
    QPushButton* xoaHet;
};
NutDongLuoi taoNutDongLuoi(QWidget* dialog);
// A push button that Enter does not press.
QPushButton* nutBam(QWidget* parent, const char* name, const char* text);

// The grid "Grid" with the given headers: no row headers, no editing, one whole row selected at a time,
// columns as wide as their contents.
QTableWidget* taoLuoiChiDoc(QWidget* parent, const std::vector<const char*>& cot);
// The grid's texts, a row each.
std::vector<DongLuoi> cacDongLuoi(const QTableWidget& grid);
// Writes `d` into row `row` (an existing row); missing cells are left empty.
void datDongLuoi(QTableWidget& grid, int row, const DongLuoi& d);
// Makes `row` the current row without telling the dialog (it reads the row itself when it needs to).
void chonDongLuoi(QTableWidget& grid, int row);
// Removes `row`, numbers the rows from 1 again and makes the row now at its place (or the last) current,
// without telling the dialog.
void xoaDongLuoi(QTableWidget& grid, int row);
// The text of a checked number box for the grid: as typed when it is already in the grid's form ("2.500"),
// else the number it was read as ("1,5" is 1.5), so that a row always reads back as the value checked.
std::string soTrongLuoi(const QLineEdit* box);

} // namespace kp::foundation
