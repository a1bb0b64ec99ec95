// Rectangular columns in eccentric compression with symmetric steel against hand calculations.
// Units: T, m, T/m²; areas m².
#include "analysis/design/TzkFormulas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kAreaTolerance = 1e-9;         // m², closed-form results
constexpr double kIteratedAreaTolerance = 1e-8; // m², results of the axial fixed-point iteration
constexpr double kRatioTolerance = 1e-7;        // fraction
constexpr double kEtaTolerance = 1e-6;          // dimensionless (η quoted to 6 decimals)

struct CompressionCase {
    const char* name;
    // inputs
    double psi, b, h, L, a1, a2; // m
    double Nl, Ml, N, M;         // T, T·m
    // expected, from the hand calculation (one face)
    double Fa, muy, eta;
    const char* remark;
};

void PrintTo(const CompressionCase& c, std::ostream* os) {
    *os << c.name;
}

// TCVN 356-2005, B20 / AII: Rs = 28000, Es = 2.1e7, Rb = 1150, Eb = 2.7e6 (α = 7.7778), ξR = 0.623;
// μmin = 0.0005, μmax = 0.05. Section 0.3 × 0.4, a = 0.04 → h0 = 0.36, h0 − a' = 0.32, ξR·h0 = 0.22428,
// Amin = 0.0005·0.3·0.36 = 5.4e-5.
const CompressionCase kCases356[] = {
    // Axial compression, b = h = 0.3, a = 0.03, L = 3: λ = 10 → φ = 0.98;
    // N ≤ φ·(Rb·(A − 2Fa) + Rs·2Fa) → Fa = (200/0.98 − 1150·0.09)/(2·(28000 − 1150)) = 1.873029e-3 per face;
    // μ = Fa/(b·h0) = 1.873029e-3/0.081 = 0.02312381.
    {"AxialSlendernessTen", 1, 0.3, 0.3, 3.0, 0.03, 0.03, 0, 0, 200, 0, 1.873029e-3, 0.02312381, 0.98, "Đạt"},
    // λ = 8 → φ = 1: Fa = (200 − 103.5)/53700 = 1.797020e-3, μ = 0.02218544.
    {"AxialSlendernessEightHasPhiOne", 1, 0.3, 0.3, 2.4, 0.03, 0.03, 0, 0, 200, 0, 1.797020e-3, 0.02218544, 1.0, "Đạt"},
    // λ = 40 → φ = 0.4: Fa = (500 − 103.5)/53700 = 7.383613e-3, μ = 0.09115572 > μmax: "X".
    {"AxialSlendernessFortyHasPhiPointFour", 1, 0.3, 0.3, 12.0, 0.03, 0.03, 0, 0, 200, 0, 7.383613e-3, 0.09115572, 0.4,
     "X"},
    // Short (l0/h = 3.75 ≤ 4, η = 1), large eccentricity: ea = max(0.4/30, 1.5/600) = 0.01333 → 0.02;
    // e0 = 10/50 + 0.02 = 0.22; e = 0.22 + 0.2 − 0.04 = 0.38; x = 50/(1150·0.3) = 0.1449275 in (0.08, 0.22428];
    // Fa = N·(e − h0 + x/2)/(Rs·(h0 − a')) = 50·0.0924638/8960 = 5.159808e-4; μ = Fa/(b·h0) = 4.777600e-3.
    {"ShortLargeEccentricity", 1, 0.3, 0.4, 1.5, 0.04, 0.04, 0, 0, 50, 10, 5.159808e-4, 4.777600e-3, 1.0, "Đạt"},
    // x = 20/345 = 0.05797 ≤ 2a' = 0.08: moments about the compressed steel, e0 = 0.52,
    // e' = 0.52 − 0.2 + 0.04 = 0.36; Fa = 20·0.36/8960 = 8.035714e-4; μ = 7.440476e-3.
    {"ShortCompressionZoneWithinCover", 1, 0.3, 0.4, 1.5, 0.04, 0.04, 0, 0, 20, 10, 8.035714e-4, 7.440476e-3, 1.0,
     "Đạt"},
    // Small eccentricity: x = 150/345 = 0.4348 > ξR·h0; e0 = 5/150 + 0.02 = 0.0533333 ≤ 0.2·h0 →
    // x' = h − (1.8 + 0.5·h/h0 − 1.4·ξR)·e0 = 0.4 − 1.483356·0.0533333 = 0.3208877; e = 0.2133333;
    // Fa = (150·0.2133333 − 1150·0.3·0.3208877·(0.36 − 0.1604439))/8960 = 1.105791e-3; μ = 0.01023880.
    {"ShortSmallEccentricity", 1, 0.3, 0.4, 1.5, 0.04, 0.04, 0, 0, 150, 5, 1.105791e-3, 0.01023880, 1.0, "Đạt"},
    // Computed area below the minimum: x ≤ 2a', e' = 0.045 − 0.16 < 0 → Fa = Amin, μ = μmin: "C.T".
    {"MinimumSteelGoverns", 1, 0.3, 0.4, 1.5, 0.04, 0.04, 0, 0, 20, 0.5, 5.4e-5, 0.0005, 1.0, "C.T"},
    // Slender, L = 4 (l0/h = 10), §6.2.2.15. First pass, μ = μmin: φl = 1 + (Ml + Nl·y)/(M + N·y) with
    // y = h/2 − a = 0.16: 1 + (5 + 4.8)/(10 + 8) = 1.544444; δe = 0.22/0.4 = 0.55 (δe,min = 0.5 − 0.1 −
    // 0.115 = 0.285); I = 1.6e-3, Is = 2·0.0005·0.3·0.36·0.16² = 2.7648e-6;
    // Ncr = 6.4·2.7e6/16·(1.6e-3/1.544444·(0.11/0.65 + 0.1) + 7.7778·2.7648e-6) = 324.4529, η = 1.182181,
    // Fa = 7.396401e-4. Passes 2 and 3 with μ = Fa/(b·h): Ncr = 587.5225, 545.1531; η = 1.100979,
    // Fa = 6.399504e-4 (|Δμ| ≤ 1e-4); μ = Fa/(b·h0) = 5.925467e-3.
    {"SlenderLargeEccentricity", 1, 0.3, 0.4, 4.0, 0.04, 0.04, 30, 5, 50, 10, 6.399504e-4, 5.925467e-3, 1.100979,
     "Đạt"},
    // The mirror image (M and Ml negative) gives the same steel.
    {"SlenderNegativeMoment", 1, 0.3, 0.4, 4.0, 0.04, 0.04, 30, -5, 50, -10, 6.399504e-4, 5.925467e-3, 1.100979, "Đạt"},
    // Long-term moment of the other sign: φl = 1 + (−5 + 4.8)/18 = 0.989 → taken as 1 (the long-term part
    // never stiffens the column). Ncr = 488.4551, 719.1428, 700.4606 → η = 1.076869, Fa = 6.103508e-4,
    // μ = 5.651396e-3.
    {"LongTermMomentOfOtherSign", 1, 0.3, 0.4, 4.0, 0.04, 0.04, 30, -5, 50, 10, 6.103508e-4, 5.651396e-3, 1.076869,
     "Đạt"},
    // A mostly long-term axial force: φl = 1 + (0.5 + 45·0.16)/18 = 1.427778 (not 1 + Ml/M = 1.05):
    // Ncr = 349.0669, 605.0114, 568.3742 → η = 1.096455, Fa = 6.343971e-4, μ = 5.874047e-3.
    {"LongTermAxialForceRaisesPhiL", 1, 0.3, 0.4, 4.0, 0.04, 0.04, 45, 0.5, 50, 10, 6.343971e-4, 5.874047e-3, 1.096455,
     "Đạt"},
    // Small eccentricity, slender: δe = 0.0533/0.4 = 0.1333 < δe,min = 0.285, so δe = 0.285;
    // φl = 1 + (2 + 16)/(5 + 24) = 1.620690. Ncr = 434.4778, 1062.460, 904.9292, 918.9473 → η = 1.195072,
    // Fa = 1.307789e-3, μ = 0.01210916.
    {"SlenderSmallEccentricityUsesDeltaEMin", 1, 0.3, 0.4, 4.0, 0.04, 0.04, 100, 2, 150, 5, 1.307789e-3, 0.01210916,
     1.195072, "Đạt"},
    // N above the critical force: b = h = 0.3, L = 12 (l0/h = 40): Ncr = 41.06 < N = 150 → "P/H", areas 0.
    {"NAboveCriticalForceFails", 1, 0.3, 0.3, 12.0, 0.04, 0.04, 0, 0, 150, 5, 0.0, 0.0, 0.0, "P/H"},
    // N = 0 gives the minimum areas, ratios μmin and "C.T"; η is not written (stays at the caller's −1).
    {"ZeroAxialForce", 1, 0.3, 0.4, 4.0, 0.04, 0.04, 0, 0, 0, 10, 5.4e-5, 0.0005, -1.0, "C.T"},
    // ψ = 0 likewise.
    {"ZeroLengthFactor", 0, 0.3, 0.4, 4.0, 0.04, 0.04, 0, 0, 50, 10, 5.4e-5, 0.0005, -1.0, "C.T"},
};

