// The model refresh sequence and its variants.

#include "app/shell/ModelRefresh.h"

#include "shared/naming/DanhTenMong.h"
#include "shared/naming/DanhTenTuDong.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "shared/util/DonVi.h"

namespace kp {

// Runs one of three fixed sequences on the drawing object, chosen by the kind of edit: one shared
// by moved nodes and an inserted storey, one for a removed storey and one for copied members. The
// length factor is set before the branch because the naming calls take it. Each sequence redoes
// member directions and midpoints before it redraws, then recomputes the totals and marks the
// project modified.
void LamMoiMoHinh(TDoHoa& d, KieuLamMoi kieu) {
    ProjectTables& p = d.project();
    Model& m = p.model;
    TCongtrinh& ct = p.CongTrinh;
    // 1. Millimetres per current length unit.
    d.HS.HSmm = HeSoDoiDonViSangMM(ct.DVMoiDai);
    const double HSmm = d.HS.HSmm;
    // Both flags are cleared first, so the split and mesh step does not find them still set from
    // the old geometry.
    auto chiaLaiTam = [&d] {
        d.DaPhanRa = false;
        d.DaMeshThanh = false;
        d.PhanRaVaMeshShellVelaitoanboshell();
    };

    switch (kieu) {
    case KieuLamMoi::DayDu:
    case KieuLamMoi::ThemTang:
        d.TinhLaiHeLuoi(-1);
        d.LimitKhongGian();
        d.GanParallelVaTinhTrungDiem(-1, false, true);
        d.NapToaDoluoi(ct.TrucKTTheoGridline, true);
        DanhTenTuDong(m, -1, true, HSmm);
        DanhTenMongTheoNut(m, p.foundations, HSmm);
        d.Create3DView();
        d.Create2Dview(false, d.Cp, ct.CaoChu);
        if (kieu == KieuLamMoi::DayDu) {
            chiaLaiTam();
        } else {
            d.DrawShell(d.Vdraw2D(), d.Vdraw3D(), true, true);
            d.HienThiThongSoSan(d.Cp);
        }
        d.TinhTongPhanTu();
        p.CongTrinhThayDoi = true;
        if (kieu == KieuLamMoi::ThemTang) d.CountSelectedFrames();
        break;
    case KieuLamMoi::XoaTang:
        d.LimitKhongGian();
        // Clamped before the plane goes to the redraw calls: with 4 storeys left, index 4 becomes
        // 3. An empty storey list is skipped, as its last index would be -1.
        if (d.Cp.Plane == "XY" && !m.MangTang.empty() && d.Cp.CposZ > static_cast<int>(m.MangTang.size()) - 1)
            d.Cp.CposZ = static_cast<int>(m.MangTang.size()) - 1;
        d.GanParallelVaTinhTrungDiem(-1, false, true);
        d.Create3DView();
        d.Create2Dview(true, d.Cp, ct.CaoChu);
        d.DrawShell(d.Vdraw2D(), d.Vdraw3D(), true, true);
        d.HienThiThongSoSan(d.Cp);
        d.TinhTongPhanTu();
        p.CongTrinhThayDoi = true;
        d.CountSelectedFrames();
        break;
    case KieuLamMoi::SaoChepThanh:
        d.GanParallelVaTinhTrungDiem(-1, false, true);
        DanhTenTuDong(m, -1, true, HSmm);
        DanhTenMongTheoNut(m, p.foundations, HSmm);
        d.ThayDoiHienThi2D(d.Cp, false);
        d.CountSelectedFrames();
        d.HuychonPhanTu(d.Vdraw2D());
        d.HuychonPhanTu(d.Vdraw3D());
        chiaLaiTam();
        d.TinhTongPhanTu();
        d.Vdraw2D().repaint();
        d.Vdraw3D().repaint();
        p.CongTrinhThayDoi = true;
        break;
    }
}

} // namespace kp
