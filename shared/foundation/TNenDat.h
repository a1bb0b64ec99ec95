#pragma once
// A soil profile: its layers from the top. Values as the user entered them, no unit conversion.

#include <cstdint>
#include <string>
#include <vector>

namespace kp {

struct TLopDat {
    int STT = 0;             // layer number (its index in the profile after reading)
    std::string TenDat;      // soil name
    double ChieuDay = 0;     // thickness
    bool DatRoi = false;     // true granular, false cohesive
    std::uint8_t DoChat = 0; // granular density: 0 dense, 1 medium dense, 2 loose
    double DoSet = 0;        // liquidity index
    double Chisodeo = 0;     // plasticity index
    double DungTrong = 0;    // natural unit weight
    double ModulDH = 0;      // deformation modulus
    double LucDinh = 0;      // cohesion
    double GocMaSat = 0;     // angle of internal friction

    bool operator==(const TLopDat&) const = default;
};

struct TNenDat {
    std::string Ten;
    std::string TenCu; // equals Ten after reading
    std::vector<TLopDat> LopDat;

    bool operator==(const TNenDat&) const = default;
};

} // namespace kp
