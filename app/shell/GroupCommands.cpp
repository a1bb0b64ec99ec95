// Main-window commands of the groups of beams, columns and footings: taking the selected members and
// footings out of their groups and deleting footings, with the question about a representative taken out;
// merging the selected inclined members into one parent beam.

#include "app/shell/CommandAreas.h"
#include "app/shell/DrawingCommands.h"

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

void GroupCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    h.insert({"miNhomCacDam", [&w] { GroupCommands(w).nhomThanh(false); }});
    h.insert({"miNhomCacCot", [&w] { GroupCommands(w).nhomThanh(true); }});
    h.insert({"miNhomMongDon", [&w] { GroupCommands(w).nhomMong(true); }});
    h.insert({"miNhomMongCoc", [&w] { GroupCommands(w).nhomMong(false); }});
    h.insert({"miBoDam", [&w] { GroupCommands(w).boThanhKhoiNhom(false); }});
    h.insert({"miBoCotKhoiNhom", [&w] { GroupCommands(w).boThanhKhoiNhom(true); }});
    h.insert({"miBoMong", [&w] { GroupCommands(w).boMongKhoiNhom(false); }});
    h.insert({"miXoaMong", [&w] { GroupCommands(w).boMongKhoiNhom(true); }});
    h.insert({"miGhepDam", [&w] { GroupCommands(w).ghepDam(); }});
}

// "Ghép dầm": the selection checked (one storey, one straight chain), then the dialog; on OK the 2D labels,
// the counts and both views brought up to date, and the project marked modified.
void GroupCommands::ghepDam() {
    if (!m_w.DaMoCongTrinh()) return;
    TDoHoa* d = m_w.views().DoHoa();
    const double HSmm = d ? d->HS.HSmm : HeSoDoiDonViSangMM(m_w.project().CongTrinh.DVMoiDai);
    if (const std::string loi = KiemTraGhepDam(m_w.project().model, HSmm); !loi.empty()) {
        ThongBao(loi);
        return;
    }
    input::TFormGhepDam f(m_w.project().model, m_w.project().groups.DsNhomDam,
                          d ? &m_w.views().Vdraw3D().document() : nullptr,
                          d ? &m_w.views().Vdraw2D().document() : nullptr, m_w.dialogParent());
    if (f.exec() != QDialog::Accepted) return;
    m_w.project().CongTrinhThayDoi = true;
    if (!d) return;
    d->ThayDoiHienThi2D(d->Cp, false);
    d->CountSelectedFrames();
    for (ViewControl* v : {&m_w.views().Vdraw3D(), &m_w.views().Vdraw2D()}) v->repaint();
}

// "Nhóm các dầm" and "Nhóm các cột": the group dialog, then on OK the group names of the members, the 2D
// view rebuilt when it labels groups, the beam or column drawing on show drawn again when the dialog's redraw
// box is ticked, the counts; the project is marked modified (a confirmed dialog only).
void GroupCommands::nhomThanh(bool cot) {
    if (!m_w.DaMoCongTrinh()) return;
    TDoHoa* d = m_w.views().DoHoa();
    input::NhomThanhView view;
    if (d) {
        view.matBang = d->Cp.Plane == "XY" && d->Cp.CposZ >= 0 &&
                       d->Cp.CposZ < static_cast<int>(m_w.project().model.MangTang.size());
        if (view.matBang) view.caoDoTang = m_w.project().model.MangTang[static_cast<std::size_t>(d->Cp.CposZ)].ToaDo;
        view.hsmm = d->HS.HSmm;
        view.doc3D = &m_w.views().Vdraw3D().document();
        view.doc2D = &m_w.views().Vdraw2D().document();
    }
    bool ok = false;
    bool veLai = false;
    if (cot) {
        input::TFormNhomCot f(m_w.project().groups, m_w.project().model, m_w.DuLieuForm().DLFormNhomCot, view,
                              m_w.dialogParent());
        ok = f.exec() == QDialog::Accepted;
        veLai = f.veLaiBanVe();
        if (ok) applyColumnGroups(m_w.project().model, m_w.project().groups.DsNhomCot);
    } else {
        input::TFormNhomDam f(m_w.project().groups, m_w.project().model, m_w.DuLieuForm().DLFormNhomDam, view,
                              m_w.dialogParent());
        ok = f.exec() == QDialog::Accepted;
        veLai = f.veLaiBanVe();
        if (ok) {
            applyBeamGroups(m_w.project().model, m_w.project().groups.DsNhomDam);
            applyBeamGroupsToRecords(m_w.project().model, m_w.project().DuLieuDamLT, motMm(m_w.project()));
        }
    }
    if (!ok) return;
    m_w.project().CongTrinhThayDoi = true;
    if (!d) return;
    if (d->HienThi() == eKieuHienThi::eTenNhom) {
        d->Create2Dview(true, d->Cp, m_w.project().CongTrinh.CaoChu);
        d->ZoomExtent();
    }
    if (veLai) {
        if (cot) {
            DrawingCommands(m_w).veLaiBanVeCotTheoNhom();
        } else {
            DrawingCommands(m_w).veLaiBanVeDamTheoNhom();
        }
    }
    d->CountSelectedFrames();
    for (ViewControl* v : {&m_w.views().Vdraw3D(), &m_w.views().Vdraw2D()}) v->repaint();
}

