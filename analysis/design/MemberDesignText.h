#pragma once
// Small numeric and text helpers of the member design: rounding as the result tables take it, the steel
// texts of BangThep, and the rank of the formulas' notes.

#include "shared/util/Rounding.h"

#include <string>
#include <string_view>

namespace kp::design {

// An area in m² as the steel texts show it: cm² rounded to 2 decimals (halves to even) in the general
// number form ("4.52", "3.8", "0").
std::string areaText(double areaM2);

// Rank of a note of the column formulas: 1 "C.T" (and any text that is not listed), 2 "Đạt", 3 "X",
// 4 a failed section, spelled "P/H" or "P.H".
int noteRank(std::string_view note);

// The note literal of a rank (1..4): "C.T", "Đạt", "X", "P/H".
std::string noteOfRank(int rank);

} // namespace kp::design
