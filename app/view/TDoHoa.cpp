/*
 * Sets up the view object and answers its small queries on the project's model. Section and member
 * lookups search the model at each call and keep no copy, so they follow its edits. The grid
 * extents are different: they are stored in the object and stay as they were until LimitKhongGian
 * runs again after the axes or storeys change.
 */
#include "app/view/TDoHoa.h"

#include "shared/naming/DanhTenTuDong.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/ViewHost.h"
#include "shared/model/TenGiongNhau.h"

namespace kp {

// HS is declared before m_project and so is bound first, which is why it is taken from the
// parameter and not from the member.
TDoHoa::TDoHoa(ProjectTables& project, ViewHost& host, ViewControl& vd2D, ViewControl& vd3D, int& ManHinhHoatDong,
               LoadGraphics* load)
    : HS(project.HS), m_project(project), m_host(host), m_vd2D(vd2D), m_vd3D(vd3D), m_manHinh(ManHinhHoatDong),
      m_load(load), m_naming(&automaticNaming()) {}

eKieuHienThi TDoHoa::HienThi() const { return static_cast<eKieuHienThi>(m_project.Beside.HienThi); }

void TDoHoa::setHienThi(eKieuHienThi mode) { m_project.Beside.HienThi = static_cast<int>(mode); }

void TDoHoa::TrangThaiChonPhanTu() {
    if (Mouse_Act != eMouseAction::eMSelFra) {
        m_host.setItemChecked("miTrangThaiChuotBt", true);
        m_host.setItemChecked("michonthanh", false);
        m_host.setItemChecked("michonnut", false);
        m_host.setItemChecked("miChonTamTheoCuaSo1", false);
        return;
    }
    m_host.setItemChecked("miTrangThaiChuotBt", false);
    auto marks = [this](bool thanh, bool nut, bool tam) {
        m_host.setItemChecked("michonthanh", thanh);
        m_host.setItemChecked("michonnut", nut);
        m_host.setItemChecked("miChonTamTheoCuaSo1", tam);
    };
    switch (Chonphantu) {
    case 0:
    case 10:
    case 12: marks(true, false, false); break;
    case 1: marks(false, true, false); break;
    case 6: marks(false, false, true); break;
    default: break; // footings: the three items keep their marks
    }
}

int TDoHoa::LayIDTietDien(std::string_view TenTietDien) const { return m_project.model.LayIDTietDien(TenTietDien); }

int TDoHoa::LayIDThietKe(std::string_view TenKieuTK) const { return m_project.model.LayIDThietKe(TenKieuTK); }

// Gives -1 when no section has the name.
int TDoHoa::LayLoaiTD(std::string_view TenTietDien) const {
    const int i = m_project.model.LayIDTietDien(TenTietDien);
    return i < 0 ? -1 : m_project.model.DsTietDien[static_cast<size_t>(i)].LoaiTietDien;
}

void TDoHoa::LayChieuRongChieuCao(std::string_view TenTietDien, double& ChieuRong, double& ChieuCao) const {
    const int i = m_project.model.LayIDTietDien(TenTietDien);
    // An unknown name leaves both outputs untouched, so the caller must set them beforehand.
    if (i < 0) return;
    const TTietDien& td = m_project.model.DsTietDien[static_cast<size_t>(i)];
    ChieuRong = HS.HSmm * BeRongTietDien(td);
    ChieuCao = HS.HSmm * ChieuCaoTietDien(td);
}

std::string TDoHoa::LayTenThanhInteger(std::string_view Tenthanh) const {
    for (const TGraphLine& t : m_project.model.MangThanh)
        if (TenGiongNhau(t.TenTD, Tenthanh)) return std::to_string(t.Ten);
    return {};
}

// The grid indices count every axis, the extents only main ones (TrucChinh). With HSmm 1000 and X
// axes at 0, 3 (not main) and 6, HiXgrid is 2, Xmin 0 and Xmax 6000.
void TDoHoa::LimitKhongGian() {
    const Model& m = m_project.model;
    LowXGrid = LowYGrid = LowZGrid = 0;
    HiXgrid = m.MangTrucX.empty() ? 0 : static_cast<int>(m.MangTrucX.size()) - 1;
    HiYgrid = m.MangTrucY.empty() ? 0 : static_cast<int>(m.MangTrucY.size()) - 1;
    HiZgrid = m.MangTang.empty() ? 0 : static_cast<int>(m.MangTang.size()) - 1;
    // Cleared first because span writes nothing for a list without a main entry.
    Limit.Xmax = Limit.Ymax = Limit.Zmax = Limit.Xmin = Limit.Ymin = Limit.Zmin = 0;
    // Takes the first and last main entries, not the smallest and largest, so lo <= hi relies on
    // ascending lists. A single main entry gives lo equal to hi.
    auto span = [this](const auto& list, double& lo, double& hi) {
        bool first = true;
        for (const auto& a : list) {
            if (!a.TrucChinh) continue;
            if (first) lo = HS.HSmm * a.ToaDo;
            hi = HS.HSmm * a.ToaDo;
            first = false;
        }
    };
    span(m.MangTrucX, Limit.Xmin, Limit.Xmax);
    span(m.MangTrucY, Limit.Ymin, Limit.Ymax);
    span(m.MangTang, Limit.Zmin, Limit.Zmax);
}

} // namespace kp
