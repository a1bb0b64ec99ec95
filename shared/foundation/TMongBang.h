#pragma once
// A strip-footing type. Lengths in the project length unit, diameters in whole mm.

#include <cstdint>
#include <string>

namespace kp {

struct TMongBang {
    std::string Ten;
    double BMong = 0; // width B
    double HMong = 0; // height H
    double H1 = 0;
    double CotDayMong = 0;
    double CotSanNen = 0;
    double DLot = 0;
    double RongCanh = 0; // flange width Bc
    double CaoCanh = 0;  // flange height Hc
    double H2 = 0;
    double B2 = 0;
    std::string KieuVL; // material name
    std::string KieuTK; // design-type name
    std::uint8_t DKThepCanh = 0;
    double KCThepCanh = 0;
    std::uint8_t LechTrucBct = 0; // left flange: 0 centred, 1 flush left, 2 offset DolechBct
    double DolechBct = 0;
    std::uint8_t LechTrucBcp = 0; // right flange: 0 centred, 1 flush right, 2 offset DolechBcp
    double DolechBcp = 0;
    std::uint8_t LechTKTB1 = 0; // offset b1 from the axis: 0 centred, 1 left, 2 right, 3 DolechTKT
    double DolechTKT = 0;

    bool operator==(const TMongBang&) const = default;
};

} // namespace kp
