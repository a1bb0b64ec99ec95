// The 3D view of the whole frame and the rectangle of the working plane.

#include "app/project/io/ProjectTables.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "app/view/ViewHost.h"
#include "shared/util/DonVi.h"

#include <exception>

namespace kp {

namespace {
constexpr double kLeHinhChuNhat = 500; // margin of the working-plane rectangle beyond the grid, drawing units
} // namespace

// Rebuilds the 3D document from nothing on each call, so any drawing added by other methods must
// be drawn again afterwards. It reads the plane from Cp and the loads from the host's current
// case.
int TDoHoa::Create3DView() {
    // A length unit without a millimetre factor cannot be drawn.
    if (!(HS.HSmm > 0)) return kViewFailed;
    try {
        TCongtrinh& ct = m_project.CongTrinh;
        const Model& m = m_project.model;
        TinhHeSoChuyenDoi(HS, ct.DVGocLuc, ct.DVGocDai, "TON", "M");
        cad::Document& d3 = m_vd3D.document();
        d3.eraseAll();
        // eraseAll took the plane rectangle too, so its handle is dropped here; ShowGreenRectangle
        // would otherwise try to erase an entity that is gone.
        CyanRect = cad::kNoHandle;
        d3.setActiveLayer("Thanh");
        if (m.MangThanh.size() >= 2) {
            ct.Flag.SLCK = true;
            ct.Flag.SLLTK = true;
            ct.Flag.FlgDaganTK = true;
        }
        DrawAllFrame(m_vd3D);
        DrawAllJoint(0);
        ShowGreenRectangle(Cp);
        const int tht = m_host.THTaiHienHanh();
        DrawJointLoad(tht, -1, &m_vd3D, &m_vd2D, m_host.TyLeTaiTapTrung(), true, false, true,
                      HienThi() == eKieuHienThi::eGiaTriTaiTrong);
        DrawAllFrameLoad(tht, true, &m_vd3D, &m_vd2D, m_host.TyLeTaiPhanBo(), true, false, true);
        m_vd3D.setShowAxisIcon(true);
        // The frame's own extents: a frame at site coordinates stands far from the origin, which "A" would
        // take in too and leave the frame a point.
        m_vd3D.zoom("E");
        // Called after the zoom, so whatever these two steps add has no part in the extents just
        // fitted; the plane rectangle is already in the document by then.
        VeTrucKienTruc(m_vd3D, Limit, true);
        VeToanBoLienKetCung();
        switch (HienThiSoDo3D) {
        case eTheHienSoDo::eSoDo: m_vd3D.setCaption("Hiển thị không gian 3D"); break;
        case eTheHienSoDo::eTaiTrong: {
            // The host's index is range-checked because the case list may be empty; an index
            // outside it gives the title ending "-[]" instead of an exception.
            const std::string ten = tht >= 0 && tht < static_cast<int>(m.DsTruongHopTai.size())
                                        ? m.DsTruongHopTai[static_cast<size_t>(tht)].Tentai
                                        : std::string();
            m_vd3D.setCaption("Hiển thị không gian 3D-[" + ten + "]");
            break;
        }
        case eTheHienSoDo::eNoiLuc:
            m_vd3D.setCaption("Hiển thị không gian 3D-[" + m_host.TenTHBieuDo() + "]-[" + m_host.TenNoiLucBieuDo() +
                              "]");
            break;
        default: break;
        }
        return kViewOk;
    } catch (const std::exception&) {
        // Entities drawn before the exception stay in the document, so after a failure the view
        // may be partly filled.
        return kViewFailed;
    }
}

// Replaces the rectangle of the previous plane, found through CyanRect, by one for `cp`. An
// unknown plane name or an index outside its axis or storey array leaves no rectangle, since the
// old one is erased first.
void TDoHoa::ShowGreenRectangle(const CurrentPlane& cp) {
    try {
        cad::Document& d3 = m_vd3D.document();
        if (CyanRect != cad::kNoHandle) {
            d3.erase(CyanRect);
            CyanRect = cad::kNoHandle;
        }
        m_vd3D.repaint();
        Limittype g = Limit;
        // Changes the copy only. A limit of exactly 0 becomes -1, Zmin excepted: with Xmin 0 the
        // left edge lies at -1 - 500 = -501.
        for (double* v : {&g.Xmax, &g.Ymax, &g.Zmax, &g.Xmin, &g.Ymin})
            if (*v == 0) *v = -1;
        const Model& m = m_project.model;
        // Storey and axis coordinates are in the project's length unit and need the factor, while
        // Limit is already in millimetres: a storey at 3.6 m with k = 1000 gives z = 3600.
        const double k = HS.HSmm, e = kLeHinhChuNhat;
        std::vector<cad::Point3> p;
        if (cp.Plane == "XY") {
            const double z = m.MangTang.at(static_cast<size_t>(cp.CposZ)).ToaDo * k;
            // Five points for four corners: the first is repeated to close the outline.
            p = {{g.Xmin - e, g.Ymin - e, z}, {g.Xmax + e, g.Ymin - e, z}, {g.Xmax + e, g.Ymax + e, z},
                 {g.Xmin - e, g.Ymax + e, z}, {g.Xmin - e, g.Ymin - e, z}};
        } else if (cp.Plane == "XZ") {
            const double y = m.MangTrucY.at(static_cast<size_t>(cp.CposY)).ToaDo * k;
            p = {{g.Xmin - e, y, g.Zmin - e}, {g.Xmax + e, y, g.Zmin - e}, {g.Xmax + e, y, g.Zmax + e},
                 {g.Xmin - e, y, g.Zmax + e}, {g.Xmin - e, y, g.Zmin - e}};
        } else if (cp.Plane == "YZ") {
            const double x = m.MangTrucX.at(static_cast<size_t>(cp.CposX)).ToaDo * k;
            p = {{x, g.Ymin - e, g.Zmin - e}, {x, g.Ymin - e, g.Zmax + e}, {x, g.Ymax + e, g.Zmax + e},
                 {x, g.Ymax + e, g.Zmin - e}, {x, g.Ymin - e, g.Zmin - e}};
        } else {
            return;
        }
        cad::Entity& r = d3.addPolyline3D(std::move(p));
        CyanRect = r.handle;
        d3.setLayer(r, "Boundary");
        m_vd3D.repaint();
    } catch (const std::exception&) {
        // The rectangle only marks the plane: without it the views still work.
    }
}

namespace {

// The next index from `i` in direction `step` (+1 or -1) over `list`: by one when `moiTruc`, else to the
// nearest main axis beyond; `i` itself when there is none.
template <class List> int buocTiep(const List& list, int i, int step, bool moiTruc) {
    const int n = static_cast<int>(list.size());
    if (moiTruc) {
        const int j = i + step;
        return j >= 0 && j < n ? j : i;
    }
    // With main axes at 0 and 3 of five, a step up from 0 gives 3; from 3 it tests 4, finds no
    // main axis and stays at 3.
    for (int j = i + step; j >= 0 && j < n; j += step)
        if (list[static_cast<size_t>(j)].TrucChinh) return j;
    return i;
}

} // namespace

void TDoHoa::MoveUpGreenRectangle() {
    try {
        const Model& m = m_project.model;
        if (Cp.Plane == "XY") {
            // The size is cast before 1 is subtracted, so an empty storey list gives -1 and no
            // step, not a huge unsigned number.
            if (Cp.CposZ < static_cast<int>(m.MangTang.size()) - 1) ++Cp.CposZ;
        } else if (Cp.Plane == "XZ") {
            Cp.CposY = buocTiep(m.MangTrucY, Cp.CposY, +1, DichChuyenCaTrucChinhPhu);
        } else if (Cp.Plane == "YZ") {
            Cp.CposX = buocTiep(m.MangTrucX, Cp.CposX, +1, DichChuyenCaTrucChinhPhu);
        }
        // ShowGreenRectangle keeps its own exceptions, so the 2D view is rebuilt for the new plane
        // even when the rectangle cannot be drawn.
        ShowGreenRectangle(Cp);
        Create2Dview(false, Cp, m_project.CongTrinh.CaoChu);
    } catch (const std::exception&) {
    }
}

void TDoHoa::MoveDownGreenRectangle() {
    try {
        const Model& m = m_project.model;
        if (Cp.Plane == "XY") {
            if (Cp.CposZ > 0) --Cp.CposZ;
        } else if (Cp.Plane == "XZ") {
            Cp.CposY = buocTiep(m.MangTrucY, Cp.CposY, -1, DichChuyenCaTrucChinhPhu);
        } else if (Cp.Plane == "YZ") {
            Cp.CposX = buocTiep(m.MangTrucX, Cp.CposX, -1, DichChuyenCaTrucChinhPhu);
        }
        ShowGreenRectangle(Cp);
        Create2Dview(false, Cp, m_project.CongTrinh.CaoChu);
    } catch (const std::exception&) {
    }
}

// Changes only the plane's name: CposZ keeps its value, so the view returns to the storey last
// used. The zoom comes before the rectangle is replaced, and the 2D drawing is not rebuilt here,
// unlike in the two Move methods.
void TDoHoa::ShowXYLpane() {
    ActiveCommand = "Chọn mặt phẳng XY";
    Cp.Plane = "XY";
    ZoomExtent();
    ShowGreenRectangle(Cp);
}

void TDoHoa::ShowXZLpane() {
    ActiveCommand = "Chọn mặt phẳng XZ";
    Cp.Plane = "XZ";
    ZoomExtent();
    ShowGreenRectangle(Cp);
}

void TDoHoa::ShowYZLpane() {
    ActiveCommand = "Chọn mặt phẳng YZ";
    Cp.Plane = "YZ";
    ZoomExtent();
    ShowGreenRectangle(Cp);
}

} // namespace kp
