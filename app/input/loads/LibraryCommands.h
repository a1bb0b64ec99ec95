#pragma once
// The library commands of the "Tiện ích" menu, one call each, for the shell: each shows its window
// modally over the user's copy of the system database (ctx.heThongFile).
//
// - ThuVienTaiTuong ("Tải tường"): the wall library. On "Đồ&ng ý" TVTuong is rewritten and
//   Model::DsThuVienTaiTuong takes the edited library; returns true then. The working copy
//   (DsThuVienTaiTuong2) is empty afterwards.
// - ThuVienTaiSan ("Tải sàn"): the same for the slab library (TVSan, DsThuVienTaiSan).
// - TraHoatTaiSan ("Bảng tra hoạt tải sàn"): the floor live-load table; "Đóng" (or the close box)
//   rewrites BangTraHoatTaiSan. The model does not change.

#include "app/input/DefinitionCommands.h"

namespace kp::input {

bool ThuVienTaiTuong(DefinitionContext& ctx);
bool ThuVienTaiSan(DefinitionContext& ctx);
void TraHoatTaiSan(DefinitionContext& ctx);

} // namespace kp::input
