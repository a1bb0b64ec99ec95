// The structural floor plan of one storey of a 10 x 10-bay frame generated here (220 beam spans, 121 columns):
// axes, grid and title, beam outlines, opening hatches, columns, beam names and the component table drawn
// together into a fresh document. Goal: under 150 ms.

#include "drawing/Norvikcad.h"
#include "drawing/services/BangThongKeCauKien.h"
#include "drawing/services/CotMatBang.h"
#include "drawing/services/DuongBaoDam.h"
#include "drawing/services/LuoiTrucMatBang.h"
#include "drawing/services/TenDamMatBang.h"
#include "drawing/services/TrucDam.h"
#include "tests/drawing/services/FrameModel.h"

#include <benchmark/benchmark.h>

namespace {

using kp::testing::FrameModel;

const FrameModel& building() {
    static const FrameModel f = kp::testing::makeFrame(10, 10, 30, 6.0, 5.0, 3.3);
    return f;
}

void BM_FloorPlanDrawing(benchmark::State& state) {
    using namespace kp::drawing;
    const FrameModel& f = building();
    LibraryState taken;
    norvikcad::DocDuLieuTuZRM(taken, f.members, f.nodes, f.shells, f.slabSections, f.xAxes, f.yAxes, f.storeys,
                              f.sections, 15, 1, 1000, 375, f.groups);
    int figures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LibraryState s = taken;
        cad::Document doc;
        state.ResumeTiming();
        KMatBangKetCau& mb = s.CacMatBangKetCau.MBKC[0];
        const double h = s.CacMatBangKetCau.CaoChu_MBKC;
        VeTrucDam(doc, mb.CacNhipDam.CacNhipDamSan, s.CacMatBangKetCau.CacTrucKienTruc);
        VeLuoiTrucVaTieuDe(s, doc, 1, h);
        VeDuongBaoDam(s, doc, mb.CacNhipDam.CacNhipDamSan);
        VeGachSanRong(s, doc);
        VeCotMatBang(s, doc, mb.CacNutGiaoTruc.CacNutGiaoTruc, 1);
        VeTenDamMBKC(s, doc, mb.CaoDoMBKC);
        VeBangThongKeCauKien(s, cad::DrawingTarget(doc), mb.CaoDoMBKC);
        figures = doc.count();
        benchmark::DoNotOptimize(figures);
    }
    state.counters["spans"] = static_cast<double>(taken.CacMatBangKetCau.MBKC[0].CacNhipDam.CacNhipDamSan.size());
    state.counters["figures"] = figures;
}
BENCHMARK(BM_FloorPlanDrawing)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
