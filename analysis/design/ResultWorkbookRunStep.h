#pragma once
// The results workbook as a step of the design run (DesignRunSteps::workbook).

#include "analysis/design/RunLogLines.h"
#include "analysis/design/RunState.h"

#include <memory>

namespace xlsx {
class SheetMemoryAhead;
}

namespace kp::design {

// Writes the workbook of the run `st`: named after st.projectFile, filled from st.workingDatabase, the
// run's load cases, combinations and analysis nodes, with st.title as the version text; the column sheets
// follow st.biaxial and st.roundColumn. Writes the progress lines between the sheet writers to `log`.
// True when the workbook was completed.
bool resultWorkbookStep(RunState& st, RunLogLines& log);

// Memory for the workbook's large sheets of the run `st`, made ready from now on where processors are idle
// (xlsx::SheetMemoryAhead), about as much as its sheets take for the members' report stations, within a
// quarter of the memory the system has available; given back, as far as no sheet took it, when the result
// is dropped. None with fewer than three processors for the run, or for a building whose sheets are small.
std::unique_ptr<xlsx::SheetMemoryAhead> workbookMemoryAhead(const RunState& st);

} // namespace kp::design
