#include "analysis/solver/AnalysisModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace kp::solver;

// Node names and parent-member names of a model, each list in the order of DsNut and DsPhanTu.
struct LookupCase {
    std::string name;
    std::vector<int> nodeNames;
    std::vector<int> parentNames;
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

AnalysisModel modelOf(const LookupCase& c) {
    AnalysisModel m;
    m.DsNut.assign(1, TNut{});
    for (int ten : c.nodeNames) {
        TNut n;
        n.Ten = ten;
        m.DsNut.push_back(n);
    }
    m.DsPhanTu.assign(1, TPtThanh{});
    for (int tenMe : c.parentNames) {
        TPtThanh e;
        e.TenPTMe = tenMe;
        m.DsPhanTu.push_back(e);
    }
    return m;
}

// Every name of the lists, its neighbours, and names far from all of them.
std::set<int> probes(const std::vector<int>& names) {
    std::set<int> out{INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
    for (int n : names)
        for (long long d = -2; d <= 2; ++d)
            if (n + d >= INT_MIN && n + d <= INT_MAX)
                out.insert(static_cast<int>(n + d));
    return out;
}

std::vector<int> numbered(int first, int count, int step = 1) {
    std::vector<int> out;
    for (int k = 0; k < count; ++k)
        out.push_back(first + k * step);
    return out;
}

class NodeLookupTest : public ::testing::TestWithParam<LookupCase> {};

// The lookup answers every name as the scans do: the first entry of a name, -1 for a name not there.
TEST_P(NodeLookupTest, AnswersAsTheScans) {
    const AnalysisModel m = modelOf(GetParam());
    const NodeLookup lookup(m);
    for (int ten : probes(GetParam().nodeNames))
        EXPECT_EQ(lookup.TimNut(ten), TimNut(m, ten)) << "node " << ten;
    for (int tenMe : probes(GetParam().parentNames))
        EXPECT_EQ(lookup.TimPhanTuTheoMe(tenMe), TimPhanTuTheoMe(m, tenMe)) << "parent " << tenMe;
}

INSTANTIATE_TEST_SUITE_P(
    NameLists, NodeLookupTest,
    ::testing::Values(
        LookupCase{"Empty", {}, {}},
        LookupCase{"OneEach", {7}, {3}},
        LookupCase{"NumberedFromOne", numbered(1, 500), numbered(1, 900)},
        // Pieces of a cut member share its name; later nodes repeat earlier names.
        LookupCase{"RepeatedNames", {4, 2, 4, 9, 2, 2, 1}, {1, 1, 1, 2, 3, 3, 2, 1}},
        LookupCase{"NumberedFromAThousandDownward", numbered(1800, 800, -1), numbered(1000, 300)},
        LookupCase{"NegativeAndZero", {-5, 0, -3, 2, -5, 1}, {0, -1, -1, 4}},
        // Names too far apart for a table of every name between the smallest and the largest.
        LookupCase{"FarApart", {INT_MAX, 3, INT_MIN, 3, 1000000, -77}, {INT_MIN, 5, INT_MAX, 5}},
        LookupCase{"WideSteps", numbered(1, 200, 1000), numbered(-100000, 50, 4001)},
        LookupCase{"DenseWithOneFarName", [] {
                       std::vector<int> v = numbered(1, 300);
                       v.push_back(2000000000);
                       return v;
                   }(),
                   {2000000000, 1, 2, 2000000000}}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

} // namespace
