// Naming a whole frame from its axes and rebuilding its basic groups: 30 by 10 bays over 10 storeys,
// 31 x 11 x 11 = 3751 nodes, 3410 columns and 6400 beams (9810 members). Goal: under 50 ms for the naming
// and both rebuilds together.

#include "shared/naming/DanhTenTuDong.h"
#include "app/project/io/Groups.h"
#include "app/project/io/ProjectReader.h"

#include <benchmark/benchmark.h>

#include <cmath>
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

// A frame turned by 30 degrees, so that every beam lies along neither axis and is chained into "DX k"
// beams: 20 x 20 bays, `levels` levels (441 nodes a level; 454 levels give 200,214 nodes). Every storey
// repeats the plan, so the beams' midpoints come in equal groups, as in drawn buildings.
Model khungXoay(int levels) {
    constexpr int N = 20;
    const double a = 30.0 * 3.14159265358979323846 / 180.0;
    Model m;
    auto ten = [](int i, int j, int k) { return 1 + i + (N + 1) * (j + (N + 1) * k); };
    for (int k = 0; k < levels; ++k) {
        KTang t;
        t.ToaDo = Cao * k;
        m.MangTang.push_back(t);
        for (int j = 0; j <= N; ++j) {
            for (int i = 0; i <= N; ++i) {
                T3DPoint n;
                n.Ten = ten(i, j, k);
                n.x = std::round((BuocX * i * std::cos(a) - BuocY * j * std::sin(a)) * 1000.0) / 1000.0;
                n.y = std::round((BuocX * i * std::sin(a) + BuocY * j * std::cos(a)) * 1000.0) / 1000.0;
                n.z = Cao * k;
                m.MangNut.push_back(n);
            }
        }
    }
    auto them = [&](int s, int e) {
        TGraphLine t;
        t.Ten = static_cast<int>(m.MangThanh.size()) + 1;
        t.StartPoint = s;
        t.StopPoint = e;
        m.MangThanh.push_back(t);
    };
    for (int k = 0; k < levels; ++k) {
        for (int j = 0; j <= N; ++j)
            for (int i = 0; i <= N; ++i)
                if (k + 1 < levels) them(ten(i, j, k), ten(i, j, k + 1));
        if (k == 0) continue;
        for (int j = 0; j <= N; ++j)
            for (int i = 0; i < N; ++i) them(ten(i, j, k), ten(i + 1, j, k));
        for (int i = 0; i <= N; ++i)
            for (int j = 0; j < N; ++j) them(ten(i, j, k), ten(i, j + 1, k));
    }
    GanParallelVaTinhTrungDiem(m, -1, HSmm);
    return m;
}

// The naming of the turned frame, by its node count.
void BM_NamingTurnedFrame(benchmark::State& state) {
    const Model mau = khungXoay(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Model m = mau;
        state.ResumeTiming();
        DanhTenTuDong(m, 0, true, HSmm);
        benchmark::DoNotOptimize(m.MangThanh.data());
    }
    state.counters["members"] = static_cast<double>(mau.MangThanh.size());
    state.counters["nodes"] = static_cast<double>(mau.MangNut.size());
}
BENCHMARK(BM_NamingTurnedFrame)->Arg(57)->Arg(114)->Arg(227)->Arg(454)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
