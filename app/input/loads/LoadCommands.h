#pragma once
// The load-case, combination and run-option commands, one call each, for the shell's menus: each shows
// its dialog modally and returns true when it ended with OK.
//
// - DinhNghiaTruongHopTai ("Trường hợp tải", "Định nghĩa trường hợp tải"): on OK the cases are committed,
//   every node, member and slab keeps its loads with their case, combinations naming a renamed case take
//   the new name (a warning lists those that name a deleted case), the current load case
//   (Beside.THTaiHienHanh) is the one chosen; the definition items are enabled, the combination items
//   when a case exists, and the load-case chooser is refilled showing the current case; the project is
//   marked modified. The shell then redraws the loads of the current case and repaints the views.
// - SoLieuToHop ("Tổ hợp tải trọng", "Nhập số liệu nội lực"): the combination manager. On OK the cases'
//   kinds and factors and the combinations are committed with SoToHop, TTDH, Flag.SLTH and CoSoLieuToHop;
//   the design and save items and status panel 2 follow; the project is marked modified only when the
//   cases' kinds and factors or the combinations changed (xacNhanToHop). Cancel (or the close box) restores
//   both lists.
// - LuaChonTinhToan ("Thiết kế cấu kiện", "Tính toán"): the run options; OK sets TCongtrinh::PPTinhCot and
//   nho.LuaChonTinh. The shell then saves a modified project and starts the design run with the three
//   option bytes CotLechTamXien, GopToHopGiongNhau, XuatTatCaMatCat, in this order.
//
// The element load commands write the loads of the case chosen in their dialog into the selected elements
// and make that case current (Beside.THTaiHienHanh); each returns true when its dialog ended with OK. In a
// project without load cases they refuse to open ("Chưa có trường hợp tải, hãy định nghĩa trường hợp tải
// trước") and return false. The shell then shows the loads of the current case again.
// - TaiTrongNut ("Tải trọng tập trung" of nodes, "Tải tập trung nút"): concentrated node loads.
// - TaiTapTrungThanh ("Tải trọng tập trung" of members, "Tải tập trung thanh"): member point loads.
// - TaiPhanBoThanh ("Tải phân bố", "Tải phân bố thanh"): member distributed loads.
// - TaiTrongTuong ("Tải trọng tường"): wall weight from the wall library over a storey height.
// - TaiTrongTam ("Tải trọng tấm"): the design load of a slab finish on the selected slab panels.
// - TuDongDonTaiGio ("Tự động dồn tải gió"): static wind on the frame's faces or on the selected members.
// - DinhNghiaVungGio ("Định nghĩa vùng gió"): the project's wind zone; true after OK (the project changed).
//   It opens without load cases too.

#include "app/input/DialogConventions.h"
#include "app/input/RememberedDialogValues.h"
#include "app/input/loads/QuanLyToHop.h"

#include <functional>
#include <string>

class QWidget;

namespace kp::input {

struct LoadContext {
    ProjectTables& project;
    RememberedDialogValues& nho;
    std::string tepCSDLLamViec; // the working project database ("Từ Sap/Etab" reads and marks it)
    HelpOpener help;
    CuaSoChinhToHop cuaSo;      // main-window items, load-case chooser and status panel 2
    QWidget* parent = nullptr;
    std::string heThongFile;            // the user's copy of the system database (libraries)
    std::function<void()> huyChonPhanTu; // redraws members shown in the selection colour normally; may be empty
};

bool DinhNghiaTruongHopTai(LoadContext& ctx);
bool SoLieuToHop(LoadContext& ctx);
bool LuaChonTinhToan(LoadContext& ctx);
bool TaiTrongNut(LoadContext& ctx);
bool TaiTapTrungThanh(LoadContext& ctx);
bool TaiPhanBoThanh(LoadContext& ctx);
bool TaiTrongTuong(LoadContext& ctx);
bool TaiTrongTam(LoadContext& ctx);
bool TuDongDonTaiGio(LoadContext& ctx);
bool DinhNghiaVungGio(LoadContext& ctx);

} // namespace kp::input
