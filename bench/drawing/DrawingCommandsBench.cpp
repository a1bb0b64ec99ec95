// The drawing commands of one storey, through the library's calls as the commands make them, on generated
// buildings of 6 x 6, 10 x 10 and 20 x 20 bays and 10 storeys (1,330, 3,410 and 12,810 members): beams
// D22x50 along both axes, columns C30x30, with the BangThep a design run would write for them (one row per
// member, demands varying from member to member). The documents measure their texts with the window's metrics
// (Qt's fonts), as the drawing window's document does. Each benchmark draws the middle storey:
//   - ColumnSheet: "Bản vẽ cột" built afresh: the column data of the building, every column arranged and the
//     column sheet drawn (the plan export's column mode).
//   - FloorPlan: "Bản vẽ mặt bằng kết cấu": the storey taken in and its floor plan drawn.
//   - BeamSheet: "Bản vẽ dầm" built afresh with every beam of the storey shown: the beam data with the
//     design's demand, the beams arranged automatically and drawn.
//   - FoundationPlan: "Bản vẽ móng": the base storey's foundation plan.
//   - FoundationPlanWithFootings: the same with a single footing at every column (20 types, 1.6 to 3.5 m, each
//     labelled), also on 40 x 40 bays (49,610 members, 1,681 footings); the counter longest_gap_ms is the
//     longest processor time the drawing went without asking whether to stop (goal: under 500 ms).
//   - ColumnArrangement, BeamArrangement: the automatic arrangements of every column of the building and of
//     every beam of the storey.
//   - ColumnSchedule, BeamSchedule: "Thống kê thép" of every column and of the storey's beams, drawn as a
//     table.
// Every figure should grow about as the building's members (1 : 2.6 : 9.6), or as a storey's (about the same
// ratios); see bench/README.md for the figures.

#include "bench/QtBenchmarkMain.h"
#include "drawing/Norvikcad.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/cad/render/QtTextMetrics.h"
#include "platform/ui/Notifier.h"
#include "tests/drawing/services/FrameModel.h"
#include "tests/drawing/services/FrameSteelTable.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using kp::testing::FrameModel;
namespace fs = std::filesystem;

constexpr int kStoreys = 10;
constexpr int kStorey = 5; // the storey drawn (index in the storey list; 0 is the base)

// A generated building of `bays` x `bays` bays, its design results and every beam shown.
struct Building {
    FrameModel f;
    fs::path dir;
    std::string db;

    explicit Building(int bays) : f(kp::testing::makeFrame(bays, bays, kStoreys, 6.0, 5.0, 3.3)) {
        dir = fs::temp_directory_path() / ("kp-drawing-commands-bench-" + std::to_string(bays));
        fs::remove_all(dir);
        fs::create_directories(dir);
        db = (dir / "work.mdb").string();
        kp::testing::writeSteelTable(db, f);
        // Every beam shown: one basic group per beam, at its level.
        std::map<std::string, double> beams;
        for (const kp::TGraphLine& m : f.members)
            if (m.Parallel != 3) beams.emplace(m.TenDamMe, f.nodes.at(static_cast<std::size_t>(m.StartPoint - 1)).z);
        for (const auto& [name, z] : beams) {
            kp::TNhomDam g;
            g.Ten = name;
            g.CaoDo = std::to_string(z);
            g.HienThi = true;
            g.DaiDien = name;
            g.DanhSachDam = {name};
            f.groups.push_back(g);
        }
    }
    ~Building() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    int members() const { return static_cast<int>(f.members.size()); }
};

Building& building(int bays) {
    static std::map<int, std::unique_ptr<Building>> made;
    auto& b = made[bays];
    if (!b) b = std::make_unique<Building>(bays);
    return *b;
}

// A document measuring its texts as the drawing window's does.
struct Sheet {
    cad::QtTextMetrics metrics;
    cad::Document doc;
    Sheet() { doc.setTextMetrics(&metrics); }
};

// The storey `storey` taken into `s` as the storey view takes it for the plan mode `mode` (1 floor plan,
// 3 foundation plan, 4 beams).
void readStorey(kp::drawing::LibraryState& s, const FrameModel& f, int storey, int mode) {
    norvikcad::DocDuLieuTuZRM(s, f.members, f.nodes, f.shells, f.slabSections, f.xAxes, f.yAxes, f.storeys,
                              f.sections, storey, mode, 1000, 250, f.groups);
}

// The plan mode `mode` of the storey drawn into a fresh sheet; its entity count. Beams and columns handed back
// by the mode go to `beams` and `columns`.
int drawPlan(kp::drawing::LibraryState& s, const Building& b, int storey, int mode, kp::KArrDamLT& beams,
             kp::KDuLieuCot& columns) {
    Sheet sheet;
    norvikcad::VeMBKC(s, cad::DrawingTarget(sheet.doc), storey, mode, 0, b.db, beams, columns);
    return sheet.doc.count();
}
int drawPlan(kp::drawing::LibraryState& s, const Building& b, int storey, int mode) {
    kp::KArrDamLT beams;
    kp::KDuLieuCot columns;
    return drawPlan(s, b, storey, mode, beams, columns);
}

