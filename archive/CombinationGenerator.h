#pragma once
// Automatic load combinations from a list of load cases (TCVN 2737-95: basic combinations of dead load
// with one or several temporary loads, special combinations with earthquake).
//
// Stages, in order: dead load ("TT"), the live loads "HT1" and "HT2" over every combination made so far,
// then - each over the S static combinations only - wind along X ("GX+", "GX-", dynamic "GDX" as a +/- pair),
// wind along Y ("GY+", "GY-", "GDY"), and earthquake "DDX", "DDY" in both directions. A combination of at
// most two load kinds uses the first factor of each temporary load (hs1, or hs3 for earthquake); one of
// more kinds uses the reduced factor (hs2, or hs4) on every temporary load it holds. Dead-load cases
// always keep the factor they have in the first combination: permanent loads are never reduced.

#include "Knhomtai.h"
#include "Ktentai.h"

#include <string>
#include <vector>

namespace norvikcsdl {

// The combinations, in order (element 0 is combination 1). Empty when there is no dead-load case.
// `GioDoiChieu`: a static wind case is also applied reversed (negated factors) in place of the
// opposite-direction kind.
// `GioDongKhongCanGioTinh`: a direction whose dynamic-wind cases have no static case of the negative kind
// still gets the combinations "gravity + dynamic pairs" (the load-combination manager's generator);
// without it such a direction adds dynamic pairs only beside its static cases (the database generator).
std::vector<Knhomtai> generateCombinations(const std::vector<Ktentai>& cases, bool GioDoiChieu,
                                           bool GioDongKhongCanGioTinh = false);

// A factor in the pattern "#0.00#": at least one digit before and two or three after the ".", rounded
// half away from zero at the third decimal (1 -> "1.00", 0.9 -> "0.90", 0.855 -> "0.855", -0.9 -> "-0.90").
std::string formatFactor(double factor);

// The components text of a combination: "1.00 [TT] + 0.90 [HT1] + -0.90 [GX+]"; case names with the ASCII
// letters a to z in upper case, other characters unchanged.
std::string componentsText(const Knhomtai& combination);

} // namespace norvikcsdl
