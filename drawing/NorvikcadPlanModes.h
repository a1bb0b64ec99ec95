#pragma once
// The drawing modes of the structural plan export (VeMBKC): the floor plan, the strip-footing plan and the
// footing plan of the current plan, drawn into a document the export has emptied and set up; and the export's
// common frame and beam data steps, which the design's demand of stored beams is rebuilt with as well.

#include "drawing/services/LibraryState.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/ui/Progress.h"

#include <cstdint>
#include <functional>
#include <string>

namespace norvikcad::detail {

// Mode 1 floor plan, 2 strip-footing plan, 3 footing plan (any other value draws nothing): the plan data the
// drawing needs refreshed (spans cut at their crossings, slab panels), then the drawing steps in their fixed
// order, each followed by its position on `progress`; the progress is ended on every path. HienThiMBKC not 0
// leaves out the columns and the beam names. The footing plan's footings are steps of their own, two per
// placement (its symbol, its label), between its sixth and seventh steps. A failing step raises its error to the caller with what was
// drawn before it left in the document. A stop asked for (ui::stopRequested(&progress): "Huỷ bỏ" or a
// termination signal) is looked at after every step: it ends the drawing there, raising DaDungVe, with what
// was drawn before left in the document for the caller to put back.
struct DaDungVe {};
void veMatBang(kp::drawing::LibraryState& state, const cad::DrawingTarget& target, std::uint8_t mode,
               const std::string& databasePath, ui::Progress& progress);

// The common frame of the structural plan export on the plan model: CurMBKC 0, CaoChu_MBKC 0 made 375, the
// dimension and bar text heights half of it (rounded half to even), the three beam-merging flags set.
void datKhungMatBang(kp::drawing::LibraryState& state);

// The beam data steps of the export's mode 4 on the current plan: its spans cut at their crossings with their
// required areas and design from the working database `databasePath`, its slab panels, and the continuous
// beams of the plan model rebuilt into DamLTVe; `step` is told 1 to 4 before and after the steps. A failing
// step raises its error with what the earlier steps finished left in the state.
void duLieuDamCuaMatBang(kp::drawing::LibraryState& state, const std::string& databasePath,
                         const std::function<void(long long)>& step);

} // namespace norvikcad::detail
