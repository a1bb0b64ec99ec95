// Rectangular columns in eccentric compression with symmetric steel against hand calculations.
// Units: T, m, T/m²; areas m².
#include "analysis/design/ColumnCompressionPlane.h"
#include "analysis/design/TzkFormulas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kCompressionAreaTolerance = 1e-9; // m², closed-form results
constexpr double kIteratedAreaTolerance = 1e-8; // m², results of the axial fixed-point iteration
constexpr double kCompressionRatioTolerance = 1e-7; // fraction
constexpr double kCompressionEtaTolerance = 1e-6;   // dimensionless (η quoted to 6 decimals)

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

// TCVN 356-2005, B20 / AII: Rs = Rsc = 28000, Es = 2.1e7, Rb = 1150, Eb = 2.7e6 (α = 7.7778), ξR = 0.623;
// μmin = 0.0005, μmax = 0.05. Section 0.3 × 0.4, a = 0.04 → h0 = 0.36, h0 − a' = 0.32, ξR·h0 = 0.22428,
// Amin = 0.0005·0.3·0.36 = 5.4e-5. Every member carries the accidental eccentricity (§4.2.12: ea ≥ h/30 and
// L/600, at least 2 cm here), with a moment or without. Small eccentricity (x > ξR·h0), SNiP 2.03.01-84*
// §3.20 as in §6.2.2: N = Rb·b·x + Rsc·A's − σs·As with σs = (2·(1 − ξ)/(1 − ξR) − 1)·Rs in [−Rsc, Rs], and
// N·e = Rb·b·x·(h0 − x/2) + Rsc·A's·(h0 − a'); η by §6.2.2.15, iterated on the steel to convergence.
// Members with only the accidental eccentricity also satisfy §6.2.2.16 (N ≤ φ·(Rb·A + Rsc·As,tot),
// φb, φsb of its tables); the larger area governs.
const CompressionCase kCompressionCases356[] = {
    // Axial compression, b = h = 0.3, a = 0.03, L = 3 (l0/h = 10): e0 = ea = max(0.01, 0.005) → 0.02;
    // φl = 1, δe = 0.0667 → δe,min = 0.5 − 0.1 − 0.115 = 0.285; converged Ncr = 1428.57, η = 1.162791;
    // e = η·e0 + 0.12 = 0.143256, N·e = 28.65116. x1 = N/(Rb·b) = 0.58 > h: small eccentricity, ξ = 0.93881
    // (σs = (2·0.06119/0.377 − 1)·Rs = −0.675·Rs, compression), x = 0.25348; Fa = 2.399256e-3 per face, μ = Fa/(b·h0) =
    // 0.02962045.
    // §6.2.2.16 (l0/h = 10, Nl = 0: φb = φsb = 0.91) would take As,tot = (200/0.91 − 103.5)/28000,
    // Fa = 2.076432e-3: the general method governs.
    {"AxialGeneralMethodGoverns", 1, 0.3, 0.3, 3.0, 0.03, 0.03, 0, 0, 200, 0, 2.3992562e-3, 0.02962045, 1.162791,
     "Đạt"},
    // l0/h = 8: Ncr = 2180.78, η = 1.100970, ξ = 0.94279; Fa = 2.361576e-3, μ = 0.02915526 (table: 2.033773e-3).
    {"AxialShortGeneralMethodGoverns", 1, 0.3, 0.3, 2.4, 0.03, 0.03, 0, 0, 200, 0, 2.3615760e-3, 0.02915526, 1.100970,
     "Đạt"},
    // l0/h = 40 (beyond §6.2.2.16's l0 ≤ 20·h): Ncr at μmin ≈ 41 T < N = 200: the section fails.
    {"AxialSlendernessFortyFails", 1, 0.3, 0.3, 12.0, 0.03, 0.03, 0, 0, 200, 0, 0.0, 0.0, 0.0, "P/H"},
    // §6.2.2.16 governs a larger member: 0.6 × 0.6, a = 0.04, L = 6 (l0/h = 10), N = Nl = 800: φb = 0.89,
    // φsb = 0.90; αs ≥ 0.5 so φ = φsb: As,tot = (800/0.90 − 1150·0.36)/28000 = 0.01696032, Fa = 8.480159e-3,
    // μ = Fa/(0.6·0.56) = 0.02523857. The general method (ea = 0.02, η = 1.197448) needs 8.176508e-3.
    {"AccidentalEccentricityTableGoverns", 1, 0.6, 0.6, 6.0, 0.04, 0.04, 800, 0, 800, 0, 8.4801587e-3, 0.02523857,
     1.197448, "Đạt"},
    // Nl = 0: φb = φsb = 0.91, As,tot = (800/0.91 − 414)/28000, Fa = 8.305730e-3 (general: 8.133704e-3).
    {"AccidentalEccentricityTableShortTerm", 1, 0.6, 0.6, 6.0, 0.04, 0.04, 0, 0, 800, 0, 8.3057300e-3, 0.02471943,
     1.159004, "Đạt"},
    // Short (l0/h = 3.75 ≤ 4, η = 1), large eccentricity: ea = max(0.4/30, 1.5/600) = 0.01333 → 0.02;
    // e0 = 10/50 + 0.02 = 0.22; e = 0.22 + 0.2 − 0.04 = 0.38; x = 50/(1150·0.3) = 0.1449275 in (0.08, 0.22428];
    // Fa = N·(e − h0 + x/2)/(Rs·(h0 − a')) = 50·0.0924638/8960 = 5.159808e-4; μ = Fa/(b·h0) = 4.777600e-3.
    {"ShortLargeEccentricity", 1, 0.3, 0.4, 1.5, 0.04, 0.04, 0, 0, 50, 10, 5.159808e-4, 4.777600e-3, 1.0, "Đạt"},
    // x = 20/345 = 0.05797 ≤ 2a' = 0.08: moments about the compressed steel, e0 = 0.52,
    // e' = 0.52 − 0.2 + 0.04 = 0.36; Fa = 20·0.36/8960 = 8.035714e-4; μ = 7.440476e-3.
    {"ShortCompressionZoneWithinCover", 1, 0.3, 0.4, 1.5, 0.04, 0.04, 0, 0, 20, 10, 8.035714e-4, 7.440476e-3, 1.0,
     "Đạt"},
    // Small eccentricity: x1 = 150/345 = 0.4348 > ξR·h0; e0 = 5/150 + 0.02 = 0.0533333, e = 0.2133333,
    // N·e = 32. Equilibrium: ξ = 0.87341 (σs = (2·0.12659/0.377 − 1)·Rs = −0.3284·Rs), x = 0.31443;
    // 345·0.31443·(0.36 − 0.15721) + 28000·Fa·0.32 = 32 → Fa = 1.116324e-3, μ = 0.01033634 (the former
    // empirical depth gave 1.105791e-3).
    {"ShortSmallEccentricity", 1, 0.3, 0.4, 1.5, 0.04, 0.04, 0, 0, 150, 5, 1.1163243e-3, 0.01033634, 1.0, "Đạt"},
    // Computed area below the minimum: x ≤ 2a', e' = 0.045 − 0.16 < 0 → Fa = Amin, μ = μmin: "C.T".
    {"MinimumSteelGoverns", 1, 0.3, 0.4, 1.5, 0.04, 0.04, 0, 0, 20, 0.5, 5.4e-5, 0.0005, 1.0, "C.T"},
    // Slender, L = 4 (l0/h = 10), §6.2.2.15: φl = 1 + (Ml + Nl·y)/(M + N·y), y = h/2 − a = 0.16:
    // 1 + (5 + 4.8)/(10 + 8) = 1.544444; δe = 0.22/0.4 = 0.55 (δe,min = 0.285); Is = 2·Fa·h0/h·0.16²;
    // iterated to Ncr = 548.603, η = 1.100280; large eccentricity: Fa = 50·(η·0.22 + 0.16 − 0.36 +
    // 0.0724638)/8960 = 6.390926e-4, μ = 5.917524e-3.
    {"SlenderLargeEccentricity", 1, 0.3, 0.4, 4.0, 0.04, 0.04, 30, 5, 50, 10, 6.3909258e-4, 5.917524e-3, 1.100280,
     "Đạt"},
    // The mirror image (M and Ml negative) gives the same steel.
    {"SlenderNegativeMoment", 1, 0.3, 0.4, 4.0, 0.04, 0.04, 30, -5, 50, -10, 6.3909258e-4, 5.917524e-3, 1.100280,
     "Đạt"},
    // Long-term moment of the other sign: φl = 1 + (−5 + 4.8)/18 = 0.989 → taken as 1 (the long-term part
    // never stiffens the column): Ncr = 701.426, η = 1.076755, Fa = 6.102109e-4, μ = 5.650101e-3.
    {"LongTermMomentOfOtherSign", 1, 0.3, 0.4, 4.0, 0.04, 0.04, 30, -5, 50, 10, 6.1021089e-4, 5.650101e-3, 1.076755,
     "Đạt"},
    // A mostly long-term axial force: φl = 1 + (0.5 + 45·0.16)/18 = 1.427778 (not 1 + Ml/M = 1.05):
    // Ncr = 571.155, η = 1.095941, Fa = 6.337652e-4, μ = 5.868196e-3.
    {"LongTermAxialForceRaisesPhiL", 1, 0.3, 0.4, 4.0, 0.04, 0.04, 45, 0.5, 50, 10, 6.3376518e-4, 5.868196e-3, 1.095941,
     "Đạt"},
    // Small eccentricity, slender: δe = 0.0533/0.4 = 0.1333 < δe,min = 0.285, so δe = 0.285;
    // φl = 1 + (2 + 16)/(5 + 24) = 1.620690; Ncr = 916.855, η = 1.195604, e = 0.223766, N·e = 33.56483;
    // ξ = 0.85121, x = 0.30644: Fa = 1.306222e-3, μ = 0.01209464.
    {"SlenderSmallEccentricityUsesDeltaEMin", 1, 0.3, 0.4, 4.0, 0.04, 0.04, 100, 2, 150, 5, 1.3062216e-3, 0.01209464,
     1.195604, "Đạt"},
    // 0.3 × 0.3, a = 0.04, short, N = 150, M = 13.5: e0 = 0.09 + 0.02 = 0.11, e = 0.22, N·e = 33;
    // ξ = 0.77518 (σs = +0.1927·Rs), x = 0.20155: 345·0.20155·(0.26 − 0.10077) + 28000·Fa·0.22 = 33 →
    // Fa = 3.559808e-3, μ = 0.04563857.
    {"SmallEccentricitySquareSection", 1, 0.3, 0.3, 1.2, 0.04, 0.04, 0, 0, 150, 13.5, 3.5598084e-3, 0.04563857, 1.0,
     "Đạt"},
    // Near the boundary of the two cases: N = 80, M = 2, x1 = 0.23188 > ξR·h0 = 0.16198; e = 0.155, N·e = 12.4;
    // ξ = 0.83186, x = 0.21628: Fa = 1.734859e-4, μ = 2.224178e-3. The former empirical depth (raised to
    // ξR·h0) gave 1.414736e-4, 18 % less than the equilibrium needs.
    {"SmallEccentricityNearTheBoundary", 1, 0.3, 0.3, 1.2, 0.04, 0.04, 0, 0, 80, 2, 1.7348585e-4, 2.224178e-3, 1.0,
     "Đạt"},
    // N above the critical force: b = h = 0.3, L = 12 (l0/h = 40): Ncr = 41.06 < N = 150 → "P/H", areas 0.
    {"NAboveCriticalForceFails", 1, 0.3, 0.3, 12.0, 0.04, 0.04, 0, 0, 150, 5, 0.0, 0.0, 0.0, "P/H"},
    // N = 0 gives the minimum areas, ratios μmin and "C.T"; η is not written (stays at the caller's −1).
    {"ZeroAxialForce", 1, 0.3, 0.4, 4.0, 0.04, 0.04, 0, 0, 0, 10, 5.4e-5, 0.0005, -1.0, "C.T"},
    // ψ = 0 likewise.
    {"ZeroLengthFactor", 0, 0.3, 0.4, 4.0, 0.04, 0.04, 0, 0, 50, 10, 5.4e-5, 0.0005, -1.0, "C.T"},
};

