// The SAP2000 export import: 10,000 frames, 6,000 joints and 20,000 distributed-load rows, from the
// exported tables to the project in memory (conversion, normalisation, read, loads, names, groups).

#include "KpBuildPaths.h"
#include "shared/naming/DanhTenTuDong.h"
#include "app/project/import/NhapSapEtabs.h"
#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Creates a table whose columns have names but no types. Quoting is required because the exported
// table names contain spaces and hyphens.
void bang(db::Connection& c, const std::string& ten, const std::vector<std::string>& cot) {
    std::string cols;
    for (const std::string& k : cot) cols += (cols.empty() ? "" : ",") + db::Connection::quoteIdentifier(k);
    c.execute("CREATE TABLE " + db::Connection::quoteIdentifier(ten) + " (" + cols + ")");
}

// A 10 x 10 grid of columns over 60 levels; beams along X and Y on every floor, the first 10,000 frames
// kept; two distributed loads on every frame.
fs::path vietNguon(const fs::path& dir) {
    const fs::path f = dir / "bench.mdb";
    // A file left by an interrupted run would already contain these tables, so it is deleted
    // before the database is created.
    fs::remove(f);
    auto c = db::Connection::open(f.string(), db::OpenMode::Create);
    // One transaction covers the whole build, so the tens of thousands of inserts are not
    // committed row by row.
    c->begin();
    bang(*c, "Program Control", {"Version", "CurrUnits"});
    c->execute("INSERT INTO \"Program Control\" VALUES ('14.2.4', 'KN, m, C')");
    bang(*c, "Joint Coordinates", {"Joint", "GlobalX", "GlobalY", "GlobalZ"});
    // Joint names are text, "1" to "6000", and the frames must use the same function to refer to
    // them.
    auto ten = [](int i, int j, int k) { return std::to_string(k * 100 + j * 10 + i + 1); };
    for (int k = 0; k < 60; ++k)
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 10; ++i)
                c->execute("INSERT INTO \"Joint Coordinates\" VALUES (?,?,?,?)", {ten(i, j, k), i * 6.0, j * 5.0, k * 3.5});
    bang(*c, "Connectivity - Frame", {"Frame", "JointI", "JointJ", "Length"});
    bang(*c, "Frame Section Assignments", {"Frame", "AnalSect"});
    bang(*c, "Frame Loads - Distributed",
         {"Frame", "LoadPat", "Type", "Dir", "DistType", "RelDistA", "RelDistB", "FOverLA", "FOverLB"});
    int n = 0;
    auto frame = [&](const std::string& a, const std::string& b, const char* sec) {
        // Stops at 10,000 frames, while the loops would offer 100 + 58 x 280 + 180 = 16520. Level
        // 0 and levels 1 to 35 give 9900, and the last 100 come from level 36, so joints from
        // level 38 up have no frame.
        if (n >= 10000) return;
        const std::string name = "F" + std::to_string(++n);
        c->execute("INSERT INTO \"Connectivity - Frame\" VALUES (?,?,?,0)", {name, a, b});
        c->execute("INSERT INTO \"Frame Section Assignments\" VALUES (?,?)", {name, sec});
        for (const char* cas : {"DEAD", "LIVE"})
            c->execute("INSERT INTO \"Frame Loads - Distributed\" VALUES (?,?,'Force','Gravity','RelDist',0,1,5,5)",
                       {name, cas});
    };
    for (int k = 0; k < 60; ++k) {
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 10; ++i) {
                // Columns stop below the top level, and beams start at level 1 because the base is
                // only restrained.
                if (k + 1 < 60) frame(ten(i, j, k), ten(i, j, k + 1), "C40");
                if (k > 0 && i + 1 < 10) frame(ten(i, j, k), ten(i + 1, j, k), "B30");
                if (k > 0 && j + 1 < 10) frame(ten(i, j, k), ten(i, j + 1, k), "B30");
            }
    }
    bang(*c, "Joint Restraint Assignments", {"Joint", "U1", "U2", "U3", "R1", "R2", "R3"});
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 10; ++i)
            c->execute("INSERT INTO \"Joint Restraint Assignments\" VALUES (?,-1,-1,-1,-1,-1,-1)", {ten(i, j, 0)});
    bang(*c, "Frame Section Properties 01 - General", {"SectionName", "Shape", "t3", "t2"});
    // The section names must match those given to frame above, just as the cases below match the
    // DEAD and LIVE load rows.
    c->execute("INSERT INTO \"Frame Section Properties 01 - General\" VALUES ('C40','Rectangular',0.4,0.4),"
               "('B30','Rectangular',0.5,0.3)");
    bang(*c, "Load Case Definitions", {"Case"});
    c->execute("INSERT INTO \"Load Case Definitions\" VALUES ('DEAD'), ('LIVE')");
    c->commit();
    c->close();
    return f;
}

// Times DocSoLieu alone: copying the template, detecting the source program and filling the
// parameters happen while the timer is paused. The source database is built once and shared by all
// passes, whereas the working database is replaced each time.
void BM_NhapSapEtabs(benchmark::State& state) {
    ui::SilentNotifier silent;
    // silent is declared first so that it outlives scoped, which refers to it.
    ui::ScopedNotifier scoped(silent);
    const fs::path dir = fs::temp_directory_path() / "kp_sap_bench";
    fs::create_directories(dir);
    const fs::path src = vietNguon(dir);
    const fs::path work = dir / "bench_cache_mem";
    const fs::path templ = fs::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb";
    std::size_t thanh = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Overwriting the working copy gives every pass the untouched template instead of tables
        // left by the previous import.
        fs::copy_file(templ, work, fs::copy_options::overwrite_existing);
        kp::TCongtrinh nhap;
        nhap.TepNoiLuc = src.string();
        nhap.TCTK.Dam = "TCVN 356-2005";
        kp::sapetabs::XacDinhChuongTrinhTinh(src.string(), dir.string(), nhap);
        kp::ProjectTables p;
        kp::sapetabs::ThamSoNhap ts;
        ts.csdlLamViec = work.string();
        ts.thuMucTam = dir.string();
        ts.tepHeThong = (fs::path(KP_BINARY_DIR) / "Templates" / "HeThong.mdb").string();
        ts.TextHeight = 250;
        ts.naming = &kp::automaticNaming();
        state.ResumeTiming();
        const kp::sapetabs::KetQuaNhap kq = kp::sapetabs::DocSoLieu(nhap, ts, p);
        if (!kq.ok) state.SkipWithError("import failed");
        // Copied out because p is destroyed at the end of the pass; that destruction falls within
        // the timed part.
        thanh = p.model.MangThanh.size();
    }
    state.counters["frames"] = static_cast<double>(thanh);
    // Removes the source, the working copy and whatever else the import left in this directory.
    fs::remove_all(dir);
}
BENCHMARK(BM_NhapSapEtabs)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
