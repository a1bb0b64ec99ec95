// Speed of the column cross-sections, the bar marks, the column editor drawing and the whole column sheet over
// a generated building of 60 stacks and 30 storey groups (1800 sections).
//
// Figures (load 1): the sheet (BM_VeLaiToanBoCot) 0.59 s, the editor drawing of one stack in the bar view
// 9.2 ms, the 1800 sections drawn into one document 1.3 s; 0.25 s, 5.3 ms and 0.25 s before the callouts
// searched for places clear of the outlines, the steel and each other (each section is then drawn apart
// for the sheet to size its cell).

#include "drawing/columns/DanhSoThepCot.h"
#include "drawing/columns/MatCatCot.h"
#include "drawing/columns/NhapThepCot.h"
#include "drawing/columns/VeLaiToanBoCot.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kp;

// 60 column stacks over 30 storey groups; every section 400 x 600 with 12 bars around a 4 x 4 grid and three
// stirrups (one closed, two ties): 1800 sections.
KDuLieuCot largeColumns() {
    KDuLieuCot c;
    c.KieuNoiThep = 2;
    c.TiLeMC = 1;
    c.CaoChu = 100;
    c.DkThep = 20;
    constexpr int groups = 30;
    constexpr int stacks = 60;
    c.mttang.push_back(Ktang{});
    for (int g = 1; g <= groups; ++g) c.mttang.push_back(Ktang{"T" + std::to_string(g), 1, g == 1 ? 4200.0 : 3300.0});
    c.sotang = groups;
    c.mtcot.push_back(KCOT{});
    for (int k = 1; k <= stacks; ++k) {
        KCOT cot;
        cot.tencot = "C" + std::to_string(k);
        cot.sl = 1;
        cot.MCthep.push_back(KmcThepCot{});
        for (int g = 1; g <= groups; ++g) {
            KmcThepCot s;
            s.bmc = 400;
            s.hmc = 600;
            s.a = 25;
            s.al = 50;
            s.eb = 300;
            s.eh = 200;
            s.kbt = 2;
            s.sltb = 4;
            s.slth = 4;
            s.TKTX = "A";
            s.TKTY = "1";
            s.Thep.push_back(KThep{});
            const int dk = g < 10 ? 25 : g < 20 ? 22 : 18;
            for (int i = 1; i <= 4; ++i)
                for (int j = 1; j <= 4; ++j)
                    if (i == 1 || i == 4 || j == 1 || j == 4)
                        s.Thep.push_back(KThep{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j), 0, 0, 0, 0,
                                               dk, (i == 1 || i == 4) ? 1 : 2, false});
            s.sthep = 12;
            s.Thepdai.push_back(KThepDai{});
            KThepDai outer;
            outer.kieu = 0;
            outer.dk = 8;
            outer.kct = 150;
            outer.idh = {4, 1, 1, 4};
            outer.idc = {1, 1, 4, 4};
            s.Thepdai.push_back(outer);
            KThepDai tie = outer;
            tie.kieu = 1;
            tie.idh = {1, 4, 0, 0};
            tie.idc = {2, 2, 0, 0};
            s.Thepdai.push_back(tie);
            tie.idc = {3, 3, 0, 0};
            s.Thepdai.push_back(tie);
            s.sltd = 3;
            cot.MCthep.push_back(s);
        }
        c.mtcot.push_back(cot);
    }
    c.socot = stacks;
    return c;
}

// Every section drawn into one document, laid out as the column sheet lays them out.
void BM_VeMatCatCot_1800(benchmark::State& state) {
    const KDuLieuCot source = largeColumns();
    ui::SilentNotifier quiet;
    for (auto _ : state) {
        KDuLieuCot data = source;
        cad::Document doc;
        drawing::TrangThaiMatCat st(doc, quiet);
        for (size_t k = 1; k < data.mtcot.size(); ++k)
            for (size_t g = 1; g < data.mtcot[k].MCthep.size(); ++g) {
                const KmcThepCot section = data.mtcot[k].MCthep[g];
                drawing::VeMatCatCot(st, data, section, "", 1000.0 + 2000.0 * static_cast<double>(k),
                                     2000.0 * static_cast<double>(g) - 650, "", 1.0, static_cast<int>(k),
                                     static_cast<int>(g));
            }
        benchmark::DoNotOptimize(doc.count());
    }
}
BENCHMARK(BM_VeMatCatCot_1800)->Unit(benchmark::kMillisecond);

void BM_TuDongDanhSoThepCot(benchmark::State& state) {
    const KDuLieuCot source = largeColumns();
    for (auto _ : state) {
        state.PauseTiming();
        KDuLieuCot data = source;
        state.ResumeTiming();
        drawing::TuDongDanhSoThepCot(data, 1, 0);
        benchmark::DoNotOptimize(data.mtcot.back().MCthep.back().Thep.back().shi);
    }
}
BENCHMARK(BM_TuDongDanhSoThepCot)->Unit(benchmark::kMillisecond);

// The editor drawing of one 30-group stack, redrawn on every click in the column-steel dialog: the bar view
// (argument 0) and the area view (1).
void BM_NhapThepCot(benchmark::State& state) {
    const KDuLieuCot data = largeColumns();
    ui::SilentNotifier quiet;
    cad::Document doc;
    for (auto _ : state) {
        drawing::NhapThepCot(doc, data, static_cast<std::uint8_t>(state.range(0)), 1, quiet);
        benchmark::DoNotOptimize(doc.count());
    }
}
BENCHMARK(BM_NhapThepCot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole column sheet, redrawn after every confirmed column edit: 60 stacks over 30 storey groups.
void BM_VeLaiToanBoCot(benchmark::State& state) {
    const KDuLieuCot data = largeColumns();
    ui::SilentNotifier quiet;
    ui::NullProgress none;
    drawing::LibraryState library;
    cad::Document doc;
    for (auto _ : state) {
        drawing::VeLaiToanBoCot(library, doc, data, none, quiet);
        benchmark::DoNotOptimize(doc.count());
    }
}
BENCHMARK(BM_VeLaiToanBoCot)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
