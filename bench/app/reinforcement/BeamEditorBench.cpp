// The beam editor's drawing unit on a beam of 10 spans of 6 m with 60 bars: choosing the beam (set-up,
// elevation, bars, areas), one snapped cursor move, and one read-back of the areas.

#include "app/reinforcement/BatDiemLuoi.h"
#include "app/reinforcement/ThepNhapThep.h"
#include "bench/app/reinforcement/DamMuoiNhip.h"

#include <benchmark/benchmark.h>

using namespace kp;
using namespace kp::reinforcement;

namespace {

void chooseBeam(cad::Document& doc, TrangThaiNhapThep& tt, const Kdamlt& d) {
    doc.eraseAll();
    KhoiTaoBanVeNhapThep(doc, 400, 300);
    VeDamNhapThep(doc, tt, d, 7, 0, 0, 5, tt.CaoDoHopLy, {1600, 700}, {}, {});
    VeToanBoThepDam(doc, tt.CaoDoHopLy, d, 0);
    DocDienTichThep(doc, tt, d);
}

void BM_ChooseBeam(benchmark::State& state) {
    const Kdamlt d = bench::damMuoiNhip();
    cad::Document doc;
    TrangThaiNhapThep tt;
    for (auto _ : state) chooseBeam(doc, tt, d);
}
BENCHMARK(BM_ChooseBeam)->Unit(benchmark::kMillisecond);

void BM_SnapCursorMove(benchmark::State& state) {
    const Kdamlt d = bench::damMuoiNhip();
    cad::Document doc;
    TrangThaiNhapThep tt;
    chooseBeam(doc, tt, d);
    TrangThaiBatDiem st;
    st.DangBatDiemLuoi = true;
    double step = 0;
    for (auto _ : state) {
        double x = 1000 + step, y = 800;
        step = step > 50000 ? 0 : step + 37;
        benchmark::DoNotOptimize(BatDiemLuoiThep(doc, st, x, y, true));
    }
}
BENCHMARK(BM_SnapCursorMove)->Unit(benchmark::kMicrosecond);

void BM_ReadAreas(benchmark::State& state) {
    const Kdamlt d = bench::damMuoiNhip();
    cad::Document doc;
    TrangThaiNhapThep tt;
    chooseBeam(doc, tt, d);
    for (auto _ : state) DocDienTichThep(doc, tt, d);
}
BENCHMARK(BM_ReadAreas)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
