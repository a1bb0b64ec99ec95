// Main-window commands of the column menu that change the columns: "Căn chỉnh cột" (how the selected columns
// stand on their axes), and the clean-up every member alignment ends with.

#include "app/shell/TFormMain.h"

#include "app/reinforcement/CanChinhCot.h"
#include "app/reinforcement/ui/TFormCanChinhCot.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/CadWindow.h"
#include "app/view/ViewControl.h"
#include "drawing/Norvikcad.h"
#include "platform/cad/view/CadView.h"

#include <algorithm>
#include <cstdint>

namespace kp {

void TFormMain::addColumnReinforcementCommands(CommandHandlers& h) {
    h.insert({"miCanChinhCot", [this] { miCanChinhCotClick(); }});
}

void TFormMain::miCanChinhCotClick() {
    TFormCanChinhCot dialog(m_project.CongTrinh.DVMoiDai, this);
    if (dialog.exec() != QDialog::Accepted) return;
    apDungCanChinhCot(m_project.model, dialog.CanChinh());
    sauCanChinhThanh();
}

void TFormMain::sauCanChinhThanh() {
    m_project.CongTrinhThayDoi = true;
    TDoHoa* d = m_views ? m_views->DoHoa() : nullptr;
    if (!d) return;
    d->Huychon(true);
    d->ThayDoiHienThi2D(d->Cp, false);
    d->CountSelectedFrames();
    for (ViewControl* v : {&m_views->Vdraw2D(), &m_views->Vdraw3D()}) v->repaint();
    if (d->CheDoVe == eCheDoBanVe::eMBKC) veLaiMatBangKetCau();
}

void TFormMain::veLaiMatBangKetCau() {
    TDoHoa* d = m_views ? m_views->DoHoa() : nullptr;
    if (!d) return;
    const Model& m = m_project.model;
    const double HSmm = d->HS.HSmm;
    // A member the library cannot take in is named in its message; the plan is drawn from the rest.
    norvikcad::DocDuLieuTuZRM(m_drawingState, m.MangThanh, m.MangNut, m.MangTam, m.DsTietDienSan, m.MangTrucX,
                              m.MangTrucY, m.MangTang, m.DsTietDien, d->Cp.CposZ, 1, HSmm,
                              m_project.CongTrinh.CaoChu * HSmm, m_project.groups.DsNhomDam);
    // The floor plan fills neither the beam nor the column data: the project's stay as they are.
    KArrDamLT dam;
    KDuLieuCot cot;
    const cad::DrawingTarget target(m_views->VDBanVe().document(), &m_views->formBanVe().view());
    norvikcad::VeMBKC(m_drawingState, target, static_cast<std::uint8_t>(std::max(d->Cp.CposZ, 0)), 1, 0,
                      m_tepCSDLLamViec, dam, cot);
}

} // namespace kp
