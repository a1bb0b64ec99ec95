#pragma once
// Small frames in metres for the model-editing tests.

#include "shared/model/Model.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kp::input::test {

inline int themNut(Model& m, double x, double y, double z) {
    T3DPoint p;
    p.Ten = ++m.TenNutLonNhat;
    p.x = x;
    p.y = y;
    p.z = z;
    p.TT.assign(m.DsTruongHopTai.size(), {});
    p.CV.assign(m.DsTruongHopTai.size(), {});
    m.MangNut.push_back(p);
    return p.Ten;
}

inline int themThanh(Model& m, int a, int b, int parallel) {
    TGraphLine t;
    t.Ten = ++m.DemThanh;
    t.StartPoint = a;
    t.StopPoint = b;
    t.Parallel = static_cast<std::uint8_t>(parallel);
    t.TD = "D22x30";
    t.SoMC = 3;
    t.TT.assign(m.DsTruongHopTai.size(), {});
    m.MangThanh.push_back(t);
    return t.Ten;
}

inline const T3DPoint* nut(const Model& m, int ten) {
    for (const T3DPoint& p : m.MangNut)
        if (p.Ten == ten) return &p;
    return nullptr;
}

inline TGraphLine* thanh(Model& m, int ten) {
    for (TGraphLine& t : m.MangThanh)
        if (t.Ten == ten) return &t;
    return nullptr;
}

inline int demNutTai(const Model& m, double z) {
    return static_cast<int>(std::count_if(m.MangNut.begin(), m.MangNut.end(),
                                          [z](const T3DPoint& p) { return std::abs(p.z - z) < 1e-6; }));
}

// A one-bay by one-bay frame (x 0 and 6, y 0 and 4) with storey levels `cao` (the first the base):
// four nodes per level, columns between levels, beams along X and Y on every level above the base and a
// slab panel over each of those levels. One load case.
inline Model khungMau(const std::vector<double>& cao) {
    Model m;
    m.DsTruongHopTai.resize(1);
    std::vector<std::vector<int>> tang;
    for (std::size_t k = 0; k < cao.size(); ++k) {
        KTang s;
        s.ID = static_cast<int>(k) + 1;
        s.TenTang = k == 0 ? "Base" : "Tầng " + std::to_string(k);
        s.ToaDo = cao[k];
        s.ChieuCao = k == 0 ? 0 : cao[k] - cao[k - 1];
        s.HienThi = true;
        s.TrucChinh = true;
        m.MangTang.push_back(s);
        tang.push_back({themNut(m, 0, 0, cao[k]), themNut(m, 6, 0, cao[k]), themNut(m, 6, 4, cao[k]),
                        themNut(m, 0, 4, cao[k])});
    }
    for (std::size_t k = 1; k < cao.size(); ++k) {
        for (int c = 0; c < 4; ++c) themThanh(m, tang[k - 1][c], tang[k][c], 3);
        themThanh(m, tang[k][0], tang[k][1], 1);
        themThanh(m, tang[k][3], tang[k][2], 1);
        themThanh(m, tang[k][0], tang[k][3], 2);
        themThanh(m, tang[k][1], tang[k][2], 2);
        TShell s;
        s.Ten = ++m.DemTam;
        s.DinhSan = tang[k];
        s.DinhOffSet = {{0, 0, 0}, {6000, 0, 0}, {6000, 4000, 0}, {0, 4000, 0}};
        s.TamShell = {3000, 2000, cao[k]};
        s.TT_S.resize(1);
        m.MangTam.push_back(s);
    }
    return m;
}

} // namespace kp::input::test
