#pragma once
// The data intake of a design run and the small routines that the combination and the member design
// share: material and steel records of the design type in use, ξR, α0 and a few texts.
//
// The intake runs before the progress window is shown, so its refusals are shown through the Notifier
// (caption "Thông báo"); it reads through the analysis intake (solver/RunDataIntake.h) and adds what the
// design run needs: the selected combinations, the project information and the stirrup diameters.

#include "analysis/design/RunState.h"

#include <string>

namespace kp::design {

// Opens state.workingDatabase on the run's connection and reads, into `state`:
//  - load cases, unit factors, materials, sections and design types (the analysis intake); design types
//    get their stirrup diameter Dktd in metres: the stored value is in millimetres whatever the project
//    units;
//  - the selected rows of BangSLTHop (chon true) in table order, each components text read whole
//    (Combination.h);
//  - a new project object from ProjInfors.
// Returns false, after a message that says what is missing or wrong, when the database cannot be opened,
// there is no load case, no combination is selected, a combination text is malformed or names a case that
// does not exist, the units are not known, materials, sections or design types are missing, or the design
// type of a section that members use puts the bar centres at half the section's smaller side (its radius
// when round) or further from the faces (no lever arm would be left: every station would fail). Database
// errors raise db::DbError (already shown).
bool DocSoLieuCongTrinh(RunState& state);

// Concrete and steel of a design type, TCVN 356-2005 family: concrete strengths = material Rn, Rk x
// `factor` (working-condition factor), E and anpha of the material; steel records from the TVCotthep rows
// of the group and of the project's beam code (names compared without regard to letter case). False when
// a group has no row (that record keeps its values). `ignored` is not used.
bool DocThongSoVatLieuTheoTC(RunState& state, const std::string& grade, const std::string& ignored,
                             const std::string& mainGroup, int materialIndex, double factor,
                             const std::string& stirrupGroup);

// The same, TCVN 5574-91 family: TVCotthep rows of the group under any code; a group without a row gives
// zero strengths. False only on a database error or a material index out of range.
bool DocThongSoVatLieu(RunState& state, const std::string& grade, const std::string& mainGroup,
                       const std::string& stirrupGroup, int materialIndex, double factor);

// ξR of the loaded concrete and longitudinal steel (TCVN 356-2005 §6.2.2.3), 3 decimals; -1 when it
// cannot be computed.
double TinhXiR(const RunState& state);

// A steel strength in T/m2 converted to kgf/cm2 (1 T/m2 = 0.1 kgf/cm2), the unit of the α0 table's steel
// bands (3000, 4000, 5000, 6000 kgf/cm2). TVCotthep holds T/m2 whatever the project's display units.
double DoiDonViCuongDo(double strengthTm2);

// α0 of TCVN 5574-91 for the loaded concrete grade and longitudinal steel; -1 for a grade outside the
// table, a steel strength above 6000 kgf/cm2 or a steel without strength. A grade text that is not a whole
// number raises std::runtime_error naming it.
double TraAnpha0(const RunState& state);

// n blanks; 10 blanks when n >= 240; the empty text when n <= 0.
std::string ChuoiKhoangTrang(int n);

// 2 for "Đạt", 3 for "X", 4 for "P/H", 1 for "C.T" and any other text.
int MaGhiChu(const std::string& text);

} // namespace kp::design
