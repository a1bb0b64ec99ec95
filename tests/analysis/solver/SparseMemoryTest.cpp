// The sparse factorization's allocation functions: large blocks mapped on huge-page boundaries and read as
// zero where asked, contents kept when a block grows or shrinks across the large-block limit either way,
// and blocks of the C library accepted everywhere (they may come from before the functions were installed).
#include "analysis/solver/SparseMemory.h"
#include "MappingFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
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
