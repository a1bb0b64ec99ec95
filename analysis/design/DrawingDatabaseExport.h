#pragma once
// The drawing database of a design run: "<project>_slv.mdb" beside the project file (an SQLite file under
// the name the drawing product looks for), holding the joints, the members with their sections, the grid
// lines and the required beam and column steel of every design station, for the structural-drawing
// product. Nothing in this system reads it back.
//
// The file is written all or nothing: it is rebuilt from an empty schema and filled in one transaction
// through the working database's connection (the file attached under a bound path); on any failure the
// transaction is rolled back, the file is detached and removed, and the working database is left as it
// was. Nothing is created in the working database; working tables that older versions may have left there
// ("BeamSteelsTam", "FrameTam") are dropped first.

#include "analysis/solver/RunCancel.h"
#include "analysis/solver/RunContextLog.h"

#include <string>

namespace db {
class Connection;
}

namespace kp::design {

// The project file path with its extension replaced by "_slv.mdb" (appended when the name has no dot).
std::string drawingDatabasePath(const std::string& projectFile);

// Writes the drawing database through `working` (open, no transaction in progress). The working database
// is only read (besides dropping the old working tables named above, when there are any): another
// connection may hold an uncommitted write of it meanwhile. `PPTinhCot` selects
// the biaxial column results (true) or the per-direction summary (false); `HeSoMm` converts the project's
// length unit to millimetres. True when the file was written. Failures are logged to `log` (may be null).
// While it runs, `working` carries SQL functions of the export's own (named KP_SLV_...), removed at its end
// (kept until the connection closes should another statement of the connection be running then).
bool XuatSoLieuBanVe(db::Connection& working, const std::string& projectFile, bool PPTinhCot, double HeSoMm,
                     solver::RunLog* log);

// The same with a connection of its own to the working database at `workingDatabase`. With `cancel`, a
// cancelled run ends the export inside its statements, as a failure (nothing is left of the file).
bool XuatSoLieuBanVe(const std::string& workingDatabase, const std::string& projectFile, bool PPTinhCot, double HeSoMm,
                     solver::RunLog* log, const solver::RunCancel* cancel = nullptr);

} // namespace kp::design
