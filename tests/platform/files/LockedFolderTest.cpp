#include "platform/files/LockedFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kplocked-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

// A child process that makes a locked folder under `parent` and reports its path; it lives until killed.
struct Owner {
    pid_t pid = -1;
    std::string folder;

    explicit Owner(const std::string& parent) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            files::LockedFolder f(parent + "/TmpdtkfXXXXXX");
            const std::string p = f.valid() ? f.path() : std::string();
            const ssize_t n = ::write(fds[1], p.c_str(), p.size() + 1);
            (void)n;
            for (;;) ::pause();
        }
        ::close(fds[1]);
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\0') folder += c;
        ::close(fds[0]);
    }
    void kill() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
            pid = -1;
        }
    }
    ~Owner() { kill(); }
};

TEST(LockedFolder, IsPrivateHoldsItsLockFileAndGoesWithItsOwner) {
    TempDir dir;
    std::string path;
    {
        files::LockedFolder f(dir.path + "/TmpdtkfXXXXXX");
        ASSERT_TRUE(f.valid());
        path = f.path();
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_TRUE(fs::is_regular_file(path + "/" + files::LockFileName));
        // Held by this process: a cleaner in the same process leaves it too.
        EXPECT_EQ(files::removeAbandonedFolders(dir.path, "Tmpdtkf"), 0);
        EXPECT_TRUE(fs::exists(path));
        files::LockedFolder moved = std::move(f);
        EXPECT_FALSE(f.valid());
        EXPECT_EQ(moved.path(), path);
    }
    EXPECT_FALSE(fs::exists(path));
}

// A killed owner's folder is removed by the next cleaner; a live owner's stays until it ends. Folders
// without a lock file, links, other names and plain files are never touched.
TEST(LockedFolder, AbandonedFoldersGoAndHeldOnesStay) {
    TempDir dir;
    Owner alive(dir.path);
    Owner killed(dir.path);
    ASSERT_FALSE(alive.folder.empty());
    ASSERT_FALSE(killed.folder.empty());
    {
        std::ofstream(killed.folder + "/DataCache") << "working database";
    }
    killed.kill();
    ASSERT_TRUE(fs::exists(killed.folder)) << "a killed run leaves its folder";

    // Kept whatever happens: no lock file (being made, or not marked), a link to an abandoned folder, a
    // name that is not prefix + six characters, a file of a matching name.
    fs::create_directory(dir.path + "/TmpdtkfNoLock");
    std::ofstream(dir.path + "/TmpdtkfNoLock/DataCache") << "";
    fs::create_directories(dir.path + "/elsewhere");
    std::ofstream(dir.path + "/elsewhere/.lock") << "";
    fs::create_directory_symlink(dir.path + "/elsewhere", dir.path + "/TmpdtkfLinked");
    fs::create_directory(dir.path + "/TmpdtkfShort");
    fs::create_directory(dir.path + "/Tmpdtkf12");
    std::ofstream(dir.path + "/Tmpdtkf12/.lock") << "";
    std::ofstream(dir.path + "/TmpdtkfAFile") << "";

    EXPECT_EQ(files::removeAbandonedFolders(dir.path, "Tmpdtkf"), 1);
    EXPECT_FALSE(fs::exists(killed.folder));
    EXPECT_TRUE(fs::exists(alive.folder + "/" + files::LockFileName));
    for (const char* kept : {"TmpdtkfNoLock/DataCache", "elsewhere/.lock", "TmpdtkfLinked", "TmpdtkfShort",
                             "Tmpdtkf12/.lock", "TmpdtkfAFile"}) {
        EXPECT_TRUE(fs::exists(dir.path + "/" + kept)) << kept;
    }
    EXPECT_EQ(files::removeAbandonedFolders(dir.path, ".tzk-open-"), 0) << "another prefix";

    alive.kill();
    EXPECT_EQ(files::removeAbandonedFolders(dir.path, "Tmpdtkf"), 1);
    EXPECT_FALSE(fs::exists(alive.folder));
}

