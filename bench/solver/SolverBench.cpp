// A regular reinforced-concrete building generated into a working database and analysed from it:
// storeys x bays in X x bays in Y, 6 m x 6 m bays of 3.3 m storeys, columns fixed at the base, a loaded
// slab in every bay, four load cases (self weight with finishes, live load, wind X, wind Y). The full run
// reports the time of each step of the analysis; the factorization benchmarks compare our band LDLT with
// LAPACK dpbtrf (Cholesky of a symmetric positive definite band, OpenBLAS) on the same matrix.
#include "KpBuildPaths.h"
#include "analysis/solver/AnalysisRun.h"
#include "analysis/solver/BandKernels.h"
#include "analysis/solver/Intake.h"
#include "analysis/solver/MemberForces.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/RunDataIntake.h"
#include "analysis/solver/Solution.h"
#include "analysis/solver/SparseStiffness.h"
#include "analysis/solver/StiffnessAssembly.h"
#include "analysis/solver/Supports.h"
#include "analysis/solver/ZeroedArray.h"
#include "bench/ProgramHeapBenchmarkMain.h"
#include "bench/FrameGridDatabase.h"
#include "platform/threads/ThreadCount.h"
#include "shared/db/Transaction.h"

#include <benchmark/benchmark.h>

#ifdef KP_HAVE_LAPACKE
#include <lapacke.h>
// OpenBLAS: the comparison is with one thread, as our factorization runs.
extern "C" void openblas_set_num_threads(int);
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using namespace kp::solver;

namespace {

// The building being generated: storeys and bays in X and Y (set by each benchmark before it builds).
int kStoreys = 30, kBaysX = 10, kBaysY = 10;
constexpr double kBay = 6.0, kStorey = 3.3;

// The threads of every step follow the program's rule: the processors the process may use (run under
// `taskset -c ...` to narrow them), at most four, or KP_THREADS=n (1 gives the single-threaded figures).
std::string threadsLabel() {
    return "threads " + std::to_string(kp::automaticThreads()) + " of " + std::to_string(kp::allowedProcessors()) +
           " processors";
}

void setBuilding(int storeys, int bays) {
    kStoreys = storeys;
    kBaysX = kBaysY = bays;
}

double seconds(std::chrono::steady_clock::time_point from);

// Peak resident memory of the process so far, MiB.
double peakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

struct Workspace {
    Workspace() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kp-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~Workspace() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

// The frame as set now.
kp::bench::KhungLuoi khung() { return {kStoreys, kBaysX, kBaysY, kBay, kStorey}; }

int jointName(int level, int i, int j) { return khung().joint(level, i, j); }

std::unique_ptr<db::Connection> makeBuilding(const std::string& path) {
    std::filesystem::copy_file(std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", path);
    auto c = db::Connection::open(path);
    db::Transaction t(*c);
    c->execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSTLBT) VALUES ('TT', 'TT', 1.1)");
    c->execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSTLBT) VALUES ('HT', 'HT', 0)");
    c->execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSTLBT) VALUES ('GX', 'GIO', 0)");
    c->execute("INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong, HSTLBT) VALUES ('GY', 'GIO', 0)");
    c->execute("INSERT INTO VatLieuZRM (Tenvatlieu, Loaivatlieu, E, HSPoatXong, TLRieng) VALUES "
               "('BTB25', 'B25', 3.0e6, 0.2, 2.5)");
    c->execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao) "
               "VALUES ('C50x50', 0, 'BTB25', 'COT1', 0.5, 0.5)");
    c->execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao) "
               "VALUES ('D30x60', 0, 'BTB25', 'DAM1', 0.3, 0.6)");
    kp::bench::ghiNutKhung(*c, khung());
    int id = 0;
    auto frame = [&](int a, int b, const char* section) {
        ++id;
        c->execute("INSERT INTO Frames (ID, FRAME, JOINT_I, JOINT_J, SECTION, SoMCBaoCao) VALUES (?, ?, ?, ?, ?, 3)",
                   {id, "F" + std::to_string(id), std::to_string(a), std::to_string(b), section});
    };
    for (int level = 1; level <= kStoreys; ++level) {
        for (int i = 0; i <= kBaysX; ++i)
            for (int j = 0; j <= kBaysY; ++j)
                frame(jointName(level - 1, i, j), jointName(level, i, j), "C50x50");
        for (int i = 0; i <= kBaysX; ++i)
            for (int j = 0; j <= kBaysY; ++j) {
                if (i < kBaysX)
                    frame(jointName(level, i, j), jointName(level, i + 1, j), "D30x60");
                if (j < kBaysY)
                    frame(jointName(level, i, j), jointName(level, i, j + 1), "D30x60");
            }
        int panel = 0;
        for (int i = 0; i < kBaysX; ++i)
            for (int j = 0; j < kBaysY; ++j) {
                const int a = jointName(level, i, j), b = jointName(level, i + 1, j),
                          cc = jointName(level, i + 1, j + 1), d = jointName(level, i, j + 1);
                const auto mm = [](double v) { return std::to_string(static_cast<long>(std::lround(v * 1000))); };
                const std::string x0 = mm(i * kBay), x1 = mm((i + 1) * kBay), y0 = mm(j * kBay),
                                  y1 = mm((j + 1) * kBay);
                c->execute("INSERT INTO ShellPro (ID, Ten, DinhSan, DinhOffSetX, DinhOffSetY, KieuSan, TamShellX, "
                           "TamShellY, TamShellZ, TietDien, TaiSan) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, 'SAN10', ?)",
                           {level * 1000 + panel, level * 1000 + panel,
                            std::to_string(a) + "@" + std::to_string(b) + "@" + std::to_string(cc) + "@" +
                                std::to_string(d) + "@" + std::to_string(a),
                            x0 + "@" + x1 + "@" + x1 + "@" + x0 + "@" + x0,
                            y0 + "@" + y0 + "@" + y1 + "@" + y1 + "@" + y0, (i + 0.5) * kBay * 1000,
                            (j + 0.5) * kBay * 1000, level * kStorey, "-0.15@-0.2@0@0"});
                ++panel;
            }
        // Wind at the windward face of every floor.
        for (int j = 0; j <= kBaysY; ++j)
            c->execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) VALUES (?, -1, 2, 1.2, 0, "
                       "0, 0, 0, 0)",
                       {std::to_string(jointName(level, 0, j))});
        for (int i = 0; i <= kBaysX; ++i)
            c->execute("INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) VALUES (?, -1, 3, 0, 1.2, "
                       "0, 0, 0, 0)",
                       {std::to_string(jointName(level, i, 0))});
    }
    t.commit();
    return c;
}

