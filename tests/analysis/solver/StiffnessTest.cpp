/*
 * Checks the stiffness of a single member from its geometry up to the product of its matrix with a
 * displacement. Two end points and an orientation give the length and the direction cosines, a
 * type number and a list of sizes give the section properties, and both feed the 12 x 12 local
 * matrix and its turn into global axes. Expected values come from closed formulas, from rigid-body
 * motions that must cause no force, and from a plain full product compared bit by bit.
 */
#include "analysis/solver/Stiffness.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using namespace kp::solver;

namespace {
constexpr double kCosineTolerance = 1e-12;
constexpr double kPropertyTolerance = 1e-12; // m^2, m^4
// Relative: multiplied by the largest entry of the matrix under test, since stiffness entries are
// far from 1.
constexpr double kStiffnessRelTolerance = 1e-12;

struct AxesCase {
    const char* name;
    Vec3 start, end;
    double beta; // degrees
    // Row 0 is the direction from start to end, rows 1 and 2 the other two local axes, all in
    // global X, Y, Z; row 2 is row 0 x row 1.
    Mat3 expected;
};

// Beta turns rows 1 and 2 about row 0: at 90 degrees the new row 1 is the old row 2 and the new
// row 2 is minus the old row 1. Along X, (0, 0, 1) and (0, -1, 0) thus become (0, -1, 0) and (0,
// 0, -1). 450 degrees must give the same, being 360 + 90.
const AxesCase kAxesCases[] = {
    {"HorizontalAlongX", {0, 0, 0}, {5, 0, 0}, 0, {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}}},
    {"HorizontalAlongY", {0, 0, 0}, {0, 4, 0}, 0, {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}}},
    {"VerticalUp", {1, 1, 0}, {1, 1, 3}, 0, {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}},
    {"VerticalDown", {1, 1, 3}, {1, 1, 0}, 0, {{{0, 0, -1}, {1, 0, 0}, {0, -1, 0}}}},
    {"AlongXRotated90", {0, 0, 0}, {5, 0, 0}, 90, {{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}},
    {"VerticalRotated90", {0, 0, 0}, {0, 0, 3}, 90, {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}},
    {"AlongXRotatedFullTurnPlus90", {0, 0, 0}, {5, 0, 0}, 450, {{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}},
};

class LocalAxesTest : public ::testing::TestWithParam<AxesCase> {};

} // namespace

TEST_P(LocalAxesTest, MatchesExpectedCosines) {
    const AxesCase& c = GetParam();
    LocalAxes axes;
    ElementOrientation o;
    o.Beta[0] = c.beta;
    ASSERT_TRUE(TinhCosinChiPhuong(c.start, c.end, o, axes));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(axes.MaTranCosin[i][j], c.expected[i][j], kCosineTolerance) << "row " << i << " col " << j;
}

