// The drawing library's arrangement exports.

#include "drawing/Norvikcad.h"

#include "drawing/arrangement/BeamArrangement.h"
#include "drawing/services/TextHelpers.h"

#include <exception>
#include <string>

namespace norvikcad {

void TuDongBoTriThepDam(LibraryState& state, kp::Kdamlt& Dam) {
    try {
        kp::drawing::TuDongBoTriThepDam(state, Dam);
    } catch (const std::exception& e) {
        // Only running out of memory can end an arrangement early; the user is told and the command stops.
        state.ThongBaoBoTriDam.push_back(std::string("Không bố trí được cốt thép dầm ") + Dam.Ten + ": " + e.what());
        state.LoiBoTriThep = true;
    }
}

void clearArrangementError(LibraryState& state) {
    kp::drawing::XoaLoiBoTriDam(state);
}

std::string arrangementReport(LibraryState& state) {
    return kp::drawing::ThongBaoBoTriDam(state);
}

} // namespace norvikcad
