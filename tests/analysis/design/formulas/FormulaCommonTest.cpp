// Buckling factors of members with only the accidental eccentricity (TCVN 356-2005 §6.2.2.16, SNiP
// 2.03.01-84* tables 26 and 27).
#include "analysis/design/FormulaCommon.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kp::design::formula::concreteBucklingFactor356;
using kp::design::formula::steelBucklingFactor356;

constexpr double kFactorTolerance = 1e-12; // dimensionless

struct FactorRow {
    const char* name;
    double longTermShare; // Nl/N
    double phiSb[8];      // l0/h = 6, 8, … 20
    double phiB[8];
};

// φsb: where two readings of table 27 differ (Nl/N = 0.5 and 1), the lower of each pair, the value that asks
// for more steel: Nl/N = 0.5 from .92 .91 .91 .90 .88 .86 .83 .79 and .92 .92 .91 .90 .87 .84 .80 .75;
// Nl/N = 1 from .92 .91 .90 .88 .86 .83 .80 .74 and .92 .91 .90 .88 .86 .82 .77 .72. φb: table 26.
const FactorRow kRows[] = {
    {"ShortTerm",
     0.0,
     {0.93, 0.92, 0.91, 0.90, 0.89, 0.88, 0.86, 0.84},
     {0.93, 0.92, 0.91, 0.90, 0.89, 0.88, 0.86, 0.84}},
    {"HalfLongTerm",
     0.5,
     {0.92, 0.91, 0.91, 0.90, 0.87, 0.84, 0.80, 0.75},
     {0.92, 0.91, 0.90, 0.89, 0.86, 0.82, 0.77, 0.71}},
    {"LongTerm",
     1.0,
     {0.92, 0.91, 0.90, 0.88, 0.86, 0.82, 0.77, 0.72},
     {0.92, 0.91, 0.89, 0.86, 0.82, 0.76, 0.69, 0.61}},
};

class AccidentalBucklingFactors : public ::testing::TestWithParam<FactorRow> {};

void PrintTo(const FactorRow& r, std::ostream* os) {
    *os << r.name;
}

TEST_P(AccidentalBucklingFactors, MatchTheTableAtItsPoints) {
    const FactorRow& r = GetParam();
    for (int i = 0; i < 8; ++i) {
        const double lambda = 6.0 + 2.0 * i;
        EXPECT_NEAR(steelBucklingFactor356(lambda, r.longTermShare), r.phiSb[i], kFactorTolerance) << lambda;
        EXPECT_NEAR(concreteBucklingFactor356(lambda, r.longTermShare), r.phiB[i], kFactorTolerance) << lambda;
    }
    // Below l0/h = 6 the first column holds, above 20 the last.
    EXPECT_NEAR(steelBucklingFactor356(3.0, r.longTermShare), r.phiSb[0], kFactorTolerance);
    EXPECT_NEAR(steelBucklingFactor356(27.0, r.longTermShare), r.phiSb[7], kFactorTolerance);
    EXPECT_NEAR(concreteBucklingFactor356(27.0, r.longTermShare), r.phiB[7], kFactorTolerance);
}

std::string rowName(const ::testing::TestParamInfo<FactorRow>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Table, AccidentalBucklingFactors, ::testing::ValuesIn(kRows), rowName);

// Between the points both factors are linear in l0/h and in Nl/N: l0/h = 19, Nl/N = 0.75 is the mean of the
// four neighbouring points. φsb: (.80 + .75 + .77 + .72)/4 = 0.76; φb: (.77 + .71 + .69 + .61)/4 = 0.695.
TEST(AccidentalBucklingFactors, InterpolateBetweenThePoints) {
    EXPECT_NEAR(steelBucklingFactor356(19.0, 0.75), 0.76, kFactorTolerance);
    EXPECT_NEAR(concreteBucklingFactor356(19.0, 0.75), 0.695, kFactorTolerance);
    // Nl/N beyond 0 … 1 reads the nearest row.
    EXPECT_NEAR(steelBucklingFactor356(20.0, 1.5), 0.72, kFactorTolerance);
}

} // namespace
