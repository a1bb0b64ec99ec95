// Node selection by plane on a generated model of 40,000 nodes: 40 storeys of 25 x 40 nodes at 1 m, all
// nodes drawn in the 3D document and the plan of storey 20 in the 2D document (HSmm 1000):
//   - selecting the 1,000 nodes of one storey level, with their marks in both documents (goal: < 200 ms);
//   - deselecting them again.

#include "app/view/NodePlanePick.h"
#include "app/view/RecordingViewHost.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "bench/view/TowerProject.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kp;

constexpr int NX = 25, NY = 40, NZ = 40, TangChon = 20;

struct MoHinh {
    ProjectTables p = bench::toaNha({.trucX = NX, .trucY = NY, .tang = NZ - 1, .nhipX = 1.0, .nhipY = 1.0, .cao = 3.0,
                                   .thanh = false, .ngamChan = false});
    RecordingViewHost host;
    DocumentView v2{1920, 1080}, v3{1920, 1080};
    int man = 0;
    std::unique_ptr<TDoHoa> d;
    MoHinh() {
        p.CongTrinh.CaoChu = 0.2;
        d = std::make_unique<TDoHoa>(p, host, v2, v3, man);
        d->InitGraPhic();
        d->Cp = {"XY", 0, 0, TangChon};
        d->DrawAllJoint(0);
        d->DrawAllJoint(1);
    }
};

void BM_ChonNutTheoMatPhang_Tang(benchmark::State& state) {
    MoHinh h;
    const double z = TangChon * 3.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChonNutTheoMatPhang(*h.d, TrucMatPhang::Z, z, true));
        state.PauseTiming();
        ChonNutTheoMatPhang(*h.d, TrucMatPhang::Z, z, false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChonNutTheoMatPhang_Tang)->Unit(benchmark::kMillisecond);

void BM_BoChonNutTheoMatPhang_Tang(benchmark::State& state) {
    MoHinh h;
    const double z = TangChon * 3.0;
    for (auto _ : state) {
        state.PauseTiming();
        ChonNutTheoMatPhang(*h.d, TrucMatPhang::Z, z, true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ChonNutTheoMatPhang(*h.d, TrucMatPhang::Z, z, false));
    }
}
BENCHMARK(BM_BoChonNutTheoMatPhang_Tang)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
