// The column exports of the drawing library, declared in drawing/Norvikcad.h.

#include "drawing/Norvikcad.h"

#include "drawing/columns/DanhSoThepCot.h"

namespace norvikcad {

void TuDongDanhSoThepCot(LibraryState& /*state*/, kp::KDuLieuCot& DuLieu, int SHBatDau, std::uint8_t TheoTungCot) {
    kp::drawing::TuDongDanhSoThepCot(DuLieu, SHBatDau, TheoTungCot);
}

} // namespace norvikcad
