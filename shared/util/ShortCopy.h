#pragma once
// Copies of a few bytes made inline. The combination step copies millions of texts of a few letters
// (combination names, kind names) into records, file blocks and rows; a call into the library's memcpy
// for each cost more than the copy itself.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kp {

// Copies n bytes from `from` to `to` (which do not overlap), as std::memcpy does: up to 16 bytes by a pair
// of loads and a pair of stores of a fixed width (overlapping in the middle), more by std::memcpy.
inline void copyShort(void* to, const void* from, std::size_t n) {
    auto* d = static_cast<unsigned char*>(to);
    const auto* s = static_cast<const unsigned char*>(from);
    if (n > 16) {
        std::memcpy(d, s, n);
    } else if (n >= 8) {
        std::uint64_t head, tail;
        std::memcpy(&head, s, 8);
        std::memcpy(&tail, s + n - 8, 8);
        std::memcpy(d, &head, 8);
        std::memcpy(d + n - 8, &tail, 8);
    } else if (n >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, s, 4);
        std::memcpy(&tail, s + n - 4, 4);
        std::memcpy(d, &head, 4);
        std::memcpy(d + n - 4, &tail, 4);
    } else if (n > 0) {
        const unsigned char first = s[0], middle = s[n / 2], last = s[n - 1];
        d[0] = first;
        d[n / 2] = middle;
        d[n - 1] = last;
    }
}

} // namespace kp
