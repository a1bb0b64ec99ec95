#pragma once
// The slab-load and wall-load libraries of the system database.

#include "shared/db/Connection.h"
#include "shared/model/Model.h"

#include <string>
#include <vector>

namespace kp {

// Reads table TVSan (or TVTuong) of the open system database `c` into `out` in stored order (by rowid).
// Consecutive rows with the same Ten form one item and share its ID, counted from 0. Returns false, with
// `out` left empty, when the table does not exist; a database error raises db::DbError (already shown by
// the database layer) with the rows read so far in `out`. No message of its own: each caller words it.
bool docBangTVSan(db::Connection& c, std::vector<TThuVienTaiSan>& out);
bool docBangTVTuong(db::Connection& c, std::vector<TThuVienTaiTuong>& out);

// Refills DsThuVienTaiSan (table TVSan) and DsThuVienTaiTuong (table TVTuong) from the system database
// `heThongFile`. A database that cannot be opened is reported in one warning naming the file and the cause
// ("Có lỗi khi mở tệp hệ thống: " + the file, the cause, "Vui lòng kiểm tra lại"); it, or a missing table,
// leaves the list (and, for TVSan, the wall list) empty; a database error has been shown by the database
// layer.
void DocThuVienTaiTuongSan(Model& model, const std::string& heThongFile);

} // namespace kp
