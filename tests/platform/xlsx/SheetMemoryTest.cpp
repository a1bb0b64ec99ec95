#include "platform/xlsx/SheetMemory.h"
#include "platform/xlsx/Worksheet.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace xlsx;

namespace {

// How many pages of [p, p + bytes) are present; -1 when part of it is not mapped.
long presentPages(const void* p, std::size_t bytes) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> in((bytes + page - 1) / page);
    if (::mincore(const_cast<void*>(p), bytes, in.data()) != 0)
        return errno == ENOMEM ? -1 : -2;
    return std::count_if(in.begin(), in.end(), [](unsigned char c) { return (c & 1) != 0; });
}

bool zeroed(const void* p, std::size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(p);
    return std::all_of(b, b + bytes, [](unsigned char c) { return c == 0; });
}

} // namespace

// Blocks come from the start of the prepared range, present and zeroed before anyone touched them, as far as
// it is touched; a block larger than what is left comes fresh from the system; what no block took is given
// back when the preparation ends, and the blocks taken stay.
TEST(SheetMemory, BlocksAreTakenFromThePreparedRangeAsFarAsItReaches) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const long perBlock = static_cast<long>(HugePage / page);
    char* first = nullptr;
    char* second = nullptr;
    char* fresh = nullptr;
    {
        SheetMemoryAhead ahead(4 * HugePage - 1); // rounded up to whole huge pages
        ahead.waitUntilTouched();
        EXPECT_EQ(ahead.touched(), 4 * HugePage);
        first = static_cast<char*>(mapHuge(HugePage));
        second = static_cast<char*>(mapHuge(2 * HugePage));
        fresh = static_cast<char*>(mapHuge(2 * HugePage)); // one huge page is left: not enough
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % HugePage, 0u);
        EXPECT_EQ(second, first + HugePage);
        EXPECT_EQ(presentPages(first, HugePage), perBlock);
        EXPECT_EQ(presentPages(second, 2 * HugePage), 2 * perBlock);
        EXPECT_TRUE(zeroed(first, HugePage) && zeroed(second, 2 * HugePage));
        EXPECT_TRUE(fresh < first || fresh >= first + 4 * HugePage);
        EXPECT_EQ(presentPages(fresh, 2 * HugePage), 0);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(fresh) % HugePage, 0u);
        EXPECT_EQ(presentPages(first + 3 * HugePage, HugePage), perBlock);
    }
    EXPECT_EQ(presentPages(first + 3 * HugePage, HugePage), -1); // given back
    first[0] = 1;
    second[2 * HugePage - 1] = 2;
    EXPECT_EQ(presentPages(first, 3 * HugePage), 3 * perBlock);
    ::munmap(first, HugePage);
    ::munmap(second, 2 * HugePage);
    ::munmap(fresh, 2 * HugePage);
    // Without a preparation, blocks are fresh.
    void* later = mapHuge(HugePage);
    EXPECT_EQ(presentPages(later, HugePage), 0);
    ::munmap(later, HugePage);
}

// While one preparation lives another prepares nothing; once it ends, the next one prepares again.
TEST(SheetMemory, OnePreparationAtATime) {
    {
        SheetMemoryAhead one(HugePage);
        SheetMemoryAhead two(HugePage);
        one.waitUntilTouched();
        two.waitUntilTouched();
        EXPECT_EQ(one.touched(), HugePage);
        EXPECT_EQ(two.touched(), 0u);
    }
    SheetMemoryAhead three(HugePage);
    three.waitUntilTouched();
    EXPECT_EQ(three.touched(), HugePage);
}

// A preparation ended while its thread is still touching stops it and gives back the range.
TEST(SheetMemory, APreparationEndedEarlyStopsItsThread) {
    void* block = nullptr;
    {
        SheetMemoryAhead ahead(std::size_t{1} << 30);
        block = mapHuge(HugePage); // whatever is ready, or fresh
    }
    ASSERT_NE(block, nullptr);
    static_cast<char*>(block)[HugePage - 1] = 1; // still the caller's
    ::munmap(block, HugePage);
    SheetMemoryAhead next(HugePage); // the range is free for the next one
    next.waitUntilTouched();
    EXPECT_EQ(next.touched(), HugePage);
}

