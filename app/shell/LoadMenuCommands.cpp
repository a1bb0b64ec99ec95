// Main-window commands of the loads: load cases, combinations and the loads given to nodes, members and
// slab panels.

#include "app/shell/CommandAreas.h"

#include "app/input/loads/LoadCommands.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"

#include "app/view/ViewControl.h"

namespace kp {

void LoadMenuCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    h.insert({"miTruonghoptai", [&w] { LoadMenuCommands(w).taiTrong(input::DinhNghiaTruongHopTai); }});
    h.insert({"miDinhNghiaTruongHopTai", [&w] { LoadMenuCommands(w).taiTrong(input::DinhNghiaTruongHopTai); }});
    h.insert({"miToHopTaiTrong", [&w] { LoadMenuCommands(w).taiTrong(input::SoLieuToHop); }});
    h.insert({"miTHTT", [&w] { LoadMenuCommands(w).taiTrong(input::SoLieuToHop); }});

    // The element load commands; after OK the views show the loads of the case the dialog wrote.
    enum class LamMoi { TaiThanh, TaiNut, TaiTam };
    auto taiPhanTu = [&w](bool (*command)(input::LoadContext&), LamMoi lamMoi) {
        const auto huyChon = [&w] {
            TDoHoa* d = w.views().DoHoa();
            if (!d) return;
            d->HuychonPhanTu(w.views().Vdraw2D());
            d->HuychonPhanTu(w.views().Vdraw3D());
        };
        input::LoadContext ctx = LoadMenuCommands(w).ngCanhTai();
        ctx.huyChonPhanTu = huyChon;
        if (!command(ctx)) return;
        w.project().CongTrinhThayDoi = true;
        TDoHoa* d = w.views().DoHoa();
        const int c = w.project().Beside.THTaiHienHanh;
        if (d && lamMoi == LamMoi::TaiTam) {
            d->HienThiThongSoSan(d->Cp);
        } else if (d) {
            const int active = w.cuaSoDangChon();
            d->ThayDoiTrangThaiSoDo(w.views().Vdraw3D(), w.views().Vdraw2D(), eTheHienSoDo::eTaiTrong, active == 2,
                                    active == 1);
            d->VeLaiToanBoTaiTrong(c);
        }
        w.viewHost().setStatusText(5, "Trường hợp tải");
        w.commandItems().setCurrentLoadCase(c);
        if (d && lamMoi != LamMoi::TaiThanh) d->Huychon(false);
        if (d) d->CountSelectedFrames();
        for (ViewControl* v : {&w.views().Vdraw3D(), &w.views().Vdraw2D()}) v->repaint();
    };
    const auto them = [&h, taiPhanTu](std::initializer_list<const char*> items, bool (*command)(input::LoadContext&),
                                      LamMoi lamMoi) {
        for (const char* item : items) h.insert({item, [taiPhanTu, command, lamMoi] { taiPhanTu(command, lamMoi); }});
    };
    them({"miTaiTrongNutTapTrung", "miTaiTTNut"}, input::TaiTrongNut, LamMoi::TaiNut);
    them({"miTaiTapTrungThanh", "miTaiTapTrung"}, input::TaiTapTrungThanh, LamMoi::TaiThanh);
    them({"miTaiPhanBoThanh", "miTaiPhanBo"}, input::TaiPhanBoThanh, LamMoi::TaiThanh);
    them({"miTaiTrongTuong", "miGanTaiTrongTuong"}, input::TaiTrongTuong, LamMoi::TaiThanh);
    them({"miTaiTrongTam", "miTaiTrongTam1"}, input::TaiTrongTam, LamMoi::TaiTam);
    them({"miTuDongDonTaiGio", "miTuDongDonTaiGio1"}, input::TuDongDonTaiGio, LamMoi::TaiThanh);
    for (const char* item : {"miDNVungGio", "miDinhNghiaVungGio"})
        h.insert({item, [&w] {
                      input::LoadContext ctx{w.project(), w.DuLieuForm(),   w.TepCSDLLamViec(),           {},
                                             {},          w.dialogParent(), w.HeThong().Files.TepHeThong, {}};
                      if (input::DinhNghiaVungGio(ctx)) w.project().CongTrinhThayDoi = true;
                  }});
}

input::LoadContext LoadMenuCommands::ngCanhTai() {
    return {m_w.project(),
            m_w.DuLieuForm(),
            m_w.TepCSDLLamViec(),
            {},
            {&m_w.commandItems(), [&w = m_w](const std::string& text) { w.viewHost().setStatusText(2, text); }},
            m_w.dialogParent(),
            m_w.HeThong().Files.TepHeThong,
            {}};
}

// A load-case or combination command: the dialog switches the main window's items, fills the load-case
// chooser and panel 2 itself, and marks the project modified when OK changed it (the combination manager
// confirmed with nothing changed does not); after OK the views show the loads of the current case again.
void LoadMenuCommands::taiTrong(bool (*command)(input::LoadContext&)) {
    input::LoadContext ctx = ngCanhTai();
    if (!command(ctx)) return;
    if (TDoHoa* d = m_w.views().DoHoa()) d->VeLaiToanBoTaiTrong(m_w.project().Beside.THTaiHienHanh);
}

} // namespace kp
