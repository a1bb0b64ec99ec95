// "Phần mềm KELVANE 4.x" through the main window on an older-version data file of 200,000 nodes: the
// reading, the grid, the names, the slab panels of every storey, the groups and the views; and the same
// building as a SAP2000 text model.

#include "MainWindowWorld.h"

#include "bench/import/QzdGrid.h"

#include "bench/QtBenchmarkMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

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

// The same building as a SAP2000 text model (".s2k"): 200,000 joints, 585,090 frames of two sections.
fs::path vietTepS2k(const fs::path& dir) {
    constexpr int NX = 40, NY = 50, NZ = 100;
    const fs::path f = dir / "Lon.s2k";
    std::ofstream s(f, std::ios::binary);
    s << "SYSTEM\nDOF=UX,UY,UZ,RX,RY,RZ  LENGTH=M  FORCE=KN\n\nJOINT\n";
    auto ten = [](int i, int j, int k) { return (k * NY + j) * NX + i + 1; };
    for (int k = 0; k < NZ; ++k)
        for (int j = 0; j < NY; ++j)
            for (int i = 0; i < NX; ++i)
                s << ten(i, j, k) << " X=" << i * 6.0 << " Y=" << j * 5.0 << " Z=" << k * 3.5 << '\n';
    s << "\nRESTRAINT\n";
    for (int n = 1; n <= NX * NY; ++n) s << "ADD=" << n << " DOF=U1,U2,U3,R1,R2,R3\n";
    s << "\nFRAME SECTION\nNAME=C30X30 MAT=CONC SH=R T=0.3,0.3\nNAME=B22X50 MAT=CONC SH=R T=0.5,0.22\n\nFRAME\n";
    int m = 0;
    for (int k = 0; k < NZ; ++k) {
        if (k > 0) {
            for (int j = 0; j < NY; ++j)
                for (int i = 0; i + 1 < NX; ++i)
                    s << ++m << " J=" << ten(i, j, k) << ',' << ten(i + 1, j, k) << " SEC=B22X50 NSEG=2 ANG=0\n";
            for (int j = 0; j + 1 < NY; ++j)
                for (int i = 0; i < NX; ++i)
                    s << ++m << " J=" << ten(i, j, k) << ',' << ten(i, j + 1, k) << " SEC=B22X50 NSEG=2 ANG=0\n";
        }
        if (k + 1 < NZ)
            for (int j = 0; j < NY; ++j)
                for (int i = 0; i < NX; ++i)
                    s << ++m << " J=" << ten(i, j, k) << ',' << ten(i, j, k + 1) << " SEC=C30X30 NSEG=2 ANG=0\n";
    }
    s << "\nLOAD\nNAME=DEAD SW=1\nNAME=LIVE\n\n";
    return f;
}

// "Đọc tệp Sap" through the main window on the sample project: the reading, the model put in place of
// the sample's, the grid, the names, the groups and the views.
void BM_NhapS2k200000Khop(benchmark::State& state) {
    kp::bench::MainWindowWorld world("kp_s2k_bench");
    const fs::path f = vietTepS2k(world.dir);
    const fs::path mau = world.dir / "NhaMau.tzk";
    {
        std::ifstream in(fs::path(KP_BINARY_DIR) / "data" / "examples" / "NhaMau.tzk", std::ios::binary);
        std::ofstream(mau, std::ios::binary) << in.rdbuf();
    }
    for (auto _ : state) {
        state.PauseTiming();
        kp::TFormMain& w = world.openWindow(1280, 800);
        kp::ProjectLifeCycle(w).OpenExittingFileFromMRU(mau.string());
        w.setFileChooser([&](const kp::FileDialogRequest&) { return f.string(); });
        state.ResumeTiming();
        if (!w.DaMoCongTrinh() || !kp::ImportCommands(w).TBXItem2Click() ||
            w.project().model.MangNut.size() != 200000) {
            state.SkipWithError("import failed");
            break;
        }
        state.counters["members"] = static_cast<double>(w.project().model.MangThanh.size());
    }
}
BENCHMARK(BM_NhapS2k200000Khop)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return kp::bench::runQtBenchmarks<QApplication>(argc, argv); }
