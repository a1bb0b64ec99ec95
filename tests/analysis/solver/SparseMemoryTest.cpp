// The sparse factorization's allocation functions: large blocks mapped on huge-page boundaries and read as
// zero where asked, contents kept when a block grows or shrinks across the large-block limit either way,
// and blocks of the C library accepted everywhere (they may come from before the functions were installed);
// memory prepared ahead for a block whose size is known later.
#include "analysis/solver/SparseMemory.h"
#include "MappingFlags.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace kp::solver::sparse_memory;

namespace {

constexpr std::size_t kSmall = 1000;
constexpr std::size_t kLarge = kLargeBlock + 12345;

void fill(void* block, std::size_t bytes) {
    auto* p = static_cast<unsigned char*>(block);
    for (std::size_t i = 0; i < bytes; i += 4093)
        p[i] = static_cast<unsigned char>(i / 4093 * 7 + 1);
    p[bytes - 1] = 0xA5;
}

// Whether the first `bytes` of `block` hold what fill() wrote into a block of `filled` bytes.
bool holds(const void* block, std::size_t bytes, std::size_t filled) {
    const auto* p = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < bytes && i < filled; i += 4093)
        if (p[i] != static_cast<unsigned char>(i / 4093 * 7 + 1) && !(i == filled - 1 && p[i] == 0xA5))
            return false;
    return bytes < filled || p[filled - 1] == 0xA5;
}

bool allZero(const void* block, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < bytes; i += 511)
        if (p[i] != 0)
            return false;
    return p[bytes - 1] == 0;
}

} // namespace

TEST(SparseMemory, LargeBlocksAreMappedOnHugePagesAndSmallOnesComeFromTheHeap) {
    void* small = allocate(kSmall);
    void* large = allocate(kLarge);
    void* zeroedSmall = allocateZeroed(kSmall / 8, 8);
    void* zeroedLarge = allocateZeroed(kLarge / 8 + 1, 8);
    ASSERT_TRUE(small && large && zeroedSmall && zeroedLarge);
    EXPECT_FALSE(isMapped(small));
    EXPECT_FALSE(isMapped(zeroedSmall));
    EXPECT_TRUE(isMapped(large));
    EXPECT_TRUE(isMapped(zeroedLarge));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large) % (std::uintptr_t{2} << 20), 0u);
    EXPECT_TRUE(allZero(zeroedSmall, kSmall));
    EXPECT_TRUE(allZero(zeroedLarge, kLarge));
    fill(large, kLarge);
    EXPECT_TRUE(holds(large, kLarge, kLarge));
    for (void* p : {small, large, zeroedSmall, zeroedLarge})
        release(p);
    EXPECT_FALSE(isMapped(large));
    EXPECT_FALSE(isMapped(zeroedLarge));
    release(nullptr);
    EXPECT_EQ(allocateZeroed(static_cast<std::size_t>(-1) / 4, 8), nullptr); // count x size overflows
}

