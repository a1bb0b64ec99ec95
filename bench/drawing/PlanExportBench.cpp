// The plan export's data modes on a 10 x 10-bay, 30-storey frame generated here (per storey 220 beam spans and
// 121 columns) with the BangThep a design run would write for it: one row per member, 10,230 rows, beam
// midpoints in millimetres. Goals: mode 4 for one storey (spans cut and given their areas, slab panels,
// continuous beams) under 100 ms; mode 5 (the column data of the building and every column arranged) under
// 1.5 s; the design's demand taken again into one storey's stored beams (the model taken in and mode 4's data
// steps on a state of their own) under 100 ms, so that opening a project with beam data on all 30 storeys
// spends under 3 s on it; and into the building's stored column data under 500 ms.

#include "drawing/Norvikcad.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/Transaction.h"
#include "tests/drawing/services/FrameModel.h"
#include "bench/drawing/PlanExportRun.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using kp::testing::FrameModel;
namespace fs = std::filesystem;

std::string steel(double a, double b, double c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f-%.2f-%.2f", a, b, c);
    return buf;
}

struct Building {
    FrameModel f = kp::testing::makeFrame(10, 10, 30, 6.0, 5.0, 3.3);
    fs::path dir;
    std::string db;

    Building() {
        dir = fs::temp_directory_path() / "kp-plan-export-bench";
        fs::remove_all(dir);
        fs::create_directories(dir);
        db = (dir / "work.mdb").string();
        auto c = db::Connection::open(db, db::OpenMode::Create);
        c->execute("CREATE TABLE BangThep (ID SMALLINT, Fadamt TEXT(255), fadamd TEXT(255), fa3cott TEXT(50), "
                   "fa2cott TEXT(50), xm DOUBLE, ym DOUBLE, zm DOUBLE, zd DOUBLE, zc DOUBLE, DKDai BYTE DEFAULT 8)");
        db::Transaction t(*c);
        for (const kp::TGraphLine& m : f.members) {
            const kp::T3DPoint& a = f.nodes.at(static_cast<std::size_t>(m.StartPoint - 1));
            const kp::T3DPoint& b = f.nodes.at(static_cast<std::size_t>(m.StopPoint - 1));
            const double base = 4 + 0.5 * (m.Ten % 13);
            if (m.Parallel == 3) {
                c->execute("INSERT INTO BangThep(ID, fa3cott, fa2cott, xm, ym, zd, zc) VALUES(?, ?, ?, ?, ?, ?, ?)",
                           {m.Ten, steel(2 * base, base, 1.5 * base), steel(base, base, base), a.x * 1000,
                            a.y * 1000, a.z * 1000, b.z * 1000});
            } else {
                c->execute("INSERT INTO BangThep(ID, Fadamt, fadamd, xm, ym, zm) VALUES(?, ?, ?, ?, ?, ?)",
                           {m.Ten, steel(base, 0.4 * base, 1.2 * base), steel(0.3 * base, base, 0.3 * base),
                            (a.x + b.x) * 500, (a.y + b.y) * 500, a.z * 1000});
            }
        }
        t.commit();
    }
    ~Building() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Building& building() {
    static Building b;
    return b;
}

void BM_Mode4OneStorey(benchmark::State& st) {
    Building& b = building();
    kp::bench::PlanExportRun r(b.f, 15);
    r.run(st, 15, 4, 1, b.db);
    const kp::drawing::LibraryState& s = r.s;
    st.counters["panels"] = static_cast<double>(s.CacMatBangKetCau.MBKC[0].CacOSan.CacOSan.size());
    st.counters["beams"] = static_cast<double>(r.beams.size());
    int withAreas = 0;
    for (const auto& span : s.CacMatBangKetCau.MBKC[0].CacNhipDam.CacNhipDamSan)
        if (!span.DTThepMCTren.empty() && span.DTThepMCTren[0] > 0) ++withAreas;
    st.counters["spans with areas"] = withAreas;
}
BENCHMARK(BM_Mode4OneStorey)->Unit(benchmark::kMillisecond);

void BM_Mode5Building(benchmark::State& st) {
    Building& b = building();
    const FrameModel& f = b.f;
    // Sections that cannot be arranged are listed in a message: not shown here.
    ui::SilentNotifier silent;
    ui::ScopedNotifier guard{silent};
    kp::drawing::LibraryState s;
    norvikcad::DocSLCotTuZRM(s, f.members, f.nodes, f.xAxes, f.yAxes, f.storeys, f.sections, 1000, 250, f.groups);
    cad::Document doc;
    const cad::DrawingTarget target(doc);
    kp::KArrDamLT beams;
    kp::KDuLieuCot columns;
    bool ok = true;
    for (auto _ : st) {
        ok = norvikcad::VeMBKC(s, target, 0, 5, 0, b.db, beams, columns) && ok;
        benchmark::DoNotOptimize(columns.mtcot.data());
    }
    st.counters["ok"] = ok ? 1 : 0;
    st.counters["columns"] = columns.socot;
    st.counters["storeys"] = columns.sotang;
    int arranged = 0;
    for (const kp::KCOT& c : columns.mtcot)
        for (const kp::KmcThepCot& mc : c.MCthep)
            if (mc.sthep > 0) ++arranged;
    st.counters["sections arranged"] = arranged;
}
BENCHMARK(BM_Mode5Building)->Unit(benchmark::kMillisecond);

// The design's demand taken again into one storey's stored beams, as opening the project does for every
// storey with beam data and the arrangement does for the storey it arranges: the storey's data built from the
// model and BangThep on a state of its own and carried into the stored beams.
void BM_ReloadBeamDesignOneStorey(benchmark::State& st) {
    Building& b = building();
    const FrameModel& f = b.f;
    kp::Model model;
    model.MangThanh = f.members;
    model.MangNut = f.nodes;
    model.MangTam = f.shells;
    model.DsTietDienSan = f.slabSections;
    model.MangTrucX = f.xAxes;
    model.MangTrucY = f.yAxes;
    model.MangTang = f.storeys;
    model.DsTietDien = f.sections;
    kp::drawing::LibraryState state;
    norvikcad::DocDuLieuTuZRM(state, f.members, f.nodes, f.shells, f.slabSections, f.xAxes, f.yAxes, f.storeys,
                              f.sections, 15, 1, 1000, 250, f.groups);
    cad::Document doc;
    kp::KArrDamLT stored;
    kp::KDuLieuCot columns;
    norvikcad::VeMBKC(state, cad::DrawingTarget(doc), 15, 4, 1, b.db, stored, columns);
    kp::drawing::DesignCarryResult result;
    std::string message;
    bool ok = true;
    for (auto _ : st) {
        ok = norvikcad::reloadBeamDesign(state, model, f.groups, 15, 1000, b.db, stored, result, message) && ok;
        benchmark::DoNotOptimize(stored.data());
    }
    st.counters["ok"] = ok ? 1 : 0;
    st.counters["beams"] = static_cast<double>(stored.size());
}
BENCHMARK(BM_ReloadBeamDesignOneStorey)->Unit(benchmark::kMillisecond);

// The same for the building's stored column data: built from the model and the design results without
// arranging, and carried into every section.
void BM_ReloadColumnDesign(benchmark::State& st) {
    Building& b = building();
    const FrameModel& f = b.f;
    ui::SilentNotifier silent;
    ui::ScopedNotifier guard{silent};
    kp::Model model;
    model.MangThanh = f.members;
    model.MangNut = f.nodes;
    model.MangTrucX = f.xAxes;
    model.MangTrucY = f.yAxes;
    model.MangTang = f.storeys;
    model.DsTietDien = f.sections;
    kp::drawing::LibraryState state;
    norvikcad::DocSLCotTuZRM(state, f.members, f.nodes, f.xAxes, f.yAxes, f.storeys, f.sections, 1000, 250, f.groups);
    cad::Document doc;
    kp::KArrDamLT beams;
    kp::KDuLieuCot stored;
    norvikcad::VeMBKC(state, cad::DrawingTarget(doc), 0, 5, 0, b.db, beams, stored);
    kp::drawing::DesignCarryResult result;
    std::string message;
    bool ok = true;
    for (auto _ : st) {
        ok = norvikcad::reloadColumnDesign(state, model, 1000, b.db, stored, result, message) && ok;
        benchmark::DoNotOptimize(stored.mtcot.data());
    }
    st.counters["ok"] = ok ? 1 : 0;
    st.counters["sections"] = result.carried;
}
BENCHMARK(BM_ReloadColumnDesign)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
