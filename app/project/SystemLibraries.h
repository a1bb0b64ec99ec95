#pragma once
// The slab-load and wall-load libraries of the system database.

#include "shared/model/Model.h"

#include <string>

namespace kp {

// Refills DsThuVienTaiSan (table TVSan) and DsThuVienTaiTuong (table TVTuong) from the system database
// `heThongFile`. Consecutive rows with the same Ten form one item and share its ID, counted from 0. A
// database that cannot be opened, or a missing table, is reported with a warning and leaves the list
// (and, for TVSan, the wall list) empty; a database error has been shown by the database layer.
void DocThuVienTaiTuongSan(Model& model, const std::string& heThongFile);

} // namespace kp