// TCVN 5574-91, grade 200 / AII: Rn = 900, Ra = R'a = 28000, Ea = 2.1e7, Eb = 2.4e6, α0 = 0.62; same sections.
// η always magnified: S = 0.11/(0.1 + e0/h) + 0.1, Kdh = 1 + (Mdh + Ndh·h/2)/(M + N·h/2) ≥ 1,
// Nth = 6.4·(Ea·Ja + S·Eb·J/Kdh)/l0², Ja = 2·Fa·h0/h·(h/2 − a)²; e'0 = h/25, at least 0.02. Small
// eccentricity by the same equilibrium as above with α0 for ξR (the old code says nothing of σa; SNiP
// 2.03.01-84* §3.20). Axially loaded members also satisfy N ≤ φ·(Rn·(F − Fa,t) + R'a·Fa,t), φ by l0/b.
const CompressionCase kCompressionCases5574[] = {
    // Axial, λ = 10: the φ rule takes Fa = (200/0.98 − 900·0.09)/(2·(28000 − 900)) = 2.270879e-3; with e'0 =
    // 0.02, S = 0.11/0.1667 + 0.1 = 0.76, Nth = 1949.74, η = 1.114303, e = 0.142286, ξ = 0.94124, x = 0.25414:
    // the equilibrium needs Fa = 2.775251e-3 (μ = 0.03426236), which governs.
    {"AxialGeneralMethodGoverns", 1, 0.3, 0.3, 3.0, 0.03, 0.03, 0, 0, 200, 0, 2.7752510e-3, 0.03426236, 1.114303,
     "Đạt"},
    // 0.4 × 0.4, a = 0.03, L = 8 (λ = 20, φ = 0.81): Fa = (200/0.81 − 144)/(2·27100) = 1.898775e-3 (μ =
    // Fa/(0.4·0.37) = 0.01282956) governs; the equilibrium with η = 1.485757 needs 1.617868e-3.
    {"AxialBucklingRuleGoverns", 1, 0.4, 0.4, 8.0, 0.03, 0.03, 0, 0, 200, 0, 1.8987745e-3, 0.01282956, 1.485757, "Đạt"},
    // Short column still magnified: L = 1.5, S = 0.11/0.65 + 0.1 = 0.2692308, Kdh = 1; converged
    // Nth = 4706.43, η = 1.010738; x = 50/270 = 0.1851852 ≤ α0·h0: Fa = 50·(e − 0.36 + x/2)/8960 =
    // 6.414895e-4, μ = 5.939718e-3.
    {"ShortColumnIsMagnified", 1, 0.3, 0.4, 1.5, 0.04, 0.04, 0, 0, 50, 10, 6.4148951e-4, 5.939718e-3, 1.010738, "Đạt"},
    // Slender, Kdh = 1 + (5 + 6)/(10 + 10) = 1.55: Nth = 556.875, η = 1.098644, Fa = 7.494097e-4,
    // μ = 6.938979e-3.
    {"SlenderLargeEccentricity", 1, 0.3, 0.4, 4.0, 0.04, 0.04, 30, 5, 50, 10, 7.4940969e-4, 6.938979e-3, 1.098644,
     "Đạt"},
    // Small eccentricity, x1 = 150/270 > α0·h0: Nth = 1226.45, η = 1.139347, e = 0.220765; ξ = 0.86999,
    // x = 0.31320: Fa = 1.776169e-3, μ = 0.01644601 (the former empirical depth gave 1.781725e-3).
    {"SlenderSmallEccentricity", 1, 0.3, 0.4, 4.0, 0.04, 0.04, 100, 2, 150, 5, 1.7761694e-3, 0.01644601, 1.139347,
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
    EXPECT_NEAR(Muy1, c.muy, kCompressionRatioTolerance);
    EXPECT_NEAR(Muy2, c.muy, kCompressionRatioTolerance);
    EXPECT_NEAR(Eta, c.eta, kCompressionEtaTolerance);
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

std::string compressionCaseName(const ::testing::TestParamInfo<CompressionCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Tcvn356, Compression356Cases, ::testing::ValuesIn(kCompressionCases356), compressionCaseName);
INSTANTIATE_TEST_SUITE_P(Tcvn5574, Compression5574Cases, ::testing::ValuesIn(kCompressionCases5574),
                         compressionCaseName);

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

// Concrete stronger than the steel (not a real material) makes the axial iteration of TCVN 5574-91,
// Fa ← (N/φ − Rn·(F − 2Fa))/(2R'a), grow without limit (factor Rn/R'a = 2 per pass): after its bound the
// section is reported failed, areas 0. (Ra = 1000, Rn = 2000, N/φ = 500/0.98 = 510.2 > Rn·b·h = 180.)
TEST(CompressionIteration, AxialIterationThatDoesNotSettleFails) {
    double Fa1 = -1, Fa2 = -1, Muy1 = -1, Muy2 = -1, Eta = -1;
    std::string remark;
    ThepCotCNNenDX5574(1000, 2.1e7, 2000, 90, 2.7e6, 0.62, 1, 0.3, 0.3, 3, 0.03, 0.03, 0, 0, 500, 0, 0.0005, 0.05, Fa1,
                       Fa2, Muy1, Muy2, Eta, remark);
    EXPECT_EQ(remark, "P/H");
    EXPECT_EQ(Fa1, 0.0);
    EXPECT_EQ(Fa2, 0.0);
}

} // namespace

namespace {

// Materials of the two codes as in the tables above.
struct Code {
    const char* name;
    bool is356;
    double Rb, Eb, xiR; // T/m², T/m², ξR or α0
};
constexpr Code kTcvn356{"TCVN 356-2005", true, 1150, 2.7e6, 0.623};
constexpr Code kTcvn5574{"TCVN 5574-91", false, 900, 2.4e6, 0.62};

struct Column {
    double b, h, L, a; // m
    double Nl, N;      // T
};

struct Result {
    double Fa, eta;
    std::string remark;
};

Result design(const Code& code, const Column& c, double M) {
    double Fa1 = -1, Fa2 = -1, Muy1 = -1, Muy2 = -1, Eta = -1;
    std::string remark;
    if (code.is356)
        ThepCotCNNenDX356(28000, 2.1e7, code.Rb, 90, code.Eb, code.xiR, 1, c.b, c.h, c.L, c.a, c.a, c.Nl, 0, c.N, M,
                          0.0005, 0.05, Fa1, Fa2, Muy1, Muy2, Eta, remark);
    else
        ThepCotCNNenDX5574(28000, 2.1e7, code.Rb, 75, code.Eb, code.xiR, 1, c.b, c.h, c.L, c.a, c.a, c.Nl, 0, c.N, M,
                           0.0005, 0.05, Fa1, Fa2, Muy1, Muy2, Eta, remark);
    EXPECT_EQ(Fa1, Fa2);
    return {Fa1, Eta, remark};
}

// Results are reported to 0.01 cm².
constexpr double kReportedArea = 1e-6; // m²

const Column kColumns[] = {
    {0.3, 0.3, 3.0, 0.03, 0, 200},   // axial load far above the concrete's share
    {0.3, 0.4, 4.0, 0.04, 100, 150}, // mostly long-term load
    {0.6, 0.6, 6.0, 0.04, 800, 800}, // the accidental-eccentricity table governs (356)
    {0.4, 0.4, 8.0, 0.03, 0, 200},   // the buckling rule governs (5574)
    {0.3, 0.3, 4.5, 0.04, 60, 60},   // minimum steel
};

// The area is continuous in M: a moment of a thousandth of a percent of N·h gives the area of M = 0 to the
// reported precision (the moment-free member is designed with the accidental eccentricity, as the
// eccentric one is), and it never decreases as |M| grows with N fixed, up to where the section fails.
TEST(CompressionContinuity, AreaFollowsTheMomentFromZero) {
    for (const Code& code : {kTcvn356, kTcvn5574}) {
        for (const Column& c : kColumns) {
            const Result zero = design(code, c, 0.0);
            ASSERT_NE(zero.remark, "P/H") << code.name << " N = " << c.N;
            for (const double sign : {1.0, -1.0}) {
                const Result tiny = design(code, c, sign * 1e-5 * c.N * c.h);
                EXPECT_NEAR(tiny.Fa, zero.Fa, kReportedArea) << code.name << " N = " << c.N;
            }
            double previous = zero.Fa;
            for (int i = 1; i <= 300; ++i) {
                const double M = i * 1e-3 * c.N * c.h;
                const Result r = design(code, c, M);
                if (r.remark == "P/H")
                    break;
                EXPECT_GE(r.Fa, previous - 1e-12) << code.name << " N = " << c.N << " M = " << M;
                previous = r.Fa;
            }
        }
    }
}

// Capacity of the returned section by the code's equilibrium, computed here independently of the routine:
// the compressed depth x from the axial equilibrium N = Rb·b·x + Rsc·Fa − σs(x)·Fa (σs of the far steel,
// Rs while ξ ≤ ξR, then (2·(1 − ξ)/(1 − ξR) − 1)·Rs down to −Rsc; x ≤ h), found by bisection; then the
// moment about the far steel Rb·b·x·(h0 − x/2) + Rsc·Fa·(h0 − a'). Negative infinity when N exceeds the
// section.
double carriedMoment(const Code& code, double N, double Fa, double b, double h, double a) {
    const double Rs = 28000, h0 = h - a;
    const auto sigma = [&](double x) {
        const double xi = x / h0;
        if (xi <= code.xiR)
            return Rs;
        return std::max((2.0 * (1.0 - xi) / (1.0 - code.xiR) - 1.0) * Rs, -Rs);
    };
    const auto excess = [&](double x) { return code.Rb * b * x + Rs * Fa - sigma(x) * Fa - N; };
    if (excess(h) < 0.0)
        return -std::numeric_limits<double>::infinity();
    double lo = 0.0, hi = h;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (excess(mid) >= 0.0 ? hi : lo) = mid;
    }
    const double x = hi;
    return code.Rb * b * x * (h0 - x / 2.0) + Rs * Fa * (h0 - a);
}

struct CapacityCase {
    const char* name;
    const Code* code;
    double b, h, L, a, Nl, N, M;
};

// Sections whose compressed depth passes 2·a', each designed by the equilibrium (large or small
// eccentricity); η and the accidental eccentricity (TCVN 356-2005 §4.2.12, TCVN 5574-91 e'0 = h/25, at least
// 2 cm) as the routine reports and applies them.
const CapacityCase kCapacityCases[] = {
    {"Axial356", &kTcvn356, 0.3, 0.3, 3.0, 0.03, 0, 200, 0},
    {"SmallEccentricity356", &kTcvn356, 0.3, 0.4, 1.5, 0.04, 0, 150, 5},
    {"SmallEccentricitySquare356", &kTcvn356, 0.3, 0.3, 1.2, 0.04, 0, 150, 13.5},
    {"NearTheBoundary356", &kTcvn356, 0.3, 0.3, 1.2, 0.04, 0, 80, 2},
    {"SlenderSmallEccentricity356", &kTcvn356, 0.3, 0.4, 4.0, 0.04, 100, 150, 5},
    {"LargeEccentricity356", &kTcvn356, 0.3, 0.4, 1.5, 0.04, 0, 50, 10},
    {"FullyCompressed356", &kTcvn356, 0.3, 0.3, 1.2, 0.04, 0, 260, 1},
    {"Axial5574", &kTcvn5574, 0.3, 0.3, 3.0, 0.03, 0, 200, 0},
    {"SlenderSmallEccentricity5574", &kTcvn5574, 0.3, 0.4, 4.0, 0.04, 100, 150, 5},
    {"SmallEccentricitySquare5574", &kTcvn5574, 0.3, 0.3, 1.2, 0.04, 0, 150, 13.5},
    {"LargeEccentricity5574", &kTcvn5574, 0.3, 0.4, 4.0, 0.04, 30, 50, 10},
};

class CompressionCapacity : public ::testing::TestWithParam<CapacityCase> {};

void PrintTo(const CapacityCase& c, std::ostream* os) {
    *os << c.name;
}

// The returned section carries N·e, and 0.01 % less steel would not: the area is what the equilibrium needs.
TEST_P(CompressionCapacity, ReturnedSectionCarriesTheForcesByEquilibrium) {
    const CapacityCase& c = GetParam();
    const Result r = design(*c.code, {c.b, c.h, c.L, c.a, c.Nl, c.N}, c.M);
    ASSERT_TRUE(r.remark == "Đạt" || r.remark == "X") << r.remark; // "X": above μmax, still designed
    double ea = c.code->is356 ? std::max(c.h / 30.0, c.L / 600.0) : c.h / 25.0;
    ea = std::max(ea, 0.02);
    const double e = r.eta * (std::fabs(c.M) / c.N + ea) + c.h / 2.0 - c.a;
    EXPECT_GE(carriedMoment(*c.code, c.N, r.Fa, c.b, c.h, c.a), c.N * e * (1.0 - 1e-9));
    EXPECT_LT(carriedMoment(*c.code, c.N, r.Fa * (1.0 - 1e-4), c.b, c.h, c.a), c.N * e);
}

std::string capacityName(const ::testing::TestParamInfo<CapacityCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(BothCodes, CompressionCapacity, ::testing::ValuesIn(kCapacityCases), capacityName);

} // namespace

namespace {

using kp::design::formula::CompressionCode;
using kp::design::formula::CompressionInput;
using kp::design::formula::compressionPlane;

constexpr double kMuMin = 0.0005, kMuMax = 0.05; // fractions, as the run passes them
constexpr double kRs = 28000, kEs = 2.1e7;       // T/m²

// Results of the routine of either code with ψ = 1 and both covers a; Ml signed as M.
Result designWithLongTermMoment(const Code& code, const Column& c, double Ml, double M) {
    double Fa1 = -1, Fa2 = -1, Muy1 = -1, Muy2 = -1, Eta = -1;
    std::string remark;
    if (code.is356)
        ThepCotCNNenDX356(kRs, kEs, code.Rb, 90, code.Eb, code.xiR, 1, c.b, c.h, c.L, c.a, c.a, c.Nl, Ml, c.N, M,
                          kMuMin, kMuMax, Fa1, Fa2, Muy1, Muy2, Eta, remark);
    else
        ThepCotCNNenDX5574(kRs, kEs, code.Rb, 75, code.Eb, code.xiR, 1, c.b, c.h, c.L, c.a, c.a, c.Nl, Ml, c.N, M,
                           kMuMin, kMuMax, Fa1, Fa2, Muy1, Muy2, Eta, remark);
    EXPECT_EQ(Fa1, Fa2);
    return {Fa1, Eta, remark};
}

// One plane of a column: b across it, h in it; M ≥ 0 and Ml ≥ 0 about the axis normal to the plane.
struct Plane {
    const Code* code;
    double b, h, L, a; // m
    double Nl, Ml, N, M;
};

// The eccentricity with its accidental part, m: TCVN 356-2005 §4.2.12 ea = max(h/30, L/600), TCVN 5574-91
// e'0 = h/25, at least 2 cm in both (the routines' convention).
double designEccentricity(const Plane& p) {
    const double ea = p.code->is356 ? std::max(p.h / 30.0, p.L / 600.0) : p.h / 25.0;
    return p.M / p.N + std::max(ea, 0.02);
}

// Critical force (T) of the plane with the area Fa of each face (ψ = 1, so l0 = L), by the code's formula:
//   TCVN 356-2005 §6.2.2.15: Ncr = 6.4·Eb/l0²·[I/φl·(0.11/(0.1 + δe) + 0.1) + (Es/Eb)·Is], φl = 1 + M1l/M1
//   (moments about the far steel, 1 … 2), δe = e0/h ≥ 0.5 − 0.01·l0/h − 0.01·Rb (MPa); infinite (no
//   buckling) for l0/h ≤ 4;
//   TCVN 5574-91: Nth = 6.4·[Ea·Ja + S·Eb·J/Kdh]/l0², S = 0.11/(0.1 + e0/h) + 0.1 (0.84 below e0 = 0.05·h,
//   0.122 above 5·h), Kdh = 1 + (Mdh + Ndh·h/2)/(M + N·h/2) ≥ 1;
// with I = b·h³/12 and the steel's Is = 2·μ·b·h0·(h/2 − a)², μ = Fa/(b·h).
double criticalForce(const Plane& p, double Fa) {
    const double l0 = p.L, e0 = designEccentricity(p);
    const double I = p.b * p.h * p.h * p.h / 12.0;
    const double Is = 2.0 * Fa / (p.b * p.h) * p.b * (p.h - p.a) * (p.h / 2.0 - p.a) * (p.h / 2.0 - p.a);
    const double Eb = p.code->Eb;
    if (p.code->is356) {
        if (l0 / p.h <= 4.0)
            return std::numeric_limits<double>::infinity();
        const double y = p.h / 2.0 - p.a;
        const double phiL = std::clamp(1.0 + (p.Ml + p.Nl * y) / (p.M + p.N * y), 1.0, 2.0);
        const double deltaE = std::max(e0 / p.h, 0.5 - 0.01 * l0 / p.h - 0.01 * p.code->Rb / 100.0);
        return 6.4 * Eb / (l0 * l0) * (I / phiL * (0.11 / (0.1 + deltaE) + 0.1) + kEs / Eb * Is);
    }
    const double S = e0 < 0.05 * p.h ? 0.84 : e0 > 5.0 * p.h ? 0.122 : 0.11 / (0.1 + e0 / p.h) + 0.1;
    const double Kdh = std::max(1.0 + (p.Ml + p.Nl * p.h / 2.0) / (p.M + p.N * p.h / 2.0), 1.0);
    return 6.4 * (kEs * Is + S / Kdh * Eb * I) / (l0 * l0);
}

// True when the area Fa of each face holds the plane: N below the critical force, and the section's moment
// about the far steel (by the equilibrium, carriedMoment above) at least N·(η·e0 + h/2 − a), η = 1/(1 −
// N/Ncr) with Fa itself.
bool holds(const Plane& p, double Fa) {
    const double Ncr = criticalForce(p, Fa);
    if (!(p.N < Ncr))
        return false;
    const double eta = 1.0 / (1.0 - p.N / Ncr);
    const double e = eta * designEccentricity(p) + p.h / 2.0 - p.a;
    return carriedMoment(*p.code, p.N, Fa, p.b, p.h, p.a) >= p.N * e * (1.0 - 1e-9);
}

CompressionInput planeInput(const Plane& p) {
    return {p.code->is356 ? CompressionCode::Tcvn356 : CompressionCode::Tcvn5574,
            kRs,
            kEs,
            p.code->Rb,
            p.code->Eb,
            p.code->xiR,
            1,
            p.b,
            p.h,
            p.L,
            p.a,
            p.a,
            p.Nl,
            p.Ml,
            p.N,
            p.M,
            kMuMin,
            kMuMax};
}

// Slender columns that the fixed-point iteration of η failed although a design exists. 0.2 × 0.4, L = 7.2
// (l0/h = 18), N = Nl = 50.9, M = Ml = 0.99 (TCVN 356-2005): ea = 0.02, e0 = 0.03945, φl = 2, δe = δe,min =
// 0.205, Ncr = 81.89 T + 119467·Fa; with Fa = 0.3779 cm², Ncr = 86.40, η = 2.4334, η·e0 = 0.09601, large
// eccentricity (x = 0.2213 ≤ ξR·h0 = 0.2243): Fa = 50.9·(0.25601 − 0.36 + 0.11065)/8960 = 0.3785 cm²,
// which closes the loop. The iteration bounced between two values above η ≈ 2.4 and gave "P/H" here,
// while M = 0.5 and 1.5 were designed.
TEST(ColumnAmplification, SlenderColumnWithLargeAmplificationIsDesigned) {
    const Plane strong{&kTcvn356, 0.2, 0.4, 7.2, 0.04, 50.9, 0.99, 50.9, 0.99};
    const std::optional<kp::design::formula::CompressionPlane> plane =
        compressionPlane(planeInput(strong), kMuMin * strong.b * (strong.h - strong.a));
    ASSERT_TRUE(plane);
    EXPECT_NEAR(plane->Fa, 0.376e-4, 0.01 * 0.376e-4);
    EXPECT_NEAR(plane->eta, 2.4334, 1e-3);
    EXPECT_TRUE(holds(strong, plane->Fa));
    EXPECT_FALSE(holds(strong, plane->Fa * (1.0 - 1e-4)));

    // The routine designs the column. At l0/b = 36 its weak axis governs: N = Nl = 50.9 with e0 = ea = 0.02
    // on the 0.4 × 0.2 section needs far more steel, the least area that holds that plane.
    const Plane weak{&kTcvn356, 0.4, 0.2, 7.2, 0.04, 50.9, 0.0, 50.9, 0.0};
    for (const double M : {0.5, 0.99, 1.5}) {
        const Result r = designWithLongTermMoment(kTcvn356, {0.2, 0.4, 7.2, 0.04, 50.9, 50.9}, M, M);
        EXPECT_EQ(r.remark, "Đạt") << M;
        EXPECT_TRUE(holds(weak, r.Fa)) << M;
        EXPECT_FALSE(holds(weak, r.Fa * (1.0 - 1e-4))) << M;
    }
}

struct FormerFailureCase {
    const char* name;
    const Code* code;
    Column column;
    double Fa; // m², one face
};

void PrintTo(const FormerFailureCase& c, std::ostream* os) {
    *os << c.name;
}

// Columns whose critical force with the least steel is below N, and that more steel makes stable: the
// iteration, which started from μmin, stopped at once with "P/H".
const FormerFailureCase kFormerFailures[] = {
    // 0.4 × 0.4, a = 0.04, L = 7.2, N = 199.5, Nl = 159.6, M = 0 (TCVN 356-2005). §6.2.2.16: l0/h = 18,
    // Nl/N = 0.8: φb = 0.77 − 0.6·0.08 = 0.722, φsb = 0.80 − 0.6·0.03 = 0.782; Rb·A = 184; αs < 0.5, so
    // (0.722 + 2·0.06·S/184)·(184 + S) = 199.5 → S = 74.82, Fa = S/(2·Rs) = 13.36 cm². The general method
    // with η solved (η = 2.394) needs 13.45 cm²: 13.4 within 1 %.
    {"AccidentalEccentricity356", &kTcvn356, {0.4, 0.4, 7.2, 0.04, 159.6, 199.5}, 13.4e-4},
    // 0.3 × 0.3, a = 0.04, L = 6 (l0/b = 20), N = Nl = 120 (TCVN 5574-91): the φ rule (φ = 0.81) needs
    // (120/0.81 − 81)/(2·27100) = 12.39 cm²; the general method with e0 = 0.02 and η solved (η = 2.117)
    // needs 15.07 cm², the least area that holds the plane (checked below).
    {"BucklingRule5574", &kTcvn5574, {0.3, 0.3, 6.0, 0.04, 120, 120}, 15.07e-4},
};

class ColumnFormerFailures : public ::testing::TestWithParam<FormerFailureCase> {};

TEST_P(ColumnFormerFailures, AreDesigned) {
    const FormerFailureCase& c = GetParam();
    const Result r = designWithLongTermMoment(*c.code, c.column, 0.0, 0.0);
    EXPECT_EQ(r.remark, "Đạt");
    EXPECT_NEAR(r.Fa, c.Fa, 0.01 * c.Fa);
    const Column& k = c.column;
    const Plane plane{c.code, k.b, k.h, k.L, k.a, k.Nl, 0.0, k.N, 0.0};
    EXPECT_TRUE(holds(plane, r.Fa));
    EXPECT_FALSE(holds(plane, kMuMin * k.b * (k.h - k.a))); // the least steel does not
}

std::string formerFailureName(const ::testing::TestParamInfo<FormerFailureCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(BothCodes, ColumnFormerFailures, ::testing::ValuesIn(kFormerFailures), formerFailureName);

struct ScanColumn {
    const char* name;
    const Code* code;
    double b, h, a, Nl, N; // m, T
};

void PrintTo(const ScanColumn& c, std::ostream* os) {
    *os << c.name;
}

const ScanColumn kScanColumns[] = {
    {"Narrow356", &kTcvn356, 0.2, 0.4, 0.04, 50.9, 50.9},
    {"LongTerm356", &kTcvn356, 0.3, 0.3, 0.04, 80, 80},
    {"Narrow5574", &kTcvn5574, 0.2, 0.4, 0.04, 50.9, 50.9},
    {"LongTerm5574", &kTcvn5574, 0.3, 0.3, 0.04, 120, 120},
};

class ColumnFailureScan : public ::testing::TestWithParam<ScanColumn> {};

// L from 4 to 10 m and M from 0.2 to 10 T·m in steps of 1 %, Ml = M·Nl/N. A harder neighbour (M or L 1 %
// larger) of a failed column fails too, and a column fails only where N reaches the critical force even
// with the steel of μmax, in the plane of M or, for b < h, about the weak axis with e0 = ea.
TEST_P(ColumnFailureScan, FailsOnlyWhereTheSteelOfMuMaxCannotHoldIt) {
    const ScanColumn& c = GetParam();
    std::vector<double> lengths, moments;
    for (double L = 4.0; L <= 10.0; L *= 1.01)
        lengths.push_back(L);
    for (double M = 0.2; M <= 10.0; M *= 1.01)
        moments.push_back(M);
    const double share = c.Nl / c.N;
    std::vector<std::vector<bool>> failed(lengths.size(), std::vector<bool>(moments.size()));
    for (std::size_t i = 0; i < lengths.size(); ++i)
        for (std::size_t j = 0; j < moments.size(); ++j) {
            const double L = lengths[i], M = moments[j];
            const Result r = designWithLongTermMoment(*c.code, {c.b, c.h, L, c.a, c.Nl, c.N}, share * M, M);
            failed[i][j] = r.remark == "P/H";
            if (!failed[i][j])
                continue;
            const Plane strong{c.code, c.b, c.h, L, c.a, c.Nl, share * M, c.N, M};
            const Plane weak{c.code, c.h, c.b, L, c.a, c.Nl, 0.0, c.N, 0.0};
            const bool strongUnstable = !(c.N < criticalForce(strong, kMuMax * c.b * (c.h - c.a)));
            const bool weakUnstable = c.b < c.h && !(c.N < criticalForce(weak, kMuMax * c.h * (c.b - c.a)));
            EXPECT_TRUE(strongUnstable || weakUnstable) << "L = " << L << " M = " << M;
        }
    for (std::size_t i = 0; i < lengths.size(); ++i)
        for (std::size_t j = 0; j < moments.size(); ++j) {
            if (!failed[i][j])
                continue;
            if (j + 1 < moments.size()) {
                EXPECT_TRUE(failed[i][j + 1]) << "L = " << lengths[i] << " M = " << moments[j + 1];
            }
            if (i + 1 < lengths.size()) {
                EXPECT_TRUE(failed[i + 1][j]) << "L = " << lengths[i + 1] << " M = " << moments[j];
            }
        }
}

std::string scanName(const ::testing::TestParamInfo<ScanColumn>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(BothCodes, ColumnFailureScan, ::testing::ValuesIn(kScanColumns), scanName);

struct SweepCase {
    const char* name;
    const Code* code;
    double b, h, a, Nl, Ml, N, M; // m, T, T·m
};

void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.name;
}

// Columns around l0/b = 20 (ψ = 1, b the smaller side). Up to 20 the code's rule for members with only the
// accidental eccentricity (§6.2.2.16) applied to the weak axis and then was dropped: 0.3 × 0.5 with N = Nl
// = 138 had 6.34 cm² at L = 6.00 and 0.69 cm² at 6.01; with N = Nl = 150, M = Ml = 3, 8.49 at 6.00 and
// 4.31 at 6.05. The square column is one where that rule governs at l0/h = 20.
const SweepCase kSweeps[] = {
    {"NarrowAxial356", &kTcvn356, 0.3, 0.5, 0.04, 138, 0, 138, 0},
    {"NarrowWithMoment356", &kTcvn356, 0.3, 0.5, 0.04, 150, 3, 150, 3},
    {"SquareAccidentalRuleGoverns356", &kTcvn356, 0.4, 0.4, 0.04, 159.6, 0, 199.5, 0},
    {"NarrowAxial5574", &kTcvn5574, 0.3, 0.5, 0.04, 138, 0, 138, 0},
    {"NarrowWithMoment5574", &kTcvn5574, 0.3, 0.5, 0.04, 150, 3, 150, 3},
};

class ColumnLengthSweep : public ::testing::TestWithParam<SweepCase> {};

// Bisection precision of the routine's area, m², with room for rounding.
constexpr double kSearchPrecision = 1e-12;

// From l0/b = 15 to 25 in steps of 1/40 of b the column is designed, holds its weak axis with e0 = ea, and
// its area never falls; across l0/b = 20 it is continuous.
TEST_P(ColumnLengthSweep, AreaNeverFallsAsTheColumnGetsLonger) {
    const SweepCase& c = GetParam();
    const auto design = [&](double L) {
        return designWithLongTermMoment(*c.code, {c.b, c.h, L, c.a, c.Nl, c.N}, c.Ml, c.M);
    };
    double previous = 0.0;
    for (int i = 0; i <= 400; ++i) {
        const double L = c.b * (15.0 + i / 40.0);
        const Result r = design(L);
        ASSERT_NE(r.remark, "P/H") << "L = " << L;
        EXPECT_GE(r.Fa, previous - kSearchPrecision) << "L = " << L;
        previous = r.Fa;
        if (c.b < c.h) {
            const Plane weak{c.code, c.h, c.b, L, c.a, c.Nl, 0.0, c.N, 0.0};
            EXPECT_TRUE(holds(weak, r.Fa)) << "L = " << L;
        }
    }
    const double L20 = 20.0 * c.b;
    EXPECT_NEAR(design(L20 * (1.0 + 1e-9)).Fa, design(L20 * (1.0 - 1e-9)).Fa, 10.0 * kSearchPrecision);
}

std::string sweepName(const ::testing::TestParamInfo<SweepCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(BothCodes, ColumnLengthSweep, ::testing::ValuesIn(kSweeps), sweepName);

} // namespace
