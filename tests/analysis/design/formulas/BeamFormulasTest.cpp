// Beam bending steel by TCVN 356-2005 and TCVN 5574-91 against hand calculations.
// Units: T, m, T/m²; areas m².
#include "analysis/design/TzkFormulas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kAreaTolerance = 1e-9;  // m² (0.01 mm²)
constexpr double kRatioTolerance = 1e-9; // fraction

struct BeamCase {
    const char* name;
    // inputs
    double Rs, Rb, b, h, aBottom, aTop, M, MuyMin, xiLimit; // xiLimit: ξR (356) or α0 (5574)
    // expected, from the hand calculation
    double Fad, Fat, MuyMax;
    const char* remark;
};

void PrintTo(const BeamCase& c, std::ostream* os) {
    *os << c.name;
}

// Section B20 / AII of the textbook examples: b = 0.22, h = 0.30, a = a' = 0.04 → h0 = 0.26;
// Rb = 1150, Rs = 28000, ξR = 0.623, μmin = 0.0005. Rb·b·h0² = 17.1028 T·m; αR = ξR(1 − ξR/2) = 0.4289355;
// Amin = μmin·b·h0 = 2.86e-5 m²; μmax = ξR·Rb/Rs = 0.025587500.
const BeamCase kCases356[] = {
    // TCVN 356-2005 §6.2.2.3: αm = 5/17.1028 = 0.2923498 ≤ αR; ζ = (1 + √(1 − 2αm))/2 = 0.8222190;
    // As = M/(Rs·ζ·h0) = 8.353166e-4.
    {"SinglyReinforcedSagging", 28000, 1150, 0.22, 0.30, 0.04, 0.04, 5.0, 0.0005, 0.623, 8.353166e-4, 2.86e-5,
     0.0255875, "CỐT ĐƠN"},
    // Negative moment: the computed area goes to the top, the bottom keeps its minimum.
    {"SinglyReinforcedHogging", 28000, 1150, 0.22, 0.30, 0.04, 0.04, -5.0, 0.0005, 0.623, 2.86e-5, 8.353166e-4,
     0.0255875, "CỐT ĐƠN"},
    // M = 0: both faces at their minimum.
    {"ZeroMomentGivesMinimumAreas", 28000, 1150, 0.22, 0.30, 0.04, 0.04, 0.0, 0.0005, 0.623, 2.86e-5, 2.86e-5,
     0.0255875, "CỐT ĐƠN"},
    // αm = 8/17.1028 = 0.4677597 > αR: A's = (8 − αR·17.1028)/(Rs·(h0 − a')) = 0.663998/6160 = 1.077925e-4;
    // As = (ξR·Rb·b·h0 + Rs·A's)/Rs = (40.98069 + 3.018191)/28000 = 1.571398e-3.
    {"DoublyReinforcedSagging", 28000, 1150, 0.22, 0.30, 0.04, 0.04, 8.0, 0.0005, 0.623, 1.571398e-3, 1.077925e-4,
     0.0255875, "CỐT KÉP"},
    {"DoublyReinforcedHogging", 28000, 1150, 0.22, 0.30, 0.04, 0.04, -8.0, 0.0005, 0.623, 1.077925e-4, 1.571398e-3,
     0.0255875, "CỐT KÉP"},
    // αm = 10/17.1028 = 0.5847 > 0.5: over-reinforced, the section fails with both areas 0.
    {"OverReinforcedFails", 28000, 1150, 0.22, 0.30, 0.04, 0.04, 10.0, 0.0005, 0.623, 0.0, 0.0, 0.0255875, "P/H"},
    {"OverReinforcedHoggingFails", 28000, 1150, 0.22, 0.30, 0.04, 0.04, -10.0, 0.0005, 0.623, 0.0, 0.0, 0.0255875,
     "P/H"},
    // Exact arithmetic: Rb = 1, b = 1, h0 = 1.25 − 0.25 = 1, ξR = 0.5 → αR = 0.375; M = 0.375 → αm = αR exactly:
    // single, ζ = (1 + √0.25)/2 = 0.75, As = 0.375/(2·0.75·1) = 0.25.
    {"AlphaMEqualToAlphaRIsSingle", 2.0, 1.0, 1.0, 1.25, 0.25, 0.25, 0.375, 0.0, 0.5, 0.25, 0.0, 0.25, "CỐT ĐƠN"},
    // M = 0.4 → αm = 0.4 > αR: A's = (0.4 − 0.375)/(2·(1 − 0.25)) = 1/60; As = (0.5 + 2/60)/2 = 0.2666667.
    {"AlphaMAboveAlphaRIsDouble", 2.0, 1.0, 1.0, 1.25, 0.25, 0.25, 0.4, 0.0, 0.5, 0.26666666667, 0.01666666667, 0.25,
     "CỐT KÉP"},
    // αm = 0.5 exactly (M = 0.5·Rb·b·h0²) still passes: double, A's = 0.125/1.5, As = (0.5 + 2·0.125/1.5)/2.
    {"AlphaMAtHalfPasses", 2.0, 1.0, 1.0, 1.25, 0.25, 0.25, 0.5, 0.0, 0.5, 0.33333333333, 0.08333333333, 0.25,
     "CỐT KÉP"},
    {"AlphaMAboveHalfFails", 2.0, 1.0, 1.0, 1.25, 0.25, 0.25, 0.5000001, 0.0, 0.5, 0.0, 0.0, 0.25, "P/H"},
};

