// The drawing library's beam drawing exports.

#include "drawing/Norvikcad.h"

#include "drawing/NorvikcadGuard.h"
#include "drawing/beams/VeLaiDam.h"

namespace norvikcad {

// Forwards the beam redraw under guardedExport, so false is either the drawing's own answer or an
// exception already reported to the user.
bool VeLaiDam(LibraryState& state, const cad::DrawingTarget& target, std::uint8_t LamMoi, std::uint8_t TuDongBoTri,
              std::uint8_t DanhSoLai, kp::KArrDamLT& Dam, ui::Progress* progress) {
    // Used when the caller passes null, because the drawing call needs an object to refer to.
    ui::NullProgress none;
    return detail::guardedExport("VeLaiDam", [&] {
        return kp::drawing::VeLaiDam(state, target, progress ? *progress : none, LamMoi, TuDongBoTri, DanhSoLai, Dam);
    });
}

} // namespace norvikcad
