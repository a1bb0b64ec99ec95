// The generator's model step for 30 x 30 bays and 40 storeys: 39,401 nodes and about 113,000 members,
// with their directions, midpoints, load slots, axis names and automatic member names. Goal: under 1 s.

#include "app/input/grid/KhoiTaoSoDo.h"

#include <benchmark/benchmark.h>

namespace {

void BM_KhoiTaoSoDo(benchmark::State& state) {
    const int soTHTai = static_cast<int>(state.range(0));
    kp::TuyChonSinhSoDo o;
    o.thamSo = kp::ThamSoLuoi{30, 30, 40, 4.0, 4.0, 3.6, 3.9};
    o.TextHeight = 250;
    for (auto _ : state) {
        state.PauseTiming();
        kp::ProjectTables p;
        p.CongTrinh.DVMoiDai = "m";
        p.model.DsTruongHopTai.resize(static_cast<std::size_t>(soTHTai));
        std::string loi;
        state.ResumeTiming();
        benchmark::DoNotOptimize(kp::KhoiTaoSoDoMoHinh(p, o, loi));
        state.counters["members"] = static_cast<double>(p.model.MangThanh.size());
        state.PauseTiming();
        { kp::ProjectTables gone = std::move(p); }
        state.ResumeTiming();
    }
}
// Without load cases, with one and with the six of a new project: each member load slot of one case holds
// room for 30 loads (about 2.2 kB), which dominates with six cases.
BENCHMARK(BM_KhoiTaoSoDo)->Arg(0)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
