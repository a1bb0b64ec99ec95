// The members' group names after the beam group dialog: 10,000 beams of 2,000 parents, 500 real groups
// of two parents each and a single group for every parent. Goal: under 50 ms.

#include "app/input/groups/GroupMembership.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kp;

void BM_BeamGroupMembership(benchmark::State& state) {
    Model m;
    std::vector<TNhomDam> groups;
    for (int p = 0; p < 2000; ++p) {
        TNhomDam g;
        g.Ten = g.DaiDien = "D" + std::to_string(p);
        g.DanhSachDam = {g.Ten};
        groups.push_back(g);
    }
    for (int r = 0; r < 500; ++r) {
        TNhomDam g;
        g.Ten = "Nhóm " + std::to_string(r);
        g.KieuNhom = true;
        g.DanhSachDam = {"d" + std::to_string(2 * r), "D" + std::to_string(2 * r + 1)};
        g.DaiDien = g.DanhSachDam.front();
        groups.push_back(g);
    }
    updateDaNhom(groups);
    for (int i = 0; i < 10000; ++i) {
        TGraphLine t;
        t.Ten = i + 1;
        t.Parallel = 1;
        t.TenDamMe = "D" + std::to_string(i / 5);
        m.MangThanh.push_back(t);
    }
    for (auto _ : state) {
        applyBeamGroups(m, groups);
        benchmark::DoNotOptimize(m.MangThanh.front().TenNhomDam);
    }
}
BENCHMARK(BM_BeamGroupMembership)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