// TCVN 5574-91, B20 of the old code as grade 200: Rn = 900, Ra = 28000, α0 = 0.62 → A0 = 0.4278;
// Rn·b·h0² = 13.3848 T·m; μmax = α0·Rn/Ra = 0.0199286.
const BeamCase kCases5574[] = {
    // A = 4/13.3848 = 0.2988465 ≤ A0; γ = 0.8171384; Fa = M/(Ra·γ·h0) = 6.724082e-4.
    {"SinglyReinforced", 28000, 900, 0.22, 0.30, 0.04, 0.04, 4.0, 0.0005, 0.62, 6.724082e-4, 2.86e-5, 0.019928571,
     "CỐT ĐƠN"},
    // A = 6.5/13.3848 = 0.4856255 > A0: F'a = (6.5 − 0.4278·13.3848)/(28000·0.22) = 1.256465e-4;
    // Fa = (α0·Rn·b·h0 + Ra·F'a)/Ra = (31.9176 + 3.518102)/28000 = 1.265561e-3.
    {"DoublyReinforced", 28000, 900, 0.22, 0.30, 0.04, 0.04, 6.5, 0.0005, 0.62, 1.265561e-3, 1.256465e-4, 0.019928571,
     "CỐT KÉP"},
    // TCVN 5574-91 bending of rectangular sections: α = 1 − √(1 − 2A) has no real value past A = 0.5, so
    // compression steel can no longer make the section work and it must grow. A = 10/13.3848 = 0.7471:
    // "P/H" with both areas 0 (formerly an ever larger doubly reinforced area).
    {"PastHalfFails", 28000, 900, 0.22, 0.30, 0.04, 0.04, 10.0, 0.0005, 0.62, 0.0, 0.0, 0.019928571, "P/H"},
    {"PastHalfHoggingFails", 28000, 900, 0.22, 0.30, 0.04, 0.04, -10.0, 0.0005, 0.62, 0.0, 0.0, 0.019928571, "P/H"},
    // Exact arithmetic as for the other code: Rn = 1, b = 1, h0 = 1, α0 = 0.5 → A0 = 0.375. A = 0.5 exactly
    // is still designed (double: F'a = 0.125/1.5, Fa = (0.5 + 2·0.125/1.5)/2); just above it fails.
    {"AAtHalfPasses", 2.0, 1.0, 1.0, 1.25, 0.25, 0.25, 0.5, 0.0, 0.5, 0.33333333333, 0.08333333333, 0.25, "CỐT KÉP"},
    {"AAboveHalfFails", 2.0, 1.0, 1.0, 1.25, 0.25, 0.25, 0.5000001, 0.0, 0.5, 0.0, 0.0, 0.25, "P/H"},
    {"NoEffectiveDepthFails", 28000, 900, 0.22, 0.30, 0.30, 0.30, 4.0, 0.0005, 0.62, 0.0, 0.0, 0.019928571, "P/H"},
};