// A moment of the run: the wall clock and the processor time the process has used so far (the latter
// leaves out the time other programs held the processor, which a busy shared machine adds to the former).
struct Moment {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    }();

    // Page faults of the process so far: each is a page touched for the first time (or a huge page).
    long faults = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_minflt + u.ru_majflt;
    }();

    double wallSince(const Moment& from) const { return std::chrono::duration<double>(wall - from.wall).count(); }
    double cpuSince(const Moment& from) const { return cpu - from.cpu; }
    long faultsSince(const Moment& from) const { return faults - from.faults; }
};

// A run log that notes when each line arrives.
class TimingLog final : public RunLog {
public:
    void addchuoi(int, const std::string& text) override { m_lines.push_back({text, Moment{}}); }
    struct Line {
        std::string text;
        Moment at;
    };
    std::vector<Line> m_lines;
};

// Prints the time of each step of the run from the log's step lines ("  + ..."): a step lasts until the
// next step's line, the last one until `end`; with `cpu`, the processor time beside the wall time.
void printSteps(const TimingLog& log, const Moment& end, bool cpu = false) {
    for (std::size_t i = 0; i < log.m_lines.size(); ++i) {
        const auto& l = log.m_lines[i];
        if (l.text.rfind("  + ", 0) != 0)
            continue;
        std::size_t next = i + 1;
        while (next < log.m_lines.size() && log.m_lines[next].text.rfind("  + ", 0) != 0)
            ++next;
        const Moment& until = next < log.m_lines.size() ? log.m_lines[next].at : end;
        if (cpu)
            std::printf("  %-45s %9.3f s %9.3f s %7ld faults\n", l.text.c_str() + 4, until.wallSince(l.at),
                        until.cpuSince(l.at), until.faultsSince(l.at));
        else
            std::printf("  %-45s %9.3f s\n", l.text.c_str() + 4, until.wallSince(l.at));
    }
}

// A generated building in a working database of its own (in a temporary folder), and the run's data read
// from it as the program reads it before the analysis (load cases, units, sections, materials).
struct Building {
    Building(int storeys, int bays, SolverChoice solver = SolverChoice::Automatic) {
        setBuilding(storeys, bays);
        database = (w.dir / "work.mdb").string();
        conn = makeBuilding(database);
        run.TepCSDLChay = database;
        run.TepCongTrinhChay = (w.dir / "building.tzk").string();
        run.solver = solver;
        DocSoLieuChay(*conn, run);
    }
    Workspace w;
    std::string database;
    std::unique_ptr<db::Connection> conn;
    RunContext run;
};

