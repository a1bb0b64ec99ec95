#pragma once
// The results workbook as a step of the design run (DesignRunSteps::workbook).

#include "analysis/design/RunLogLines.h"
#include "analysis/design/RunState.h"

namespace kp::design {

// Writes the workbook of the run `st`: named after st.projectFile, filled from st.workingDatabase, the
// run's load cases, combinations and analysis nodes, with st.title as the version text; the column sheets
// follow st.biaxial and st.roundColumn. Writes the progress lines between the sheet writers to `log`.
// True when the workbook was completed.
bool resultWorkbookStep(RunState& st, RunLogLines& log);

} // namespace kp::design
