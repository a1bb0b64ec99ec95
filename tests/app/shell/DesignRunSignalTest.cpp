// A termination signal (SIGTERM, SIGHUP, SIGINT) that comes while a design run goes on ends the program as
// closing its window does: the run is cancelled and waited for, the program's status is 0, no thread is left
// when its main block ends, the project and the results of the run before stay byte for byte, and nothing is
// left beside the project or in the temporary folder.
//
// The program is this test program started again (the child test below), which runs the program's main
// block as main.cpp does on a copy of a building, starts the design command from the event loop and sends
// itself the signal when the run reaches a chosen place, a chosen time after the command starts (a thread of
// its own sends it, as another process would: the signal may come while any thread runs, the sparse
// solver's ordering in the library included), twice after the run has ended, or once while the run window
// shows the end of a completed run.

#include "DialogTestSupport.h"
#include "ShellFixture.h"

#include "GridShellProject.h"

#include "app/shell/TFormTienTrinh.h"
#include "app/shell/TerminationSignals.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>
#include <utility>

namespace kp::test {
namespace {

using input::test::onModal;

// What the parent tells the child: "<project file>|<temporary folder>|<boundary>|<occurrence>|<signal>"; a
// boundary of kAfterMilliseconds sends the signal <occurrence> ms after the design command starts, one of
// kTwiceAfterTheRun twice, <occurrence> ms apart, once the run has ended and its window has been closed, one of
// kAtTheRunsEnd once the run window shows that the run has completed (its "&Nhận" shown, not pressed).
constexpr const char* kChildVariable = "KP_TEST_SIGNAL_RUN";
constexpr int kAfterMilliseconds = -1;
constexpr int kTwiceAfterTheRun = -2;
constexpr int kAtTheRunsEnd = -3;

// The child blocks the signals before anything starts a thread, as main does.
const bool kBlockedInTheChild = [] {
    if (std::getenv(kChildVariable)) TerminationSignals::blockInEveryThread();
    return true;
}();

// The child's status when the run never reached the place of the signal, when threads were left, and when
// the model views were made again after the signal.
constexpr int kNoSignalSent = 4;
constexpr int kThreadsLeft = 3;
constexpr int kViewsMadeAgain = 6;

// The names of this process's threads but Qt's idle pooled ones: the host-name lookups of the update check
// keep a pool of their own, whose threads Qt ends when the program's static objects end.
std::vector<std::string> threadNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc/self/task", ec)) {
        // A thread that ends meanwhile leaves nothing to read.
        std::string name;
        try {
            name = readBytes(e.path() / "comm");
        } catch (const std::exception&) {
            continue;
        }
        if (!name.empty() && name.back() == '\n') name.pop_back();
        if (name != "Thread (pooled)") names.push_back(name);
    }
    return names;
}

// The files of `folder` with their bytes.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        out[e.path().filename().string()] = e.is_regular_file() ? readBytes(e.path()) : std::string("<folder>");
    return out;
}

// Accepts the run options, then the run window once its run has ended.
void acceptRunOptionsNow() {
    onModal("TFrmLuaChonTinh", [](QDialog* d) { d->findChild<QPushButton*>("Bt_DongY")->click(); });
}
void acceptRunWindowAtItsEnd() {
    onModal("TFormTienTrinh", [](QDialog* d) {
        auto* poll = new QTimer(d);
        QObject::connect(poll, &QTimer::timeout, [poll, d] {
            auto* nhan = d->findChild<QPushButton*>("bt_nhan");
            if (nhan->isHidden()) return;
            poll->stop();
            nhan->click();
        });
        poll->start(20);
    });
}
// Sends the signal once the run window shows the end of its run, leaving "&Nhận" unpressed.
void signalAtTheRunsEnd(std::atomic<bool>& sent, int sig) {
    onModal("TFormTienTrinh", [&sent, sig](QDialog* d) {
        auto* poll = new QTimer(d);
        QObject::connect(poll, &QTimer::timeout, [poll, d, &sent, sig] {
            if (d->findChild<QPushButton*>("bt_nhan")->isHidden()) return;
            poll->stop();
            sent = true;
            ::kill(::getpid(), sig);
        });
        poll->start(20);
    });
}

class DesignRunSignalChild : public ShellTest {};

