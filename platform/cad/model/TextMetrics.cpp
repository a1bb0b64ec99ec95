/*
 * Estimates a text's size from its count of code points, ignoring the font: three plain letters
 * measure 1.8 wide.
 */
#include "platform/cad/model/TextMetrics.h"

#include "platform/cad/model/TextEscapes.h"

namespace cad {

TextBox SimpleTextMetrics::measure(std::string_view text, std::string_view) const {
    std::u32string u = utf8ToUtf32(text);
    size_t letters = 0;
    for (char32_t c : u)
        if (!(c >= 0x300 && c <= 0x36F)) ++letters; // combining marks take no width
    return {0.6 * static_cast<double>(letters), 1.0, 0.2};
}

} // namespace cad
