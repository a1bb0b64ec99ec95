#pragma once
// Steps 2 and 5 of the analysis: the size of the band stiffness matrix and its assembly from the element
// stiffness matrices; plus the element geometry that the load and member-force steps share.

#include "analysis/solver/AnalysisModel.h"
#include "analysis/solver/AnalysisRunState.h"
#include "analysis/solver/RunContext.h"

#include <string>

namespace kp::solver {

// Half band BeRongBang := 6 x (largest |Nutd - Nutc|) + 6 and SoPhuongTrinh := 6 x nodes.
void XacDinhKichThuocMaTran(AnalysisModel& model);

// Local axes and length of element p (1-based) from its nodes and orientation; false for a zero length
// or an element whose nodes are not in DsNut.
bool elementAxes(const AnalysisModel& model, int p, LocalAxes& axes);

// Geometry, section properties and local stiffness of element p; false when the
// element has no length or its section or material is missing or unusable, with what is wrong in `why`
// (Vietnamese, for the user) when it is given.
bool elementData(const AnalysisModel& model, const RunContext& run, int p, ElementData& out,
                 std::string* why = nullptr);

// Whether the stiffness step will weigh the sparse solver for this model (after the size step): when the
// run does not ask for the band and the band would cost enough operations, or the run asks for the sparse one.
bool weighsSparseSolver(const AnalysisModel& model, const RunContext& run);

// The same question answered ahead from the nodes alone, ordered as the intake reads them (by z first),
// before the members are known: with the half band a frame numbered level by level has, that of its fullest
// level (a column joins a node to the node above it). An estimate (exact for a regular frame, which the
// subdivision leaves as it is), for work that prepares ahead what the sparse solver needs; a wrong answer
// only costs that work or leaves it to where it is needed.
bool mayWeighSparseSolver(const AnalysisModel& model, const RunContext& run);

// Makes ahead, on the calling thread, the first part of the stiffness step's choice of storage when the
// step will weigh the sparse solver: the sparse pattern of the model's elements and its fill-reducing
// ordering, kept in model.sparseAnalysis (a failure too, raised where the stiffness step takes it). The
// stiffness step takes it if the model's elements are still those it was made for, and otherwise does
// the work itself, as it does when nothing was made ahead. Raises nothing.
void analyseSparseAhead(AnalysisModel& model, const RunContext& run);

// Assembles the stiffness of all elements: into the band state.MaTranCung, or, for a model whose band
// would cost several times the operations (or far more memory) than a sparse factor that CHOLMOD's
// symbolic analysis predicts, into state.sparse (run.solver can force either). The choice is written to
// the run log. On a bad element shows the warning "Phần tử : " + tencu + " Có lỗi" followed by what is wrong
// with it, and returns false.
bool LapMaTranCung(AnalysisModel& model, const RunContext& run, AnalysisRunState& state);

} // namespace kp::solver
