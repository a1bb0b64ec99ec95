#pragma once
// Top-bar templates of a beam and the choice of the main top-bar diameter between the user's limits, from the
// candidate combinations and the layout rules shared with the bottom bars.
//
// Areas in mm2, lengths in mm, diameters in whole mm; diameter indices are into state.MangDKThep.

#include "drawing/services/LibraryState.h"
#include "shared/detailing/KNhip.h"

#include <cstdint>

namespace kp::drawing {

// The template Mau for area A with main diameter d (index idx) and n bars per layer. The secondary diameter is
// d when dUser (the diameter the user chose, 0 when none) is not 0 or when idx is at most iMin (the index of
// "Đường kính thép nhỏ nhất", so that no bar is smaller than it), else the next smaller standard diameter. With HaiLop
// (two layers at most) QuaHaiLop is cleared, and as soon as a combination of the list needs more than 2 n bars
// QuaHaiLop is set and Mau is left unchanged. Otherwise Mau is cleared and gets the first sorted combination that fits
// in three layers (the last one when none fits).
void TaoMatCatMauTren(const LibraryState& state, bool HaiLop, std::uint8_t n, std::uint8_t d, double A,
                      std::uint8_t idx, KMatCatBoTriThep& Mau, bool& QuaHaiLop, std::uint8_t dUser,
                      std::uint8_t iMin = 0);

// A trial template: Mau cleared, then the lightest combination for A with main diameter d (index idx) and the
// next smaller standard diameter, whatever its number of bars, laid out for n bars per layer.
void TaoMatCatThu(const LibraryState& state, std::uint8_t n, std::uint8_t d, std::uint8_t idx, KMatCatBoTriThep& Mau,
                  double A);

// Chooses the main top-bar diameter among the standard diameters above index iMin up to index iMax, for a
// beam of clear width BRong (mm) whose largest and smallest required top areas are DTMax and DTMin (mm2):
// each diameter gets trial templates for both areas and the score 2 x (excess over DTMax) + (excess over
// DTMin); the lowest score wins, the smaller diameter on equal scores. ChiSo gets the chosen index (0 when no
// diameter can carry DTMax in three layers) and SoThanh the bars per layer that go with it. When three layers
// of the largest diameter cannot carry DTMax, shows "Cần tăng đường kính thép lớn nhất!", sets
// state.LoiBoTriThep and sets ChiSo 0. Indices above 19 change nothing.
void ChonDKThepTren(LibraryState& state, std::uint8_t iMax, std::uint8_t iMin, std::uint8_t& ChiSo, double BRong,
                    double DTMax, double DTMin, std::uint8_t& SoThanh);

} // namespace kp::drawing
