// Rectangular members in eccentric tension, symmetric and unsymmetric steel, against hand calculations.
// Units: T, m, T/m²; areas m².
#include "analysis/design/TzkFormulas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kTensionAreaTolerance = 1e-9;  // m²
constexpr double kTensionRatioTolerance = 1e-8; // fraction

struct TensionCase {
    const char* name;
    // inputs
    double b, h, a1, a2; // m
    double N, M;         // T (tension), T·m
    // expected, from the hand calculation
    double Fa1, Fa2, Muy1, Muy2;
    const char* remark;
};

void PrintTo(const TensionCase& c, std::ostream* os) {
    *os << c.name;
}

// Rs = 28000, Rb = 1150, Rbt = 90, ξR = 0.623 (α0 = 0.62 for 5574: the same results when the concrete
// plays no part); μmin = 0.0005, μmax = 0.05. Section 0.3 × 0.4.
// Symmetric steel, TCVN 356-2005 §6.2.2 eccentric tension: As = A's makes Rs·As − Rsc·A's − Rb·b·x = N give
// x < 0, so no concrete works and As = N·e'/(Rs·(h0 − a')), e' = e0 + h/2 − a' (the same when N lies
// between the faces).
const TensionCase kSymmetric[] = {
    // e0 = 0.1, e' = 0.26; As = 30·0.26/(28000·0.32) = 8.705357e-4; μ = As/(0.3·0.36) = 8.060516e-3.
    // (A concrete term Rbt·b·x·(h0 − x/2) with x = N/(Rb·b) would have lowered this by 9.5 %.)
    {"SmallEccentricity", 0.3, 0.4, 0.04, 0.04, 30, 3, 8.705357e-4, 8.705357e-4, 8.060516e-3, 8.060516e-3, "Đạt"},
    {"NegativeMoment", 0.3, 0.4, 0.04, 0.04, 30, -3, 8.705357e-4, 8.705357e-4, 8.060516e-3, 8.060516e-3, "Đạt"},
    {"SignOfNIgnored", 0.3, 0.4, 0.04, 0.04, -30, 3, 8.705357e-4, 8.705357e-4, 8.060516e-3, 8.060516e-3, "Đạt"},
    // e0 = 0.5 (N outside the faces): e' = 0.66, As = 10·0.66/8960 = 7.366071e-4; μ = 6.820437e-3.
    {"LargeEccentricity", 0.3, 0.4, 0.04, 0.04, 10, 5, 7.366071e-4, 7.366071e-4, 6.820437e-3, 6.820437e-3, "Đạt"},
    // Axial tension: As = N/(2·Rs) = 5.357143e-4; μ = 4.960317e-3.
    {"AxialTension", 0.3, 0.4, 0.04, 0.04, 30, 0, 5.357143e-4, 5.357143e-4, 4.960317e-3, 4.960317e-3, "Đạt"},
    // Unequal covers, M > 0: tension face a1 = 0.04, other face a2 = 0.06, lever arm 0.30:
    // As = 30·(0.2 + 0.1 − 0.06)/(28000·0.30) = 8.571429e-4; μ1 = As/(0.3·0.34) = 8.403361e-3,
    // μ2 = As/(0.3·0.36) = 7.936508e-3.
    {"UnequalCovers", 0.3, 0.4, 0.04, 0.06, 30, 3, 8.571429e-4, 8.571429e-4, 8.403361e-3, 7.936508e-3, "Đạt"},
    // e0 = 0.1: As = 300·0.26/8960 = 8.705357e-3, μ = 0.08060516 > μmax: "X".
    {"RatioAboveMaximum", 0.3, 0.4, 0.04, 0.04, 300, 30, 8.705357e-3, 8.705357e-3, 0.08060516, 0.08060516, "X"},
    // N = 0: the minimum areas μmin·b·h0 = 5.4e-5, ratios μmin, "C.T".
    {"ZeroAxialForce", 0.3, 0.4, 0.04, 0.04, 0, 3, 5.4e-5, 5.4e-5, 0.0005, 0.0005, "C.T"},
    // Covers that leave no lever arm: areas 0, ratios 1, "P.H".
    {"NoLeverArmFails", 0.3, 0.4, 0.25, 0.2, 30, 3, 0.0, 0.0, 1.0, 1.0, "P.H"},
};

