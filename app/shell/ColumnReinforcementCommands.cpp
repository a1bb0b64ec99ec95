// Main-window commands of the column menu that change the columns: "Bố trí thép" (the column steel entry),
// "Tự động bố trí thép cột" (the automatic arrangement of the chosen stacks), each followed by the column sheet
// drawn again in the detail window, and "Căn chỉnh cột" (how the selected columns stand on their axes) with the
// clean-up every member alignment ends with.

#include "app/shell/TFormMain.h"

#include "app/reinforcement/ui/LenhThepCot.h"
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
    h.insert({"miBoTriThepCot", [this] { miBoTriThepCotClick(); }});
    h.insert({"miTuDongBoTriThepCot", [this] { miTuDongBoTriThepCotClick(); }});
    h.insert({"miCanChinhCot", [this] { miCanChinhCotClick(); }});
}

// The detail window's view, where the column sheet is drawn.
cad::DrawingTarget TFormMain::banVe() {
    return cad::DrawingTarget(m_views->VDBanVe().document(), &m_views->formBanVe().view());
}

void TFormMain::miBoTriThepCotClick() { moNhapThepCot(m_project, m_drawingState, banVe(), this); }

void TFormMain::miTuDongBoTriThepCotClick() {
    moTuDongBoTriThepCot(m_project, m_duLieuForm.DLFormTuDongBoTriThepCot, m_drawingState, banVe(), this);
}

void TFormMain::miCanChinhCotClick() {
    if (moCanChinhCot(m_project, this)) sauCanChinhThanh();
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
    norvikcad::VeMBKC(m_drawingState, banVe(), static_cast<std::uint8_t>(std::max(d->Cp.CposZ, 0)), 1, 0,
                      m_tepCSDLLamViec, dam, cot);
}

} // namespace kp
