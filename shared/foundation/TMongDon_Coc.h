#pragma once
// A footing type: an isolated footing or a pile cap. Lengths, levels and spacings are in the project
// length unit, levels from the project's zero level (negative below it); bar diameters in whole mm.

#include <cstdint>
#include <string>
#include <vector>

namespace kp {

// One pile of a pile cap: centre relative to the cap centre.
struct TBoTriCoc {
    double XCoc = 0;
    double YCoc = 0;

    bool operator==(const TBoTriCoc&) const = default;
};

struct TMongDon_Coc {
    bool KieuMongDon = false;   // true: isolated footing; false: pile cap
    std::string Ten;            // name of the type (key)
    std::string TenCu;          // name before the last edit in a dialog; not stored
    double XMong = 0;           // plan size along X
    double YMong = 0;           // plan size along Y
    double CotDayMong = 0;      // level of the underside
    double CotSanNen = 0;       // level of the levelled ground above
    double DLot = 0;            // blinding thickness
    double CaoMong = 0;         // height H
    double H1 = 0;              // flange height (isolated footings)
    std::string KieuVL;         // material name
    std::string KieuTK;         // design-type name
    std::uint8_t LechTrucX = 0; // 0 centred, 1 flush left face, 2 flush right face, 3 offset DolechX
    double DolechX = 0;
    std::uint8_t LechTrucY = 0; // 0 centred, 1 flush top face, 2 flush bottom face, 3 offset DolechY
    double DolechY = 0;
    std::uint8_t DKThepX = 0; // X bar diameter (isolated footings)
    double KCThepX = 0;       // X bar spacing
    std::uint8_t DKThepY = 0;
    double KCThepY = 0;
    double HChonCoc = 0;             // embedment of the pile heads (pile caps)
    std::string KieuThepDai;         // cap reinforcement type (TKieuThepDai::Ten)
    std::string LoaiCoc;             // pile type (TCoc::Ten)
    std::vector<TBoTriCoc> BoTriCoc; // pile positions of a pile cap, in order

    bool operator==(const TMongDon_Coc&) const = default;
};

} // namespace kp
