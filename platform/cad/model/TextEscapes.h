#pragma once
// Unicode escapes of CAD texts and the UTF conversions they rest on. An escape is "\U+" and four
// hexadecimal digits: one UTF-16 code unit.

#include <cstdint>
#include <string>
#include <string_view>

namespace cad {

// Every UTF-16 code unit of `text` (UTF-8 in, ASCII out) written as "\U+" and four upper-case hex digits;
// ASCII characters are escaped too. The empty text gives the empty text.
std::string ChuoiSangMaUnicode(std::string_view text);

// Every "\U+" escape of `text` replaced by its character; the search restarts from the beginning after each
// replacement. Throws std::invalid_argument when the digits after an escape are missing or not hexadecimal.
std::string MaUnicodeSangChuoi(std::string_view text);

// `text` read as a hexadecimal number; a leading "$" is accepted. Throws std::invalid_argument for an empty
// text or a character that is not a hex digit.
std::int64_t readHex(std::string_view text);

// Only the characters outside ASCII escaped: the form the DXF writer puts into AC1015 files.
std::string escapeNonAscii(std::string_view text);

// Conversions between UTF-8 and UTF-32/UTF-16. Malformed UTF-8 bytes are taken as Latin-1 characters.
std::u32string utf8ToUtf32(std::string_view text);
std::string utf32ToUtf8(std::u32string_view text);
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

} // namespace cad
