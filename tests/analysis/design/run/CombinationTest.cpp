// Reading of combination texts: whole signed factors, case lookup, dynamic pairs and refusals.

#include "analysis/design/Combination.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kp::design {
namespace {

// Checks that a combination text such as "1.00 [TINHTAI] + -1.00 [DATX]" turns into a list of case
// numbers, signed factors and pair flags, or is refused with a message. The tests build their load
// cases from plain names here, numbered from 1 in list order, and pass them with the text to
// parseCombinationText. Accepted texts are compared term by term in the order written. Refused
// ones must leave no terms and must name the combination. Reordering a name list therefore changes
// the case numbers the expectations rely on.
std::vector<solver::Ktentai> cases(const std::vector<std::string>& names) {
    std::vector<solver::Ktentai> out;
    for (const std::string& n : names) {
        solver::Ktentai c;
        c.Chuoitentai = n;
        // Read before push_back, so size() is still the index of this case: the first gets 1, the
        // fourth 4.
        c.tentai = static_cast<int>(out.size()) + 1;
        out.push_back(c);
    }
    return out;
}

// One parsed term: tht is the 1-based position of the case in the list given to cases(), hsth the
// factor with its sign.
struct Expected {
    int tht;
    double hsth;
    // True on both terms when one case appears with opposite factors, as +0.90 and -0.90 of case
    // 4; a lone negative factor stays false.
    bool pair;
};

struct ParseCase {
    // Serves as both the combination name and the GoogleTest case name, so it must be unique and
    // hold only letters, digits or underscores.
    const char* name;
    const char* text;
    std::vector<Expected> terms;
};

class ParseGeneratorTexts : public ::testing::TestWithParam<ParseCase> {};

// The rows the database-bound generator writes for five cases TINHTAI, HOATTAI, GIOX, GIODONGX, DATX.
TEST_P(ParseGeneratorTexts, GivesSignedFactors) {
    const auto loadCases = cases({"TINHTAI", "HOATTAI", "GIOX", "GIODONGX", "DATX"});
    const ParseCase& p = GetParam();
    const CombinationParse r = parseCombinationText(p.name, p.text, loadCases);
    ASSERT_TRUE(r.ok) << r.message;
    // Must stop the test on a mismatch, since the loop indexes r.terms by the expected count.
    ASSERT_EQ(r.terms.size(), p.terms.size());
    for (std::size_t k = 0; k < p.terms.size(); ++k) {
        EXPECT_EQ(r.terms[k].tht, p.terms[k].tht) << k;
        EXPECT_DOUBLE_EQ(r.terms[k].hsth, p.terms[k].hsth) << k;
        EXPECT_EQ(r.terms[k].kcds, p.terms[k].pair) << k;
    }
}

// The sign belongs to the factor and terms are still joined by a plus, hence "+ -0.90". In THTD3
// the five terms give cases 1, 2, 3, 4, 4, and just the last two are flagged as a pair.
INSTANTIATE_TEST_SUITE_P(
    Generator, ParseGeneratorTexts,
    ::testing::Values(ParseCase{"THTD1", "1.00 [TINHTAI]", {{1, 1.0, false}}},
                      ParseCase{"THTD2", "1.00 [TINHTAI] + 1.00 [HOATTAI]", {{1, 1.0, false}, {2, 1.0, false}}},
                      ParseCase{"THTD3",
                                "1.00 [TINHTAI] + 0.90 [HOATTAI] + 0.90 [GIOX] + 0.90 [GIODONGX] + -0.90 [GIODONGX]",
                                {{1, 1.0, false}, {2, 0.9, false}, {3, 0.9, false}, {4, 0.9, true}, {4, -0.9, true}}},
                      ParseCase{"THTD4",
                                "1.00 [TINHTAI] + 1.00 [GIOX] + 1.00 [GIODONGX] + -1.00 [GIODONGX]",
                                {{1, 1.0, false}, {3, 1.0, false}, {4, 1.0, true}, {4, -1.0, true}}},
                      ParseCase{"THTD5",
                                "1.00 [TINHTAI] + 0.80 [HOATTAI] + 1.00 [DATX]",
                                {{1, 1.0, false}, {2, 0.8, false}, {5, 1.0, false}}},
                      ParseCase{"THTD7",
                                "1.00 [TINHTAI] + 0.80 [HOATTAI] + -1.00 [DATX]",
                                {{1, 1.0, false}, {2, 0.8, false}, {5, -1.0, false}}},
                      ParseCase{"THTD8", "1.00 [TINHTAI] + -1.00 [DATX]", {{1, 1.0, false}, {5, -1.0, false}}},
                      // Factors of other widths are read whole; names match without regard to letter case.
                      ParseCase{"Wide",
                                "1.125 [tinhtai] + 10.00 [HoatTai] + 0.855 [GIOX]",
                                {{1, 1.125, false}, {2, 10.0, false}, {3, 0.855, false}}},
                      // Dead load with a pair alone.
                      ParseCase{"Pair", "1.00 [GIODONGX] + -1.00 [GIODONGX]", {{4, 1.0, true}, {4, -1.0, true}}},
                      // The same case twice with factors that are not opposite is an ordinary sum.
                      ParseCase{"Twice", "1.00 [TINHTAI] + 0.50 [TINHTAI]", {{1, 1.0, false}, {1, 0.5, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseCombination, CaseNamesWithPlusSignsAndVietnameseLetters) {
    // The plus inside "GX+" is part of the name, so cutting the text at each plus sign would break
    // this term. The second name differs from the text in the case of accented letters, which
    // ASCII-only folding would not match.
    const auto loadCases = cases({"GX+", "Gió động"});
    const CombinationParse r = parseCombinationText("TH", "0.90 [GX+] + -0.90 [GIÓ ĐỘNG]", loadCases);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.terms.size(), 2u);
    EXPECT_EQ(r.terms[0].tht, 1);
    EXPECT_EQ(r.terms[1].tht, 2);
    EXPECT_DOUBLE_EQ(r.terms[1].hsth, -0.9);
}

struct RefusalCase {
    const char* name;
    const char* text;
    // For a blank text there is no term to quote, so that row repeats the combination name.
    const char* quotedTerm; // the part the message must quote
};

class ParseRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ParseRefusal, NamesCombinationAndTerm) {
    // Both names exist, so rows using them correctly spelled can fail only on the form of the
    // text, not on the lookup.
    const auto loadCases = cases({"TT", "HT1"});
    const RefusalCase& p = GetParam();
    const CombinationParse r = parseCombinationText("THX", p.text, loadCases);
    EXPECT_FALSE(r.ok);
    // Matters where a good term comes first: in "1.00 [TT] + 0.90 [GIOX]" the valid TT term must
    // not survive the failure of the second.
    EXPECT_TRUE(r.terms.empty());
    EXPECT_NE(r.message.find("THX"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find(p.quotedTerm), std::string::npos) << r.message;
}

// Some rows hold text a lenient number reader would take: strtod accepts "nan", and in the C
// locale reads "0,90" as 0 and stops at the comma.
INSTANTIATE_TEST_SUITE_P(Malformed, ParseRefusal,
                         ::testing::Values(RefusalCase{"UnknownCase", "1.00 [TT] + 0.90 [GIOX]", "0.90 [GIOX]"},
                                           RefusalCase{"NoFactor", "1.00 [TT] + [HT1]", "[HT1]"},
                                           RefusalCase{"FactorNotANumber", "1.00 [TT] + 0,90 [HT1]", "0,90 [HT1]"},
                                           RefusalCase{"NanFactor", "nan [TT]", "nan [TT]"},
                                           RefusalCase{"NoBlankBeforeBracket", "1.00[TT]", "1.00[TT]"},
                                           RefusalCase{"NoClosingBracket", "1.00 [TT] + 0.90 [HT1", "0.90 [HT1"},
                                           RefusalCase{"NoBracketAtAll", "1.00 TT", "1.00 TT"},
                                           RefusalCase{"EmptyName", "1.00 []", "1.00 []"},
                                           RefusalCase{"NoJoin", "1.00 [TT] 0.90 [HT1]", "0.90 [HT1]"},
                                           RefusalCase{"Empty", "   ", "THX"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kp::design
