// Stirrup spacing of beams and columns by TCVN 356-2005 §6.2.3 and TCVN 5574-91 against hand calculations.
// Units: T, m, T/m².
#include "analysis/design/TzkFormulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kSpacingTolerance = 1e-6; // m (0.001 mm)

// Section b = 0.22, h = 0.30, a = a' = 0.04 → h0 = 0.26. TCVN 356-2005: Eb = 2.7e6, Es = 2.1e7 (α = 7.7778),
// Rb = 1150, Rbt = 90, Rsw = 17500; Rbt·b·h0² = 1.338480 T·m; 8·Rbt·b·h0² = 10.70784 T·m;
// φb1 = 1 − 0.01·11.5 = 0.885; s_ct = min(0.30/2, 0.15) = 0.15.
// §6.2.3.3 (SNiP 2.03.01-84* §3.31*), with N = 0: Mb = 2·Rbt·b·h0² = 2.67696 T·m; the critical crack
// c0 = √(Mb/qsw) = 2·Mb/Q is at most 2·h0 = 0.52, i.e. Q ≥ Mb/h0 = 10.296 T; below that
// Q = √(Mb·qsw) + 2·h0·qsw, √qsw = (√(Mb + 8·h0·Q) − √Mb)/(4·h0). Stirrups count from
// qsw,min = φb3·Rbt·b/2 = 5.94 T/m on; §3.32: no stirrups by calculation while Q ≤ φb3·Rbt·b·h0 = 3.0888 T.
// 2 legs Ø6: Asw = 5.654867e-5, Rsw·Asw = 0.9896017 T. 4 legs Ø10: Asw = 3.141593e-4, Rsw·Asw = 5.497787 T.
struct Stirrup356Case {
    const char* name;
    double dsw; // m
    int nsw;
    double Q; // T
    double N; // T, tension positive (columns only)
    double s; // expected spacing, m
};

void PrintTo(const Stirrup356Case& c, std::ostream* os) {
    *os << c.name;
}

const Stirrup356Case kBeam356[] = {
    // Q = 0: no stirrups needed by calculation, s = s_ct.
    {"ZeroShearGivesDetailingSpacing", 0.006, 2, 0.0, 0.0, 0.15},
    // Q = 8 < 10.296, the crack projection limit 2·h0 governs: √qsw = (√(2.67696 + 16.64) − 1.636142)/1.04 =
    // (4.395106 − 1.636142)/1.04 = 2.652851, qsw = 7.037616 (> qsw,min; Q = 2·√(Mb·qsw) without the limit
    // would take 5.976929 and give s_ct); s = Rsw·Asw/qsw = 0.9896017/7.037616 = 0.1406160 < s_ct;
    // s_max = 1.5·Rbt·b·h0²/Q = 0.2509650. Strut (§6.2.3.2): 0.3·φw1·φb1·Rb·b·h0 ≈ 18.6 > 8.
    {"CrackProjectionLimitGoverns", 0.006, 2, 8.0, 0.0, 0.1406160},
    // Q = 10, still below Mb/h0: √qsw = (4.845303 − 1.636142)/1.04 = 3.085732, qsw = 9.521741,
    // s = 0.1039308 < s_ct, < s_max = 0.200772; strut ≈ 19.2 > 10.
    {"CalculatedSpacingGoverns", 0.006, 2, 10.0, 0.0, 0.1039308},
    // Q = −10 is taken by magnitude.
    {"NegativeShearByMagnitude", 0.006, 2, -10.0, 0.0, 0.1039308},
    // Q = 3 ≤ φb3·Rbt·b·h0 = 3.0888: the concrete alone carries it (§3.32), s = s_ct even with no legs.
    {"ConcreteCarriesShear", 0.006, 2, 3.0, 0.0, 0.15},
    {"ConcreteCarriesShearWithoutLegs", 0.006, 0, 3.0, 0.0, 0.15},
    // §6.2.3.4, s_max with the concrete tensile strength: 4 legs Ø10, Q = 16 ≥ Mb/h0: s = 5.497787·10.70784/256 =
    // 0.2299587 → 0.15 → s_max = 1.5·90·0.22·0.0676/16 = 0.1254825; strut 21.68215 > 16.
    {"MaximumSpacingGoverns", 0.010, 4, 16.0, 0.0, 0.1254825},
    // Q = 23: s = 0.02003118, μw = 0.01283, φw1 = 1 + 5·7.7778·0.01283 = 1.499 capped at 1.3;
    // 0.3·1.3·0.885·1150·0.0572 = 22.70397 ≤ 23: the strut fails (uncapped φw1 would give 26.18 > 23).
    {"StrutFailsWithCappedPhiW1", 0.006, 2, 23.0, 0.0, 0.0},
    // Q = 22: s = Rsw·Asw/qsw = 0.9896017·10.70784/484 = 0.02189359; strut 22.70397 > 22.
    {"StrutHoldsJustBelowLimit", 0.006, 2, 22.0, 0.0, 0.02189359},
    // No stirrup legs: s = 0 while Q ≠ 0.
    {"NoStirrupAreaGivesZero", 0.006, 0, 8.0, 0.0, 0.0},
};

