// The column section editor redraws its whole picture after every edit: a 1200 × 1200 section with a
// 20 × 20 grid, 76 bars round the perimeter and 10 stirrups.
#include "app/reinforcement/TietDienCot.h"

#include <benchmark/benchmark.h>

namespace {

kp::reinforcement::TietDienCot matCatLon() {
    using kp::reinforcement::TietDienCot;
    kp::KmcThepCot s;
    s.bmc = 1200;
    s.hmc = 1200;
    s.a = 30;
    s.slth = 20;
    s.sltb = 20;
    s.kbt = 2;
    TietDienCot t;
    t.mo(s, 1, 2);
    t.thongSo.kieuBoTri = 2;
    t.thongSo.tuSinhThep = false;
    t.capNhatThongSo();
    for (const kp::reinforcement::DiemBat& p : t.diemBat()) t.nhapThepDoc(p.x, p.y);
    t.chonCheDo(true);
    t.thongSo.kieuDai = 1;
    const kp::drawing::LuoiThep& g = t.luoi();
    // Nine calls, for c = 2 to 10, at the odd grid columns 3, 5 … 19, each spanning rows 1 to 20
    // at one x; the benchmark expects ten stirrups in all.
    for (int c = 2; c <= 10; ++c) t.nhapThepDai({{g[1][c * 2 - 1].x, g[1][1].y}, {g[1][c * 2 - 1].x, g[20][1].y}});
    t.chonCheDo(false);
    return t;
}

void BM_VeAllMatCatLon(benchmark::State& state) {
    const kp::reinforcement::TietDienCot t = matCatLon();
    // A 20 × 20 grid has 4 × 20 − 4 = 76 perimeter points, one bar each. After SkipWithError the
    // loop below runs no iteration, so a set-up that yields another section reports an error
    // instead of a misleading time.
    if (t.thepDoc.size() != 76 || t.thepDai.size() != 10) state.SkipWithError("unexpected section");
    cad::Document doc;
    for (auto _ : state) {
        kp::reinforcement::VeAll(doc, t, 250);
        benchmark::DoNotOptimize(doc.count());
    }
}
BENCHMARK(BM_VeAllMatCatLon)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
