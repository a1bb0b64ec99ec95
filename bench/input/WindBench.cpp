// One by-plane wind confirmation (both faces, replace) on a 30 by 10 bay, 10-storey frame: about 3 400
// columns and 6 600 beams. Goal: under 0.2 s each, with the column option and with the beam option.

#include "app/input/loads/TaiGio.h"

#include "platform/ui/Notifier.h"
#include "platform/ui/RecordingNotifier.h"

#include <benchmark/benchmark.h>

#include <map>
#include <tuple>

namespace {

// Nodes and members are named by their place in the list plus one, so the first of each is 1.
kp::Model khung(int nx, int ny, int ns) {
    kp::Model m;
    kp::TTruonghoptai c;
    c.Tentai = "GY";
    c.Kieutai = "GY+";
    m.DsTruongHopTai.push_back(c);
    // Keeps the node name of each grid position for the member loops; operator[] would add a
    // missing position with the name 0, so those loops must stay inside the positions filled here.
    std::map<std::tuple<int, int, int>, int> id;
    for (int k = 0; k <= ns; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                kp::T3DPoint p;
                p.Ten = static_cast<int>(m.MangNut.size()) + 1;
                p.x = i * 6.0;
                p.y = j * 5.0;
                p.z = k * 3.3;
                id[{i, j, k}] = p.Ten;
                m.MangNut.push_back(p);
            }
    auto add = [&m](int a, int b) {
        kp::TGraphLine t;
        t.Ten = static_cast<int>(m.MangThanh.size()) + 1;
        t.StartPoint = a;
        t.StopPoint = b;
        m.MangThanh.push_back(t);
    };
    // A column joins level k to level k + 1, so k stops before ns: 10 storeys have 11 levels of
    // nodes.
    for (int k = 0; k < ns; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) add(id[{i, j, k}], id[{i, j, k + 1}]);
    // Starting at level 1 leaves the ground without beams; the two tests below stop at the last
    // axis, where there is no next node.
    for (int k = 1; k <= ns; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                if (i < nx) add(id[{i, j, k}], id[{i + 1, j, k}]);
                if (j < ny) add(id[{i, j, k}], id[{i, j + 1, k}]);
            }
    m.capNhatSoTruongHopTai();
    return m;
}

void BM_GioTheoMatPhang(benchmark::State& state) {
    ui::RecordingNotifier rec;
    ui::ScopedNotifier guard(rec);
    const kp::Model goc = khung(30, 10, 10);
    const kp::input::ThamSoGio ts = kp::input::thamSoGio(kp::TVunggio{"", "", "II.BA", 1.2}, "TON", "M");
    const bool dam = state.range(0) != 0;
    for (auto _ : state) {
        // Each round works on its own copy of the frame, so none starts from loads left by the one
        // before; the copying is not timed.
        state.PauseTiming();
        kp::Model m = goc;
        std::uint8_t hh = 0, truoc = 0;
        state.ResumeTiming();
        const bool ok = kp::input::donTaiGioTheoMatPhang(m, {hh, truoc}, 0, kp::input::HanhDongTai::ThayThe, true,
                                                         dam, 0.8, 0.6, ts);
        benchmark::DoNotOptimize(ok);
    }
}
// The argument becomes dam: false for 0, true for 1.
BENCHMARK(BM_GioTheoMatPhang)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
