#include "app/project/TableText.h"

#include <gtest/gtest.h>

namespace kp::tabletext {
namespace {

TEST(TableText, RoundingHalvesToEvenAsTheDecimalTextShows) {
    EXPECT_DOUBLE_EQ(roundHalfEven(12.5, 0), 12);
    EXPECT_DOUBLE_EQ(roundHalfEven(13.5, 0), 14);
    EXPECT_DOUBLE_EQ(roundHalfEven(-12.5, 0), -12);
    EXPECT_DOUBLE_EQ(roundHalfEven(3.0004, 3), 3.0);
    EXPECT_DOUBLE_EQ(roundHalfEven(2.0125, 3), 2.012);
    EXPECT_DOUBLE_EQ(roundHalfEven(2.0135, 3), 2.014);
    EXPECT_DOUBLE_EQ(roundHalfEven(1.234567, 5), 1.23457);
}

TEST(TableText, IntegersParseStrictly) {
    int n = 0;
    EXPECT_TRUE(parseInt(" 40000 ", n));
    EXPECT_EQ(n, 40000);
    EXPECT_FALSE(parseInt("1.5", n));
    EXPECT_FALSE(parseInt("", n));
    EXPECT_FALSE(parseInt("12a", n));
    EXPECT_FALSE(parseInt("99999999999", n));
    EXPECT_EQ(joinNumbers({1.5, 2, 0}), "1.5@2@0");
    EXPECT_EQ(joinNumbers({}), "");
}

} // namespace
} // namespace kp::tabletext
