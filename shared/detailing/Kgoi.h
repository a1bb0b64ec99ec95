#pragma once
// A support of a continuous beam of the beam detailing records. Lengths in mm.

#include <cstdint>
#include <string>

namespace kp {

struct Kgoi {
    std::uint8_t lg = 0;          // support kind
    std::uint8_t DinhDangGoi = 0; // support shape code
    std::string TenGoiTren;       // member above the support
    std::string TenGoiDuoi;       // member below
    std::uint8_t KCotTren = 0;    // kind of the member above
    std::uint8_t KCotDuoi = 0;    // kind of the member below
    std::string TKT;              // architectural axis through the support
    double bgt = 0;               // widths above and below
    double bgd = 0;
    double dxgt = 0; // offsets above and below
    double dxgd = 0;
    double cgt = 0; // heights above and below
    double cgd = 0;
    int vtgoi = 0; // position index of the support

    bool operator==(const Kgoi&) const = default;
};

} // namespace kp
