/*
 * Times two drawing steps on one generated foundation plan: the footing detail sheet, and the
 * footings on the plan by themselves. A single builder makes the start state once per benchmark,
 * and each iteration draws from its own copy into a new document, so no run sees what an earlier
 * one left. Copying the state and creating the document happen with the timer paused. The sheet
 * benchmark also draws the plan's footings untimed first, so its figure covers the sheet alone.
 */
#include "drawing/Norvikcad.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kp;

// A 20 x 15 grid of columns 6000 x 5000 apart, each 400 x 400 with eight bars of 20 and a stirrup of 8 at 200;
// one footing per column, of 20 types (sizes 1600 .. 3500), a tie beam along every grid line.
kp::drawing::LibraryState largeFoundation() {
    kp::drawing::LibraryState s;
    s.CacMatBangKetCau.CaoChu_MBKC = 250;
    s.CacMatBangKetCau.MBKC.resize(1);
    auto& plan = s.CacMatBangKetCau.MBKC[0];
    KmcThepCot c;
    c.hmc = 400;
    c.bmc = 400;
    c.sthep = 8;
    // Bars are stored from index 1, so eight bars need nine entries and entry 0 stays at its
    // defaults; the stirrup list below follows the same rule.
    c.Thep.resize(9);
    const double pos[8][2] = {{50, 50}, {200, 50}, {350, 50}, {350, 200}, {350, 350}, {200, 350}, {50, 350}, {50, 200}};
    for (int k = 0; k < 8; ++k) {
        c.Thep[static_cast<std::size_t>(k) + 1].x = pos[k][0];
        c.Thep[static_cast<std::size_t>(k) + 1].y = pos[k][1];
        c.Thep[static_cast<std::size_t>(k) + 1].dk = 20;
    }
    c.sltd = 1;
    c.Thepdai.resize(2);
    c.Thepdai[1].dk = 8;
    c.Thepdai[1].kct = 200;
    for (int t = 0; t < 20; ++t) {
        TMongDon_Coc T;
        T.Ten = "M" + std::to_string(t + 1);
        T.XMong = 1600 + 100 * t;
        T.YMong = 1400 + 100 * t;
        T.CotDayMong = -1500;
        T.CotSanNen = -450;
        T.DLot = 100;
        T.CaoMong = 500;
        T.H1 = 300;
        T.DKThepX = 12;
        T.KCThepX = 150;
        T.DKThepY = 14;
        T.KCThepY = 200;
        s.MongDon_CocVe.push_back(T);
    }
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 15; ++j) {
            kp::drawing::KNutGiaoTruc n;
            n.X = i * 6000.0;
            n.Y = j * 5000.0;
            n.TenCot = "C" + std::to_string(i * 15 + j + 1);
            n.MCthepCot = c;
            plan.CacNutGiaoTruc.CacNutGiaoTruc.push_back(n);
            TMangMongDon_Coc p;
            p.ToaDoX = n.X;
            p.ToaDoY = n.Y;
            // The type wraps along the grid's diagonals and must match a Ten made above: i = 19, j
            // = 14 gives 33 % 20 + 1 = 14, so "M14". The remainder keeps the number within 1 to
            // 20.
            p.KieuMong = "M" + std::to_string((i + j) % 20 + 1);
            p.TenNhom = "@CHUADATTEN";
            p.TenMong = "F" + std::to_string(i * 15 + j + 1);
            s.MangMongDon_CocVe.push_back(p);
        }
    }
    auto beam = [&](double x1, double y1, double x2, double y2, bool alongX) {
        kp::drawing::KNhipDamSan b;
        // Each edge lies 110 off the grid line, giving a beam 220 wide. Left and right are as seen
        // from start to end: a beam along x has its left edge at y + 110, one along y at x - 110.
        const double dx = alongX ? 0 : 110;
        const double dy = alongX ? 110 : 0;
        b.DiemDauBaoTrai = {x1 - dx, y1 + dy, 0};
        b.DiemCuoiBaoTrai = {x2 - dx, y2 + dy, 0};
        b.DiemDauBaoPhai = {x1 + dx, y1 - dy, 0};
        b.DiemCuoiBaoPhai = {x2 + dx, y2 - dy, 0};
        plan.CacNhipDam.CacNhipDamSan.push_back(b);
    };
    for (int j = 0; j < 15; ++j)
        for (int i = 0; i + 1 < 20; ++i) beam(i * 6000.0, j * 5000.0, (i + 1) * 6000.0, j * 5000.0, true);
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j + 1 < 15; ++j) beam(i * 6000.0, j * 5000.0, i * 6000.0, (j + 1) * 5000.0, false);
    // One bay beyond the grid on each side: x from -6000 to 114000 + 6000, y from -5000 to 70000 +
    // 5000, the larger value first in each pair.
    s.KhungBaoMatBang = {120000, -6000, 75000, -5000};
    return s;
}

// The plan's footings drawn, then the detail sheet beside the plan (the program's order).
void BM_DetailSheetBesideThePlan(benchmark::State& state) {
    const kp::drawing::LibraryState start = largeFoundation();
    for (auto _ : state) {
        state.PauseTiming();
        kp::drawing::LibraryState s = start;
        cad::Document doc;
        norvikcad::VeMongDonTrenMatBang(s, doc);
        state.ResumeTiming();
        norvikcad::VeToanBoChiTietMongDon(s, 1, cad::DrawingTarget(doc));
        benchmark::DoNotOptimize(doc.count());
        state.PauseTiming();
        state.counters["entities"] = doc.count();
        { cad::Document drop = std::move(doc); } // the document's release is not part of the drawing
        // The timer must be running again before the loop ends, because the library stops it
        // itself there.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DetailSheetBesideThePlan)->Unit(benchmark::kMillisecond)->Iterations(5);

// The footings on the plan alone.
void BM_FootingsOnThePlan(benchmark::State& state) {
    const kp::drawing::LibraryState start = largeFoundation();
    for (auto _ : state) {
        state.PauseTiming();
        kp::drawing::LibraryState s = start;
        cad::Document doc;
        state.ResumeTiming();
        norvikcad::VeMongDonTrenMatBang(s, doc);
        benchmark::DoNotOptimize(doc.count());
    }
}
BENCHMARK(BM_FootingsOnThePlan)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
