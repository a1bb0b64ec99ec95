#pragma once
// The analysis step of a design run: the frame analysis of the working database, step by step, with one
// log line before each step and the failure line of the first step that fails (solver/AnalysisRun.h and
// solver/Intake.h write them). On success the member-force files of every load case exist beside the
// project, PhanLucNut and FrameForces are rewritten and state.model.DsGTmaxNoiLuc holds the largest
// forces of every load case (one spare entry at the end for the combinations).

#include "analysis/design/RunState.h"

namespace kp::design {

// `TFormTienTrinh.PhanTichNoiLuc`. Starts from an empty analysis model. An error raised inside a step is
// a failure of that step; none leaves this function.
bool PhanTichNoiLuc(RunState& state);

} // namespace kp::design
