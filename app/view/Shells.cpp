// Slab panels in the views: giving panels a slab kind and section, drawing them in the plan and in 3D, and
// showing or hiding them all at once.

#include "app/project/io/ProjectTables.h"
#include "shared/util/ThongBao.h"
#include "shared/geometry/GeometryTests.h"
#include "shared/model/NameIndex.h"
#include "app/view/PlaneHelpers.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "platform/ui/Notifier.h"

#include <exception>

namespace kp {

using namespace view2d;

namespace {

// The panel lies on storey level z: its first corner node exists and lies within one millimetre of it.
bool tamCuaTang(const Model& m, const NameIndex& nut, const TShell& s, double z, double tol) {
    if (s.DinhSan.empty()) return false;
    const int a = nut(s.DinhSan.front());
    return a >= 0 && std::fabs(m.MangNut[static_cast<size_t>(a)].z - z) < tol;
}

} // namespace

void TDoHoa::AddShell(ViewControl&, ViewControl&, const KDiem& Diem1, const KDiem& Diem2, bool ve2d, bool,
                      int CheDoThem, int KieuSan, const std::string& TietDien) {
    if (!ve2d) return;
    Model& m = m_project.model;
    const double k = HS.HSmm;
    if (!(k > 0) || Cp.CposZ < 0 || Cp.CposZ >= static_cast<int>(m.MangTang.size())) return;
    const double z = m.MangTang[static_cast<size_t>(Cp.CposZ)].ToaDo;
    const NameIndex nut(m.MangNut);
    auto gan = [&](TShell& s) {
        s.kieusan = static_cast<std::uint8_t>(KieuSan);
        s.TD = TietDien;
        s.Show = 'C';
    };
    size_t i = 0;
    try {
        for (; i < m.MangTam.size(); ++i) {
            TShell& s = m.MangTam[i];
            if (!tamCuaTang(m, nut, s, z, 1 / k)) continue;
            if (CheDoThem == 1) {
                if (IsPtInPolygon(s.DinhOffSet, {Diem1.x, Diem1.y, 0, 0})) {
                    gan(s);
                    break;
                }
            } else if (CheDoThem == 2) {
                if (IsPolyInwindow(s.DinhOffSet, {Diem1.x, Diem1.y, 0, 0}, {Diem2.x, Diem2.y, 0, 0})) gan(s);
            } else if (CheDoThem == 3) {
                gan(s);
            }
        }
    } catch (const std::exception&) {
        if (CheDoThem != 3) throw;
        ui::notifier().warning(kThongBao, std::to_string(i));
    }
}

namespace {

constexpr int kMauToSan = 251; // fill of a slab panel: grey (80, 80, 80)

// Draws panel s by its kind into doc: z is the level of 3D points (none in 2D), tyLe the hatch scale.
void veTam(TDoHoa& dh, ViewControl& vd, const TShell& s, bool ve3D, double z, double tyLe) {
    const std::vector<KDiem>& p = s.DinhOffSet;
    cad::Document& d = vd.document();
    cad::Entity* e = nullptr;
    if (s.kieusan == 1) {
        std::vector<double> x, y, zz;
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            x.push_back(p[i].x);
            y.push_back(p[i].y);
            zz.push_back(z);
        }
        e = ve3D ? &dh.P_Lines(vd, x, y, zz) : dh.P_Lines(vd, x, y);
        if (!e) return;
        e->color = s.select ? 3 : 0;
        d.setLayer(*e, "Tam");
        // The outline is kept without its closing repeat: it is a closed figure, which is what lets it fill.
        if (auto* pl = e->as<cad::PolylineData>()) pl->closed = true;
        if (dh.ToMauSan && dh.CheDoDoHoaTam == eKieuDoHoaTam::eCheDoFill) {
            // A dark grey: the slab's labels and the steel texts stay readable over it on the black background.
            e->fill.style = cad::FillStyle::Solid;
            e->fill.color = kMauToSan;
        }
    } else if (s.kieusan == 2) {
        // A hatched wedge at the outline's first turning corner; an outline without one is not drawn.
        for (size_t k = 1; k + 1 < p.size(); ++k) {
            bool thangHang = false;
            const KDiem q = TimDiemQuaDuongPhanGiac(p[k - 1], p[k], p[k + 1], 500, thangHang);
            if (thangHang) continue;
            const KDiem* pts[] = {&p[k - 1], &p[k], &p[k + 1], &q, &p[k - 1]};
            std::vector<double> x, y, zz;
            for (const KDiem* a : pts) {
                x.push_back(a->x);
                y.push_back(a->y);
                zz.push_back(z);
            }
            e = ve3D ? &dh.P_Lines(vd, x, y, zz) : dh.P_Lines(vd, x, y);
            break;
        }
        if (!e) return;
        e->color = s.select ? 3 : 0;
        d.setLayer(*e, "Tam");
        if (auto* pl = e->as<cad::PolylineData>()) pl->closed = true;
        e->fill.style = cad::FillStyle::Pattern;
        e->fill.pattern = "ANSI31";
        e->fill.scale = tyLe;
    } else {
        return;
    }
    e->label = std::to_string(s.Ten);
}

void xoaDaGiacTam(cad::Document& d) {
    xoaTheoLoc(d, {"VDPOLYLINE"}, {"Tam"});
    xoaTheoLoc(d, {"VDPOLYLINE"}, {"An"});
}

bool duocVe(const TShell& s) { return s.kieusan != 3 && s.Show != 'K' && s.DinhOffSet.size() >= 3; }

} // namespace

