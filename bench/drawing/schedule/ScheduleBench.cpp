/*
 * Times three stages of a column schedule: building the table and drawing it into an empty
 * document, drawing it again into a document that already holds one, and writing it to a file. All
 * three work on the same synthetic building from largeColumns, made outside the timed loops.
 * TaoBangThongKeCot turns that data into a table, which then goes either to VeBangThongKe with a
 * document or to GhiTepThongKe with a path. The entity and byte counters show how much output a
 * timing stands for.
 */
#include "drawing/schedule/GhiTepThongKe.h"
#include "drawing/schedule/TaoBangThongKe.h"
#include "drawing/schedule/VeBangThongKe.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

namespace {

using namespace kp;

// 60 column stacks over 30 storey groups; every section 400 x 600 with 12 bars on a 4 x 4 grid perimeter and
// three stirrups: 1800 sections, 27,000 bar and stirrup records. Marks change with the storey group, as they do
// where sections change up the building, so that the schedule has thousands of rows.
KDuLieuCot largeColumns() {
    KDuLieuCot c;
    c.KieuNoiThep = 2;
    c.TiLeMC = 1;
    constexpr int groups = 30;
    constexpr int stacks = 60;
    // Storeys, stacks, sections, bars and stirrups each get an empty record at index 0, so real
    // entries start at 1 and match the loop counters g and k.
    c.mttang.push_back(Ktang{});
    for (int g = 1; g <= groups; ++g) c.mttang.push_back(Ktang{"T" + std::to_string(g), g % 3 == 0 ? 2 : 1, g == 1 ? 4200.0 : 3300.0});
    c.sotang = groups;
    c.mtcot.push_back(KCOT{});
    for (int k = 1; k <= stacks; ++k) {
        KCOT cot;
        cot.tencot = "C" + std::to_string(k);
        cot.sl = static_cast<std::uint8_t>(1 + k % 3);
        cot.MCthep.push_back(KmcThepCot{});
        for (int g = 1; g <= groups; ++g) {
            KmcThepCot s;
            s.bmc = 400;
            s.hmc = 600;
            s.a = 25;
            s.Thep.push_back(KThep{});
            // Diameter steps down at groups 10 and 20. Each group owns three marks: 3g-2 for bars,
            // 3g-1 for the outer stirrup and 3g shared by tie and hoop, so group 1 uses 1 to 3 and
            // group 30 uses 88 to 90.
            const int dk = g < 10 ? 25 : g < 20 ? 22 : 18;
            for (int i = 1; i <= 4; ++i)
                for (int j = 1; j <= 4; ++j)
                    if (i == 1 || i == 4 || j == 1 || j == 4)
                        s.Thep.push_back(KThep{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j), 0, 0, 0, 0,
                                               dk, 3 * g - 2, false});
            s.Thepdai.push_back(KThepDai{});
            KThepDai outer;
            outer.kieu = 0;
            outer.dk = 8;
            outer.kct = 150;
            outer.shi = 3 * g - 1;
            // Outline inside the cover: 400 - 2 x 25 = 350 and 600 - 2 x 25 = 550.
            outer.xVe = {0, 350, 350, 0};
            outer.yVe = {0, 0, 550, 550};
            s.Thepdai.push_back(outer);
            KThepDai tie = outer;
            tie.kieu = 1;
            tie.shi = 3 * g;
            // A straight tie at mid-height, 550 / 2 = 275; just the first two points carry it and
            // the rest stay zero.
            tie.xVe = {0, 350, 0, 0};
            tie.yVe = {275, 275, 0, 0};
            s.Thepdai.push_back(tie);
            KThepDai hoop = outer;
            hoop.kieu = 2;
            hoop.shi = 3 * g;
            s.Thepdai.push_back(hoop);
            cot.MCthep.push_back(s);
        }
        c.mtcot.push_back(cot);
    }
    c.socot = stacks;
    return c;
}

void BM_ColumnScheduleBuiltAndDrawn(benchmark::State& state) {
    const KDuLieuCot cot = largeColumns();
    int entities = 0;
    for (auto _ : state) {
        cad::Document doc;
        drawing::KBangThongKe bang = drawing::TaoBangThongKeCot(cot, 30);
        drawing::VeBangThongKe(doc, bang, true, 100.0);
        entities = doc.count();
        benchmark::DoNotOptimize(entities);
    }
    state.counters["entities"] = entities;
}
BENCHMARK(BM_ColumnScheduleBuiltAndDrawn)->Unit(benchmark::kMillisecond);

void BM_ColumnScheduleDrawnOverTheFirst(benchmark::State& state) {
    const KDuLieuCot cot = largeColumns();
    cad::Document doc;
    drawing::KBangThongKe first = drawing::TaoBangThongKeCot(cot, 30);
    // This untimed first drawing fills the document, so every timed pass, which passes false
    // instead of true, meets an existing schedule.
    drawing::VeBangThongKe(doc, first, true, 100.0);
    for (auto _ : state) {
        drawing::KBangThongKe bang = drawing::TaoBangThongKeCot(cot, 30);
        drawing::VeBangThongKe(doc, bang, false, 100.0);
        benchmark::DoNotOptimize(doc.count());
    }
    state.counters["entities"] = doc.count();
}
BENCHMARK(BM_ColumnScheduleDrawnOverTheFirst)->Unit(benchmark::kMillisecond);

void BM_ColumnScheduleFileWritten(benchmark::State& state) {
    const drawing::KBangThongKe bang = drawing::TaoBangThongKeCot(largeColumns(), 30);
    // The process id keeps simultaneous runs from writing to the same file.
    const auto path = std::filesystem::temp_directory_path() / ("kp_bench_" + std::to_string(::getpid()) + ".wxa");
    for (auto _ : state) {
        bool done = false;
        drawing::GhiTepThongKe({bang}, path.string(), done);
        if (!done) state.SkipWithError("not written");
    }
    // The size has to be read before the file is removed; each pass wrote to the same path, so
    // this is the size of one file.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ColumnScheduleFileWritten)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
