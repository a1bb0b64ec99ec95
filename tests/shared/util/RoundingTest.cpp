// Rounding halves to even on the decimal value as written.

#include "shared/util/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kp {
namespace {

struct RoundCase {
    double value;
    int decimals;
    double expected;
};

TEST(Rounding, HalvesGoToTheEvenNeighbourAsTheDecimalTextShows) {
    const RoundCase cases[] = {
        {12.5, 0, 12},         {13.5, 0, 14},       {-12.5, 0, -12},        {2.5, 0, 2},
        {3.5, 0, 4},           {-2.5, 0, -2},       {187.5, 0, 188},        {186.5, 0, 186},
        {3.0004, 3, 3.0},      {2.0125, 3, 2.012},  {2.0135, 3, 2.014},     {1.234567, 5, 1.23457},
        {0.15 * 1000.0, 0, 150}, {4.52, 2, 4.52},   {0.00005 + 1.0, 4, 1.0}, {1.00015, 4, 1.0002},
    };
    for (const RoundCase& c : cases) {
        EXPECT_DOUBLE_EQ(roundHalfEven(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
    }
}

TEST(Rounding, NeverGivesNegativeZeroAndKeepsNonFiniteValues) {
    EXPECT_FALSE(std::signbit(roundHalfEven(-0.0001, 2)));
    EXPECT_FALSE(std::signbit(roundHalfEven(-0.4, 0)));
    EXPECT_TRUE(std::isnan(roundHalfEven(std::numeric_limits<double>::quiet_NaN(), 2)));
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::infinity(), 0), std::numeric_limits<double>::infinity());
}

} // namespace
} // namespace kp
