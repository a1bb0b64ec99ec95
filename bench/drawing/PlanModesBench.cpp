// The structural plan export's floor plan (mode 1) for one storey of a 10 x 10-bay frame generated here (220
// beam spans, 121 columns): from the call to the zoom, the database not read. Goal: under 250 ms.

#include "drawing/Norvikcad.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/DrawingTarget.h"
#include "tests/drawing/services/FrameModel.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FloorPlanOneStorey(benchmark::State& st) {
    const kp::testing::FrameModel f = kp::testing::makeFrame(10, 10, 3, 6.0, 5.0, 3.3);
    kp::drawing::LibraryState taken;
    norvikcad::DocDuLieuTuZRM(taken, f.members, f.nodes, f.shells, f.slabSections, f.xAxes, f.yAxes, f.storeys,
                              f.sections, 1, 1, 1000, 250, f.groups);
    cad::Document doc;
    const cad::DrawingTarget target(doc);
    kp::drawing::LibraryState s;
    kp::KArrDamLT beams;
    kp::KDuLieuCot columns;
    bool ok = true;
    for (auto _ : st) {
        st.PauseTiming();
        s = taken;
        st.ResumeTiming();
        ok = norvikcad::VeMBKC(s, target, 1, 1, 0, "", beams, columns) && ok;
        benchmark::DoNotOptimize(doc.count());
    }
    st.counters["ok"] = ok ? 1 : 0;
    st.counters["spans"] = static_cast<double>(s.CacMatBangKetCau.MBKC[0].CacNhipDam.CacNhipDamSan.size());
    st.counters["columns"] = static_cast<double>(s.CacMatBangKetCau.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc.size());
    st.counters["figures"] = doc.count();
}
BENCHMARK(BM_FloorPlanOneStorey)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
