// One cell edit in the span grid editor with 100 axes in each direction: the list update, relabelling by
// the axis mode, the refill of both grids and the preview. Goal: under 50 ms, so that typing stays fluid.
// Runs on Qt's offscreen platform.

#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"

#include "app/input/grid/KhoiTaoSoDo.h"
#include "bench/QtBenchmarkMain.h"

#include <QApplication>
#include <QRadioButton>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_SuaMotO(benchmark::State& state) {
    kp::Model m;
    m.MangTrucX = kp::TaoTrucTuSoBuoc(99, 4, "1", true);
    m.MangTrucY = kp::TaoTrucTuSoBuoc(99, 4, "A", true);
    kp::input::TfrmSuaLuoiNhip f;
    f.batDau(m, 1000, kp::CaiDatTenTruc{});
    f.show();
    f.findChild<QRadioButton*>("RadGridlines")->setChecked(true); // relabel on every edit
    auto* gx = f.findChild<QTableWidget*>("GridX");
    int i = 0;
    for (auto _ : state) {
        gx->item(50, 1)->setText(QString::number(200.0 + (++i % 2)));
    }
}
BENCHMARK(BM_SuaMotO)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kp::bench::runQtBenchmarks<QApplication>(argc, argv);
}
