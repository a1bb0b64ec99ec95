/*
 * Checks the limits put on input texts, item counts and loads, and the messages shown when they
 * are exceeded. Lengths are counted in UTF-8 characters, with malformed bytes given a fixed count
 * as well, and quoted values are shortened by the same measure. The load bound is one physical
 * quantity expressed in different units, so the last test converts it back and compares it with
 * the bound in tonnes.
 */
#include "shared/util/InputLimits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace {

using namespace kp;

TEST(InputLimits, CountsCharactersNotBytes) {
    // The malformed rows settle how broken UTF-8 counts. A lead byte cut short forms one character
    // with the continuation it has, so E1 80 'a' is 2; C3 A0 A0 A0 is one complete character and
    // two stray bytes, 3 in all.
    struct {
        const char* name;
        std::string text;
        std::size_t characters;
    } cases[] = {
        {"empty", "", 0},
        {"ascii", "TT1", 3},
        {"vietnamese", "Tĩnh tải ở tầng", 15},
        {"four-byte", "\xF0\x9F\x99\x82x", 2},
        {"stray continuation bytes", std::string(8, '\x80'), 8},
        {"lead byte cut short", "\xE1\x80" "a", 2},
        {"continuations past a sequence", "\xC3\xA0\xA0\xA0", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(characterCount(c.text), c.characters) << c.name;
        EXPECT_TRUE(withinLength(c.text, c.characters)) << c.name;
        // The count is unsigned, so for the empty text 0 - 1 would wrap to the largest value, and
        // the text would be within it.
        if (c.characters > 0) {
            EXPECT_FALSE(withinLength(c.text, c.characters - 1)) << c.name;
        }
    }
}

TEST(InputLimits, HugeTextOfAnyBytesIsBeyondTheLimit) {
    EXPECT_FALSE(withinLength(std::string(5 * MaxNameLength, '\x80'), MaxNameLength));
    // The limit is 4096, so this is 1 + 12288 = 12289 characters, as each stray continuation byte
    // counts as one.
    EXPECT_FALSE(withinLength("a" + std::string(MaxNameLength * 3, '\x80'), MaxNameLength));
    EXPECT_TRUE(withinLength(std::string(MaxNameLength, 'a'), MaxNameLength));
    EXPECT_FALSE(withinLength(std::string(MaxNameLength + 1, 'a'), MaxNameLength));
}

TEST(InputLimits, QuotesAtMostTheFirstCharacters) {
    EXPECT_EQ(quotedValue("TT"), "\"TT\"");
    EXPECT_EQ(quotedValue(std::string(QuotedValueLength, 'x')), "\"" + std::string(QuotedValueLength, 'x') + "\"");
    EXPECT_EQ(quotedValue(std::string(4'000'000, 'x')), "\"" + std::string(QuotedValueLength, 'x') + "…\"");
    // Two-byte characters are never cut in half.
    std::string wide;
    for (int i = 0; i < 300; ++i) wide += "ả";
    std::string expected = "\"";
    for (std::size_t i = 0; i < QuotedValueLength; ++i) expected += "ả";
    EXPECT_EQ(quotedValue(wide), expected + "…\"");
}

TEST(InputLimits, MessagesNameTheValueItsLengthAndTheLimit) {
    const std::string m = tooLongMessage("Tên công trình trong bảng ProjInfors", std::string(100'000, 'A'), MaxNameLength);
    EXPECT_EQ(m, "Tên công trình trong bảng ProjInfors \"" + std::string(QuotedValueLength, 'A') +
                     "…\" dài 100000 ký tự, vượt giới hạn 4096 ký tự");
    EXPECT_EQ(tooManyMessage("Bảng BangLoadCases", 100000, "trường hợp tải", MaxLoadCases),
              "Bảng BangLoadCases có 100000 trường hợp tải, nhiều hơn 256 trường hợp tải cho phép");
}

// The bound of a load or stiffness in every unit pair the program offers is one load in tonnes and metres:
// converted back by the unit factors it is 1e9 T·m^p, and it is the round number a message shows.
TEST(InputLimits, TheLoadBoundIsOneLoadInEveryUnitPair) {
    struct Force {
        const char* name;
        double perTonne;
    };
    const Force forces[] = {{"Ton", 1}, {"KN", 9.8}, {"Kgf", 1000}, {"N", 9800}, {"ton", 1}};
    const std::pair<const char*, double> lengths[] = {{"m", 1}, {"cm", 100}, {"mm", 1000}, {"M", 1}};
    for (const Force& f : forces)
        for (const auto& [l, perMetre] : lengths)
            for (int p = -2; p <= 1; ++p) {
                SCOPED_TRACE(std::string(f.name) + " " + l + " " + std::to_string(p));
                const double bound = maxLoadInUnits(f.name, l, p);
                // Dividing by the force factor and by the length factor to the power p undoes the
                // conversion, which must lead back to the same tonnage for each pair.
                EXPECT_NEAR(bound / f.perTonne / std::pow(perMetre, p), MaxForceTonnes, MaxForceTonnes * 1e-12);
                EXPECT_EQ(bound, std::round(bound)); // a whole number in every pair
            }
    // 1e9 tonnes are 9.8e9 kN; going from per metre to per centimetre divides by 100, which gives
    // 98000000.
    EXPECT_EQ(maxLoadInUnits("KN", "cm", -1), 98000000.0);
    EXPECT_EQ(maxLoadInUnits("KN", "mm", -2), 9800.0);
    EXPECT_EQ(maxLoadInUnits("N", "mm", 1), 9.8e15);
    EXPECT_EQ(tonnesPerForceUnit("Kgf"), 0.001);
    EXPECT_EQ(metresPerLengthUnit("cm"), 0.01);
    // A unit the program does not know counts as tonnes and metres.
    EXPECT_EQ(maxLoadInUnits("?", "?", 1), MaxForceTonnes);
}

} // namespace
