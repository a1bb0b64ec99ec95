// The column exports of the drawing library, declared in drawing/Norvikcad.h.

#include "drawing/Norvikcad.h"
#include "shared/util/ThongBao.h"

#include "drawing/columns/DanhSoThepCot.h"
#include "drawing/columns/NhapThepCot.h"
#include "drawing/columns/VeLaiToanBoCot.h"
#include "platform/ui/Notifier.h"

#include <exception>
#include <string>

namespace norvikcad {

void TuDongDanhSoThepCot(LibraryState& /*state*/, kp::KDuLieuCot& DuLieu, int SHBatDau, std::uint8_t TheoTungCot) {
    kp::drawing::TuDongDanhSoThepCot(DuLieu, SHBatDau, TheoTungCot);
}

bool VeLaiToanBoCot(LibraryState& state, const cad::DrawingTarget& target, const kp::KDuLieuCot& DuLieu,
                    ui::Progress* progress) {
    ui::NullProgress none;
    ui::Progress& p = progress ? *progress : none;
    try {
        kp::drawing::VeLaiToanBoCot(state, target.document(), DuLieu, p, ui::notifier());
    } catch (const std::exception& e) {
        ui::notifier().error(kp::kThongBao, std::string("Có lỗi khi vẽ bản vẽ cột: ") + e.what());
        return false;
    }
    // Cancelled by the user: the view stays as it was, the caller puts back what the sheet replaced.
    if (p.cancelled())
        return false;
    target.zoom("E");
    return true;
}

bool NhapThepCot(LibraryState& /*state*/, const cad::DrawingTarget& target, const kp::KDuLieuCot& DuLieu,
                 std::uint8_t HienDienTich, int IDCot) {
    try {
        if (!kp::drawing::NhapThepCot(target.document(), DuLieu, HienDienTich, IDCot, ui::notifier())) return true;
    } catch (const std::exception& e) {
        ui::notifier().error(kp::kThongBao, std::string("Có lỗi khi vẽ cột đang nhập thép: ") + e.what());
        return false;
    }
    target.zoom("E");
    return true;
}

} // namespace norvikcad
