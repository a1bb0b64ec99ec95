// Main-window commands of the display, region and selection dialogs, the system settings and the about box.

#include "app/shell/TFormMain.h"

#include "app/input/display/DisplayDialogCommands.h"
#include "app/shell/ProgramVersion.h"
#include "app/view/ModelViews.h"

namespace kp {

void TFormMain::addDisplayCommands(CommandHandlers& h) {
    // Runs a dialog command on the open project's view object; nothing while no project is drawn.
    auto voiDoHoa = [this](auto command) {
        return [this, command] {
            TDoHoa* d = m_views->DoHoa();
            if (!d) return;
            input::DisplayContext c{m_project, *d, m_duLieuForm, helpOpener(), this};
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
    const auto tietDien = voiDoHoa(
        [](input::DisplayContext& c) { input::ChonTheoTietDienPhanTu(c, KieuChonTD::TietDienThanh); });
    h.insert({"mitietdien", tietDien});
    h.insert({"michontd", tietDien});
    h.insert({"miChonTheoTietDienSan", voiDoHoa([](input::DisplayContext& c) {
                  input::ChonTheoTietDienPhanTu(c, KieuChonTD::TietDienSan);
              })});
    h.insert({"miChonTheoKieuSan", voiDoHoa([](input::DisplayContext& c) {
                  input::ChonTheoTietDienPhanTu(c, KieuChonTD::KieuSan);
              })});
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
    const auto heThong = [this] {
        if (input::ThietLapHeThong(m_heThong, this) && m_daMoCongTrinh) m_project.CongTrinhThayDoi = true;
    };
    h.insert({"mihethong", heThong});
    h.insert({"mihethong1", heThong});
    const auto vung = voiDoHoa([](input::DisplayContext& c) { input::XemTheoVung(c); });
    h.insert({"mivungchon", vung});
    h.insert({"mivungchon1", vung});
    h.insert({"migioithieu", [this] { input::GioiThieuChuongTrinh(this, LayPhienBanDayDu()); }});
}

} // namespace kp
