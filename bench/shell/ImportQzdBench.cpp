// "Phần mềm KELVANE 4.x" through the main window on an older-version data file of 200,000 nodes: the
// reading, the grid, the names, the slab panels of every storey, the groups and the views.

#include "MainWindowWorld.h"

#include "bench/import/QzdGrid.h"

#include "bench/QtBenchmarkMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// 40 x 50 column lines, 100 storeys: 200,000 nodes, 585,090 beams and columns, fixed at the base.
fs::path vietTep(const fs::path& dir) {
    const fs::path f = dir / "Lon.qzd";
    kp::bench::vietLuoiQzd200000Nut(f, true);
    return f;
}

void BM_NhapQzd200000Nut(benchmark::State& state) {
    kp::bench::MainWindowWorld world("kp_qzd_bench");
    const fs::path f = vietTep(world.dir);
    for (auto _ : state) {
        kp::TFormMain& w = world.openWindow(1280, 800);
        w.setFileChooser([&](const kp::FileDialogRequest&) { return f.string(); });
        if (!kp::ImportCommands(w).tbLayDLtuKELVANEClick() || w.project().model.MangNut.size() != 200000) {
            state.SkipWithError("import failed");
            break;
        }
        state.counters["members"] = static_cast<double>(w.project().model.MangThanh.size());
    }
}
BENCHMARK(BM_NhapQzd200000Nut)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return kp::bench::runQtBenchmarks<QApplication>(argc, argv); }
