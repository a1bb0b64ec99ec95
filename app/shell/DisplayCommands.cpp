// Main-window commands of the display, region and selection dialogs, the system settings and the about box.

#include "app/shell/CommandAreas.h"

#include "app/input/display/DisplayDialogCommands.h"
#include "app/shell/ProgramVersion.h"
#include "app/view/ModelViews.h"

namespace kp {

void DisplayCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    // Runs a dialog command on the open project's view object; nothing while no project is drawn.
    auto voiDoHoa = [&w](auto command) {
        return [&w, command] {
            TDoHoa* d = w.views().DoHoa();
            if (!d) return;
            input::DisplayContext c{w.project(), *d, w.DuLieuForm(), w.helpOpener(), w.dialogParent()};
            command(c);
        };
    };
    const auto hienThi = voiDoHoa([](input::DisplayContext& c) { input::XacLapHienThi(c); });
    h.insert({"misetElement", hienThi});
    h.insert({"misetElement1", hienThi});
    // The toolbar twins run their menu items' commands.
    for (const char* n : {"michontheoten", "michontenthanh"})
        h.insert({n, voiDoHoa([](input::DisplayContext& c) { input::ChonTheoTenPhanTu(c, true); })});
    for (const char* n : {"miChontheotennut", "miChonTheoTenNut1"})
        h.insert({n, voiDoHoa([](input::DisplayContext& c) { input::ChonTheoTenPhanTu(c, false); })});
    const auto tietDien =
        voiDoHoa([](input::DisplayContext& c) { input::ChonTheoTietDienPhanTu(c, KieuChonTD::TietDienThanh); });
    h.insert({"mitietdien", tietDien});
    h.insert({"michontd", tietDien});
    h.insert({"miChonTheoTietDienSan",
              voiDoHoa([](input::DisplayContext& c) { input::ChonTheoTietDienPhanTu(c, KieuChonTD::TietDienSan); })});
    h.insert({"miChonTheoKieuSan",
              voiDoHoa([](input::DisplayContext& c) { input::ChonTheoTietDienPhanTu(c, KieuChonTD::KieuSan); })});
    const auto thietKe = voiDoHoa([](input::DisplayContext& c) { input::ChonTheoKieuThietKe(c); });
    h.insert({"mnichontk", thietKe});
    h.insert({"michontk", thietKe});
    h.insert({"miChonnuttheomp", voiDoHoa([](input::DisplayContext& c) { input::ChonNutTheoMatPhangLenh(c); })});
    for (const char* n : {"miChonThanhXien", "michonthanhxien1"})
        h.insert({n, voiDoHoa([](input::DisplayContext& c) { input::ChonThanhXienLenh(c); })});
    const auto khung = voiDoHoa([](input::DisplayContext& c) { input::XemTheoKhung(c); });
    h.insert({"miXemtheokhung", khung});
    h.insert({"miXemtheokhung1", khung});
    // "Thiết lập hệ thống" (both items hidden): the settings stored on OK mark the open project modified.
    const auto heThong = [&w] {
        if (input::ThietLapHeThong(w.HeThong(), w.dialogParent()) && w.DaMoCongTrinh())
            w.project().CongTrinhThayDoi = true;
    };
    h.insert({"mihethong", heThong});
    h.insert({"mihethong1", heThong});
    const auto vung = voiDoHoa([](input::DisplayContext& c) { input::XemTheoVung(c); });
    h.insert({"mivungchon", vung});
    h.insert({"mivungchon1", vung});
    h.insert({"migioithieu", [&w] { input::GioiThieuChuongTrinh(w.dialogParent(), LayPhienBanDayDu()); }});
}

} // namespace kp
