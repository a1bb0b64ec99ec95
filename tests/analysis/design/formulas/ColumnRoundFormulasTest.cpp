// Round columns in compression against hand calculations (circular sections with bars on a circle:
// SNiP 2.03.01-84* §3.22; η by TCVN 356-2005 §6.2.2.15 or by Nth of TCVN 5574-91). Units: T, m, T/m²; m².
#include "analysis/design/TzkFormulas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kRoundAreaTolerance = 1e-9;      // m², results of the stepped area search
constexpr double kAxialIterationTolerance = 5e-8; // m², the axial iteration stops at a relative change of 1e-4
constexpr double kRoundRatioTolerance = 1e-6;     // fraction
constexpr double kRoundEtaTolerance = 1e-6;       // dimensionless

struct RoundCase {
    const char* name;
    // inputs (ψ = 1, R = 0.2, a = 0.04)
    double L;            // m
    double Nl, Ml, N, M; // T, T·m
    // expected
    double Fa, Muy, Eta;
    const char* remark;
    double areaTolerance; // m²
};

void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << c.name;
}

// R = 0.2, a = 0.04: bars on r = 0.16, Ac = π·0.16² = 0.08042477; A = π·0.2² = 0.1256637; Amin = μmin·Ac =
// 4.021239e-5 (μmin = 0.0005); Amax = 0.035·Ac; step = (Amax − Amin)/100 = 2.774655e-5 (0.000345 of Ac);
// ea = max(2R/25, 0.02) = 0.02.
// Eccentric compression: the capacity 0.67·Rb·A·R·sin³(πξ)/π + Rs·Fa·r·(sin(πξ)/π + φs) ≥ N·e0·η is tried
// from Amin upwards in steps; the result is one step above the first adequate area.
const RoundCase kRoundCases356[] = {
    // No moment: the accidental eccentricity alone (TCVN 356-2005 §4.2.12, here max(D/25, L/600, 0.02) =
    // 0.02), as for any moment. L = 3: Ncr = 2.5·2.7e6·(π·0.2⁴/4)·(0.42 + 0.004)/(0.4 + 0.03)/9 = 929.5,
    // η = 1.274225, N·e0·η = 5.096902; N > 0.77·Rb·A + 0.645·Rs·Fa, φs = 0: first adequate after 113 steps
    // (ξ = 0.7583986, capacity 5.125686); result Amin + 114 steps = 3.203319e-3, μ = 0.03983 > 0.035: "X".
    // (The former buckling table gave 2.116537e-3 while a moment of 1e-6 T·m gave 3.20e-3.)
    {"AxialSlender", 3.0, 0, 0, 200, 0, 3.203319e-3, 0.03983, 1.274225, "X", kRoundAreaTolerance},
    // L = 2.8, l0/R = 14 > 7: η = 1.230726, N·e0·η = 4.922904; result Amin + 113 steps = 3.175572e-3.
    {"AxialShort", 2.8, 0, 0, 200, 0, 3.175572e-3, 0.039485, 1.230726, "X", kRoundAreaTolerance},
    // L = 14: Ncr ≈ 43 T < N = 100: "P.H" (formerly φ = 0.4 of the other code's table).
    {"AxialVerySlenderFails", 14.0, 0, 0, 100, 0, 0.0, 1.0, 0.0, "P.H", kRoundAreaTolerance},
    // Small axial force: Amin carries N·e0·η = 100·0.02·1.120580 = 2.241159 (capacity 5.419295); one step above.
    {"AxialMinimum", 3.0, 0, 0, 100, 0, 6.795893e-5, 0.000845, 1.120580, "Đạt", kRoundAreaTolerance},
    // L = 3, l0/R = 15 > 7: e0 = 0.05 + 0.02 = 0.07; Ncr = 2.5·2.7e6·(π·0.2⁴/4)·(0.42 + 0.014)/(0.4 + 0.105)/9 =
    // 809.9710, η = 1.140851, N·e0·η = 7.985956. First adequate after 37 steps (Fa = 1.066835e-3:
    // N ≤ 0.77·Rb·A + 0.645·Rs·Fa, ξ = 0.5538550, φs = 0.1254147, capacity 8.002735);
    // result Amin + 38 steps = 1.094581e-3, μ = 0.0005 + 38·0.000345 = 0.01361.
    {"EccentricSlender", 3.0, 50, 3, 100, 5, 1.094581e-3, 0.01361, 1.140851, "Đạt", kRoundAreaTolerance},
    // L = 1.2 (l0/R = 6 ≤ 7, η = 1): N·e0 = 7; first adequate after 23 steps (ξ = 0.5675632, capacity 7.035880);
    // result Amin + 24 steps = 7.061295e-4, μ = 0.00878.
    {"EccentricShort", 1.2, 50, 3, 100, 5, 7.061295e-4, 0.00878, 1.0, "Đạt", kRoundAreaTolerance},
    // N = 200, M = 1: e0 = 0.025, N·e0 = 5; N > 0.77·Rb·A + 0.645·Rs·Fa, so φs = 0 and
    // ξ = (Rb·A·sin(2πξ)/(2π) + N)/(Rs·Fa + Rb·A): first adequate after 112 steps (ξ = 0.7610329,
    // capacity 5.019064); result Amin + 113 steps = 3.175572e-3, μ = 0.039485 > 0.035: "X".
    {"EccentricLargeAxialForce", 1.2, 100, 1, 200, 1, 3.175572e-3, 0.039485, 1.0, "X", kRoundAreaTolerance},
    // Small forces: Amin is adequate at once (capacity 1.869914 ≥ 0.3); one step above gives μ = 0.000845.
    {"MinimumAdequateReportsOneStepAbove", 1.2, 0, 0, 10, 0.1, 6.795893e-5, 0.000845, 1.0, "Đạt", kRoundAreaTolerance},
    // L = 12: Ncr = 2.5·2.7e6·1.256637e-3·(0.42 + 0.2·0.05333)/(0.4 + 1.5·0.05333)/144 = 52.85 < N = 150: "P.H".
    {"NAboveCriticalForceFails", 12.0, 0, 0, 150, 5, 0.0, 1.0, 0.0, "P.H", kRoundAreaTolerance},
    // N = 0: Fa = Amin, μ = μmin, "C.T"; η not written (the caller's −1 stays).
    {"ZeroAxialForce", 3.0, 0, 0, 0, 5, 4.021239e-5, 0.0005, -1.0, "C.T", kRoundAreaTolerance},
};

