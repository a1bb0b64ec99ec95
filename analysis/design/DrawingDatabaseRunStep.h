#pragma once
// The drawing database as a step of the design run (DesignRunSteps::drawingDatabase).

#include "analysis/design/RunLogLines.h"
#include "analysis/design/RunState.h"

namespace kp::design {

// Writes "<project>_slv.mdb" for the run `st` through a connection of its own to st.workingDatabase.
// The column results follow the option the run designed its columns with (st.biaxial), so the file holds
// the results that the run wrote; lengths are converted with the run's HeSoMm. Failures are logged. A file
// written is flushed to the disk before the step returns (on the step's thread, beside the workbook's save);
// a flush that fails fails the step and removes the file.
bool drawingDatabaseStep(RunState& st, RunLogLines& log);

} // namespace kp::design