const Stirrup356Case kColumn356[] = {
    // Beam case with N = 0 (φn = 0).
    {"NoAxialForce", 0.006, 2, 10.0, 0.0, 0.1039308},
    // §6.2.3.3 tension N = 10: φn = −0.2·10/(Rbt·b·h0) = −2/5.148 = −0.3885004;
    // Mb = 2·0.6114996·1.33848 = 1.636961, Mb/h0 = 6.296 ≤ Q: qsw = Q²/(4·Mb) = 9.774216 (above qsw,min =
    // 0.3·0.6114996·90·0.22 = 3.632308) → s = 0.9896017·8·0.6114996·1.33848/64 = 0.1012461,
    // s_max = 1.5·0.6114996·1.33848/8 = 0.1534650: s = 0.1012461.
    {"TensionReducesSpacing", 0.006, 2, 8.0, 10.0, 0.1012461},
    // Compression N = −10: φn = 0.1·10/5.148 = 0.1942502, (1 + φn)·Rbt = 107.4825; Mb = 3.196952, Mb/h0 =
    // 12.30 > 8: the limit 2·h0 gives qsw = 6.570673, below qsw,min = 0.3·107.4825·0.22 = 7.093846, which
    // governs: s = 0.9896017/7.093846 = 0.1395014 < s_ct (formerly 0.1977 → s_ct = 0.15).
    {"CompressionMinimumIntensityGoverns", 0.006, 2, 8.0, -10.0, 0.1395014},
    // Compression benefit capped at φn = 0.5 ((1 + φn)·Rbt = 135): Q = 12, Mb = 4.01544, Mb/h0 = 15.44 > 12:
    // √qsw = (√(4.01544 + 24.96) − 2.003856)/1.04 = (5.382884 − 2.003856)/1.04 = 3.249065, qsw = 10.55642
    // (> qsw,min = 8.91); s = 0.9896017/10.55642 = 0.0937440 (s_max = 1.5·135·0.22·0.0676/12 = 0.2509650).
    // Any larger force gives the same.
    {"CompressionBenefitCappedAtHalf", 0.006, 2, 12.0, -100.0, 0.0937440},
    {"CompressionBenefitCappedLargeN", 0.006, 2, 12.0, -1000.0, 0.0937440},
    // Tension capped at φn = −0.8: Q = 4, N = 100: s = 0.9896017·8·0.2·1.33848/16 = 0.1324562,
    // s_max = 1.5·0.2·1.33848/4 = 0.100386 → s = 0.100386.
    {"TensionCappedAtMinusPointEight", 0.006, 2, 4.0, 100.0, 0.100386},
};

class Beam356Stirrups : public ::testing::TestWithParam<Stirrup356Case> {};
class Column356Stirrups : public ::testing::TestWithParam<Stirrup356Case> {};

TEST_P(Beam356Stirrups, MatchesHandCalculation) {
    const Stirrup356Case& c = GetParam();
    double s = -1;
    CotDaiDam356(2.7e6, 2.1e7, 1150, 90, 17500, c.dsw, c.nsw, 0.22, 0.30, 0.04, 0.04, c.Q, 1.0, s);
    EXPECT_NEAR(s, c.s, kSpacingTolerance);
}

