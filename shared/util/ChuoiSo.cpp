/*
 * Converts between numbers and text and cuts text apart, keeping no state between calls. Number
 * work rests on std::to_chars and std::from_chars, and some functions round a value by writing it
 * out and reading it back. Splitting and trimming work on bytes, while the character search
 * decodes UTF-8 first.
 */
#include "shared/util/ChuoiSo.h"

#include <QList>
#include <QString>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace kp {

std::string SoSangChuoi(int decimals, double value) {
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(value)) value = 0;
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string s = r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
    // A small negative value can round to zero and keep its sign: -0.004 with 2 decimals is
    // written "-0.00" and leaves here as "0.00".
    if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string formatNumber(double value) {
    if (!std::isfinite(value)) return "0";
    if (value == 0) return "0";
    // Shortest round-trip text first; when it needs more than 15 significant digits, use 15.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, r.ptr);
    // Leading zeros are counted too, so 0.123456789012345 counts as 16 digits and takes the
    // rounding path, which gives it back unchanged. 0.1 + 0.2, written 0.30000000000000004, comes
    // out as "0.3".
    std::size_t digits = 0;
    for (char c : s) {
        if (c == 'e' || c == 'E') break;
        if (c >= '0' && c <= '9') ++digits;
    }
    if (digits <= 15) return s;
    r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    s.assign(buf, r.ptr);
    // Re-shorten: 15 digits may carry trailing zeros that the shortest form of the rounded value drops.
    double rounded = 0;
    std::from_chars(s.data(), s.data() + s.size(), rounded);
    r = std::to_chars(buf, buf + sizeof buf, rounded);
    return std::string(buf, r.ptr);
}

double decimalOfSingle(double value) {
    // Casting a double beyond the float range is undefined, so the limit stays below the largest
    // float, about 3.4e38.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e38)
        return value;
    const float single = static_cast<float>(value);
    // A double such as 0.1 changes on the way through float, which shows it did not come from a
    // single-precision number.
    if (static_cast<double>(single) != value)
        return value;
    char buf[32];
    // The float overload is what shortens the text; formatting `value` itself would bring back all
    // the digits of the double.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, single);
    if (ec != std::errc())
        return value;
    double out = value;
    std::from_chars(buf, end, out);
    return out;
}

bool parseNumber(std::string_view text, double& out) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    if (b == e) return false;
    // std::from_chars accepts a leading minus but no plus.
    if (text[b] == '+') ++b;
    double v = 0;
    auto r = std::from_chars(text.data() + b, text.data() + e, v);
    // Parsing must reach the end: "12abc" stops at "a" and is refused. `out` is written only on
    // success.
    if (r.ec != std::errc() || r.ptr != text.data() + e) return false;
    out = v;
    return true;
}

namespace {

// Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and would
// count as blanks.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

} // namespace

// With a comma as delimiter, the text `a, "b,c" ,` gives three parts: `a`, then `b,c` with its
// comma protected by the quotes, then an empty one for the final comma.
std::vector<std::string> TachChuoi(char delimiter, std::string_view text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    // The blank skipping stops at the delimiter even when that is itself a blank, so a
    // tab-separated line that starts with a tab keeps its empty first part.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && isBlank(text[i]) && text[i] != delimiter) ++i;
    if (i >= n) return parts; // blanks only
    while (true) {
        while (i < n && isBlank(text[i]) && text[i] != delimiter) ++i;
        std::string part;
        if (i < n && text[i] == '"') {
            ++i;
            // Without a closing quote the part runs to the end of the text, delimiters included.
            while (i < n) {
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        part += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                part += text[i++];
            }
            // Anything after the closing quote up to the delimiter belongs to the part too.
            std::size_t j = i;
            while (j < n && text[j] != delimiter) ++j;
            std::string rest(text.substr(i, j - i));
            while (!rest.empty() && isBlank(rest.back())) rest.pop_back();
            part += rest;
            i = j;
        } else {
            std::size_t j = i;
            while (j < n && text[j] != delimiter) ++j;
            part.assign(text.substr(i, j - i));
            while (!part.empty() && isBlank(part.back())) part.pop_back();
            i = j;
        }
        parts.push_back(std::move(part));
        if (i >= n) break;
        ++i; // past the delimiter
        if (i >= n) {
            parts.emplace_back(); // a delimiter at the very end adds one empty part
            break;
        }
    }
    return parts;
}

int ViTriKyTu(std::string_view text, std::string_view ch) {
    // UCS-4 gives one element per code point, so a character outside the 16-bit range still counts
    // as one position. A letter followed by a separate combining mark is two code points and
    // answers 0.
    const auto c = QString::fromUtf8(ch.data(), static_cast<qsizetype>(ch.size())).toUcs4();
    if (c.size() != 1) return 0;
    const auto t = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4();
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] == c[0]) return static_cast<int>(i) + 1;
    return 0;
}

void XoaKhoangTrangHaiDau(std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    // substr would throw std::out_of_range if it were given npos as its start.
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    const std::size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
}

} // namespace kp
