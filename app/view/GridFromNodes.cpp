// The axis grid from the node coordinates: storeys and axes appended for coordinates off the grid, main
// axes by the project's axis mode and their names.

#include "shared/model/AxisLabels.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewHost.h"
#include "shared/model/HeLuoi.h"
#include "shared/util/ThongBao.h"

#include <exception>

namespace kp {

namespace {

void themLuoi(TDoHoa& d, int PoiID, bool TrucChinh) {
    ViTriLuoi v{d.Cp.CposX, d.Cp.CposY, d.Cp.CposZ};
    ThemLuoiTheoNut(d.project().model, PoiID, TrucChinh, d.HS.HSmm, &v);
    d.Cp.CposX = v.CposX;
    d.Cp.CposY = v.CposY;
    d.Cp.CposZ = v.CposZ;
}

} // namespace

void TDoHoa::TinhLaiHeLuoi(int PoiID) { themLuoi(*this, PoiID, false); }

void TDoHoa::TuSinhHeLuoiQZD(int PoiID) {
    if (PoiID >= 0) {
        themLuoi(*this, PoiID, false);
        return;
    }
    if (!(HS.HSmm > 0)) return;
    themLuoi(*this, PoiID, true);
    DatTenTang(m_project.model.MangTang);
}

int TDoHoa::NapToaDoluoi(int TrucKTTheoGridline, bool DanhLaiTenTruc) {
    try {
        Model& m = m_project.model;
        // An unknown length unit gives no tolerance to test against: nothing is flagged or renamed.
        if (!(HS.HSmm > 0)) return kViewFailed;
        // The names change only in a mode that decides the main axes.
        kp::NapToaDoluoi(m.MangTrucX, m.MangTrucY, m, TrucKTTheoGridline, DanhLaiTenTruc && TrucKTTheoGridline != 0,
                         HS.HSmm, m_host.caiDatTenTruc());
        LimitKhongGian();
        const Limittype& g = Limit;
        if (g.Xmax == 0 && g.Ymax == 0 && g.Zmax == 0 && g.Xmin == 0 && g.Ymin == 0 && g.Zmin == 0) {
            ThongBao("Tệp Kelvane không đủ dữ liệu", kThongBao);
            EraseAll();
            return kViewFailed;
        }
        return kViewOk;
    } catch (const std::exception&) {
        return kViewFailed;
    }
}

} // namespace kp
