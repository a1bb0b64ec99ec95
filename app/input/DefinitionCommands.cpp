/*
 * Wraps each dialog in a begin, commit or cancel cycle on one of the model's lists, and hands the
 * confirmed choice to the selected elements. The define commands open the edit, build the dialog
 * on the model and let runOnWorkingCopy close the edit either way. The assign commands then write
 * to MangThanh or MangTam, where the select flags decide which elements are touched and are
 * cleared on the way.
 */
#include "app/input/DefinitionCommands.h"

#include "app/input/HeThongTables.h"
#include "app/input/TFormDNTDTam.h"
#include "app/input/TFormDNTKe.h"
#include "app/input/TFormDNVatLieu.h"
#include "app/input/TFormThuVienTietDien.h"
#include "app/input/TfrmGanThongSoTam.h"
#include "shared/util/ThongBao.h"

namespace kp::input {

namespace {

// Runs `dialog` on the working copy of `list`: commit on OK, cancel otherwise.
template <class Dialog>
bool runOnWorkingCopy(Model& model, EditedList list, Dialog& dialog) {
    if (dialog.exec() == QDialog::Accepted) {
        model.commitEdit(list);
        return true;
    }
    model.cancelEdit(list);
    return false;
}

} // namespace

bool DinhNghiaKieuThietKe(DefinitionContext& ctx) {
    // The edit is opened before the dialog is built, since the constructor already receives the
    // model; runOnWorkingCopy then closes it on both outcomes.
    ctx.model.beginEdit(EditedList::KieuThietKe);
    TFormDNTKe f(ctx.model, ctx.heThongFile, tieuChuanBang(ctx.congTrinh.TCTK.Dam), ctx.help, ctx.parent);
    return runOnWorkingCopy(ctx.model, EditedList::KieuThietKe, f);
}

bool DinhNghiaVatLieu(DefinitionContext& ctx) {
    ctx.model.beginEdit(EditedList::VatLieu);
    TFormDNVatLieu f(ctx.model, ctx.heThongFile, ctx.congTrinh.TCTK.Dam, ctx.nho.VatLieuMacDinh, ctx.parent);
    return runOnWorkingCopy(ctx.model, EditedList::VatLieu, f);
}

bool DinhNghiaTietDien(DefinitionContext& ctx, TFormDNTietDien::LoaiTietDien loai) {
    ctx.model.beginEdit(EditedList::TietDien);
    TFormDNTietDien f(ctx.model, TFormDNTietDien::CheDo::DinhNghia, loai, donViDai(ctx.congTrinh.DVMoiDai),
                      ctx.parent);
    return runOnWorkingCopy(ctx.model, EditedList::TietDien, f);
}

bool GanTietDien(DefinitionContext& ctx, TFormDNTietDien::LoaiTietDien loai) {
    ctx.model.beginEdit(EditedList::TietDien);
    TFormDNTietDien f(ctx.model, TFormDNTietDien::CheDo::Gan, loai, donViDai(ctx.congTrinh.DVMoiDai), ctx.parent);
    if (!runOnWorkingCopy(ctx.model, EditedList::TietDien, f)) return false;
    // Runs after the commit because the chosen index is looked up in model.DsTietDien; after a
    // cancel no member is touched.
    GanTietDienChoThanhChon(ctx.model, f.ChiSoTietDienChon());
    return true;
}

bool DinhNghiaTietDienSan(DefinitionContext& ctx) {
    ctx.model.beginEdit(EditedList::TietDienSan);
    TFormDNTDTam f(ctx.model, donViDai(ctx.congTrinh.DVMoiDai), false, ctx.parent);
    return runOnWorkingCopy(ctx.model, EditedList::TietDienSan, f);
}

bool GanThongSoTam(DefinitionContext& ctx) {
    if (ctx.model.DsTietDienSan.empty()) {
        ThongBao("Công trình chưa có tiết diện sàn nào.\rHãy định nghĩa tiết diện sàn trước khi gán cho tấm");
        return false;
    }
    // No beginEdit here: the dialog's answer goes straight to the panels, and no definition list
    // is committed.
    TfrmGanThongSoTam f(ctx.model, ctx.nho.DLfrmGanThongSoTam, ctx.parent);
    if (f.exec() != QDialog::Accepted) return false;
    // Confirmed without a section chosen: the panels keep what they have.
    if (f.tietDien().empty()) return false;
    GanThongSoTamChon(ctx.model, f.kieuSan(), f.tietDien());
    return true;
}

bool ThuVienTietDien(DefinitionContext& ctx) {
    TFormThuVienTietDien f(ctx.heThongFile, ctx.parent);
    return f.exec() == QDialog::Accepted;
}

int GanTietDienChoThanhChon(Model& model, int chiSo) {
    // An index outside the list yields an empty name: with three sections, 0 to 2 give a name,
    // while -1 and 3 both clear TD.
    const std::string td = chiSo >= 0 && chiSo < static_cast<int>(model.DsTietDien.size())
                               ? model.DsTietDien[static_cast<std::size_t>(chiSo)].TenTietDien
                               : std::string();
    int n = 0;
    for (TGraphLine& t : model.MangThanh) {
        if (!t.select) continue;
        t.TD = td;
        t.select = false;
        ++n;
    }
    return n;
}

int GanThongSoTamChon(Model& model, int kieuSan, const std::string& tietDien) {
    int n = 0;
    for (TShell& s : model.MangTam) {
        if (!s.select) continue;
        // Clearing the flag means a second call straight afterwards finds no panel and returns 0.
        s.select = false;
        s.kieusan = static_cast<decltype(s.kieusan)>(kieuSan);
        s.TD = tietDien;
        ++n;
    }
    return n;
}

} // namespace kp::input
