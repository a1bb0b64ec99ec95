// Main-window commands of the menus "Định nghĩa" and "Gán thông số" and of the libraries: each opens its
// dialog on the open project; what the dialog changes is done by the input layer's functions.

#include "app/shell/TFormMain.h"

#include "app/input/DefinitionCommands.h"
#include "app/input/loads/LibraryCommands.h"

namespace kp {

void TFormMain::addDefinitionCommands(CommandHandlers& h) {
    h.insert({"miDNVatLieu", [this] { dinhNghia(input::DinhNghiaVatLieu); }});
    h.insert({"miDinhNgiaVatLieu", [this] { dinhNghia(input::DinhNghiaVatLieu); }});
    h.insert({"midntk", [this] { dinhNghia(input::DinhNghiaKieuThietKe); }});
    h.insert({"miDinhNghiaTKThanh", [this] { dinhNghia(input::DinhNghiaKieuThietKe); }});
    const auto tietDien = [](input::DefinitionContext& c) { return input::DinhNghiaTietDien(c); };
    h.insert({"miDNTietDien", [this, tietDien] { dinhNghia(tietDien); }});
    h.insert({"miDinhNghiaTietDienThanh", [this, tietDien] { dinhNghia(tietDien); }});
    h.insert({"miDinhNghiaTietDienSan", [this] { dinhNghia(input::DinhNghiaTietDienSan); }});
    h.insert({"miDinhNghiaTietDienSan1", [this] { dinhNghia(input::DinhNghiaTietDienSan); }});
    h.insert({"miThuVienTietDien", [this] { dinhNghia(input::ThuVienTietDien); }});
    h.insert({"miThuVienTaiTuong",
              [this] { thuVienHeThong([](input::DefinitionContext& c) { input::ThuVienTaiTuong(c); }); }});
    h.insert({"miThuVienTaiSan",
              [this] { thuVienHeThong([](input::DefinitionContext& c) { input::ThuVienTaiSan(c); }); }});
    h.insert({"miTraHoatTaiSan", [this] { thuVienHeThong(input::TraHoatTaiSan); }});
}

// A definition command: its dialog edits a working copy of the list; a change marks the project modified.
void TFormMain::dinhNghia(bool (*command)(input::DefinitionContext&)) {
    input::DefinitionContext ctx{m_project.model, m_project.CongTrinh, m_heThong.Files.TepHeThong, m_duLieuForm, {},
                                 this};
    if (command(ctx) && command != &input::ThuVienTietDien) m_project.CongTrinhThayDoi = true;
}

// A library command of the system database: the project itself does not change.
void TFormMain::thuVienHeThong(void (*command)(input::DefinitionContext&)) {
    input::DefinitionContext ctx{m_project.model, m_project.CongTrinh, m_heThong.Files.TepHeThong, m_duLieuForm, {},
                                 this};
    command(ctx);
}

} // namespace kp