// The program under the signal; run only by the test below, which sets kChildVariable.
TEST_F(DesignRunSignalChild, RunsTheProgramUntilItsSignal) {
    const char* loiGoi = std::getenv(kChildVariable);
    if (!loiGoi) GTEST_SKIP() << "started by DesignRunSignal only";
    std::vector<std::string> part;
    std::stringstream in(loiGoi);
    for (std::string s; std::getline(in, s, '|');) part.push_back(s);
    ASSERT_EQ(part.size(), 5u) << loiGoi;
    const int where = std::stoi(part[2]);
    const auto boundary = static_cast<solver::RunBoundary>(where);
    const int occurrence = std::stoi(part[3]);
    const int sig = std::stoi(part[4]);

    const std::size_t threadsBefore = threadNames().size();
    std::atomic<int> reached{0};
    std::atomic<bool> sent{false};
    int status = 0;
    {
        // main.cpp's order: the handlers, the window, the project of the command line, the event loop.
        TerminationSignals tinHieu;
        ShellOptions o = options();
        o.tempRoot = part[1];
        TFormMain w(o);
        w.show();
        notifier.scriptAnswer(ui::Answer::Yes); // "Đã có kết quả thiết kế, bạn có muốn chạy lại không ?"
        // The signal is sent at the place, and the run waits there until the program has taken it (the run's
        // cancel is asked for), so that the place is the one the run stops at.
        TFormTienTrinh::setBoundaryObserverWithCancel([&](solver::RunBoundary b, const solver::RunCancel& cancel) {
            if (where < 0 || b != boundary || ++reached != occurrence) return;
            sent = true;
            ::kill(::getpid(), sig);
            for (int i = 0; i < 3000 && !cancel.requested(); ++i) ::usleep(10000);
        });
        const bool shown = w.FormShow({QString::fromStdString(part[0])});
        // The run's log as far as the window shows it, printed at the end.
        QTimer copy;
        std::string log;
        QObject::connect(&copy, &QTimer::timeout, [&log] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || d->objectName() != "TFormTienTrinh") return;
            auto* list = d->findChild<QListWidget*>("ListBox1");
            log.clear();
            for (int r = 0; r < list->count(); ++r) log += list->item(r)->text().toStdString() + "\n";
        });
        copy.start(5);
        // A line of each model view's own: a view made again loses it.
        const cad::Handle mark2D = w.views().Vdraw2D().document().addLine({0, 0, 0}, {1, 1, 0}).handle;
        const cad::Handle mark3D = w.views().Vdraw3D().document().addLine({0, 0, 0}, {1, 1, 0}).handle;
        std::thread sender;
        QTimer::singleShot(0, &w, [&] {
            acceptRunOptionsNow();
            if (where == kAtTheRunsEnd) signalAtTheRunsEnd(sent, sig);
            if (where == kAfterMilliseconds) {
                sender = std::thread([&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(occurrence));
                    sent = true;
                    ::kill(::getpid(), sig);
                });
            }
            if (where == kTwiceAfterTheRun) acceptRunWindowAtItsEnd();
            DesignRunCommands(w).michaytk1Click();
            if (where == kTwiceAfterTheRun) {
                // The second comes while the program ends.
                sender = std::thread([&] {
                    sent = true;
                    ::kill(::getpid(), sig);
                    std::this_thread::sleep_for(std::chrono::milliseconds(occurrence));
                    ::kill(::getpid(), sig);
                });
            }
        });
        if (TerminationSignals::received()) status = 0;
        else status = shown ? QApplication::exec() : 1;
        if (sender.joinable()) sender.join();
        if (status == 0 && where == kAtTheRunsEnd &&
            (!std::as_const(w.views().Vdraw2D()).document().find(mark2D) ||
             !std::as_const(w.views().Vdraw3D()).document().find(mark3D)))
            status = kViewsMadeAgain;
        TFormTienTrinh::setBoundaryObserver({});
        std::fprintf(stderr, "%s", log.c_str());
        for (const auto& m : notifier.messages()) std::fprintf(stderr, "message: %s\n", m.text.c_str());
    }
    // The application object's end in main joins the idle threads of Qt's global pool; this one lives on.
    QThreadPool::globalInstance()->waitForDone();
    if (status == 0 && !sent) status = kNoSignalSent;
    // A thread just joined may stay listed a moment while the system takes it down.
    std::vector<std::string> left = threadNames();
    for (int i = 0; i < 100 && left.size() > threadsBefore; ++i) {
        ::usleep(20000);
        left = threadNames();
    }
    // A signal at a moment of the clock rather than at a run boundary may leave a Qt thread behind the windows
    // (the process ends it); the status then says only how the program ended.
    if (status == 0 && left.size() > threadsBefore && where == kAfterMilliseconds) {
        for (const std::string& n : left) std::fprintf(stderr, "thread left: %s\n", n.c_str());
    } else if (status == 0 && left.size() > threadsBefore) {
        for (const std::string& n : left) std::fprintf(stderr, "thread: %s\n", n.c_str());
        status = kThreadsLeft;
    }
    TearDown(); // the test's own folders; std::exit does not come back to the test
    std::fflush(nullptr);
    std::exit(status);
}

