#pragma once
// The group tables of a project database: BangNhomDam (beam groups), BangNhomCot (column groups) and
// BangNhomMong (footing groups). A group's names are stored as one text joined by "@"; an empty list is
// an empty text. Steps work on an open connection inside the reader or writer frame: false after the
// message of a missing table that stops the frame, db::DbError (already shown) on a database error.

#include "shared/db/Connection.h"
#include "shared/groups/GroupLists.h"

#include <string>
#include <string_view>
#include <vector>

namespace kp {

// Splits a stored name list at "@" exactly: names keep their blanks and any other character; the empty
// text gives no name.
std::vector<std::string> tachDanhSachTen(std::string_view text);
// Joins names with "@" and nothing else.
std::string noiDanhSachTen(const std::vector<std::string>& names);

// Missing table: "Không tồn tại bảng số liệu nhóm dầm\rVui lòng kiểm tra lại", false.
bool readBangNhomDam(GroupLists& g, db::Connection& c);
// Missing table: "Không tồn tại bảng số liệu nhóm cột\rVui lòng kiểm tra lại", false.
bool readBangNhomCot(GroupLists& g, db::Connection& c);
// Missing table: no footing groups, true.
bool readBangNhomMong(GroupLists& g, db::Connection& c);

// Missing table: "Không tồn tại bảng lưu số liệu nhóm dầm\rVui lòng kiểm tra hoặc cài lại chương trình", false.
bool writeBangNhomDam(const GroupLists& g, db::Connection& c);
// Missing table: "Không tồn tại bảng lưu số liệu nhóm cột\rVui lòng kiểm tra hoặc cài lại chương trình", false.
bool writeBangNhomCot(const GroupLists& g, db::Connection& c);
// Missing table: skipped, true.
bool writeBangNhomMong(const GroupLists& g, db::Connection& c);

} // namespace kp
