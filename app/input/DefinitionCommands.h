#pragma once
// The define and assign commands of the definition lists, one call each, for the shell's menus and
// toolbars: each begins the edit of its working copy, shows its dialog, commits on OK (every reference
// takes the new names, Model::commitEdit) or cancels, and for assignments gives the choice to the selected
// elements. They return true when the model changed (the shell then refreshes the views and marks the
// project modified) and false when the dialog was cancelled or refused to open.
//
// The assignment steps are also callable on their own (GanTietDienChoThanhChon, GanThongSoTamChon).

#include "app/input/DialogConventions.h"
#include "app/input/RememberedDialogValues.h"
#include "app/input/TFormDNTietDien.h"
#include "shared/model/Model.h"
#include "shared/project/TCongtrinh.h"

#include <string>

class QWidget;

namespace kp::input {

// What the commands need of the program: the model and the project object of the open project, the
// system database in use (THeThong::Files.TepHeThong), the remembered dialog values, the help opener and
// the window the dialogs belong to.
struct DefinitionContext {
    Model& model;
    const TCongtrinh& congTrinh;
    std::string heThongFile;
    RememberedDialogValues& nho;
    HelpOpener help;
    QWidget* parent = nullptr;
};

// "Định nghĩa thiết kế thanh" (TFormDNTKe).
bool DinhNghiaKieuThietKe(DefinitionContext& ctx);
// "Định nghĩa vật liệu" (TFormDNVatLieu).
bool DinhNghiaVatLieu(DefinitionContext& ctx);
// "Định nghĩa tiết diện thanh" and its beam and column variants (TFormDNTietDien in define mode).
bool DinhNghiaTietDien(DefinitionContext& ctx,
                       TFormDNTietDien::LoaiTietDien loai = TFormDNTietDien::LoaiTietDien::TatCa);
// "Tiết diện" under "Gán thông số" and its beam and column variants: the list in assign mode, then the
// chosen section for every selected member, which loses its selection.
bool GanTietDien(DefinitionContext& ctx, TFormDNTietDien::LoaiTietDien loai = TFormDNTietDien::LoaiTietDien::TatCa);
// "Định nghĩa tiết diện sàn" (TFormDNTDTam in define mode).
bool DinhNghiaTietDienSan(DefinitionContext& ctx);
// "Gán thông số tấm" (TfrmGanThongSoTam), then the kind and section for every selected slab panel. A
// project without slab sections is refused with a message; OK without a chosen section changes nothing
// (the result is false, as after Cancel).
bool GanThongSoTam(DefinitionContext& ctx);
// "Thư viện tiết diện" (TFormThuVienTietDien); the model does not change, the result says whether the
// library was written.
bool ThuVienTietDien(DefinitionContext& ctx);

// Every selected member takes section `chiSo` of the project's list (its name), or no section (empty TD)
// for -1 (the entry "None" of the list), and loses its selection. Returns the number of members changed.
int GanTietDienChoThanhChon(Model& model, int chiSo);

// Every selected slab panel takes the kind `kieuSan` (1 concrete slab, 2 hollow slab) and the slab section
// `tietDien`, and loses its selection. Returns the number of panels changed.
int GanThongSoTamChon(Model& model, int kieuSan, const std::string& tietDien);

} // namespace kp::input