// The library state with the building's columns taken in, and the column data arranged (not timed).
struct Columns {
    kp::drawing::LibraryState state;
    kp::KDuLieuCot data;
    explicit Columns(const Building& b) {
        const FrameModel& f = b.f;
        norvikcad::DocSLCotTuZRM(state, f.members, f.nodes, f.xAxes, f.yAxes, f.storeys, f.sections, 1000, 250,
                                 f.groups);
        kp::KArrDamLT none;
        drawPlan(state, b, 0, 5, none, data);
    }
};

// The storey's beams with the design's demand, not arranged, taken into `s` as "Bản vẽ dầm" takes them.
kp::KArrDamLT beamsOf(kp::drawing::LibraryState& s, const Building& b) {
    readStorey(s, b.f, kStorey, 1);
    cad::Document scratch;
    kp::KArrDamLT data;
    kp::KDuLieuCot none;
    norvikcad::VeMBKC(s, cad::DrawingTarget(scratch), kStorey, 4, 1, b.db, data, none);
    return data;
}

// The storey's beams and the state that built them (not timed).
struct Beams {
    kp::drawing::LibraryState state;
    kp::KArrDamLT data;
    explicit Beams(const Building& b) : data(beamsOf(state, b)) {}
};

void counters(benchmark::State& st, const Building& b, int entities) {
    st.counters["members"] = b.members();
    st.counters["entities"] = entities;
}

void BM_ColumnSheet(benchmark::State& st) {
    Building& b = building(static_cast<int>(st.range(0)));
    const FrameModel& f = b.f;
    ui::SilentNotifier silent;
    ui::ScopedNotifier guard{silent};
    int entities = 0;
    for (auto _ : st) {
        kp::drawing::LibraryState s;
        norvikcad::DocSLCotTuZRM(s, f.members, f.nodes, f.xAxes, f.yAxes, f.storeys, f.sections, 1000, 250, f.groups);
        entities = drawPlan(s, b, kStorey, 5);
    }
    counters(st, b, entities);
}

void BM_FloorPlan(benchmark::State& st) {
    Building& b = building(static_cast<int>(st.range(0)));
    ui::SilentNotifier silent;
    ui::ScopedNotifier guard{silent};
    int entities = 0;
    for (auto _ : st) {
        kp::drawing::LibraryState s;
        readStorey(s, b.f, kStorey, 1);
        entities = drawPlan(s, b, kStorey, 1);
    }
    counters(st, b, entities);
}

void BM_BeamSheet(benchmark::State& st) {
    Building& b = building(static_cast<int>(st.range(0)));
    ui::SilentNotifier silent;
    ui::ScopedNotifier guard{silent};
    int entities = 0;
    for (auto _ : st) {
        kp::drawing::LibraryState s;
        kp::KArrDamLT beams = beamsOf(s, b);
        Sheet sheet;
        norvikcad::VeLaiDam(s, cad::DrawingTarget(sheet.doc), 1, 1, 1, beams);
        entities = sheet.doc.count();
    }
    counters(st, b, entities);
}

void BM_FoundationPlan(benchmark::State& st) {
    Building& b = building(static_cast<int>(st.range(0)));
    ui::SilentNotifier silent;
    ui::ScopedNotifier guard{silent};
    int entities = 0;
    for (auto _ : st) {
        kp::drawing::LibraryState s;
        readStorey(s, b.f, 1, 3);
        norvikcad::DocMongDon_CocTuZRM(s, {}, {}, 1000);
        entities = drawPlan(s, b, 1, 3);
    }
    counters(st, b, entities);
}

// A progress that measures the longest processor time of the calling thread between two questions whether to
// stop (the first question counted from the stage's begin), and the step it followed.
class GapProgress final : public ui::Progress {
public:
    void begin(const std::string&, long long) override { m_last = now(); }
    void step(long long position) override { m_step = position; }
    void text(const std::string&) override {}
    void end() override { cancelled(); }
    bool cancelled() const override {
        const double t = now();
        if (m_last > 0 && t - m_last > m_longest) {
            m_longest = t - m_last;
            m_longestAfter = m_askedAt;
        }
        m_last = t;
        m_askedAt = m_step;
        return false;
    }
    double longest() const { return m_longest; }
    long long longestAfter() const { return m_longestAfter; }

private:
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    long long m_step = 0;
    mutable long long m_askedAt = 0, m_longestAfter = 0;
    mutable double m_last = 0;
    mutable double m_longest = 0;
};

