// Rounding halves to even on the decimal value as written.

#include "shared/util/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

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

// The direct rounding gives what the rounding on the 15-digit text gives, on values near halves, negative,
// large, with binary errors (2.675, 1.005 and the like) and on a sweep of steps near halves.
TEST(Rounding, DirectRoundingEqualsTheRoundingOnText) {
    std::vector<double> values = {0.5,       1.5,        2.5,       -0.5,      -1.5,       -2.5,      2.675,
                                  1.005,     1.015,      1.025,     1.045,     0.285,      -2.675,    -1.005,
                                  8.345,     0.125,      0.375,     1234.5,    -1234.5,    1e15 + 0.5, 4503599627370497.0,
                                  1e300,     -1e300,     1e-300,    5e-324,    0.49999999999999994,    999999999.5,
                                  1000000000.5, -999999999.5, 0.1 + 0.2, 0.15 * 1000.0, 187.5 - 1e-7, 187.5 + 1e-7,
                                  2.0125,    2.0135,     1.00015,   123456.78905, 0.0000005, -0.0000005};
    for (int i = -2000; i <= 2000; ++i) {
        values.push_back(i / 1000.0 + 0.0005);
        values.push_back(i / 8.0);
        values.push_back(i * 0.005);
        values.push_back(std::nextafter(i + 0.5, 1e9));
        values.push_back(std::nextafter(i + 0.5, -1e9));
        values.push_back(i * 1234.56789 + 0.5e-6);
    }
    for (double v : values)
        for (int decimals : {-2, 0, 1, 2, 3, 5, 9}) {
            const double a = roundHalfEven(v, decimals);
            const double b = roundHalfEvenOnText(v, decimals);
            EXPECT_TRUE(a == b && std::signbit(a) == std::signbit(b)) << v << " to " << decimals << ": " << a << " " << b;
        }
}

// The scale of the roundings is the double pow gives, negative powers and those past the table's included.
TEST(Rounding, DecimalScaleIsThePowerOfTenPowGives) {
    for (int decimals = -30; decimals <= 30; ++decimals) {
        const double scale = decimalScale(decimals);
        const double power = std::pow(10.0, decimals);
        EXPECT_EQ(std::memcmp(&scale, &power, sizeof scale), 0) << decimals << ": " << scale << " " << power;
    }
}

} // namespace
} // namespace kp
