// Translating concrete names between strength classes and grades.

#include "shared/materials/ConcreteNames.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

struct Case {
    int kind;
    const char* name;
    const char* expected;
};

TEST(DoiMacCapDoBeTong, FollowsTheTableInBothDirections) {
    const Case cases[] = {
        // Class to grade.
        {1, "B3.5", "50"}, {1, "B12.5", "150"}, {1, "B12,5", "150"}, {1, "B20", "250"}, {1, "B25", "350"}, {1, "B40", "500"},
        {1, "B45", "600"}, {1, "B50", "600"}, {1, "B60", "600"},
        // Grade to class; "150" and "700" occur twice and the later row wins.
        {2, "50", "B3.5"}, {2, "100", "B7.5"}, {2, "150", "B12.5"}, {2, "200", "B15"}, {2, "250", "B20"},
        {2, "600", "B45"}, {2, "700", "B55"}, {2, "800", "B60"},
        // Names the direction does not know, and other kinds, come back unchanged.
        {1, "250", "250"}, {2, "B20", "B20"}, {1, "b20", "b20"}, {2, " 250", " 250"}, {1, "", ""},
        {2, "BTB200", "BTB200"}, {3, "B20", "B20"}, {0, "250", "250"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DoiMacCapDoBeTong(c.kind, c.name), c.expected) << c.kind << " " << c.name;
    }
}

} // namespace
} // namespace kp
