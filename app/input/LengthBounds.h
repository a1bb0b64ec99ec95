#pragma once
// The ranges of the lengths, levels and sizes a user types, in the project's length unit: a distance, a
// level or a storey height within 1,000 m, a section size within 10 m. No building comes near them, and a
// number beyond them (1e300) would break the grid, the drawings and the analysis built from it.
// A value outside is refused naming the box or cell and giving the range.

#include "app/input/DialogConventions.h"

#include <string>

class QLineEdit;
class QTableWidget;

namespace kp::input {

// The largest section size in metres.
inline constexpr double kKichThuocLonNhatMet = MaxSectionSizeMetres;

// `met` metres in the length unit of `HSmm` millimetres per unit.
double metTheoDonVi(double met, double HSmm);
// The name of the length unit of `HSmm` millimetres per unit: "m", "cm" or "mm" ("mm" for any other).
std::string tenDonViDai(double HSmm);
// Millimetres per unit of the length unit.
double HSmmCua(DonViDai unit);

// The refusal of a value outside `tu` .. `den` (in `donVi`) named `ten`: "<ten> phải từ <tu> đến <den>
// <donVi>", or "<ten> phải nhỏ hơn hoặc bằng <den> <donVi>" when `tu` is 0.
std::string ngoaiKhoang(const std::string& ten, double tu, double den, const std::string& donVi);

// The refusal of a value that must lie above `tu` and at most at `den` (in `donVi`) named `ten`: "<ten> phải
// lớn hơn <tu> và nhỏ hơn hoặc bằng <den> <donVi>".
std::string ngoaiKhoangTren(const std::string& ten, double tu, double den, const std::string& donVi);

// Reads a number box on OK and checks it against `tu` .. `den` (in `donVi`, shown in the message; with
// `tuLoaiTru` the value must lie above `tu`, as a spacing above 0): a text that is no finite number (NaN,
// 1e309, "abc") is refused with GiaTriNhapLoi naming the box, a negative value in a box marked not negative
// (markNotNegative) with requireNotNegative, any other value outside with "<tenTruong> phải từ
// <tu> đến <den> <donVi>" or ngoaiKhoangTren; `out` is written only when the value is accepted.
bool readInRange(QLineEdit* field, double tu, double den, const std::string& donVi, double& out,
                 bool tuLoaiTru = false);
// Reads a load (or a spring's stiffness) of force × length^`mu` typed in the project's units `DVMoiLuc`,
// `DVMoiDai` (tonnes and metres while they are empty): a text that is no finite number is refused with
// GiaTriNhapLoi naming the box, a value beyond ±maxLoadInUnits (below 0 in a box without sign) with "<field
// name> phải từ <-bound or 0> đến <bound> <unit>". Every load box and spring box of every dialog takes this
// one range, the calculators' own.
bool docTai(QLineEdit* edit, const std::string& DVMoiLuc, const std::string& DVMoiDai, int mu, double& out,
            bool perRadian = false);
// The same for a whole number from `tu` to `den`; a text with a fraction or beyond an int is refused with
// GiaTriNhapLoi.
bool readWholeInRange(QLineEdit* field, int tu, int den, int& out);

// The check of a value already read from a grid cell named `ten` against `tu` .. `den`: false after the
// message (ngoaiKhoang), with the cell made current and the grid focused.
bool cellInRange(QTableWidget* grid, int row, int column, const std::string& ten, double value, double tu,
                 double den, const std::string& donVi);

} // namespace kp::input
