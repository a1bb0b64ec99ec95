// Main-window commands of the groups of beams, columns and footings: taking the selected members and
// footings out of their groups and deleting footings, with the question about a representative taken out;
// merging the selected inclined members into one parent beam.

#include "app/shell/TFormMain.h"

#include "app/input/groups/GhepDam.h"
#include "app/input/groups/GroupMembership.h"
#include "app/input/groups/TFormGhepDam.h"
#include "app/input/groups/RepresentativeNotices.h"
#include "app/input/groups/TFormNhomMong.h"
#include "app/input/groups/TFormNhomThanh.h"
#include "app/input/groups/RepresentativeRemoval.h"
#include "app/view/ModelViews.h"
#include "shared/util/DonVi.h"
#include "shared/util/ThongBao.h"

namespace kp {

namespace {

using input::DoiTuongDaiDien;

// The question for the group at a position of `groups`, whose list `list` gives.
template <class Group, class List>
HoiDaiDien hoi(std::vector<Group>& groups, DoiTuongDaiDien doiTuong, bool xoa, List list, QWidget* parent) {
    return [&groups, doiTuong, xoa, list, parent](int id) {
        const Group& g = groups[static_cast<std::size_t>(id)];
        return input::HoiDaiDienMoi(doiTuong, xoa, g.Ten, g.DaiDien, list(g), parent);
    };
}

// One millimetre in the project's length unit: how near a beam must lie to a storey's level to be on it.
double motMm(const ProjectTables& p) {
    const double hsmm = p.HS.HSmm > 0 ? p.HS.HSmm : HeSoDoiDonViSangMM(p.CongTrinh.DVMoiDai);
    return hsmm > 0 ? 1.0 / hsmm : 0.001;
}

} // namespace

void TFormMain::addGroupCommands(CommandHandlers& h) {
    h.insert({"miNhomCacDam", [this] { nhomThanh(false); }});
    h.insert({"miNhomCacCot", [this] { nhomThanh(true); }});
    h.insert({"miNhomMongDon", [this] { nhomMong(true); }});
    h.insert({"miNhomMongCoc", [this] { nhomMong(false); }});
    h.insert({"miBoDam", [this] { boThanhKhoiNhom(false); }});
    h.insert({"miBoCotKhoiNhom", [this] { boThanhKhoiNhom(true); }});
    h.insert({"miBoMong", [this] { boMongKhoiNhom(false); }});
    h.insert({"miXoaMong", [this] { boMongKhoiNhom(true); }});
    // "Ghép dầm": the selection checked (one storey, one straight chain), then the dialog; on OK the 2D
    // labels, the counts and both views brought up to date, and the project marked modified.
    h.insert({"miGhepDam", [this] {
        if (!m_daMoCongTrinh) return;
        TDoHoa* d = m_views ? m_views->DoHoa() : nullptr;
        const double HSmm = d ? d->HS.HSmm : HeSoDoiDonViSangMM(m_project.CongTrinh.DVMoiDai);
        if (const std::string loi = KiemTraGhepDam(m_project.model, HSmm); !loi.empty()) {
            ThongBao(loi);
            return;
        }
        input::TFormGhepDam f(m_project.model, m_project.groups.DsNhomDam,
                              d ? &m_views->Vdraw3D().document() : nullptr,
                              d ? &m_views->Vdraw2D().document() : nullptr, this);
        if (f.exec() != QDialog::Accepted) return;
        m_project.CongTrinhThayDoi = true;
        if (!d) return;
        d->ThayDoiHienThi2D(d->Cp, false);
        d->CountSelectedFrames();
        for (ViewControl* v : {&m_views->Vdraw3D(), &m_views->Vdraw2D()}) v->repaint();
    }});
}

// "Nhóm các dầm" and "Nhóm các cột": the group dialog, then on OK the group names of the members, the 2D
// view rebuilt when it labels groups, the beam or column drawing on show drawn again when the dialog's redraw
// box is ticked, the counts; the project is marked modified (a confirmed dialog only).
void TFormMain::nhomThanh(bool cot) {
    if (!m_daMoCongTrinh) return;
    TDoHoa* d = m_views ? m_views->DoHoa() : nullptr;
    input::NhomThanhView view;
    if (d) {
        view.matBang = d->Cp.Plane == "XY" && d->Cp.CposZ >= 0 &&
                       d->Cp.CposZ < static_cast<int>(m_project.model.MangTang.size());
        if (view.matBang) view.caoDoTang = m_project.model.MangTang[static_cast<std::size_t>(d->Cp.CposZ)].ToaDo;
        view.hsmm = d->HS.HSmm;
        view.doc3D = &m_views->Vdraw3D().document();
        view.doc2D = &m_views->Vdraw2D().document();
    }
    bool ok = false;
    bool veLai = false;
    if (cot) {
        input::TFormNhomCot f(m_project.groups, m_project.model, m_duLieuForm.DLFormNhomCot, view, this);
        ok = f.exec() == QDialog::Accepted;
        veLai = f.veLaiBanVe();
        if (ok) applyColumnGroups(m_project.model, m_project.groups.DsNhomCot);
    } else {
        input::TFormNhomDam f(m_project.groups, m_project.model, m_duLieuForm.DLFormNhomDam, view, this);
        ok = f.exec() == QDialog::Accepted;
        veLai = f.veLaiBanVe();
        if (ok) {
            applyBeamGroups(m_project.model, m_project.groups.DsNhomDam);
            applyBeamGroupsToRecords(m_project.model, m_project.DuLieuDamLT, motMm(m_project));
        }
    }
    if (!ok) return;
    m_project.CongTrinhThayDoi = true;
    if (!d) return;
    if (d->HienThi() == eKieuHienThi::eTenNhom) {
        d->Create2Dview(true, d->Cp, m_project.CongTrinh.CaoChu);
        d->ZoomExtent();
    }
    if (veLai) {
        if (cot) {
            veLaiBanVeCotTheoNhom();
        } else {
            veLaiBanVeDamTheoNhom();
        }
    }
    d->CountSelectedFrames();
    for (ViewControl* v : {&m_views->Vdraw3D(), &m_views->Vdraw2D()}) v->repaint();
}

// "Nhóm móng đơn" and "Nhóm móng cọc": the footing group dialog, then on OK the footings' group names,
// the selection cleared, the footing labels; a confirmed dialog marks the project modified.
void TFormMain::nhomMong(bool mongDon) {
    if (!m_daMoCongTrinh) return;
    input::TFormNhomMong f(mongDon, m_project.groups, m_project.foundations, this);
    if (f.exec() != QDialog::Accepted) return;
    applyFootingGroups(m_project.foundations.DsMangMongDon_Coc, m_project.groups.DsNhomMong);
    m_project.CongTrinhThayDoi = true;
    if (TDoHoa* d = m_views ? m_views->DoHoa() : nullptr) {
        d->Huychon(false);
        d->VeLaiTenMong();
        m_views->Vdraw2D().repaint();
    }
}

// "Bỏ dầm khỏi nhóm" and "Bỏ cột khỏi nhóm": the selected beams or columns leave their groups; the
// selection cleared, the labels, counts and both views brought up to date.
void TFormMain::boThanhKhoiNhom(bool cot) {
    if (!m_daMoCongTrinh) return;
    GroupLists& g = m_project.groups;
    if (cot) {
        BoCotKhoiNhom(m_project.model, g.DsNhomCot,
                      hoi(g.DsNhomCot, DoiTuongDaiDien::Cot, false,
                          [](const TNhomCot& n) -> const std::vector<std::string>& { return n.DanhSachCot; }, this));
    } else {
        BoDamKhoiNhom(m_project.model, g.DsNhomDam,
                      hoi(g.DsNhomDam, DoiTuongDaiDien::Dam, false,
                          [](const TNhomDam& n) -> const std::vector<std::string>& { return n.DanhSachDam; }, this));
        applyBeamGroupsToRecords(m_project.model, m_project.DuLieuDamLT, motMm(m_project));
    }
    if (TDoHoa* d = m_views ? m_views->DoHoa() : nullptr) {
        d->Huychon(false);
        m_views->Vdraw3D().repaint();
        d->ThayDoiHienThi2D(d->Cp, false);
        d->CountSelectedFrames();
        m_views->Vdraw2D().repaint();
    }
    m_project.CongTrinhThayDoi = true;
}

// "Bỏ móng khỏi nhóm" (xoa false) and "Xóa móng" (xoa true), outside the drawing mode; the project is
// marked modified in every case.
void TFormMain::boMongKhoiNhom(bool xoa) {
    if (!m_daMoCongTrinh) return;
    m_project.CongTrinhThayDoi = true;
    if (m_dangCheDoBanVe) return;
    std::vector<TNhomMongDon_Coc>& groups = m_project.groups.DsNhomMong;
    const HoiDaiDien h =
        hoi(groups, DoiTuongDaiDien::Mong, xoa,
            [](const TNhomMongDon_Coc& n) -> const std::vector<std::string>& { return n.DanhSachMong; }, this);
    std::vector<TMangMongDon_Coc>& footings = m_project.foundations.DsMangMongDon_Coc;
    if (xoa) {
        XoaMongChon(footings, groups, h);
    } else {
        BoMongKhoiNhom(footings, groups, h);
    }
    if (TDoHoa* d = m_views ? m_views->DoHoa() : nullptr) {
        if (xoa) m_views->Vdraw2D().repaint();
        d->VeMinhHoaMong();
        d->CountSelectedFrames();
        m_views->Vdraw2D().repaint();
    }
}

} // namespace kp
