// Biaxial eccentric compression by the equivalent uniaxial moment method, against hand calculations.
// Units: T, m, T/m²; areas m².
#include "analysis/design/TzkFormulas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kBiaxialAreaTolerance = 1e-9;  // m²
constexpr double kBiaxialRatioTolerance = 1e-8; // fraction

struct BiaxialCase {
    const char* name;
    // inputs
    double Cx, Cy, L, a; // m (ψ = 1)
    double N, Mx, My;    // T, T·m
    // expected
    double Fa, Muy;
    const char* remark;
};

void PrintTo(const BiaxialCase& c, std::ostream* os) {
    *os << c.name;
}

// Rs = 28000, Rb = 1150, Eb = 2.7e6, ξR = 0.623; μmin = 0.0005, μmax = 0.05. Section Cx = 0.4, Cy = 0.3,
// a = 0.04. Each direction: ea = max(depth/30, L/600); e0 = M/N + ea; η = 1 unless l0/depth > 7, then
// Ncr = 2.5·Eb·I·(0.2·e0 + 1.05·depth)/(1.5·e0 + depth)/l0², η = 1/(1 − N/Ncr); M* = N·e0·η.
// The larger M*/depth governs (depth h, moment M2); M = M2 + m0·M1·h/b, m0 = 1 − 0.6·x1/h0 (x1 ≤ h0),
// x1 = N/(Rb·b); x = x1, or (ξR + (1 − ξR)/(1 + 50·(e0/h0)²))·h0 but not above x1 when x1 ≥ ξR·h0;
// As,tot = 2.5·[N·(e0 + h/2 − a) − Rb·b·x·(h0 − x/2)]/(Rs·(h − 2a)).
const BiaxialCase kCases[] = {
    // L = 1.8, short in both directions. x: e0 = 0.16 + 0.01333 = 0.1733333, M* = 8.666667;
    // y: e0 = 0.08 + 0.01 = 0.09, M* = 4.5. 8.666667/0.4 = 21.67 > 4.5/0.3 = 15 → x governs, h = 0.4, b = 0.3.
    // x1 = 50/345 = 0.1449275 < ξR·h0 = 0.22428; m0 = 1 − 0.6·0.1449275/0.36 = 0.7584541;
    // M = 8.666667 + 0.7584541·4.5·0.4/0.3 = 13.21739; e0 = 0.2643478;
    // As = 2.5·(50·0.4243478 − 345·0.1449275·0.2875362)/(28000·0.32) = 1.908644e-3; μ = As/0.12 = 0.01590537.
    {"ShortLargeEccentricity", 0.4, 0.3, 1.8, 0.04, 50, 8, 4, 1.908644e-3, 0.01590537, "Đạt"},
    // Signs are ignored.
    {"NegativeForcesByMagnitude", 0.4, 0.3, 1.8, 0.04, -50, -8, -4, 1.908644e-3, 0.01590537, "Đạt"},
    // N = 100: x: e0 = 0.09333333, M* = 9.333333; y: e0 = 0.05, M* = 5; x governs; x1 = 0.2898551 ≥ 0.22428:
    // m0 = 0.5169082, M = 12.77939, e0 = 0.1277939, x = (0.623 + 0.377/(1 + 50·0.3549830²))·0.36 = 0.2428701;
    // As = 2.5·(100·0.2877939 − 345·0.2428701·0.2385649)/8960 = 2.452563e-3; μ = 0.02043802.
    {"ShortSmallEccentricity", 0.4, 0.3, 1.8, 0.04, 100, 8, 4, 2.452563e-3, 0.02043802, "Đạt"},
    // L = 3: l0/0.4 = 7.5 and l0/0.3 = 10 > 7. x: Ncr = 2.5·2.7e6·1.6e-3·(0.01866667 + 0.42)/(0.14 + 0.4)/9 =
    // 974.8148, η = 1.114310, M* = 10.40023; y: I = 9e-4, Ncr = 585.0000, η = 1.206186, M* = 6.030928;
    // x governs (26.00 > 20.10); M = 10.40023 + 0.5169082·6.030928·4/3 = 14.55681, e0 = 0.1455681,
    // x = 0.2390721; As = 2.992012e-3, μ = 0.02493343.
    {"SlenderBothDirections", 0.4, 0.3, 3.0, 0.04, 100, 8, 4, 2.992012e-3, 0.02493343, "Đạt"},
    // y governs: N = 200, Mx = 2, My = 6, L = 1.8: x: M* = 200·0.02333333 = 4.666667 (11.67 per m);
    // y: M* = 200·0.04 = 8 (26.67 per m) → h = 0.3, b = 0.4, h0 = 0.26; x1 = 200/460 = 0.4347826 > h0 → m0 = 0.4;
    // M = 8 + 0.4·4.666667·0.3/0.4 = 9.4, e0 = 0.047; x = (0.623 + 0.377/(1 + 50·0.1807692²))·0.26 = 0.1991951;
    // As = 2.5·(200·0.157 − 460·0.1991951·0.1604024)/(28000·0.22) = 6.778557e-3; μ = 0.05648797 > μmax: "X".
    {"OtherDirectionGovernsAboveMaximum", 0.4, 0.3, 1.8, 0.04, 200, 2, 6, 6.778557e-3, 0.05648797, "X"},
    // Small forces: As < 0 → the minimum μmin·Cx·Cy = 6e-5 governs: "C.T".
    {"MinimumGoverns", 0.4, 0.3, 1.8, 0.04, 10, 0.1, 0.1, 6e-5, 0.0005, "C.T"},
    // L = 12, ea = 0.02: x: e0 = 0.04666667, Ncr = 2.5·2.7e6·1.6e-3·(0.00933333 + 0.42)/(0.07 + 0.4)/144 = 68.51;
    // y: e0 = 0.03333333, Ncr = 38.77; both below N = 300: "P/H", Fa 0.
    {"NAboveCriticalForceFails", 0.4, 0.3, 12.0, 0.04, 300, 8, 4, 0.0, 0.0, "P/H"},
    // N = 0: the minimum, "C.T".
    {"ZeroAxialForce", 0.4, 0.3, 1.8, 0.04, 0, 8, 4, 6e-5, 0.0005, "C.T"},
};

