/*
 * Converts texts between TCVN3 bytes and UTF-8 in both directions from one table, then tries input
 * that is decomposed, outside the code page or malformed.
 */
#include "platform/text/Tcvn3.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* tcvn3;
    const char* utf8;
};

// Texts as the old files hold them (the byte 0xAD is the letter "ư").
const Case kCases[] = {
    {"B\xb8o c\xb8o thi\xd5t k\xd5", "Báo cáo thiết kế"},
    {"V\xad\xeet qu\xb8", "Vượt quá"},
    {"Th\xabng b\xb8o", "Thông báo"},
    {"\xa7\xc6t", "Đặt"},
    {"ABC 123", "ABC 123"},
    {"", ""},
};

TEST(Tcvn3, DecodesAndEncodesLegacyTexts) {
    for (const auto& c : kCases) {
        EXPECT_EQ(text::tcvn3ToUtf8(c.tcvn3), c.utf8) << c.utf8;
        // Starts at the opposite of the expected result, so the call itself must set it.
        bool lossless = false;
        EXPECT_EQ(text::utf8ToTcvn3(c.utf8, &lossless), c.tcvn3) << c.utf8;
        EXPECT_TRUE(lossless) << c.utf8;
    }
}

TEST(Tcvn3, DecomposedInputIsComposedBeforeEncoding) {
    // "ế" written as e + circumflex + acute.
    EXPECT_EQ(text::utf8ToTcvn3("k\x65\xcc\x82\xcc\x81"), "k\xd5");
}

TEST(Tcvn3, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    bool lossless = true;
    EXPECT_EQ(text::utf8ToTcvn3("a€b", &lossless), "a?b");
    EXPECT_FALSE(lossless);
    lossless = true;
    // The byte 0xFF cannot occur in UTF-8. The literal is split because the b would otherwise be
    // read as part of the hex escape.
    EXPECT_EQ(text::utf8ToTcvn3("a\xff" "b", &lossless), "a?b");
    EXPECT_FALSE(lossless);
}

} // namespace
