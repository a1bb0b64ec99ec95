// Main-window commands of the menu "Móng đơn và cọc" (and of the hidden strip-footing items): each opens a
// foundation or soil list in define or assign mode; after OK the renames reach the references, the
// assignment is written into the selected placements or tie beams, the views are brought up to date and
// the project is marked modified. Cancel changes nothing and marks nothing.

#include "app/shell/CommandAreas.h"

#include "app/foundation/FoundationCommands.h"
#include "app/foundation/SoilDialogOpeners.h"
#include "app/foundation/TFormDNDanhSachMong.h"
#include "app/foundation/TFormTSTinhMong.h"
#include "app/view/ModelViews.h"
#include "shared/util/DonVi.h"
#include "shared/util/ThongBao.h"

namespace kp {

using foundation::LoaiDanhSach;

// The handlers hold the ShellHost by reference and not this object, since each builds a
// short-lived FoundationCommands when its item is chosen. The object that registered them may
// therefore be gone by then, but the host must still exist.
void FoundationCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    const std::pair<const char*, LoaiDanhSach> dinhNghia[] = {
        {"miDNMongDon", LoaiDanhSach::MongDon},
        {"miDNMongCoc", LoaiDanhSach::MongCoc},
        {"miKhaiBaoCoc", LoaiDanhSach::Coc},
        {"miKieuThepDaiCoc", LoaiDanhSach::KieuThepDai},
        {"miDNMongBang", LoaiDanhSach::MongBang},
        {"miGanThongSoMongBang", LoaiDanhSach::MongBang},
        {"miDNTDGiang", LoaiDanhSach::TietDienGiang},
        {"miDNLopDat", LoaiDanhSach::NenDat},
        {"miSoLieuXuyenTinh", LoaiDanhSach::XuyenTinh},
        {"miSoLieuXuyenTC", LoaiDanhSach::XuyenTC},
    };
    // The loop variable is copied into the lambda because both tables are local and are gone once
    // addTo returns.
    for (const auto& [item, loai] : dinhNghia)
        h.insert({item, [&w, l = loai] { FoundationCommands(w).moDanhSachMong(l, false); }});
    const std::pair<const char*, LoaiDanhSach> gan[] = {
        {"miGanThongSoMongDon", LoaiDanhSach::MongDon},    {"miGanThongSoMongCoc", LoaiDanhSach::MongCoc},
        {"miGanTDGiang", LoaiDanhSach::TietDienGiang},     {"miGanNenDat", LoaiDanhSach::NenDat},
        {"miGanSoLieuXuyenTinh", LoaiDanhSach::XuyenTinh}, {"miGanSoLieuXuyenTC", LoaiDanhSach::XuyenTC},
    };
    for (const auto& [item, loai] : gan)
        h.insert({item, [&w, l = loai] { FoundationCommands(w).moDanhSachMong(l, true); }});
    h.insert({"miNhapTSTinhMong", [&w] { FoundationCommands(w).nhapThongSoTinhMong(); }});
}

