// Main-window commands of the beam reinforcement: "Bố trí thép" of the beam menu (also "Bố trí thép dầm" of
// the 2D view's menu) opens the beam reinforcement editor on the selected beams.

#include "app/shell/TFormMain.h"

#include "app/reinforcement/BoTriThepDam.h"
#include "app/reinforcement/ui/LenhSuaThepDam.h"
#include "app/reinforcement/ui/TFormNhapThepDam.h"
#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "drawing/Norvikcad.h"
#include "platform/cad/view/CadView.h"

namespace kp {

void TFormMain::addReinforcementCommands(CommandHandlers& h) {
    h.insert({"miBoTriThepDam", [this] { miBoTriThepDamClick(); }});
}

void TFormMain::miBoTriThepDamClick() {
    Model& m = m_project.model;
    if (!reinforcement::CoDamDuocChon(m.MangThanh)) return;
    TDoHoa* d = m_views ? m_views->DoHoa() : nullptr;
    const int tang = d ? d->Cp.CposZ : 0;
    // A storey without detailing records gives the editor none: its groups are listed but cannot be shown.
    KArrDamLT khongCo;
    const bool coTang = tang >= 0 && tang < static_cast<int>(m_project.DuLieuDamLT.size());
    KArrDamLT& damTang = coTang ? m_project.DuLieuDamLT[static_cast<std::size_t>(tang)] : khongCo;
    {
        reinforcement::TFormNhapThepDam f(m.MangThanh, m_project.groups.DsNhomDam, damTang,
                                          m_project.CongTrinh.CaoChu, this);
        reinforcement::CaiDatLenhSuaThep(f, m_drawingState, m_duLieuForm.DLfrmSHT);
        if (f.exec() != QDialog::Accepted) return;
    }
    m_project.CongTrinhThayDoi = true;
    norvikcad::DocLaiNhomDamTuZRM(m_drawingState, m.MangTang, tang, m_project.HS.HSmm, m_project.groups.DsNhomDam);
    const cad::DrawingTarget target(m_views->VDBanVe().document(), &m_views->formBanVe().view());
    // A beam the library cannot rebuild is named in its message; the records stay as the editor wrote them.
    if (norvikcad::VeLaiDam(m_drawingState, target, 0, 0, 0, damTang)) setTangBanVeDam(tang);
    m_views->VDBanVe().repaint();
}

} // namespace kp
