#pragma once
// Steps 7 and 8 of the analysis: the solution of all load cases and the displacement files.

#include "analysis/solver/AnalysisModel.h"
#include "analysis/solver/AnalysisRunState.h"
#include "analysis/solver/RunContext.h"

namespace kp::solver {

// Displacements at or above this magnitude (m or rad) mean the structure is a mechanism.
constexpr double kMechanismDisplacement = 10000.0;
// A pivot not above this fraction of its freedom's diagonal marks a freedom that nothing stiffens.
constexpr double kSingularPivotRatio = 1e-11;
// A reduced load at such a freedom above this fraction of the case's largest load makes the case fail.
constexpr double kSingularLoadRatio = 1e-9;

// Rounds to 5 decimals, halves to even.
double roundTo5(double v);

// Step 7. Solves every case: restrained and prescribed freedoms are eliminated exactly (cases whose
// prescribed free freedoms differ get their own factorization), then the band is factorized and all
// cases of a group solved together. On success state.MaTranTai holds the displacements (m, rad) and so
// does model.MaTranTai ([equation 1..N][case 1..cases]). False, with a log line saying which case, when
// a freedom that nothing stiffens carries load, a displacement is not finite, or one reaches 10000.
bool GiaiHePhuongTrinh(AnalysisModel& model, const RunContext& run, AnalysisRunState& state);

// Step 8. Writes "<project>.dl<i>" for every case: one record per node in node order with the
// translations x (HeSoDai x 10000) and the rotations, rounded to 5 decimals. Raises ResultFileError when
// a file cannot be written or a joint name does not fit the record's 16 bits.
bool LuuTruChuyenViNut(const AnalysisModel& model, const RunContext& run, const AnalysisRunState& state);

} // namespace kp::solver
