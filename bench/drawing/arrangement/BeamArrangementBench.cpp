// The continuous beams of a 10 x 10-bay, 30-storey building: per storey eleven beams along x and eleven along
// y, each of ten spans (660 beams, 6600 spans), with required areas that vary from span to span and a level
// change every fourth support. Goals: the bottom bars of all of them under 30 ms, the whole arrangement of all
// of them under 100 ms.

#include "drawing/arrangement/BeamArrangement.h"
#include "drawing/arrangement/BottomBars.h"
#include "drawing/arrangement/SectionHelpers.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace kp;
using namespace kp::drawing;

std::vector<Kdamlt> building() {
    std::vector<Kdamlt> beams;
    for (int storey = 0; storey < 30; ++storey)
        for (int line = 0; line < 22; ++line) {
            Kdamlt d;
            d.LopBVDam = 25;
            for (int s = 0; s < 10; ++s) {
                KNhip n;
                n.STTNhip = s;
                n.ChieuDaiNhip = line < 11 ? 6000 : 5000;
                n.LoaiTietDien.Rong = 220;
                n.LoaiTietDien.Cao = s % 4 == 3 ? 600 : 500;
                const double base = 300 + 60 * ((storey + line + 3 * s) % 17);
                n.DTThepMCDuoi = {0.4 * base, 2.5 * base, 0.5 * base};
                n.DTThepMCTren = {2.2 * base, 0.6 * base, 2.6 * base};
                d.Nhip.push_back(n);
            }
            d.sonhip = 10;
            Kgoi g;
            g.bgt = 300;
            g.dxgt = 150;
            d.Goi.assign(11, g);
            d.sogoi = 11;
            d.kd = 1;
            d.ThongSoThietKe.DKThepMin = 16;
            d.ThongSoThietKe.DKThepMax = 28;
            d.ThongSoThietKe.LMinThepChinh = 2000;
            d.ThongSoThietKe.CCaoBtriThepCT = 700;
            d.ThongSoThietKe.UGiaCuong = 50;
            d.ThongSoThietKe.SoThanhGC = 4;
            beams.push_back(d);
        }
    return beams;
}

void BM_BottomBarsOfEveryBeam(benchmark::State& state) {
    std::vector<Kdamlt> beams = building();
    LibraryState lib;
    KhoiTaoMangDKThep(lib);
    lib.SoThanhMotLop = 3;
    for (auto _ : state) {
        for (Kdamlt& d : beams)
            BoTriThepDuoi(lib, 20, 16, 28, 0, d);
        benchmark::DoNotOptimize(beams.front().ThepDuoi.data());
    }
    state.counters["bars"] = static_cast<double>(beams.front().sthepDuoi);
}
BENCHMARK(BM_BottomBarsOfEveryBeam)->Unit(benchmark::kMillisecond);

void BM_ArrangementOfEveryBeam(benchmark::State& state) {
    const std::vector<Kdamlt> fresh = building();
    std::vector<Kdamlt> beams = fresh;
    LibraryState lib;
    for (auto _ : state) {
        for (Kdamlt& d : beams)
            TuDongBoTriThepDam(lib, d);
        benchmark::DoNotOptimize(beams.front().ThepTren.data());
    }
    state.counters["top bars"] = static_cast<double>(beams.front().sthepTren);
    state.counters["error"] = lib.LoiBoTriThep ? 1 : 0;
}
BENCHMARK(BM_ArrangementOfEveryBeam)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
