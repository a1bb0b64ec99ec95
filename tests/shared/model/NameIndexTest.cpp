#include "shared/model/NameIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace kp {
namespace {

struct Named {
    int Ten;
};

// The same answers whether the names are numbered closely (a table by name) or spread far apart (a hash
// table): the first position of a repeated name, -1 for a name that is not there, at and beyond both ends.
TEST(NameIndex, FirstPositionOfANameWhateverTheNumbering) {
    const struct {
        const char* name;
        std::vector<Named> list;
    } cases[] = {
        {"close", {{3}, {1}, {7}, {3}, {2}, {-4}}},
        {"spread", {{3}, {1}, {INT_MAX}, {3}, {2}, {INT_MIN}}},
        {"one", {{5}}},
        {"none", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NameIndex index(c.list);
        for (std::size_t i = 0; i < c.list.size(); ++i) {
            std::size_t first = 0;
            while (c.list[first].Ten != c.list[i].Ten)
                ++first;
            EXPECT_EQ(index(c.list[i].Ten), static_cast<int>(first)) << c.list[i].Ten;
        }
        for (const int missing : {0, 4, 6, 8, 1000000, -5, INT_MAX - 1, INT_MIN + 1}) {
            if (std::none_of(c.list.begin(), c.list.end(), [&](const Named& n) { return n.Ten == missing; })) {
                EXPECT_EQ(index(missing), -1) << missing;
            }
        }
    }
}

} // namespace
} // namespace kp
