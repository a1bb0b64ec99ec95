// The program's heap set-up on a heap that the runtime has already used, as it is when the program's
// start reaches it.
#include "app/shell/ProgramHeap.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::uintptr_t kMiB = 1024 * 1024;

std::uintptr_t heapEnd() {
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

// Whether the system gives transparent huge pages to memory advised for them.
bool hugePagesOnRequest() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    std::getline(in, line);
    return line.find("[madvise]") != std::string::npos || line.find("[always]") != std::string::npos;
}

// THPeligible of the mapping of /proc/self/smaps that holds `address`: 1, 0, or -1 when none does.
int hugePageEligible(std::uintptr_t address) {
    std::ifstream in("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        const std::size_t dash = line.find('-');
        if (dash != std::string::npos && dash < 17 && line.find(' ') > dash) {
            const std::uintptr_t from = std::stoull(line.substr(0, dash), nullptr, 16);
            const std::uintptr_t to = std::stoull(line.substr(dash + 1, line.find(' ') - dash - 1), nullptr, 16);
            inside = from <= address && address < to;
        } else if (inside && line.rfind("THPeligible:", 0) == 0) {
            return std::stoi(line.substr(12));
        }
    }
    return -1;
}

// Whether the system gives transparent huge pages only to memory advised for them.
bool hugePagesOnlyOnRequest() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    std::getline(in, line);
    return line.find("[madvise]") != std::string::npos;
}

// In a process the restart test starts (KP_HEAP_PROBE names a file), before any test runs: writes what
// GLIBC_TUNABLES holds, whether a second call returns, and whether a block of megabytes, which the
// allocator maps on its own, is advised for huge pages; then ends the process.
const bool probed = [] {
    const char* file = std::getenv("KP_HEAP_PROBE");
    if (file == nullptr) return false;
    std::ofstream out(file);
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    out << (tunables ? tunables : "(none)") << '\n';
    char name[] = "probe";
    char* args[] = {name, nullptr};
    kp::restartWithHugePageArenas(args);
    out << "returned\n";
    auto* block = static_cast<unsigned char*>(std::malloc(8 * kMiB));
    block[4 * kMiB] = 1;
    out << hugePageEligible(reinterpret_cast<std::uintptr_t>(block) + 4 * kMiB) << '\n';
    out.close();
    std::_Exit(0);
}();

// What a child process left in its probe file (see `probed`) and how it ended: `inChild` runs in the child
// with the file's path; should it return, the child ends with 3.
struct Probed {
    int status = -1; // the exit status, -1 when the child did not exit
    std::vector<std::string> lines;
};
template <typename InChild>
Probed runProbed(InChild inChild) {
    Probed probed;
    char path[] = "/tmp/kp-heap-probe-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return probed;
    close(fd);
    const pid_t child = fork();
    if (child == 0) {
        setenv("KP_HEAP_PROBE", path, 1);
        inChild(static_cast<const char*>(path));
        std::_Exit(3);
    }
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        probed.status = WEXITSTATUS(status);
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        probed.lines.push_back(line);
    unlink(path);
    return probed;
}

} // namespace

// The program starts itself again once with the allocator told to advise its memory for huge pages,
// keeping what GLIBC_TUNABLES held, and the new process does not start again.
TEST(ProgramHeap, StartsAgainOnceWithTheAllocatorAdvisingHugePages) {
#if defined(KP_SANITIZE)
    GTEST_SKIP() << "the sanitizers replace the C library's allocator";
#endif
    if (!hugePagesOnlyOnRequest()) GTEST_SKIP() << "the system does not give huge pages on request only";
    if (const char* preload = std::getenv("LD_PRELOAD"); preload && *preload)
        GTEST_SKIP() << "a preloaded library: the program does not start again";
    const Probed probed = runProbed([](const char*) {
        setenv("GLIBC_TUNABLES", "glibc.malloc.perturb=0", 1);
        char name[] = "heap-tests";
        char* args[] = {name, nullptr};
        kp::restartWithHugePageArenas(args); // returns only where no new start was made
    });
    ASSERT_EQ(probed.status, 0);
    ASSERT_EQ(probed.lines.size(), 3U);
    EXPECT_EQ(probed.lines[0], "glibc.malloc.perturb=0:glibc.malloc.hugetlb=1");
    EXPECT_EQ(probed.lines[1], "returned");
    EXPECT_EQ(probed.lines[2], "1");
}

// Where the user named the setting, or a library is preloaded (a memory checker or a profiler), nothing is
// started again and the environment stays as it was (each case in a child process, which ends with 7 when
// the call returned with the environment unchanged).
TEST(ProgramHeap, StartsNothingWhereTheEnvironmentSaysSo) {
    struct Case {
        const char* tunables;
        const char* preload;
    };
    const Case cases[] = {
        {"glibc.malloc.hugetlb=0", nullptr},
        {"glibc.malloc.perturb=0:glibc.malloc.hugetlb=1", nullptr},
        {nullptr, "libchecker.so"},
    };
    for (const Case& c : cases) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv("KP_HEAP_PROBE", "/dev/null", 1); // a process started again only probes and ends with 0
            if (c.tunables) setenv("GLIBC_TUNABLES", c.tunables, 1); else unsetenv("GLIBC_TUNABLES");
            if (c.preload) setenv("LD_PRELOAD", c.preload, 1); else unsetenv("LD_PRELOAD");
            char name[] = "heap-tests";
            char* args[] = {name, nullptr};
            kp::restartWithHugePageArenas(args);
            const char* after = std::getenv("GLIBC_TUNABLES");
            const bool same = c.tunables ? after && std::string(after) == c.tunables : after == nullptr;
            std::_Exit(same ? 7 : 8);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 7) << (c.tunables ? c.tunables : "") << " " << (c.preload ? c.preload : "");
    }
}

