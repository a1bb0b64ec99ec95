#pragma once
// The pile grid editor ("Sửa lưới cọc"): the x and the y coordinates of the grid of pile axes, millimetres
// from the cap centre, one row each in "GridX" and "GridY" ("Số thứ tự", "Tọa độ"), rows inserted above
// or below and deleted through each grid's pop-up menu. OK needs a row in each grid and a number in every
// row; the lists are handed back in row order (the layout window sorts them when it draws).

#include <QDialog>

#include <vector>

class QTableWidget;

namespace kp::foundation {

class TFormSuaLuoiCoc final : public QDialog {
public:
    TFormSuaLuoiCoc(const std::vector<double>& luoiX, const std::vector<double>& luoiY, QWidget* parent = nullptr);

    void accept() override;
    // After OK: the coordinates of the rows in order.
    const std::vector<double>& LuoiCocX() const { return m_x; }
    const std::vector<double>& LuoiCocY() const { return m_y; }

    // The pop-up operations on `grid`: insert an empty row at or below the current row, delete the
    // selected rows (the grid keeps one empty row at least); the rows are numbered again after each.
    static void themHangTren(QTableWidget* grid);
    static void themHangDuoi(QTableWidget* grid);
    static void xoaHang(QTableWidget* grid);

private:
    QTableWidget* m_gridX = nullptr;
    QTableWidget* m_gridY = nullptr;
    std::vector<double> m_x, m_y;
};

} // namespace kp::foundation
