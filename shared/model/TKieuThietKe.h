#pragma once
// A design type of beams or columns.

#include <string>

namespace kp {

struct TKieuThietKe {
    std::string TenTK;    // design-type name
    std::string TenTKCu;  // name when the design-type dialog opened; not stored
    std::string KieuTK;   // "DAM" for beams; any other value is a column type, stored as "COT"
    double HSDKLV = 0;    // working-condition factor of the concrete
    double Muymin = 0;    // minimum reinforcement ratio, per cent
    std::string NThepdoc; // steel group of the longitudinal bars
    std::string NThepdai; // steel group of the stirrups
    double DKmin = 0;     // smallest longitudinal bar diameter, mm
    double DKmax = 0;     // largest longitudinal bar diameter, mm
    double DKthepdai = 0; // stirrup diameter, mm
    int Sonhanh = 0;      // number of stirrup legs
    double Kcdentam = 0;  // concrete face to bar centre, cm
    double CdayBV = 0;    // concrete cover, cm
    std::string KieuLK;   // columns only: "N-N", "N-K", "K-K" or "Khác"
    double Heso = 0;      // columns only: coefficient of the connection type

    // Every field compared: a copy equal to the original holds the same data.
    bool operator==(const TKieuThietKe&) const = default;
};

} // namespace kp