TEST(SparseMemory, ReallocationKeepsTheContentsAcrossTheLimit) {
    struct Case {
        const char* what;
        std::size_t from, to;
        bool libraryBlock; // the block comes from the C library's malloc
        bool mappedAfter;
    };
    const Case cases[] = {
        {"small to small", kSmall, 3 * kSmall, false, false},
        {"small to large", kSmall, kLarge, false, true},
        {"library block to large", 5 * kSmall, kLarge, true, true},
        {"library block to small", 5 * kSmall, 2 * kSmall, true, false},
        {"large to larger", kLarge, 2 * kLarge, false, true},
        {"large to a little smaller", kLarge, kLarge - 1000, false, true},
        {"large to small", kLarge, kSmall, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        void* block = c.libraryBlock ? std::malloc(c.from) : allocate(c.from);
        ASSERT_NE(block, nullptr);
        fill(block, c.from);
        void* moved = reallocate(block, c.to);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(isMapped(moved), c.mappedAfter);
        if (moved != block) {
            EXPECT_FALSE(isMapped(block));
        }
        EXPECT_TRUE(holds(moved, c.to, c.from));
        static_cast<unsigned char*>(moved)[c.to - 1] = 1; // the whole new length is writable
        release(moved);
    }
    void* fresh = reallocate(nullptr, kLarge);
    EXPECT_TRUE(isMapped(fresh));
    release(fresh);
    release(std::malloc(kSmall)); // a block of the C library is freed by it
}

// A large block is committed memory like the heap's: the system may refuse it when it is asked for, where
// the factorization reports lack of memory. A mapping that reserves nothing ("nr" among the mapping's
// flags) would be granted and then end the program when its pages are touched.
TEST(SparseMemory, LargeBlocksAreCountedAgainstTheSystemsMemory) {
    void* large = allocate(kLarge);
    ASSERT_NE(large, nullptr);
    const std::vector<std::string> flags = kp::test::mappingFlags(large);
    EXPECT_FALSE(flags.empty()) << "the block's mapping was not listed";
    EXPECT_EQ(std::count(flags.begin(), flags.end(), "nr"), 0);
    release(large);
}

namespace {

// Waits (at most ten seconds) until the threads of `ahead` have been handed `bytes`.
bool touchedAtLeast(const Ahead& ahead, std::size_t bytes) {
    for (int i = 0; i < 10000 && ahead.touched() < bytes; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ahead.touched() >= bytes;
}

constexpr std::size_t kMiB = std::size_t{1} << 20;

} // namespace

// Memory prepared ahead is touched as far as the provisional size, then as far as the size expected once
// it is known, and is the block of that size asked for next (once): mapped, on a huge-page boundary, zero,
// writable to its end, committed; blocks of other sizes are mapped as before.
TEST(SparseMemory, MemoryPreparedAheadIsTheNextBlockOfTheExpectedSize) {
    Ahead ahead(40 * kMiB, 400 * kMiB, 2);
    ASSERT_TRUE(touchedAtLeast(ahead, 40 * kMiB));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ahead.touched(), 40 * kMiB); // no further before the size is known

    void* before = allocate(kLarge); // nothing expected yet: mapped as before
    EXPECT_FALSE(ahead.taken());
    const std::size_t bytes = 150 * kMiB + 12345;
    ahead.expect(bytes);
    ASSERT_TRUE(touchedAtLeast(ahead, 152 * kMiB));
    void* other = allocate(bytes + 4 * kMiB); // another size
    EXPECT_FALSE(ahead.taken());

    void* block = allocate(bytes);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(ahead.taken());
    EXPECT_TRUE(isMapped(block));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (std::uintptr_t{2} << 20), 0u);
    EXPECT_TRUE(allZero(block, bytes));
    fill(block, bytes);
    EXPECT_TRUE(holds(block, bytes, bytes));
    const std::vector<std::string> flags = kp::test::mappingFlags(block);
    EXPECT_FALSE(flags.empty());
    EXPECT_EQ(std::count(flags.begin(), flags.end(), "nr"), 0);
    // Past the block's end (rounded to huge pages) the reserved space is given back.
    EXPECT_TRUE(kp::test::mappingFlags(static_cast<char*>(block) + 152 * kMiB).empty());

    void* again = allocate(bytes); // taken once
    EXPECT_TRUE(isMapped(again));
    EXPECT_NE(again, block);
    for (void* b : {before, other, block, again})
        release(b);
    EXPECT_FALSE(isMapped(block));
}

// A size beyond the reserved space, a block asked for before the size is known and memory never asked
// for: nothing is taken, and the reserved space is given back (at the latest with the object). A second
// object made while one lives prepares nothing.
TEST(SparseMemory, MemoryPreparedAheadThatIsNotTakenIsGivenBack) {
    {
        Ahead ahead(40 * kMiB, 100 * kMiB, 1);
        Ahead second(40 * kMiB, 100 * kMiB, 1);
        ASSERT_TRUE(touchedAtLeast(ahead, 40 * kMiB));
        EXPECT_EQ(second.touched(), 0u);
        ahead.expect(200 * kMiB); // does not fit
        void* block = allocate(200 * kMiB);
        EXPECT_FALSE(ahead.taken());
        EXPECT_TRUE(allZero(block, 200 * kMiB));
        release(block);
    }
    const auto mappedBytes = [] {
        std::ifstream maps("/proc/self/maps");
        std::size_t total = 0;
        for (std::string line; std::getline(maps, line);) {
            std::uintptr_t from = 0, to = 0;
            char dash = 0;
            std::istringstream head(line);
            if (head >> std::hex >> from >> dash >> to)
                total += to - from;
        }
        return total;
    };
    using kp::test::residentBytes;
    const std::size_t start = mappedBytes();
    unsigned long long residentWithIt = 0;
    {
        Ahead ahead(64 * kMiB, 1024 * kMiB, 2);
        ASSERT_TRUE(touchedAtLeast(ahead, 64 * kMiB));
        EXPECT_GE(mappedBytes(), start + 1024 * kMiB);
        ahead.expect(48 * kMiB);
        residentWithIt = residentBytes();
    }
    // The 1 GB reservation is unmapped and its touched pages (48 MB once the expected size is known) are
    // handed back. The process's other mappings may grow meanwhile (a thread's first allocation maps a
    // 64 MB heap of its own), so the reservation is looked for with room for that, and the touched pages
    // by the resident size.
    EXPECT_LT(mappedBytes(), start + 512 * kMiB);
    EXPECT_LE(residentBytes() + 40 * kMiB, residentWithIt);
}

