// The footing exports of the drawing library, declared in drawing/Norvikcad.h.

#include "drawing/Norvikcad.h"

#include "drawing/NorvikcadGuard.h"
#include "drawing/footings/ChiTietMong.h"
#include "drawing/footings/MongTrenMatBang.h"

namespace norvikcad {

// A failed drawing leaves what was drawn before it in the document.

bool VeMongDonTrenMatBang(LibraryState& state, cad::Document& document) {
    return detail::guardedExport("VeMongDonTrenMatBang",
                                 [&] { kp::drawing::mong::VeMongDonTrenMatBang(state, document); });
}

bool VeToanBoChiTietMongDon(LibraryState& state, std::uint8_t DaVeMatBang, const cad::DrawingTarget& target,
                            ui::Progress* progress) {
    return detail::guardedExport("VeToanBoChiTietMongDon", [&] {
        ui::NullProgress none;
        kp::drawing::mong::VeToanBoChiTietMongDon(state, DaVeMatBang, target.document(), progress ? *progress : none);
        target.redraw();
        target.zoom("E");
    });
}

} // namespace norvikcad
