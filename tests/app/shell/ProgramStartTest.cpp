// The program itself: without a display it says what is missing and ends with a non-zero status; on the
// offscreen platform it starts and keeps running; a start removes what killed runs left in the temporary
// folder and nothing a running program holds.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "KpBuildPaths.h"
#include "platform/files/LockedFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

QString program() { return QString::fromUtf8(KP_BINARY_DIR) + "/kelvanepro"; }

QProcessEnvironment privateEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("TMPDIR", home.path());
    return env;
}

TEST(ProgramStart, WithoutADisplayItSaysWhatIsMissing) {
    QTemporaryDir home;
    QProcess p;
    p.setProcessEnvironment(privateEnvironment(home));
    p.start(program(), {});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(p.exitCode(), 0);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains("DISPLAY")) << err.toStdString();
    EXPECT_TRUE(err.contains("scripts/run")) << err.toStdString();
}

TEST(ProgramStart, OnTheOffscreenPlatformItRuns) {
    QTemporaryDir home;
    QProcess p;
    p.setProcessEnvironment(privateEnvironment(home));
    p.start(program(), {"-platform", "offscreen"});
    ASSERT_TRUE(p.waitForStarted(20000));
    EXPECT_FALSE(p.waitForFinished(3000)) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.state(), QProcess::Running);
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
    }
}

namespace fs = std::filesystem;

// The work folders ("Tmpdtkf…") in `tmp`.
std::set<std::string> workFolders(const QString& tmp) {
    std::set<std::string> found;
    for (const fs::directory_entry& e : fs::directory_iterator(tmp.toStdString())) {
        if (e.path().filename().string().rfind("Tmpdtkf", 0) == 0) found.insert(e.path().string());
    }
    return found;
}