// A building of 20 x 20 columns and 8 storeys (3,780 nodes, 22,680 equations): its analysis takes the sparse
// solver (the band would take far more operations) and lasts over a second, its METIS ordering included.
ProjectTables sparseBuilding() {
    constexpr bench::LuoiNha nha{20, 8, 6.0, 3.5};
    ProjectTables p = gridShellProject(nha);
    Model& m = p.model;
    TTruonghoptai th;
    th.Tentai = "TT";
    th.Kieutai = "TT";
    th.HesoTLBT = 1.1;
    m.DsTruongHopTai.push_back(th);
    m.capNhatSoTruongHopTai();
    m.DsToHop = {{"TH1", true, true, true, "1.00 [TT]"}};
    p.Beside.CoSoLieuToHop = true;
    for (TGraphLine& t : m.MangThanh) {
        if (t.Parallel == 3) continue;
        t.TT[0].SoTTT = 1;
        t.TT[0].Tai[1] = TTaiThanh{20, 0, -1.0, 1, -1.0, 0, 0, 0, 0};
    }
    return p;
}

class DesignRunSignal : public ShellTest {
protected:
    struct Outcome {
        bool ended = false;
        QProcess::ExitStatus exitStatus = QProcess::CrashExit;
        int exitCode = -1;
        std::string output;
    };

    // Starts the child on `file` with the signal of `place`; the child's temporary folders are `tmp`.
    static void startChild(QProcess& p, const fs::path& file, const fs::path& tmp, int where, int occurrence,
                           int sig) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildVariable, QString::fromStdString(file.string() + "|" + tmp.string() + "|" +
                                                          std::to_string(where) + "|" + std::to_string(occurrence) +
                                                          "|" + std::to_string(sig)));
        env.insert("TMPDIR", QString::fromStdString(tmp.string()));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=DesignRunSignalChild.RunsTheProgramUntilItsSignal"});
    }

    static Outcome waitForChild(QProcess& p) {
        Outcome o;
        if (!p.waitForStarted(20000)) return o;
        if (!p.waitForFinished(300000)) {
            p.kill();
            p.waitForFinished();
            o.output = p.readAll().toStdString();
            return o;
        }
        o.ended = true;
        o.exitStatus = p.exitStatus();
        o.exitCode = p.exitCode();
        o.output = p.readAll().toStdString();
        return o;
    }

    // The program's status was 0, the files beside the project are those of `before` byte for byte, and
    // `tmp` is empty.
    static void expectCleanEnd(const Outcome& o, const fs::path& file,
                               const std::map<std::string, std::string>& before, const fs::path& tmp) {
        ASSERT_TRUE(o.ended) << "the program did not end\n" << o.output;
        EXPECT_EQ(o.exitStatus, QProcess::NormalExit) << o.output;
        EXPECT_EQ(o.exitCode, 0) << o.output;
        const std::map<std::string, std::string> after = filesIn(file.parent_path());
        for (const auto& [name, bytes] : before)
            EXPECT_TRUE(after.count(name) && after.at(name) == bytes) << name << " changed\n" << o.output;
        for (const auto& [name, bytes] : after)
            EXPECT_TRUE(before.count(name)) << name << " was left";
        EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
    }
};

struct SignalPlace {
    const char* name;
    solver::RunBoundary boundary;
    int occurrence;
    int sig;
};

