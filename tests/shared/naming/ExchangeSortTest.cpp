#include "shared/naming/ExchangeSort.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace kp {
namespace {

using Item = std::pair<double, std::string>;

std::string order(std::vector<Item> items) {
    sapXepDoiCho(items, [](const Item& i) { return i.first; });
    std::string out;
    for (const Item& i : items) {
        out += i.second;
    }
    return out;
}

TEST(ExchangeSort, DistinctKeysAscend) {
    EXPECT_EQ(order({{3, "c"}, {1, "a"}, {2, "b"}}), "abc");
}

TEST(ExchangeSort, TiesFollowTheExchangesNotTheStoredOrder) {
    // Position 0 takes the 1 from position 2, which sends "x" behind "y".
    EXPECT_EQ(order({{2, "x"}, {2, "y"}, {1, "a"}}), "ayx");
    EXPECT_EQ(order({{2, "x"}, {1, "a"}, {2, "y"}}), "axy");
}

} // namespace
} // namespace kp
