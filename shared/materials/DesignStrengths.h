#pragma once
// The design strengths of the members' concrete and longitudinal steel as the design run takes them from the
// working database: the concrete's Rn (VatLieuZRM, the material of the member's section) times the
// working-condition factor HSDKLV of the section's design type (BangSLTK), and the Rn of the TVCotthep row of
// the design type's longitudinal steel group (TDoc), looked up by the project's beam code (ProjInfors.TCTKDam).
// Strengths in T/m2, as the tables hold them whatever the project's display units.

#include <map>
#include <optional>
#include <string>

namespace db {
class Connection;
}

namespace kp {

// One TVCotthep row, T/m2.
struct CuongDoNhomThep {
    double Rn = 0; // design strength of the longitudinal bars the design takes (tensile Rs)
    double Rk = 0; // the table's second strength (compressive Rsc where it differs)
    double Rd = 0; // design strength of stirrups (Rsw); 0 where the table has no such column
    double E = 0;
};

// The TVCotthep row of steel group `group` (names compared without regard to letter case), of the code `code`
// when given, else the first row of any code; none when there is no such row. Database errors raise
// db::DbError.
std::optional<CuongDoNhomThep> DocNhomThep(db::Connection& c, const std::string& group, const std::string* code);

// The steel of group `group` as the design run of the project's beam code `projectCode` takes it: for
// "TCVN 5574-91" the group's row under any code (zero strengths where there is none); for any other code the
// row of that code, else the row of "TCVN 356-2005" (the code such projects are designed by). None when the
// group has no row of those codes.
std::optional<CuongDoNhomThep> DocNhomThepTheoTieuChuan(db::Connection& c, const std::string& group,
                                                        const std::string& projectCode);

// The design strengths of one member, T/m2.
struct CuongDoThietKe {
    double Rb = 0; // concrete in compression: the material's Rn times the design type's HSDKLV
    double Rs = 0; // longitudinal steel in tension

    bool operator==(const CuongDoThietKe&) const = default;
};

// Takes into (Rb, Rs) the strengths (oRb, oRs) of another member that a bar is anchored for together with it:
// the weakest concrete and the strongest steel among those known (above 0), each of which needs the longer
// anchorage.
inline void gopCuongDoNeo(double& Rb, double& Rs, double oRb, double oRs) {
    if (oRb > 0 && (Rb <= 0 || oRb < Rb))
        Rb = oRb;
    if (oRs > 0 && oRs > Rs)
        Rs = oRs;
}

// The design strengths of every member of Frames (by Frames.ID) whose section, material, design type and steel
// row are all found with strengths above 0; members that lack one are left out. A database without these
// tables or columns gives none; database errors raise db::DbError.
std::map<long long, CuongDoThietKe> DocCuongDoThietKeThanh(db::Connection& working);

} // namespace kp
