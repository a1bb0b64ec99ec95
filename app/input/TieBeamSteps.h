#pragma once
// The step grid of a tie-beam section, shared by the section library editor and the tie-beam section
// dialog: the table "Grid" with the columns "STT", "Chiều cao hi" and "Đoạn bi", one row per step (0 to
// 3), the step numbers read-only; a typed comma in its cells is the decimal point, and a negative size is
// refused when the rows are read, naming the cell. The rows are filled from the
// section's joined texts Hbac and BBac and read back as numbers.

#include <QString>

#include <string>
#include <vector>

class QTableWidget;
class QWidget;

namespace kp::input {

class TieBeamSteps {
public:
    explicit TieBeamSteps(QWidget* parent);

    QTableWidget* grid() const { return m_grid; }

    // `count` rows numbered from 1, both sizes `size`.
    void setSteps(int count, const QString& size);
    // `count` rows from the joined texts, each part in the program's number form; a row the texts do not
    // reach shows `size`.
    void showSteps(int count, const std::string& Hbac, const std::string& BBac, const QString& size);

    enum class Fault { None, Empty, NotANumber, NotPositive, Negative };
    struct Reading {
        Fault fault = Fault::None;
        int row = -1; // the row and column at fault
        int column = -1;
        std::vector<double> heights, lengths;
    };
    // The sizes of every row, checked row by row: an empty cell, then a text that is no number, then a value
    // at or below zero (NotPositive, with `positive`) or below zero (Negative, without). Stops at the first
    // fault.
    Reading read(bool positive) const;
    // The name of a cell for a message: its column's head and its step ("Chiều cao hi của bậc 2").
    std::string tenO(int row, int column) const;
    // Makes the cell at fault current and focuses the grid.
    void focusCell(int row, int column);

private:
    QTableWidget* m_grid;
};

} // namespace kp::input
