// Committing the section list after renaming the section that all of 10,000 members carry, among 50
// sections (the members name it in another letter case). Goal: under 50 ms.

#include "shared/model/Model.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kp;

void BM_RenameSectionOfEveryMember(benchmark::State& state) {
    Model m;
    for (int i = 0; i < 50; ++i) {
        TTietDien t;
        t.TenTietDien = "D" + std::to_string(i) + "x50";
        m.DsTietDien.push_back(t);
    }
    m.MangThanh.resize(10000);
    for (TGraphLine& t : m.MangThanh) t.TD = "d49X50";
    int k = 0;
    for (auto _ : state) {
        m.beginEdit(EditedList::TietDien);
        m.DsTietDien2.back().TenTietDien = "Dầm " + std::to_string(++k);
        m.commitEdit(EditedList::TietDien);
        benchmark::DoNotOptimize(m.MangThanh.front().TD);
    }
}
BENCHMARK(BM_RenameSectionOfEveryMember)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
