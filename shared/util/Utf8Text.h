#pragma once
// Length of a UTF-8 text in characters (code points), for widths of texts on screen, in logs and drawings.

#include <cstddef>
#include <string_view>

namespace kp {

// Counts every byte that does not continue a sequence.
inline std::size_t soKyTu(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

} // namespace kp
