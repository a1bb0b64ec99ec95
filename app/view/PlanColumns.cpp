// Column sections on storey plans: each column standing on the storey drawn as its filled cross-section.

#include "app/project/io/ProjectTables.h"
#include "shared/util/ThongBao.h"
#include "shared/model/NameIndex.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "app/view/ViewHost.h"
#include "platform/ui/Notifier.h"

#include <cmath>
#include <exception>
#include <map>
#include <numbers>

namespace kp {

// Columns hidden by the display region ("K") are left out, like every other element the region hides.
std::vector<int> TDoHoa::CotTrenMatBang(int CposZ) const {
    const Model& m = m_project.model;
    std::vector<int> ds;
    const double k = HS.HSmm;
    if (!(k > 0)) return ds;
    const double tol = 1 / k;
    const double z = m.MangTang.at(static_cast<size_t>(CposZ)).ToaDo;
    const NameIndex nut(m.MangNut);
    std::vector<const T3DPoint*> dinh; // stop nodes of the columns rising from the level or passing through it
    auto nodes = [&](const TGraphLine& t, const T3DPoint*& a, const T3DPoint*& b) {
        const int i = nut(t.StartPoint), j = nut(t.StopPoint);
        if (i < 0 || j < 0) return false;
        a = &m.MangNut[static_cast<size_t>(i)];
        b = &m.MangNut[static_cast<size_t>(j)];
        return true;
    };
    // Columns rising from the level or passing through it.
    for (size_t i = 0; i < m.MangThanh.size(); ++i) {
        const TGraphLine& t = m.MangThanh[i];
        const T3DPoint *a, *b;
        if (t.Parallel != 3 || t.Show == 'K' || !nodes(t, a, b)) continue;
        if (a->z < z + tol && b->z > z - tol && std::fabs(b->z - z) >= tol) {
            ds.push_back(static_cast<int>(i));
            dinh.push_back(b);
        }
    }
    // Then one column for each further plan position of a stop node at or above the level. The positions
    // taken are kept in order of x, so that a column looks only at those within the distance along x: every
    // storey above the level brings as many columns as the plan holds.
    std::multimap<double, double> daCo; // x -> y of the stop nodes listed
    for (const T3DPoint* d : dinh) daCo.emplace(d->x, d->y);
    const auto coTai = [&daCo](const T3DPoint& b) {
        for (auto it = daCo.lower_bound(b.x - 0.002); it != daCo.end() && it->first < b.x + 0.002; ++it)
            if (std::fabs(it->first - b.x) < 0.001 && std::fabs(it->second - b.y) < 0.001) return true;
        return false;
    };
    for (size_t i = 0; i < m.MangThanh.size(); ++i) {
        const TGraphLine& t = m.MangThanh[i];
        const T3DPoint *a, *b;
        if (t.Parallel != 3 || t.Show == 'K' || !nodes(t, a, b) || !(b->z > z - tol)) continue;
        if (coTai(*b)) continue;
        ds.push_back(static_cast<int>(i));
        daCo.emplace(b->x, b->y);
    }
    return ds;
}

void TDoHoa::VeCot(const CurrentPlane& cp) {
    try {
        const Model& m = m_project.model;
        cad::Document& d = m_vd2D.document();
        d.setActiveLayer("Cot");
        ChieuCaoChu();
        const double k = HS.HSmm;
        const NameIndex nut(m.MangNut);
        for (int id : CotTrenMatBang(cp.CposZ)) {
            const TGraphLine& t = m.MangThanh[static_cast<size_t>(id)];
            const int a = nut(t.StartPoint);
            if (a < 0) continue;
            const T3DPoint& n = m.MangNut[static_cast<size_t>(a)];
            const double X = n.x * k, Y = n.y * k;
            double b = 0, h = 0;
            LayChieuRongChieuCao(t.TD, b, h);
            cad::Entity* e = nullptr;
            const int loai = LayLoaiTD(t.TD);
            if (loai == 1) {
                e = &d.addCircle({X, Y, 0}, h / 2);
            } else if (loai == 0) {
                // Turned by beta about the column's axis; a quarter turn exchanges the sides along X and Y.
                double g = std::fmod(t.beta, 360.0);
                if (g < 0) g += 360;
                if (g == 0 || g == 180)
                    e = &d.addRect({X - h / 2, Y - b / 2, 0}, h, b);
                else if (g == 90 || g == 270)
                    e = &d.addRect({X - b / 2, Y - h / 2, 0}, b, h);
                else {
                    const double r = g * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
                    e = &d.addRect({X + (-h / 2) * c - (-b / 2) * s, Y + (-h / 2) * s + (-b / 2) * c, 0}, h, b);
                    e->as<cad::RectData>()->rotation = r;
                }
            }
            if (!e) continue;
            e->label = std::to_string(t.Ten);
            e->color = t.select ? 3 : 5;
            e->fill.color = 3;
            e->fill.style = cad::FillStyle::Solid;
        }
    } catch (const std::exception&) {
        ui::notifier().error(kThongBao, "Có lỗi trong quá trình vẽ cột trên mặt bằng");
    }
}

} // namespace kp
