// A storey of 60 continuous beams of four spans, each span with eight bar groups, three stirrup zones and one
// secondary beam, every beam shown. Goals: the drawing (no rebuild, no renumbering) under 100 ms, its DXF
// output under 100 ms, and the main window's automatic arrangement of every beam (the parameters written,
// each beam arranged, the storey drawn again with new marks) under 500 ms.

#include "app/reinforcement/LenhDam.h"
#include "drawing/Norvikcad.h"
#include "drawing/beams/VeLaiDam.h"
#include "platform/cad/dxf/DxfWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

kp::KArrDamLT storey(kp::drawing::LibraryState& state) {
    kp::KArrDamLT beams;
    for (int i = 0; i < 60; ++i) {
        kp::Kdamlt b;
        b.Ten = "D" + std::to_string(i + 1);
        b.TenDam_Don = b.Ten;
        b.CaoDoDam = "3300";
        b.sonhip = 4;
        for (int s = 0; s < 4; ++s) {
            kp::KNhip n;
            n.ChieuDaiNhip = 6000;
            n.LoaiTietDien.Rong = 220;
            n.LoaiTietDien.Cao = 500;
            n.LoaiTietDien.DaySanTrai = 120;
            kp::KDamPhu dp;
            dp.dx = 3000;
            dp.bdp = 200;
            dp.hdp = 400;
            n.damphu = {dp};
            b.Nhip.push_back(n);
            for (int k = 0; k < 3; ++k) {
                kp::KThDaiMC z;
                z.DK = 8;
                z.UD = 150;
                // Zones end to end from the first column face to the last, so that every section lies in one.
                z.TDThep = {kp::KTDThep{s + 1, k == 0 ? 150 : 1900.0 * k},
                            kp::KTDThep{s + 1, k == 2 ? 5850 : 1900 + 1900.0 * k}};
                b.ThDai.push_back(z);
            }
            for (int g = 0; g < 8; ++g) {
                kp::KThepDC bar;
                bar.SH = g + 1;
                bar.VT = g % 4 < 2 ? 1 : 2; // corner pair and inner pair of each layer
                bar.DK = 16 + 2 * (g % 3);
                bar.Lop = 1 + g % 2;
                bar.ST = 2;
                bar.ktt = 4;
                bar.lneo = {300, 300};
                bar.TDThep = {kp::KTDThep{s + 1, 0}, kp::KTDThep{s + 1, 6000}};
                (g < 4 ? b.ThepDuoi : b.ThepTren).push_back(bar);
            }
        }
        b.sogoi = 5;
        kp::Kgoi g;
        g.bgt = g.bgd = 300;
        g.dxgt = g.dxgd = 150;
        for (int k = 0; k < 5; ++k) {
            g.TKT = std::to_string(k + 1);
            b.Goi.push_back(g);
        }
        beams.push_back(b);
        kp::drawing::KNhomDamBV group;
        group.HienThi = true;
        group.DaiDien = b.Ten;
        group.DanhSachDam = {b.Ten};
        state.NhomDamBV.push_back(group);
    }
    return beams;
}

void BM_DrawStorey(benchmark::State& st) {
    kp::drawing::LibraryState state;
    kp::KArrDamLT beams = storey(state);
    cad::Document doc;
    for (auto _ : st) {
        norvikcad::VeLaiDam(state, cad::DrawingTarget(doc), 0, 0, 0, beams);
        benchmark::DoNotOptimize(doc.count());
    }
    st.counters["entities"] = doc.count();
}
BENCHMARK(BM_DrawStorey)->Unit(benchmark::kMillisecond);

void BM_SaveDxf(benchmark::State& st) {
    kp::drawing::LibraryState state;
    kp::KArrDamLT beams = storey(state);
    cad::Document doc;
    norvikcad::VeLaiDam(state, cad::DrawingTarget(doc), 0, 0, 0, beams);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kp_beam_bench_" + std::to_string(getpid()) + ".dxf")).string();
    for (auto _ : st)
        benchmark::DoNotOptimize(cad::saveDxf(doc, path).ok);
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveDxf)->Unit(benchmark::kMillisecond);

// The command "Tự động bố trí thép" with every beam ticked, on beams given the minimum steel as areas.
void BM_ArrangeStorey(benchmark::State& st) {
    kp::drawing::LibraryState state;
    kp::KArrDamLT beams = storey(state);
    for (kp::Kdamlt& b : beams) kp::drawing::KhoiTaoThietKeMacDinh(b);
    std::vector<std::string> names;
    for (const kp::Kdamlt& b : beams) names.push_back(b.TenDam_Don);
    const kp::TDLFormTuDongBoTriThepDam values;
    cad::Document doc;
    for (auto _ : st) {
        st.PauseTiming();
        kp::KArrDamLT work = beams;
        st.ResumeTiming();
        norvikcad::clearArrangementError(state);
        for (int i : kp::DamTheoTen(work, names)) {
            kp::GanThongSoBoTriDam(work[static_cast<std::size_t>(i)], values);
            norvikcad::TuDongBoTriThepDam(state, work[static_cast<std::size_t>(i)]);
        }
        norvikcad::VeLaiDam(state, cad::DrawingTarget(doc), 0, 0, 1, work);
        benchmark::DoNotOptimize(doc.count());
    }
    st.counters["entities"] = doc.count();
}
BENCHMARK(BM_ArrangeStorey)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
