#pragma once
// What the results workbook takes from the run's memory rather than from the working database: the run's
// load cases, its selected combinations and the analysis nodes with their reactions.

#include "analysis/design/Combination.h"
#include "analysis/solver/AnalysisModel.h"
#include "analysis/solver/RunCancel.h"
#include "analysis/solver/RunDataIntakeRecords.h"

#include <functional>
#include <string>
#include <vector>

namespace kp::design {

class CombinationSheetParts;

struct ResultWorkbookRunData {
    // The run's load cases in the order of its list (case number = index + 1).
    std::vector<solver::Ktentai> loadCases;
    // The run's selected combinations in the order of its list (no empty first entry).
    std::vector<Knhomtai> combinations;
    // The analysis nodes with their reactions (t, t·m) and restraints. Not owned; null when the run has
    // none, which leaves the combined reactions without node blocks.
    const solver::AnalysisModel* model = nullptr;
    // The run's cancel request (not owned; may be null): asked between the sheets (RunBoundary::WorkbookSheet,
    // on the run's thread) and between blocks of rows; a run asked to stop leaves the workbook unfinished and
    // unsaved, and the export returns false.
    solver::RunCancel* cancel = nullptr;
    // Called once every sheet is built, on a thread of its own while the workbook's last save goes on (the
    // export returns once both are done; what it throws is raised to the export's caller then); may be
    // empty.
    std::function<void()> saving;
    // The combination sheet's runs of rows read ahead from the combination step's files (not owned; may be
    // null): taken by the sheet's writer when it is built ahead.
    CombinationSheetParts* combinationParts = nullptr;
};

} // namespace kp::design