TEST_P(Column356Stirrups, MatchesHandCalculation) {
    const Stirrup356Case& c = GetParam();
    double s = -1;
    CotDaiCot356(2.7e6, 2.1e7, 1150, 90, 17500, c.dsw, c.nsw, 0.22, 0.30, 0.04, 0.04, c.Q, 1.0, c.N, s);
    EXPECT_NEAR(s, c.s, kSpacingTolerance);
}

std::string caseName356(const ::testing::TestParamInfo<Stirrup356Case>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Tcvn356, Beam356Stirrups, ::testing::ValuesIn(kBeam356), caseName356);
INSTANTIATE_TEST_SUITE_P(Tcvn356, Column356Stirrups, ::testing::ValuesIn(kColumn356), caseName356);

// TCVN 5574-91, same section: Rn = 900, Rk = 75, Rađ = 18000; k0·Rn·b·h0 = 0.35·900·0.0572 = 18.018;
// k1·Rk·b·h0 = 0.6·75·0.0572 = 2.574; 8·Rk·b·h0² = 8.9232 T·m; umax = 1.5·Rk·b·h0²/Q = 1.67310/Q.
// Qđb = √(8·Rk·b·h0²·qđ) is 2·√(Mb·qđ) with Mb = 2·Rk·b·h0² = 2.2308 T·m; as in SNiP 2.03.01-84* §3.31*
// the crack projection √(Mb/qđ) is at most 2·h0 (Q ≥ Mb/h0 = 8.58 T) and qđ,min = k1·Rk·b/2 = 4.95 T/m.
struct Stirrup5574Case {
    const char* name;
    double dsw; // m
    int nsw;
    double Q; // T
    double s; // expected spacing, m
};

void PrintTo(const Stirrup5574Case& c, std::ostream* os) {
    *os << c.name;
}

const Stirrup5574Case kStirrupCases5574[] = {
    {"ZeroShearGivesDetailingSpacing", 0.006, 2, 0.0, 0.15},
    // qđ = 36/8.9232 = 4.034427; u = 18000·5.654867e-5/4.034427 = 0.2522975 → 0.15 (umax = 0.27885).
    {"DetailingSpacingGoverns", 0.006, 2, 6.0, 0.15},
    // Q = 8 < 8.58, the 2·h0 limit: √qđ = (√(2.2308 + 16.64) − 1.493586)/1.04 = (4.344053 − 1.493586)/1.04 =
    // 2.740834, qđ = 7.512170 (Q²/(8·Rk·b·h0²) = 7.172315 without it); u = 1.017876/7.512170 = 0.1354969
    // < 0.15, < umax = 0.2091375.
    {"CalculatedSpacingGoverns", 0.006, 2, 8.0, 0.1354969},
    {"NegativeShearByMagnitude", 0.006, 2, -8.0, 0.1354969},
    // umax with Rk: 4 legs Ø10, Q = 14: u = 5.654867·8.9232/196 = 0.2574465 → 0.15 → umax = 1.6731/14 = 0.1195071.
    {"MaximumSpacingGoverns", 0.010, 4, 14.0, 0.1195071},
    // Concrete alone: Q = 2.5 ≤ 2.574 gives s_ct; Q = 18.5 ≥ 18.018 is a section too small.
    {"ConcreteCarriesShear", 0.006, 2, 2.5, 0.15},
    {"SectionTooSmall", 0.006, 2, 18.5, 0.0},
};

class Stirrups5574 : public ::testing::TestWithParam<Stirrup5574Case> {};

TEST_P(Stirrups5574, BeamMatchesHandCalculation) {
    const Stirrup5574Case& c = GetParam();
    double s = -1;
    CotDaiDam5574(900, 75, 18000, c.dsw, c.nsw, 0.22, 0.30, 0.04, 0.04, c.Q, 1.0, s);
    EXPECT_NEAR(s, c.s, kSpacingTolerance);
}