class Beam356Cases : public ::testing::TestWithParam<BeamCase> {};
class Beam5574Cases : public ::testing::TestWithParam<BeamCase> {};

TEST_P(Beam356Cases, MatchesHandCalculation) {
    const BeamCase& c = GetParam();
    double Fad = -1, Fat = -1, MuyMax = -1;
    std::string remark = "unset";
    ThepdamCN356(0, c.Rs, 2.1e7, c.Rb, 90, 2.7e6, c.b, c.h, c.aBottom, c.aTop, c.M, c.MuyMin, c.xiLimit, Fad, Fat,
                 MuyMax, remark);
    EXPECT_NEAR(Fad, c.Fad, kAreaTolerance);
    EXPECT_NEAR(Fat, c.Fat, kAreaTolerance);
    EXPECT_NEAR(MuyMax, c.MuyMax, kRatioTolerance);
    EXPECT_EQ(remark, c.remark);
}

TEST_P(Beam5574Cases, MatchesHandCalculation) {
    const BeamCase& c = GetParam();
    double Fad = -1, Fat = -1, MuyMax = -1;
    std::string remark = "unset";
    ThepdamCN5574(c.Rs, 2.1e7, c.Rb, 75, 2.4e6, c.b, c.h, c.aBottom, c.aTop, c.M, c.MuyMin, c.xiLimit, Fad, Fat, MuyMax,
                  remark);
    EXPECT_NEAR(Fad, c.Fad, kAreaTolerance);
    EXPECT_NEAR(Fat, c.Fat, kAreaTolerance);
    EXPECT_NEAR(MuyMax, c.MuyMax, kRatioTolerance);
    EXPECT_EQ(remark, c.remark);
}

std::string caseName(const ::testing::TestParamInfo<BeamCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Tcvn356, Beam356Cases, ::testing::ValuesIn(kCases356), caseName);
INSTANTIATE_TEST_SUITE_P(Tcvn5574, Beam5574Cases, ::testing::ValuesIn(kCases5574), caseName);

// The flag lowers the tension steel strength of a doubly reinforced section (TCVN 356-2005 §6.2.2.3,
// σs = Rs·(0.2 + ξR)/(0.2 + ξ)); with flag 0 Rs is never changed.
TEST(ThepdamCN356Flag, ReducesSteelStrengthOnlyWhenSet) {
    // M = 8 of the B20 section: αm = 0.4677597, ξ = αm/((1 + √(1 − 2αm))/2) = 0.7460696;
    // Rs* = 28000·0.823/0.9460696 = 24357.62; As = (40.98069 + 3.018191)/24357.62 = 1.806381e-3.
    double Fad = 0, Fat = 0, MuyMax = 0;
    std::string remark;
    ThepdamCN356(1, 28000, 2.1e7, 1150, 90, 2.7e6, 0.22, 0.30, 0.04, 0.04, 8.0, 0.0005, 0.623, Fad, Fat, MuyMax,
                 remark);
    EXPECT_NEAR(Fad, 1.806381e-3, kAreaTolerance);
    EXPECT_NEAR(Fat, 1.077925e-4, kAreaTolerance);
    ThepdamCN356(0, 28000, 2.1e7, 1150, 90, 2.7e6, 0.22, 0.30, 0.04, 0.04, 8.0, 0.0005, 0.623, Fad, Fat, MuyMax,
                 remark);
    EXPECT_NEAR(Fad, 1.571398e-3, kAreaTolerance);
}

TEST(FailureText, AcceptsBothSpellings) {
    EXPECT_TRUE(kp::design::isFailureText("P/H"));
    EXPECT_TRUE(kp::design::isFailureText("P.H"));
    EXPECT_FALSE(kp::design::isFailureText("Đạt"));
    EXPECT_FALSE(kp::design::isFailureText("C.T"));
    EXPECT_FALSE(kp::design::isFailureText("X"));
    EXPECT_FALSE(kp::design::isFailureText("CỐT KÉP"));
    EXPECT_FALSE(kp::design::isFailureText(""));
}

} // namespace
