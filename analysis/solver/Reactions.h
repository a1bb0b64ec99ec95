#pragma once
// Support reactions of the restrained nodes (plnut of TNut) and their table PhanLucNut.
//
// Sign: a reaction is the action of the structure on the support, in global axes (Fx, Fy, Fz in T,
// Mx, My, Mz in T.m): a column carrying 10 T downwards gives Fz = -10.

#include "analysis/solver/AnalysisModel.h"
#include "analysis/solver/AnalysisRunState.h"
#include "analysis/solver/FixedEndForces.h"
#include "shared/db/Connection.h"

#include <string>

namespace kp::solver {

// Gives every restrained node a fresh plnut of cases + 1 entries named after the node.
void prepareReactions(AnalysisModel& model, std::size_t cases);

// Adds minus the end forces of element p (local axes, rounded to 5 decimals), turned into global axes
// with the inverse of its transformation, to the reactions of its restrained end nodes in case c (1-based).
void addElementReactions(AnalysisModel& model, int p, const Mat3& cosines, const EndForces& endForces, int c);

// Completes the reactions of case c: adds the node loads applied at restrained freedoms and subtracts
// a spring's force there; a free freedom of a restrained node carries no reaction.
void completeReactions(AnalysisModel& model, const AnalysisRunState& state, int c);

// Inserts one PhanLucNut row per restrained node (node order) for case c named `caseName`.
void GhiPhanLucNut(const AnalysisModel& model, db::Connection& conn, const std::string& caseName, int c);

} // namespace kp::solver
