#pragma once
// A pile type with its segments. Lengths in the project length unit, diameters in whole mm.

#include <cstdint>
#include <string>
#include <vector>

namespace kp {

// One pile segment: lengths of the stirrup zones at 50, 100 and 150 mm spacing from the toe (mui) and
// from the head (dau) ends.
struct TDoanCoc {
    int STT = 0;         // segment number, stored unchanged
    double ChieuDai = 0; // segment length
    double a50mui = 0;
    double a100mui = 0;
    double a150mui = 0;
    double a50dau = 0;
    double a100dau = 0;
    double a150dau = 0;

    bool operator==(const TDoanCoc&) const = default;
};

struct TCoc {
    std::string Ten;       // key
    std::string TenCu;     // rename tracking; not stored
    double Lcoc = 0;       // pile length
    double Bcoc = 0;       // cross-section side along X
    double Hcoc = 0;       // cross-section side along Y
    std::string KieuVL;    // material name
    std::string KieuTK;    // design-type name
    double CDayBV = 0;     // concrete cover
    double LNoiCoc = 0;    // splice zone length
    double LMuiCoc = 0;    // pointed toe length
    double LBitThep = 0;   // steel-plate cap length
    double LDauThua = 0;   // surplus head length
    int SoThanhCotDoc = 0; // number of longitudinal bars
    std::uint8_t DKCotDoc = 0;
    std::uint8_t DKCotDai = 0;
    double CDayBanThepNoi = 0; // splice plate thickness, width, height
    double BBanThepNoi = 0;
    double HBanThepNoi = 0;
    std::uint8_t DKMocCau = 0; // lifting hook diameter
    double LThepMuiCoc = 0;    // toe bar length
    std::uint8_t DKThepMuiCoc = 0;
    std::uint8_t DKLuoiThep = 0; // head mesh diameter
    std::vector<TDoanCoc> DoanCoc;

    bool operator==(const TCoc&) const = default;
};

} // namespace kp
