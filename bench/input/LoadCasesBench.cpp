// OK of the load-case dialog after deleting the first of 20 cases: every node, member and slab panel
// moves its per-case loads down one place. Model of 3 000 nodes, 6 000 members and 2 000 panels with
// loads in every case. Goal: under 0.2 s.

#include "app/input/loads/TruongHopTai.h"

#include <benchmark/benchmark.h>

namespace {

kp::Model makeModel() {
    constexpr int cases = 20;
    kp::Model m;
    for (int k = 0; k < cases; ++k) {
        kp::TTruonghoptai c;
        c.Tentai = "TH" + std::to_string(k + 1);
        c.Kieutai = "TT";
        m.DsTruongHopTai.push_back(c);
    }
    m.MangNut.resize(3000);
    m.MangThanh.resize(6000);
    m.MangTam.resize(2000);
    m.capNhatSoTruongHopTai();
    for (kp::T3DPoint& n : m.MangNut)
        for (int k = 0; k < cases; ++k) n.TT[static_cast<std::size_t>(k)].fz = k + 1;
    for (kp::TGraphLine& t : m.MangThanh)
        for (int k = 0; k < cases; ++k) {
            t.TT[static_cast<std::size_t>(k)].SoTTT = 2;
            t.TT[static_cast<std::size_t>(k)].Tai[1].f1 = k + 1;
        }
    for (kp::TShell& s : m.MangTam)
        for (int k = 0; k < cases; ++k) s.TT_S[static_cast<std::size_t>(k)].fz = -(k + 1);
    m.DsToHop.push_back({"TH1", true, true, true, "1.00 [TH1] + 1.00 [TH2]"});
    return m;
}

void BM_LoadCaseOkAfterDeletingTheFirst(benchmark::State& state) {
    kp::Model model = makeModel();
    for (auto _ : state) {
        state.PauseTiming();
        if (model.DsTruongHopTai.size() < 20) model = makeModel();
        kp::input::SuaDsTruongHopTai sua(model);
        sua.xoa(0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(kp::input::apDungTruongHopTai(model, sua.viTriCu()));
    }
}
BENCHMARK(BM_LoadCaseOkAfterDeletingTheFirst)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
