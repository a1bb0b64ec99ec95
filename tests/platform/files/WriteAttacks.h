#pragma once
// What every writer of a file the user keeps is tried against: targets that are not regular files, links
// and pipes where a temporary file of a careless writer would go, and kills at random moments of the write.
// Header only; each writer's tests give their own save call and their own test of a whole file.

#include "platform/files/StagedFile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace files::test {

namespace fs = std::filesystem;

// A private folder under the temporary folder, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "kp-ghi-test-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::permissions(m_path, fs::perms::owner_all, ec);
        for (const auto& e : fs::recursive_directory_iterator(m_path, ec))
            if (e.is_directory(ec) && !e.is_symlink(ec))
                fs::permissions(e.path(), fs::perms::owner_all, ec);
        fs::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The names in `folder`, sorted.
inline std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        out.insert(e.path().filename().string());
    return out;
}

// Runs `save` and fails the test when it takes longer than `seconds` (a writer waiting on a pipe never
// returns: the program then ends here instead of hanging the suite).
template <typename Save>
auto withinSeconds(int seconds, Save save) {
    auto result = std::async(std::launch::async, save);
    if (result.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) {
        std::fprintf(stderr, "the write did not end within %d s\n", seconds);
        std::_Exit(3);
    }
    return result.get();
}

// A target that must be refused before anything is written; `make` puts it at the path and returns an
// empty text, or the reason the case cannot be made on this machine (it is then skipped with that note).
struct BadTarget {
    const char* name;
    const char* says; // what the message says of it
    std::function<std::string(const std::string& target)> make;
};

inline std::vector<BadTarget> badTargets() {
    return {
        {"folder", "là một thư mục",
         [](const std::string& t) { return fs::create_directory(t) ? std::string() : std::string("no folder"); }},
        {"fifo", "là một đường ống",
         [](const std::string& t) { return ::mkfifo(t.c_str(), 0600) == 0 ? std::string() : std::string("no fifo"); }},
        {"socket", "là một socket",
         [](const std::string& t) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             if (fd < 0 || t.size() >= sizeof(addr.sun_path))
                 return std::string("no socket");
             std::strcpy(addr.sun_path, t.c_str());
             const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
             ::close(fd);
             return bound ? std::string() : std::string("no socket");
         }},
        {"link to a device", "là một thiết bị",
         [](const std::string& t) {
             return ::symlink("/dev/full", t.c_str()) == 0 ? std::string() : std::string("no link");
         }},
        {"link to a folder", "là một thư mục",
         [](const std::string& t) {
             return ::symlink(files::parentFolder(t).c_str(), t.c_str()) == 0 ? std::string() : std::string("no link");
         }},
        {"read-only folder", "không có quyền ghi",
         [](const std::string& t) {
             if (::geteuid() == 0)
                 return std::string("the superuser writes into read-only folders");
             writeBytes(t, "cũ");
             fs::permissions(files::parentFolder(t), fs::perms::owner_read | fs::perms::owner_exec);
             return std::string();
         }},
    };
}

// What a bad target is checked by: the node at the path (its kind, and its bytes for a file).
inline std::string nodeAt(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return "nothing";
    std::string kind = std::to_string(st.st_mode & S_IFMT);
    if (S_ISREG(st.st_mode))
        kind += ":" + bytesOf(path);
    if (S_ISLNK(st.st_mode))
        kind += ":" + fs::read_symlink(path).string();
    return kind;
}

// Puts each bad target in a fresh folder as "<name>" and calls `save(target)`, which returns false with its
// message. Each save is refused within 20 s, its message says why, and the node is left as it was, with
// nothing else left in the folder.
inline void expectBadTargetsRefused(const std::string& name,
                                    const std::function<bool(const std::string&, std::string&)>& save) {
    for (const BadTarget& bad : badTargets()) {
        ScratchFolder folder;
        const std::string target = folder / name;
        if (const std::string skip = bad.make(target); !skip.empty()) {
            std::printf("[ skipped ] %s: %s\n", bad.name, skip.c_str());
            continue;
        }
        const std::string before = nodeAt(target);
        const std::set<std::string> namesBefore = namesIn(folder.path());
        std::string message;
        const bool ok = withinSeconds(20, [&] { return save(target, message); });
        EXPECT_FALSE(ok) << bad.name;
        EXPECT_NE(message.find(bad.says), std::string::npos) << bad.name << ": " << message;
        EXPECT_EQ(nodeAt(target), before) << bad.name;
        EXPECT_EQ(namesIn(folder.path()), namesBefore) << bad.name;
    }
}

// The names a careless writer would use beside `target` for its temporary file, each made a symbolic link
// to a file of the user's (`victim`) or a named pipe; and links in the shapes of a private folder's name.
// The save must complete without touching the victim and without waiting on a pipe.
inline void expectLinksAndPipesIgnored(const std::string& name, const std::function<bool(const std::string&, std::string&)>& save) {
    ScratchFolder folder;
    const std::string target = folder / name;
    const std::string victim = folder / "tệp của người dùng.txt";
    writeBytes(victim, "không được ghi đè");
    const std::vector<std::string> linked = {target + ".tmp", target + ".tmp" + std::to_string(::getpid()),
                                             folder / (".~" + name + "." + std::to_string(::getpid()) + ".tmp")};
    for (const std::string& l : linked)
        ASSERT_EQ(::symlink(victim.c_str(), l.c_str()), 0) << l;
    const std::string pipe = target + ".tmp" + std::to_string(::getpid()) + "w";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((target + "-journal").c_str(), 0600), 0);
    fs::create_directory(folder / "elsewhere");
    for (const std::string& shape : {std::string(StagingPrefix) + "Ab12Cd", std::string(StagingPrefix) + "Ab12Cd" + StagingSuffix})
        ASSERT_EQ(::symlink((folder / "elsewhere").c_str(), (folder / shape).c_str()), 0);
    for (int round = 0; round < 2; ++round) {
        std::string message;
        EXPECT_TRUE(withinSeconds(20, [&] { return save(target, message); })) << message;
        EXPECT_EQ(bytesOf(victim), "không được ghi đè");
        for (const std::string& l : linked)
            EXPECT_TRUE(fs::is_symlink(l)) << l;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target))) << "the target is a file of its own";
        EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
    }
}

// Starts `writes` (an endless loop of saves of the target, alternating between two contents) in a child
// process and kills it at a random moment, `rounds` times. After each kill the target is absent only while
// no save has completed, else `whole` accepts it. `after` then saves once in this process: no private
// folder of the killed writes stays behind.
inline void expectKillsLeaveWholeFiles(const std::string& target, int rounds, int maxMicroseconds,
                                       const std::function<void()>& writes,
                                       const std::function<bool(const std::string&)>& whole,
                                       const std::function<bool()>& after) {
    std::mt19937 random(95);
    bool everWritten = fs::exists(target);
    for (int round = 0; round < rounds; ++round) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            writes();
            std::_Exit(0);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxMicroseconds)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (fs::exists(target)) {
            everWritten = true;
            EXPECT_TRUE(whole(target)) << "round " << round;
        } else {
            EXPECT_FALSE(everWritten) << "round " << round << ": the file went missing";
        }
    }
    ASSERT_TRUE(after());
    EXPECT_TRUE(whole(target));
    for (const std::string& name : namesIn(files::parentFolder(target)))
        EXPECT_EQ(name.rfind(StagingPrefix, 0), std::string::npos) << name << " stayed behind";
}

} // namespace files::test
