#pragma once
// Longitudinal bar groups and stirrup zones of a continuous beam. Lengths in mm, diameters in whole mm.
// The fixed arrays hold the old 1-based entries at indexes 0 upward (entry 1 at index 0).

#include <array>
#include <string>

namespace kp {

// A point on the beam: the span number (from 1: span k of Kdamlt::Nhip is number k + 1) and the position
// along that span, mm from the point of its first support.
struct KTDThep {
    int TTNhip = 0;
    double TD = 0;

    bool operator==(const KTDThep&) const = default;
};

struct KThepDC {
    int SH = 0;                          // bar mark
    std::string LoaiThep;                // bar kind
    int Lop = 0;                         // layer number
    int VT = 0;                          // position within the layer
    int ST = 0;                          // number of bars
    int DK = 0;                          // diameter
    double Goc = 0;                      // angle
    std::array<KTDThep, 2> TDThep{};   // the two ends
    std::array<KTDThep, 4> TDThepVB{}; // four points of a bent bar (ktt 5)
    int ktt = 0;                         // shape code; 5 bottom bar bent up
    std::array<double, 2> lneo{};        // anchorage lengths at the two ends
    std::array<double, 2> Rneo{};        // anchorage values at the two ends

    bool operator==(const KThepDC&) const = default;
};

struct KThDaiMC {
    int SH = 0;                        // mark
    int DK = 0;                        // diameter
    double UD = 0;                     // spacing
    int Kieu = 0;                      // stirrup kind
    std::array<int, 4> VT{};           // positions
    std::array<KTDThep, 2> TDThep{}; // the zone's two ends

    bool operator==(const KThDaiMC&) const = default;
};

} // namespace kp
