#pragma once
// Drives the storey dialog ("Xem theo tầng") as a user does, for the tests and benchmarks that go
// through the main window's storey items.

#include "app/input/display/TFormXemtheotang.h"

#include <QRadioButton>
#include <QTableWidget>

#include <vector>

namespace kp::test {

// Clicks the grid row of storey `storey` (an index into the model's storeys) and the kind button `kind`
// of the open dialog `d`.
inline void chooseStoreyAndKind(QDialog* d, int storey, const char* kind) {
    auto* grid = d->findChild<QTableWidget*>("Grid");
    const std::vector<int>& rows = static_cast<input::TFormXemtheotang*>(d)->IndexTang();
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r] == storey) {
            grid->setCurrentCell(static_cast<int>(r), 0);
            emit grid->cellClicked(static_cast<int>(r), 0);
        }
    d->findChild<QRadioButton*>(kind)->click();
}

} // namespace kp::test
