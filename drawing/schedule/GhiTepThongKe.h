#pragma once
// The ".wxa" schedule file: the rebar schedule stored as an SQLite database with the tables BangThongKe,
// BangCauKien and BangThanhThep (the layout of data/templates/wexa.sql, which the library carries).

#include "drawing/schedule/KBangThongKe.h"

#include <string>
#include <vector>

namespace kp::drawing {

// Creates the resource `ResName` of type `ResType` as the file `FileName`, replacing a file there. The one
// resource is "MYTEMPT_MDB" of type "TMP": the empty schedule database. The file is built beside the target
// under a temporary name and renamed over it when complete. Raises std::runtime_error for any other resource
// or a file that cannot be written; the earlier file then stays as it was.
void GhiTaiNguyenRaFile(const std::string& ResName, const std::string& ResType, const std::string& FileName);

// Writes the schedule tables to `TenFile`: one BangThongKe row per table (YCKBatDau 200), one BangCauKien row
// per member, one BangThanhThep row per row, each child holding its parent's key; apostrophes of member
// names and marks are stored as "@@@". An empty name writes nothing and sets `Done` false; else `Done` is
// true once the file is in place. All or nothing: the file is written under a temporary name in one
// transaction and renamed over `TenFile` when complete; a failure raises and leaves an earlier file as it was.
void GhiTepThongKe(const std::vector<KBangThongKe>& Bang, const std::string& TenFile, bool& Done);

// The embedded script of the empty schedule database.
const char* kichBanTepThongKe();

} // namespace kp::drawing
