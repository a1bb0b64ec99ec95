#pragma once
// One member load, and the member load kind codes.

#include <cstdint>

namespace kp {

// Member load kinds (column KieuTT). Local axes are the member's axes 1, 2, 3; global ones X, Y, Z.
namespace KieuTaiThanh {
inline constexpr std::uint8_t LucTapTrungCucBo1 = 1;  // point force along local axis 1 (2, 3 follow)
inline constexpr std::uint8_t MomenTapTrungCucBo1 = 4; // point moment about local axis 1 (5, 6 follow)
inline constexpr std::uint8_t LucTapTrungTongThe1 = 7; // point force along global X (8 Y, 9 Z)
inline constexpr std::uint8_t MomenTapTrungTongThe1 = 10; // point moment about global X (11 Y, 12 Z)
inline constexpr std::uint8_t PhanBoCucBo1 = 15;       // distributed force along local axis 1 (16, 17 follow)
inline constexpr std::uint8_t PhanBoTongThe1 = 18;     // distributed force along global X (19 Y, 20 Z)

// Gravity loads are held as the global-Z kind with every value negated: point force 9, point moment 12,
// distributed force 20.
inline constexpr std::uint8_t LucTapTrungTrongLuc = 9;
inline constexpr std::uint8_t MomenTrongLuc = 12;
inline constexpr std::uint8_t PhanBoTrongLuc = 20;

// True for the kinds above (1 to 12 and 15 to 20).
constexpr bool hopLe(std::uint8_t kieu) { return (kieu >= 1 && kieu <= 12) || (kieu >= 15 && kieu <= 20); }
// True for the distributed kinds 15 to 20.
constexpr bool phanBo(std::uint8_t kieu) { return kieu >= 15 && kieu <= 20; }
} // namespace KieuTaiThanh

struct TTaiThanh {
    std::uint8_t Kieu = 0; // load kind (KieuTaiThanh)
    // Four positions along the member as fractions of its length (0 start node, 1 end node) and the
    // values there: four point loads for point kinds (force unit, or force x length for moments), the
    // break points of a piecewise-linear diagram for distributed kinds (force per length unit).
    double x1 = 0;
    double f1 = 0;
    double x2 = 0;
    double f2 = 0;
    double x3 = 0;
    double f3 = 0;
    double x4 = 0;
    double f4 = 0;

    friend bool operator==(const TTaiThanh&, const TTaiThanh&) = default;
};

// A uniform gravity load of `q` (force per length, downwards) over the whole member: the global-Z kind with its
// values negated, break points at the thirds.
inline TTaiThanh taiPhanBoDeuTrongLuc(double q) {
    TTaiThanh t;
    t.Kieu = KieuTaiThanh::PhanBoTrongLuc;
    t.x2 = 1.0 / 3;
    t.x3 = 2.0 / 3;
    t.x4 = 1;
    t.f1 = t.f2 = t.f3 = t.f4 = -q;
    return t;
}

} // namespace kp
