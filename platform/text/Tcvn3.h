#pragma once
// Conversion between TCVN3 bytes (the 8-bit Vietnamese code page of older files and peers, iconv name
// "TCVN5712-1") and UTF-8. Results in UTF-8 are in composed form (NFC).

#include <string>
#include <string_view>

namespace text {

// Decodes TCVN3 bytes. Every byte has a meaning in TCVN3, so decoding never fails.
std::string tcvn3ToUtf8(std::string_view bytes);

// Encodes UTF-8 text as TCVN3 bytes. A character that TCVN3 cannot express becomes '?', and so does a
// byte sequence that is not UTF-8; `lossless` (when given) tells whether that happened.
std::string utf8ToTcvn3(std::string_view utf8, bool* lossless = nullptr);

} // namespace text
