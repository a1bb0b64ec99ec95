#pragma once
// The drawing modes of the structural plan export (VeMBKC): the floor plan, the strip-footing plan and the
// footing plan of the current plan, drawn into a document the export has emptied and set up.

#include "drawing/services/LibraryState.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/ui/Progress.h"

#include <cstdint>
#include <string>

namespace norvikcad::detail {

// Mode 1 floor plan, 2 strip-footing plan, 3 footing plan (any other value draws nothing): the plan data the
// drawing needs refreshed (spans cut at their crossings, slab panels), then the drawing steps in their fixed
// order, each followed by its position on `progress`; the progress is ended on every path. HienThiMBKC not 0
// leaves out the columns and the beam names. A failing step raises its error to the caller with what was
// drawn before it left in the document.
void veMatBang(kp::drawing::LibraryState& state, const cad::DrawingTarget& target, std::uint8_t mode,
               const std::string& databasePath, ui::Progress& progress);

} // namespace norvikcad::detail