class BiaxialCases : public ::testing::TestWithParam<BiaxialCase> {};

TEST_P(BiaxialCases, BothNamesMatchHandCalculation) {
    const BiaxialCase& c = GetParam();
    for (auto routine : {&ThepCotCNNenLechTamXien356, &ThepCotCNNenLechTamXien5574}) {
        double Fa = -1, Muy = -1, spare = -7;
        std::string remark = "unset";
        routine(28000, 2.1e7, 1150, 90, 2.7e6, 0.623, 1.0, c.Cx, c.Cy, c.L, c.a, c.N, c.Mx, c.My, 0.0005, 0.05, Fa, Muy,
                spare, remark);
        EXPECT_NEAR(Fa, c.Fa, kBiaxialAreaTolerance);
        EXPECT_NEAR(Muy, c.Muy, kBiaxialRatioTolerance);
        EXPECT_EQ(spare, -7.0); // not written
        EXPECT_EQ(remark, c.remark);
    }
}

std::string biaxialCaseName(const ::testing::TestParamInfo<BiaxialCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Biaxial, BiaxialCases, ::testing::ValuesIn(kCases), biaxialCaseName);

// A cover that leaves no lever arm: "P/H", the minimum area kept, the ratio not written.
TEST(BiaxialGeometry, CoverBeyondHalfTheSideFails) {
    double Fa = -1, Muy = -1, spare = -7;
    std::string remark;
    ThepCotCNNenLechTamXien356(28000, 2.1e7, 1150, 90, 2.7e6, 0.623, 1.0, 0.4, 0.3, 1.8, 0.16, 50, 8, 4, 0.0005, 0.05,
                               Fa, Muy, spare, remark);
    EXPECT_EQ(remark, "P/H");
    EXPECT_NEAR(Fa, 6e-5, kBiaxialAreaTolerance);
    EXPECT_EQ(Muy, -1.0);
}

} // namespace

namespace {

// Where x1 = N/(Rb·b) crosses ξR·h0 the compressed depth follows x1 (the small-eccentricity depth is not
// taken above it), so the area has no step there. Cx = 0.4 governs (Mx = 8, My = 0.5), h0 = 0.36, b = 0.3:
// the limit is N = 0.623·0.36·1150·0.3 = 77.37660 T, e0 = 0.1304684 (e0/h0 = 0.3624121), As = 9.198911e-4 on
// both sides. Formerly x jumped from 0.22428 to 0.2422155 there and the area fell to 7.010546e-4.
TEST(BiaxialContinuity, NoStepAtTheLimitOfTheCompressionZone) {
    const double limit = 0.623 * 0.36 * 1150 * 0.3;
    double below = -1, above = -1, Muy = -1, spare = 0;
    std::string remark;
    ThepCotCNNenLechTamXien356(28000, 2.1e7, 1150, 90, 2.7e6, 0.623, 1, 0.4, 0.3, 1.8, 0.04, limit * (1 - 1e-9), 8,
                               0.5, 0.0005, 0.05, below, Muy, spare, remark);
    ThepCotCNNenLechTamXien356(28000, 2.1e7, 1150, 90, 2.7e6, 0.623, 1, 0.4, 0.3, 1.8, 0.04, limit * (1 + 1e-9), 8,
                               0.5, 0.0005, 0.05, above, Muy, spare, remark);
    EXPECT_NEAR(below, 9.198911e-4, 1e-9);
    EXPECT_NEAR(above, below, 1e-9);
}

} // namespace
