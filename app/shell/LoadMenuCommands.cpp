// Main-window commands of the loads: load cases, combinations and the loads given to nodes, members and
// slab panels.

#include "app/shell/TFormMain.h"

#include "app/input/loads/LoadCommands.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"

#include <QMdiArea>

namespace kp {

void TFormMain::addLoadCommands(CommandHandlers& h) {
    h.insert({"miTruonghoptai", [this] { taiTrong(input::DinhNghiaTruongHopTai); }});
    h.insert({"miDinhNghiaTruongHopTai", [this] { taiTrong(input::DinhNghiaTruongHopTai); }});
    h.insert({"miToHopTaiTrong", [this] { taiTrong(input::SoLieuToHop); }});
    h.insert({"miTHTT", [this] { taiTrong(input::SoLieuToHop); }});

    // The element load commands; after OK the views show the loads of the case the dialog wrote.
    enum class LamMoi { TaiThanh, TaiNut, TaiTam };
    auto taiPhanTu = [this](bool (*command)(input::LoadContext&), LamMoi lamMoi) {
        const auto huyChon = [this] {
            TDoHoa* d = m_views ? m_views->DoHoa() : nullptr;
            if (!d) return;
            d->HuychonPhanTu(m_views->Vdraw2D());
            d->HuychonPhanTu(m_views->Vdraw3D());
        };
        input::LoadContext ctx{m_project,
                               m_duLieuForm,
                               m_tepCSDLLamViec,
                               {},
                               {this, [this](const std::string& text) { setStatusText(2, text); }},
                               this,
                               m_heThong.Files.TepHeThong,
                               huyChon};
        if (!command(ctx)) return;
        m_project.CongTrinhThayDoi = true;
        TDoHoa* d = m_views ? m_views->DoHoa() : nullptr;
        const int c = m_project.Beside.THTaiHienHanh;
        if (d && lamMoi == LamMoi::TaiTam) {
            d->HienThiThongSoSan(d->Cp);
        } else if (d) {
            QMdiSubWindow* active = m_mdiArea ? m_mdiArea->activeSubWindow() : nullptr;
            d->ThayDoiTrangThaiSoDo(m_views->Vdraw3D(), m_views->Vdraw2D(), eTheHienSoDo::eTaiTrong,
                                    active && active == m_sub2D, active && active == m_sub3D);
            d->VeLaiToanBoTaiTrong(c);
        }
        setStatusText(5, "Trường hợp tải");
        setCurrentLoadCase(c);
        if (d && lamMoi != LamMoi::TaiThanh) d->Huychon(false);
        if (d) d->CountSelectedFrames();
        if (m_views)
            for (ViewControl* v : {&m_views->Vdraw3D(), &m_views->Vdraw2D()}) v->repaint();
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
        h.insert({item, [this] {
                      input::LoadContext ctx{m_project, m_duLieuForm, m_tepCSDLLamViec, {}, {}, this,
                                             m_heThong.Files.TepHeThong, {}};
                      if (input::DinhNghiaVungGio(ctx)) m_project.CongTrinhThayDoi = true;
                  }});
}

// A load-case or combination command: the dialog switches the main window's items, fills the load-case
// chooser and panel 2 itself; after a change the views show the loads of the current case again.
void TFormMain::taiTrong(bool (*command)(input::LoadContext&)) {
    input::LoadContext ctx{m_project, m_duLieuForm, m_tepCSDLLamViec, {},
                           {this, [this](const std::string& text) { setStatusText(2, text); }}, this,
                           m_heThong.Files.TepHeThong, {}};
    if (!command(ctx)) return;
    m_project.CongTrinhThayDoi = true;
    if (TDoHoa* d = m_views ? m_views->DoHoa() : nullptr) d->VeLaiToanBoTaiTrong(m_project.Beside.THTaiHienHanh);
}

} // namespace kp
