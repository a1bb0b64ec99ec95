// The combination step's inserts on one thread, against copying the same rows from a database of their own
// and against appending them as whole records (TableAppender::copyWholeRecords):
// rows of the combination table (Bangkqtohop, no index) and of the beam design table (Bangkqthepdam, an
// index on ID) appended through TableAppender into a copy of the project template inside one transaction,
// with the step's connection settings (prepareStepConnection), as the step's writer thread writes them
// (the rows are made in the timed part too, as the step's thread makes them); and the same rows copied
// into the emptied table by "INSERT INTO t SELECT * FROM side.t" from a file holding them (SQLite's transfer
// of whole records and index entries), as a second writer's side file would be copied. Items are rows.
// The process's heap is set up as the program's.
//
// Figures (shared 8-core machine, one core, load stated), microseconds a row (400,000 rows a pass):
//   load 3.2 (the appender's values in a growing vector): combination rows appended 0.64, copied 0.16;
//     beam rows appended 0.58, copied 0.37.
//   load 5.4 (values in a block of fixed room): combination rows appended 0.50, copied 0.19; beam rows
//     appended 0.84, copied 0.62. (Passes of the same build scatter by a fifth and more.)
//   load 6-8, with the combination rows also appended as whole records (encoded, placed in the pages of
//     files of their own and copied in, all on the one core): appended 0.50, as whole records 0.38-0.42,
//     copied 0.19-0.30 (in the design run the records are encoded on the worker threads, so its writer
//     thread spends only the copying).
//   load 2.2-2.8, the connection's pages written to the file up to 124 KiB a call (GatheredPageWrites.h)
//     against one call a page, taken in turn, three rounds (ms a pass): combination rows appended 279, 268,
//     269 -> 268, 251, 249; as whole records 188, 168, 172 -> 153, 155, 146; copied 101, 99, 101 -> 81, 80,
//     78; beam rows appended 404, 386, 370 -> 371, 366, 360; copied 247, 242, 230 -> 201, 203, 204.
// Copying a combination row costs about a quarter of inserting it; a row of a table with an index about
// two thirds (its index entries are copied too). In the 60 x 20 x 20 design run the combination step's
// writer spent about 0.57 us a combination row (1.32 s for 2.3 million) and about 1.0 us a row of the
// other tables (0.56 s for 550,000 rows); copying those tables from a second writer's file took 0.44-0.53
// s there, as long as writing them (see DesignBench.cpp).
#include "bench/TempFolder.h"
#include "KpBuildPaths.h"
#include "bench/ProgramHeapBenchmarkMain.h"
#include "analysis/design/ForceCombinationStep.h"
#include "analysis/design/GatheredPageWrites.h"
#include "shared/db/TableAppender.h"
#include "analysis/solver/MemberForces.h"
#include "shared/db/Connection.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

using db::TableAppender;

// A fresh folder for the benchmark's files.
struct TempDir : kp::bench::TempFolder {
    TempDir() : TempFolder("kp-append-bench") {}
};

constexpr int kRows = 400000;

// A fresh copy of the template at `file`, opened as the step opens the working database, its transaction
// begun.
std::unique_ptr<db::Connection> freshDatabase(const std::filesystem::path& file) {
    std::filesystem::copy_file(std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", file,
                               std::filesystem::copy_options::overwrite_existing);
    auto c = db::Connection::open(file.string());
    kp::design::prepareStepConnection(*c);
    c->begin();
    return c;
}

const char* tableOf(bool combination) {
    return combination ? "Bangkqtohop" : "Bangkqthepdam";
}

// Appends kRows rows of the table through `c`, with values varying as a run's do (member numbers and
// names repeating for a member's rows, stations, forces); with `whole`, the combination rows as whole
// records (encoded, gathered in files of their own and copied in, all on this thread).
void appendRows(db::Connection& c, bool combination, bool whole = false) {
    static const std::vector<db::DbValue> names = [] {
        std::vector<db::DbValue> n;
        for (int m = 0; m < 1000; ++m)
            n.emplace_back("F" + std::to_string(m + 1));
        return n;
    }();
    static const std::vector<std::string> loads = {"TH1", "TH2", "TH3"};
    if (combination) {
        TableAppender t(c, "Bangkqtohop", {"ID", "Frame", "Station", "Load", "P", "V2", "V3", "T", "M2", "M3", "KieuGT"});
        if (whole && !t.copyWholeRecords())
            throw std::runtime_error("no whole records");
        for (int r = 0; r < kRows; ++r) {
            const int member = r / 30;
            const double x = 0.5 * ((r / 10) % 3);
            const double f = 1.0 + r * 0.001;
            t.add(member + 1, TableAppender::Kept{names[static_cast<std::size_t>(member % 1000)]}, x,
                  loads[static_cast<std::size_t>(r % 3)], f, -f, 0.5 * f, 0.0, 2.0 * f, -3.0 * f,
                  (r & 1) ? "Mmax" : "Mmin");
        }
        t.flush();
        return;
    }
    TableAppender t(c, "Bangkqthepdam",
                    {"ID", "Frame", "Station", "Fat", "hamluongt", "Fad", "hamluongd", "kctd", "m3max", "m3min",
                     "v2max", "Ghichu"});
    for (int r = 0; r < kRows; ++r) {
        const int member = r / 3;
        const double f = 1.0 + r * 0.001;
        t.add(member + 1, TableAppender::Kept{names[static_cast<std::size_t>(member % 1000)]}, 0.5 * (r % 3), f,
              0.01 * f, f, 0.02 * f, 1.1, 3.0 * f, db::DbValue(), f, "");
    }
    t.flush();
}

