// Main-window commands of the grids: "Sửa lưới nhịp" and "Sửa lưới tầng" open the span and storey grid
// editors on the open project; the editors' results reach the model through the grid commands' model steps.

#include "app/shell/CommandAreas.h"

#include "app/input/griddialogs/GridCommandsUi.h"
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"
#include "app/view/ModelViews.h"

namespace kp {

void GridMenuCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    const auto nhip = [&w] { GridMenuCommands(w).suaLuoiNhip(); };
    const auto tang = [&w] { GridMenuCommands(w).suaLuoiTang(); };
    h.insert({"miSuaLuoiNhip", nhip});
    h.insert({"miSuaLuoiNhip1", nhip});
    h.insert({"miSuaLuoiTang", tang});
    h.insert({"miSuaLuoiTang1", tang});
}

void GridMenuCommands::suaLuoiNhip() {
    if (!m_w.DaMoCongTrinh()) return;
    input::TfrmSuaLuoiNhip& editor = m_w.suaLuoiNhip();
    // The whole grid, unless a pick on an axis label has just prepared the editor on that axis.
    if (!m_w.laySua1LuoiChoSan()) editor.Sua1luoi = false;
    input::GridCommandContext c{m_w.project(), m_w.DuLieuForm(), editor, m_w.views().DoHoa(), m_w.dialogParent()};
    input::LenhSuaLuoiNhip(c);
}

void GridMenuCommands::suaLuoiTang() { suaLuoiTang(false, -1); }

void GridMenuCommands::suaLuoiTangTaiTang(int IDTang) { suaLuoiTang(true, IDTang); }

void GridMenuCommands::suaLuoiTang(bool sua1Luoi, int IDTang) {
    if (!m_w.DaMoCongTrinh()) return;
    input::GridCommandContext c{m_w.project(), m_w.DuLieuForm(), m_w.suaLuoiNhip(), m_w.views().DoHoa(),
                                m_w.dialogParent()};
    input::LenhSuaLuoiTang(c, sua1Luoi, IDTang);
}

} // namespace kp
