// Main-window commands of the grids: "Sửa lưới nhịp" and "Sửa lưới tầng" open the span and storey grid
// editors on the open project; the editors' results reach the model through the grid commands' model steps.

#include "app/shell/TFormMain.h"

#include "app/input/griddialogs/GridCommandsUi.h"
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"
#include "app/view/ModelViews.h"

namespace kp {

void TFormMain::addGridCommands(CommandHandlers& h) {
    const auto nhip = [this] {
        if (!m_daMoCongTrinh) return;
        if (!m_suaLuoiNhip) m_suaLuoiNhip = std::make_unique<input::TfrmSuaLuoiNhip>(this);
        m_suaLuoiNhip->Sua1luoi = false; // the whole grid, whatever a double pick opened last
        input::GridCommandContext c{m_project, m_duLieuForm, *m_suaLuoiNhip, m_views->DoHoa(), this};
        input::LenhSuaLuoiNhip(c);
    };
    const auto tang = [this] {
        if (!m_daMoCongTrinh) return;
        if (!m_suaLuoiNhip) m_suaLuoiNhip = std::make_unique<input::TfrmSuaLuoiNhip>(this);
        input::GridCommandContext c{m_project, m_duLieuForm, *m_suaLuoiNhip, m_views->DoHoa(), this};
        input::LenhSuaLuoiTang(c);
    };
    h.insert({"miSuaLuoiNhip", nhip});
    h.insert({"miSuaLuoiNhip1", nhip});
    h.insert({"miSuaLuoiTang", tang});
    h.insert({"miSuaLuoiTang1", tang});
}

} // namespace kp
