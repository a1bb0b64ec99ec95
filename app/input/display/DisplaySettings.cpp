/*
 * Copies the display settings out of the view object into a plain record and writes such a record
 * back. One setting, HienThi3MCThepDam, is a variable outside the view, so it is shared by
 * whatever else uses it. Writing back ends in drawing calls on both views.
 */
#include "app/input/display/DisplaySettings.h"

#include "app/project/io/ProjectTables.h"
#include "app/view/TDoHoa.h"

namespace kp {

ThongSoHienThi LayThongSoHienThi(const TDoHoa& d) {
    ThongSoHienThi t;
    t.HienThi = d.HienThi();
    t.HienThiTam = d.HienThiTam;
    t.CheDoDoHoaTam = d.CheDoDoHoaTam;
    t.HienThiDoHoaSan = d.HienThiDoHoaSan;
    t.ToMauSan = d.ToMauSan;
    t.HienThiCotTrenMBKC = d.HienThiCotTrenMBKC;
    t.HienThiThepDam = d.HienThiThepDam;
    t.HienThiThepCot = d.HienThiThepCot;
    t.HienThiThepCot2Phuong = d.HienThiThepCot2Phuong;
    t.HienThi3MCThepDam = HienThi3MCThepDam;
    t.Viewtruckientruc = d.Viewtruckientruc;
    t.ViewKyHieukientruc = d.ViewKyHieukientruc;
    return t;
}

void GanThongSoHienThi(TDoHoa& d, const ThongSoHienThi& t) {
    // Compared before the assignments below, since after them both sides would be equal and a
    // changed axis setting would go unnoticed.
    const bool doiTruc = t.Viewtruckientruc != d.Viewtruckientruc || t.ViewKyHieukientruc != d.ViewKyHieukientruc;
    d.setHienThi(t.HienThi);
    d.HienThiTam = t.HienThiTam;
    d.CheDoDoHoaTam = t.CheDoDoHoaTam;
    d.HienThiDoHoaSan = t.HienThiDoHoaSan;
    d.ToMauSan = t.ToMauSan;
    d.HienThiCotTrenMBKC = t.HienThiCotTrenMBKC;
    d.HienThiThepDam = t.HienThiThepDam;
    d.HienThiThepCot = t.HienThiThepCot;
    d.HienThiThepCot2Phuong = t.HienThiThepCot2Phuong;
    HienThi3MCThepDam = t.HienThi3MCThepDam;
    d.Viewtruckientruc = t.Viewtruckientruc;
    d.ViewKyHieukientruc = t.ViewKyHieukientruc;
    if (doiTruc) {
        d.EraseTrucKT3D();
        d.VeTrucKienTruc(d.Vdraw3D(), d.Limit, true);
    }
    // Runs after every field has been written, so the redraw can work from the new settings.
    d.ThayDoiHienThi2D(d.Cp, doiTruc);
    d.DrawShell(d.Vdraw2D(), d.Vdraw3D(), true, true);
}

} // namespace kp
