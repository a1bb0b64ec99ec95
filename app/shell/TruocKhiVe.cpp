/*
 * Copies the drawing state at construction and moves it back in datLai, so one object serves for
 * one restore. The model, the foundations and the new-member values are kept only if giuSoDoVaMong
 * was called; otherwise datLai leaves them alone. The data goes back first and the mode and the
 * views follow, so that they show the restored data.
 */
#include "app/shell/TruocKhiVe.h"

#include "app/project/CommandState.h"
#include "app/view/ModelViews.h"
#include "app/view/ViewHost.h"

#include <utility>

namespace kp {

TruocKhiVe::TruocKhiVe(ShellHost& w, const cad::DrawingTarget& target)
    : m_w(w), m_target(target), m_banVe(target.document()), m_state(w.drawingState()), m_cot(w.project().DuLieuCot),
      m_dam(w.project().DuLieuDamLT), m_nhom(w.project().groups), m_co(w.project().CongTrinh.Flag),
      m_thayDoi(w.project().CongTrinhThayDoi), m_cheDoBanVe(w.viewHost().DangCheDoBanVe()),
      m_tangBanVeDam(w.TangBanVeDam()) {
    // Without a model view the mode stays at its initial eSoDoKC.
    if (const TDoHoa* d = w.views().DoHoa())
        m_cheDo = d->CheDoVe;
    if (const auto* v = dynamic_cast<const cad::CadView*>(target.view()))
        m_hinh = v->shownPicture();
}

void TruocKhiVe::giuSoDoVaMong() {
    m_soDo = m_w.project().model;
    m_mong = m_w.project().foundations;
    m_thanhMoi = m_w.thongSoThanhMoi();
}

void TruocKhiVe::datLai() {
    m_target.document() = std::move(m_banVe);
    m_w.drawingState() = std::move(m_state);
    ProjectTables& p = m_w.project();
    // Remembers that the model was put back, so the 3D view is rebuilt only in that case.
    const bool soDoLai = m_soDo.has_value();
    if (m_soDo)
        p.model = std::move(*m_soDo);
    if (m_mong)
        p.foundations = std::move(*m_mong);
    if (m_thanhMoi)
        m_w.thongSoThanhMoi() = std::move(*m_thanhMoi);
    p.DuLieuCot = std::move(m_cot);
    p.DuLieuDamLT = std::move(m_dam);
    p.groups = std::move(m_nhom);
    p.CongTrinh.Flag = m_co;
    p.CongTrinhThayDoi = m_thayDoi;
    ViewHost& h = m_w.viewHost();
    if (!m_cheDoBanVe && h.DangCheDoBanVe()) {
        // Out of the drawing mode the command entered: the windows arranged as before.
        h.setDangCheDoBanVe(false);
        h.ChayLenh("mihienthidayduClick");
    }
    m_w.setTangBanVeDam(m_tangBanVeDam);
    if (TDoHoa* d = m_w.views().DoHoa()) {
        // The model view showed the members the drawing had added.
        if (soDoLai)
            d->Create3DView();
        d->CheDoVe = m_cheDo;
        // The drawing mode is read after its restoration above, so the menu items follow the
        // restored state.
        h.BatTatMuc("miTheHienBVMong", h.DangCheDoBanVe() && m_cheDo == eCheDoBanVe::eMongDon_Coc);
        const bool banVe = h.DangCheDoBanVe();
        BatTatMucBanVe(m_w.commandItems(),
                       BanVeDangHien{banVe && m_cheDo == eCheDoBanVe::eBVDam,
                                     banVe && m_cheDo == eCheDoBanVe::eBVCot, d->DamDuocChon, d->CotDuocChon});
    }
    auto* v = dynamic_cast<cad::CadView*>(m_target.view());
    // Without a CadView or a kept picture, the target is redrawn from the restored document.
    if (v && m_hinh)
        v->showAgain(*m_hinh);
    else
        m_target.redraw();
}

} // namespace kp
