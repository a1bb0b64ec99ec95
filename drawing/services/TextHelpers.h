#pragma once
// The drawing library's information box and its two ways of splitting a text into parts. Each split returns
// its own parts: nothing of an earlier split is kept or reused.

#include <string>
#include <vector>

namespace kp::drawing {

// Shows `text` in an information box captioned "Thông báo" (through the installed notifier).
void HienThongBao(const std::string& text);

// Splits `text` into exactly `count` parts at `separator`, blanks (character 32) removed at both ends of
// every part. The last part takes the rest of the text with any further separators; when the text runs out
// of separators earlier, the part found last holds the rest and the later parts are empty. A count of 0 or
// less gives no part.
std::vector<std::string> TachChuoiThanhMang(std::string text, char separator, int count);

// Splits `text` at every `separator`, blanks removed at both ends of the text and of every part: "1;2;3"
// gives three parts, "1;;3" three with an empty middle, "1;" one, an empty or all-blank text none.
std::vector<std::string> TachChuoiDemPhan(std::string text, char separator);

} // namespace kp::drawing
