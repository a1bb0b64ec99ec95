#include "shared/model/GanParallelVaTinhTrungDiem.h"

#include "shared/geometry/Tolerance.h"
#include "shared/model/DaoDauThanh.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace kp {

bool LaCot(const T3DPoint& dau, const T3DPoint& cuoi, double HSmm) {
    const double m = (HSmm > 0 ? HSmm : 1) / 1000.0;
    return LaThanhDung(dau, cuoi, HSmm > 0 ? HSmm : 1) &&
           std::fabs(cuoi.z * m - dau.z * m) > geometry::verticalTolerance + geometry::conversionSlack;
}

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
        t.Parallel = LaCot(s, e, HSmm) ? 3 : (dy && dz) ? 1 : (dx && dz) ? 2 : 0;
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

std::vector<ThanhCotKhongDung> ThanhThietKeCotKhongDung(const Model& model, double HSmm) {
    const double k = HSmm > 0 ? HSmm : 1;
    std::vector<ThanhCotKhongDung> out;
    for (const TGraphLine& t : model.MangThanh) {
        const int td = model.LayIDTietDien(t.TD);
        if (td < 0)
            continue;
        const int tk = model.LayIDThietKe(model.DsTietDien[static_cast<std::size_t>(td)].Kieuthietke);
        if (tk < 0 || model.DsKieuThietKe[static_cast<std::size_t>(tk)].KieuTK == "DAM")
            continue;
        const int a = model.LayTTNut(t.StartPoint);
        const int b = model.LayTTNut(t.StopPoint);
        if (a < 0 || b < 0)
            continue;
        const T3DPoint& s = model.MangNut[static_cast<std::size_t>(a)];
        const T3DPoint& e = model.MangNut[static_cast<std::size_t>(b)];
        if (LaCot(s, e, k))
            continue;
        out.push_back({t.Ten, std::hypot(e.x * k - s.x * k, e.y * k - s.y * k)});
    }
    return out;
}

namespace {

// A lean in millimetres as printed beside the limit it passes: to a tenth, or to as many more decimals as it
// takes for the figure to lie past the limit as the lean does (10.04 prints "10.04", never "10.0").
std::string soLechMm(double mm) {
    const double gioiHan = geometry::verticalTolerance * 1000;
    char s[32];
    for (int thapPhan = 1; thapPhan <= 6; ++thapPhan) {
        std::snprintf(s, sizeof s, "%.*f", thapPhan, mm);
        if (!(mm > gioiHan) || std::strtod(s, nullptr) > gioiHan)
            break;
    }
    return s;
}

} // namespace

std::string ThongBaoCotKhongVe(const std::vector<ThanhCotKhongDung>& ds) {
    if (ds.empty())
        return {};
    std::string danhSach;
    for (const ThanhCotKhongDung& t : ds)
        danhSach += (danhSach.empty() ? "" : ", ") + std::to_string(t.Ten) + " (lệch " + soLechMm(t.LechMm) + " mm)";
    return "Các thanh sau được thiết kế như cột nhưng không có trên bản vẽ cột và bảng thống kê thép cột, vì hai "
           "đầu thanh lệch nhau quá 10 mm trên mặt bằng (thanh xiên): " +
           danhSach;
}

} // namespace kp
