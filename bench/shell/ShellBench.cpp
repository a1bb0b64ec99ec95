// Opening (extraction, read, views) and saving (write, archive) of a generated building through the main
// window: a 20 x 20 grid of columns over 9 storeys (4000 nodes, 3600 columns, 6840 beams, 10440 members)
// with six load cases, a distributed load on every beam and a point load on every floor node in each.

#include "KpBuildPaths.h"
#include "app/project/io/ProjectReader.h"
#include "app/project/io/ProjectWriter.h"
#include "app/view/ModelViews.h"
#include "app/shell/ProgramHeap.h"
#include "app/shell/CommandAreas.h"
#include "app/shell/TFormMain.h"
#include "archive/Norvikcsdl.h"
#include "bench/GridBuilding.h"
#include "bench/QtBenchmarkMain.h"
#include "bench/shell/MainWindowWorld.h"
#include "platform/ui/Notifier.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace kp;
namespace fs = std::filesystem;

constexpr int Luoi = 20;    // nodes per grid line
constexpr int SoTang = 9;   // storeys above the ground level
constexpr int SoTHTai = 6;  // load cases
constexpr double Buoc = 6;  // grid spacing, m
constexpr double Cao = 3.5; // storey height, m

const fs::path kTemplates = fs::path(KP_BINARY_DIR) / "Templates";

constexpr bench::LuoiNha kNha{Luoi, SoTang, Buoc, Cao};

ProjectTables toaNha() {
    ProjectTables p;
    TCongtrinh& ct = p.CongTrinh;
    ct.DVMoiDai = ct.DVGocDai = "m";
    ct.DVMoiLuc = ct.DVGocLuc = "Ton";
    ct.TCTK.Dam = ct.TCTK.Cot = "TCVN 356-2005";
    ct.KieuBaiToan = "KG";
    ct.CaoChu = 0.25;
    Model& m = p.model;
    bench::themTangVaNut(m, kNha);
    for (int i = 0; i < Luoi; ++i) {
        KTrucKT x;
        x.ID = i + 1;
        x.TenKT = std::to_string(i + 1);
        x.ToaDo = Buoc * i;
        m.MangTrucX.push_back(x);
        x.TenKT = std::string(1, static_cast<char>('A' + i));
        m.MangTrucY.push_back(x);
    }
    bench::themCotVaDam(m, kNha, [](TGraphLine& t, int, int, int) { t.SoMC = 3; });
    bench::datVatLieuVaTietDien(m);
    for (int h = 0; h < SoTHTai; ++h) {
        TTruonghoptai th;
        th.Tentai = h == 0 ? "TT" : "HT" + std::to_string(h);
        th.Kieutai = h == 0 ? "TT" : "HT";
        th.HesoTLBT = h == 0 ? 1.1 : 0;
        m.DsTruongHopTai.push_back(th);
    }
    m.VungGioCT = TVunggio{"Hà Nội", "Nội thành", "II.BA", 1.2};
    m.capNhatSoTruongHopTai();
    for (TGraphLine& t : m.MangThanh) {
        if (t.Parallel == 3) continue;
        for (int h = 0; h < SoTHTai; ++h) {
            t.TT[static_cast<std::size_t>(h)].SoTTT = 1;
            t.TT[static_cast<std::size_t>(h)].Tai[1] = TTaiThanh{20, 0, -1.0 - h, 1, -1.0 - h, 0, 0, 0, 0};
        }
    }
    for (T3DPoint& n : m.MangNut) {
        if (n.z <= 0) continue;
        for (int h = 0; h < SoTHTai; ++h) n.TT[static_cast<std::size_t>(h)] = TTaiNut{0.5, 0, -0.1 * h, 0, 0, 0};
    }
    return p;
}

struct World : bench::MainWindowWorld {
    fs::path file;

    World() : MainWindowWorld("kpshellbench") {
        file = dir / "ToaNha.tzk";
        const fs::path db = dir / "source.mdb";
        fs::copy_file(kTemplates / "TempZRM.mdb", db);
        ProjectTables p = toaNha();
        if (!GhiCongTrinh(p, db.string(), WriterSettings{nullptr, (kTemplates / "TempZRM.mdb").string()}) ||
            !norvikcsdl::GhiVaProtectFile(db.string(), file.string())) {
            std::abort();
        }
        openWindow(1400, 900);
    }
};

World& world() {
    static World w;
    return w;
}

