#pragma once
// The run's data intake as far as the frame analysis needs it: load cases, unit factors, materials,
// member sections and design types, read once from the working database into the run context before
// the analysis. The design run adds its own tables (combinations, project information) to the same
// intake.

#include "analysis/solver/RunContext.h"
#include "analysis/solver/RunDataIntakeRecords.h"
#include "shared/db/Connection.h"

#include <string>

namespace kp::solver {

// Fills `hs` with the factors from the current force and length units to the base ones (units compared
// without regard to letter case; lengths "M", "CM", "MM"; forces "TON", "KGF", "KN", "N" with
// 1 T = 1000 kgf = 9.8 kN = 9800 N), then HeSoMoMen, HeSoUngSuat, HeSoDienTich and HeSoMm from them.
// False, with `hs` unchanged, when a unit is not in those lists.
bool TinhHeSoDonVi(const std::string& dvLucMoi, const std::string& dvDaiMoi, const std::string& dvLucGoc,
                   KHeSoDonVi& hs, const std::string& dvDaiGoc);

// 0-based index of the load case named `ten`, ignoring letter case (Vietnamese letters included); -1.
int TimTruongHopTai(const RunContext& run, const std::string& ten);

// Reads, on `connection`, into `run`:
//  - the load cases from BangLoadCases in row order (rowid; none: false at once, nothing else is read);
//  - the unit factors from ProjInfors.DVMoiLuc and DVMoiDai to tonnes and metres (no ProjInfors row:
//    tonnes and metres; a unit that is not known: false at once, since no length could be converted);
//  - the materials from VatLieuZRM, the member sections from BangTietDienZRM (dimensions converted to
//    metres) and the design types from BangSLTK; an empty one of these makes the result false but the
//    others are still read.
// Sets run.KetNoiChay to `connection`. Database errors raise DbError (already shown once).
bool DocSoLieuChay(db::Connection& connection, RunContext& run);

} // namespace kp::solver