// A folder with a suffix after its six random characters: private, locked, and only that exact shape is
// ever taken for an abandoned one by a cleaner of that prefix and suffix.
TEST(LockedFolder, WithASuffixOnlyThatExactShapeIsCleaned) {
    TempDir dir;
    std::string path;
    {
        files::LockedFolder f(dir.path + "/.kp-", ".tam");
        ASSERT_TRUE(f.valid());
        path = f.path();
        const std::string name = fs::path(path).filename().string();
        EXPECT_TRUE(files::isLockedFolderName(name, ".kp-", ".tam")) << name;
        EXPECT_FALSE(files::isLockedFolderName(name, ".kp-")) << name;
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(files::removeAbandonedFolders(dir.path, ".kp-", ".tam"), 0) << "held";
    }
    EXPECT_FALSE(fs::exists(path));
    for (const char* name : {".kp-Ab12Cd.tam", ".kp-Ab12Cd.tamx", ".kp-Ab12Cd", ".kp-Ab12C.tam", ".kp-Ab12Cd.ta",
                             "x.kp-Ab12Cd.tam", ".kp-Ab_2Cd.tam"}) {
        fs::create_directory(dir.path + "/" + name);
        std::ofstream(dir.path + "/" + name + "/" + files::LockFileName) << "";
        std::ofstream(dir.path + "/" + name + "/DataCache") << "";
    }
    EXPECT_EQ(files::removeAbandonedFolders(dir.path, ".kp-", ".tam"), 1);
    EXPECT_FALSE(fs::exists(dir.path + "/.kp-Ab12Cd.tam"));
    for (const char* kept : {".kp-Ab12Cd.tamx", ".kp-Ab12Cd", ".kp-Ab12C.tam", ".kp-Ab12Cd.ta", "x.kp-Ab12Cd.tam",
                             ".kp-Ab_2Cd.tam"})
        EXPECT_TRUE(fs::exists(dir.path + "/" + kept + "/DataCache")) << kept;
}

// Folders are made while another process cleans the same parent without pause: every folder made is
// whole and locked, none is taken from under its maker.
TEST(LockedFolder, MakingWhileAnotherProcessCleansNeverLosesAFolder) {
    TempDir dir;
    const pid_t cleaner = ::fork();
    ASSERT_GE(cleaner, 0);
    if (cleaner == 0) {
        for (;;) files::removeAbandonedFolders(dir.path, "Tmpdtkf");
    }
    for (int i = 0; i < 300; ++i) {
        files::LockedFolder f(dir.path + "/TmpdtkfXXXXXX");
        ASSERT_TRUE(f.valid()) << i;
        ASSERT_TRUE(fs::is_regular_file(f.path() + "/" + files::LockFileName)) << i;
        std::ofstream(f.path() + "/DataCache") << i;
        ASSERT_TRUE(fs::exists(f.path() + "/DataCache")) << i;
    }
    ::kill(cleaner, SIGKILL);
    int status = 0;
    ::waitpid(cleaner, &status, 0);
}

// A cleaner killed while it removes an abandoned folder leaves its lock file to the last, so the next one
// still knows the folder and removes the rest. A folder that an owner killed between making it and locking
// it is removed while it is empty.
TEST(LockedFolder, FoldersOfCleanersKilledWhileRemovingAreRemovedByTheNext) {
    TempDir dir;
    std::mt19937 random(40);
    for (int round = 0; round < 20; ++round) {
        Owner owner(dir.path);
        ASSERT_FALSE(owner.folder.empty());
        for (int i = 0; i < 400; ++i)
            std::ofstream(owner.folder + "/f" + std::to_string(i)) << i;
        fs::create_directories(owner.folder + "/a/b");
        owner.kill();
        const pid_t cleaner = ::fork();
        ASSERT_GE(cleaner, 0);
        if (cleaner == 0) {
            files::removeAbandonedFolders(dir.path, "Tmpdtkf");
            std::_Exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        ::kill(cleaner, SIGKILL);
        int status = 0;
        ::waitpid(cleaner, &status, 0);
        if (fs::exists(owner.folder)) {
            EXPECT_TRUE(fs::exists(owner.folder + "/" + files::LockFileName)) << "round " << round;
        }
        files::removeAbandonedFolders(dir.path, "Tmpdtkf");
        EXPECT_FALSE(fs::exists(owner.folder)) << "round " << round;
    }

    fs::create_directory(dir.path + "/TmpdtkfEmpty1");
    fs::create_directory(dir.path + "/TmpdtkfFilled");
    std::ofstream(dir.path + "/TmpdtkfFilled/DataCache") << "";
    EXPECT_EQ(files::removeAbandonedFolders(dir.path, "Tmpdtkf"), 1);
    EXPECT_FALSE(fs::exists(dir.path + "/TmpdtkfEmpty1"));
    EXPECT_TRUE(fs::exists(dir.path + "/TmpdtkfFilled/DataCache")) << "not ours to judge";
}

} // namespace
