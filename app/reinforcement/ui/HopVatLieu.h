#pragma once
// The material boxes of the steel calculators: concrete grades, main steel and stirrup steel of a design
// code, read from the system file.

#include "app/reinforcement/CalculatorMaterials.h"

#include <array>
#include <string>

class QComboBox;

namespace kp {

// Fills `betong` with the concrete grades and `thep` and `dai` both with the steel grades of `tc` from the
// system file `heThong`, and chooses in each the item `chon` names (counted from 0; an item beyond its list
// chooses none). A file that cannot be opened or read is told to the user and leaves the boxes empty.
void napHopVatLieu(const std::string& heThong, TieuChuanTinh tc, QComboBox* betong, QComboBox* thep, QComboBox* dai,
                   const std::array<int, 3>& chon);

} // namespace kp
