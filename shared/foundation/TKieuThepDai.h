#pragma once
// A pile-cap reinforcement type. Diameters in whole mm, spacings in the project length unit.

#include <cstdint>
#include <string>

namespace kp {

struct TKieuThepDai {
    std::string Ten;
    std::uint8_t DKPXDuoi = 0; // bottom bars along X and Y
    std::uint8_t DKPYDuoi = 0;
    double KCPXDuoi = 0;
    double KCPYDuoi = 0;
    std::uint8_t DKPXTren = 0; // top bars
    std::uint8_t DKPYTren = 0;
    double KCPXTren = 0;
    double KCPYTren = 0;
    std::uint8_t DKGiaCuong = 0; // side bars
    double KCGiaCuong = 0;
    std::uint8_t DKChong = 0; // support bars
    double KCChong = 0;
    std::string TenCu; // name when its list was opened; memory only


    bool operator==(const TKieuThepDai&) const = default;
};

} // namespace kp
