// A new project on the defaults path without the views: the version, the default load cases, combination
// and wind zone, the system libraries read from the built system database, the generator's model step for
// 10 x 10 bays of 6.0 m by 5.0 m and 30 storeys ("Hệ thanh và lưới": 3,751 nodes and 10,230 members), the
// initial sections and the libraries brought to the project's units (tons and centimetres, so that the
// conversion does work). Goal: under 0.5 s.

#include "KpBuildPaths.h"
#include "app/input/grid/GridCommands.h"
#include "app/input/grid/KhoiTaoSoDo.h"
#include "app/project/io/NewProject.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

const std::string kHeThong = (std::filesystem::path(KP_BINARY_DIR) / "Templates" / "HeThong.mdb").string();

void BM_TaoMoiMacDinh(benchmark::State& state) {
    kp::TuyChonSinhSoDo o;
    o.thamSo = kp::ThamSoLuoi{10, 10, 30, 6.0, 5.0, 3.6, 3.9};
    o.thanhVaLuoi = true;
    o.TextHeight = 250;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<kp::ProjectTables>();
        p->CongTrinh.DVGocLuc = p->CongTrinh.DVMoiLuc = "Ton";
        p->CongTrinh.DVGocDai = p->CongTrinh.DVMoiDai = "cm";
        p->CongTrinh.TCTK.Dam = "TCVN 356-2005";
        std::string loi;
        state.ResumeTiming();
        kp::DatPhienBanCongTrinhMoi(*p);
        kp::GanMacDinhCongTrinhMoi(*p);
        if (!kp::DocThuVienHeThongCongTrinhMoi(*p, kHeThong, loi) || !kp::KhoiTaoSoDoMoHinh(*p, o, loi)) {
            state.SkipWithError(loi.c_str());
            break;
        }
        kp::GanTietDienBanDau(p->model, "C30x30", "D22x50", "");
        kp::DoiDonViThuVien(*p);
        state.counters["members"] = static_cast<double>(p->model.MangThanh.size());
        state.counters["nodes"] = static_cast<double>(p->model.MangNut.size());
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TaoMoiMacDinh)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