// TCVN 5574-91: Rn = 900, Eb = 2.4e6; S = 0.1 + 0.11/(0.1 + e0/(2R)) = 0.1 + 0.11/0.275 = 0.5;
// Kdh = 1 + (Mdh + Ndh·R)/(M + N·R) = 1 + (3 + 10)/(5 + 20) = 1.52;
// Nth = 6.4·[Ea·μmin·π·r⁴ + (S/Kdh)·Eb·π·R⁴/4]/l0², η = 1/(1 − N/Nth), no slenderness threshold.
const RoundCase kRoundCases5574[] = {
    // L = 3: Nth = 6.4·(2.1e7·0.0005·π·0.16⁴ + 0.3289474·2.4e6·1.256637e-3)/9 = 720.8534, η = 1.161069,
    // N·e0·η = 8.127480; first adequate after 72 steps; result Amin + 73 steps = 2.065710e-3, μ = 0.025685.
    {"EccentricSlender", 3.0, 50, 3, 100, 5, 2.065710e-3, 0.025685, 1.161069, "Đạt", kRoundAreaTolerance},
    // L = 1.2 is still magnified: Nth = 4505.334, η = 1.022700; result Amin + 60 steps = 1.705005e-3,
    // μ = 0.0212.
    {"EccentricShortIsMagnified", 1.2, 50, 3, 100, 5, 1.705005e-3, 0.0212, 1.022700, "Đạt", kRoundAreaTolerance},
    // Axial, L = 3: the buckling rule (λ = 7.5, φ = 0.9933333) takes Fa = (201.3423 − 113.0973)/27100 =
    // 3.256271e-3; with e'0 = 0.02 (not below 0.1·R: S = 0.1 + 0.11/(0.1 + 0.05) = 0.8333, Kdh = 1)
    // η = 1.123694, N·e0·η = 4.494778, and the section needs Amin + 149 steps = 4.174448e-3, which governs:
    // μ = 0.051905 > 0.035: "X".
    {"AxialGeneralMethodGoverns", 3.0, 0, 0, 200, 0, 4.174448e-3, 0.051905, 1.123694, "X", kRoundAreaTolerance},
    // N = 120, L = 8 (λ = 20, φ = 0.77 − 0.09/3.5 = 0.7442857): Fa = (161.2284 − 113.0973)/27100 = 1.776054e-3
    // (μ = 0.02208342) governs; with e'0 (η = 1.885610) Amin + 50 steps = 1.427540e-3 would do.
    {"AxialBucklingRuleGoverns", 8.0, 0, 0, 120, 0, 1.776054e-3, 0.02208342, 1.885610, "Đạt", kAxialIterationTolerance},
};

class Round356Cases : public ::testing::TestWithParam<RoundCase> {};
class Round5574Cases : public ::testing::TestWithParam<RoundCase> {};

void expectCase(const RoundCase& c, double Fa, double Muy, double Eta, const std::string& remark) {
    EXPECT_NEAR(Fa, c.Fa, c.areaTolerance);
    EXPECT_NEAR(Muy, c.Muy, kRoundRatioTolerance);
    EXPECT_NEAR(Eta, c.Eta, kRoundEtaTolerance);
    EXPECT_EQ(remark, c.remark);
}

