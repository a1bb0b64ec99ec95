/*
 * Checks the small text and number helpers: splitting, trimming, finding a character, formatting
 * and parsing numbers, and choosing between two values. Most tests run a table of inputs with
 * expected results, where the edge cases fix the exact rules.
 */
#include "shared/util/ChuoiSo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace kp;
using Parts = std::vector<std::string>;

TEST(TachChuoi, SplitsOnTheDelimiterOnly) {
    // Blank text gives no parts at all, but a delimiter at the end gives a last empty part. Blanks
    // after a delimiter are dropped, those inside a part stay. Quotes protect a delimiter, and a
    // doubled quote inside them stands for one.
    struct {
        char delim;
        const char* text;
        Parts parts;
    } cases[] = {
        {',', "1, 2,,3,", {"1", "2", "", "3", ""}},
        {',', "", {}},
        {',', "   ", {}},
        {',', "B 20,C 25", {"B 20", "C 25"}},
        {'@', "Tầng 1@Tầng 2", {"Tầng 1", "Tầng 2"}},
        {'@', "a@", {"a", ""}},
        {',', "\"x, y\",z", {"x, y", "z"}},
        {',', "\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {'$', "A$B C", {"A", "B C"}},
    };
    for (const auto& c : cases) EXPECT_EQ(TachChuoi(c.delim, c.text), c.parts) << c.text;
}

TEST(XoaKhoangTrangHaiDau, RemovesOnlyBlanksAtBothEnds) {
    // Blank means the space character here: a tab is kept and also shields what lies behind it.
    const std::pair<std::string, std::string> cases[] = {
        {"  D22x50  ", "D22x50"}, {"a b", "a b"}, {"\tx\t", "\tx\t"}, {" \tx ", "\tx"}, {"    ", ""}, {"", ""},
    };
    for (const auto& [in, out] : cases) {
        std::string s = in;
        XoaKhoangTrangHaiDau(s);
        EXPECT_EQ(s, out) << "[" << in << "]";
    }
}

TEST(ViTriKyTu, CountsCharacters) {
    // Positions start at 1, and 0 means not found. A search text that is not a single character
    // gives 0 even where it occurs. In "Đầu,x" the comma is character 4, although the accented
    // letters take several bytes each.
    EXPECT_EQ(ViTriKyTu("A,B", ","), 2);
    EXPECT_EQ(ViTriKyTu("A,B", ",B"), 0);
    EXPECT_EQ(ViTriKyTu("A,B", ""), 0);
    EXPECT_EQ(ViTriKyTu("Đầu,x", ","), 4);
    EXPECT_EQ(ViTriKyTu("abc", "z"), 0);
}

TEST(NumberText, FixedAndGeneralForms) {
    // Exact halves go to the even digit: 2.5 becomes "2" and 1234567.25 becomes "1234567.2". A
    // value that rounds to zero loses its minus sign.
    struct {
        int decimals;
        double value;
        const char* text;
    } fixed[] = {{2, 3.14159, "3.14"}, {0, 2.5, "2"}, {0, 3.7, "4"}, {3, -1.5, "-1.500"},
                 {2, -0.001, "0.00"}, {1, 1234567.25, "1234567.2"}};
    for (const auto& c : fixed) EXPECT_EQ(SoSangChuoi(c.decimals, c.value), c.text) << c.value;

    struct {
        double value;
        const char* text;
    } general[] = {{1.5, "1.5"}, {2, "2"}, {0.1, "0.1"}, {1e-5, "1e-05"}, {0.1 + 0.2, "0.3"}, {-0.0, "0"},
                   {123456789012.5, "123456789012.5"}};
    for (const auto& c : general) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

TEST(NumberText, ParseWithoutLocale) {
    double v = 0;
    EXPECT_TRUE(parseNumber(" 2.5 ", v));
    EXPECT_EQ(v, 2.5);
    EXPECT_TRUE(parseNumber("+1e3", v));
    EXPECT_EQ(v, 1000);
    // A decimal comma makes the whole text invalid; it is not read as 2 with the rest ignored.
    EXPECT_FALSE(parseNumber("2,5", v));
    EXPECT_FALSE(parseNumber("", v));
    EXPECT_FALSE(parseNumber("abc", v));
}

TEST(ChonHelpers, PickOneOfTwo) {
    EXPECT_EQ(ChonChuoi(2, "A", "B"), "B");
    EXPECT_EQ(ChonChuoi(1, "A", "B"), "A");
    EXPECT_EQ(ChonSo(true, 1, 2), 1);
    EXPECT_EQ(ChonSoThuc(false, 1.5, 2.5), 2.5);
}

TEST(DecimalOfSingle, SinglePrecisionValuesBecomeTheDecimalTypedOthersStay) {
    // 0.9f widened to double is about 0.899999976 and must become 0.9. The sum 0.1 + 0.2 is no
    // single-precision value, and 1e300 is beyond that range, so both stay as they are.
    const struct {
        double in;
        double out;
    } cases[] = {{static_cast<double>(0.9f), 0.9},   {static_cast<double>(0.85f), 0.85},
                 {static_cast<double>(-1.3f), -1.3}, {0.9, 0.9},
                 {1.0, 1.0},                          {0.1 + 0.2, 0.1 + 0.2},
                 {1e300, 1e300},                      {0.0, 0.0}};
    for (const auto& c : cases)
        EXPECT_EQ(decimalOfSingle(c.in), c.out) << c.in;
    // Kept out of the table because NaN never compares equal, not even to itself.
    EXPECT_TRUE(std::isnan(decimalOfSingle(std::nan(""))));
}

} // namespace