void TDoHoa::DrawShell(ViewControl& Vdraw2D, ViewControl& Vdraw3D, bool ve2d, bool Ve3D) {
    const Model& m = m_project.model;
    const double k = HS.HSmm;
    if (!(k > 0)) return;
    if (ve2d && Cp.Plane == "XY" && Cp.CposZ >= 0 && Cp.CposZ < static_cast<int>(m.MangTang.size())) {
        // The 2D part always draws into the program's 2D view.
        cad::Document& d = m_vd2D.document();
        xoaDaGiacTam(d);
        const double z = m.MangTang[static_cast<size_t>(Cp.CposZ)].ToaDo;
        const NameIndex nut(m.MangNut);
        for (size_t i = m.MangTam.size(); i-- > 0;) {
            const TShell& s = m.MangTam[i];
            if (tamCuaTang(m, nut, s, z, 1 / k) && duocVe(s)) veTam(*this, m_vd2D, s, false, 0, 50);
        }
        m_vd2D.repaint();
    }
    if (Ve3D) {
        xoaDaGiacTam(Vdraw3D.document());
        for (size_t i = m.MangTam.size(); i-- > 0;) {
            const TShell& s = m.MangTam[i];
            if (duocVe(s)) veTam(*this, Vdraw3D, s, true, s.TamShell.z * k - 50, 250);
        }
        if (!HienThiDoHoaSan) ShowHideShell(false, Vdraw2D, Vdraw3D);
        Vdraw3D.repaint();
    }
}

void TDoHoa::ShowHideShell(bool ShowHideSan, ViewControl& Vdraw2D, ViewControl& Vdraw3D) {
    for (ViewControl* vd : {&Vdraw3D, &Vdraw2D}) {
        cad::Layer& an = vd->document().addLayer("An");
        an.color = 2;
        an.hidden = true;
    }
    const std::string tu = ShowHideSan ? "An" : "Tam", den = ShowHideSan ? "Tam" : "An";
    for (ViewControl* vd : {&Vdraw2D, &Vdraw3D}) {
        cad::Document& d = vd->document();
        cad::SelectionSet& set = d.selectionSet("FILTER1");
        d.fill(set, {{"VDPOLYLINE"}, {tu}, {}});
        for (int i = 0; i < set.count(); ++i)
            if (cad::Entity* e = d.find(set.item(i))) d.setLayer(*e, den);
    }
    Vdraw2D.repaint();
    Vdraw3D.repaint();
}

} // namespace kp
