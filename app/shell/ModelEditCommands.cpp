// Main-window commands that edit the model: storeys, splitting, moving, copying, supports, springs,
// stations, local axes, snaps, slab creation, the "Thông số thanh" window of the add-member mode, and the
// beam kind view.

#include "app/shell/CommandAreas.h"

#include "app/input/edit/EditCommands.h"
#include "app/input/edit/TFormChonThongSoKhiThemThanh.h"
#include "app/reinforcement/ui/TFormKieuDam.h"
#include "app/view/ModelViews.h"

#include <QAction>
#include <QPointer>

#include <memory>

namespace kp {

void ModelEditCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    // Each command runs on the open project with the window's remembered values and snaps.
    auto lenh = [&w](bool (*command)(input::EditContext&)) {
        return [&w, command] {
            if (!w.DaMoCongTrinh()) return;
            input::EditContext c{w.project(), w.DuLieuForm(), w.HeThong().Snap, &w.views(), w.dialogParent()};
            command(c);
        };
    };
    for (const char* name : {"miThemTang", "miThemTang1"}) h.insert({name, lenh(input::LenhThemTang)});
    for (const char* name : {"miXoaTang", "miXoaTang1"}) h.insert({name, lenh(input::LenhXoaTang)});
    for (const char* name : {"miChiaCatThanh", "miChiaCatThanh1"}) h.insert({name, lenh(input::LenhChiaCatThanh)});
    for (const char* name : {"miDichChuyen", "miDichChuyen1"}) h.insert({name, lenh(input::LenhDichChuyenNut)});
    for (const char* name : {"miSaoChepThanh", "miSaoChepThanh1"}) h.insert({name, lenh(input::LenhSaoChepThanh)});
    h.insert({"miLuaChonBatDiem", lenh(input::LenhLuaChonBatDiem)});
    // The menu items and their twins of the toolbar "Gán thông số thiết kế".
    for (const char* name : {"miDKBien_LKCung", "miGanLienKetCung"}) h.insert({name, lenh(input::LenhLienKetCung)});
    for (const char* name : {"miDKBien_LKDanhoi", "miGanLienKetDanHoi"})
        h.insert({name, lenh(input::LenhLienKetDanHoi)});
    for (const char* name : {"miSomatcat", "miGanSoMatCatThanh"}) h.insert({name, lenh(input::LenhSoMatCat)});
    for (const char* name : {"miTrucToado", "miTructoadodiaphuong"}) h.insert({name, lenh(input::LenhTrucDiaPhuong)});
    auto themTam = [&w] {
        if (!w.DaMoCongTrinh()) return;
        input::EditContext c{w.project(), w.DuLieuForm(), w.HeThong().Snap, &w.views(), w.dialogParent()};
        input::LenhThemTam(c);
    };
    for (const char* name : {"miThemTam", "miThemTam1"}) h.insert({name, themTam});
    // "Chuyển đổi kiểu dầm": the beam kind view, shown and freed; it changes nothing.
    h.insert({"miChuyenDoiKieuDam", [&w] {
                  TFormKieuDam f(w.project().model, w.project().HS.HSmm, w.dialogParent());
                  f.exec();
              }});

    // "Thêm thanh": while the add-member mode is on, the "Thông số thanh" window stays on top of this window.
    // Used again while the mode is on, the command shows the window when it was closed, otherwise it ends the
    // mode; ending the mode (the command or Escape) closes the window.
    auto cuaSo = std::make_shared<QPointer<input::TFormChonThongSoKhiThemThanh>>();
    auto dongCuaSo = [&w, cuaSo] {
        if (!w.DangThemThanh() && *cuaSo && (*cuaSo)->isVisible()) (*cuaSo)->close();
    };
    for (const char* name : {"miThemThanh", "miThemThanh1"}) {
        const auto it = h.find(name);
        if (it == h.end()) continue;
        std::function<void()> truoc = it->second;
        const std::string ten = name;
        it->second = [&w, truoc, cuaSo, ten] {
            if (w.DangThemThanh() && *cuaSo && !(*cuaSo)->isVisible()) {
                (*cuaSo)->show();
                w.viewHost().setItemChecked("miThemThanh", true);
                w.viewHost().setItemChecked("miThemThanh1", true);
                return;
            }
            truoc();
            if (!w.DangThemThanh()) return;
            if (!*cuaSo)
                *cuaSo = new input::TFormChonThongSoKhiThemThanh(w.project().model, w.thongSoThanhMoi(),
                                                                 w.DuLieuForm().DLFormChonThongSoKhiThemThanh,
                                                                 w.dialogParent());
            (*cuaSo)->show();
            (*cuaSo)->raise();
        };
        if (QAction* a = w.item(name)) QObject::connect(a, &QAction::toggled, a, dongCuaSo);
    }
}

} // namespace kp
