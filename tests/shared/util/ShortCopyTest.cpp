#include "shared/util/ShortCopy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every length up to past the widest inline copy, from and to every alignment: the bytes copied are the
// source's, and no byte outside them changes.
TEST(ShortCopy, CopiesExactlyTheBytesGiven) {
    std::string source(64, '\0');
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<char>('a' + i % 26);
    for (std::size_t n = 0; n <= 40; ++n)
        for (std::size_t from = 0; from < 8; ++from)
            for (std::size_t at = 0; at < 8; ++at) {
                std::string target(64, '#');
                kp::copyShort(target.data() + at, source.data() + from, n);
                std::string expected(64, '#');
                expected.replace(at, n, source, from, n);
                ASSERT_EQ(target, expected) << n << " bytes from " << from << " to " << at;
            }
}

} // namespace