// A preparation stopped part way keeps what its thread touched for the blocks (present, zeroed, taken from
// the range's start) and gives back the rest of the range at once; its thread touches nothing more, and
// blocks past what is kept come fresh from the system.
TEST(SheetMemory, AStoppedPreparationKeepsWhatItTouchedAndGivesBackTheRest) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    constexpr std::size_t Reserved = std::size_t{4} << 30; // more than the thread touches before the stop
    SheetMemoryAhead ahead(Reserved);
    while (ahead.touched() < 2 * HugePage)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ahead.stop();
    ahead.stop(); // a second stop does nothing
    const std::size_t kept = ahead.touched();
    ASSERT_GE(kept, 2 * HugePage);
    ASSERT_LT(kept, Reserved);
    char* const first = static_cast<char*>(mapHuge(HugePage));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % HugePage, 0u);
    EXPECT_EQ(presentPages(first, kept), static_cast<long>(kept / page));
    EXPECT_EQ(presentPages(first + kept, HugePage), -1); // given back at the stop
    char* const rest = static_cast<char*>(mapHuge(kept - HugePage));
    EXPECT_EQ(rest, first + HugePage);
    EXPECT_TRUE(zeroed(first, HugePage) && zeroed(rest, kept - HugePage));
    char* const fresh = static_cast<char*>(mapHuge(HugePage));
    EXPECT_TRUE(fresh < first || fresh >= first + kept);
    EXPECT_EQ(presentPages(fresh, HugePage), 0);
    EXPECT_EQ(ahead.touched(), kept);
    ::munmap(first, HugePage);
    ::munmap(rest, kept - HugePage);
    ::munmap(fresh, HugePage);
}

// A sheet large enough for blocks of the prepared memory takes them, and holds its cells as one on fresh
// memory does.
TEST(SheetMemory, ASheetOnPreparedMemoryKeepsItsCells) {
    SheetMemoryAhead ahead(64 * HugePage);
    ahead.waitUntilTouched();
    char* const start = static_cast<char*>(mapHuge(HugePage)); // the range's first block
    Worksheet s("s");
    s.setContinued(0, 0);
    constexpr int Rows = 60000;
    for (int r = 0; r < Rows; ++r) {
        s.setNumber(r, 0, r);
        s.setText(r, 1, r % 2 ? "TH1" : "dài hơn tám byte");
        s.setFormat(r, 8, 3);
    }
    for (int r = 0; r < Rows; r += 997) {
        ASSERT_TRUE(s.cell(r, 0) && s.cell(r, 1) && s.cell(r, 8));
        EXPECT_EQ(s.cell(r, 0)->number(), r);
        EXPECT_EQ(s.cell(r, 1)->text(), r % 2 ? "TH1" : "dài hơn tám byte");
        EXPECT_EQ(s.cell(r, 8)->format(), 3);
        EXPECT_EQ(s.cell(r, 7), nullptr);
    }
    char* const next = static_cast<char*>(mapHuge(HugePage));
    EXPECT_GT(next, start + HugePage); // the sheet's blocks lie between
    EXPECT_LT(next, start + 64 * HugePage);
    ::munmap(start, HugePage);
    ::munmap(next, HugePage);
}

namespace {

// Takes CAP_SYS_NICE away from the process and lowers RLIMIT_NICE to 0, as an ordinary user runs; false
// when that fails.
bool runAsAnOrdinaryUser() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NICE, &limit) != 0)
        return false;
    limit.rlim_cur = 0;
    if (::setrlimit(RLIMIT_NICE, &limit) != 0)
        return false;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    data[0].effective &= ~(1u << CAP_SYS_NICE);
    data[0].permitted &= ~(1u << CAP_SYS_NICE);
    data[0].inheritable &= ~(1u << CAP_SYS_NICE);
    return ::syscall(SYS_capset, &header, data) == 0;
}

