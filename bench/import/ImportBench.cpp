/*
 * Times the import of older-version text data files at two sizes. Each benchmark first writes its
 * input to the temporary directory, then reads it into fresh project tables on every pass and
 * checks the member or node count before the result counts. The smaller one times the reading
 * alone, while the larger one goes on to derive storeys, axes, names and groups from the imported
 * nodes. Both need the HeThong.mdb template in the build directory.
 */
#include "KpBuildPaths.h"
#include "shared/model/AxisLabels.h"
#include "shared/model/HeLuoi.h"
#include "shared/naming/DanhTenTuDong.h"
#include "app/project/import/NhapPhienBanCu.h"
#include "app/project/io/Groups.h"
#include "bench/import/QzdGrid.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A grid of 20 x 20 x 50 nodes joined by 40,000 beams and columns, one distributed load on each member.
fs::path vietTep() {
    const fs::path f = fs::temp_directory_path() / "kp_import_bench.qzd";
    std::ostringstream s;
    s << "HETHONG\nDONVI=T,M\nNUT\n";
    // Node numbers run from 1 without gaps, 400 to a level: ten(0,0,1) = 401 and ten(19,19,49) =
    // 20000.
    auto ten = [](int i, int j, int k) { return k * 400 + j * 20 + i + 1; };
    for (int k = 0; k < 50; ++k)
        for (int j = 0; j < 20; ++j)
            for (int i = 0; i < 20; ++i) s << ten(i, j, k) << ' ' << i * 6.0 << ' ' << j * 5.0 << ' ' << k * 3.5 << '\n';
    s << "PTTHANH\n";
    int m = 0;
    // A full level adds 380 + 380 beams and 400 columns, 1160 members. The cap therefore falls in
    // level 34 (34 x 1160 = 39440, 560 left), and nodes of the levels above it stay without
    // members.
    for (int k = 0; k < 50 && m < 40000; ++k) {
        for (int j = 0; j < 20 && m < 40000; ++j)
            for (int i = 0; i + 1 < 20 && m < 40000; ++i) s << ++m << ' ' << ten(i, j, k) << ' ' << ten(i + 1, j, k) << '\n';
        for (int j = 0; j + 1 < 20 && m < 40000; ++j)
            for (int i = 0; i < 20 && m < 40000; ++i) s << ++m << ' ' << ten(i, j, k) << ' ' << ten(i, j + 1, k) << '\n';
        if (k + 1 < 50)
            for (int j = 0; j < 20 && m < 40000; ++j)
                for (int i = 0; i < 20 && m < 40000; ++i) s << ++m << ' ' << ten(i, j, k) << ' ' << ten(i, j, k + 1) << '\n';
    }
    s << "DNTIETDIEN\nC1 CN,0.3,0.3\nTDTHANH\nTC TD=C1\nTAITRONG 1\nTHTAI 1 TINHTAI\nTAITHANH\n";
    for (int t = 1; t <= m; ++t) s << t << " QZ=0,-1,1,-1\n";
    s << "KETTHUC\n";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the importer opens it.
    std::ofstream(f, std::ios::binary) << s.str();
    return f;
}

void BM_NhapTepPhienBanCu(benchmark::State& state) {
    const fs::path f = vietTep();
    const std::string heThong = (fs::path(KP_BINARY_DIR) / "Templates" / "HeThong.mdb").string();
    for (auto _ : state) {
        kp::ProjectTables p;
        const kp::qzd::KetQuaNhap kq = kp::qzd::NhapTepPhienBanCu(f.string(), heThong, p);
        if (!kq.ok || p.model.MangThanh.size() != 40000) state.SkipWithError("import failed");
        benchmark::DoNotOptimize(p);
    }
    fs::remove(f);
}
BENCHMARK(BM_NhapTepPhienBanCu)->Unit(benchmark::kMillisecond);

// The grid of 200,000 nodes: the reading, the axis grid from the nodes (storeys and axes, main axes at the
// columns and their names), the names of every member and the basic beam and column groups, as the import
// command does them (views excluded).
fs::path vietTepLon() {
    const fs::path f = fs::temp_directory_path() / "kp_import_bench_200k.qzd";
    kp::bench::vietLuoiQzd200000Nut(f, false);
    return f;
}

void BM_NhapTepPhienBanCu200000Nut(benchmark::State& state) {
    const fs::path f = vietTepLon();
    const std::string heThong = (fs::path(KP_BINARY_DIR) / "Templates" / "HeThong.mdb").string();
    for (auto _ : state) {
        kp::ProjectTables p;
        const kp::qzd::KetQuaNhap kq = kp::qzd::NhapTepPhienBanCu(f.string(), heThong, p);
        if (!kq.ok || p.model.MangNut.size() != 200000) {
            // Leaving the loop here keeps the grid and naming steps off a failed import, yet still
            // reaches the removal of the file.
            state.SkipWithError("import failed");
            break;
        }
        // The order matters: storeys and axes come from the nodes first, then they are named, and
        // the member names and basic groups follow from them.
        kp::ThemLuoiTheoNut(p.model, -1, true, 1000.0);
        kp::DatTenTang(p.model.MangTang);
        kp::NapToaDoluoi(p.model.MangTrucX, p.model.MangTrucY, p.model, 2, true, 1000.0, kp::CaiDatTenTruc{});
        kp::DanhTenTuDong(p.model, 0, true, 1000.0);
        kp::LayNhomDamCoBan(p.model, p.groups, false);
        kp::LayNhomCotCoBan(p.model, p.groups);
        // Set inside the loop because p ends with each pass.
        state.counters["members"] = static_cast<double>(p.model.MangThanh.size());
        benchmark::DoNotOptimize(p);
    }
    fs::remove(f);
}
BENCHMARK(BM_NhapTepPhienBanCu200000Nut)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
