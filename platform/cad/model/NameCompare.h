#pragma once
// Names of layers, styles, blocks and selection sets match without regard to letter case, Vietnamese letters
// included (Đ/đ, Ầ/ầ ...).

#include <string>
#include <string_view>

namespace cad {

// `name` (UTF-8) with every letter turned to lower case (ASCII, Latin-1, Latin Extended-A and the
// Vietnamese letters U+1EA0..U+1EF9).
std::string foldName(std::string_view name);
bool sameName(std::string_view a, std::string_view b);

} // namespace cad
