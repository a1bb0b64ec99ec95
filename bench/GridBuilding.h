#pragma once
// The parts of a generated regular building that the benchmarks share: storeys with a square grid of nodes
// (fixed at the ground level), members placed at the middle of their ends, and the column and beam sections
// "C40x40" and "D30x60" of concrete "BTB20" with their design kinds "COT1" and "DAM1".

#include "shared/model/Model.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kp::bench {

// A building of `soTang` storeys of `cao` m over a grid of `luoi` x `luoi` nodes `buoc` m apart.
struct LuoiNha {
    int luoi;
    int soTang;
    double buoc;
    double cao;

    // The node (i, j) of level k (0 = the ground), numbered from 1, i fastest.
    constexpr int tenNut(int i, int j, int k) const { return 1 + i + luoi * (j + luoi * k); }
};

// Adds the levels 0 to soTang ("Tầng k") and every level's nodes, those of the ground level fixed ("111111").
inline void themTangVaNut(Model& m, const LuoiNha& g) {
    for (int k = 0; k <= g.soTang; ++k) {
        KTang t;
        t.TenTang = "Tầng " + std::to_string(k);
        t.ToaDo = g.cao * k;
        t.ChieuCao = g.cao;
        m.MangTang.push_back(t);
        for (int j = 0; j < g.luoi; ++j) {
            for (int i = 0; i < g.luoi; ++i) {
                T3DPoint n;
                n.Ten = g.tenNut(i, j, k);
                n.x = g.buoc * i;
                n.y = g.buoc * j;
                n.z = g.cao * k;
                if (k == 0) n.DKB = "111111";
                m.MangNut.push_back(n);
            }
        }
    }
}

// Adds the member from node `a` to node `b` (nodes named by their place in MangNut, from 1) with section
// `td`, numbered after the last one and placed at the middle of its ends; returns it for the caller's details.
inline TGraphLine& themThanh(Model& m, int a, int b, std::uint8_t parallel, const std::string& td) {
    TGraphLine t;
    t.Ten = static_cast<int>(m.MangThanh.size()) + 1;
    t.StartPoint = a;
    t.StopPoint = b;
    t.Parallel = parallel;
    const T3DPoint& s = m.MangNut[static_cast<std::size_t>(a - 1)];
    const T3DPoint& e = m.MangNut[static_cast<std::size_t>(b - 1)];
    t.xm = (s.x + e.x) / 2;
    t.ym = (s.y + e.y) / 2;
    t.zm = (s.z + e.z) / 2;
    t.TD = td;
    m.MangThanh.push_back(t);
    return m.MangThanh.back();
}

// Adds storey by storey the columns ("C40x40", parallel 3) from every node to the one above, then the floor's
// beams ("D30x60"), along X (parallel 1) from node (i, j) and along Y (parallel 2) from node (j, i) in turn.
// `chiTiet` gets each new member with the loops' i and j and the storey k (from 0), for its details.
inline void themCotVaDam(Model& m, const LuoiNha& g, const std::function<void(TGraphLine&, int, int, int)>& chiTiet) {
    for (int k = 0; k < g.soTang; ++k) {
        for (int j = 0; j < g.luoi; ++j) {
            for (int i = 0; i < g.luoi; ++i)
                chiTiet(themThanh(m, g.tenNut(i, j, k), g.tenNut(i, j, k + 1), 3, "C40x40"), i, j, k);
        }
        for (int j = 0; j < g.luoi; ++j) {
            for (int i = 0; i + 1 < g.luoi; ++i) {
                chiTiet(themThanh(m, g.tenNut(i, j, k + 1), g.tenNut(i + 1, j, k + 1), 1, "D30x60"), i, j, k);
                chiTiet(themThanh(m, g.tenNut(j, i, k + 1), g.tenNut(j, i + 1, k + 1), 2, "D30x60"), i, j, k);
            }
        }
    }
}

// Sets the concrete "BTB20", the sections "C40x40" (columns, design kind "COT1") and "D30x60" (beams,
// "DAM1") and the two design kinds.
inline void datVatLieuVaTietDien(Model& m) {
    TVatLieu vl;
    vl.TenVatLieu = "BTB20";
    vl.E = 2750000;
    m.DsVatLieu.push_back(vl);
    TTietDien c;
    c.TenTietDien = "C40x40";
    c.LoaiVatLieu = "BTB20";
    c.Kieuthietke = "COT1";
    c.Chieurong = c.Chieucao = 0.4;
    TTietDien d = c;
    d.TenTietDien = "D30x60";
    d.Kieuthietke = "DAM1";
    d.Chieurong = 0.3;
    d.Chieucao = 0.6;
    m.DsTietDien = {c, d};
    TKieuThietKe dam;
    dam.TenTK = "DAM1";
    dam.KieuTK = "DAM";
    TKieuThietKe cot = dam;
    cot.TenTK = "COT1";
    cot.KieuTK = "COT";
    m.DsKieuThietKe = {dam, cot};
}

} // namespace kp::bench