// A provisional size above the block's: what was touched past the block is given back as soon as the
// size is known (the factorization's own memory comes before the block is taken), and the block is still
// the memory prepared ahead.
TEST(SparseMemory, MemoryPreparedAheadPastTheExpectedSizeIsGivenBackAtOnce) {
    Ahead ahead(200 * kMiB, 400 * kMiB, 2);
    ASSERT_TRUE(touchedAtLeast(ahead, 200 * kMiB));
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the last pieces handed are touched
    const unsigned long long residentWithAll = kp::test::residentBytes();
    const std::size_t bytes = 48 * kMiB;
    ahead.expect(bytes);
    EXPECT_EQ(ahead.touched(), bytes);
    EXPECT_LE(kp::test::residentBytes() + 100 * kMiB, residentWithAll);

    char* block = static_cast<char*>(allocate(bytes));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(ahead.taken());
    EXPECT_TRUE(allZero(block, bytes));
    fill(block, bytes);
    EXPECT_TRUE(holds(block, bytes, bytes));
    EXPECT_TRUE(kp::test::mappingFlags(block + bytes).empty());
    release(block);
}

// A work area's large block is mapped like any large block but its pages are provided only where it is
// written (the factorization's update blocks, of which most threads use a small part); small ones come
// from the heap.
TEST(SparseMemory, WorkAreasAreProvidedWhereWritten) {
    const auto resident = [](const void* at) {
        unsigned char present = 0;
        const auto page = reinterpret_cast<std::uintptr_t>(at) / 4096 * 4096;
        return mincore(reinterpret_cast<void*>(page), 4096, &present) == 0 && (present & 1) != 0;
    };
    const std::size_t bytes = 100 * kMiB;
    auto* block = static_cast<char*>(allocateUntouched(bytes));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(isMapped(block));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (std::uintptr_t{2} << 20), 0u);
    EXPECT_FALSE(resident(block + 50 * kMiB));
    block[50 * kMiB] = 1;
    EXPECT_TRUE(resident(block + 50 * kMiB));
    EXPECT_FALSE(resident(block + 90 * kMiB));
    EXPECT_TRUE(allZero(block + 90 * kMiB, 10 * kMiB));
    release(block);
    void* small = allocateUntouched(kSmall);
    EXPECT_FALSE(isMapped(small));
    release(small);
}

// Arrays of a huge page or more, below the large-block limit, are mapped on huge pages (whole ones, from
// a huge page's start), hold what is written and are given back by release(); smaller ones come from the
// heap.
TEST(SparseMemory, ArraysOfAHugePageOrMoreAreMappedForHugePages) {
    for (const std::size_t bytes : {std::size_t{2} << 20, (std::size_t{13} << 20) + 12345, kLargeBlock - 1}) {
        SCOPED_TRACE(bytes);
        void* block = allocateHugePages(bytes);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(isMapped(block));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (std::uintptr_t{2} << 20), 0u);
        EXPECT_TRUE(allZero(block, bytes));
        fill(block, bytes);
        EXPECT_TRUE(holds(block, bytes, bytes));
        release(block);
        EXPECT_FALSE(isMapped(block));
    }
    void* small = allocateHugePages((std::size_t{2} << 20) - 1);
    ASSERT_NE(small, nullptr);
    EXPECT_FALSE(isMapped(small));
    release(small);
}
