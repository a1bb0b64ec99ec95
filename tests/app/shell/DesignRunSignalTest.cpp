// A termination signal (SIGTERM, SIGHUP, SIGINT) that comes while a design run goes on ends the program as
// closing its window does: the run is cancelled and waited for, the program's status is 0, no thread is left
// when its main block ends, the project and the results of the run before stay byte for byte, and nothing is
// left beside the project or in the temporary folder.
//
// The program is this test program started again (the child test below), which runs the program's main
// block as main.cpp does on a copy of the designed sample building, starts the design command from the event
// loop and sends itself the signal when the run reaches a chosen place.

#include "DialogTestSupport.h"
#include "ShellFixture.h"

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

namespace kp::test {
namespace {

using input::test::onModal;

// What the parent tells the child: "<project file>|<temporary folder>|<boundary>|<occurrence>|<signal>".
constexpr const char* kChildVariable = "KP_TEST_SIGNAL_RUN";

// The child's status when the run never reached the place of the signal, and when threads were left.
constexpr int kNoSignalSent = 4;
constexpr int kThreadsLeft = 3;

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

class DesignRunSignalChild : public ShellTest {};

// The program under the signal; run only by the test below, which sets kChildVariable.
TEST_F(DesignRunSignalChild, RunsTheProgramUntilItsSignal) {
    const char* loiGoi = std::getenv(kChildVariable);
    if (!loiGoi) GTEST_SKIP() << "started by DesignRunSignal only";
    std::vector<std::string> part;
    std::stringstream in(loiGoi);
    for (std::string s; std::getline(in, s, '|');) part.push_back(s);
    ASSERT_EQ(part.size(), 5u) << loiGoi;
    const auto boundary = static_cast<solver::RunBoundary>(std::stoi(part[2]));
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
            if (b != boundary || ++reached != occurrence) return;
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
        QTimer::singleShot(0, &w, [&w] {
            acceptRunOptionsNow();
            DesignRunCommands(w).michaytk1Click();
        });
        if (TerminationSignals::received()) status = 0;
        else status = shown ? QApplication::exec() : 1;
        TFormTienTrinh::setBoundaryObserver({});
        std::fprintf(stderr, "%s", log.c_str());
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
    if (status == 0 && left.size() > threadsBefore) {
        for (const std::string& n : left) std::fprintf(stderr, "thread: %s\n", n.c_str());
        status = kThreadsLeft;
    }
    TearDown(); // the test's own folders; std::exit does not come back to the test
    std::fflush(nullptr);
    std::exit(status);
}

class DesignRunSignal : public ShellTest {};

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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildVariable, QString::fromStdString(file.string() + "|" + tmp.string() + "|" +
                                                          std::to_string(static_cast<int>(place.boundary)) + "|" +
                                                          std::to_string(place.occurrence) + "|" +
                                                          std::to_string(place.sig)));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=DesignRunSignalChild.RunsTheProgramUntilItsSignal"});
        ASSERT_TRUE(p.waitForStarted(20000));
        if (!p.waitForFinished(180000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "the program did not end";
            continue;
        }
        const std::string output = p.readAll().toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(p.exitCode(), 0) << output;
        // The project, its results and nothing else beside it, byte for byte; nothing in the temporary folder.
        const std::map<std::string, std::string> after = filesIn(file.parent_path());
        for (const auto& [name, bytes] : before)
            EXPECT_TRUE(after.count(name) && after.at(name) == bytes) << name << " changed\n" << output;
        for (const auto& [name, bytes] : after)
            EXPECT_TRUE(before.count(name)) << name << " was left";
        EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
    }
}

} // namespace
} // namespace kp::test