// Unsymmetric steel. Large eccentricity (e0 > h/2 − a), x = ξR·h0:
//   A' = (N·(e0 − h/2 + a) − αR·Rb·b·h0²)/(Rs·(h0 − a')), A = (Rs·A' + ξR·Rb·b·h0 + N)/Rs,
//   αR = 0.4289355, Rb·b·h0² = 44.712, ξR·Rb·b·h0 = 77.3766.
// Small eccentricity: A = N·(h/2 + e0 − a')/(Rs·(h0 − a')), A' = N·(h/2 − e0 − a)/(Rs·(h0 − a')).
const TensionCase kUnsymmetric[] = {
    // N = 60, M = 30: e0 = 0.5; A' = (60·0.34 − 19.17857)/8960 = 1.363210e-4;
    // A = (3.816987 + 77.3766 + 60)/28000 = 5.042628e-3; μ1 = A/(0.3·0.36) = 0.04669100, μ2 = 1.262231e-3.
    {"LargeEccentricity", 0.3, 0.4, 0.04, 0.04, 60, 30, 5.042628e-3, 1.363210e-4, 0.04669100, 1.262231e-3, "Đạt"},
    // N = 10, M = 5: A' = (3.4 − 19.17857)/8960 < 0 → μmin·b·(h − a') = 5.4e-5;
    // A = (28000·(−1.761000e-3) + 77.3766 + 10)/28000 = 1.359592e-3; μ1 = 0.01258882.
    {"LargeEccentricityNoCompressionSteel", 0.3, 0.4, 0.04, 0.04, 10, 5, 1.359592e-3, 5.4e-5, 0.01258882, 0.0005,
     "Đạt"},
    // N = 30, M = 3: e0 = 0.1 ≤ 0.16; A = 30·0.26/8960 = 8.705357e-4, A' = 30·0.06/8960 = 2.008929e-4.
    {"SmallEccentricity", 0.3, 0.4, 0.04, 0.04, 30, 3, 8.705357e-4, 2.008929e-4, 8.060516e-3, 1.860119e-3, "Đạt"},
    // Unequal covers, lever arm between the faces h − a − a' = 0.30:
    // A = 30·0.24/8400 = 8.571429e-4, A' = 30·0.06/8400 = 2.142857e-4; μ1 = A/(0.3·0.34) = 8.403361e-3,
    // μ2 = A'/(0.3·0.36) = 1.984127e-3.
    {"SmallEccentricityUnequalCovers", 0.3, 0.4, 0.04, 0.06, 30, 3, 8.571429e-4, 2.142857e-4, 8.403361e-3, 1.984127e-3,
     "Đạt"},
    {"AxialTension", 0.3, 0.4, 0.04, 0.04, 30, 0, 5.357143e-4, 5.357143e-4, 4.960317e-3, 4.960317e-3, "Đạt"},
    {"ZeroAxialForce", 0.3, 0.4, 0.04, 0.04, 0, 3, 5.4e-5, 5.4e-5, 0.0005, 0.0005, "C.T"},
    {"NoLeverArmFails", 0.3, 0.4, 0.25, 0.2, 30, 3, 0.0, 0.0, 1.0, 1.0, "P.H"},
};

using TensionRoutine = void (*)(double, double, double, double, double, double, double, double, double, double, double,
                                double, double, double, double, double&, double&, double&, double&, double&,
                                std::string&);

void checkCase(TensionRoutine routine, double xi0, const TensionCase& c) {
    double Fa1 = -1, Fa2 = -1, Muy1 = -1, Muy2 = -1, spare = -7;
    std::string remark = "unset";
    routine(28000, 2.1e7, 1150, 90, 2.7e6, xi0, 1.0, c.b, c.h, c.a1, c.a2, 0.0005, 0.05, c.N, c.M, Fa1, Fa2, Muy1, Muy2,
            spare, remark);
    EXPECT_NEAR(Fa1, c.Fa1, kTensionAreaTolerance);
    EXPECT_NEAR(Fa2, c.Fa2, kTensionAreaTolerance);
    EXPECT_NEAR(Muy1, c.Muy1, kTensionRatioTolerance);
    EXPECT_NEAR(Muy2, c.Muy2, kTensionRatioTolerance);
    EXPECT_EQ(spare, -7.0); // not written
    EXPECT_EQ(remark, c.remark);
}

class SymmetricTension : public ::testing::TestWithParam<TensionCase> {};
class UnsymmetricTension : public ::testing::TestWithParam<TensionCase> {};

TEST_P(SymmetricTension, BothCodesMatchHandCalculation) {
    checkCase(&ThepCotCNKeoDx356, 0.623, GetParam());
    checkCase(&ThepCotCNKeoDx5574, 0.62, GetParam());
}

TEST_P(UnsymmetricTension, MatchesHandCalculation) {
    checkCase(&ThepCotCNKeoKhongDx356, 0.623, GetParam());
}

// The 5574 routine is the same equilibrium; with the same limit in the ξ0 position it gives the same steel.
TEST_P(UnsymmetricTension, Tcvn5574GivesTheSameResults) {
    checkCase(&ThepCotCNKeoKhongDx5574, 0.623, GetParam());
}

std::string tensionCaseName(const ::testing::TestParamInfo<TensionCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Tension, SymmetricTension, ::testing::ValuesIn(kSymmetric), tensionCaseName);
INSTANTIATE_TEST_SUITE_P(Tension, UnsymmetricTension, ::testing::ValuesIn(kUnsymmetric), tensionCaseName);

} // namespace