TEST_P(Stirrups5574, ColumnMatchesHandCalculation) {
    const Stirrup5574Case& c = GetParam();
    double s = -1;
    CotdaiCOT5574(900, 75, 18000, c.dsw, c.nsw, 0.22, 0.30, 0.04, 0.04, c.Q, 1.0, s);
    EXPECT_NEAR(s, c.s, kSpacingTolerance);
}

std::string caseName5574(const ::testing::TestParamInfo<Stirrup5574Case>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Tcvn5574, Stirrups5574, ::testing::ValuesIn(kStirrupCases5574), caseName5574);

// The limits k1 and k0 themselves: Q = 0.6·Rk·b·h0 exactly gives s_ct, Q = 0.35·Rn·b·h0 exactly gives 0.
TEST(Stirrups5574Limits, ExactConcreteAndStrutLimits) {
    const double b = 0.22, h = 0.30, a = 0.04;
    const double h0 = h - a;
    double s = -1;
    CotDaiDam5574(900, 75, 18000, 0.006, 2, b, h, a, a, 0.6 * 75 * b * h0, 1.0, s);
    EXPECT_DOUBLE_EQ(s, 0.15);
    CotDaiDam5574(900, 75, 18000, 0.006, 2, b, h, a, a, 0.35 * 900 * b * h0, 1.0, s);
    EXPECT_DOUBLE_EQ(s, 0.0);
}

// Detailing limit s_ct: h ≤ 0.45 → min(h/2, 0.15); h > 0.45 → min(h/3, 0.3). Q = 0 returns it.
struct DetailingCase {
    const char* name;
    double h;   // m
    double sct; // m
};

const DetailingCase kDetailing[] = {
    {"h030ReachesCap", 0.30, 0.15},  // 0.30/2 = 0.15
    {"h025Half", 0.25, 0.125},       // 0.25/2
    {"h045CappedHalf", 0.45, 0.15},  // 0.45/2 = 0.225 → 0.15
    {"h046Third", 0.46, 0.46 / 3.0}, // 0.1533
    {"h120CappedThird", 1.20, 0.3},  // 0.40 → 0.3
};

class StirrupDetailing : public ::testing::TestWithParam<DetailingCase> {};

TEST_P(StirrupDetailing, ZeroShearGivesDetailingLimitInEveryRoutine) {
    const DetailingCase& c = GetParam();
    double s = -1;
    CotDaiDam356(2.7e6, 2.1e7, 1150, 90, 17500, 0.006, 2, 0.22, c.h, 0.04, 0.04, 0.0, 1.0, s);
    EXPECT_NEAR(s, c.sct, kSpacingTolerance);
    CotDaiDam5574(900, 75, 18000, 0.006, 2, 0.22, c.h, 0.04, 0.04, 0.0, 1.0, s);
    EXPECT_NEAR(s, c.sct, kSpacingTolerance);
    CotDaiCot356(2.7e6, 2.1e7, 1150, 90, 17500, 0.006, 2, 0.22, c.h, 0.04, 0.04, 0.0, 1.0, -50.0, s);
    EXPECT_NEAR(s, c.sct, kSpacingTolerance);
    CotdaiCOT5574(900, 75, 18000, 0.006, 2, 0.22, c.h, 0.04, 0.04, 0.0, 1.0, s);
    EXPECT_NEAR(s, c.sct, kSpacingTolerance);
}

std::string detailingName(const ::testing::TestParamInfo<DetailingCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Detailing, StirrupDetailing, ::testing::ValuesIn(kDetailing), detailingName);

