/*
 * Checks the end actions of a fixed-ended element under a member load, and the actions the load
 * adds at stations along it, against known values and statics. Table rows become records that go
 * with a length to fixedEndForces; the results are compared with the row's numbers, then balanced
 * against loadResultant. A sweep over load positions repeats the balance without tabulated values.
 * Loads that do not fit the element must be refused and leave zeros.
 */
#include "analysis/solver/FixedEndForces.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kp::solver;

namespace {
constexpr double kClosedFormTolerance = 1e-9;       // T, T.m: closed forms
// Rounding to 5 decimals can be off by 5e-6, so the bound sits just above that.
constexpr double kTabulatedTolerance = 6e-6;   // T, T.m: values tabulated to 5 decimals
// Stays tight for tabulated rows too, since equilibrium compares computed values with each other,
// not with rounded ones.
constexpr double kEndForceEquilibrium = 1e-9;  // T, T.m

// Values left out of the braces become zero. The element number is not set here; the length is
// passed separately.
MemberLoadRecord record(int kind, std::array<double, 8> v) {
    MemberLoadRecord r;
    r.kind = static_cast<std::uint8_t>(kind);
    r.value = v;
    return r;
}

struct FefCase {
    // Ends up in the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    MemberLoadRecord load;
    double L;
    // Expected entries: index (0-based r index) and value.
    std::vector<std::pair<int, double>> expected;
    double tolerance;
};

const double q = 2.5;

// Kinds 1 and 2 hold a position and three components; kind 3 a start, an end and three
// intensities; kind 4 a start, an end and a start/end intensity pair per axis. Results 0-5 belong
// to the start and 6-11 to the end, forces before moments, and oppose the load: 1 T/m over 6 m
// gives -3 T at both ends and moments of 6 * 6 / 12 = 3 T.m.
std::vector<FefCase> fefCases() {
    return {
        {"UniformAxis2FullSpan", record(3, {0, 0, 0, 1, 0}), 6, {{1, -3}, {7, -3}, {5, -3}, {11, 3}}, kClosedFormTolerance},
        {"UniformAxis3FullSpan", record(3, {0, 6, 0, 0, 1}), 6, {{2, -3}, {8, -3}, {4, 3}, {10, -3}}, kClosedFormTolerance},
        {"PointAxis2MidSpan", record(1, {2, 0, 10, 0}), 4, {{1, -5}, {7, -5}, {5, -5}, {11, 5}}, kClosedFormTolerance},
        {"PointAtStartHasNoMoments",
         record(1, {0, 1, 2, 3}),
         4,
         {{0, -1}, {1, -2}, {2, -3}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {10, 0}, {11, 0}},
         kClosedFormTolerance},
        {"PointAtEnd", record(1, {4, 1, 2, 3}), 4, {{6, -1}, {7, -2}, {8, -3}, {5, 0}, {11, 0}}, kClosedFormTolerance},
        {"TriangleAxis2FullSpan",
         record(4, {0, 0, 0, 0, 0, q, 0, 0}),
         5,
         {{1, -0.15 * q * 5}, {7, -0.35 * q * 5}, {5, -q * 25 / 30}, {11, q * 25 / 20}},
         kClosedFormTolerance},
        {"TorqueMidSpan", record(2, {1, 6, 0, 0}), 4, {{3, -4.5}, {9, -1.5}}, kClosedFormTolerance},
        {"MomentM3AtStart", record(2, {0, 0, 0, 2}), 4, {{5, -2}, {11, 0}, {1, 0}}, kClosedFormTolerance},
        {"MomentM3MidSpan", record(2, {2, 0, 0, 4}), 4, {{1, 1.5}, {7, -1.5}, {5, 1}, {11, 1}}, kClosedFormTolerance},
        {"AxialTrianglePartial", record(4, {1, 4, 0, 1, 0, 0, 0, 0}), 6, {{0, -0.75}, {6, -0.75}}, kClosedFormTolerance},
        {"IncreasingPartial",
         record(4, {1, 4, 0, 0, 0, 1, 0, 0}),
         6,
         {{1, -0.74722}, {7, -0.75278}, {5, -1.05417}, {11, 1.07083}},
         kTabulatedTolerance},
        {"DecreasingPartial",
         record(4, {1, 4, 0, 0, 1, 0, 0, 0}),
         6,
         {{1, -1.09306}, {7, -0.40694}, {5, -1.21667}, {11, 0.65833}},
         kTabulatedTolerance},
        {"IncreasingTrapezoid",
         record(4, {1.5, 5, 0, 0, 2, 5, 0, 0}),
         6,
         {{1, -4.73979}, {7, -7.51021}, {5, -6.86085}, {11, 9.04714}},
         kTabulatedTolerance},
        {"DecreasingTrapezoid",
         record(4, {1.5, 5, 0, 0, 5, 2, 0, 0}),
         6,
         {{1, -6.15619}, {7, -6.09381}, {5, -8.30278}, {11, 8.11563}},
         kTabulatedTolerance},
        {"UniformShortPatch",
         record(3, {2, 3, 0, 1, 0}),
         6,
         {{1, -0.62269}, {7, -0.37731}, {5, -0.84028}, {11, 0.60417}},
         kTabulatedTolerance},
        {"TriangleToMidSpan",
         record(4, {0, 2.5, 0, 0, 0, 3, 0, 0}),
         5,
         {{1, -2.71875}, {7, -1.03125}, {5, -2.5}, {11, 1.40625}},
         kTabulatedTolerance},
    };
}

class FixedEndForcesTable : public ::testing::TestWithParam<FefCase> {};

// Also catches errors in entries that a table row does not list.
void expectEquilibrium(const MemberLoadRecord& load, double L, const EndForces& r) {
    std::array<double, 3> R, M;
    loadResultant(load, L, R, M);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(r[k] + r[6 + k] + R[k], 0, kEndForceEquilibrium) << "force " << k;
    // Moments about the start: end moments plus (L, 0, 0) x end forces plus the load's moment.
    EXPECT_NEAR(r[3] + r[9] + M[0], 0, kEndForceEquilibrium);
    // The lever arm turns a force along axis 3 into a negative moment about axis 2, hence the
    // minus here and the plus for axis 3.
    EXPECT_NEAR(r[4] + r[10] - L * r[8] + M[1], 0, kEndForceEquilibrium);
    EXPECT_NEAR(r[5] + r[11] + L * r[7] + M[2], 0, kEndForceEquilibrium);
}

} // namespace

