// Naming a whole frame from its axes and rebuilding its basic groups: 30 by 10 bays over 10 storeys,
// 31 x 11 x 11 = 3751 nodes, 3410 columns and 6400 beams (9810 members). Goal: under 50 ms for the naming
// and both rebuilds together.

#include "shared/naming/DanhTenTuDong.h"
#include "app/project/io/Groups.h"
#include "app/project/io/ProjectReader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kp;

constexpr int NhipX = 30;     // bays along X
constexpr int NhipY = 10;     // bays along Y
constexpr int SoTang = 10;    // storeys
constexpr double BuocX = 6;   // m
constexpr double BuocY = 5;   // m
constexpr double Cao = 3.6;   // storey height, m
constexpr double HSmm = 1000; // a model in metres

int tenNut(int i, int j, int k) {
    return 1 + i + (NhipX + 1) * (j + (NhipY + 1) * k);
}

Model khung() {
    Model m;
    for (int i = 0; i <= NhipX; ++i) {
        KTrucKT t;
        t.TenKT = std::to_string(i + 1);
        t.ToaDo = BuocX * i;
        m.MangTrucX.push_back(t);
    }
    for (int j = 0; j <= NhipY; ++j) {
        KTrucKT t;
        t.TenKT = std::string(1, static_cast<char>('A' + j));
        t.ToaDo = BuocY * j;
        m.MangTrucY.push_back(t);
    }
    for (int k = 0; k <= SoTang; ++k) {
        KTang t;
        t.ToaDo = Cao * k;
        m.MangTang.push_back(t);
        for (int j = 0; j <= NhipY; ++j) {
            for (int i = 0; i <= NhipX; ++i) {
                T3DPoint n;
                n.Ten = tenNut(i, j, k);
                n.x = BuocX * i;
                n.y = BuocY * j;
                n.z = Cao * k;
                m.MangNut.push_back(n);
            }
        }
    }
    auto them = [&](int a, int b) {
        TGraphLine t;
        t.Ten = static_cast<int>(m.MangThanh.size()) + 1;
        t.StartPoint = a;
        t.StopPoint = b;
        m.MangThanh.push_back(t);
    };
    for (int k = 0; k < SoTang; ++k) {
        for (int j = 0; j <= NhipY; ++j) {
            for (int i = 0; i <= NhipX; ++i) {
                them(tenNut(i, j, k), tenNut(i, j, k + 1));
            }
        }
    }
    for (int k = 1; k <= SoTang; ++k) {
        for (int j = 0; j <= NhipY; ++j) {
            for (int i = 0; i < NhipX; ++i) {
                them(tenNut(i, j, k), tenNut(i + 1, j, k));
            }
        }
        for (int i = 0; i <= NhipX; ++i) {
            for (int j = 0; j < NhipY; ++j) {
                them(tenNut(i, j, k), tenNut(i, j + 1, k));
            }
        }
    }
    GanParallelVaTinhTrungDiem(m, -1, HSmm);
    return m;
}

void BM_NamingAndBasicGroups(benchmark::State& state) {
    const Model mau = khung();
    for (auto _ : state) {
        state.PauseTiming();
        Model m = mau;
        GroupLists g;
        state.ResumeTiming();
        DanhTenTuDong(m, 0, true, HSmm);
        LayNhomDamCoBan(m, g, false);
        LayNhomCotCoBan(m, g);
        benchmark::DoNotOptimize(g.DsNhomDam.data());
    }
    state.counters["members"] = static_cast<double>(mau.MangThanh.size());
    state.counters["nodes"] = static_cast<double>(mau.MangNut.size());
}
BENCHMARK(BM_NamingAndBasicGroups)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