void BM_OpenProject(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        w.window->setCongTrinhThayDoi(false);
        if (!ProjectLifeCycle(*w.window).OpenExittingFileFromMRU(w.file.string())) state.SkipWithError("open failed");
    }
    state.counters["members"] = static_cast<double>(w.window->project().model.MangThanh.size());
    state.counters["nodes"] = static_cast<double>(w.window->project().model.MangNut.size());
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first open in a program just started, as a user waits for it: this program started again in a
// new process, which makes the main window, opens the project and reports the open's own time (the
// figure) and exits; the new process's whole life (Qt's start, the window, the open, the exit) is the
// counter "process_s". The open above repeats inside one warm process and hides what the first one pays.
// Arg 0 opens as the command line does, before the window has been painted (its first painting falls in
// the open); arg 1 as the menu or the recent files do, from a window already on show.
// Figures on the shared 8-core virtual machine, mean of five opens, BM_OpenAnchorPythonSqlite in the same
// run: at load 2-3, shown:0 207-221 ms, shown:1 185-202 ms, Python 109-145 ms; with eight busy loops on
// the eight cores 310 ms, 236 ms, Python 151 ms. Before the reading connection lost its per-call lock, the
// progress bar its repaint per step and the data set its per-row lookups (load 4): 299 ms, 334 ms, Python
// 108-143 ms. Of the open's processor time about a quarter is the views' first painting (antialiased
// lines), a third reading the tables, an eighth extracting the archive and an eighth building the views.
constexpr const char* kOpenOnceOption = "--open-once=";
constexpr const char* kOpenShownOption = "--open-shown=";

// In the new process: the window, the open of `file`, its seconds on standard output.
int openOnce(int argc, char** argv, const std::string& file, bool shown) {
    restartWithHugePageArenas(argv); // as the program's start does
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    prepareProgramHeap(); // as the program's start does
    QApplication app(argc, argv);
    double seconds = -1;
    {
        bench::MainWindowWorld w("kpshellopen");
        w.openWindow(1400, 900);
        if (shown) QApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        const bool opened = ProjectLifeCycle(*w.window).OpenExittingFileFromMRU(file);
        if (opened) seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.6f %ld\n", seconds, usage.ru_maxrss);
    std::fflush(stdout);
    return seconds < 0 ? 1 : 0;
}

struct NewProcessOpen {
    double open = -1;     // seconds of the open; negative on a failure
    double wall = 0;      // seconds of the process's life
    double peakMiB = 0;   // peak resident memory of the process
};

// Runs `args` (the program first) in a new process and returns what it printed, or nothing when it
// could not start or did not end well.
std::optional<std::string> runAndRead(std::vector<std::string> args) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return text;
}

// Runs this program on `file` in a new process.
NewProcessOpen openInNewProcess(const std::string& file, bool shown) {
    const auto start = std::chrono::steady_clock::now();
    const std::optional<std::string> printed = runAndRead(
        {fs::read_symlink("/proc/self/exe").string(), (shown ? kOpenShownOption : kOpenOnceOption) + file});
    if (!printed) return {};
    const std::string& text = *printed;
    NewProcessOpen r;
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char* rest = nullptr;
    r.open = std::strtod(text.c_str(), &rest);
    r.peakMiB = std::strtod(rest, nullptr) / 1024.0;
    return r;
}

void BM_OpenProjectNewProcess(benchmark::State& state) {
    World& w = world();
    double process = 0, peak = 0;
    for (auto _ : state) {
        const NewProcessOpen r = openInNewProcess(w.file.string(), state.range(0) != 0);
        if (r.open < 0) {
            state.SkipWithError("the open in a new process failed");
            break;
        }
        state.SetIterationTime(r.open);
        process += r.wall;
        peak = std::max(peak, r.peakMiB);
    }
    state.counters["process_s"] = benchmark::Counter(process, benchmark::Counter::kAvgIterations);
    state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_OpenProjectNewProcess)
    ->ArgName("shown")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// The anchor of the open: Python's sqlite3 module reading every row of every table of the same project
