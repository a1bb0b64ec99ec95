// Main-window commands of the column menu that change the columns: "Bố trí thép" (the column steel entry),
// "Tự động bố trí thép cột" (the automatic arrangement of the chosen stacks), each followed by the column sheet
// drawn again in the detail window, and "Căn chỉnh cột" (how the selected columns stand on their axes) with the
// clean-up every member alignment ends with.

#include "app/shell/CommandAreas.h"
#include "app/shell/TruocKhiVe.h"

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

void ColumnReinforcementCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    h.insert({"miBoTriThepCot", [&w] { ColumnReinforcementCommands(w).miBoTriThepCotClick(); }});
    h.insert({"miTuDongBoTriThepCot", [&w] { ColumnReinforcementCommands(w).miTuDongBoTriThepCotClick(); }});
    h.insert({"miCanChinhCot", [&w] { ColumnReinforcementCommands(w).miCanChinhCotClick(); }});
}

void ColumnReinforcementCommands::miBoTriThepCotClick() {
    const cad::DrawingTarget banVe = m_w.banVe();
    TienTrinhLenhVe tienTrinh(m_w.tienTrinhVe());
    TruocKhiVe truoc(m_w, banVe);
    moNhapThepCot(m_w.project(), m_w.drawingState(), banVe, m_w.dialogParent(), &tienTrinh);
    // Cancelled while the sheet was drawn again: the steel and the sheet as they were before the command.
    if (tienTrinh.cancelled()) truoc.datLai();
}

void ColumnReinforcementCommands::miTuDongBoTriThepCotClick() {
    const cad::DrawingTarget banVe = m_w.banVe();
    TienTrinhLenhVe tienTrinh(m_w.tienTrinhVe());
    TruocKhiVe truoc(m_w, banVe);
    moTuDongBoTriThepCot(m_w.project(), m_w.DuLieuForm().DLFormTuDongBoTriThepCot, m_w.drawingState(),
                         m_w.TepCSDLLamViec(), banVe, m_w.dialogParent(), &tienTrinh);
    // Cancelled while the stacks were arranged or the sheet drawn again: all of it as before the command.
    if (tienTrinh.cancelled()) truoc.datLai();
}

void ColumnReinforcementCommands::miCanChinhCotClick() {
    if (moCanChinhCot(m_w.project(), m_w.dialogParent())) sauCanChinhThanh();
}

void ColumnReinforcementCommands::sauCanChinhThanh() {
    m_w.project().CongTrinhThayDoi = true;
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    d->Huychon(true);
    d->ThayDoiHienThi2D(d->Cp, false);
    d->CountSelectedFrames();
    for (ViewControl* v : {&m_w.views().Vdraw2D(), &m_w.views().Vdraw3D()}) v->repaint();
    if (d->CheDoVe == eCheDoBanVe::eMBKC) veLaiMatBangKetCau();
}

void ColumnReinforcementCommands::veLaiMatBangKetCau() {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    const Model& m = m_w.project().model;
    const double HSmm = d->HS.HSmm;
    // A member the library cannot take in is named in its message; the plan is drawn from the rest.
    norvikcad::DocDuLieuTuZRM(m_w.drawingState(), m.MangThanh, m.MangNut, m.MangTam, m.DsTietDienSan, m.MangTrucX,
                              m.MangTrucY, m.MangTang, m.DsTietDien, d->Cp.CposZ, 1, HSmm,
                              m_w.project().CongTrinh.CaoChu * HSmm, m_w.project().groups.DsNhomDam);
    // The floor plan fills neither the beam nor the column data: the project's stay as they are.
    KArrDamLT dam;
    KDuLieuCot cot;
    norvikcad::VeMBKC(m_w.drawingState(), m_w.banVe(), static_cast<std::uint8_t>(std::max(d->Cp.CposZ, 0)), 1, 0,
                      m_w.TepCSDLLamViec(), dam, cot);
}

} // namespace kp