void appended(benchmark::State& state, bool combination, bool whole = false) {
    TempDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        auto c = freshDatabase(dir.path / "work.mdb");
        state.ResumeTiming();
        appendRows(*c, combination, whole);
        state.PauseTiming();
        c->rollback();
        c.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void copied(benchmark::State& state, bool combination) {
    TempDir dir;
    const std::filesystem::path side = dir.path / "side.mdb";
    {
        auto s = freshDatabase(side);
        appendRows(*s, combination);
        s->commit();
    }
    const std::string table = db::Connection::quoteIdentifier(tableOf(combination));
    for (auto _ : state) {
        state.PauseTiming();
        auto c = freshDatabase(dir.path / "work.mdb");
        c->execute("ATTACH DATABASE ? AS side", {side.string()});
        state.ResumeTiming();
        c->execute("INSERT INTO main." + table + " SELECT * FROM side." + table);
        state.PauseTiming();
        if (c->scalar("SELECT COUNT(*) FROM main." + table).toInt() != kRows)
            state.SkipWithError("rows missing");
        c->rollback();
        c.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void CombinationRowsAppended(benchmark::State& state) {
    appended(state, true);
}
void CombinationRowsAsWholeRecords(benchmark::State& state) {
    appended(state, true, true);
}
void CombinationRowsCopied(benchmark::State& state) {
    copied(state, true);
}
void BeamRowsAppended(benchmark::State& state) {
    appended(state, false);
}
void BeamRowsCopied(benchmark::State& state) {
    copied(state, false);
}
// The member-force report of the 60 x 20 x 20 building (76,860 members, three report stations, four cases:
// 922,320 FrameForces rows) written into a fresh copy of the template and committed, on one thread, through a
// connection set up as the design run's report thread sets up its own (ForceReportBeside): what that thread
// spends beside the results workbook. Items are rows.
void MemberForceReportWritten(benchmark::State& state) {
    constexpr int kMembers = 76860, kStations = 3;
    kp::solver::MemberForceReport report;
    for (int m = 1; m <= kMembers; ++m)
        report.frameNames.emplace_back(std::to_string(m));
    report.caseNames = {"TT", "HT", "GX", "GY"};
    for (std::size_t c = 0; c < report.caseNames.size(); ++c) {
        std::vector<kp::solver::ReportRow>& rows = report.rows.emplace_back();
        for (int m = 1; m <= kMembers; ++m)
            for (int s = 0; s < kStations; ++s) {
                kp::solver::ReportRow r;
                r.member = m;
                r.station = 1.65 * s;
                const float f = static_cast<float>(m % 977) * 0.37f + static_cast<float>(c) + 0.25f * s;
                r.forces = {-f, 0.11f * f, -0.13f * f, 0.001f * f, 1.7f * f, -2.3f * f};
                rows.push_back(r);
            }
    }
    const std::size_t rows = report.rows.size() * report.rows[0].size();
    TempDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path file = dir.path / "work.mdb";
        std::filesystem::copy_file(std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", file,
                                   std::filesystem::copy_options::overwrite_existing);
        auto c = db::Connection::open(file.string());
        c->execute("PRAGMA synchronous = OFF");
        c->execute("PRAGMA cache_spill = OFF");
        kp::design::gatherPageWrites(*c);
        c->begin();
        state.ResumeTiming();
        report.write(*c);
        c->commit();
        state.PauseTiming();
        if (c->scalar("SELECT COUNT(*) FROM FrameForces").toInt() != static_cast<long long>(rows))
            state.SkipWithError("rows missing");
        c.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(rows));
}

BENCHMARK(CombinationRowsAppended)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(CombinationRowsAsWholeRecords)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(CombinationRowsCopied)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BeamRowsAppended)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BeamRowsCopied)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(MemberForceReportWritten)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

int main(int argc, char** argv) { return kp::bench::runWithProgramHeap(argc, argv); }
