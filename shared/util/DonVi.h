#pragma once
// Names of the force and length units and the conversion factors between them. Unit texts are compared
// after upper-casing: "Ton", "ton" and "TON" are the same unit.
//   force units : "TON" (tonne-force), "KGF", "KN", "N"; 1 TON = 1000 KGF, 1 KGF = 9.8 N, 1 KN = 1000 N
//   length units: "M", "CM", "MM"

#include "shared/util/HeSoChuyenDoi.h"

#include <string>
#include <string_view>

namespace kp {

// 0 "KN", 1 "N", 2 "TON", 3 "KGF"; any other index "TON".
std::string TenDonViLuc(int index);
// 0 "M", 1 "CM", 2 "MM"; any other index "M".
std::string TenDonViDai(int index);

// Factor from millimetres to the length unit ("M" 0.001, "CM" 0.1, "MM" 1); 1 for a text that is no
// length unit (callers pass the project's own unit; 1 never divides by zero).
double HeSoDoiMMSangDonVi(std::string_view lengthUnit);
// Factor from the length unit to millimetres ("M" 1000, "CM" 10, "MM" 1); 1 for a text that is no length unit.
double HeSoDoiDonViSangMM(std::string_view lengthUnit);

// True when `lengthUnit` is one of the three length units.
bool LaDonViDai(std::string_view lengthUnit);

// True when `forceUnit` is one of the four force units and `lengthUnit` one of the three length units.
bool DonViHopLe(std::string_view forceUnit, std::string_view lengthUnit);

// Sets hs.Length and hs.Force for converting from (sourceForce, sourceLength) to (targetForce,
// targetLength); a pair with a unit outside the lists keeps its earlier factor. Then always
// Moment = Length * Force, Square = Length * Length, Stress = Force / Square (0 while Square is 0).
// HSmm is not touched.
void TinhHeSoChuyenDoi(HeSoChuyenDoi& hs, std::string_view sourceForce, std::string_view sourceLength,
                       std::string_view targetForce, std::string_view targetLength);

} // namespace kp