void BM_FoundationPlanWithFootings(benchmark::State& st) {
    Building& b = building(static_cast<int>(st.range(0)));
    ui::SilentNotifier silent;
    ui::ScopedNotifier guard{silent};
    std::vector<kp::TMongDon_Coc> types;
    for (int t = 0; t < 20; ++t) {
        kp::TMongDon_Coc T;
        T.KieuMongDon = true;
        T.Ten = "M" + std::to_string(t + 1);
        T.XMong = 1.6 + 0.1 * t;
        T.YMong = 1.4 + 0.1 * t;
        T.CotDayMong = -1.5;
        T.CotSanNen = -0.45;
        T.DLot = 0.1;
        T.CaoMong = 0.5;
        T.H1 = 0.3;
        T.DKThepX = 12;
        T.KCThepX = 0.15;
        T.DKThepY = 14;
        T.KCThepY = 0.2;
        types.push_back(T);
    }
    std::vector<kp::TMangMongDon_Coc> placed;
    for (const kp::T3DPoint& n : b.f.nodes) {
        if (std::abs(n.z) > 1e-9) continue;
        kp::TMangMongDon_Coc p;
        p.Ten = n.Ten;
        p.ToaDoX = n.x;
        p.ToaDoY = n.y;
        p.KieuMong = types[placed.size() % types.size()].Ten;
        p.TenNhom = "@CHUADATTEN";
        p.TenMong = "F" + std::to_string(placed.size() + 1);
        placed.push_back(p);
    }
    int entities = 0;
    double longest = 0;
    long long after = 0;
    for (auto _ : st) {
        kp::drawing::LibraryState s;
        readStorey(s, b.f, 1, 3);
        norvikcad::DocMongDon_CocTuZRM(s, types, placed, 1000);
        Sheet sheet;
        GapProgress gaps;
        kp::KArrDamLT beams;
        kp::KDuLieuCot columns;
        norvikcad::VeMBKC(s, cad::DrawingTarget(sheet.doc), 1, 3, 0, b.db, beams, columns, &gaps);
        entities = sheet.doc.count();
        if (gaps.longest() > longest) {
            longest = gaps.longest();
            after = gaps.longestAfter();
        }
    }
    counters(st, b, entities);
    st.counters["footings"] = static_cast<double>(placed.size());
    st.counters["longest_gap_ms"] = longest * 1000;
    st.counters["longest_gap_after_step"] = static_cast<double>(after);
}

void BM_ColumnArrangement(benchmark::State& st) {
    Building& b = building(static_cast<int>(st.range(0)));
    ui::SilentNotifier silent;
    ui::ScopedNotifier guard{silent};
    Columns c(b);
    for (auto _ : st) {
        st.PauseTiming();
        kp::KDuLieuCot data = c.data;
        st.ResumeTiming();
        norvikcad::clearArrangementError(c.state);
        norvikcad::TuDongBoTriThepCot(c.state, data, "ALL");
        benchmark::DoNotOptimize(data.mtcot.data());
    }
    counters(st, b, 0);
}

void BM_BeamArrangement(benchmark::State& st) {
    Building& b = building(static_cast<int>(st.range(0)));
    ui::SilentNotifier silent;
    ui::ScopedNotifier guard{silent};
    Beams beams(b);
    for (auto _ : st) {
        st.PauseTiming();
        kp::KArrDamLT data = beams.data;
        st.ResumeTiming();
        norvikcad::clearArrangementError(beams.state);
        for (kp::Kdamlt& d : data) norvikcad::TuDongBoTriThepDam(beams.state, d);
        benchmark::DoNotOptimize(data.data());
    }
    counters(st, b, 0);
    st.counters["beams"] = static_cast<double>(beams.data.size());
}

void BM_ColumnSchedule(benchmark::State& st) {
    Building& b = building(static_cast<int>(st.range(0)));
    ui::SilentNotifier silent;
    ui::ScopedNotifier guard{silent};
    Columns c(b);
    int entities = 0;
    for (auto _ : st) {
        Sheet sheet;
        std::string message;
        norvikcad::ThongKeThep(c.state, sheet.doc, 0, 0, 2, 30, "", {}, c.data, message);
        entities = sheet.doc.count();
    }
    counters(st, b, entities);
}

void BM_BeamSchedule(benchmark::State& st) {
    Building& b = building(static_cast<int>(st.range(0)));
    ui::SilentNotifier silent;
    ui::ScopedNotifier guard{silent};
    Beams beams(b);
    {
        cad::Document scratch;
        norvikcad::VeLaiDam(beams.state, cad::DrawingTarget(scratch), 1, 1, 1, beams.data);
    }
    const kp::KArrArrDamLT all{beams.data};
    int entities = 0;
    for (auto _ : st) {
        Sheet sheet;
        std::string message;
        norvikcad::ThongKeThep(beams.state, sheet.doc, 0, 0, 1, 30, "", all, {}, message);
        entities = sheet.doc.count();
    }
    counters(st, b, entities);
}

#define KP_SIZES ->Arg(6)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1)
BENCHMARK(BM_ColumnSheet) KP_SIZES;
BENCHMARK(BM_FloorPlan) KP_SIZES;
BENCHMARK(BM_BeamSheet) KP_SIZES;
BENCHMARK(BM_FoundationPlan) KP_SIZES;
BENCHMARK(BM_FoundationPlanWithFootings)->Arg(6)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ColumnArrangement) KP_SIZES;
BENCHMARK(BM_BeamArrangement) KP_SIZES;
BENCHMARK(BM_ColumnSchedule) KP_SIZES;
BENCHMARK(BM_BeamSchedule) KP_SIZES;

} // namespace

int main(int argc, char** argv) { return kp::bench::runQtBenchmarks<QGuiApplication>(argc, argv); }
