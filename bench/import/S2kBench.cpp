/*
 * Times reading an s2k text model and merging it into an open project. The input is generated once
 * in the temporary directory; every pass then reads it into one set of tables, moves that into a
 * second, empty set, and computes member directions and the axis grid there.
 */
#include "KpBuildPaths.h"
#include "app/project/import/NhapS2k.h"
#include "shared/model/HeLuoi.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A building of 10 x 10 column lines and 36 storeys cut to 10,000 columns and beams, one distributed span
// load on each member.
fs::path vietTep() {
    const fs::path f = fs::temp_directory_path() / "kp_s2k_bench.s2k";
    std::ostringstream s;
    s << "SYSTEM\nDOF=UX,UY,UZ,RX,RY,RZ  LENGTH=M  FORCE=KN\n\nJOINT\n";
    // Joints count from 1, 100 to a level, so the base level is exactly joints 1 to 100, the range
    // restrained below; the top one is 3700.
    auto ten = [](int i, int j, int k) { return k * 100 + j * 10 + i + 1; };
    for (int k = 0; k <= 36; ++k)
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 10; ++i)
                s << ten(i, j, k) << " X=" << i * 6.0 << " Y=" << j * 5.0 << " Z=" << k * 3.5 << '\n';
    s << "\nRESTRAINT\n";
    for (int n = 1; n <= 100; ++n) s << "ADD=" << n << " DOF=U1,U2,U3,R1,R2,R3\n";
    s << "\nFRAME SECTION\nNAME=C30X30 MAT=CONC SH=R T=0.3,0.3\nNAME=B22X50 MAT=CONC SH=R T=0.5,0.22\n\nFRAME\n";
    int m = 0;
    auto thanh = [&](int a, int b, const char* sec) {
        // The cap sits here so the loops can run on unchecked. A storey offers 100 + 90 + 90 = 280
        // members, 10080 over 36 storeys, so the last 80 Y beams of the top storey are dropped.
        if (m < 10000) s << ++m << " J=" << a << ',' << b << " SEC=" << sec << " NSEG=2 ANG=0\n";
    };
    for (int k = 0; k < 36; ++k) {
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 10; ++i) thanh(ten(i, j, k), ten(i, j, k + 1), "C30X30");
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i + 1 < 10; ++i) thanh(ten(i, j, k + 1), ten(i + 1, j, k + 1), "B22X50");
        for (int j = 0; j + 1 < 10; ++j)
            for (int i = 0; i < 10; ++i) thanh(ten(i, j, k + 1), ten(i, j + 1, k + 1), "B22X50");
    }
    s << "\nLOAD\nNAME=DEAD SW=1\nTYPE=DISTRIBUTED SPAN\n";
    for (int t = 1; t <= m; ++t) s << "ADD=" << t << " RD=0,1 UZ=-10,-10\n";
    // LIVE is declared with no loads, so all member loads belong to DEAD.
    s << "NAME=LIVE\n\n";
    std::ofstream(f, std::ios::binary) << s.str();
    return f;
}

// The reading and what follows without a window: the model put into an open project, the member
// directions and midpoints, the grid from the nodes (views and names excluded).
void BM_DocTepS2k(benchmark::State& state) {
    const fs::path f = vietTep();
    const std::string heThong = (fs::path(KP_BINARY_DIR) / "Templates" / "HeThong.mdb").string();
    for (auto _ : state) {
        kp::ProjectTables moi, mo;
        const kp::s2k::KetQuaDoc kq = kp::s2k::DocTepS2k(f.string(), heThong, moi);
        if (!kq.ok || moi.model.MangThanh.size() != 10000) {
            state.SkipWithError("reading failed");
            break;
        }
        // moi is moved from here, so its member count has to be checked before this call and
        // everything later works on mo.
        kp::s2k::ThayMoHinh(mo, std::move(moi));
        kp::s2k::GanHuongVaTrungDiem(mo.model);
        kp::ThemLuoiTheoNut(mo.model, -1, true, 1000);
        benchmark::DoNotOptimize(mo);
    }
    fs::remove(f);
}
BENCHMARK(BM_DocTepS2k)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
