#pragma once
// Writes a whole document as an AutoCAD 2000 (AC1015) ASCII DXF file: header, tables (line types, layers,
// text styles, registered applications, dimension styles, block records), blocks (user blocks and one
// anonymous block per dimension), entities and the objects AutoCAD expects. The same file stands in for the
// drawings' "save as DWG".

#include "platform/cad/model/Document.h"

#include <functional>
#include <ostream>
#include <string>

namespace cad {

struct DxfResult {
    bool ok = false;
    std::string error;      // Vietnamese message for the user when !ok
    int entityCount = 0;    // entities written to the ENTITIES section (fills and sub-entities included)
    bool stopped = false;   // DxfOptions::stop ended the write: no file was written
};

// What the written file may hold differently from the document; the document itself is never changed.
struct DxfOptions {
    // Every layer but the first written unlocked, so that the receiving CAD program can edit the whole
    // drawing; the document keeps its locks.
    bool unlockAllButFirstLayer = false;
    // Asked every 1,024 entities and blocks written (a few milliseconds of work): true stops the write, and
    // saveDxf then leaves no file (an existing one as it was). The program asks ui::stopRequested, so that a
    // termination signal or "Huỷ bỏ" ends an export of any size within a moment.
    std::function<bool()> stop;
};

// Writes `doc` to `out`. Fails (and says why) when the stream fails or a coordinate is not finite.
DxfResult writeDxf(const Document& doc, std::ostream& out, const DxfOptions& options = {});

// Writes `doc` to the file `path`: first to a temporary file beside it, renamed over `path` only when
// complete, so a failed save leaves an existing file untouched.
DxfResult saveDxf(const Document& doc, const std::string& path, const DxfOptions& options = {});

} // namespace cad