// database (extracted from the file once, not timed), in a new process. The figure is the reading alone,
// timed by Python; "process_s" is the process's whole life, the interpreter's start included.
void BM_OpenAnchorPythonSqlite(benchmark::State& state) {
    World& w = world();
    const fs::path folder = w.dir / "anchor";
    fs::create_directories(folder);
    std::string name;
    if (!norvikcsdl::MoVaChuyenSangFileTemp(w.file.string(), folder.string(), name)) {
        state.SkipWithError("the project was not extracted");
        return;
    }
    const std::string db = (folder / name).string();
    static const char* kScript =
        "import sqlite3, sys, time\n"
        "t = time.perf_counter()\n"
        "c = sqlite3.connect(sys.argv[1])\n"
        "n = 0\n"
        "for (name,) in c.execute(\"SELECT name FROM sqlite_master WHERE type = 'table'\").fetchall():\n"
        "    for row in c.execute('SELECT * FROM \"' + name.replace('\"', '\"\"') + '\"'):\n"
        "        n += len(row)\n"
        "print(time.perf_counter() - t, n)\n";
    double process = 0, values = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<std::string> printed = runAndRead({"/usr/bin/python3", "-c", kScript, db});
        if (!printed) {
            state.SkipWithError("/usr/bin/python3 did not read the database");
            break;
        }
        process += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        char* rest = nullptr;
        state.SetIterationTime(std::strtod(printed->c_str(), &rest));
        values = std::strtod(rest, nullptr);
    }
    state.counters["process_s"] = benchmark::Counter(process, benchmark::Counter::kAvgIterations);
    state.counters["values"] = values;
}
BENCHMARK(BM_OpenAnchorPythonSqlite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_SaveProject(benchmark::State& state) {
    World& w = world();
    w.window->setCongTrinhThayDoi(false);
    if (!w.window->DaMoCongTrinh()) ProjectLifeCycle(*w.window).OpenExittingFileFromMRU(w.file.string());
    for (auto _ : state) {
        w.window->setCongTrinhThayDoi(true);
        if (!w.window->tbGhiTepClick()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->Iterations(5);

// The steps of the two paths one by one, to show where their time goes.
void BM_OpenStepExtract(benchmark::State& state) {
    World& w = world();
    const fs::path folder = w.dir / "extract";
    fs::create_directories(folder);
    for (auto _ : state) {
        std::string name;
        if (!norvikcsdl::MoVaChuyenSangFileTemp(w.file.string(), folder.string(), name)) state.SkipWithError("failed");
    }
}
BENCHMARK(BM_OpenStepExtract)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenStepRead(benchmark::State& state) {
    World& w = world();
    const fs::path folder = w.dir / "read";
    fs::create_directories(folder);
    std::string name;
    norvikcsdl::MoVaChuyenSangFileTemp(w.file.string(), folder.string(), name);
    ReaderSettings rs;
    rs.TepHeThong = w.window->HeThong().Files.TepHeThong;
    rs.TextHeight = w.window->HeThong().KichThuoc.TextHeight;
    for (auto _ : state) {
        ProjectTables p;
        if (!DocCongTrinh(p, (folder / name).string(), false, rs)) state.SkipWithError("failed");
    }
}
BENCHMARK(BM_OpenStepRead)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenStepViews(benchmark::State& state) {
    World& w = world();
    if (!w.window->DaMoCongTrinh()) ProjectLifeCycle(*w.window).OpenExittingFileFromMRU(w.file.string());
    for (auto _ : state) {
        w.window->views().initGraphics();
        w.window->views().buildViews();
    }
}
BENCHMARK(BM_OpenStepViews)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveStepWrite(benchmark::State& state) {
    World& w = world();
    if (!w.window->DaMoCongTrinh()) ProjectLifeCycle(*w.window).OpenExittingFileFromMRU(w.file.string());
    const WriterSettings ws{nullptr, (kTemplates / "TempZRM.mdb").string()};
    for (auto _ : state) {
        if (!GhiCongTrinh(w.window->project(), w.window->TepCSDLLamViec(), ws)) state.SkipWithError("failed");
    }
}
BENCHMARK(BM_SaveStepWrite)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveStepArchive(benchmark::State& state) {
    World& w = world();
    if (!w.window->DaMoCongTrinh()) ProjectLifeCycle(*w.window).OpenExittingFileFromMRU(w.file.string());
    const fs::path target = w.dir / "copy.tzk";
    for (auto _ : state) {
        if (!norvikcsdl::GhiVaProtectFile(w.window->TepCSDLLamViec(), target.string())) state.SkipWithError("failed");
    }
}
BENCHMARK(BM_SaveStepArchive)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    for (const char* option : {kOpenOnceOption, kOpenShownOption}) {
        if (argc == 2 && std::string(argv[1]).rfind(option, 0) == 0)
            return openOnce(argc, argv, std::string(argv[1]).substr(std::string(option).size()),
                            option == kOpenShownOption);
    }
    return kp::bench::runQtBenchmarks<QApplication>(argc, argv, [] { world().window.reset(); });
}
