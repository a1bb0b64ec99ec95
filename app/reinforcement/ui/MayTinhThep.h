#pragma once
// What the beam and column steel calculators share: their material boxes (concrete grades, main steel and
// stirrup steel of a design code, read from the system file) and the report of a refused calculation.

#include "app/reinforcement/CalculationInput.h"
#include "app/reinforcement/CalculatorMaterials.h"

#include <array>
#include <functional>
#include <string>

class QComboBox;
class QWidget;

namespace kp {

// Fills `betong` with the concrete grades and `thep` and `dai` both with the steel grades of `tc` from the
// system file `heThong`, and chooses in each the item `chon` names (counted from 0; an item beyond its list
// chooses none). A file that cannot be opened or read is told to the user and leaves the boxes empty.
void napHopVatLieu(const std::string& heThong, TieuChuanTinh tc, QComboBox* betong, QComboBox* thep, QComboBox* dai,
                   const std::array<int, 3>& chon);

// Tells the user why the calculation was refused and, when a control of `owner` is named, focuses it with its
// text selected; `hienO` runs first (to show the page holding the control).
void baoLoiTinh(QWidget* owner, const LoiTinhToan& loi, const std::function<void()>& hienO = {});

} // namespace kp
