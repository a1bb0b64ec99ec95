#pragma once
// A slab section.

#include <string>

namespace kp {

struct TTietDienSan {
    std::string TenTietDienCu; // name when the slab-section dialog opened; not stored, empty after a read
    std::string TenTietDien;   // slab-section name
    std::string LoaiVL;        // material name
    std::string KieuTK;        // design-type name ("SAN")
    double ChieuDay = 0;       // thickness h, project length unit
    double DoLechSan = 0;      // slab-surface offset d, project length unit

    // Every field compared: a copy equal to the original holds the same data.
    bool operator==(const TTietDienSan&) const = default;
};

} // namespace kp