INSTANTIATE_TEST_SUITE_P(Elements, LocalAxesTest, ::testing::ValuesIn(kAxesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With both ends at one point there is no direction to normalise, so the call must return false.
TEST(LocalAxes, ZeroLengthIsRejected) {
    LocalAxes axes;
    EXPECT_FALSE(TinhCosinChiPhuong({1, 2, 3}, {1, 2, 3}, ElementOrientation{}, axes));
}

TEST(LocalAxes, ReferencePointMode) {
    LocalAxes axes;
    ElementOrientation o;
    // In this mode Beta holds a point's coordinates instead of an angle. Row 1 must turn towards
    // the point, here +Y; with a zero angle it would be +Z, so the two modes cannot be confused.
    o.Mabtdp = 1;
    o.Beta = {2, 5, 0}; // reference point beside the element along +Y
    ASSERT_TRUE(TinhCosinChiPhuong({0, 0, 0}, {4, 0, 0}, o, axes));
    EXPECT_NEAR(axes.MaTranCosin[1][1], 1.0, kCosineTolerance);
    EXPECT_NEAR(axes.MaTranCosin[2][2], 1.0, kCosineTolerance);
}

// The coefficient depends on the ratio of the sides, shorter side first: 0.2 by 0.4 is ratio 2. At
// ratio 12 it is the thin-strip limit of 1/3.
TEST(SectionProperties, TorsionCoefficientTable) {
    EXPECT_NEAR(HeSoXoan(1, 1), 0.141, 1e-12);
    EXPECT_NEAR(HeSoXoan(0.2, 0.4), 0.229, 1e-12);
    EXPECT_NEAR(HeSoXoan(1, 1.5), 0.196, 1e-12);
    EXPECT_NEAR(HeSoXoan(1, 3), 0.263, 1e-12);
    EXPECT_NEAR(HeSoXoan(1, 6), 0.299, 1e-12);
    EXPECT_NEAR(HeSoXoan(1, 12), 1.0 / 3.0, 1e-12);
}

TEST(SectionProperties, Rectangle) {
    SectionProperties s;
    // Sizes count from index 1. I2 takes the cube of the second size: 0.2 x 0.4^3 / 12 = 0.001067.
    ASSERT_TRUE(DacTrungTietDien(1, {0, 0.2, 0.4}, s));
    EXPECT_NEAR(s.A, 0.08, kPropertyTolerance);
    EXPECT_NEAR(s.I2, 0.2 * std::pow(0.4, 3) / 12, kPropertyTolerance);
    EXPECT_NEAR(s.I3, 0.4 * std::pow(0.2, 3) / 12, kPropertyTolerance);
    EXPECT_NEAR(s.J, 0.229 * 0.4 * std::pow(0.2, 3), kPropertyTolerance);
}

// Each size has to be checked by itself, because two negative sizes multiply to a positive area.
TEST(SectionProperties, SizesThatAreNotPositiveAreRefused) {
    SectionProperties s;
    EXPECT_FALSE(DacTrungTietDien(1, {0, -0.2, -0.4}, s)); // positive area, negative sizes
    EXPECT_FALSE(DacTrungTietDien(1, {0, 0.0, 0.4}, s));
    EXPECT_FALSE(DacTrungTietDien(1, {0, 0.2, -0.4}, s));
    EXPECT_FALSE(DacTrungTietDien(5, {0, -0.6, 0}, s)); // positive area, negative diameter
    EXPECT_FALSE(DacTrungTietDien(5, {0, 0.6, 0.6}, s)); // no wall
    EXPECT_FALSE(DacTrungTietDien(5, {0, 0.6, -0.1}, s));
    EXPECT_TRUE(DacTrungTietDien(5, {0, 0.6, 0.4}, s)); // hollow
}

TEST(SectionProperties, RoundBoxISectionAndGeneral) {
    SectionProperties s;
    ASSERT_TRUE(DacTrungTietDien(5, {0, 0.6, 0}, s));
    EXPECT_NEAR(s.J, M_PI * std::pow(0.6, 4) / 32, kPropertyTolerance);
    EXPECT_NEAR(s.I2, s.J / 2, kPropertyTolerance);
    // Box 0.4 x 0.6 with 0.05 walls everywhere.
    ASSERT_TRUE(DacTrungTietDien(4, {0, 0.4, 0.3, 0.05, 0.6}, s));
    // The hollow is 0.3 wide and 0.6 - 2 x 0.05 = 0.5 high, so the area is 0.24 - 0.15 = 0.09.
    EXPECT_NEAR(s.A, 0.4 * 0.6 - 0.3 * 0.5, kPropertyTolerance);
    const double m = 0.55 * 0.35; // area enclosed by the wall centre lines
    // Bredt's formula for a closed thin wall: four times the enclosed area squared, over the sum
    // of wall length divided by thickness, here 2 x (11 + 7) = 36.
    EXPECT_NEAR(s.J, 4 * m * m / (2 * (0.55 / 0.05 + 0.35 / 0.05)), kPropertyTolerance);
    // Symmetric I: web 0.01 x 0.3 between two 0.2 x 0.02 flanges (height 0.34).
    ASSERT_TRUE(DacTrungTietDien(3, {0, 0.01, 0.34, 0.2, 0.2, 0.02, 0.02}, s));
    EXPECT_NEAR(s.A, 0.01 * 0.3 + 2 * 0.2 * 0.02, kPropertyTolerance);
    // The full 0.2 x 0.34 rectangle less the gaps beside the web, together 0.2 - 0.01 = 0.19 wide
    // and 0.3 high.
    EXPECT_NEAR(s.I2, (0.2 * std::pow(0.34, 3) - 0.19 * std::pow(0.3, 3)) / 12, kPropertyTolerance);
    EXPECT_FALSE(DacTrungTietDien(3, {0, 0.01, 0.03, 0.2, 0.2, 0.02, 0.02}, s)); // negative web height
    ASSERT_TRUE(DacTrungTietDien(6, {0, 0.1, 0.08, 0.07, 0.004, 0.002, 0.003, 0, 0}, s));
    // A general section's values are taken as given, hence the exact comparison. I3 comes before
    // I2 in the list.
    EXPECT_EQ(s.I2, 0.003);
    EXPECT_EQ(s.I3, 0.002);
    EXPECT_FALSE(DacTrungTietDien(9, {0, 0.2, 0.4}, s));
}

TEST(ElementStiffness, SymmetricWithRigidBodyNullSpace) {
    SectionProperties s;
    ASSERT_TRUE(DacTrungTietDien(1, {0, 0.3, 0.5}, s));
    LocalAxes axes;
    const Vec3 a{1, 2, 0.5}, b{4, -1, 3.5};
    ASSERT_TRUE(TinhCosinChiPhuong(a, b, ElementOrientation{0, {30, 0, 0}}, axes));
    const Mat12 k = localStiffness(2.65e6, 1.1e6, s, axes.L);
    const Mat12 g = globalStiffness(k, axes.MaTranCosin);
    double scale = 0;
    for (auto& r : g)
        for (double v : r)
            scale = std::max(scale, std::fabs(v));
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            EXPECT_NEAR(g[i][j], g[j][i], kStiffnessRelTolerance * scale);
    // Rigid translation along X and rigid rotation about Z through the start node give no forces.
    std::array<double, 12> tx{}, rz{};
    // Each node has three displacements, then three rotations: 0 to 5 at the start, 6 to 11 at the
    // end.
    tx[0] = tx[6] = 1;
    rz[5] = rz[11] = 1;
    // A unit turn about Z moves the end by (-dy, dx): with dx = 3 and dy = -3 that is (3, 3).
    rz[6] = -(b[1] - a[1]);
    rz[7] = b[0] - a[0];
    for (int i = 0; i < 12; ++i) {
        double f1 = 0, f2 = 0;
        for (int j = 0; j < 12; ++j) {
            f1 += g[i][j] * tx[j];
            f2 += g[i][j] * rz[j];
        }
        // Large terms cancel in these sums, so the tolerance is wider than for symmetry.
        EXPECT_NEAR(f1, 0, 1e-9 * scale);
        EXPECT_NEAR(f2, 0, 1e-9 * scale);
    }
}

TEST(ElementStiffness, LocalEntries) {
    SectionProperties s{0.08, 0, 0, 0, 0, 0.2 * 0.064 / 12, 0.4 * 0.008 / 12, 0.0007};
    const double E = 2e6, G = 8e5, L = 3;
    const Mat12 k = localStiffness(E, G, s, L);
    EXPECT_DOUBLE_EQ(k[0][0], E * s.A / L);
    EXPECT_DOUBLE_EQ(k[1][1], 12 * E * s.I2 / (L * L * L));
    EXPECT_DOUBLE_EQ(k[1][5], 6 * E * s.I2 / (L * L));
    // I2 goes with deflection along local axis 2 and I3 with axis 3. The sign is opposite to
    // k[1][5] because a positive turn about axis 2 carries axis 1 towards minus axis 3.
    EXPECT_DOUBLE_EQ(k[2][4], -6 * E * s.I3 / (L * L));
    EXPECT_DOUBLE_EQ(k[4][10], 2 * E * s.I3 / L);
    EXPECT_DOUBLE_EQ(k[3][9], -G * s.J / L);
}

// (k T) u worked out from the entries of k's form alone gives the bits of the full products k T and
// (k T) u: members along the axes (cosines of exactly 0 and -1) and skew ones, sections with a zero inertia
// or torsion constant (zeros of k within its form), displacements with exact and negative zeros, over many
// magnitudes, and displacements or cosines that are not finite (where a zero of k makes a NaN).
TEST(ElementStiffness, TransformedProductFromTheFormOfKIsBitForBitTheFullOne) {
    // Comparing with == would take 0.0 and -0.0 as equal and a NaN as different from itself.
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    // The reference adds all twelve terms in column order, zeros of k included: the order fixes
    // the rounding, and zero times infinity must still yield NaN.
    const auto full = [](const Mat12& k, const Mat3& c, const std::array<double, 12>& u) {
        const Mat12 kt = timesTransformation(k, c);
        std::array<double, 12> out{};
        for (int i = 0; i < 12; ++i) {
            double v = 0;
            for (int j = 0; j < 12; ++j)
                v += kt[i][j] * u[j];
            out[i] = v;
        }
        return out;
    };
    struct Member {
        const char* name;
        Vec3 start, end;
        double beta; // degrees
        SectionProperties section;
    };
    const SectionProperties rectangle{0.15, 0, 0, 0, 0, 0.3 * 0.125 / 12, 0.5 * 0.027 / 12, 0.0028};
    const Member members[] = {
        {"beam along X", {0, 0, 0}, {6, 0, 0}, 0, rectangle},
        {"beam along -Y turned", {0, 6, 3.3}, {0, 0, 3.3}, 90, rectangle},
        {"column down", {1, 1, 3.3}, {1, 1, 0}, 0, rectangle},
        {"skew", {1, 2, 0.5}, {4, -1, 3.5}, 30, rectangle},
        {"skew, no torsion", {0.3, -2, 1}, {-4, 1.7, 2.2}, 17, {0.15, 0, 0, 0, 0, 0.0031, 0.0011, 0}},
        {"truss-like", {0, 0, 0}, {3, 4, 0}, 0, {0.01, 0, 0, 0, 0, 0, 0, 0}},
    };
    // The fixed seed lets a failing case be repeated.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-12, 2);
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        LocalAxes axes;
        ASSERT_TRUE(TinhCosinChiPhuong(m.start, m.end, ElementOrientation{0, {m.beta, 0, 0}}, axes));
        const double E = 2.65e6, G = 1.1e6;
        const Mat12 k = localStiffness(E, G, m.section, axes.L);
        std::vector<std::array<double, 12>> displacements;
        for (int n = 0; n < 200; ++n) {
            std::array<double, 12> u{};
            for (double& v : u) {
                // Two kinds in six are zeros, one of each sign; the rest spread over powers of ten
                // from -12 to 2.
                const int kind = static_cast<int>(random() % 6);
                v = kind == 0 ? 0.0 : kind == 1 ? -0.0 : mantissa(random) * std::pow(10.0, exponent(random));
            }
            displacements.push_back(u);
        }
        for (double odd : {inf, -inf, nan}) {
            std::array<double, 12> u{};
            // The other eleven entries stay zero, so a non-finite result can come only from this
            // one.
            u[static_cast<std::size_t>(random() % 12)] = odd;
            displacements.push_back(u);
        }
        for (const std::array<double, 12>& u : displacements) {
            const std::array<double, 12> expected = full(k, axes.MaTranCosin, u),
                                         got = transformedStiffnessTimes(E, G, m.section, axes.L, axes.MaTranCosin, u);
            for (int i = 0; i < 12; ++i)
                ASSERT_EQ(bits(got[i]), bits(expected[i])) << "row " << i;
        }
        Mat3 odd = axes.MaTranCosin;
        // Spoils one component of local axis 2 in a copy, while the length and k stay finite.
        odd[1][2] = nan;
        const std::array<double, 12> u{1e-3, -2e-4, 0, 0, 3e-5, -0.0, 4e-3, 0, -1e-4, 2e-5, 0, 1e-6};
        const std::array<double, 12> expected = full(k, odd, u),
                                     got = transformedStiffnessTimes(E, G, m.section, axes.L, odd, u);
        for (int i = 0; i < 12; ++i)
            ASSERT_EQ(bits(got[i]), bits(expected[i])) << "row " << i << ", a NaN cosine";
    }
}
