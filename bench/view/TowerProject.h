#pragma once
// The generated buildings of the benchmarks: columns on a rectangular grid of axes over storeys, beams
// along both directions at every level above the base, a slab panel in every bay above the base, HSmm
// 1000. The default is the building of the view benchmarks: 11 x 11 columns at 6 m in both directions
// over 30 storeys of 3.5 m (3751 nodes, 3630 columns, 6600 beams: 10230 members; 3000 slab panels).

#include "app/project/io/ProjectTables.h"

#include <cstdint>
#include <string>

namespace kp::bench {

constexpr int SoTruc = 11;   // axes in each direction
constexpr int SoTang = 30;   // storeys above the base level
constexpr double Nhip = 6.0; // bay, m
constexpr double Cao = 3.5;  // storey height, m

struct KichThuocNha {
    int trucX = SoTruc, trucY = SoTruc; // axes along X and along Y
    int tang = SoTang;                  // storeys above the base level
    double nhipX = Nhip, nhipY = Nhip;  // bays, m
    double cao = Cao;                   // storey height, m
    bool thanh = true;                  // columns and beams
    bool san = true;                    // slab panels (with the members)
    bool ngamChan = true;               // base nodes fixed
};

inline ProjectTables toaNha(const KichThuocNha& k = {}) {
    ProjectTables p;
    p.HS.HSmm = 1000;
    p.CongTrinh.CaoChu = 0.25;
    p.CongTrinh.DVGocDai = p.CongTrinh.DVMoiDai = "m";
    p.CongTrinh.DVGocLuc = p.CongTrinh.DVMoiLuc = "Ton";
    Model& m = p.model;
    auto truc = [](int i, double nhip, char c) {
        KTrucKT t;
        t.ID = i + 1;
        t.ToaDo = i * nhip;
        t.TrucChinh = t.HienThi = true;
        t.TenKT = c == 'X' ? std::to_string(i + 1) : std::string(1, static_cast<char>('A' + i % 26));
        t.Mau = 8;
        return t;
    };
    for (int i = 0; i < k.trucX; ++i) m.MangTrucX.push_back(truc(i, k.nhipX, 'X'));
    for (int j = 0; j < k.trucY; ++j) m.MangTrucY.push_back(truc(j, k.nhipY, 'Y'));
    for (int z = 0; z <= k.tang; ++z) {
        KTang t;
        t.ID = z + 1;
        t.ToaDo = z * k.cao;
        t.TrucChinh = t.HienThi = true;
        m.MangTang.push_back(t);
    }
    auto ten = [&k](int i, int j, int z) { return z * k.trucX * k.trucY + j * k.trucX + i + 1; };
    for (int z = 0; z <= k.tang; ++z)
        for (int j = 0; j < k.trucY; ++j)
            for (int i = 0; i < k.trucX; ++i) {
                T3DPoint n;
                n.Ten = ten(i, j, z);
                n.x = i * k.nhipX;
                n.y = j * k.nhipY;
                n.z = z * k.cao;
                if (z == 0 && k.ngamChan) n.DKB = "111111";
                m.MangNut.push_back(n);
            }
    if (!k.thanh) return p;
    auto thanh = [&](int a, int b, std::uint8_t dir) {
        TGraphLine t;
        t.Ten = static_cast<int>(m.MangThanh.size()) + 1;
        t.StartPoint = a;
        t.StopPoint = b;
        t.Parallel = dir;
        m.MangThanh.push_back(t);
    };
    for (int z = 1; z <= k.tang; ++z)
        for (int j = 0; j < k.trucY; ++j)
            for (int i = 0; i < k.trucX; ++i) {
                thanh(ten(i, j, z - 1), ten(i, j, z), 3);
                if (i + 1 < k.trucX) thanh(ten(i, j, z), ten(i + 1, j, z), 1);
                if (j + 1 < k.trucY) thanh(ten(i, j, z), ten(i, j + 1, z), 2);
            }
    if (!k.san) return p;
    for (int z = 1; z <= k.tang; ++z)
        for (int j = 0; j + 1 < k.trucY; ++j)
            for (int i = 0; i + 1 < k.trucX; ++i) {
                TShell s;
                s.Ten = static_cast<int>(m.MangTam.size()) + 1;
                s.DinhSan = {ten(i, j, z), ten(i + 1, j, z), ten(i + 1, j + 1, z), ten(i, j + 1, z), ten(i, j, z)};
                s.kieusan = 1;
                m.MangTam.push_back(s);
            }
    return p;
}

} // namespace kp::bench
