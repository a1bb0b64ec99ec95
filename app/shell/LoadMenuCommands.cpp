// Main-window commands of the loads: load cases, combinations and the loads given to nodes, members and
// slab panels.

#include "app/shell/TFormMain.h"

#include "app/input/loads/LoadCommands.h"
#include "app/view/ModelViews.h"

namespace kp {

void TFormMain::addLoadCommands(CommandHandlers& h) {
    h.insert({"miTruonghoptai", [this] { taiTrong(input::DinhNghiaTruongHopTai); }});
    h.insert({"miDinhNghiaTruongHopTai", [this] { taiTrong(input::DinhNghiaTruongHopTai); }});
    h.insert({"miToHopTaiTrong", [this] { taiTrong(input::SoLieuToHop); }});
    h.insert({"miTHTT", [this] { taiTrong(input::SoLieuToHop); }});
}

// A load-case or combination command: the dialog switches the main window's items, fills the load-case
// chooser and panel 2 itself; after a change the views show the loads of the current case again.
void TFormMain::taiTrong(bool (*command)(input::LoadContext&)) {
    input::LoadContext ctx{m_project, m_duLieuForm, m_tepCSDLLamViec, {},
                           {this, [this](const std::string& text) { setStatusText(2, text); }}, this};
    if (!command(ctx)) return;
    m_project.CongTrinhThayDoi = true;
    if (TDoHoa* d = m_views ? m_views->DoHoa() : nullptr) d->VeLaiToanBoTaiTrong(m_project.Beside.THTaiHienHanh);
}

} // namespace kp
