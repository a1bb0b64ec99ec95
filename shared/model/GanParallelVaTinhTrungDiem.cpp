#include "shared/model/GanParallelVaTinhTrungDiem.h"

#include "shared/model/DaoDauThanh.h"

#include <cmath>
#include <unordered_map>

namespace kp {

void GanParallelVaTinhTrungDiem(Model& model, int IDThanh, double HSmm) {
    GanParallelVaTinhTrungDiem(model, IDThanh, HSmm, nullptr);
}

void GanParallelVaTinhTrungDiem(Model& model, int IDThanh, double HSmm, const ThongSoThanhMoi* MacDinh) {
    if (IDThanh >= static_cast<int>(model.MangThanh.size())) return;
    const double H = 10 / (HSmm > 0 ? HSmm : 1);
    const bool coTietDien = MacDinh && model.LayIDTietDien(MacDinh->TietDienThanhMoi) >= 0;
    const double maLech = coTietDien ? -2 : -1;

    auto gan = [&](TGraphLine& t, int a, int b) {
        if (a < 0 || b < 0) return; // a member naming a missing node has no position
        const T3DPoint& s = model.MangNut[static_cast<std::size_t>(a)];
        const T3DPoint& e = model.MangNut[static_cast<std::size_t>(b)];
        const bool dx = std::fabs(s.x - e.x) <= H;
        const bool dy = std::fabs(s.y - e.y) <= H;
        const bool dz = std::fabs(s.z - e.z) <= H;
        // A column is what the analysis takes as vertical: ends within 10 mm straight across in plan.
        t.Parallel = (dy && dz) ? 1 : (dx && dz) ? 2 : LaThanhDung(s, e, HSmm > 0 ? HSmm : 1) ? 3 : 0;
        if (MacDinh) {
            t.TD = MacDinh->TietDienThanhMoi;
            t.SoMC = MacDinh->SoMatCatThanhMoi;
            t.LechTKTB = maLech;
            t.CanMatDam = t.Parallel == 3 ? maLech : 0;
        }
        t.xm = (s.x + e.x) / 2;
        t.ym = (s.y + e.y) / 2;
        t.zm = (s.z + e.z) / 2;
    };

    if (IDThanh >= 0) {
        TGraphLine& t = model.MangThanh[static_cast<std::size_t>(IDThanh)];
        gan(t, model.LayTTNut(t.StartPoint), model.LayTTNut(t.StopPoint));
        return;
    }
    // Node positions by name; the first node of a name counts, as a search from the start finds it.
    std::unordered_map<int, int> viTri;
    viTri.reserve(model.MangNut.size());
    for (std::size_t i = 0; i < model.MangNut.size(); ++i) viTri.emplace(model.MangNut[i].Ten, static_cast<int>(i));
    auto tim = [&](int ten) {
        const auto it = viTri.find(ten);
        return it == viTri.end() ? -1 : it->second;
    };
    for (TGraphLine& t : model.MangThanh) gan(t, tim(t.StartPoint), tim(t.StopPoint));
}

} // namespace kp
