#pragma once
// Reading a whole project from its working database, in either table layout.
//
// The reader reads into a fresh ProjectTables and puts it in place of `project` only when every table
// has been read; on any failure `project` is left exactly as it was and the user has been told why (the
// message of a missing table, the database layer's "Exception message = " text, or a message naming the
// failure). After a successful read the hooks rebuild the views and the command states.

#include "shared/naming/Naming.h"
#include "app/project/io/ProjectReaderHooks.h"
#include "app/project/io/ProjectTables.h"
#include "platform/ui/Progress.h"
#include "shared/model/GanParallelVaTinhTrungDiem.h" // the member classification the reader runs

#include <string>

namespace kp {

struct ReaderSettings {
    std::string TepHeThong;              // system database: load libraries, tie-beam sections, old foundation types
    double TextHeight = 0;               // text height of the system settings, mm (THeThong::KichThuoc.TextHeight)
    ui::Progress* progress = nullptr;    // progress window; none shows nothing
    ProjectReaderHooks* hooks = nullptr; // views, commands, SAP2000/ETABS loads; none does nothing
    Naming* naming = nullptr;            // automatic naming for projects of layout version below 42
    // The user's own file the working database was taken from, named in every message of a failed read in
    // place of the working database (empty: the working database is named).
    std::string TepNguoiDung = {};
};

// Which reader a database needs: the current layout when ProjInfors has a row and a column PhienBan whose
// first value is above 43; the older layout otherwise. False (nothing to read) when the database has no
// ProjInfors.
bool laCauTrucMoi(db::Connection& c, bool& moi);

// Opens `WorkDbFile`, chooses the reader by the layout and reads the whole project. `TuChuyenDoi`: the
// database was just made by the SAP2000/ETABS conversion. True when the project was read and taken. Asked to
// stop between two tables (ui::stopRequested on the settings' progress: a termination signal), it gives false
// without a message, the project as it was.
bool DocCongTrinh(ProjectTables& project, const std::string& WorkDbFile, bool TuChuyenDoi,
                  const ReaderSettings& settings);

// The two readers: the current layout (PhienBan above 43) and the older one.
bool DocCongTrinhMoi(ProjectTables& project, const std::string& WorkDbFile, bool TuChuyenDoi,
                     const ReaderSettings& settings);
bool DocCongTrinhCu(ProjectTables& project, const std::string& WorkDbFile, bool TuChuyenDoi,
                    const ReaderSettings& settings);

} // namespace kp