TEST_P(Round356Cases, MatchesHandCalculation) {
    const RoundCase& c = GetParam();
    double Fa = -1, Muy = -1, Eta = -1;
    std::string remark = "unset";
    ThepCotTron356(28000, 2.1e7, 1150, 90, 2.7e6, 1.0, 0.2, c.L, 0.04, c.Nl, c.Ml, c.N, c.M, 0.0005, 0.05, Fa, Muy, Eta,
                   remark);
    expectCase(c, Fa, Muy, Eta, remark);
}

TEST_P(Round5574Cases, MatchesHandCalculation) {
    const RoundCase& c = GetParam();
    double Fa = -1, Muy = -1, Eta = -1;
    std::string remark = "unset";
    ThepCotTron5574(28000, 2.1e7, 900, 75, 2.4e6, 1.0, 0.2, c.L, 0.04, c.Nl, c.Ml, c.N, c.M, 0.0005, 0.05, Fa, Muy, Eta,
                    remark);
    expectCase(c, Fa, Muy, Eta, remark);
}

std::string roundCaseName(const ::testing::TestParamInfo<RoundCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Tcvn356, Round356Cases, ::testing::ValuesIn(kRoundCases356), roundCaseName);
INSTANTIATE_TEST_SUITE_P(Tcvn5574, Round5574Cases, ::testing::ValuesIn(kRoundCases5574), roundCaseName);

// A cover at or beyond the radius: area 0, ratio 1, "P.H".
TEST(RoundGeometry, CoverBeyondRadiusFails) {
    double Fa = -1, Muy = -1, Eta = -1;
    std::string remark;
    ThepCotTron356(28000, 2.1e7, 1150, 90, 2.7e6, 1.0, 0.2, 3.0, 0.25, 0, 0, 100, 5, 0.0005, 0.05, Fa, Muy, Eta,
                   remark);
    EXPECT_EQ(remark, "P.H");
    EXPECT_EQ(Fa, 0.0);
    EXPECT_EQ(Muy, 1.0);
}

} // namespace

namespace {

// Concrete stronger than the steel (not a real material): the axial iteration of TCVN 5574-91,
// Fa ← (N/φ − Rb·(A − Fa))/Rs, grows by Rb/Rs = 2 per pass and never settles; after its bound the section is
// reported failed. TCVN 356-2005 has no such iteration: its area search passes the whole section and fails.
TEST(RoundIteration, AxialIterationThatDoesNotSettleFails) {
    double Fa = -1, Muy = -1, Eta = -1;
    std::string remark;
    ThepCotTron5574(1000, 2.1e7, 2000, 90, 2.7e6, 1.0, 0.2, 3.0, 0.04, 0, 0, 500, 0, 0.0005, 0.05, Fa, Muy, Eta,
                    remark);
    EXPECT_EQ(remark, "P.H");
    EXPECT_EQ(Fa, 0.0);
    ThepCotTron356(1000, 2.1e7, 2000, 90, 2.7e6, 1.0, 0.2, 3.0, 0.04, 0, 0, 500, 0, 0.0005, 0.05, Fa, Muy, Eta, remark);
    EXPECT_EQ(remark, "P.H");
    EXPECT_EQ(Fa, 0.0);
}

} // namespace

namespace {

// The area is continuous in M and never decreases as M grows (to the step of the area search): a member
// without moment is designed with the accidental eccentricity as every other (both codes; for
// TCVN 5574-91 its buckling rule is a floor at every moment).
TEST(RoundContinuity, AreaFollowsTheMomentFromZero) {
    struct Member {
        double L, N;
    };
    for (const bool is356 : {true, false}) {
        for (const Member m : {Member{3.0, 200}, Member{8.0, 120}, Member{3.0, 100}}) {
            const auto design = [&](double M) {
                double Fa = -1, Muy = -1, Eta = -1;
                std::string remark;
                if (is356)
                    ThepCotTron356(28000, 2.1e7, 1150, 90, 2.7e6, 1.0, 0.2, m.L, 0.04, 0, 0, m.N, M, 0.0005, 0.05, Fa,
                                   Muy, Eta, remark);
                else
                    ThepCotTron5574(28000, 2.1e7, 900, 75, 2.4e6, 1.0, 0.2, m.L, 0.04, 0, 0, m.N, M, 0.0005, 0.05, Fa,
                                    Muy, Eta, remark);
                return remark == "P.H" ? -1.0 : Fa;
            };
            const double zero = design(0.0);
            ASSERT_GT(zero, 0.0);
            EXPECT_DOUBLE_EQ(design(1e-5 * m.N * 0.4), zero) << is356 << " N = " << m.N;
            double previous = zero;
            for (int i = 1; i <= 100; ++i) {
                const double Fa = design(i * 0.002 * m.N * 0.4);
                if (Fa < 0.0)
                    break;
                EXPECT_GE(Fa, previous) << is356 << " N = " << m.N << " i = " << i;
                previous = Fa;
            }
        }
    }
}

} // namespace
