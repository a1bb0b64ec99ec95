#include "shared/util/InputLimits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace kp;

TEST(InputLimits, CountsCharactersNotBytes) {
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
        if (c.characters > 0) {
            EXPECT_FALSE(withinLength(c.text, c.characters - 1)) << c.name;
        }
    }
}

TEST(InputLimits, HugeTextOfAnyBytesIsBeyondTheLimit) {
    EXPECT_FALSE(withinLength(std::string(5 * MaxNameLength, '\x80'), MaxNameLength));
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

} // namespace