// In a child process: while a preparation touches, every thread of the process at the idle class is brought
// back to the usual class, as stop() does with its thread. The child's exit code: 0 done, 1 the process could
// not be set up, 2 nothing was touched, 3 a thread could not be brought back.
int bringIdleThreadsBack(bool ordinaryUser) {
    if (ordinaryUser && !runAsAnOrdinaryUser())
        return 1;
    SheetMemoryAhead ahead(std::size_t{4} << 30);
    for (int waited = 0; ahead.touched() < 2 * HugePage; ++waited) {
        if (waited > 60000)
            return 2;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return 1;
    int code = 0;
    while (const dirent* e = ::readdir(tasks)) {
        const pid_t tid = static_cast<pid_t>(std::atoi(e->d_name));
        if (tid <= 0 || ::sched_getscheduler(tid) != SCHED_IDLE)
            continue;
        const sched_param usual{};
        if (::sched_setscheduler(tid, SCHED_OTHER, &usual) != 0)
            code = 3;
    }
    ::closedir(tasks);
    return code;
}

} // namespace

// stop() waits for the huge page the thread is touching, and brings the thread back to the usual class first
// so that a busy machine does not keep it waiting: the thread is never left at a class the process cannot
// bring it back from (an ordinary user cannot leave the idle class), and it prepares memory either way.
TEST(SheetMemory, TheTouchingThreadCanAlwaysBeBroughtBackToTheUsualClass) {
    for (const bool ordinaryUser : {false, true}) {
        SCOPED_TRACE(ordinaryUser ? "as an ordinary user" : "as the tests run");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ::_exit(bringIdleThreadsBack(ordinaryUser));
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

// A scratch buffer below a huge page is the size asked for, from the heap; from a huge page on it is whole
// huge pages on a huge page boundary, taken from a prepared range while that has room (present, before its
// owner touched it). A move hands the memory over, and a mapped buffer is given back when it goes.
TEST(SheetMemory, ScratchBuffersOfMegabytesAreWholeHugePages) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const struct {
        std::size_t asked, size;
    } cases[] = {{1, 1}, {HugePage - 1, HugePage - 1}, {HugePage, HugePage}, {HugePage + 1, 2 * HugePage},
                 {(4 << 20) + (64 << 10), 3 * HugePage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        ScratchBuffer b(c.asked);
        EXPECT_EQ(b.size(), c.size);
        b.data()[0] = 1;
        b.data()[b.size() - 1] = 2;
        if (c.asked >= HugePage) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.data()) % HugePage, 0u);
        }
    }
    char* mapped = nullptr;
    {
        SheetMemoryAhead ahead(2 * HugePage);
        ahead.waitUntilTouched();
        ScratchBuffer b(HugePage + page);
        EXPECT_EQ(presentPages(b.data(), b.size()), static_cast<long>(b.size() / page));
        b.data()[b.size() - 1] = 3;
        ScratchBuffer moved(std::move(b));
        EXPECT_EQ(b.data(), nullptr);
        EXPECT_EQ(b.size(), 0u);
        EXPECT_EQ(moved.data()[moved.size() - 1], 3);
        mapped = moved.data();
        ScratchBuffer taken;
        taken = std::move(moved);
        EXPECT_EQ(taken.data(), mapped);
    }
    EXPECT_EQ(presentPages(mapped, 2 * HugePage), -1);
}

// A list grown past a huge page by its ScratchAllocator keeps every value through the moves into whole huge
// pages (on a huge page boundary), and gives them back when it goes.
TEST(SheetMemory, ListsGrownPastAHugePageKeepTheirValues) {
    constexpr int Count = 3 * static_cast<int>(HugePage / sizeof(MergedRange)) + 7;
    const MergedRange* at = nullptr;
    {
        std::vector<MergedRange, ScratchAllocator<MergedRange>> list;
        for (int i = 0; i < Count; ++i)
            list.push_back({i, i % 7, i + 1, i % 11});
        at = list.data();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % HugePage, 0u);
        for (int i = 0; i < Count; ++i)
            ASSERT_EQ(list[static_cast<std::size_t>(i)], (MergedRange{i, i % 7, i + 1, i % 11}));
        auto copy = list;
        EXPECT_TRUE(copy == list);
    }
    EXPECT_EQ(presentPages(at, HugePage), -1);
}
