#pragma once
// A member (beam, column or other bar).

#include "shared/model/TTThanh.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kp {

struct TGraphLine {
    int Ten = 0;              // member name
    int StartPoint = 0;       // name of the start node
    int StopPoint = 0;        // name of the end node
    std::string TenTD;        // member label given by the naming commands
    std::string TenDamMe;     // parent continuous beam; empty when none
    std::string TenNhomDam;   // beam group; empty when none
    std::string TenCotMe;     // parent column; empty when none
    std::string TenNhomCot;   // column group; empty when none
    std::uint8_t Parallel = 0; // 1 along X, 2 along Y, 3 vertical (column), 0 inclined
    double xm = 0;            // midpoint, project length unit, set with Parallel
    double ym = 0;
    double zm = 0;
    bool select = false;      // selected in the views
    double beta = 0;          // local-axis angle, degrees
    // Offset from the architectural axis: -1 flush left (upper), -2 centred, -3 flush right (lower),
    // any other value an entered offset in the project length unit.
    double LechTKTB = 0;
    // Beam: offset of the top face (project length unit); column: offset in the second direction with
    // the codes of LechTKTB.
    double CanMatDam = 0;
    std::string TD;           // section name (TTietDien::TenTietDien); empty when none
    std::vector<TTThanh> TT;  // member loads, one entry per load case
    int SoMC = 0;             // number of report stations along the member
    char Show = 'C';          // 'K' hides the member in the views
    std::array<double, 8> rigid{}; // rigid end-zone data of the member-force window; not stored

    // Every field compared: a copy equal to the original holds the same data.
    bool operator==(const TGraphLine&) const = default;
};

// The label a message names a member by: its design name, else its number.
inline std::string nhanThanh(const TGraphLine& t) { return t.TenTD.empty() ? std::to_string(t.Ten) : t.TenTD; }

} // namespace kp