// Started by naming the dynamic loader (the file the system names for the process is then the loader), the
// program goes on as it is instead of starting the loader again with its own arguments.
TEST(ProgramHeap, StartsNothingWhenStartedThroughTheLoader) {
#if defined(KP_SANITIZE)
    GTEST_SKIP() << "the sanitizers replace the C library's allocator";
#endif
    const char* loader = "/lib64/ld-linux-x86-64.so.2";
    if (!hugePagesOnlyOnRequest() || access(loader, X_OK) != 0)
        GTEST_SKIP() << "no restart to leave out here";
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(length, 0);
    self[length] = '\0';
    const Probed probed = runProbed([&self, loader](const char*) {
        unsetenv("GLIBC_TUNABLES");
        unsetenv("LD_PRELOAD");
        execl(loader, loader, self, static_cast<char*>(nullptr));
    });
    EXPECT_EQ(probed.status, 0);
    ASSERT_GE(probed.lines.size(), 2U);
    EXPECT_EQ(probed.lines[0], "(none)");
    EXPECT_EQ(probed.lines[1], "returned");
}

// The reservation grows the heap at once even when its top already has free space, advises the new
// part for huge pages, and later blocks come from it without growing the heap again.
TEST(ProgramHeap, ReservesAndAdvisesItsGrowthOnAHeapAlreadyInUse) {
#if defined(KP_SANITIZE)
    GTEST_SKIP() << "the sanitizers replace the C library's allocator, whose heap this set-up prepares";
#endif
    std::vector<void*> earlier;
    for (int i = 0; i < 64; ++i)
        earlier.push_back(std::malloc(100));
    const std::uintptr_t before = heapEnd();
    kp::prepareProgramHeap();
    const std::uintptr_t after = heapEnd();
    EXPECT_GE(after - before, 512 * kMiB);
    if (hugePagesOnRequest()) {
        EXPECT_EQ(hugePageEligible(before + (after - before) / 2), 1);
    }
    void* block = std::malloc(20 * kMiB);
    EXPECT_EQ(heapEnd(), after);
    std::free(block);
    for (void* p : earlier)
        std::free(p);
}

// Memory that a command drew and dropped stays with the heap while it is less than what the heap may keep, so
// that the next command uses it without a fault a page; once more was dropped, it goes back to the system.
TEST(ProgramHeap, GivesBackFreeMemoryOnceMoreThanItMayKeepWasDropped) {
#if defined(KP_SANITIZE)
    GTEST_SKIP() << "the sanitizers replace the C library's allocator";
#endif
    constexpr std::size_t kBlock = 64 * 1024; // below the size the allocator maps on its own
    std::vector<void*> held;
    // Blocks written and dropped, each beside one kept, as a drawing's entities are: the dropped ones stay free
    // blocks of the heap, in memory.
    const auto drop = [&held](std::size_t bytes) {
        std::vector<void*> dropped;
        for (std::size_t n = 0; n < bytes; n += kBlock) {
            for (auto* list : {&dropped, &held}) {
                void* p = std::malloc(kBlock);
                std::memset(p, 1, kBlock);
                list->push_back(p);
            }
        }
        for (void* p : dropped) std::free(p);
    };
    kp::giveBackFreeMemory(); // the first call hands back
    const std::size_t base = kp::residentBeyondHeapBlocks();
    drop(kp::kFreeMemoryKept / 4);
    kp::giveBackFreeMemory();
    EXPECT_GE(kp::residentBeyondHeapBlocks(), base + kp::kFreeMemoryKept / 8) << "kept";
    drop(2 * kp::kFreeMemoryKept);
    EXPECT_GE(kp::residentBeyondHeapBlocks(), base + 2 * kp::kFreeMemoryKept) << "dropped";
    kp::giveBackFreeMemory();
    EXPECT_LT(kp::residentBeyondHeapBlocks(), base + kp::kFreeMemoryKept / 2) << "given back";
    for (void* p : held) std::free(p);
}

// Asked to hand back at once (a big drawing just put away), the heap gives back what it holds free however
// little that is, and the measured hand-back that follows counts from there.
TEST(ProgramHeap, GivesBackAtOnceWhenAskedWhateverWasDropped) {
#if defined(KP_SANITIZE)
    GTEST_SKIP() << "the sanitizers replace the C library's allocator";
#endif
    constexpr std::size_t kBlock = 64 * 1024;
    std::vector<void*> held, dropped;
    for (std::size_t n = 0; n < kp::kFreeMemoryKept / 4; n += kBlock) {
        for (auto* list : {&dropped, &held}) {
            void* p = std::malloc(kBlock);
            std::memset(p, 1, kBlock);
            list->push_back(p);
        }
    }
    kp::giveBackFreeMemoryNow();
    const std::size_t base = kp::residentBeyondHeapBlocks();
    for (void* p : dropped) std::free(p);
    ASSERT_GE(kp::residentBeyondHeapBlocks(), base + kp::kFreeMemoryKept / 8) << "dropped";
    kp::giveBackFreeMemory();
    EXPECT_GE(kp::residentBeyondHeapBlocks(), base + kp::kFreeMemoryKept / 8) << "less than may be kept: kept";
    kp::giveBackFreeMemoryNow();
    EXPECT_LT(kp::residentBeyondHeapBlocks(), base + kp::kFreeMemoryKept / 16) << "given back at once";
    for (void* p : held) std::free(p);
}
