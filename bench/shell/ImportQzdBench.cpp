// "Phần mềm KELVANE 4.x" through the main window on an older-version data file of 200,000 nodes: the
// reading, the grid, the names, the slab panels of every storey, the groups and the views.

#include "MainWindowWorld.h"

#include "bench/QtBenchmarkMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// 40 x 50 column lines, 100 storeys: 200,000 nodes, 585,090 beams and columns.
fs::path vietTep(const fs::path& dir) {
    const fs::path f = dir / "Lon.qzd";
    constexpr int NX = 40, NY = 50, NZ = 100;
    std::ostringstream s;
    s << "HETHONG\nDONVI=T,M\nNUT\n";
    auto ten = [](int i, int j, int k) { return (k * NY + j) * NX + i + 1; };
    for (int k = 0; k < NZ; ++k)
        for (int j = 0; j < NY; ++j)
            for (int i = 0; i < NX; ++i) s << ten(i, j, k) << ' ' << i * 6.0 << ' ' << j * 5.0 << ' ' << k * 3.5 << '\n';
    s << "PTTHANH\n";
    int m = 0;
    for (int k = 0; k < NZ; ++k) {
        if (k > 0) {
            for (int j = 0; j < NY; ++j)
                for (int i = 0; i + 1 < NX; ++i) s << ++m << ' ' << ten(i, j, k) << ' ' << ten(i + 1, j, k) << '\n';
            for (int j = 0; j + 1 < NY; ++j)
                for (int i = 0; i < NX; ++i) s << ++m << ' ' << ten(i, j, k) << ' ' << ten(i, j + 1, k) << '\n';
        }
        if (k + 1 < NZ)
            for (int j = 0; j < NY; ++j)
                for (int i = 0; i < NX; ++i) s << ++m << ' ' << ten(i, j, k) << ' ' << ten(i, j, k + 1) << '\n';
    }
    s << "DNTIETDIEN\nC1 CN,0.3,0.3\nTDTHANH\nTC TD=C1\nDKBIEN\nTC BIENC=1\nKETTHUC\n";
    std::ofstream(f, std::ios::binary) << s.str();
    return f;
}

void BM_NhapQzd200000Nut(benchmark::State& state) {
    kp::bench::MainWindowWorld world("kp_qzd_bench");
    const fs::path f = vietTep(world.dir);
    for (auto _ : state) {
        kp::TFormMain& w = world.openWindow(1280, 800);
        w.setFileChooser([&](const kp::FileDialogRequest&) { return f.string(); });
        if (!w.tbLayDLtuKELVANEClick() || w.project().model.MangNut.size() != 200000) {
            state.SkipWithError("import failed");
            break;
        }
        state.counters["members"] = static_cast<double>(w.project().model.MangThanh.size());
    }
}
BENCHMARK(BM_NhapQzd200000Nut)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return kp::bench::runQtBenchmarks<QApplication>(argc, argv); }
