/*
 * Checks two yes-or-no file probes: whether a path names an existing file, and whether another
 * process has it locked. For the lock, a forked child takes an exclusive flock and reports through
 * a pipe, so the parent probes only once the lock is held.
 */
#include "shared/db/FileChecks.h"

#include "TempFolder.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace db;

TEST(FileChecks, FileExistsSafe) {
    TempFolder tmp;
    const std::string f = tmp.file("a.mdb");
    EXPECT_FALSE(FileExistsSafe(f));
    EXPECT_FALSE(FileExistsSafe(""));
    EXPECT_FALSE(FileExistsSafe(tmp.path())) << "a folder is not a file";
    std::ofstream(f) << "x";
    EXPECT_TRUE(FileExistsSafe(f));
}

TEST(FileChecks, IsFileLockedSeesALockHeldByAnotherProcess) {
    TempFolder tmp;
    const std::string f = tmp.file("CongTrinh.wxa");
    EXPECT_FALSE(IsFileLocked(f)) << "missing file";
    std::ofstream(f) << "data";
    EXPECT_FALSE(IsFileLocked(f));

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Child: take the lock, tell the parent, then wait to be ended.
        ::close(ready[0]);
        // The descriptor stays open until the child ends, because closing it would release the
        // lock.
        const int fd = ::open(f.c_str(), O_RDWR);
        const char ok = (fd >= 0 && ::flock(fd, LOCK_EX) == 0) ? '1' : '0';
        if (::write(ready[1], &ok, 1) != 1) ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    // The parent has closed its own write end, so if the child dies early read returns 0 instead
    // of blocking.
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(ok, '1');
    EXPECT_TRUE(IsFileLocked(f));

    ::kill(child, SIGTERM);
    // Waiting makes sure the child has ended, and its lock with it, before the next probe.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_FALSE(IsFileLocked(f)) << "the lock ends with the process";
    std::ifstream in(f);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "data") << "testing leaves the file as it was";
}

} // namespace
