// The drawing library's beam drawing exports.

#include "drawing/Norvikcad.h"

#include "drawing/beams/VeLaiDam.h"
#include "platform/ui/Notifier.h"

#include <exception>
#include <string>

namespace norvikcad {

bool VeLaiDam(LibraryState& state, const cad::DrawingTarget& target, std::uint8_t LamMoi, std::uint8_t TuDongBoTri,
              std::uint8_t DanhSoLai, kp::KArrDamLT& Dam, ui::Progress* progress) {
    ui::NullProgress none;
    try {
        return kp::drawing::VeLaiDam(state, target, progress ? *progress : none, LamMoi, TuDongBoTri, DanhSoLai, Dam);
    } catch (const std::exception& e) {
        ui::notifier().error("Thông báo", std::string("Lỗi trong VeLaiDam: ") + e.what());
        return false;
    }
}

} // namespace norvikcad
