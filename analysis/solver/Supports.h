#pragma once
// Step 6 of the analysis: elastic supports, rigid restraints and prescribed displacements.
//
// A restraint code is read as six decimal digits ux uy uz rx ry rz from the most significant; a digit
// above 0 restrains that freedom. The intake adds 110001 to every code, so ux, uy and rz are restrained
// at every support; the run log says so once when this changes a support the user entered.
//
// A prescribed-displacement record (kind 2 of "<db>.T<i>") prescribes all six of its components on the
// restrained freedoms of its node (a zero keeps the freedom fixed, any other value is a settlement) and
// its non-zero components on free freedoms; a zero on a free freedom prescribes nothing. A prescribed
// freedom takes the value exactly; the other loads of the case stay.

#include "analysis/solver/AnalysisModel.h"
#include "analysis/solver/AnalysisRunState.h"
#include "analysis/solver/RunContext.h"

namespace kp::solver {

// Adds the spring stiffnesses to the diagonal; false when a spring's joint is not a node.
bool XuLyLienKetDanHoi(const AnalysisModel& model, AnalysisRunState& state);

// Marks the restrained freedoms; false when a restraint's joint is not a node. Writes the support note
// to the run log when a code restrains ux, uy or rz only because of the added 110001.
bool XuLyDieuKienBien(const AnalysisModel& model, const RunContext& run, AnalysisRunState& state);

// Reads the prescribed displacements of every case; false when a record's joint is not a node.
bool XuLyChuyenViCuongBuc(const AnalysisModel& model, const RunContext& run, AnalysisRunState& state);

// True when the node at index n (1-based) is named in a restraint.
bool LaNutCoLienKet(const AnalysisModel& model, int n);

// The six restraint flags of a code (ux, uy, uz, rx, ry, rz).
std::array<bool, 6> restraintDigits(int code);

} // namespace kp::solver
