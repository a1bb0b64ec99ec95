/*
 * Converts text between UTF-8, UTF-16 and UTF-32, and writes and reads "\U+" escapes on top of
 * that. Escaping goes through UTF-16, so a character above U+FFFF becomes two escapes, and
 * decoding joins them again on the way back to UTF-8. Malformed UTF-8 is carried along byte by
 * byte, whereas bad hexadecimal digits throw.
 */
#include "platform/cad/model/TextEscapes.h"

#include <algorithm>

#include <stdexcept>

namespace cad {

std::u32string utf8ToUtf32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int n = 0;
        char32_t c = 0;
        // n is the number of continuation bytes the lead byte announces; a byte that cannot lead a
        // sequence is kept as the character of the same value.
        if (b < 0x80) { c = b; n = 0; }
        else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; n = 1; }
        else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; n = 2; }
        else if ((b & 0xF8) == 0xF0) { c = b & 0x07; n = 3; }
        else { out.push_back(b); ++i; continue; }
        // The text ends inside the sequence: only the lead byte is taken and reading resumes at
        // the next one. This also keeps s[i + k] below within bounds.
        if (n > 0 && i + n >= s.size()) { out.push_back(b); ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) { ok = false; break; }
            // Each continuation byte adds six bits: for C4 90, c starts as 4 and becomes (4 << 6)
            // | 0x10 = 0x110, the letter Đ.
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) { out.push_back(b); ++i; continue; }
        out.push_back(c);
        i += n + 1;
    }
    return out;
}

std::string utf32ToUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        if (c < 0x80) out.push_back(static_cast<char>(c));
        else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    for (char32_t c : utf8ToUtf32(text)) {
        if (c >= 0x10000) {
            // For a valid code point twenty bits remain, ten for each surrogate: U+1F600 leaves
            // 0xF600, which gives D83D and DE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view s) {
    std::u32string u;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // A surrogate without its partner is not joined; it passes through with its own value and
        // utf32ToUtf8 writes it as three bytes.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        u.push_back(c);
    }
    return utf32ToUtf8(u);
}

namespace {
void appendEscape(std::string& out, char16_t unit) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\U+";
    // Starting at the top four bits keeps leading zeros, so the width is fixed at four digits:
    // 0x41 gives 0041.
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(unit >> shift) & 0xF]);
}
} // namespace

std::string ChuoiSangMaUnicode(std::string_view text) {
    std::string out;
    for (char16_t unit : utf8ToUtf16(text)) appendEscape(out, unit);
    return out;
}

std::string escapeNonAscii(std::string_view text) {
    // Most names and texts of a drawing are plain ASCII: they stay as they are.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(text);
    std::string out;
    for (char16_t unit : utf8ToUtf16(text)) {
        if (unit < 0x80) out.push_back(static_cast<char>(unit));
        else appendEscape(out, unit);
    }
    return out;
}

std::int64_t readHex(std::string_view text) {
    if (!text.empty() && text.front() == '$') text.remove_prefix(1);
    if (text.empty()) throw std::invalid_argument("readHex: empty text");
    std::uint64_t v = 0;
    for (char ch : text) {
        int d;
        if (ch >= '0' && ch <= '9') d = ch - '0';
        else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
        else throw std::invalid_argument("readHex: '" + std::string(text) + "' is not a hexadecimal number");
        // Each digit shifts in four bits ("1F" gives 1, then 31); past sixteen digits the leading
        // ones drop out, and the unsigned type keeps that shift well defined.
        v = (v << 4) | static_cast<std::uint64_t>(d);
    }
    return static_cast<std::int64_t>(v);
}

std::string MaUnicodeSangChuoi(std::string_view text) {
    // Works on UTF-16 units so that a decoded unit joins the text exactly as the escapes describe it.
    std::u16string s = utf8ToUtf16(text);
    const std::u16string marker = u"\\U+";
    for (;;) {
        const size_t p = s.find(marker);
        if (p == std::u16string::npos) break;
        const size_t digitsStart = p + marker.size();
        // Near the end of the text fewer than four units may remain: one to three are still read
        // as a number, none makes readHex throw.
        const size_t count = std::min<size_t>(4, s.size() > digitsStart ? s.size() - digitsStart : 0);
        std::string digits;
        for (size_t k = 0; k < count; ++k) {
            const char16_t u = s[digitsStart + k];
            // '?' is not a hex digit, so a unit outside ASCII makes readHex throw rather than
            // being cut to a byte that could pass for a digit.
            digits.push_back(u < 0x80 ? static_cast<char>(u) : '?');
        }
        // Seven units are the marker's three and the four digits.
        s.erase(p, std::min<size_t>(7, s.size() - p));
        const auto code = static_cast<char16_t>(readHex(digits) & 0xFFFF);
        // The decoded unit is in place before the next search, so it can complete a new marker:
        // "\U+005CU+0041" becomes "\U+0041" and then "A". Each round shortens the text, so the
        // loop ends.
        s.insert(s.begin() + static_cast<std::ptrdiff_t>(p), code);
    }
    return utf16ToUtf8(s);
}

} // namespace cad
