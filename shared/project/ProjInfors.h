#pragma once
// The ProjInfors row of a project database: written by the project writer before any other table, read
// by both project readers. The caller provides the connection and runs this inside its own frame
// (transaction, progress, error handling).

#include "shared/project/TCongtrinh.h"

#include <cstdint>

namespace db {
class Connection;
}

namespace kp {

// Project-wide values kept beside the project object that the row also carries.
struct ProjInforsBeside {
    bool CoSoLieuToHop = false;     // the project has load combinations (FlgSolieutohop)
    bool CoTruongHopTai = false;    // the project has load cases; derived on read, not stored
    std::uint8_t THTaiHienHanh = 0; // load case shown in the main window (THTaiNow; read, never written)
    int HienThi = 0;                // display mode of the view object (HienThi)
};

// Current lengths of the model's arrays; the writer stores these, not the object's count fields.
struct ProjInforsCounts {
    int SoToHop = 0;  // load combinations
    int SoKieuTK = 0; // design types
    int SoTHTai = 0;  // load cases
    int SoThanh = 0;  // members
};

enum class ProjInforsLayout { Current, Older };

// The combination code every project file stores in TCToHop, whatever the project holds in memory (a new
// project holds none): combinations are made by TCVN 2737-95 only.
inline constexpr const char* kTCToHopDaGhi = "TCVN 2737-95";

// Sets ct.PhienBan to the program's layout version, empties ProjInfors and writes one row. TepVesk,
// TepNoiLuc and TepSoLieu are written as "None" when empty; TCToHop is always "TCVN 2737-95"; CaoChu is
// stored as its general text form gives it; columns not written keep their defaults (PointSize,
// FlgSolieunoiluc, THTaiNow). Database failures are shown and raised (db::DbError).
void writeProjInfors(db::Connection& c, TCongtrinh& ct, const ProjInforsCounts& counts,
                     const ProjInforsBeside& beside);

// Reads every row of ProjInfors in turn (the last row wins) into `ct` and `beside`; returns the number of
// rows. A Null text gives the empty text; a Null in a number column cannot be read and raises db::DbError
// (shown, naming the column). The older layout reads PhienBan only when the column exists and holds a
// value, else sets 4. TepVesk, TepKetqua, SoNut, PointSize, CheDoHienThi2D and the in-memory flags are
// left as they were.
int readProjInfors(db::Connection& c, TCongtrinh& ct, ProjInforsBeside& beside, ProjInforsLayout layout);

} // namespace kp
