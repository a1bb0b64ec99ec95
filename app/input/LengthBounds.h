#pragma once
// The ranges of the lengths, levels and sizes a user types, in the project's length unit: a distance, a
// level or a storey height within 1,000 m, a section size within 10 m. No building comes near them, and a
// number beyond them (1e300) would break the grid, the drawings and the analysis built from it.
// The readers refuse a value on OK naming the box or cell and giving the range.

#include "app/input/DialogConventions.h"

#include <string>

class QLineEdit;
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

// Reads a box on OK as a number from `tu` to `den`: a text that is no finite number is refused with
// "<tenTruong> không phải là số", a number outside with ngoaiKhoang; `out` is written only when the value
// is accepted.
bool readInRange(QLineEdit* field, double tu, double den, const std::string& donVi, double& out);

// The same check of a value already read from a grid cell named `ten`: false after the message, with the
// cell made current and the grid focused.
bool cellInRange(QTableWidget* grid, int row, int column, const std::string& ten, double value, double tu,
                 double den, const std::string& donVi);

} // namespace kp::input
