#include "app/input/loads/LoadCommands.h"

#include "app/input/loads/TFormDNTHTai.h"
#include "app/input/loads/TFormSolieutohop.h"
#include "app/input/loads/TFrmLuaChonTinh.h"
#include "app/input/loads/TruongHopTai.h"
#include "shared/util/ThongBao.h"

namespace kp::input {

bool DinhNghiaTruongHopTai(LoadContext& ctx) {
    ProjectTables& p = ctx.project;
    ctx.nho.TrangThaiTai.TruongHopTaiTruoc = p.Beside.THTaiHienHanh;
    SuaDsTruongHopTai sua(p.model);
    TFormDNTHTai f(sua, p.Beside.THTaiHienHanh, ctx.parent);
    if (f.exec() != QDialog::Accepted) {
        p.model.cancelEdit(EditedList::TruongHopTai);
        return false;
    }
    const std::vector<std::string> mat = apDungTruongHopTai(p.model, sua.viTriCu());
    const int n = static_cast<int>(p.model.DsTruongHopTai.size());
    p.Beside.THTaiHienHanh = static_cast<std::uint8_t>(n > 0 ? std::min(f.hienHanh(), n - 1) : 0);
    p.Beside.CoTruongHopTai = n > 0;
    p.CongTrinhThayDoi = true;
    if (CommandItems* w = ctx.cuaSo.lenh) {
        BatTatMenuDinhNghia(*w, true, n > 0);
        w->clearLoadCases();
        for (const TTruonghoptai& c : p.model.DsTruongHopTai) w->addLoadCase(c.Tentai);
        if (n > 0) w->setCurrentLoadCase(p.Beside.THTaiHienHanh);
    }
    if (!mat.empty()) ThongBao(thongBaoToHopMatTruongHop(mat));
    return true;
}

bool SoLieuToHop(LoadContext& ctx) {
    Model& m = ctx.project.model;
    m.beginEdit(EditedList::TruongHopTai);
    m.beginEdit(EditedList::ToHop);
    TFormSolieutohop f(ctx.project, ctx.tepCSDLLamViec, ctx.help, ctx.cuaSo, ctx.parent);
    if (f.exec() == QDialog::Accepted) return true;
    m.cancelEdit(EditedList::TruongHopTai);
    m.cancelEdit(EditedList::ToHop);
    return false;
}

bool LuaChonTinhToan(LoadContext& ctx) {
    TFrmLuaChonTinh f(ctx.project.CongTrinh, ctx.nho.LuaChonTinh, ctx.help, ctx.parent);
    return f.exec() == QDialog::Accepted;
}

} // namespace kp::input
