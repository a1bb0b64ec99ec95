#include "shared/naming/ExchangeSort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>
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

// The exchanges made one by one, as the ordering is defined.
std::vector<Item> byExchanges(std::vector<Item> items) {
    for (std::size_t p = 0; p + 1 < items.size(); ++p) {
        for (std::size_t q = p + 1; q < items.size(); ++q) {
            if (items[p].first > items[q].first) {
                std::swap(items[p], items[q]);
            }
        }
    }
    return items;
}

TEST(ExchangeSort, ListsWithManyTiesTakeTheOrderOfTheExchanges) {
    // Random lists of every length up to 40 with few distinct keys (many ties), and lists where every
    // key repeats in blocks as the storeys of one plan do; a fixed generator gives the same lists
    // everywhere.
    std::uint64_t s = 88172645463325252ULL;
    auto next = [&s](unsigned n) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<unsigned>(s % n);
    };
    for (int round = 0; round < 3000; ++round) {
        const unsigned length = 1 + next(40);
        const unsigned keys = 1 + next(round % 2 ? 4 : 12);
        std::vector<Item> items;
        for (unsigned i = 0; i < length; ++i) {
            items.push_back({static_cast<double>(next(keys)) * 0.5, std::to_string(i) + ","});
        }
        std::vector<Item> fast = items;
        sapXepDoiCho(fast, [](const Item& i) { return i.first; });
        ASSERT_EQ(fast, byExchanges(items)) << "round " << round;
    }
    std::vector<Item> storeys;
    for (int storey = 0; storey < 30; ++storey) {
        for (int beam = 0; beam < 25; ++beam) {
            storeys.push_back({static_cast<double>((beam * 7) % 13), std::to_string(storey * 25 + beam) + ","});
        }
    }
    std::vector<Item> fast = storeys;
    sapXepDoiCho(fast, [](const Item& i) { return i.first; });
    EXPECT_EQ(fast, byExchanges(storeys));
}

} // namespace
} // namespace kp
