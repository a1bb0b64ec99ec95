// The structural plan export's floor plan (mode 1) for one storey of a 10 x 10-bay frame generated here (220
// beam spans, 121 columns): from the call to the zoom, the database not read. Goal: under 250 ms.

#include "bench/drawing/PlanExportRun.h"

namespace {

void BM_FloorPlanOneStorey(benchmark::State& st) {
    const kp::testing::FrameModel f = kp::testing::makeFrame(10, 10, 3, 6.0, 5.0, 3.3);
    kp::bench::PlanExportRun r(f, 1);
    r.run(st, 1, 1, 0, "");
    st.counters["columns"] = static_cast<double>(r.s.CacMatBangKetCau.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc.size());
    st.counters["figures"] = r.doc.count();
}
BENCHMARK(BM_FloorPlanOneStorey)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