// TCVN 5574-91, grade 200 / AII: Rn = 900, Ea = 2.1e7, Eb = 2.4e6, α0 = 0.62; same sections. η always
// magnified: S = 0.11/(0.1 + e0/h) + 0.1, Kdh = 1 + (Mdh + Ndh·h/2)/(M + N·h/2) ≥ 1,
// Nth = 6.4·(Ea·Ja + S·Eb·J/Kdh)/l0², Ja = 2μ·b·h0·(h/2 − a)²; ea = h/25 = 0.016 → 0.02.
const CompressionCase kCases5574[] = {
    // Axial, λ = 10: Fa = (200/0.98 − 900·0.09)/(2·(28000 − 900)) = 2.270879e-3, μ = 0.02803554.
    {"AxialSlendernessTen", 1, 0.3, 0.3, 3.0, 0.03, 0.03, 0, 0, 200, 0, 2.270879e-3, 0.02803554, 0.98, "Đạt"},
    // Short column still magnified: L = 1.5, S = 0.11/0.65 + 0.1 = 0.2692308, Kdh = 1;
    // Nth = 6.4·(2.1e7·2.7648e-6 + 0.2692308·2.4e6·1.6e-3)/2.25 = 3105.869, η = 1.016362; second pass
    // Nth = 4725.431, η = 1.010694; x = 50/270 = 0.1851852; Fa = 50·(e − 0.36 + x/2)/8960 = 6.414359e-4,
    // μ = 5.939221e-3.
    {"ShortColumnIsMagnified", 1, 0.3, 0.4, 1.5, 0.04, 0.04, 0, 0, 50, 10, 6.414359e-4, 5.939221e-3, 1.010694, "Đạt"},
    // Slender, Kdh = 1 + (5 + 6)/(10 + 10) = 1.55: Nth = 290.0233, 608.9894, 552.5043, 557.2822 →
    // η = 1.098564, Fa = 7.493124e-4, μ = 6.938077e-3.
    {"SlenderLargeEccentricity", 1, 0.3, 0.4, 4.0, 0.04, 0.04, 30, 5, 50, 10, 7.493124e-4, 6.938077e-3, 1.098564,
     "Đạt"},
    // Small eccentricity, x = 150/270 > α0·h0: Nth = 562.1717, 1318.611, 1224.182 → η = 1.139641,
    // Fa = 1.781725e-3, μ = 0.01649745.
    {"SlenderSmallEccentricity", 1, 0.3, 0.4, 4.0, 0.04, 0.04, 100, 2, 150, 5, 1.781725e-3, 0.01649745, 1.139641,
     "Đạt"},
    {"NAboveCriticalForceFails", 1, 0.3, 0.3, 12.0, 0.04, 0.04, 0, 0, 150, 5, 0.0, 0.0, 0.0, "P/H"},
    {"ZeroAxialForce", 1, 0.3, 0.4, 4.0, 0.04, 0.04, 0, 0, 0, 10, 5.4e-5, 0.0005, -1.0, "C.T"},
};