TEST_P(FixedEndForcesTable, MatchesClosedForm) {
    const FefCase& c = GetParam();
    EndForces r;
    ASSERT_TRUE(fixedEndForces(c.load, c.L, r));
    for (auto [index, value] : c.expected)
        EXPECT_NEAR(r[index], value, c.tolerance) << "r" << index + 1;
    expectEquilibrium(c.load, c.L, r);
}

INSTANTIATE_TEST_SUITE_P(Loads, FixedEndForcesTable, ::testing::ValuesIn(fefCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FixedEndForces, EquilibriumForEveryKindAndPosition) {
    const double L = 7.3;
    // Covers both ends and mid-span (3.65), where off-by-one-side errors would show.
    for (double a : {0.0, 0.4, 2.0, 3.65, 6.9, 7.3}) {
        // c = a makes a patch of zero length, which must still be accepted.
        for (double c : {a, a + 0.2, 7.3}) {
            // Drops only a = 7.3 with c = 7.5.
            if (c > L)
                continue;
            const MemberLoadRecord loads[] = {
                record(1, {a, 1.5, -2.0, 0.7}),
                record(2, {a, 0.3, -1.1, 2.4}),
                record(3, {a, c, -0.8, 1.9, 0.6}),
                record(4, {a, c, 0.5, -1.0, 2.0, -3.0, -0.4, 1.2}),
            };
            for (const auto& load : loads) {
                EndForces r;
                ASSERT_TRUE(fixedEndForces(load, L, r));
                SCOPED_TRACE(testing::Message() << "kind " << int(load.kind) << " a " << a << " c " << c);
                expectEquilibrium(load, L, r);
            }
        }
    }
}

TEST(FixedEndForces, PositionOutsideElementAddsNothing) {
    // Shared by the four refused calls; the zeros are checked after the last.
    EndForces r;
    EXPECT_FALSE(fixedEndForces(record(1, {4.5, 0, 1, 0}), 4, r));
    EXPECT_FALSE(fixedEndForces(record(3, {-1, 2, 0, 1, 0}), 4, r));
    EXPECT_FALSE(fixedEndForces(record(4, {1, 5, 0, 0, 1, 1, 0, 0}), 4, r));
    // The position is valid relative to its start, but the element has zero length.
    EXPECT_FALSE(fixedEndForces(record(1, {1, 0, 1, 0}), 0, r));
    for (double v : r)
        EXPECT_EQ(v, 0.0);
}

TEST(StationForces, SimpleSpanMomentFromLoadsAndStartForces) {
    // A 6 m span under q = 1 along axis 2 with simple-support start forces: V2 = -3 at the start.
    const double L = 6;
    std::vector<double> x{0, 1.5, 3, 4.5, 6};
    StationForces s;
    // Zeroed first, so s afterwards holds this load's share alone.
    for (auto& v : s)
        v.assign(x.size(), 0.0);
    ASSERT_TRUE(addStationForces(record(3, {0, 0, 0, 1, 0}), L, x, s));
    for (std::size_t m = 0; m < x.size(); ++m) {
        // At x = 3 the load adds 3 to the force and -4.5 to the moment, giving V = 0 and M = 9 -
        // 4.5 = 4.5.
        const double V = -3 + s[1][m];
        const double M = 3 * x[m] + s[5][m]; // start force -3 along axis 2 gives M3 += -V21 x
        // Internal forces are the negation of the accumulated actions.
        EXPECT_NEAR(-V, 3 - x[m], kClosedFormTolerance);
        EXPECT_NEAR(-M, -(3 * x[m] - x[m] * x[m] / 2), kClosedFormTolerance);
    }
}

TEST(StationForces, PointLoadsReachStationsAtAndBeyondThem) {
    std::vector<double> x{0, 1, 2, 3};
    StationForces s;
    for (auto& v : s)
        v.assign(x.size(), 0.0);
    ASSERT_TRUE(addStationForces(record(1, {1, 0, 0, 2}), 3, x, s));
    EXPECT_EQ(s[2][0], 0);
    // A station exactly at the load already includes it.
    EXPECT_EQ(s[2][1], 2);
    EXPECT_NEAR(s[4][3], 2 * 2, kClosedFormTolerance); // M2 of the actions: P3 (x - a)
    ASSERT_TRUE(addStationForces(record(2, {2, 1, 0, 0}), 3, x, s));
    EXPECT_EQ(s[3][1], 0);
    EXPECT_EQ(s[3][2], 1);
}
