#pragma once
// A plain point of three coordinates.

namespace kp {

struct KDiem {
    double x = 0; // X coordinate, project length unit (plan offsets of slab panels: millimetres)
    double y = 0; // Y coordinate, same unit as x
    double z = 0; // Z coordinate, project length unit

    // Every field compared: a copy equal to the original holds the same data.
    bool operator==(const KDiem&) const = default;
};

} // namespace kp
