#pragma once
// The ranges of the lengths, levels and sizes a user types, in the project's length unit: a distance, a
// level or a storey height within 1,000 m, a section size within 10 m. No building comes near them, and a
// number beyond them (1e300) would break the grid, the drawings and the analysis built from it.
// A value outside is refused naming the box or cell and giving the range.

#include "app/input/DialogConventions.h"

#include <string>

class QTableWidget;

namespace kp::input {

// The largest section size in metres.
inline constexpr double kKichThuocLonNhatMet = 10;

// `met` metres in the length unit of `HSmm` millimetres per unit.
double metTheoDonVi(double met, double HSmm);
// The name of the length unit of `HSmm` millimetres per unit: "m", "cm" or "mm" ("mm" for any other).
std::string tenDonViDai(double HSmm);
// Millimetres per unit of the length unit.
double HSmmCua(DonViDai unit);

// The refusal of a value outside `tu` .. `den` (in `donVi`) named `ten`: "<ten> phải từ <tu> đến <den>
// <donVi>", or "<ten> phải nhỏ hơn hoặc bằng <den> <donVi>" when `tu` is 0.
std::string ngoaiKhoang(const std::string& ten, double tu, double den, const std::string& donVi);

// The check of a value already read from a grid cell named `ten` against `tu` .. `den`: false after the
// message (ngoaiKhoang), with the cell made current and the grid focused.
bool cellInRange(QTableWidget* grid, int row, int column, const std::string& ten, double value, double tu,
                 double den, const std::string& donVi);

} // namespace kp::input