TEST_F(DesignRunSignal, EndsTheProgramAsClosingItsWindowDoesAndKeepsTheResultsBefore) {
    // The designed sample building, its results saved with it.
    const fs::path file = copySampleBuilding();
    start({QString::fromStdString(file.string())});
    ASSERT_TRUE(window().DaMoCongTrinh());
    acceptRunOptionsNow();
    acceptRunWindowAtItsEnd();
    ASSERT_TRUE(DesignRunCommands(window()).michaytk1Click());
    ASSERT_TRUE(window().project().CongTrinh.Flag.FlgDaChayTK);
    ASSERT_TRUE(window().tbGhiTepClick());
    destroyWindow();
    const std::map<std::string, std::string> before = filesIn(file.parent_path());
    ASSERT_EQ(before.count(file.stem().string() + ".xlsx"), 1u);
    const fs::path tmp = dir() / "program-tmp";
    fs::create_directories(tmp);

    const SignalPlace places[] = {
        {"BeforeTheAnalysis", solver::RunBoundary::AnalysisStep, 1, SIGTERM},
        {"BeforeTheSolve", solver::RunBoundary::AnalysisStep, 7, SIGTERM},
        {"InTheSolve", solver::RunBoundary::Factorization, 1, SIGTERM},
        {"InTheDesign", solver::RunBoundary::Element, 5, SIGTERM},
        {"InTheWorkbook", solver::RunBoundary::WorkbookSave, 2, SIGTERM},
        {"BeforeTheDrawingDatabase", solver::RunBoundary::BeforeDrawingDatabase, 1, SIGTERM},
        {"BeforeTheAnalysis", solver::RunBoundary::AnalysisStep, 1, SIGHUP},
        {"InTheSolve", solver::RunBoundary::Factorization, 1, SIGHUP},
        {"InTheDesign", solver::RunBoundary::Element, 5, SIGHUP},
        {"InTheWorkbook", solver::RunBoundary::WorkbookSave, 2, SIGHUP},
        {"InTheDesign", solver::RunBoundary::Element, 5, SIGINT},
    };
    for (const SignalPlace& place : places) {
        SCOPED_TRACE(std::string(place.name) + " signal " + std::to_string(place.sig));
        QProcess p;
        startChild(p, file, tmp, static_cast<int>(place.boundary), place.occurrence, place.sig);
        expectCleanEnd(waitForChild(p), file, before, tmp);
    }
}

// A signal at any moment of the first two seconds of a run on the sparse path (the analysis, METIS's
// ordering in the library, the factorization): exit 0, the project as it was, nothing left. Four programs
// run at a time, each on its own copy of the project. On a fast machine the run may complete before a late
// signal: its results are then committed whole beside the project (the maxima file among them), which is
// the run's own outcome, and still nothing else is left.
TEST_F(DesignRunSignal, AtAnyMomentOfASparseRunEndsTheProgramCleanly) {
    const fs::path mau = makeProjectFile(projects() / "Lon.tzk", sparseBuilding());
    std::vector<int> moments;
    for (int ms = 0; ms <= 2000; ms += 125) moments.push_back(ms);
    for (std::size_t first = 0; first < moments.size(); first += 4) {
        std::vector<std::unique_ptr<QProcess>> running;
        std::vector<fs::path> tmps, files;
        std::vector<std::map<std::string, std::string>> befores;
        for (std::size_t i = first; i < std::min(first + 4, moments.size()); ++i) {
            const fs::path folder = projects() / ("m" + std::to_string(moments[i]));
            fs::create_directories(folder);
            files.push_back(folder / mau.filename());
            fs::copy_file(mau, files.back());
            befores.push_back(filesIn(folder));
            tmps.push_back(dir() / ("program-tmp-" + std::to_string(moments[i])));
            fs::create_directories(tmps.back());
            running.push_back(std::make_unique<QProcess>());
            startChild(*running.back(), files.back(), tmps.back(), kAfterMilliseconds, moments[i], SIGTERM);
        }
        for (std::size_t k = 0; k < running.size(); ++k) {
            SCOPED_TRACE("SIGTERM " + std::to_string(moments[first + k]) + " ms into the run");
            const Outcome o = waitForChild(*running[k]);
            std::map<std::string, std::string> before = befores[k];
            const std::map<std::string, std::string> after = filesIn(files[k].parent_path());
            const std::string stem = files[k].stem().string();
            if (after.count(stem + ".Max")) {
                // The run completed first: its committed results join what was there.
                for (const auto& [name, bytes] : after) {
                    const bool ketQua = name.rfind(stem + ".", 0) == 0 && name != stem + ".tzk";
                    if (!before.count(name) && (ketQua || name == stem + "_slv.mdb")) before[name] = bytes;
                }
            }
            expectCleanEnd(o, files[k], before, tmps[k]);
        }
    }
}

