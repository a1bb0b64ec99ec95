#pragma once
// Which table layout a project database has, as the table read steps need it.

namespace kp {

struct ReadLayout {
    // False: current layout (ProjInfors.PhienBan above 43); true: older layout (43 or below, or none).
    bool older = false;
    // ProjInfors.PhienBan of the database; the older layout reads some columns only from certain versions.
    double PhienBan = 52;
    // True only when the database was just made by the SAP2000/ETABS conversion.
    bool TuChuyenDoi = false;
};

} // namespace kp
