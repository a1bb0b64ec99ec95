// The footing exports of the drawing library, declared in drawing/Norvikcad.h.

#include "drawing/Norvikcad.h"

#include "drawing/footings/ChiTietMong.h"
#include "drawing/footings/MongTrenMatBang.h"
#include "platform/ui/Notifier.h"

#include <exception>
#include <string>

namespace norvikcad {

namespace {

// Runs one export body; an exception ends it with false after naming it to the user. What was drawn before
// stays in the document.
template <typename Body> bool guardedDrawing(const char* exportName, Body&& body) {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        ui::notifier().error("Thông báo", std::string("Lỗi trong ") + exportName + ": " + e.what());
    } catch (...) {
        ui::notifier().error("Thông báo", std::string("Lỗi trong ") + exportName);
    }
    return false;
}

} // namespace

bool VeMongDonTrenMatBang(LibraryState& state, cad::Document& document) {
    return guardedDrawing("VeMongDonTrenMatBang", [&] { kp::drawing::mong::VeMongDonTrenMatBang(state, document); });
}

bool VeToanBoChiTietMongDon(LibraryState& state, std::uint8_t DaVeMatBang, cad::Document& document,
                            ui::Progress* progress) {
    return guardedDrawing("VeToanBoChiTietMongDon", [&] {
        ui::NullProgress none;
        kp::drawing::mong::VeToanBoChiTietMongDon(state, DaVeMatBang, document, progress ? *progress : none);
    });
}

} // namespace norvikcad