class Compression356Cases : public ::testing::TestWithParam<CompressionCase> {};
class Compression5574Cases : public ::testing::TestWithParam<CompressionCase> {};

void expectCase(const CompressionCase& c, double Fa1, double Fa2, double Muy1, double Muy2, double Eta,
                const std::string& remark) {
    EXPECT_NEAR(Fa1, c.Fa, kIteratedAreaTolerance);
    EXPECT_NEAR(Fa2, c.Fa, kIteratedAreaTolerance);
    EXPECT_NEAR(Muy1, c.muy, kRatioTolerance);
    EXPECT_NEAR(Muy2, c.muy, kRatioTolerance);
    EXPECT_NEAR(Eta, c.eta, kEtaTolerance);
    EXPECT_EQ(remark, c.remark);
}

TEST_P(Compression356Cases, MatchesHandCalculation) {
    const CompressionCase& c = GetParam();
    double Fa1 = -1, Fa2 = -1, Muy1 = -1, Muy2 = -1, Eta = -1;
    std::string remark = "unset";
    ThepCotCNNenDX356(28000, 2.1e7, 1150, 90, 2.7e6, 0.623, c.psi, c.b, c.h, c.L, c.a1, c.a2, c.Nl, c.Ml, c.N, c.M,
                      0.0005, 0.05, Fa1, Fa2, Muy1, Muy2, Eta, remark);
    expectCase(c, Fa1, Fa2, Muy1, Muy2, Eta, remark);
}

