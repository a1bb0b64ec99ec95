#pragma once
// The set-up shared by the plan export benchmarks: a generated frame taken in by the drawing library for one
// storey, and the export run on a fresh copy of that state in each iteration (the copy not timed).

#include "drawing/Norvikcad.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/DrawingTarget.h"
#include "tests/drawing/services/FrameModel.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace kp::bench {

struct PlanExportRun {
    kp::drawing::LibraryState taken; // the frame as taken in
    kp::drawing::LibraryState s;     // the state of the last run
    cad::Document doc;
    const cad::DrawingTarget target{doc};
    kp::KArrDamLT beams;
    kp::KDuLieuCot columns;
    bool ok = true;

    // Takes in `f` for the storey at `storey`.
    PlanExportRun(const kp::testing::FrameModel& f, int storey) {
        norvikcad::DocDuLieuTuZRM(taken, f.members, f.nodes, f.shells, f.slabSections, f.xAxes, f.yAxes, f.storeys,
                                  f.sections, storey, 1, 1000, 250, f.groups);
    }

    // Runs the export of `mode` (with `flag`, reading `database`) for the storey in each iteration and counts
    // the success and the first storey's beam spans.
    void run(benchmark::State& st, int storey, int mode, int flag, const std::string& database) {
        for (auto _ : st) {
            st.PauseTiming();
            s = taken;
            st.ResumeTiming();
            ok = norvikcad::VeMBKC(s, target, static_cast<std::uint8_t>(storey), static_cast<std::uint8_t>(mode),
                                   static_cast<std::uint8_t>(flag), database, beams, columns) &&
                 ok;
            benchmark::DoNotOptimize(beams.data());
            benchmark::DoNotOptimize(doc.count());
        }
        st.counters["ok"] = ok ? 1 : 0;
        st.counters["spans"] = static_cast<double>(s.CacMatBangKetCau.MBKC[0].CacNhipDam.CacNhipDamSan.size());
    }
};

} // namespace kp::bench