// The effective depth follows the sign of M: h − aBottom (beams) or h − a1 (columns) when M > 0.
// Q = 10, 2 legs Ø6, 356: a = 0.04 on the chosen side gives 0.1039308 (above); a = 0.06 gives h0 = 0.24,
// 8·Rbt·b·h0² = 9.123840, Mb/h0 = 9.504 ≤ 10, s = 0.9896017·9.12384/100 = 0.09028966.
TEST(StirrupEffectiveDepth, FollowsTheSignOfTheMoment) {
    double s = -1;
    CotDaiDam356(2.7e6, 2.1e7, 1150, 90, 17500, 0.006, 2, 0.22, 0.30, 0.06, 0.04, 10.0, 1.0, s);
    EXPECT_NEAR(s, 0.09028966, kSpacingTolerance);
    CotDaiDam356(2.7e6, 2.1e7, 1150, 90, 17500, 0.006, 2, 0.22, 0.30, 0.06, 0.04, 10.0, 0.0, s);
    EXPECT_NEAR(s, 0.1039308, kSpacingTolerance);
    CotDaiCot356(2.7e6, 2.1e7, 1150, 90, 17500, 0.006, 2, 0.22, 0.30, 0.06, 0.04, 10.0, 1.0, 0.0, s);
    EXPECT_NEAR(s, 0.09028966, kSpacingTolerance);
    // CotdaiCOT5574 takes (a2, a1): a1 = 0.06 in the second cover position serves M > 0.
    // 5574, Q = 8: h0 = 0.24, 8·Rk·b·h0² = 7.6032, Mb/h0 = 7.92 ≤ 8, u = 1.017876·7.6032/64 = 0.1209237.
    CotdaiCOT5574(900, 75, 18000, 0.006, 2, 0.22, 0.30, 0.04, 0.06, 8.0, 1.0, s);
    EXPECT_NEAR(s, 0.1209237, kSpacingTolerance);
    CotdaiCOT5574(900, 75, 18000, 0.006, 2, 0.22, 0.30, 0.04, 0.06, 8.0, -1.0, s);
    EXPECT_NEAR(s, 0.1354969, kSpacingTolerance);
}

// Round columns use the inscribed square of side √2·R; biaxial columns a square of side c.
// R = 0.2: c = 0.2828427, h0 = c − 0.04 = 0.2428427, s_ct = min(c/2, 0.15) = 0.1414214.
// 356, Q = 10, N = 0: Mb = 2·90·0.2828427·0.05897258 = 3.002394, Mb/h0 = 12.36 > 10 (limit 2·h0):
// √qsw = (√(3.002394 + 19.42742) − 1.732742)/0.9713708 = (4.736012 − 1.732742)/0.9713708 = 3.091786,
// qsw = 9.559138 (qsw,min = 7.636753); s = 0.9896017/9.559138 = 0.1035242 < s_ct = 0.1414214;
// s_max = 1.5·90·0.2828427·0.05897258/10 = 0.2251795.
// 5574, Q = 8: Mb = 2.501995, Mb/h0 = 10.30 > 8: √qđ = (4.247815 − 1.581770)/0.9713708 = 2.744621,
// qđ = 7.532946 (qđ,min = 6.363961); u = 1.017876/7.532946 = 0.1351232 < s_ct.
TEST(StirrupSquareSections, RoundAndBiaxialColumns) {
    const double R = 0.2;
    const double c = std::sqrt(2.0) * R;
    double s = -1;
    CotDaiCotTron356(2.7e6, 2.1e7, 1150, 90, 17500, 0.006, 2, R, 0.04, 10.0, 0.0, s);
    EXPECT_NEAR(s, 0.1035242, kSpacingTolerance);
    CotDaiCotCN356LTX(2.7e6, 2.1e7, 1150, 90, 17500, 0.006, 2, c, 0.04, 10.0, 0.0, s);
    EXPECT_NEAR(s, 0.1035242, kSpacingTolerance);
    CotdaiCOTTron5574(900, 75, 18000, 0.006, 2, R, 0.04, 8.0, s);
    EXPECT_NEAR(s, 0.1351232, kSpacingTolerance);
    CotdaiCOTCN5574LTX(900, 75, 18000, 0.006, 2, c, 0.04, 8.0, s);
    EXPECT_NEAR(s, 0.1351232, kSpacingTolerance);
}

} // namespace

