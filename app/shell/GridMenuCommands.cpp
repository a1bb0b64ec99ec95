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
        // The whole grid, unless a pick on an axis label has just prepared the editor on that axis.
        if (!m_sua1LuoiChoSan) m_suaLuoiNhip->Sua1luoi = false;
        m_sua1LuoiChoSan = false;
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
