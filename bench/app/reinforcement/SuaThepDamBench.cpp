// The beam editor's edits on a beam of 10 spans of 6 m with 60 bars: entering one bar (two snapped points,
// figure, record, area read-back), deleting one bar (with the bars drawn again), and the automatic stirrup
// set-up over 30 listed beams.

#include "app/reinforcement/SuaThepDam.h"

#include "app/reinforcement/ThepNhapThep.h"
#include "bench/app/reinforcement/DamMuoiNhip.h"
#include "tests/app/reinforcement/BeamEditorState.h"

#include <benchmark/benchmark.h>

using namespace kp;
using namespace kp::reinforcement;

namespace {

// With supports 400 wide and a secondary beam at the middle of each span.
Kdamlt tenSpans() {
    Kdamlt d = kp::bench::damMuoiNhip();
    d.LopBVDam = 25;
    KDamPhu p;
    p.dx = 3000;
    p.bdp = 220;
    for (KNhip& n : d.Nhip) n.damphu = {p};
    Kgoi g;
    g.bgt = g.bgd = 400;
    g.dxgt = g.dxgd = 200;
    d.Goi.assign(11, g);
    return d;
}

struct Editor : test::BeamEditorState {
    explicit Editor(int beams) : BeamEditorState(KArrDamLT(static_cast<size_t>(beams), tenSpans()), 0) {
        draw(400, {1600, 700});
    }
};

// Two clicks answered at once, each first reaching the click handler as the view delivers it.
class Points : public cad::PointInput {
public:
    Points(Editor& e, cad::Point3 a, cad::Point3 b) : m_e(e), m_p{a, b} {}
    std::optional<cad::Point3> getPoint(const std::string&) override { return next(); }
    std::optional<cad::Point3> getSecondPoint(cad::Point3, const std::string&) override { return next(); }

private:
    std::optional<cad::Point3> next() {
        const cad::Point3 p = m_p[m_i++ % 2];
        BoiCanhSuaThep c = m_e.ctx();
        VDVeLeftMouseButtonDown(c, p.x, p.y, [](const auto&) { return cad::kNoHandle; });
        return p;
    }
    Editor& m_e;
    cad::Point3 m_p[2];
    int m_i = 0;
};

void BM_EnterBar(benchmark::State& state) {
    Editor e(1);
    const double y = e.tt.CaoDoHopLy.Y.at(2);
    for (auto _ : state) {
        Points p(e, {32000, y, 0}, {34000, y, 0});
        BoiCanhSuaThep c = e.ctx();
        if (!BtnNhapMoiClick(c, p)) state.SkipWithError("no bar entered");
        state.PauseTiming();
        BtnXoaClick(c);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterBar)->Unit(benchmark::kMillisecond);

void BM_DeleteBar(benchmark::State& state) {
    Editor e(1);
    for (auto _ : state) {
        state.PauseTiming();
        e.Damlt[0] = tenSpans();
        BoiCanhSuaThep c = e.ctx();
        VeLaiDamNhapThep(c, {1600, 700}, {}, {});
        for (int i = 0; i < e.ve.count(); ++i)
            if (e.ve.item(i).label == "0-THEPDUOI-1-15") e.chon.ThepDangChon = e.ve.item(i).handle;
        state.ResumeTiming();
        if (!BtnXoaClick(c)) state.SkipWithError("no bar deleted");
    }
}
BENCHMARK(BM_DeleteBar)->Unit(benchmark::kMillisecond);

void BM_SetUp30Beams(benchmark::State& state) {
    Editor e(30);
    ThongSoThietLapDai p;
    for (auto _ : state) {
        BoiCanhSuaThep c = e.ctx();
        BtnThietLapClick(c, p);
    }
}
BENCHMARK(BM_SetUp30Beams)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
