// Labels of the 2D view beside the member labels: load values, slab panel labels and footing labels.

#include "app/project/io/ProjectTables.h"
#include "shared/model/NameIndex.h"
#include "app/view/PlaneHelpers.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "app/view/ViewHost.h"
#include "shared/model/TenGiongNhau.h"

namespace kp {

using namespace view2d;

// Brings the load values in line with the current display mode, and does nothing unless the 2D
// view shows the load diagram. Both branches clear first, so switching away from load values also
// removes the ones written earlier.
void TDoHoa::HienThiGiaTriTaiTrong() {
    if (HienThiSoDo2D != eTheHienSoDo::eTaiTrong) return;
    const int tht = m_host.THTaiHienHanh();
    if (HienThi() == eKieuHienThi::eGiaTriTaiTrong) {
        // The values already written go first, so that each load's value stands once however often asked.
        XoaToanBoTaiTrongNew(&m_vd3D, &m_vd2D, false, true, false, true);
        DrawJointLoad(tht, -1, &m_vd3D, &m_vd2D, m_host.TyLeTaiTapTrung(), false, true, false, true);
        DrawAllFrameLoad(tht, true, &m_vd3D, &m_vd2D, m_host.TyLeTaiPhanBo(), false, true, false);
    } else {
        XoaToanBoTaiTrongNew(&m_vd3D, &m_vd2D, false, true, false, true);
    }
}

// Rewrites the labels of the current storey's panels: the old texts on layer TenTam go, then each
// visible panel of kind 1 gets one. Outside the XY plane, or with slab graphics off, existing
// labels stay and the view is only repainted.
int TDoHoa::HienThiThongSoSan(const CurrentPlane& cp) {
    if (cp.Plane == "XY" && HienThiDoHoaSan) {
        const Model& m = m_project.model;
        const double th = ChieuCaoChu();
        cad::Document& d = m_vd2D.document();
        xoaTheoLoc(d, {"VDTEXT"}, {"TenTam"});
        d.setActiveLayer("TenTam");
        const double k = HS.HSmm;
        // cp.CposZ must be a valid storey index: at() throws otherwise, and by then the old labels
        // are already gone.
        const double z = m.MangTang.at(static_cast<size_t>(cp.CposZ)).ToaDo;
        const NameIndex nut(m.MangNut);
        const int tht = m_host.THTaiHienHanh();
        for (const TShell& s : m.MangTam) {
            if (s.DinhSan.empty()) continue;
            const int a = nut(s.DinhSan.front());
            // 1 / k is one drawing unit in project length. With k = 1000 and a storey at 3.6, a
            // first corner at 3.6004 belongs to it and one at 3.602 does not.
            if (a < 0 || !(std::fabs(m.MangNut[static_cast<size_t>(a)].z - z) < 1 / k)) continue;
            if (s.kieusan != 1 || s.Show == 'K') continue;
            std::string text;
            switch (HienThiTam) {
            case eKieuHienThiTam::eTenTam: text = std::to_string(s.Ten); break;
            case eKieuHienThiTam::eTietDienTam: text = s.TD; break;
            case eKieuHienThiTam::eTaiTam:
                // A load case this panel has no entry for leaves the text empty, so the panel gets
                // no label.
                if (tht >= 0 && tht < static_cast<int>(s.TT_S.size())) {
                    // The sign is turned for display, so a stored fz of -2.5 is written from 2.5.
                    // Zero is tested on the finished text, which also drops a value that only
                    // formats to "0".
                    text = soNganNhat(-s.TT_S[static_cast<size_t>(tht)].fz);
                    if (text == "0") text.clear();
                }
                break;
            default: break;
            }
            if (text.empty()) continue;
            // The panel centre's x and y are already in drawing units, unlike its z, so they are
            // not multiplied by k.
            cad::Entity& e = AddText(m_vd2D, text, s.TamShell.x, s.TamShell.y, th);
            cad::TextData* t = e.as<cad::TextData>();
            t->rotation = 0;
            t->hAlign = cad::TextHAlign::Center;
        }
    }
    m_vd2D.repaint();
    return kViewOk;
}

// Ground columns of the footings, one entry per placement (shared with the footing drawing).
std::vector<std::pair<int, int>> view2d::cotChanMong(const ProjectTables& pt, double k) {
    const Model& m = pt.model;
    // Entry f belongs to placement f, so callers can index both lists alike; {-1, -1} means no
    // ground column was found.
    std::vector<std::pair<int, int>> out(pt.foundations.DsMangMongDon_Coc.size(), {-1, -1});
    if (m.MangTang.empty() || !(k > 0)) return out;
    const double tol = 1 / k;
    const double z0 = m.MangTang.front().ToaDo;
    const NameIndex nut(m.MangNut);
    std::vector<std::pair<int, int>> cot; // ground columns: member, start node
    for (size_t i = 0; i < m.MangThanh.size(); ++i) {
        const TGraphLine& t = m.MangThanh[i];
        if (t.Parallel != 3) continue;
        const int a = nut(t.StartPoint), b = nut(t.StopPoint);
        if (a < 0 || b < 0) continue;
        // The start node must be the lower one. With z0 = 0 and tol = 0.001, a column from 0 to
        // 3.6 counts, while one from -1.5 to 0 does not.
        if (m.MangNut[static_cast<size_t>(a)].z < z0 + tol && m.MangNut[static_cast<size_t>(b)].z >= z0 + tol)
            cot.emplace_back(static_cast<int>(i), a);
    }
    for (size_t f = 0; f < out.size(); ++f) {
        const TMangMongDon_Coc& mg = pt.foundations.DsMangMongDon_Coc[f];
        for (const auto& [thanh, a] : cot) {
            const T3DPoint& n = m.MangNut[static_cast<size_t>(a)];
            // Compared in project units; where several columns match, the first in member order
            // wins.
            if (std::fabs(n.x - mg.ToaDoX) <= tol && std::fabs(n.y - mg.ToaDoY) <= tol) {
                out[f] = {thanh, a};
                break;
            }
        }
    }
    return out;
}

void TDoHoa::VeLaiTenMong() {
    if (Cp.Plane != "XY") return;
    const double th = ChieuCaoChu();
    cad::Document& d = m_vd2D.document();
    // All five layers are cleared, since the previous drawing may have used the other naming mode.
    xoaTheoLoc(d, {"VDTEXT"}, {"aTextTenMong", "aTextKieuMong", "aTextTenNhom", "aTextNhomDD", "aTextNenDat"});
    const double k = HS.HSmm;
    const auto cot = cotChanMong(m_project, k);
    const bool theoNhom = HienThi() == eKieuHienThi::eTenNhom;
    auto viet = [&](const std::string& layer, const std::string& text, double x, double y) {
        d.setActiveLayer(layer);
        if (text.empty()) return;
        cad::Entity& e = AddText(m_vd2D, text, x, y, th);
        e.as<cad::TextData>()->hAlign = cad::TextHAlign::Center;
    };
    for (size_t f = 0; f < cot.size(); ++f) {
        if (cot[f].first < 0) continue;
        const TMangMongDon_Coc& mg = m_project.foundations.DsMangMongDon_Coc[f];
        const double X = mg.ToaDoX * k, Y = mg.ToaDoY * k;
        double b = 0, h = 0;
        LayChieuRongChieuCao(m_project.model.MangThanh[static_cast<size_t>(cot[f].first)].TD, b, h);
        const double mY = (b + 400) / 2;
        // A footing with this group name is labelled with its own name even in group mode.
        if (theoNhom && mg.TenNhom != "@CHUADATTEN") {
            std::string layer = "aTextTenNhom";
            for (const TNhomMongDon_Coc& g : m_project.groups.DsNhomMong)
                if (TenGiongNhau(g.Ten, mg.TenNhom) && TenGiongNhau(g.DaiDien, mg.TenMong)) {
                    layer = "aTextNhomDD";
                    break;
                }
            viet(layer, mg.TenNhom, X, Y + mY + 2 * th);
        } else {
            viet("aTextTenMong", mg.TenMong, X, Y + mY + 2 * th);
        }
        // With b = 300, mY is 350; at a text height of 200 the name stands at Y + 750, this line
        // at Y + 450 and the last at Y - 750.
        viet("aTextKieuMong", mg.KieuMong, X, Y + mY + 0.5 * th);
        viet("aTextNenDat", mg.NenDatM, X, Y - mY - 2 * th);
    }
    m_vd2D.repaint();
}

} // namespace kp
