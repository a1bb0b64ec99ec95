#pragma once
// A material.

#include <cstdint>
#include <string>

namespace kp {

struct TVatLieu {
    int ID = 0;                   // not stored; 0 after a read
    std::string TenVatLieu;       // material name, the key sections use
    std::string TenVatLieuCu;     // name when the materials dialog opened; not stored
    std::uint8_t Kieuthietke = 0; // 0 concrete ("Bê tông"), 1 steel ("Thép")
    std::string LoaiVatLieu;      // "Bê tông" or "Thép"
    double E = 0;                 // modulus of elasticity, force per square length (T/m2 by default)
    double HSPoatxong = 0;        // Poisson's ratio
    double KLRieng = 0;           // mass density
    double TLRieng = 0;           // unit weight, force per cubic length
    double HSGianno = 0;          // coefficient of thermal expansion, 1/degree
    double Rn = 0;                // compressive strength, force per square length (single-precision column)
    double Rk = 0;                // tensile strength, same unit (single-precision column)
    double Anpha = 0;             // coefficient alpha (single-precision column)

    // Every field compared: a copy equal to the original holds the same data.
    bool operator==(const TVatLieu&) const = default;
};

} // namespace kp