// Starts the program on the offscreen platform and waits until its work folder appears in `tmp` with its
// lock file (a folder is marked a moment after it is made); returns that folder, empty when none appeared
// within 20 s.
std::string startAndWaitForFolder(QProcess& p, const QTemporaryDir& home) {
    const std::set<std::string> before = workFolders(home.path());
    p.setProcessEnvironment(privateEnvironment(home));
    p.start(program(), {"-platform", "offscreen"});
    if (!p.waitForStarted(20000)) return {};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        for (const std::string& f : workFolders(home.path())) {
            if (!before.count(f) && fs::exists(f + "/" + files::LockFileName)) return f;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

void stop(QProcess& p) {
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
    }
}

// A run killed with SIGKILL leaves its work folder, and a killed open its staging folder; the next start
// removes both. A program still running keeps its folder while another starts.
TEST(ProgramStart, NextStartRemovesWhatKilledRunsLeftAndNotWhatARunningOneHolds) {
    QTemporaryDir home;
    QProcess killed;
    const std::string killedFolder = startAndWaitForFolder(killed, home);
    ASSERT_FALSE(killedFolder.empty()) << killed.readAllStandardError().toStdString();
    killed.kill(); // SIGKILL: nothing of the program's own clean-up runs
    killed.waitForFinished();
    ASSERT_TRUE(fs::exists(killedFolder));

    // The staging folder of an open killed half way.
    const std::string tmp = home.path().toStdString();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t opener = ::fork();
    ASSERT_GE(opener, 0);
    if (opener == 0) {
        files::LockedFolder staging(tmp + "/.tzk-open-XXXXXX");
        const ssize_t n = ::write(fds[1], staging.path().c_str(), staging.path().size() + 1);
        (void)n;
        for (;;) ::pause();
    }
    ::close(fds[1]);
    std::string staging;
    for (char c = 0; ::read(fds[0], &c, 1) == 1 && c != '\0';) staging += c;
    ::close(fds[0]);
    ::kill(opener, SIGKILL);
    ::waitpid(opener, nullptr, 0);
    ASSERT_FALSE(staging.empty());
    ASSERT_TRUE(fs::exists(staging));

    QProcess running;
    const std::string runningFolder = startAndWaitForFolder(running, home);
    ASSERT_FALSE(runningFolder.empty()) << running.readAllStandardError().toStdString();
    EXPECT_FALSE(fs::exists(killedFolder));
    EXPECT_FALSE(fs::exists(staging));

    QProcess second;
    const std::string secondFolder = startAndWaitForFolder(second, home);
    ASSERT_FALSE(secondFolder.empty()) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(fs::exists(runningFolder + "/" + files::LockFileName)) << "a running program keeps its folder";
    EXPECT_EQ(running.state(), QProcess::Running);

    stop(second);
    stop(running);
    // However they ended, nothing holds their folders any more: the next start removes what is left.
    files::removeAbandonedFolders(tmp, "Tmpdtkf");
    EXPECT_TRUE(workFolders(home.path()).empty());
}

// SIGTERM and SIGHUP, twice, to a running program with a project open end it as closing its window does: a
// normal exit, its work folder removed, the project file byte for byte as it was.
TEST(ProgramStart, TerminationSignalsEndItCleanlyWithAProjectOpen) {
    const fs::path sample = fs::path(KP_BINARY_DIR) / "data" / "examples" / "NhaMau.tzk";
    ASSERT_TRUE(fs::exists(sample));
    for (const int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        QTemporaryDir home;
        const fs::path project = fs::path(home.path().toStdString()) / "NhaMau.tzk";
        fs::copy_file(sample, project);
        const auto size = fs::file_size(project);
        const auto time = fs::last_write_time(project);
        QProcess p;
        p.setProcessEnvironment(privateEnvironment(home));
        p.start(program(), {"-platform", "offscreen", QString::fromStdString(project.string())});
        ASSERT_TRUE(p.waitForStarted(20000));
        // Wait until the project is open: its work folder holds the extracted working database.
        std::string folder;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (folder.empty() && std::chrono::steady_clock::now() < end) {
            for (const std::string& f : workFolders(home.path())) {
                for (const fs::directory_entry& e : fs::directory_iterator(f)) {
                    if (e.path().filename() != files::LockFileName) folder = f;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_FALSE(folder.empty()) << p.readAllStandardError().toStdString();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // Two signals 50 ms apart end it as one does.
        ::kill(static_cast<pid_t>(p.processId()), sig);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(static_cast<pid_t>(p.processId()), sig);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAllStandardError().toStdString();
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(workFolders(home.path()).empty());
        EXPECT_EQ(fs::file_size(project), size);
        EXPECT_EQ(fs::last_write_time(project), time);
    }
}

// The signal mask of each thread of process `pid` (SigBlk of /proc/<pid>/task/<tid>/status) and the signals
// the process has handlers for (SigCgt), as bit sets; empty when the process has gone.
struct SignalState {
    std::vector<unsigned long long> blocked;
    unsigned long long caught = 0;
};
unsigned long long hexField(const std::string& status, const std::string& name) {
    const std::size_t at = status.find(name + ":");
    return at == std::string::npos ? 0 : std::stoull(status.substr(at + name.size() + 1), nullptr, 16);
}
std::string fileText(const fs::path& f) {
    std::ifstream in(f);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
SignalState signalState(qint64 pid) {
    SignalState s;
    const fs::path proc = "/proc/" + std::to_string(pid);
    std::error_code ec;
    for (const fs::directory_entry& t : fs::directory_iterator(proc / "task", ec)) {
        const std::string status = fileText(t.path() / "status");
        if (!status.empty()) s.blocked.push_back(hexField(status, "SigBlk"));
    }
    s.caught = hexField(fileText(proc / "status"), "SigCgt");
    return s;
}
constexpr unsigned long long bit(int sig) { return 1ULL << (sig - 1); }
constexpr unsigned long long kTermination = bit(SIGTERM) | bit(SIGHUP) | bit(SIGINT);

// From its first moments the program blocks SIGTERM, SIGHUP and SIGINT in every thread (Qt's, the
// libraries') and has no handler for them: its own thread takes them. A SIGTERM at any moment of its start
// (while Qt starts, the window is made, the work folder is marked) and once it runs ends it with status 0
// and leaves no work folder.
TEST(ProgramStart, TerminationSignalsAreBlockedInEveryThreadAndEndAStartAtAnyMoment) {
    for (const int ms : {0, 20, 50, 100, 150, 200, 300, 400, 600, 800, 1200, 2000}) {
        SCOPED_TRACE("SIGTERM " + std::to_string(ms) + " ms into the start");
        QTemporaryDir home;
        QProcess p;
        p.setProcessEnvironment(privateEnvironment(home));
        p.start(program(), {"-platform", "offscreen"});
        ASSERT_TRUE(p.waitForStarted(20000));
        // The program's main has blocked them (before it, the loader runs, and a signal would kill it as it
        // kills any program).
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        SignalState s = signalState(p.processId());
        while (std::chrono::steady_clock::now() < end && (s.blocked.empty() || (s.blocked[0] & kTermination) != kTermination)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            s = signalState(p.processId());
        }
        ASSERT_FALSE(s.blocked.empty());
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        s = signalState(p.processId());
        for (const unsigned long long m : s.blocked) EXPECT_EQ(m & kTermination, kTermination) << std::hex << m;
        EXPECT_EQ(s.caught & kTermination, 0u) << std::hex << s.caught;
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "the program did not end";
            continue;
        }
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAllStandardError().toStdString();
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(workFolders(home.path()).empty());
    }
}

} // namespace
