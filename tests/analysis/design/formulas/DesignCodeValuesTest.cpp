// ξR of TCVN 356-2005 and α0 of TCVN 5574-91 against hand calculations and the code's table.
#include "analysis/design/DesignCodeValues.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kExactTolerance = 1e-12; // dimensionless: results rounded to 3 decimals or read from a table

struct XiRCase {
    const char* name;
    double alpha; // concrete characteristic α
    double Rb;    // T/m²
    double Rs;    // T/m²
    double xiR;   // expected
};

// TCVN 356-2005 §6.2.2.3: ω = α − 0.008·Rb/100; ξR = ω/(1 + (Rs/100)/400·(1 − ω/1.1)), 3 decimals.
const XiRCase kXiRCases[] = {
    // B20, AII: ω = 0.85 − 0.092 = 0.758; d = 1 + 0.7·(1 − 0.6890909) = 1.2176364; ξR = 0.6225175 → 0.623.
    {"B20WithAII", 0.85, 1150, 28000, 0.623},
    // B25, AIII: ω = 0.85 − 0.116 = 0.734; d = 1 + 0.9125·(1 − 0.6672727) = 1.3036136; ξR = 0.5630503 → 0.563.
    {"B25WithAIII", 0.85, 1450, 36500, 0.563},
    // B15, AI: ω = 0.85 − 0.068 = 0.782; d = 1 + 0.5625·(1 − 0.7109091) = 1.1626136; ξR = 0.6726224 → 0.673.
    {"B15WithAI", 0.85, 850, 22500, 0.673},
};

void PrintTo(const XiRCase& c, std::ostream* os) {
    *os << c.name;
}

class XiRCases : public ::testing::TestWithParam<XiRCase> {};

TEST_P(XiRCases, MatchesHandCalculation) {
    const XiRCase& c = GetParam();
    const std::optional<double> xi = kp::design::xiRFromMaterials(c.alpha, c.Rb, c.Rs);
    ASSERT_TRUE(xi.has_value());
    EXPECT_NEAR(*xi, c.xiR, kExactTolerance);
}

INSTANTIATE_TEST_SUITE_P(Tcvn356, XiRCases, ::testing::ValuesIn(kXiRCases),
                         [](const ::testing::TestParamInfo<XiRCase>& info) { return std::string(info.param.name); });

// A zero denominator (no real material) gives no value: d = 1 + (Rs/100)/400·(1 − ω/1.1) = 0 for ω = 0
// and Rs = −40000.
TEST(XiR, ZeroDenominatorGivesNoValue) {
    EXPECT_FALSE(kp::design::xiRFromMaterials(0.0, 0.0, -40000.0).has_value());
}

struct Alpha0Case {
    const char* name;
    int grade;     // concrete grade, kgf/cm²
    double Ra;     // steel strength, T/m²
    double alpha0; // expected; < 0 for no value
};

// TCVN 5574-91 table of α0; steel bands end at 30000, 40000, 50000 and 60000 T/m² (3000 … 6000 kgf/cm²).
const Alpha0Case kAlpha0Cases[] = {
    {"Grade200AII", 200, 28000, 0.62},       {"Grade250BandOneUpperEnd", 250, 30000, 0.58},
    {"Grade250AIII", 250, 36500, 0.58},      {"Grade300AIII", 300, 36500, 0.58},
    {"Grade400BandTwo", 400, 36500, 0.55},   {"Grade500BandTwoUpperEnd", 500, 40000, 0.50},
    {"Grade350BandThree", 350, 45000, 0.52}, {"Grade600BandFourUpperEnd", 600, 60000, 0.40},
    {"Grade250BandFour", 250, 55000, 0.48},  {"StrengthAboveTable", 300, 60001, -1},
    {"GradeOutsideTable", 450, 28000, -1},   {"NoStrength", 300, 0, -1},
};

void PrintTo(const Alpha0Case& c, std::ostream* os) {
    *os << c.name;
}

class Alpha0Cases : public ::testing::TestWithParam<Alpha0Case> {};

TEST_P(Alpha0Cases, MatchesTable) {
    const Alpha0Case& c = GetParam();
    const std::optional<double> a0 = kp::design::alpha0FromTable(c.grade, c.Ra);
    if (c.alpha0 < 0) {
        EXPECT_FALSE(a0.has_value());
    } else {
        ASSERT_TRUE(a0.has_value());
        EXPECT_NEAR(*a0, c.alpha0, kExactTolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Tcvn5574, Alpha0Cases, ::testing::ValuesIn(kAlpha0Cases),
                         [](const ::testing::TestParamInfo<Alpha0Case>& info) { return std::string(info.param.name); });

} // namespace
