// The manager's combination generator: the stages and factors over the worked example, dynamic wind,
// several dead-load cases, the largest result, the kinds that take no part, the factor texts; and the
// texts written as the design run reads them.

#include "analysis/design/Combination.h"
#include "app/input/loads/ToHopTuDong.h"

#include <gtest/gtest.h>

namespace kp::input {
namespace {

using Entries = std::vector<std::pair<std::string, double>>;

// Runs the generator and reduces each group to its name and factor pairs. Element 0 is skipped, as
// it holds no combination, so index 0 of the result is group 1. The stored count `stht` must agree
// with the real length of `dstai`.
std::vector<Entries> run(const std::vector<KtentaiPre>& cases, bool reversed = false) {
    std::vector<KnhomtaiPre> groups;
    bool ok = false;
    TaoToHopTuDong(cases, reversed, groups, ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(groups.empty());
    std::vector<Entries> out;
    for (std::size_t i = 1; i < groups.size(); ++i) {
        Entries e;
        EXPECT_EQ(groups[i].stht, static_cast<int>(groups[i].dstai.size()));
        for (const KdstaithPre& d : groups[i].dstai) e.emplace_back(d.tht, d.hsth);
        out.push_back(e);
    }
    return out;
}

// Each row is a name, a kind and four factors. The expected groups show how the factors are
// picked: H1 enters with 1 beside dead load, 0.9 beside wind and 0.8 beside E. The dead load keeps
// 1 in each group although its later factors are 0.9.
const std::vector<KtentaiPre> WorkedExample = {
    {"TT", "TT", 1, 0.9, 0.9, 0.9},  {"H1", "HT1", 1, 0.9, 0.8, 0.8}, {"H2", "HT2", 1, 0.9, 0.8, 0.8},
    {"WX", "GX+", 1, 0.9, 0, 0},     {"WXN", "GX-", 1, 0.9, 0, 0},    {"E", "DDX", 0, 0, 1, 1},
};

// Two live loads give four choices (none, H1, both, H2), and each is combined with no lateral
// load, WX, WXN, E and E reversed: 4 x 5 = 20 groups.
TEST(Generator, WorkedExampleGivesTwentyGroups) {
    const std::vector<Entries> expected = {
        {{"TT", 1}},
        {{"TT", 1}, {"H1", 1}},
        {{"TT", 1}, {"H1", 1}, {"H2", 1}},
        {{"TT", 1}, {"H2", 1}},
        {{"TT", 1}, {"H2", 0.9}, {"WX", 0.9}},
        {{"TT", 1}, {"H1", 0.9}, {"H2", 0.9}, {"WX", 0.9}},
        {{"TT", 1}, {"H1", 0.9}, {"WX", 0.9}},
        {{"TT", 1}, {"WX", 1}},
        {{"TT", 1}, {"H2", 0.9}, {"WXN", 0.9}},
        {{"TT", 1}, {"H1", 0.9}, {"H2", 0.9}, {"WXN", 0.9}},
        {{"TT", 1}, {"H1", 0.9}, {"WXN", 0.9}},
        {{"TT", 1}, {"WXN", 1}},
        {{"TT", 1}, {"H2", 0.8}, {"E", 1}},
        {{"TT", 1}, {"H1", 0.8}, {"H2", 0.8}, {"E", 1}},
        {{"TT", 1}, {"H1", 0.8}, {"E", 1}},
        {{"TT", 1}, {"E", 1}},
        {{"TT", 1}, {"H2", 0.8}, {"E", -1}},
        {{"TT", 1}, {"H1", 0.8}, {"H2", 0.8}, {"E", -1}},
        {{"TT", 1}, {"H1", 0.8}, {"E", -1}},
        {{"TT", 1}, {"E", -1}},
    };
    // The whole lists are compared, so the order of groups and of the entries inside them is fixed
    // too. The factors are compared exactly, without a tolerance.
    EXPECT_EQ(run(WorkedExample), expected);
}

// A dynamic case enters one group twice, with 1 and with -1, so a single group carries both signs.
// The last group, D without WX, must appear although no GX- case exists.
TEST(Generator, DynamicWindWithoutANegativeStaticCaseStillMakesItsPairs) {
    const std::vector<Entries> expected = {
        {{"TT", 1}},
        {{"TT", 1}, {"WX", 1}, {"D", 1}, {"D", -1}},
        {{"TT", 1}, {"D", 1}, {"D", -1}},
    };
    EXPECT_EQ(run({{"TT", "TT", 1, 0.9, 0.9, 0.9}, {"WX", "GX+", 1, 0.9, 0, 0}, {"D", "GDX", 1, 0.9, 0, 0}}),
              expected);
    // A Y dynamic case never joins the X groups.
    EXPECT_EQ(run({{"TT", "TT", 1, 0.9, 0.9, 0.9}, {"D", "GDY", 1, 0.9, 0, 0}}),
              (std::vector<Entries>{{{"TT", 1}}, {{"TT", 1}, {"D", 1}, {"D", -1}}}));
}

TEST(Generator, EveryDeadLoadCaseKeepsItsFirstFactor) {
    const auto groups = run({{"T1", "TT", 1, 0.9, 0.9, 0.9},
                             {"T2", "TT", 1, 0.9, 0.9, 0.9},
                             {"H", "HT1", 1, 0.9, 0.8, 0.8},
                             {"W", "GX+", 1, 0.9, 0, 0}});
    // This is an assertion because `groups[2]` is read next. The four groups are dead loads alone,
    // with H, with H and W, and with W.
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[2], (Entries{{"T1", 1}, {"T2", 1}, {"H", 0.9}, {"W", 0.9}}));
    // Both dead loads lead each group at factor 1, even where H and W fall to 0.9.
    for (const Entries& g : groups) {
        EXPECT_EQ(g[0], (std::pair<std::string, double>{"T1", 1}));
        EXPECT_EQ(g[1], (std::pair<std::string, double>{"T2", 1}));
    }
}

// Four live-load choices times nine lateral states (none, four static winds, two earthquakes in
// both signs) give 36.
TEST(Generator, NineKindsGiveThirtySixGroupsAndOtherKindsNone) {
    std::vector<KtentaiPre> cases;
    for (const char* k : {"TT", "HT1", "HT2", "GX+", "GX-", "GY+", "GY-", "DDX", "DDY"})
        cases.push_back({std::string("C") + k, k, 1, 0.9, 0.8, 0.8});
    EXPECT_EQ(run(cases).size(), 36u);
    // The three added cases must leave the count at 36: KTH is not a generated kind, kinds are
    // matched with case so "tt" is no dead load, and GDX adds no group when GX+ and GX- are both
    // there.
    cases.push_back({"K", "KTH", 1, 1, 1, 1});
    cases.push_back({"small", "tt", 1, 1, 1, 1});
    cases.push_back({"GD", "GDX", 1, 0.9, 0, 0});
    const auto groups = run(cases);
    EXPECT_EQ(groups.size(), 36u);
    for (const Entries& g : groups)
        for (const auto& [name, f] : g) EXPECT_TRUE(name != "K" && name != "small") << name;
}

// Without a TT case nothing can be combined, yet the call still succeeds. Element 0 is present
// even then, so a caller can start at index 1 without a special case.
TEST(Generator, NoDeadLoadGivesOnlyTheEmptyElement) {
    std::vector<KnhomtaiPre> groups;
    bool ok = false;
    TaoToHopTuDong({{"H", "HT1", 1, 1, 1, 1}}, false, groups, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(groups.size(), 1u);
}

TEST(Generator, CombinationsAreNamedAndWrittenWithTheirFactors) {
    // The default element stands in for index 0, which yields no combination. The group pushed
    // after it is therefore numbered 1 and named THTD1.
    std::vector<KnhomtaiPre> groups(1);
    KnhomtaiPre g;
    g.dstai = {{"tt", 0, 0, 0, 0, 1.0}, {"Gió", 0, 0, 0, 0, 0.9}, {"X", 0, 0, 0, 0, 1.125}, {"E", 0, 0, 0, 0, -1}};
    g.stht = 4;
    groups.push_back(g);
    const auto combos = toHopTuNhom(groups);
    ASSERT_EQ(combos.size(), 1u);
    EXPECT_EQ(combos[0].Tentohop, "THTD1");
    EXPECT_TRUE(combos[0].Chon);
    EXPECT_FALSE(combos[0].HienThi);
    EXPECT_FALSE(combos[0].TuDong);
    // Factors get at least two decimals and more when the value needs them: 0.9 becomes 0.90 while
    // 1.125 keeps three. A negative factor keeps the " + " joint and carries its own sign.
    EXPECT_EQ(combos[0].Thanhphan, "1.00 [tt] + 0.90 [Gió] + 1.125 [X] + -1.00 [E]");
}

// A round trip: the groups are written as text, the design run's parser reads the text, and the
// terms must equal the groups they came from. A change to the writer or to the parser alone shows
// up here.
TEST(Generator, TheDesignRunReadsEveryFactorWritten) {
    std::vector<KnhomtaiPre> groups;
    bool ok = false;
    TaoToHopTuDong(WorkedExample, false, groups, ok);
    std::vector<kp::solver::Ktentai> runCases;
    // Cases are numbered from 1 in list order, which is why a parsed `tht` is lowered by 1 before
    // it indexes `WorkedExample`.
    for (std::size_t i = 0; i < WorkedExample.size(); ++i)
        runCases.push_back({WorkedExample[i].TenTai, static_cast<int>(i + 1), 0, 0, 0, 0, 0});
    const auto combos = toHopTuNhom(groups);
    ASSERT_EQ(combos.size(), 20u);
    for (std::size_t i = 0; i < combos.size(); ++i) {
        const auto parsed = kp::design::parseCombinationText(combos[i].Tentohop, combos[i].Thanhphan, runCases);
        ASSERT_TRUE(parsed.ok) << parsed.message;
        // Combination i comes from group i + 1, because element 0 gives no combination.
        const KnhomtaiPre& g = groups[i + 1];
        ASSERT_EQ(parsed.terms.size(), g.dstai.size());
        for (std::size_t k = 0; k < g.dstai.size(); ++k) {
            EXPECT_EQ(WorkedExample[static_cast<std::size_t>(parsed.terms[k].tht - 1)].TenTai, g.dstai[k].tht);
            EXPECT_DOUBLE_EQ(parsed.terms[k].hsth, g.dstai[k].hsth);
        }
    }
}

} // namespace
} // namespace kp::input
