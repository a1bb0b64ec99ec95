// "Tự động bố trí thép cột" after its OK on a 30-storey building with all 60 column stacks ticked: every stack
// given the dialog's parameters and arranged, all marks numbered again after each stack, then one drawing of the
// whole column sheet. Goal: under 2 s.

#include "app/reinforcement/ui/LenhThepCot.h"
#include "drawing/Norvikcad.h"
#include "platform/ui/RecordingNotifier.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace kp;

constexpr int kStoreys = 30;
constexpr int kStacks = 60;

// The column data as the plan export builds them from the design results: every storey section with its size
// and required areas, no bars yet; sections shrink every ten storeys, every seventh stack is round.
KDuLieuCot building() {
    KDuLieuCot dl;
    dl.CaoChu = 250;
    dl.DkThep = 20;
    dl.TiLeMC = 1;
    dl.KieuNoiThep = 1;
    dl.mttang.push_back(Ktang{});
    for (int s = 1; s <= kStoreys; ++s) dl.mttang.push_back(Ktang{"Tầng " + std::to_string(s), 1, 3300});
    dl.sotang = kStoreys;
    dl.mtcot.push_back(KCOT{});
    for (int c = 1; c <= kStacks; ++c) {
        KCOT k;
        k.tencot = "C" + std::to_string(c);
        k.sl = 1;
        k.MCthep.push_back(KmcThepCot{});
        const bool round = c % 7 == 0;
        for (int s = 1; s <= kStoreys; ++s) {
            KmcThepCot m;
            m.bmc = round ? 600 : 400;
            m.hmc = round ? 0 : 700 - 100 * ((s - 1) / 10);
            m.a = 25;
            const double area = 800 + 40.0 * (kStoreys - s) + 10.0 * (c % 5);
            m.DTThepMax = {area, area, area / 2, area / 2};
            k.MCthep.push_back(m);
        }
        dl.mtcot.push_back(k);
    }
    dl.socot = kStacks;
    return dl;
}

void BM_AllStacksArrangedRenumberedAndDrawn(benchmark::State& st) {
    ui::RecordingNotifier quiet;
    ui::ScopedNotifier scope(quiet);
    drawing::LibraryState state;
    norvikcad::StartDtDrawDll(state);
    const KDuLieuCot data = building();
    std::vector<std::string> all;
    for (int c = 1; c <= kStacks; ++c) all.push_back("C" + std::to_string(c));
    const TDLFormTuDongBoTriThepCot nho;
    cad::Document sheet;
    int arranged = 0;
    for (auto _ : st) {
        st.PauseTiming();
        KDuLieuCot dl = data;
        st.ResumeTiming();
        arranged = tuDongBoTriCacCot(state, dl, all, nho);
        norvikcad::VeLaiToanBoCot(state, cad::DrawingTarget(sheet), dl);
        benchmark::DoNotOptimize(sheet.count());
    }
    st.counters["stacks"] = arranged;
    st.counters["entities"] = sheet.count();
}
BENCHMARK(BM_AllStacksArrangedRenumberedAndDrawn)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