// Runs one list from start to finish. The order matters: renames first, then the assignment to the
// selection, and only then the clearing of that selection and the redrawing. The drawing may be
// absent; the project data is still updated and only the view steps are skipped.
void FoundationCommands::moDanhSachMong(LoaiDanhSach loai, bool gan) {
    if (!m_w.DaMoCongTrinh()) return;
    ProjectTables& p = m_w.project();
    // Pile caps have a precondition that is tested before the list is built. A non-empty text is
    // the reason for refusal, shown to the user, and nothing has been changed at that point.
    if (loai == LoaiDanhSach::MongCoc) {
        if (const std::string loi = foundation::KiemTraMongCoc(p); !loi.empty()) {
            ThongBao(loi);
            return;
        }
    }
    TDoHoa* d = m_w.views().DoHoa();
    foundation::DanhSachMong ds(loai, gan ? foundation::CheDoDanhSach::Gan : foundation::CheDoDanhSach::DinhNghia,
                                p.foundations, p.model, m_w.DuLieuForm().DLFormDNMongDon);
    // The three soil kinds get the opener that works on the drawing only when there is one.
    // Without it they go through hopThoaiMuc like the other kinds.
    foundation::MoHopThoaiMuc moHopThoai =
        d && (loai == LoaiDanhSach::NenDat || loai == LoaiDanhSach::XuyenTinh || loai == LoaiDanhSach::XuyenTC)
            ? foundation::hopThoaiDat(loai, *d, m_w.views().ChoPhepBatDiem)
            : foundation::hopThoaiMuc(loai, p.CongTrinh.DVMoiDai, m_w.DuLieuForm(), m_w.formBoTriCoc(),
                                      p.CongTrinh.CaoChu);
    foundation::TFormDNDanhSachMong f(ds, std::move(moHopThoai), m_w.dialogParent());
    if (f.exec() != QDialog::Accepted) return;
    // Set ahead of the switch so that its many early returns cannot skip it; a define run that
    // only edits the list counts as a change too.
    p.CongTrinhThayDoi = true;
    const bool doiTen = foundation::DoiTenThamChieu(p, loai);
    // Empty in define mode, and also in assign mode when the list has no choice to give. Nothing
    // is then assigned, yet the assign branches below still clear the selection and refresh the
    // view.
    const std::optional<int> chon = gan ? ds.chiSoChon() : std::nullopt;
    // The factor to millimetres comes from the drawing if there is one, otherwise from the
    // project's length unit, so footings can be assigned with no view open.
    const double HSmm = d ? d->HS.HSmm : HeSoDoiDonViSangMM(p.CongTrinh.DVMoiDai);

    switch (loai) {
    case LoaiDanhSach::MongDon:
    case LoaiDanhSach::MongCoc:
        // Defining leaves the placements where they are, so the view needs work only if a rename
        // reached labels that are on show.
        if (!gan) {
            if (d && doiTen && !p.foundations.DsMangMongDon_Coc.empty()) {
                d->VeLaiTenMong();
                m_w.views().Vdraw2D().repaint();
            }
            return;
        }
        // This uses the selected nodes, so it has to run before Huychon below, and before the test
        // of d because the data must change even without a drawing.
        if (chon) foundation::DatMongTaiNutChon(p, *chon, loai == LoaiDanhSach::MongDon, HSmm);
        if (!d) return;
        // Chonphantu is set before Huychon in each assign branch, with its own value for the kind:
        // 1 here, 8 for soil data and 0 for tie beams.
        d->Chonphantu = 1;
        d->Huychon(false);
        for (ViewControl* v : {&m_w.views().Vdraw3D(), &m_w.views().Vdraw2D()}) v->repaint();
        d->VeMinhHoaMong();
        if (doiTen) d->VeLaiTenMong();
        d->CountSelectedFrames();
        m_w.views().Vdraw2D().repaint();
        return;
    case LoaiDanhSach::NenDat:
    case LoaiDanhSach::XuyenTinh:
    case LoaiDanhSach::XuyenTC:
        if (gan && chon) foundation::GanChoMongChon(p, loai, *chon);
        if (!d) return;
        if (gan) {
            d->Chonphantu = 8;
            d->Huychon(false);
        }
        // Ground entries have the labels redrawn after every OK, even a define run without
        // renames. The two penetration kinds need it only when a name changed.
        if (loai == LoaiDanhSach::NenDat || doiTen) d->VeLaiTenMong();
        if (gan) d->CountSelectedFrames();
        m_w.views().Vdraw2D().repaint();
        return;
    case LoaiDanhSach::TietDienGiang:
        if (gan && chon) foundation::GanTietDienGiangChon(p, *chon);
        if (!d) return;
        if (gan) {
            d->Chonphantu = 0;
            d->Huychon(false);
        }
        // Unlike the footing and soil branches, the 2D view is rebuilt on its current plane in
        // both modes, whether or not a name changed.
        d->ThayDoiHienThi2D(d->Cp, false);
        d->CountSelectedFrames();
        for (ViewControl* v : {&m_w.views().Vdraw3D(), &m_w.views().Vdraw2D()}) v->repaint();
        return;
    // These kinds touch no view here. Their renames and the modified mark were already dealt with
    // above the switch.
    case LoaiDanhSach::Coc:
    case LoaiDanhSach::KieuThepDai:
    case LoaiDanhSach::MongBang: return;
    }
}

// The same form data goes into the dialog and, after OK, into GanThongSoTinhMong, which carries it
// to the project. That must precede the rebuilding of the 2D view, so that the view is made from
// the new values. Cancel returns before either step.
void FoundationCommands::nhapThongSoTinhMong() {
    if (!m_w.DaMoCongTrinh()) return;
    const TCongtrinh& ct = m_w.project().CongTrinh;
    foundation::TFormTSTinhMong f(m_w.DuLieuForm().DLFormTSTinhMong, m_w.dialogParent(), ct.DVMoiLuc, ct.DVMoiDai);
    if (f.exec() != QDialog::Accepted) return;
    foundation::GanThongSoTinhMong(m_w.project(), m_w.DuLieuForm().DLFormTSTinhMong);
    m_w.project().CongTrinhThayDoi = true;
    if (TDoHoa* d = m_w.views().DoHoa()) {
        d->Huychon(false);
        d->ThayDoiHienThi2D(d->Cp, false);
        d->CountSelectedFrames();
        m_w.views().Vdraw2D().repaint();
    }
}

} // namespace kp
