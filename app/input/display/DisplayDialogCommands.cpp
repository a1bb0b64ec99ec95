/*
 * Runs the display and selection dialogs modally and applies what was confirmed to the view
 * object. The view state lives in TDoHoa: the working plane Cp, the drawing state CheDoVe and the
 * scheme shown in the 2D and 3D views, while the host holds the drawing mode flag and the menu
 * items. A command that changes the plane sets Cp first and then rebuilds the 2D view from it. For
 * the storey drawings the order is XemTheoTang, the caller's drawing, then SauKieuBanVe; the
 * structural scheme is finished inside XemTheoTang.
 */
#include "app/input/display/DisplayDialogCommands.h"

#include "app/input/display/DisplaySettings.h"
#include "app/input/display/TFormAbout.h"
#include "app/input/display/TFormChonThanhXien.h"
#include "app/input/display/TFormVungChon.h"
#include "app/input/display/TFormXemtheokhung.h"
#include "app/input/display/TFormXemtheotang.h"
#include "app/input/display/TFormChonTD.h"
#include "app/input/display/TFormChonnuttheomp.h"
#include "app/input/display/TFormChontheotenthanh.h"
#include "app/input/display/TFormHeThong.h"
#include "app/input/display/TFormHienthi.h"
#include "app/project/CommandState.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "app/view/ViewHost.h"
#include "shared/util/ThongBao.h"

