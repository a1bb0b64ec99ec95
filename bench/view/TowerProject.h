#pragma once
// The building of the view benchmarks: 11 x 11 columns at 6 m in both directions over 30 storeys of 3.5 m
// (3751 nodes, 3630 columns, 6600 beams: 10230 members; 3000 slab panels), HSmm 1000.

#include "app/project/io/ProjectTables.h"

#include <cstdint>
#include <string>

namespace kp::bench {

constexpr int SoTruc = 11;   // axes in each direction
constexpr int SoTang = 30;   // storeys above the base level
constexpr double Nhip = 6.0; // bay, m
constexpr double Cao = 3.5;  // storey height, m

inline ProjectTables toaNha() {
    ProjectTables p;
    p.HS.HSmm = 1000;
    p.CongTrinh.CaoChu = 0.25;
    p.CongTrinh.DVGocDai = p.CongTrinh.DVMoiDai = "m";
    p.CongTrinh.DVGocLuc = p.CongTrinh.DVMoiLuc = "Ton";
    Model& m = p.model;
    auto truc = [](int i, char c) {
        KTrucKT t;
        t.ID = i + 1;
        t.ToaDo = i * Nhip;
        t.TrucChinh = t.HienThi = true;
        t.TenKT = c == 'X' ? std::to_string(i + 1) : std::string(1, static_cast<char>('A' + i));
        t.Mau = 8;
        return t;
    };
    for (int i = 0; i < SoTruc; ++i) {
        m.MangTrucX.push_back(truc(i, 'X'));
        m.MangTrucY.push_back(truc(i, 'Y'));
    }
    for (int k = 0; k <= SoTang; ++k) {
        KTang t;
        t.ID = k + 1;
        t.ToaDo = k * Cao;
        t.TrucChinh = t.HienThi = true;
        m.MangTang.push_back(t);
    }
    auto ten = [](int i, int j, int k) { return k * SoTruc * SoTruc + j * SoTruc + i + 1; };
    for (int k = 0; k <= SoTang; ++k)
        for (int j = 0; j < SoTruc; ++j)
            for (int i = 0; i < SoTruc; ++i) {
                T3DPoint n;
                n.Ten = ten(i, j, k);
                n.x = i * Nhip;
                n.y = j * Nhip;
                n.z = k * Cao;
                if (k == 0) n.DKB = "111111";
                m.MangNut.push_back(n);
            }
    auto thanh = [&](int a, int b, std::uint8_t dir) {
        TGraphLine t;
        t.Ten = static_cast<int>(m.MangThanh.size()) + 1;
        t.StartPoint = a;
        t.StopPoint = b;
        t.Parallel = dir;
        m.MangThanh.push_back(t);
    };
    for (int k = 1; k <= SoTang; ++k)
        for (int j = 0; j < SoTruc; ++j)
            for (int i = 0; i < SoTruc; ++i) {
                thanh(ten(i, j, k - 1), ten(i, j, k), 3);
                if (i + 1 < SoTruc) thanh(ten(i, j, k), ten(i + 1, j, k), 1);
                if (j + 1 < SoTruc) thanh(ten(i, j, k), ten(i, j + 1, k), 2);
            }
    for (int k = 1; k <= SoTang; ++k)
        for (int j = 0; j + 1 < SoTruc; ++j)
            for (int i = 0; i + 1 < SoTruc; ++i) {
                TShell s;
                s.Ten = static_cast<int>(m.MangTam.size()) + 1;
                s.DinhSan = {ten(i, j, k), ten(i + 1, j, k), ten(i + 1, j + 1, k), ten(i, j + 1, k), ten(i, j, k)};
                s.kieusan = 1;
                m.MangTam.push_back(s);
            }
    return p;
}

} // namespace kp::bench
