#pragma once
// Number texts and text splitting. Numbers are formatted and parsed without the locale: "." is always
// the decimal point.

#include <string>
#include <string_view>
#include <vector>

namespace kp {

// `value` in fixed-point notation with exactly `decimals` digits after a point (no point when 0), no
// leading blanks, "-" before negative values (not before a value that shows as zero).
std::string SoSangChuoi(int decimals, double value);

// The program's general number form: the shortest text with at most 15 significant digits that gives
// `value` ("1.5", "2", "0.1", "1e-05"). Infinite and NaN values give "0".
std::string formatNumber(double value);

// Parses a whole text as a number ("." decimal point, blanks around allowed); false when it is none.
bool parseNumber(std::string_view text, double& out);

// A value that a column of single precision held (files of earlier versions store factors that way) as the
// decimal typed for it: a value that is exactly a single-precision number becomes the shortest decimal that
// number stands for (0.8999999761581421 -> 0.9, 0.850000023841858 -> 0.85); any other value, and a
// non-finite one, is returned unchanged.
double decimalOfSingle(double value);

// Splits `text` at `delimiter`:
//  - the empty text gives no part; a delimiter at the very end adds one empty part;
//  - blanks and control characters around each part are dropped, blanks inside a part are kept
//    ("B 20" stays one part);
//  - a part that begins with a double quote runs to the closing quote, a doubled quote inside stands for
//    one quote, and the quotes are removed.
std::vector<std::string> TachChuoi(char delimiter, std::string_view text);

// Removes the leading and the trailing blanks of `text` in place: character 32 only (tabs and other white
// space stay); a text of blanks only becomes empty.
void XoaKhoangTrangHaiDau(std::string& text);

// 1-based position of the first character of `text` equal to `ch`; 0 when there is none or when `ch` is
// not exactly one character. Characters are counted, not bytes.
int ViTriKyTu(std::string_view text, std::string_view ch);

// Choose-one-of-two helpers.
inline int ChonSo(bool flag, int a, int b) { return flag ? a : b; }
inline int ChonSo2(bool flag, int a, int b) { return flag ? a : b; }
inline double ChonSoThuc(bool flag, double a, double b) { return flag ? a : b; }
// `a` when `flag` is exactly 1, else `b`.
inline std::string ChonChuoi(unsigned char flag, const std::string& a, const std::string& b) {
    return flag == 1 ? a : b;
}

} // namespace kp
