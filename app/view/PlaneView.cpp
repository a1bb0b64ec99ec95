// The 2D view of the working plane: a storey plan or an elevation along an axis, rebuilt from the model,
// with its captions, the label eraser and the label height.

#include "app/project/io/ProjectTables.h"
#include "app/view/LabelPlacement.h"
#include "app/view/PlaneHelpers.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "app/view/ViewHost.h"
#include "platform/cad/model/NameCompare.h"

#include <exception>
#include <optional>
#include <unordered_map>
#include <utility>

namespace kp {

using namespace view2d;

double TDoHoa::ChieuCaoChu() {
    TCongtrinh& ct = m_project.CongTrinh;
    // 187.5 drawing units (millimetres) in the project's own length unit: a metre project gets 0.1875.
    if (ct.CaoChu == 0 && HS.HSmm > 0) ct.CaoChu = 187.5 / HS.HSmm;
    return ct.CaoChu * HS.HSmm;
}

namespace {

std::string tenTaiHienHanh(const Model& m, int tht) {
    return tht >= 0 && tht < static_cast<int>(m.DsTruongHopTai.size()) ? m.DsTruongHopTai[static_cast<size_t>(tht)].Tentai
                                                                        : std::string();
}

// The caption of a state over `head`; empty for a state that keeps the caption.
std::string tieuDe(const std::string& head, eTheHienSoDo st, const Model& m, const ViewHost& host) {
    switch (st) {
    case eTheHienSoDo::eSoDo: return head;
    case eTheHienSoDo::eTaiTrong: return head + "-[" + tenTaiHienHanh(m, host.THTaiHienHanh()) + "]";
    case eTheHienSoDo::eNoiLuc:
    case eTheHienSoDo::ePhanLuc: return head + "-[" + host.TenTHBieuDo() + "]-[" + host.TenNoiLucBieuDo() + "]";
    default: return {};
    }
}

} // namespace

std::string TDoHoa::TieuDe2D() const {
    const Model& m = m_project.model;
    auto at = [](const auto& list, int i, double& v) {
        if (i < 0 || i >= static_cast<int>(list.size())) return false;
        v = list[static_cast<size_t>(i)].ToaDo;
        return true;
    };
    double c = 0;
    std::string head;
    // Any other plane text takes the head of the X axis. A plane whose storey or axis is missing keeps the
    // caption.
    if (Cp.Plane == "XY") {
        if (!at(m.MangTang, Cp.CposZ, c)) return {};
        head = "Mặt phẳng XY [Z=";
    } else if (Cp.Plane == "XZ") {
        if (!at(m.MangTrucY, Cp.CposY, c)) return {};
        head = "Mặt phẳng XZ [Y=";
    } else {
        if (!at(m.MangTrucX, Cp.CposX, c)) return {};
        head = "Mặt phẳng YZ [X=";
    }
    return tieuDe(head + dinhDang00(c) + "]", HienThiSoDo2D, m, m_host);
}

std::string TDoHoa::TieuDe3D() const { return tieuDe("Hiển thị không gian 3D", HienThiSoDo3D, m_project.model, m_host); }

int TDoHoa::Create2Dview(bool ZoomAll, const CurrentPlane& cp, double /*TextHeight*/) {
    try {
        const Model& m = m_project.model;
        const double k = HS.HSmm;
        if (!(k > 0)) return kViewFailed;
        const double tol = 1 / k;

        // 1. The members of the plane, and the colours of their lines in the 3D view by label (the first line
        // of a label wins); the 3D view's other lines are passed over.
        const Mp p = matPhang(cp);
        const NameIndex nut(m.MangNut);
        const double c = p != Mp::None ? toaDoMatPhang(m, cp) : 0;
        const std::vector<ThanhMatPhang> thanh = thanhTrongMatPhang(m, nut, p, c, tol);
        std::unordered_map<std::string, std::optional<int>> mau3D;
        mau3D.reserve(thanh.size());
        for (const ThanhMatPhang& tm : thanh)
            mau3D.emplace(std::to_string(m.MangThanh[static_cast<size_t>(tm.id)].Ten), std::nullopt);
        const cad::Document& d3 = std::as_const(m_vd3D).document();
        if (!mau3D.empty())
            for (int i = 0; i < d3.count(); ++i) {
                const cad::Entity& e = d3.item(i);
                if (e.kind() != cad::EntityKind::Line) continue;
                auto it = mau3D.find(e.label);
                if (it != mau3D.end() && !it->second && cad::sameName(e.layer, "Thanh")) it->second = e.color;
            }

        // 2.-4.
        cad::Document& d2 = m_vd2D.document();
        d2.setActiveLayer("Thanh");
        d2.setCurrentTextStyle("DTHoa");
        ChieuCaoChu();
        EraseEntities();

        if (p != Mp::None) {
            if (p == Mp::XY) {
                VeCot(cp);
                VeTrucKienTruc(m_vd2D, Limit, false);
                if (cp.CposZ == 0) VeMinhHoaMong();
            } else {
                VeTrucKienTruc(m_vd2D, Limit, false);
            }
            // Nodes of the plane, with their loads of the current case.
            d2.setActiveLayer("Nut");
            const int tht = m_host.THTaiHienHanh();
            const bool textTai = HienThi() == eKieuHienThi::eGiaTriTaiTrong;
            std::vector<int> loaded;
            for (size_t i = 0; i < m.MangNut.size(); ++i) {
                const T3DPoint& n = m.MangNut[i];
                if (!(std::fabs(ngang(p, n) - c) <= tol)) continue;
                if (n.show == 'K' || (n.NutAo && !ShowNutAo)) continue;
                DrawOneJoint(1, static_cast<int>(i));
                if (tht >= 0 && tht < static_cast<int>(n.TT.size())) {
                    const TTaiNut& t = n.TT[static_cast<size_t>(tht)];
                    if (t.fx != 0 || t.fy != 0 || t.fz != 0 || t.mx != 0 || t.my != 0 || t.mz != 0)
                        loaded.push_back(static_cast<int>(i));
                }
            }
            // Their loads in one call: the load scale of the case is found once for all of them.
            DrawJointLoads(tht, loaded, &m_vd3D, &m_vd2D, m_host.TyLeTaiTapTrung(), false, true, true, textTai);
            // Members of the plane, coloured like their 3D lines.
            for (const ThanhMatPhang& tm : thanh) {
                d2.setActiveLayer("Thanh");
                double u1, v1, u2, v2;
                chieu(p, m.MangNut[static_cast<size_t>(tm.a)], u1, v1);
                chieu(p, m.MangNut[static_cast<size_t>(tm.b)], u2, v2);
                u1 *= k, v1 *= k, u2 *= k, v2 *= k;
                if (u1 == u2 && v1 == v2) continue;
                cad::Entity& e = Lines(m_vd2D, u1, v1, u2, v2);
                e.label = std::to_string(m.MangThanh[static_cast<size_t>(tm.id)].Ten);
                if (auto it = mau3D.find(e.label); it != mau3D.end() && it->second) e.color = *it->second;
            }
            if (ZoomAll) {
                m_vd2D.viewCommand("VTOP");
                m_host.setNhinTuTren2D(true);
                m_vd2D.zoom("E");
                m_vd2D.zoom("S", 0.9);
            }
            CountSelectedFrames();
            if (p == Mp::XY) {
                if (HienThiDoHoaSan) {
                    DrawShell(m_vd2D, m_vd3D, true, false);
                    HienThiThongSoSan(cp);
                }
            } else {
                VeToanBoLienKetCung();
            }
            if (HienThiSoDo2D != eTheHienSoDo::eChuyenVi) {
                const CurrentPlane giu = Cp;
                Cp = cp;
                const std::string t = TieuDe2D();
                Cp = giu;
                m_vd2D.setCaption(t);
            }
        }
        // 8. Labels and results of every plane.
        ThayDoiHienThi2D(cp, false);
        const int tht = m_host.THTaiHienHanh();
        DrawAllFrameLoad(tht, true, &m_vd3D, &m_vd2D, m_host.TyLeTaiPhanBo(), false, true, true);
        // The labels wrote the load values before the loads were drawn with theirs: written once again, alone.
        if (HienThi() == eKieuHienThi::eGiaTriTaiTrong) HienThiGiaTriTaiTrong();
        DrawFrameForce(true, -1, &m_vd3D, &m_vd2D, false, true, true, HienThiNL);
        DrawJointForce(true, 0, &m_vd3D, &m_vd2D, false, true, true, HienThiNL);
        m_vd2D.repaint();
        m_vd3D.repaint();
        return kViewOk;
    } catch (const std::exception&) {
        return kViewFailed;
    }
}

void TDoHoa::EraseTextTsHienThi2D(bool XoaTrucKienTruc2d) {
    try {
        cad::Document& d = m_vd2D.document();
        if (XoaTrucKienTruc2d)
            xoaTheoLoc(d, {"VDLINE", "VDCIRCLE", "VDDIMENSION", "VDTEXT", "VDPOLYLINE", "VDRECT"},
                       {"Truc_kien_truc", "Dimension", "Hatch", "TextKT", "ThepCot", "ThepDam", "TenTam", "TenThanh",
                        "TenNut", "TenNhomDam", "TenNhomDamDD", "Cot", "KetQuaKhongKhop"});
        else
            xoaTheoLoc(d, {"VDTEXT", "VDLINE", "VDRECT"},
                       {"TenThanh", "TenNut", "TenTam", "ThepCot", "ThepDam", "TenNhomDam", "TenNhomDamDD", "Cot",
                        "KetQuaKhongKhop"});
    } catch (const std::exception&) {
    }
}

void TDoHoa::TangGiamChieuCaoText(double CaoChu) {
    try {
        cad::Document& d = m_vd2D.document();
        const double h = CaoChu * HS.HSmm;
        for (int i = 0; i < d.count(); ++i) {
            cad::Entity& e = d.item(i);
            // The axis grid's own texts (bubble names, level marks) keep the size of the grid they belong to.
            if (cad::sameName(e.layer, "Truc_kien_truc") || cad::sameName(e.layer, "TextKT") ||
                e.xdata.find(kKyHieuCaoDo))
                continue;
            if (cad::TextData* t = e.as<cad::TextData>()) t->height = h;
        }
        m_vd2D.repaint();
    } catch (const std::exception&) {
    }
}

} // namespace kp
