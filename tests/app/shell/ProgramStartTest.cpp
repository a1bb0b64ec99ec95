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
#include <filesystem>
#include <set>
#include <string>
#include <thread>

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

// SIGTERM and SIGHUP to a running program with a project open end it as closing its window does: a normal
// exit, its work folder removed, the project file byte for byte as it was.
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
        ::kill(static_cast<pid_t>(p.processId()), sig);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAllStandardError().toStdString();
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(workFolders(home.path()).empty());
        EXPECT_EQ(fs::file_size(project), size);
        EXPECT_EQ(fs::last_write_time(project), time);
    }
}

} // namespace