namespace {

// A cover at or beyond the depth leaves no effective depth: s = 0 (the section must be enlarged) while Q ≠ 0.
TEST(StirrupEffectiveDepth, NoEffectiveDepthGivesZero) {
    double s = -1;
    CotDaiDam356(2.7e6, 2.1e7, 1150, 90, 17500, 0.006, 2, 0.22, 0.30, 0.30, 0.30, 8.0, 1.0, s);
    EXPECT_EQ(s, 0.0);
    CotDaiDam5574(900, 75, 18000, 0.006, 2, 0.22, 0.30, 0.30, 0.30, 8.0, 1.0, s);
    EXPECT_EQ(s, 0.0);
}

} // namespace

namespace {

// Beam 25 × 50, a = 0.04 (h0 = 0.46, s_ct = min(0.5/3, 0.3) = 0.1666667), 2 legs Ø6 of Rsw = 17500
// (Rsw·Asw = 0.9896017 T), Q = 13.4 T; Rbt = 90 in both codes (TCVN 356-2005 B20; TCVN 5574-91 grade 300,
// Rn = 1300, Rađ = 18000: Rađ·fđ = 1.017876 T). Mb = 2·90·0.25·0.2116 = 9.522 T·m, Mb/h0 = 20.7 > 13.4: the
// crack projection limit 2·h0 gives √qsw = (√(9.522 + 49.312) − 3.085774)/1.84 = 2.491608, qsw = 6.208110,
// below the least intensity φb3·Rbt·b/2 = 6.75 T/m (TCVN 356-2005 §6.2.3.3, SNiP 2.03.01-84* §3.31*),
// which governs: s = 0.9896017/6.75 = 0.1466077 (356) and 1.017876/6.75 = 0.1507964 (5574). Without
// these rules the spacing was s_ct = 0.1666667 (Q = 2·√(Mb·qsw) gives qsw = 4.714 T/m).
TEST(StirrupLimits, LeastIntensityGovernsInBothCodes) {
    double s = -1;
    CotDaiDam356(2.7e6, 2.1e7, 1150, 90, 17500, 0.006, 2, 0.25, 0.50, 0.04, 0.04, 13.4, 1.0, s);
    EXPECT_NEAR(s, 0.1466077, kSpacingTolerance);
    CotDaiDam5574(1300, 90, 18000, 0.006, 2, 0.25, 0.50, 0.04, 0.04, 13.4, 1.0, s);
    EXPECT_NEAR(s, 0.1507964, kSpacingTolerance);
    // The column routines apply the same clauses (N = 0).
    CotDaiCot356(2.7e6, 2.1e7, 1150, 90, 17500, 0.006, 2, 0.25, 0.50, 0.04, 0.04, 13.4, 1.0, 0.0, s);
    EXPECT_NEAR(s, 0.1466077, kSpacingTolerance);
    CotdaiCOT5574(1300, 90, 18000, 0.006, 2, 0.25, 0.50, 0.04, 0.04, 13.4, 1.0, s);
    EXPECT_NEAR(s, 0.1507964, kSpacingTolerance);
}

// The spacing never jumps as Q grows past Mb/h0, where the crack projection reaches 2·h0, and never grows
// with Q while stirrups are needed (356, the 0.22 × 0.30 section, Mb/h0 = 10.296 T).
TEST(StirrupLimits, SpacingFallsSmoothlyWithShear) {
    double previous = 1.0;
    for (double Q = 3.2; Q <= 22.0; Q += 0.01) {
        double s = -1;
        CotDaiDam356(2.7e6, 2.1e7, 1150, 90, 17500, 0.006, 2, 0.22, 0.30, 0.04, 0.04, Q, 1.0, s);
        EXPECT_LE(s, previous + 1e-12) << "Q = " << Q;
        previous = s;
    }
    const double MbOverH0 = 2.0 * 90 * 0.22 * 0.26;
    double below = -1, above = -1;
    CotDaiDam356(2.7e6, 2.1e7, 1150, 90, 17500, 0.006, 2, 0.22, 0.30, 0.04, 0.04, MbOverH0 * (1 - 1e-9), 1.0, below);
    CotDaiDam356(2.7e6, 2.1e7, 1150, 90, 17500, 0.006, 2, 0.22, 0.30, 0.04, 0.04, MbOverH0 * (1 + 1e-9), 1.0, above);
    EXPECT_NEAR(below, above, 1e-8);
}

} // namespace
