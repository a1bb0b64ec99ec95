/*
 * Folds letters to lower case one code point at a time and compares names by the result, with
 * shortcuts for pure ASCII that skip the UTF-8 decoding.
 */
#include "platform/cad/model/NameCompare.h"

#include "platform/cad/model/TextEscapes.h"

namespace cad {

namespace {
char32_t foldChar(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    // Here an even code point moves to the odd one after it, so U+0110 (Đ) becomes U+0111 (đ); the
    // next ranges pair the other way, odd to even.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 0) ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x1A0 || c == 0x1AF) return c + 1; // Ơ, Ư
    if (c >= 0x1EA0 && c <= 0x1EF9 && c % 2 == 0) return c + 1;
    return c;
}
} // namespace

namespace {
bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
} // namespace

std::string foldName(std::string_view name) {
    if (isAscii(name)) {
        std::string out(name);
        for (char& c : out) c = lowerAscii(c);
        return out;
    }
    std::u32string s = utf8ToUtf32(name);
    for (auto& c : s) c = foldChar(c);
    return utf32ToUtf8(s);
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() == b.size() && a == b) return true;
    if (isAscii(a) && isAscii(b)) {
        // Folding ASCII does not change the length, so names of unequal size cannot match.
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
        return true;
    }
    return foldName(a) == foldName(b);
}

} // namespace cad