TEST_P(Compression5574Cases, MatchesHandCalculation) {
    const CompressionCase& c = GetParam();
    double Fa1 = -1, Fa2 = -1, Muy1 = -1, Muy2 = -1, Eta = -1;
    std::string remark = "unset";
    ThepCotCNNenDX5574(28000, 2.1e7, 900, 75, 2.4e6, 0.62, c.psi, c.b, c.h, c.L, c.a1, c.a2, c.Nl, c.Ml, c.N, c.M,
                       0.0005, 0.05, Fa1, Fa2, Muy1, Muy2, Eta, remark);
    expectCase(c, Fa1, Fa2, Muy1, Muy2, Eta, remark);
}

std::string caseName(const ::testing::TestParamInfo<CompressionCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Tcvn356, Compression356Cases, ::testing::ValuesIn(kCases356), caseName);
INSTANTIATE_TEST_SUITE_P(Tcvn5574, Compression5574Cases, ::testing::ValuesIn(kCases5574), caseName);

// A cover that leaves no effective depth fails in both codes: "P/H", areas 0, ratios and η not written.
TEST(CompressionGeometry, CoverBeyondDepthFails) {
    double Fa1 = -1, Fa2 = -1, Muy1 = -1, Muy2 = -1, Eta = -1;
    std::string remark;
    ThepCotCNNenDX356(28000, 2.1e7, 1150, 90, 2.7e6, 0.623, 1, 0.3, 0.4, 3, 0.45, 0.04, 0, 0, 50, 10, 0.0005, 0.05, Fa1,
                      Fa2, Muy1, Muy2, Eta, remark);
    EXPECT_EQ(remark, "P/H");
    EXPECT_EQ(Fa1, 0.0);
    EXPECT_EQ(Muy1, -1.0);
    // The 5574 routine fails on the tension-side cover too (M > 0 puts the tension steel at a2).
    ThepCotCNNenDX5574(28000, 2.1e7, 900, 75, 2.4e6, 0.62, 1, 0.3, 0.4, 3, 0.04, 0.45, 0, 0, 50, 10, 0.0005, 0.05, Fa1,
                       Fa2, Muy1, Muy2, Eta, remark);
    EXPECT_EQ(remark, "P/H");
    EXPECT_EQ(Fa2, 0.0);
}

} // namespace

namespace {

// Covers that leave no lever arm between the two faces (a1 + a2 ≥ h) fail as well.
TEST(CompressionGeometry, NoLeverArmFails) {
    double Fa1 = -1, Fa2 = -1, Muy1 = -1, Muy2 = -1, Eta = -1;
    std::string remark;
    ThepCotCNNenDX356(28000, 2.1e7, 1150, 90, 2.7e6, 0.623, 1, 0.3, 0.4, 3, 0.2, 0.2, 0, 0, 50, 10, 0.0005, 0.05, Fa1,
                      Fa2, Muy1, Muy2, Eta, remark);
    EXPECT_EQ(remark, "P/H");
    EXPECT_EQ(Fa1, 0.0);
    EXPECT_EQ(Fa2, 0.0);
}

// Concrete stronger than the steel (not a real material) makes the axial iteration Fa ← (N/φ − Rb·(A − 2Fa))/(2Rs)
// grow without limit (factor Rb/Rs = 2 per pass): after its bound the section is reported failed, areas 0.
// (Rs = 1000, Rb = 2000, N/φ = 500/0.98 = 510.2 > Rb·b·h = 180.)
TEST(CompressionIteration, AxialIterationThatDoesNotSettleFails) {
    double Fa1 = -1, Fa2 = -1, Muy1 = -1, Muy2 = -1, Eta = -1;
    std::string remark;
    ThepCotCNNenDX356(1000, 2.1e7, 2000, 90, 2.7e6, 0.623, 1, 0.3, 0.3, 3, 0.03, 0.03, 0, 0, 500, 0, 0.0005, 0.05, Fa1,
                      Fa2, Muy1, Muy2, Eta, remark);
    EXPECT_EQ(remark, "P/H");
    EXPECT_EQ(Fa1, 0.0);
    EXPECT_EQ(Fa2, 0.0);
}

} // namespace