// "Nhóm móng đơn" and "Nhóm móng cọc": the footing group dialog, then on OK the footings' group names,
// the selection cleared, the footing labels; a confirmed dialog marks the project modified.
void GroupCommands::nhomMong(bool mongDon) {
    if (!m_w.DaMoCongTrinh()) return;
    input::TFormNhomMong f(mongDon, m_w.project().groups, m_w.project().foundations, m_w.dialogParent());
    if (f.exec() != QDialog::Accepted) return;
    applyFootingGroups(m_w.project().foundations.DsMangMongDon_Coc, m_w.project().groups.DsNhomMong);
    m_w.project().CongTrinhThayDoi = true;
    if (TDoHoa* d = m_w.views().DoHoa()) {
        d->Huychon(false);
        d->VeLaiTenMong();
        m_w.views().Vdraw2D().repaint();
    }
}

// "Bỏ dầm khỏi nhóm" and "Bỏ cột khỏi nhóm": the selected beams or columns leave their groups; the
// selection cleared, the labels, counts and both views brought up to date.
void GroupCommands::boThanhKhoiNhom(bool cot) {
    if (!m_w.DaMoCongTrinh()) return;
    GroupLists& g = m_w.project().groups;
    if (cot) {
        BoCotKhoiNhom(m_w.project().model, g.DsNhomCot,
                      hoi(
                          g.DsNhomCot, DoiTuongDaiDien::Cot, false,
                          [](const TNhomCot& n) -> const std::vector<std::string>& { return n.DanhSachCot; },
                          m_w.dialogParent()));
    } else {
        BoDamKhoiNhom(m_w.project().model, g.DsNhomDam,
                      hoi(
                          g.DsNhomDam, DoiTuongDaiDien::Dam, false,
                          [](const TNhomDam& n) -> const std::vector<std::string>& { return n.DanhSachDam; },
                          m_w.dialogParent()));
        applyBeamGroupsToRecords(m_w.project().model, m_w.project().DuLieuDamLT, motMm(m_w.project()));
    }
    if (TDoHoa* d = m_w.views().DoHoa()) {
        d->Huychon(false);
        m_w.views().Vdraw3D().repaint();
        d->ThayDoiHienThi2D(d->Cp, false);
        d->CountSelectedFrames();
        m_w.views().Vdraw2D().repaint();
    }
    m_w.project().CongTrinhThayDoi = true;
}

// "Bỏ móng khỏi nhóm" (xoa false) and "Xóa móng" (xoa true), outside the drawing mode; the project is
// marked modified in every case.
void GroupCommands::boMongKhoiNhom(bool xoa) {
    if (!m_w.DaMoCongTrinh()) return;
    m_w.project().CongTrinhThayDoi = true;
    if (m_w.viewHost().DangCheDoBanVe()) return;
    std::vector<TNhomMongDon_Coc>& groups = m_w.project().groups.DsNhomMong;
    const HoiDaiDien h = hoi(
        groups, DoiTuongDaiDien::Mong, xoa,
        [](const TNhomMongDon_Coc& n) -> const std::vector<std::string>& { return n.DanhSachMong; },
        m_w.dialogParent());
    std::vector<TMangMongDon_Coc>& footings = m_w.project().foundations.DsMangMongDon_Coc;
    if (xoa) {
        XoaMongChon(footings, groups, h);
    } else {
        BoMongKhoiNhom(footings, groups, h);
    }
    if (TDoHoa* d = m_w.views().DoHoa()) {
        if (xoa) m_w.views().Vdraw2D().repaint();
        d->VeMinhHoaMong();
        d->CountSelectedFrames();
        m_w.views().Vdraw2D().repaint();
    }
}

} // namespace kp
