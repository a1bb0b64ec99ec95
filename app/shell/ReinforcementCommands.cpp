// Main-window commands of the beam reinforcement: "Bố trí thép" of the beam menu (also "Bố trí thép dầm" of
// the 2D view's menu) opens the beam reinforcement editor on the selected beams.

#include "app/shell/CommandAreas.h"
#include "app/shell/TruocKhiVe.h"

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

void ReinforcementCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    h.insert({"miBoTriThepDam", [&w] { ReinforcementCommands(w).miBoTriThepDamClick(); }});
}

void ReinforcementCommands::miBoTriThepDamClick() {
    Model& m = m_w.project().model;
    if (!reinforcement::CoDamDuocChon(m.MangThanh)) return;
    TDoHoa* d = m_w.views().DoHoa();
    const int tang = d ? d->Cp.CposZ : 0;
    // A storey without detailing records gives the editor none: its groups are listed but cannot be shown.
    KArrDamLT khongCo;
    const bool coTang = tang >= 0 && tang < static_cast<int>(m_w.project().DuLieuDamLT.size());
    KArrDamLT& damTang = coTang ? m_w.project().DuLieuDamLT[static_cast<std::size_t>(tang)] : khongCo;
    // What the command changes, kept for a cancel of the drawing after the editor's OK.
    const cad::DrawingTarget target(m_w.views().VDBanVe().document(), &m_w.views().formBanVe().view());
    TienTrinhLenhVe tienTrinh(m_w.tienTrinhVe());
    TruocKhiVe truoc(m_w, target);
    {
        reinforcement::TFormNhapThepDam f(m.MangThanh, m_w.project().groups.DsNhomDam, damTang,
                                          m_w.project().CongTrinh.CaoChu, m_w.dialogParent());
        reinforcement::CaiDatLenhSuaThep(f, m_w.drawingState(), m_w.DuLieuForm().DLfrmSHT);
        if (f.exec() != QDialog::Accepted) return;
    }
    m_w.project().CongTrinhThayDoi = true;
    norvikcad::DocLaiNhomDamTuZRM(m_w.drawingState(), m.MangTang, tang, m_w.project().HS.HSmm,
                                  m_w.project().groups.DsNhomDam);
    // A beam the library cannot rebuild is named in its message; the records stay as the editor wrote them.
    const bool daVe = norvikcad::VeLaiDam(m_w.drawingState(), target, 0, 0, 0, damTang, &tienTrinh);
    if (tienTrinh.cancelled()) {
        // Cancelled while the sheet was drawn again: the beams, the sheet and the library as before the editor.
        truoc.datLai();
        return;
    }
    if (daVe) m_w.setTangBanVeDam(tang);
    m_w.views().VDBanVe().repaint();
}

} // namespace kp
