/*
 * Each command opens one load or combination dialog on the project held by LoadContext, and those
 * that return a bool give true only when it was accepted. Commands that put loads on elements stop
 * first if the project has no load case. Defining cases does more: it applies the edited list,
 * then brings the current case, the modified flag and the shell's case list into line. Remembered
 * inputs live in ctx.nho, which outlasts each dialog.
 */
#include "app/input/loads/LoadCommands.h"
#include "app/input/loads/QuanLyToHop.h"

#include "app/input/loads/TFormDNTHTai.h"
#include "app/input/loads/TFormSolieutohop.h"
#include "app/input/loads/TFormTaiTrongGio.h"
#include "app/input/loads/TFormTaiTrongThanh.h"
#include "app/input/loads/TFormTaiTrongTuong.h"
#include "app/input/loads/TFrmLuaChonTinh.h"
#include "app/input/loads/TruongHopTai.h"
#include "shared/util/ThongBao.h"

namespace kp::input {

bool DinhNghiaTruongHopTai(LoadContext& ctx) {
    ProjectTables& p = ctx.project;
    // Stored before the dialog opens, and kept even when it is cancelled; truongHop() later passes
    // it to the load dialogs as the previous case.
    ctx.nho.TrangThaiTai.TruongHopTaiTruoc = p.Beside.THTaiHienHanh;
    SuaDsTruongHopTai sua(p.model);
    TFormDNTHTai f(sua, p.Beside.THTaiHienHanh, ctx.parent);
    if (f.exec() != QDialog::Accepted) {
        p.model.cancelEdit(EditedList::TruongHopTai);
        return false;
    }
    // The cases as they were, each in its place, and the same current case: the dialog was confirmed with
    // nothing changed, and the project is not marked modified.
    bool doi = !giongNhauDaLuu(p.model.DsTruongHopTai, p.model.DsTruongHopTai2);
    // viTriCu() gives the old position of each case: 0, 1, 2 means untouched, while 1, 0, 2 counts
    // as a change even if the contents compare equal. This has to be worked out before the edited
    // list is applied.
    for (std::size_t i = 0; i < sua.viTriCu().size(); ++i)
        doi = doi || sua.viTriCu()[i] != static_cast<int>(i);
    // Both values are kept from before the update, so that a change of the current case alone also
    // marks the project modified.
    const std::uint8_t hienHanhTruoc = p.Beside.THTaiHienHanh;
    const bool coTruoc = p.Beside.CoTruongHopTai;
    const std::vector<std::string> mat = apDungTruongHopTai(p.model, sua.viTriCu());
    const int n = static_cast<int>(p.model.DsTruongHopTai.size());
    // Keeps the index inside the new list: with two cases left, a current case of 4 becomes 1. An
    // empty list gives 0, and CoTruongHopTai tells that apart from a real first case.
    p.Beside.THTaiHienHanh = static_cast<std::uint8_t>(n > 0 ? std::min(f.hienHanh(), n - 1) : 0);
    p.Beside.CoTruongHopTai = n > 0;
    if (doi || p.Beside.THTaiHienHanh != hienHanhTruoc || p.Beside.CoTruongHopTai != coTruoc)
        p.CongTrinhThayDoi = true;
    // The shell's items are optional. The list is emptied and refilled before the current case is
    // set, since that index refers to the new entries.
    if (CommandItems* w = ctx.cuaSo.lenh) {
        BatTatMenuDinhNghia(*w, true, n > 0);
        w->clearLoadCases();
        for (const TTruonghoptai& c : p.model.DsTruongHopTai) w->addLoadCase(c.Tentai);
        if (n > 0) w->setCurrentLoadCase(p.Beside.THTaiHienHanh);
    }
    // Shown last, when the model and the window already agree.
    if (!mat.empty()) ThongBao(thongBaoToHopMatTruongHop(mat));
    return true;
}

bool SoLieuToHop(LoadContext& ctx) {
    Model& m = ctx.project.model;
    // Both lists are opened for editing, so a cancelled dialog must cancel both below.
    m.beginEdit(EditedList::TruongHopTai);
    m.beginEdit(EditedList::ToHop);
    TFormSolieutohop f(ctx.project, ctx.tepCSDLLamViec, ctx.help, ctx.cuaSo, ctx.parent);
    if (f.exec() == QDialog::Accepted) return true;
    m.cancelEdit(EditedList::TruongHopTai);
    m.cancelEdit(EditedList::ToHop);
    // The dialog counted its edits in the status bar as they were made; the count goes back to the
    // combinations that are kept.
    if (ctx.cuaSo.trangThai2) ctx.cuaSo.trangThai2(textSoToHop(static_cast<int>(m.DsToHop.size())));
    return false;
}

bool LuaChonTinhToan(LoadContext& ctx) {
    TFrmLuaChonTinh f(ctx.project.CongTrinh, ctx.nho.LuaChonTinh, ctx.help, ctx.parent);
    return f.exec() == QDialog::Accepted;
}

namespace {

// Element loads need a load case to write into.
bool coTruongHopTai(const LoadContext& ctx) {
    if (!ctx.project.model.DsTruongHopTai.empty()) return true;
    ThongBao("Chưa có trường hợp tải, hãy định nghĩa trường hợp tải trước");
    return false;
}

TruongHopHienHanh truongHop(LoadContext& ctx) {
    // The current case comes first and the previous one second.
    return {ctx.project.Beside.THTaiHienHanh, ctx.nho.TrangThaiTai.TruongHopTaiTruoc};
}

} // namespace

bool TaiTrongNut(LoadContext& ctx) {
    if (!coTruongHopTai(ctx)) return false;
    TFormTaiTapTrungNut f(ctx.project.model, truongHop(ctx), ctx.nho.DLFormTaiTapTrungNut, ctx.parent);
    // Units are set between construction and exec(), so the form has them before it is shown.
    f.datDonVi(ctx.project.CongTrinh.DVMoiLuc, ctx.project.CongTrinh.DVMoiDai);
    return f.exec() == QDialog::Accepted;
}

bool TaiTapTrungThanh(LoadContext& ctx) {
    if (!coTruongHopTai(ctx)) return false;
    TDLFormTaiTrongTapTrungThanh& n = ctx.nho.DLFormTaiTrongTapTrungThanh;
    // The fields are filled by position, so their order must follow ThongSoTaiThanh. The final 0
    // is the uniform load value, which this form neither remembers nor writes back.
    const ThongSoTaiThanh s{n.RadMomen, n.RadLuaChon, n.CbPhuong, n.RadKCTuongdoi, n.KhoangCach, n.GiaTri, 0};
    TFormTaiTrongThanh f(ctx.project.model, truongHop(ctx), false, s,
                         [&n](const ThongSoTaiThanh& t) {
                             n.RadMomen = t.momen;
                             n.RadLuaChon = t.luaChon;
                             n.CbPhuong = t.phuong;
                             n.RadKCTuongdoi = t.tuongDoi;
                             n.KhoangCach = t.khoangCach;
                             n.GiaTri = t.giaTri;
                         },
                         ctx.huyChonPhanTu, ctx.parent);
    f.datDonVi(ctx.project.CongTrinh.DVMoiLuc, ctx.project.CongTrinh.DVMoiDai);
    return f.exec() == QDialog::Accepted;
}

bool TaiPhanBoThanh(LoadContext& ctx) {
    if (!coTruongHopTai(ctx)) return false;
    TDLFormTaiPhanBoThanh& n = ctx.nho.DLFormTaiPhanBoThanh;
    // RadLucTapTrung is stored as the opposite of momen: a stored true opens with momen false, and
    // the callback negates it again to store true. Both places must change together.
    const ThongSoTaiThanh s{!n.RadLucTapTrung, n.RadLuaChon,  n.CbPhuong, n.RadKCTuongdoi,
                            n.KhoangCach,      n.GiaTri,      n.GiaTriTaiPhanBo};
    TFormTaiTrongThanh f(ctx.project.model, truongHop(ctx), true, s,
                         [&n](const ThongSoTaiThanh& t) {
                             n.RadLucTapTrung = !t.momen;
                             n.RadLuaChon = t.luaChon;
                             n.CbPhuong = t.phuong;
                             n.RadKCTuongdoi = t.tuongDoi;
                             n.KhoangCach = t.khoangCach;
                             n.GiaTri = t.giaTri;
                             n.GiaTriTaiPhanBo = t.giaTriDeu;
                         },
                         ctx.huyChonPhanTu, ctx.parent);
    f.datDonVi(ctx.project.CongTrinh.DVMoiLuc, ctx.project.CongTrinh.DVMoiDai);
    return f.exec() == QDialog::Accepted;
}

bool TaiTrongTuong(LoadContext& ctx) {
    if (!coTruongHopTai(ctx)) return false;
    const TCongtrinh& ct = ctx.project.CongTrinh;
    // The units go in through the constructor here, so no datDonVi() call follows.
    TFormTaiTrongTuong f(ctx.project.model, ct.DVMoiLuc, ct.DVMoiDai, ctx.heThongFile, truongHop(ctx),
                         ctx.nho.DLFormTaiTrongTuong, ctx.huyChonPhanTu, ctx.parent);
    return f.exec() == QDialog::Accepted;
}

bool TaiTrongTam(LoadContext& ctx) {
    if (!coTruongHopTai(ctx)) return false;
    const TCongtrinh& ct = ctx.project.CongTrinh;
    // Takes the current case alone, not the pair with the previous case.
    TFormGanTaiTrongTam f(ctx.project.model, ct.DVMoiLuc, ct.DVMoiDai, ctx.heThongFile, ctx.project.Beside.THTaiHienHanh,
                          ctx.nho.DLFormGanTaiTrongTam, ctx.parent);
    return f.exec() == QDialog::Accepted;
}

bool TuDongDonTaiGio(LoadContext& ctx) {
    if (!coTruongHopTai(ctx)) return false;
    const TCongtrinh& ct = ctx.project.CongTrinh;
    TFormTaiTrongGio f(ctx.project.model, ct.DVMoiLuc, ct.DVMoiDai, truongHop(ctx), ctx.nho.DLFormTaiTrongGio,
                       ctx.huyChonPhanTu, ctx.parent);
    return f.exec() == QDialog::Accepted;
}

bool DinhNghiaVungGio(LoadContext& ctx) {
    // There is no load case check, so wind zones can be defined before any case exists.
    TFormDNVunggio f(ctx.project.model, ctx.nho.DLFormVungGio, ctx.heThongFile, ctx.parent);
    return f.exec() == QDialog::Accepted;
}

} // namespace kp::input
