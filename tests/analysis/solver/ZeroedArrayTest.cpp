#include "analysis/solver/ZeroedArray.h"
#include "MappingFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace {

using kp::solver::ZeroedArray;

// Small arrays from the heap and large ones mapped on a huge-page boundary: all start as zeros, copies
// are deep, moves leave the source empty.
TEST(ZeroedArray, StartsAsZerosAndCopiesItsValues) {
    for (const std::size_t count : {std::size_t{2}, std::size_t{1000}, std::size_t{3} << 20}) {
        SCOPED_TRACE(count);
        ZeroedArray a(count);
        ASSERT_EQ(a.size(), count);
        for (std::size_t i = 0; i < count; i += 511)
            EXPECT_EQ(a[i], 0.0);
        EXPECT_EQ(a[count - 1], 0.0);
        if (a.mapped()) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a.data()) % (std::uintptr_t{2} << 20), 0u);
        }
        a[0] = 1.5;
        a[count - 1] = -2.5;
        ZeroedArray b = a;
        b[0] = 7.0;
        EXPECT_EQ(a[0], 1.5);
        EXPECT_EQ(b[count - 1], -2.5);
        ZeroedArray c = std::move(b);
        EXPECT_EQ(b.size(), 0u);
        EXPECT_EQ(b.data(), nullptr);
        EXPECT_EQ(c[0], 7.0);
        a = c;
        EXPECT_EQ(a[0], 7.0);
        a = ZeroedArray(2);
        EXPECT_EQ(a.size(), 2u);
        EXPECT_EQ(a[1], 0.0);
    }
    EXPECT_TRUE(ZeroedArray(std::size_t{1} << 20).mapped());
    EXPECT_FALSE(ZeroedArray(10).mapped());
}

// A released large array's mapping serves the next large array that fits it, cleared; one that would
// leave most of it unused gets a mapping of its own.
TEST(ZeroedArray, ReusesTheLastReleasedMappingClearedToZeros) {
    const std::size_t count = std::size_t{3} << 20;
    const double* released = nullptr;
    {
        ZeroedArray a(count);
        for (std::size_t i = 0; i < count; ++i)
            a[i] = 1.0 + static_cast<double>(i);
        released = a.data();
    }
    ZeroedArray b(count - 1000);
    EXPECT_EQ(b.data(), released);
    std::size_t nonZero = 0;
    for (std::size_t i = 0; i < b.size(); ++i)
        nonZero += b[i] != 0.0;
    EXPECT_EQ(nonZero, 0u);
    const double* kept = b.data();
    b = ZeroedArray();
    ZeroedArray small(count / 4);
    EXPECT_NE(small.data(), kept);
    EXPECT_EQ(small[count / 4 - 1], 0.0);
}

// A mapped array is committed memory like the heap's: the system may refuse it when it is asked for, which
// the analysis reports as lack of memory. A mapping that reserves nothing ("nr" among its flags) would be
// granted and then end the program when the assembly first writes to pages the system cannot provide.
TEST(ZeroedArray, MappedArraysAreCountedAgainstTheSystemsMemory) {
    ZeroedArray a(std::size_t{3} << 20);
    ASSERT_TRUE(a.mapped());
    const std::vector<std::string> flags = kp::test::mappingFlags(a.data());
    EXPECT_FALSE(flags.empty()) << "the array's mapping was not listed";
    EXPECT_EQ(std::count(flags.begin(), flags.end(), "nr"), 0);
}

TEST(ZeroedArray, ImpossibleSizeIsAnAllocationFailure) {
    EXPECT_THROW(ZeroedArray(static_cast<std::size_t>(-1) / 4), std::bad_alloc);
}

} // namespace
