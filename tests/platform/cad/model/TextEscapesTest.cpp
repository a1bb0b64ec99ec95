/*
 * Checks that text becomes \U+XXXX escapes, one per UTF-16 code unit, that decoding restores the
 * UTF-8 bytes, and that malformed hex throws.
 */
#include "platform/cad/model/TextEscapes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace cad {
namespace {

TEST(CadTextEscapes, EscapesEveryCodeUnit) {
    EXPECT_EQ(ChuoiSangMaUnicode("Dầm"), "\\U+0044\\U+1EA7\\U+006D");
    EXPECT_EQ(ChuoiSangMaUnicode(""), "");
    // U+1F600 less 0x10000 is 0xF600: its top ten bits, 0x3D, give D83D, its low ten, 0x200, give
    // DE00.
    EXPECT_EQ(ChuoiSangMaUnicode("\xF0\x9F\x98\x80"), "\\U+D83D\\U+DE00"); // outside the basic plane: two
}

TEST(CadTextEscapes, DecodesEscapes) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"A\\U+0042C", "ABC"},
        {"\\U+0044\\U+1ea7\\U+006D", "Dầm"},
        {"\\U+005CU+0041", "A"}, // the decoded backslash starts a new escape with what follows
        {"no escapes", "no escapes"},
        {"\\u+0041", "\\u+0041"},
        {"\\U+D83D\\U+DE00", "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(MaUnicodeSangChuoi(c.in), c.out) << c.in;
    EXPECT_THROW(MaUnicodeSangChuoi("\\U+00G1"), std::invalid_argument);
    EXPECT_THROW(MaUnicodeSangChuoi("x\\U+"), std::invalid_argument);
}

TEST(CadTextEscapes, RoundTripAndNonAsciiForm) {
    const std::string s = "Mặt bằng kết cấu tầng 1 %%c16";
    EXPECT_EQ(MaUnicodeSangChuoi(ChuoiSangMaUnicode(s)), s);
    EXPECT_EQ(escapeNonAscii("Cột C1"), "C\\U+1ED9t C1");
    // The leading $ adds nothing to the value: 1 * 16 + 15 = 31.
    EXPECT_EQ(readHex("$1F"), 31);
    EXPECT_EQ(readHex("ff"), 255);
    // Empty input throws, so it can't pass for zero.
    EXPECT_THROW(readHex(""), std::invalid_argument);
}

} // namespace
} // namespace cad
