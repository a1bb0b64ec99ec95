/*
 * Hands the wall and slab dialogs the model's library list with its working list and turns
 * acceptance into true; the live-load table gets only the database file and parent, and its result
 * is dropped.
 */
#include "app/input/loads/LibraryCommands.h"

#include "app/input/loads/TFormThuVienTaiLop.h"
#include "app/input/loads/TFormTraHoatTaiSan.h"

namespace kp::input {

bool ThuVienTaiTuong(DefinitionContext& ctx) {
    TFormThuVienTuong f(ctx.model.DsThuVienTaiTuong, ctx.model.DsThuVienTaiTuong2, ctx.heThongFile, ctx.parent);
    return f.exec() == QDialog::Accepted;
}

bool ThuVienTaiSan(DefinitionContext& ctx) {
    TFormThuVienTaiSan f(ctx.model.DsThuVienTaiSan, ctx.model.DsThuVienTaiSan2, ctx.heThongFile, ctx.parent);
    return f.exec() == QDialog::Accepted;
}

void TraHoatTaiSan(DefinitionContext& ctx) {
    TFormTraHoatTaiSan f(ctx.heThongFile, ctx.parent);
    f.exec();
}

} // namespace kp::input
