// The drawing library's column data exports.

#include "drawing/Norvikcad.h"

#include "drawing/columndata/ColumnArrangement.h"
#include "drawing/services/TextHelpers.h"

#include <exception>
#include <string>

namespace norvikcad {

void TuDongBoTriThepCot(LibraryState& state, kp::KDuLieuCot& DuLieu, const std::string& TenCot) {
    try {
        kp::drawing::TuDongBoTriThepCot(state, DuLieu, TenCot);
    } catch (const std::exception& e) {
        // Only running out of memory can end an arrangement early; the user is told and the command stops.
        kp::drawing::HienThongBao(std::string("Không bố trí được cốt thép cột ") + TenCot + ": " + e.what());
        state.LoiBoTriThep = true;
    }
}

} // namespace norvikcad
