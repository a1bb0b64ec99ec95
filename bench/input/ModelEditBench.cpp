// Model-editing steps on large models. Goals: inserting 3 storeys into a 20 x 20 bays x 20 storeys frame
// (9,261 nodes, 25,620 members) under 200 ms; splitting 400 selected crossing members at their crossings
// (79,800 pairs, 40,000 crossings) under 1 s.

#include "app/input/edit/ChiaCatThanh.h"
#include "app/input/edit/ThemXoaTang.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kp;

// Appends a node and returns its number, taken from the model's running maximum. The load cases
// must be set before the first call, since TT and CV get one slot per case here.
int nut(Model& m, double x, double y, double z) {
    T3DPoint p;
    p.Ten = ++m.TenNutLonNhat;
    p.x = x;
    p.y = y;
    p.z = z;
    p.TT.resize(m.DsTruongHopTai.size());
    p.CV.resize(m.DsTruongHopTai.size());
    m.MangNut.push_back(std::move(p));
    return m.TenNutLonNhat;
}

// Appends a member between two node numbers. The direction code is given by the caller: 1 along X,
// 2 along Y, 3 vertical.
void thanh(Model& m, int a, int b, int parallel) {
    TGraphLine t;
    t.Ten = ++m.DemThanh;
    t.StartPoint = a;
    t.StopPoint = b;
    t.Parallel = static_cast<std::uint8_t>(parallel);
    t.TT.resize(m.DsTruongHopTai.size());
    m.MangThanh.push_back(std::move(t));
}

// n x n bays of 4 m, s storeys of 3.6 m, one load case.
Model khung(int n, int s) {
    Model m;
    m.DsTruongHopTai.resize(1);
    std::vector<int> ten((n + 1) * (n + 1) * (s + 1));
    // Flat index of a grid point, X fastest; ten maps it to the node number returned by nut. With
    // n = 20, point (0,0,1) is index 441.
    auto id = [&](int i, int j, int k) { return (k * (n + 1) + j) * (n + 1) + i; };
    for (int k = 0; k <= s; ++k) {
        KTang t;
        t.ID = k + 1;
        t.TenTang = "T" + std::to_string(k);
        t.ToaDo = 3.6 * k;
        t.ChieuCao = k ? 3.6 : 0;
        m.MangTang.push_back(t);
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) ten[id(i, j, k)] = nut(m, 4.0 * i, 4.0 * j, 3.6 * k);
    }
    // Each storey adds the columns below a level and the beams on it, 441 + 420 + 420 = 1281
    // members for n = 20; the base level gets no beams.
    for (int k = 1; k <= s; ++k)
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                thanh(m, ten[id(i, j, k - 1)], ten[id(i, j, k)], 3);
                if (i < n) thanh(m, ten[id(i, j, k)], ten[id(i + 1, j, k)], 1);
                if (j < n) thanh(m, ten[id(i, j, k)], ten[id(i, j + 1, k)], 2);
            }
    return m;
}

void BM_ThemTang(benchmark::State& state) {
    const Model mau = khung(20, 20);
    for (auto _ : state) {
        state.PauseTiming();
        // Inserting storeys changes the model, so each pass edits its own copy, made and destroyed
        // with the timer paused.
        Model m = mau;
        state.ResumeTiming();
        benchmark::DoNotOptimize(input::ThemTang(m, {"Thêm", 3.6, 3, 10, 10}, 1000));
        state.counters["nodes"] = static_cast<double>(m.MangNut.size());
        state.PauseTiming();
        { Model gone = std::move(m); }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ThemTang)->Unit(benchmark::kMillisecond);

void BM_ChiaThanhTaiGiao(benchmark::State& state) {
    Model mau;
    mau.DsTruongHopTai.resize(1);
    for (int i = 0; i < 200; ++i) {
        // Half-unit offsets and ends at -1 and 201 put every crossing inside both members, never
        // at an end node. Each member meets 200 others and so falls into 201 spans. The two nut
        // calls may run in either order, so which end gets the lower number is not fixed.
        thanh(mau, nut(mau, -1, i + 0.5, 0), nut(mau, 201, i + 0.5, 0), 1);
        thanh(mau, nut(mau, i + 0.5, -1, 0), nut(mau, i + 0.5, 201, 0), 2);
    }
    for (TGraphLine& t : mau.MangThanh) t.select = true;
    for (auto _ : state) {
        state.PauseTiming();
        Model m = mau;
        state.ResumeTiming();
        const input::KetQuaChia kq = input::ChiaThanhTaiGiao(m, 1000);
        state.counters["pieces"] = kq.SoDoanMoi;
        state.PauseTiming();
        { Model gone = std::move(m); }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChiaThanhTaiGiao)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