namespace kp::input {

// The dialog starts from the settings read out of the view object, and nothing is applied on
// cancel. Its flag argument is true only when both the beam and the column design results are
// present.
bool XacLapHienThi(DisplayContext& c) {
    const TFlags& f = c.project.CongTrinh.Flag;
    TFormHienthi dlg(LayThongSoHienThi(c.doHoa), f.KQTK_Dam && f.KQTK_Cot, c.help, c.parent);
    if (dlg.exec() != QDialog::Accepted) return false;
    GanThongSoHienThi(c.doHoa, dlg.ketQua());
    // The load values are written only over the loads: say how to show them rather than show nothing.
    if (dlg.ketQua().HienThi == eKieuHienThi::eGiaTriTaiTrong && c.doHoa.HienThiSoDo2D != eTheHienSoDo::eTaiTrong)
        ThongBao(kGiaTriTaiTrongCanSoDoTai);
    return true;
}

bool ChonTheoTenPhanTu(DisplayContext& c, bool thanh) {
    // Set before the dialog opens, so the choice between members and nodes stays switched even
    // when the dialog is cancelled.
    c.doHoa.ChonTheoTenThanhBol = thanh;
    TFormChontheotenthanh dlg(thanh, c.help, c.parent);
    if (dlg.exec() != QDialog::Accepted) return false;
    ChonTheoTen(c.doHoa, dlg.text(), thanh);
    return true;
}

// The candidate list is built from the model at each call, so it follows the current sections. The
// dialog yields the ticked entries and a separate choice value, and both go to the selection
// function.
bool ChonTheoTietDienPhanTu(DisplayContext& c, KieuChonTD kieu) {
    TFormChonTD dlg(kieu, DanhSachChonTD(c.project.model, kieu), c.nho.DLFormChonTD, c.help, c.parent);
    if (dlg.exec() != QDialog::Accepted) return false;
    ChonTheoTietDien(c.doHoa, kieu, dlg.chosen(), dlg.chon());
    return true;
}

bool ChonTheoKieuThietKe(DisplayContext& c) {
    TFormChonTK dlg(DanhSachChonTK(c.project.model), c.nho.DLFormChonTK, c.help, c.parent);
    if (dlg.exec() != QDialog::Accepted) return false;
    ChonTheoThietKe(c.doHoa, dlg.chosen(), dlg.chon());
    return true;
}

bool ChonNutTheoMatPhangLenh(DisplayContext& c) {
    TFormChonnuttheomp dlg(c.doHoa, c.nho.DLFormChonnuttheomp, c.parent);
    if (dlg.exec() != QDialog::Accepted) return false;
    // The dialog has already made the selection. The count must run before the status text, which
    // reads Sophantuchon.
    c.doHoa.CountSelectedFrames();
    c.doHoa.Vdraw2D().repaint();
    c.doHoa.Vdraw3D().repaint();
    c.doHoa.host().setStatusText(0, "Số phần tử đã chọn: " + std::to_string(c.doHoa.Sophantuchon));
    return true;
}

void ChonThanhXienLenh(DisplayContext& c) {
    // The selection is prepared before the dialog opens and the dialog's result is ignored, so
    // cancelling does not bring the earlier selection back here.
    ChuanBiChon(c.doHoa, 0);
    TFormChonThanhXien dlg(c.doHoa, c.nho.DLFormChonThanhXien, c.help, c.parent);
    dlg.exec();
}

bool XemTheoKhung(DisplayContext& c) {
    TDLFormXemtheokhung& n = c.nho.DLFormXemtheokhung;
    TFormXemtheokhung dlg(c.project.model, n, c.help, c.parent);
    if (dlg.exec() != QDialog::Accepted) return false;
    TDoHoa& d = c.doHoa;
    // The choice is read from the remembered values handed to the dialog. Only the coordinate
    // across the new plane is set: a "YZ" frame takes CposX, and the other positions keep their
    // values.
    if (n.RadChontruc == 0) {
        d.Cp.Plane = "YZ";
        d.Cp.CposX = n.ViTriTrucX;
    } else {
        d.Cp.Plane = "XZ";
        d.Cp.CposY = n.ViTriTrucY;
    }
    d.Vdraw2D().cancelCommand();
    d.ShowGreenRectangle(d.Cp);
    d.Create2Dview(true, d.Cp, c.project.CongTrinh.CaoChu);
    d.host().BatTatMuc("miThemTam", false);
    d.host().BatTatMuc("miThemTam1", false);
    return true;
}

namespace {

// Draws the working plane again in drawing mode `m`.
void veLai2D(DisplayContext& c, eCheDoBanVe m) {
    // The drawing state is stored before the rebuild, and batTatMucThepBanVe reads it afterwards
    // to decide which items apply.
    TDoHoa& d = c.doHoa;
    d.CheDoVe = m;
    d.Vdraw2D().cancelCommand();
    d.ShowGreenRectangle(d.Cp);
    d.Create2Dview(true, d.Cp, c.project.CongTrinh.CaoChu);
}

// The items that act on the drawing on show: the beam items with a beam drawing, the column items with the
// column sheet, by the view object's drawing and selection.
void batTatMucThepBanVe(TDoHoa& d) {
    // Outside the drawing mode both drawing flags are false, even if CheDoVe still names a beam or
    // column drawing.
    ViewHost& h = d.host();
    const bool banVe = h.DangCheDoBanVe();
    BatTatMucBanVe([&h](const std::string& item, bool bat) { h.BatTatMuc(item, bat); },
                   BanVeDangHien{banVe && d.CheDoVe == eCheDoBanVe::eBVDam, banVe && d.CheDoVe == eCheDoBanVe::eBVCot,
                                 d.DamDuocChon, d.CotDuocChon});
}

// The scheme's return: out of the drawing mode (the windows arranged again), the 2D view rebuilt on the
// working plane, adding slabs allowed.
void veLaiSoDo(DisplayContext& c) {
    TDoHoa& d = c.doHoa;
    ViewHost& h = d.host();
    // The flag is changed before the arranging command runs, as in VaoCheDoBanVe; the same command
    // serves both directions. When the mode is already off the windows are left as they are.
    if (h.DangCheDoBanVe()) {
        h.setDangCheDoBanVe(false);
        h.ChayLenh("mihienthidayduClick");
    }
    veLai2D(c, eCheDoBanVe::eSoDoKC);
    h.BatTatMuc("miThemTam", true);
    h.BatTatMuc("miThemTam1", true);
    h.BatTatMuc("miTheHienBVMong", h.DangCheDoBanVe());
    batTatMucThepBanVe(d);
}

} // namespace

std::optional<KieuBanVe> XemTheoTang(DisplayContext& c, TFormXemtheotang& dlg) {
    TDoHoa& d = c.doHoa;
    // The caller keeps one dialog between calls, so it is filled again from the project and the
    // current plane each time before it is shown.
    dlg.FormShow(c.project, d.Cp.Plane, d.Cp.CposZ);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    const KieuBanVe k = dlg.cheDo();
    const int tang = dlg.tangChon();
    if (tang < 0) return k; // the dialog closes only with a storey chosen
    d.Cp.Plane = "XY";
    // CposZ takes the storey's index, not its level. For a drawing kind only the plane is set here
    // and the view is not rebuilt.
    d.Cp.CposZ = tang;
    if (k == KieuBanVe::SoDoKC) veLaiSoDo(c); // the drawing items go off with the drawing
    return k;
}

void VaoCheDoBanVe(DisplayContext& c) {
    ViewHost& h = c.doHoa.host();
    // Returning early keeps the windows from being arranged again when the mode is already on.
    if (h.DangCheDoBanVe()) return;
    h.setDangCheDoBanVe(true);
    h.ChayLenh("mihienthidayduClick");
}

void VeLaiMatPhang2D(DisplayContext& c, eCheDoBanVe cheDo) { veLai2D(c, cheDo); }

void SauKieuBanVe(DisplayContext& c) {
    TDoHoa& d = c.doHoa;
    ViewHost& h = d.host();
    c.project.CongTrinhThayDoi = true;
    batTatMucThepBanVe(d);
    d.CountSelectedFrames();
    // Marking the project, updating the items and counting apply to every kind; the changes to the
    // model views below are for the drawing mode only.
    if (!h.DangCheDoBanVe()) return;
    // The drawing window is what the user looks at now: the model views go back to the plain scheme.
    if (d.HienThiDoHoaSan) {
        d.HienThiDoHoaSan = false;
        d.ShowHideShell(false, d.Vdraw2D(), d.Vdraw3D());
    }
    // The two views are checked separately because either may show loads alone. The last two
    // arguments pick the view: true, false for 2D and false, true for 3D.
    if (d.HienThiSoDo2D == eTheHienSoDo::eTaiTrong)
        d.ThayDoiTrangThaiSoDo(d.Vdraw3D(), d.Vdraw2D(), eTheHienSoDo::eSoDo, true, false);
    if (d.HienThiSoDo3D == eTheHienSoDo::eTaiTrong)
        d.ThayDoiTrangThaiSoDo(d.Vdraw3D(), d.Vdraw2D(), eTheHienSoDo::eSoDo, false, true);
}

void VeSoDoKetCau(DisplayContext& c) {
    // The dialog is bypassed, so its remembered kind is set here to agree with what is shown.
    c.nho.DLFormXemtheotang.KieuBanVeChon = static_cast<int>(KieuBanVe::SoDoKC);
    veLaiSoDo(c);
}

bool XemTheoVung(DisplayContext& c) {
    TFormVungChon dlg(c.doHoa, c.nho.DLFormVungChon, c.help, c.parent);
    return dlg.exec() == QDialog::Accepted;
}

bool ThietLapHeThong(THeThong& heThong, QWidget* parent) {
    TFormHeThong dlg(heThong, {}, parent);
    if (dlg.exec() != QDialog::Accepted) return false;
    // The caller's settings are replaced only after OK.
    heThong = dlg.ketQua();
    return true;
}

void GioiThieuChuongTrinh(QWidget* parent, const std::string& phienBan) {
    TFormAbout dlg(qs(phienBan), parent);
    dlg.exec();
}

} // namespace kp::input
