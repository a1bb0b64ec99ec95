#pragma once

// A cell of a regular 3D grid (its three whole-number indices) and its hash, for finding near points or
// overlapping boxes through the cells around them instead of comparing every pair.

#include <cstddef>
#include <cstdint>

namespace kp {

struct OLuoi3D {
    std::int64_t x = 0, y = 0, z = 0;
    bool operator==(const OLuoi3D&) const = default;
};

struct BamOLuoi3D {
    // Mixed in unsigned arithmetic, where a product that runs past 64 bits wraps by definition.
    std::size_t operator()(const OLuoi3D& k) const noexcept {
        std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ULL;
        h ^= static_cast<std::uint64_t>(k.y) + 0x7F4A7C159E3779B9ULL + (h << 6) + (h >> 2);
        h ^= static_cast<std::uint64_t>(k.z) + 0x94D049BB133111EBULL + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h);
    }
};

} // namespace kp
