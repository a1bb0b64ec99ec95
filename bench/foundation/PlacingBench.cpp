// Placing isolated footings at 5,000 selected foundation nodes of a project that already holds 5,000
// placements (at other nodes of the same level), with the naming of the new ones from 100 x 100 axes.
// Goal: under 200 ms.

#include "app/foundation/FoundationCommands.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kp;

constexpr int N = 100; // axes each way; 10,000 foundation nodes

ProjectTables duAn() {
    ProjectTables p;
    p.CongTrinh.DVMoiDai = "M";
    Model& m = p.model;
    KTang tang;
    tang.ToaDo = 0;
    tang.ChieuCao = 3.6;
    m.MangTang = {tang};
    for (int i = 0; i < N; ++i) {
        KTrucKT t;
        t.ID = i + 1;
        t.TenKT = std::to_string(i + 1);
        t.ToaDo = 6.0 * i;
        m.MangTrucX.push_back(t);
        t.ToaDo = 5.0 * i;
        m.MangTrucY.push_back(t);
    }
    int ten = 0;
    for (int j = 0; j < N; ++j) {
        for (int i = 0; i < N; ++i) {
            T3DPoint n;
            n.Ten = ++ten;
            n.x = 6.0 * i;
            n.y = 5.0 * j;
            n.select = (i + j) % 2 == 0;
            m.MangNut.push_back(n);
            if (!n.select) {
                TMangMongDon_Coc f;
                f.Ten = n.Ten;
                f.ToaDoX = n.x;
                f.ToaDoY = n.y;
                f.KieuMong = "MD1";
                p.foundations.DsMangMongDon_Coc.push_back(f);
            }
        }
    }
    TMongDon_Coc md;
    md.KieuMongDon = true;
    md.Ten = md.TenCu = "MD1";
    p.foundations.DsMongDon_Coc = {md};
    return p;
}

void BM_DatMongTaiNutChon(benchmark::State& state) {
    const ProjectTables goc = duAn();
    for (auto _ : state) {
        state.PauseTiming();
        ProjectTables p = goc;
        state.ResumeTiming();
        const foundation::KetQuaDatMong kq = foundation::DatMongTaiNutChon(p, 0, true, 1000);
        benchmark::DoNotOptimize(kq);
        if (kq.moi != N * N / 2) state.SkipWithError("wrong number of placements");
    }
}
BENCHMARK(BM_DatMongTaiNutChon)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
