#pragma once
// What the results workbook takes from the run's memory rather than from the working database: the run's
// load cases, its selected combinations and the analysis nodes with their reactions.

#include "analysis/solver/AnalysisModel.h"
#include "analysis/solver/RunDataIntakeRecords.h"

#include <string>
#include <vector>

namespace kp::design {

// One component of a combination: load-case number (1-based, 0 when the case does not exist, which makes
// the component contribute nothing) and its factor.
struct WorkbookCombinationPart {
    int tht = 0;
    double hsth = 0.0;
};

// One selected combination of the run: its name and components.
struct WorkbookCombination {
    std::string chnt;
    std::vector<WorkbookCombinationPart> dstai;
};

struct ResultWorkbookRunData {
    // The run's load cases in the order of its list (case number = index + 1).
    std::vector<solver::Ktentai> loadCases;
    // The run's selected combinations in the order of its list.
    std::vector<WorkbookCombination> combinations;
    // The analysis nodes with their reactions (t, t·m) and restraints. Not owned; null when the run has
    // none, which leaves the combined reactions without node blocks.
    const solver::AnalysisModel* model = nullptr;
};

} // namespace kp::design
