#pragma once
// The surface load of one slab panel in one load case.

namespace kp {

struct TTaiSan {
    double fz = 0; // distributed load, force per square length unit; sign as entered (downward negative)

    friend bool operator==(const TTaiSan&, const TTaiSan&) = default;
};

} // namespace kp