// The building's stiffness as the analysis assembles it, with its springs and supports (one load case).
void assembleStiffness(Building& b, AnalysisRunState& s) {
    AnalysisModel model;
    ChuanBiSoLieuPhanTich(model, b.run);
    XacDinhKichThuocMaTran(model);
    LapMaTranCung(model, b.run, s);
    s.cases = 1;
    XuLyLienKetDanHoi(model, s);
    XuLyDieuKienBien(model, b.run, s);
}

// Arguments: storeys, bays each way. The peak memory printed is that of the whole process (generation
// of the database included): run one size per process to read it.
void FullAnalysis(benchmark::State& state) {
    setBuilding(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        Building b(kStoreys, kBaysX);
        TimingLog log;
        RunContext& run = b.run;
        run.log = &log;
        AnalysisModel model;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = runAnalysis(model, run);
        const Moment endMoment;
        const auto end = endMoment.wall;
        state.PauseTiming();
        std::printf("\nNodes %d, elements %d, equations %d, half band %d, %s\n", model.nodeCount(),
                    model.elementCount(), model.SoPhuongTrinh, model.BeRongBang, threadsLabel().c_str());
        printSteps(log, endMoment);
        std::printf("  %-45s %9.3f s\n", "Total", std::chrono::duration<double>(end - start).count());
        std::printf("  Peak resident memory of the process: %.0f MiB\n", peakMiB());
        for (const auto& l : log.m_lines)
            if (l.text.rfind("   Bộ giải:", 0) == 0)
                std::printf("  %s\n", l.text.c_str() + 3);
        if (!ok) {
            // The steps' failure lines (a model past the member-force files' 65,535 members stops there).
            for (const auto& l : log.m_lines)
                if (l.text.rfind("  + ", 0) != 0)
                    std::printf("  %s\n", l.text.c_str());
            std::fflush(stdout);
            state.ResumeTiming();
            state.SkipWithError("the analysis failed");
            break;
        }
        // Check of the answers: the vertical reactions of the first case carry the self weight (factor 1.1)
        // of columns, beams and slabs plus the 0.15 T/m2 finishes.
        double fz = 0;
        for (int n = 1; n <= model.nodeCount(); ++n)
            if (!model.DsNut[n].plnut.empty())
                fz += model.DsNut[n].plnut[1].F[3];
        const double columns = kStoreys * (kBaysX + 1) * (kBaysY + 1) * 0.25 * kStorey * 2.5;
        const double beams = kStoreys * ((kBaysX + 1) * kBaysY + kBaysX * (kBaysY + 1)) * kBay * 0.18 * 2.5;
        const double slabs = kStoreys * kBaysX * kBaysY * kBay * kBay * 2.5 * 0.1;
        const double expected = 1.1 * (columns + beams + slabs) + kStoreys * kBaysX * kBaysY * kBay * kBay * 0.15;
        std::printf("  Sum of Fz reactions, case TT: %.3f T (loads %.3f T)\n", fz, -expected);
        // KP_BENCH_KEEP=<folder>: the working database and every file of the run copied there, to compare runs.
        if (const char* keep = std::getenv("KP_BENCH_KEEP")) {
            std::filesystem::copy(b.w.dir, keep,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(FullAnalysis)
    ->Args({30, 10})
    ->Args({30, 15})
    ->Args({60, 20})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Growth of the intake and subdivision with the model: 10 x 10 bays, 10 to 45 storeys; prints each time
// and the exponent of a least-squares fit of log(time) on log(members).
void IntakeGrowth(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> logMembers, logSeconds;
        for (int storeys : {10, 15, 20, 30, 45}) {
            state.PauseTiming();
            Building b(storeys, 10);
            const RunContext& run = b.run;
            state.ResumeTiming();
            double best = 0;
            int members = 0;
            for (int repeat = 0; repeat < 3; ++repeat) {
                AnalysisModel model;
                const auto start = std::chrono::steady_clock::now();
                if (!ChuanBiSoLieuPhanTich(model, run))
                    state.SkipWithError("the intake failed");
                const double t = seconds(start);
                best = repeat == 0 ? t : std::min(best, t);
                members = static_cast<int>(model.DsPhanTuGoc.size()) - 1;
            }
            std::printf("  %2d storeys: %6d members, intake and subdivision %.3f s\n", storeys, members, best);
            logMembers.push_back(std::log(members));
            logSeconds.push_back(std::log(best));
        }
        const double n = static_cast<double>(logMembers.size());
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (std::size_t i = 0; i < logMembers.size(); ++i) {
            sx += logMembers[i];
            sy += logSeconds[i];
            sxx += logMembers[i] * logMembers[i];
            sxy += logMembers[i] * logSeconds[i];
        }
        const double exponent = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        std::printf("  Growth exponent of the intake over 10 to 45 storeys: %.2f\n", exponent);
        state.counters["exponent"] = exponent;
    }
}
BENCHMARK(IntakeGrowth)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The member-force step alone (member forces, their files, the reactions and PhanLucNut) on a building
// analysed once, repeated; arguments: storeys, bays each way. Each repetition writes its files anew.
void MemberForceStep(benchmark::State& state) {
    setBuilding(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Building b(kStoreys, kBaysX);
    // As in the design run, whose analysis commits without waiting for the disk.
    b.conn->execute("PRAGMA synchronous = OFF");
    AnalysisModel model;
    AnalysisRunState s;
    if (!ChuanBiSoLieuPhanTich(model, b.run) || !runAnalysisSteps(model, b.run, s)) {
        state.SkipWithError("the analysis failed");
        return;
    }
    for (auto _ : state) {
        // The files made fresh, as in a run (rewriting a file first gives back the pages it holds).
        state.PauseTiming();
        for (std::size_t c = 1; c <= s.cases; ++c)
            std::filesystem::remove(resultFileName(b.run.TepCongTrinhChay, "ff", static_cast<int>(c)));
        state.ResumeTiming();
        if (!LuuTruNoiLucThanh(model, b.run, s))
            state.SkipWithError("the member-force step failed");
    }
    state.SetLabel(std::to_string(model.elementCount()) + " elements, " + std::to_string(s.cases) + " cases, " +
                   threadsLabel());
}
BENCHMARK(MemberForceStep)->Args({30, 15})->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// The assembled band of the building with its supports eliminated (built once).
const BandMatrix& buildingBand() {
    static BandMatrix band = [] {
        Building b(30, 10, SolverChoice::Band);
        AnalysisRunState s;
        assembleStiffness(b, s);
        std::vector<double> rhs(s.MaTranCung.size(), 0.0);
        const double zero = 0.0;
        for (std::size_t e = 0; e < s.restrained.size(); ++e)
            if (s.restrained[e])
                s.MaTranCung.eliminate(e, &zero, rhs, 1);
        return s.MaTranCung;
    }();
    return band;
}

// Fastest time of one factorization by each routine, for the comparison printed after dpbtrf.
double g_bestOurs = 0, g_bestDpbtrf = 0;

double seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BandFactorizationOurs(benchmark::State& state) {
    const BandMatrix& original = buildingBand();
    // KP_BAND_KERNELS=avx2 (or generic) times the kernels of processors without AVX-512.
    if (const char* kernels = std::getenv("KP_BAND_KERNELS"); kernels && !kp::solver::band::selectKernels(kernels))
        state.SkipWithError("these kernels do not run here");
    for (auto _ : state) {
        state.PauseTiming();
        BandMatrix a = original;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const auto singular = a.factorize(kSingularPivotRatio);
        const double t = seconds(start);
        g_bestOurs = g_bestOurs == 0 ? t : std::min(g_bestOurs, t);
        benchmark::DoNotOptimize(singular.data());
        if (!singular.empty())
            state.SkipWithError("singular band");
    }
    state.counters["equations"] = static_cast<double>(original.size());
    state.counters["half_band"] = static_cast<double>(original.halfBand());
    // The share of the band inside its profile (each column from its first non-zero down to the
    // diagonal): what a profile (skyline) storage would hold, since the factors fill no more than that.
    const std::size_t n = original.size(), b = original.halfBand();
    double profile = 0;
    for (std::size_t j = 0; j < n; ++j) {
        std::size_t first = j;
        for (std::size_t r = j >= b - 1 ? j - (b - 1) : 0; r < j; ++r)
            if (original.band(r, j - r) != 0.0) {
                first = r;
                break;
            }
        profile += static_cast<double>(j - first + 1);
    }
    state.counters["profile_share"] = profile / (static_cast<double>(n) * static_cast<double>(b));
    state.SetLabel(std::string("kernels ") + kp::solver::band::kernelName() + ", " + threadsLabel());
}
BENCHMARK(BandFactorizationOurs)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Forward and back substitution with the factors of the building's band, four load cases.
void BandSolve(benchmark::State& state) {
    static const BandMatrix factors = [] {
        BandMatrix a = buildingBand();
        a.factorize(kSingularPivotRatio);
        return a;
    }();
    const std::size_t cases = 4;
    std::vector<double> loads(factors.size() * cases);
    for (std::size_t i = 0; i < loads.size(); ++i)
        loads[i] = std::sin(static_cast<double>(i));
    double best = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<double> x = loads;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        double singularLoad = 0;
        factors.solve(x, cases, {}, singularLoad);
        const double t = seconds(start);
        best = best == 0 ? t : std::min(best, t);
        benchmark::DoNotOptimize(x.data());
    }
    state.counters["best_ms"] = best * 1e3;
}
BENCHMARK(BandSolve)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The factorization with the solution of four load cases, both ways in turn: factorize() then solve()
// (two passes over the factors for the substitutions), and factorizeAndSolve(), whose forward
// substitution takes each row while it is in the cache (one pass after the factorization). Same results.
// Figures (one thread, load 14): best of 25 pairs 231 ms apart, 218 ms together; pair by pair the
// difference lies between -22 and +2 ms, within the machine's noise at load 7.
void BandFactorizeAndSolve(benchmark::State& state) {
    const BandMatrix& original = buildingBand();
    const std::size_t cases = 4;
    std::vector<double> loads(original.size() * cases);
    for (std::size_t i = 0; i < loads.size(); ++i)
        loads[i] = std::sin(static_cast<double>(i));
    double bestApart = 0, bestTogether = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BandMatrix a = original;
        std::vector<double> x = loads;
        double singularLoad = 0;
        auto start = std::chrono::steady_clock::now();
        const auto singular = a.factorize(kSingularPivotRatio);
        a.solve(x, cases, singular, singularLoad);
        const double apart = seconds(start);
        a = original;
        std::vector<double> y = loads;
        state.ResumeTiming();
        start = std::chrono::steady_clock::now();
        a.factorizeAndSolve(kSingularPivotRatio, y, cases, singularLoad);
        const double together = seconds(start);
        state.PauseTiming();
        if (x != y)
            state.SkipWithError("the two ways differ");
        bestApart = bestApart == 0 ? apart : std::min(bestApart, apart);
        bestTogether = bestTogether == 0 ? together : std::min(bestTogether, together);
        state.ResumeTiming();
    }
    state.counters["apart_ms"] = bestApart * 1e3;
    state.counters["together_ms"] = bestTogether * 1e3;
    state.SetLabel(threadsLabel());
}
BENCHMARK(BandFactorizeAndSolve)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sparse stiffness of a building (storeys, bays each way) with its supports eliminated and the loads
// of the first case, assembled once per size.
struct SparseProblem {
    SparseStiffness matrix;
    std::vector<double> rhs;
};

const SparseProblem& sparseProblem(int storeys, int bays) {
    static std::map<std::pair<int, int>, SparseProblem> made;
    const auto key = std::make_pair(storeys, bays);
    if (const auto it = made.find(key); it != made.end())
        return it->second;
    Building b(storeys, bays, SolverChoice::Sparse);
    AnalysisRunState s;
    assembleStiffness(b, s);
    SparseProblem p;
    if (!s.sparse)
        return made[key];
    p.matrix = std::move(*s.sparse);
    p.rhs.assign(p.matrix.size(), 0.0);
    for (std::size_t i = 0; i < p.rhs.size(); ++i)
        p.rhs[i] = i % 6 == 2 ? -1.0 : 0.0; // a unit load down at every free node
    const double zero = 0.0;
    for (std::size_t e = 0; e < s.restrained.size(); ++e)
        if (s.restrained[e])
            p.matrix.eliminate(e, &zero, p.rhs, 1);
    double flops = 0, entries = 0;
    p.matrix.analyse(flops, entries);
    return made[key] = std::move(p);
}

// Processors kept busy while a benchmark runs: spinning threads on the allowed processors, as other
// programs keep a shared machine busy.
class BusyProcessors {
public:
    explicit BusyProcessors(int count) {
        for (int i = 0; i < count; ++i)
            m_threads.emplace_back([this] {
                volatile double x = 1.0;
                while (!m_stop.load(std::memory_order_relaxed))
                    x = x * 1.0000001 + 1e-9;
            });
    }
    ~BusyProcessors() {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

// The sparse path's factorization and solve (CHOLMOD, the program's own ordering) of a building on the
// threads the program takes for it. Arguments: storeys, bays each way, KP_THREADS (0: unset, the program's
// automatic count), spinning threads of other work. Pairs to compare: KP_THREADS 1 against the automatic
// count under `taskset -c 0` and `taskset -c 0-3`, with and without the busy threads.
void SparseFactorization(benchmark::State& state) {
    const SparseProblem& p = sparseProblem(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (p.matrix.size() == 0) {
        state.SkipWithError("no sparse solver in this build");
        return;
    }
    const std::string setting = std::to_string(state.range(2));
    if (state.range(2) > 0)
        ::setenv("KP_THREADS", setting.c_str(), 1);
    else
        ::unsetenv("KP_THREADS");
    const BusyProcessors busy(static_cast<int>(state.range(3)));
    // The first answer of each building, against which the later runs' answers are compared (for
    // instance one thread against several, when both run in one process).
    static std::map<std::pair<int, int>, std::vector<double>> firstAnswers;
    auto& first = firstAnswers[{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))}];
    double difference = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<double> x = p.rhs;
        std::vector<std::size_t> singular;
        double singularLoad = 0;
        state.ResumeTiming();
        if (p.matrix.solve(x, 1, kSingularPivotRatio, singular, singularLoad) != SparseStiffness::Outcome::Solved)
            state.SkipWithError("the sparse factorization gave way to the band");
        benchmark::DoNotOptimize(x.data());
        state.PauseTiming();
        if (first.empty())
            first = x;
        double largest = 0, worst = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            largest = std::max(largest, std::fabs(first[i]));
            worst = std::max(worst, std::fabs(x[i] - first[i]));
        }
        difference = std::max(difference, worst / std::max(largest, 1e-300));
        state.ResumeTiming();
    }
    state.counters["diff_to_first"] = difference;
    state.counters["equations"] = static_cast<double>(p.matrix.size());
    state.counters["factor_threads"] = sparseSolverThreads();
    state.SetLabel("KP_THREADS " + (state.range(2) > 0 ? setting : std::string("unset")) + ", " +
                   std::to_string(kp::allowedProcessors()) + " processors, " + std::to_string(state.range(3)) +
                   " busy threads");
    ::unsetenv("KP_THREADS");
}
BENCHMARK(SparseFactorization)
    ->ArgsProduct({{30}, {10, 15}, {0, 1, 4}, {0, 4}})
    ->Args({60, 20, 0, 0})
    ->Args({60, 20, 1, 0})
    ->Args({60, 20, 4, 0})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

#ifdef KP_HAVE_LAPACKE
// A band in LAPACK's upper band column storage, as dpbtrf takes it: AB(kd + i - j, j) = A(i, j) for
// j - kd <= i <= j (0-based), and a working copy that dpbtrf factorizes in place. The working copy is
// allocated as our band is (see ZeroedArray: a mapping of its own advised for huge pages), at the first
// factorization, so that the first dpbtrf of a process works on memory as fresh as the first analysis's band.
struct LapackBand {
    explicit LapackBand(const BandMatrix& original)
        : n(static_cast<lapack_int>(original.size())), kd(static_cast<lapack_int>(original.halfBand()) - 1),
          ldab(kd + 1), packed(static_cast<std::size_t>(ldab) * n, 0.0) {
        for (lapack_int i = 0; i < n; ++i)
            for (lapack_int k = 0; k <= kd && i + k < n; ++k)
                packed[static_cast<std::size_t>(kd - k) + static_cast<std::size_t>(i + k) * ldab] = original.band(i, k);
        openblas_set_num_threads(1);
    }
    // Copies the band into the working copy and factorizes it there: the seconds of dpbtrf. The copy's
    // seconds, processor seconds and page faults (on fresh memory: the first touch of every page) in
    // lastFill, lastFillCpu and lastFillFaults, dpbtrf's processor time in lastCpu.
    double factorize() {
        if (ab.size() != packed.size())
            ab = ZeroedArray(packed.size());
        const Moment fill;
        std::copy(packed.begin(), packed.end(), ab.data());
        const Moment start;
        info = LAPACKE_dpbtrf(LAPACK_COL_MAJOR, 'U', n, kd, ab.data(), ldab);
        const Moment end;
        benchmark::DoNotOptimize(ab.data());
        lastFill = start.wallSince(fill);
        lastFillCpu = start.cpuSince(fill);
        lastFillFaults = start.faultsSince(fill);
        lastCpu = end.cpuSince(start);
        return end.wallSince(start);
    }
    double pivot(lapack_int i) const { return ab[static_cast<std::size_t>(kd) + static_cast<std::size_t>(i) * ldab]; }
    lapack_int n, kd, ldab;
    std::vector<double> packed;
    ZeroedArray ab;
    lapack_int info = 0;
    double lastCpu = 0, lastFill = 0, lastFillCpu = 0;
    long lastFillFaults = 0;
};

void BandFactorizationLapackDpbtrf(benchmark::State& state) {
    const BandMatrix& original = buildingBand();
    LapackBand lapack(original);
    for (auto _ : state) {
        state.PauseTiming();
        const double t = lapack.factorize();
        state.SetIterationTime(t);
        g_bestDpbtrf = g_bestDpbtrf == 0 ? t : std::min(g_bestDpbtrf, t);
        state.ResumeTiming();
    }
    if (lapack.info != 0)
        state.SkipWithError("dpbtrf failed");
    // Agreement with our factors: U(i, i)^2 equals our pivot d_i.
    BandMatrix ours = original;
    ours.factorize(kSingularPivotRatio);
    double worst = 0;
    for (lapack_int i = 0; i < lapack.n; ++i) {
        const double u = lapack.pivot(i);
        worst = std::max(worst, std::fabs(u * u - ours.band(i, 0)) / ours.band(i, 0));
    }
    state.counters["pivot_rel_diff"] = worst;
    if (g_bestOurs > 0 && g_bestDpbtrf > 0) {
        state.counters["ours_over_dpbtrf"] = g_bestOurs / g_bestDpbtrf;
        std::printf("Band factorization, one thread, best of the runs: ours %.3f s (kernels %s), dpbtrf %.3f s, "
                    "ratio %.2f\n",
                    g_bestOurs, kp::solver::band::kernelName(), g_bestDpbtrf, g_bestOurs / g_bestDpbtrf);
    }
}
BENCHMARK(BandFactorizationLapackDpbtrf)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

// The whole analysis of the 30 x 10 x 10 building, from its working database to the member-force table
// (the run's data, intake and subdivision, load vector, assembly, factorization and solution, member
// forces and their files, the force table), against dpbtrf of the same building's band, the two taken in
// turn in the same run so that both meet the same load of the machine. Run it on one thread:
// `KP_THREADS=1 taskset -c 0 solver_bench --benchmark_filter=AnalysisAgainstDpbtrf`. Wall and processor
// times are both given: on a busy machine the processor time is the steadier of the two.
// Every analysis works on a fresh copy of the generated database. The first analysis of the process takes
// its band and arrays in pages fresh from the system, as a program's first run does; later ones reuse
// the memory of the run before (the band's kept mapping, see ZeroedArray, and the program's heap). dpbtrf
// is measured on the same terms: its working copy is mapped fresh at the first run and reused later, and
// the band is copied into it before each factorization. On some virtual machines the first touch of a
// page fresh from the system costs more than the factorization's work on it (the host backs the page
// then); the copy into dpbtrf's fresh working copy pays that as the analysis's assembly pays it for the
// band. So the first analysis is set against the first dpbtrf plus what its fresh memory added to the
// copy (the first copy's time less the best copy's), later ones against dpbtrf alone. Each step's page
// faults are printed beside its times.
// Figures (shared 8-core virtual machine, December 2026): later runs 0.47-0.48 s against dpbtrf
// 0.34-0.35 s at load 3-5 (1.37-1.41 wall, 1.31-1.34 processor), 0.59-0.83 s against 0.38-0.48 s at
// load 5-11 (1.5-1.8 wall); the code before the rounding, force-table and substitution changes, taken in
// turn with it at load 5-9: 1.70-1.82 wall where it gave 1.53-1.69. First runs: 126 MB of fresh pages
// cost 0.005-0.7 s (see the README); first / first dpbtrf 1.0-2.0, 3.0 once at load 11.
// The first dpbtrf used to factorize a working copy already touched (the copy before it was not timed)
// while the first analysis wrote its band into fresh pages: that gave "first / dpbtrf" 2.1-5.5.
void AnalysisAgainstDpbtrf(benchmark::State& state) {
    // The band first, then its kept mapping handed back (see ZeroedArray), and the database generated
    // after that: the pages just handed back, which the system gives out again first, are taken by the
    // generation and not by the first dpbtrf's or the first analysis's band.
    const BandMatrix& band = buildingBand();
    ZeroedArray::releaseKeptMapping();
    Building generated(30, 10);
    LapackBand lapack(band);
    const std::filesystem::path source = generated.database;
    double first = 0, best = 0, bestDpbtrf = 0, firstCpu = 0, bestCpu = 0, bestDpbtrfCpu = 0;
    double firstDpbtrf = 0, firstDpbtrfCpu = 0, firstFill = 0, bestFill = 0, firstFillCpu = 0, bestFillCpu = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // dpbtrf first, then the analysis: the pair within a few seconds of each other.
        const double d = lapack.factorize(), dCpu = lapack.lastCpu;
        bestDpbtrf = bestDpbtrf == 0 ? d : std::min(bestDpbtrf, d);
        bestDpbtrfCpu = bestDpbtrfCpu == 0 ? dCpu : std::min(bestDpbtrfCpu, dCpu);
        bestFill = bestFill == 0 ? lapack.lastFill : std::min(bestFill, lapack.lastFill);
        bestFillCpu = bestFillCpu == 0 ? lapack.lastFillCpu : std::min(bestFillCpu, lapack.lastFillCpu);
        Workspace w;
        const std::string database = (w.dir / "work.mdb").string();
        std::filesystem::copy_file(source, database);
        TimingLog log;
        AnalysisModel model;
        state.ResumeTiming();
        const Moment start;
        auto conn = db::Connection::open(database);
        RunContext run;
        run.TepCSDLChay = database;
        run.TepCongTrinhChay = (w.dir / "building.tzk").string();
        run.log = &log;
        const bool ok = DocSoLieuChay(*conn, run) && runAnalysis(model, run);
        const Moment end;
        state.PauseTiming();
        const double t = end.wallSince(start), tCpu = end.cpuSince(start);
        if (!ok) {
            state.SkipWithError("the analysis failed");
            break;
        }
        std::printf("\nAnalysis %d: %.3f s wall, %.3f s processor, %ld page faults (dpbtrf just before it %.3f s "
                    "wall, %.3f s processor; the copy of the band into its working copy before it %.3f s, %ld page "
                    "faults)\n",
                    ++runs, t, tCpu, end.faultsSince(start), d, dCpu, lapack.lastFill, lapack.lastFillFaults);
        // The run's data read before the first step's line.
        Moment firstStep = end;
        for (const auto& l : log.m_lines)
            if (l.text.rfind("  + ", 0) == 0) {
                firstStep = l.at;
                break;
            }
        std::printf("  %-45s %9.3f s %9.3f s %7ld faults\n", "Run data", firstStep.wallSince(start),
                    firstStep.cpuSince(start), firstStep.faultsSince(start));
        printSteps(log, end, true);
        if (runs == 1) {
            first = t, firstCpu = tCpu;
            firstDpbtrf = d, firstDpbtrfCpu = dCpu, firstFill = lapack.lastFill, firstFillCpu = lapack.lastFillCpu;
        }
        best = best == 0 ? t : std::min(best, t);
        bestCpu = bestCpu == 0 ? tCpu : std::min(bestCpu, tCpu);
        state.SetIterationTime(t);
        state.ResumeTiming();
    }
    if (lapack.info != 0)
        state.SkipWithError("dpbtrf failed");
    // The first dpbtrf with what the fresh memory of its working copy cost.
    const double freshExtra = firstFill - bestFill;
    const double firstAnchor = firstDpbtrf + freshExtra, firstAnchorCpu = firstDpbtrfCpu + firstFillCpu - bestFillCpu;
    state.counters["first_s"] = first;
    state.counters["best_s"] = best;
    state.counters["dpbtrf_s"] = bestDpbtrf;
    state.counters["first_dpbtrf_fresh_s"] = firstAnchor;
    state.counters["best_over_dpbtrf"] = best / bestDpbtrf;
    state.counters["first_over_first_dpbtrf"] = first / firstAnchor;
    state.SetLabel(threadsLabel());
    std::printf("First dpbtrf %.3f s + fresh memory of its working copy %.3f s (copy %.3f s, best copy %.3f s)\n",
                firstDpbtrf, freshExtra, firstFill, bestFill);
    std::printf("Whole analysis (wall): best %.3f s, first %.3f s; dpbtrf best %.3f s, first on fresh memory %.3f s; "
                "best / dpbtrf %.2f, first / first dpbtrf %.2f\n",
                best, first, bestDpbtrf, firstAnchor, best / bestDpbtrf, first / firstAnchor);
    std::printf("Whole analysis (processor): best %.3f s, first %.3f s; dpbtrf best %.3f s, first on fresh memory "
                "%.3f s; best / dpbtrf %.2f, first / first dpbtrf %.2f\n",
                bestCpu, firstCpu, bestDpbtrfCpu, firstAnchorCpu, bestCpu / bestDpbtrfCpu, firstCpu / firstAnchorCpu);
}
BENCHMARK(AnalysisAgainstDpbtrf)->Iterations(5)->Unit(benchmark::kSecond)->UseManualTime();
#endif

} // namespace

int main(int argc, char** argv) { return kp::bench::runWithProgramHeap(argc, argv); }