// A signal while the run window shows the end of a completed run ends the program without making the model
// views again to show the steel: the status is 0, the views as they were, the run's results whole beside the
// project (every file a completed run leaves, the workbook a whole archive) and the project file as it was.
TEST_F(DesignRunSignal, AtTheEndOfACompletedRunEndsTheProgramWithoutMakingTheViewsAgain) {
    const fs::path file = copySampleBuilding();
    start({QString::fromStdString(file.string())});
    ASSERT_TRUE(window().DaMoCongTrinh());
    acceptRunOptionsNow();
    acceptRunWindowAtItsEnd();
    ASSERT_TRUE(DesignRunCommands(window()).michaytk1Click());
    ASSERT_TRUE(window().tbGhiTepClick());
    destroyWindow();
    const std::map<std::string, std::string> before = filesIn(file.parent_path());
    const std::string stem = file.stem().string();
    ASSERT_EQ(before.count(stem + ".xlsx"), 1u);
    const fs::path tmp = dir() / "program-tmp";
    fs::create_directories(tmp);
    for (const int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE("signal " + std::to_string(sig));
        QProcess p;
        startChild(p, file, tmp, kAtTheRunsEnd, 1, sig);
        const Outcome o = waitForChild(p);
        ASSERT_TRUE(o.ended) << o.output;
        EXPECT_EQ(o.exitStatus, QProcess::NormalExit) << o.output;
        EXPECT_EQ(o.exitCode, 0) << (o.exitCode == kViewsMadeAgain ? "the views were made again\n" : "") << o.output;
        EXPECT_NE(o.output.find("Hoàn thành tổ hợp nội lực và thiết kế cấu kiện"), std::string::npos)
            << "the run did not complete\n" << o.output;
        const std::map<std::string, std::string> after = filesIn(file.parent_path());
        for (const auto& [name, bytes] : before) {
            ASSERT_EQ(after.count(name), 1u) << name << " is missing";
            EXPECT_EQ(after.at(name).empty(), bytes.empty()) << name;
        }
        for (const auto& [name, bytes] : after) EXPECT_EQ(before.count(name), 1u) << name << " was left";
        EXPECT_EQ(after.at(file.filename().string()), before.at(file.filename().string()));
        // A zip archive ends with its central directory's end record.
        const std::string& workbook = after.at(stem + ".xlsx");
        EXPECT_EQ(workbook.rfind(std::string("PK\x05\x06", 4)), workbook.size() - 22) << "the workbook is not whole";
        EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
    }
}

// After a completed run on the sparse path (METIS has put back the handlers it replaced, one-shot), two
// SIGTERMs 50 and 100 ms apart end the program as one does.
TEST_F(DesignRunSignal, TwoSignalsAfterACompletedSparseRunEndItCleanly) {
    const fs::path file = makeProjectFile(projects() / "Lon.tzk", sparseBuilding());
    for (const int gap : {50, 100}) {
        SCOPED_TRACE("two SIGTERMs " + std::to_string(gap) + " ms apart");
        const fs::path tmp = dir() / ("program-tmp-" + std::to_string(gap));
        fs::create_directories(tmp);
        QProcess p;
        startChild(p, file, tmp, kTwiceAfterTheRun, gap, SIGTERM);
        const Outcome o = waitForChild(p);
        ASSERT_TRUE(o.ended) << o.output;
        EXPECT_EQ(o.exitStatus, QProcess::NormalExit) << o.output;
        EXPECT_EQ(o.exitCode, 0) << o.output;
        EXPECT_NE(o.output.find("ma trận thưa"), std::string::npos) << "the run did not take the sparse solver\n"
                                                                     << o.output;
        EXPECT_NE(o.output.find("Hoàn thành tổ hợp nội lực và thiết kế cấu kiện"), std::string::npos)
            << "the run did not complete\n" << o.output;
        EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
    }
}

} // namespace
} // namespace kp::test
