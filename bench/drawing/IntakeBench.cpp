// The drawing library on a 10 x 10-bay, 30-storey frame generated here (3751 nodes, 10230 members: per storey
// 220 beam spans and 121 columns). Goals: the floor plan of one storey taken in and its beams recognised
// together under 20 ms; the column plans of the whole building under 50 ms.

#include "drawing/Norvikcad.h"
#include "drawing/services/BeamRecognition.h"
#include "tests/drawing/services/FrameModel.h"

#include <benchmark/benchmark.h>

namespace {

using kp::testing::FrameModel;

const FrameModel& building() {
    static const FrameModel f = kp::testing::makeFrame(10, 10, 30, 6.0, 5.0, 3.3);
    return f;
}

void BM_FloorPlanAndRecognition(benchmark::State& state) {
    const FrameModel& f = building();
    kp::drawing::LibraryState s;
    for (auto _ : state) {
        const bool ok = norvikcad::DocDuLieuTuZRM(s, f.members, f.nodes, f.shells, f.slabSections, f.xAxes, f.yAxes,
                                                  f.storeys, f.sections, 15, 1, 1000, 250, f.groups);
        kp::drawing::NhanDangDamLienTuc(s);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(s.DamLTVe.data());
    }
    state.counters["beams"] = static_cast<double>(s.DamLTVe.size());
    state.counters["spans"] = static_cast<double>(s.CacMatBangKetCau.MBKC[0].CacNhipDam.CacNhipDamSan.size());
}
BENCHMARK(BM_FloorPlanAndRecognition)->Unit(benchmark::kMillisecond);

void BM_ColumnPlansOfTheBuilding(benchmark::State& state) {
    const FrameModel& f = building();
    kp::drawing::LibraryState s;
    for (auto _ : state) {
        const bool ok = norvikcad::DocSLCotTuZRM(s, f.members, f.nodes, f.xAxes, f.yAxes, f.storeys, f.sections, 1000,
                                                 250, f.groups);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["members"] = static_cast<double>(f.members.size());
    state.counters["plans"] = static_cast<double>(s.CacMatBangKetCau.MBKC.size());
}
BENCHMARK(BM_ColumnPlansOfTheBuilding)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
