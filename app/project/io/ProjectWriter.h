#pragma once
// Writing a whole project into its working database, always in the current layout, all or nothing.
//
// Every table is rewritten inside one transaction. The writer works on a copy of the project and takes
// the copy (with its cleaned-up, sorted and renamed members, the layout version and refreshed counts)
// only when the transaction has been committed; then CongTrinhThayDoi is cleared. On any failure the
// database is left as it was, the project in memory is unchanged (CongTrinhThayDoi included) and the
// user has been told: the message of a missing table, or "Có lỗi khi lưu số liệu công trình".
//
// A database of an older layout (ProjInfors without a PhienBan below the program's) lacks columns of the
// current layout. Given the project template, the writer builds the new database from it beside the old
// one, carries over the analysis and design result tables, writes the project, and only then puts the
// new file in place of the old; the result flags stay true together with their tables.

#include "app/project/io/ProjectTables.h"
#include "platform/ui/Progress.h"

#include <string>

namespace kp {

struct WriterSettings {
    ui::Progress* progress = nullptr; // progress window; none shows nothing
    std::string TepMau;               // project template (TempZRM.mdb); empty: never rebuild
};

// The analysis and design result tables that a rebuilt database carries over from the old one.
inline constexpr const char* BangKetQua[] = {"FrameForces",
                                             "PhanLucNut",
                                             "Bangkqtohop",
                                             "BangTaiTrongDaiHan",
                                             "BangThep",
                                             "Bangkqthepdam",
                                             "Bangkqthepcotp2",
                                             "Bangkqthepcotp3",
                                             "Bangkqthepcottonghop",
                                             "Bangkqthepcottron",
                                             "Bangkqthepcotlechtamxien",
                                             "Xemchitietdam",
                                             "Xemchitietcot"};

// Writes `project` into `WorkDbFile`; true when everything was written and committed. Asked to stop between
// two tables (ui::stopRequested on the settings' progress: a termination signal), it rolls back and gives
// false without a message, the working database as it was.
bool GhiCongTrinh(ProjectTables& project, const std::string& WorkDbFile, const WriterSettings& settings);

} // namespace kp
