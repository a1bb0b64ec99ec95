#pragma once
// The free database routines used by the project reader and writer, the imports and the dialogs. The
// caller owns the connection and data-set variables it passes.
//
// Messages (information boxes, they do not raise):
//   "File không tồn tại !"                  OpenJetConnection on a missing file   (caption "Thông báo!")
//   "Không tồn tại Connect"                  table search without a connection
//   "Không có bảng nào trong CSDL"           table search in a database with no table
//   "Không tồn tại Field Nào trong bảng !"   field search in a table with no column
// Engine failures are shown once as "Exception message = " + text and raised as DbError.

#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"

#include <memory>
#include <string>

namespace db {

// Caption of the information boxes of the free routines.
inline constexpr const char* CaptionThongBaoChamThan = "Thông báo!";

// Opens `fileName` into `connection`. A missing file: "File không tồn tại !", false, `connection` untouched.
// A file that is not a database (or cannot be opened): "Exception message = " + the engine's text,
// false, `connection` untouched. Else the previous content of `connection` is replaced and true returned.
// `threading` as Connection::open takes it.
bool OpenJetConnection(std::unique_ptr<Connection>& connection, const std::string& fileName,
                       Threading threading = Threading::Serialized);

// Closes the connection when there is one; the object stays with the caller. Always true.
bool CloseJetConnection(Connection* connection);

// Closes `dataSet` when open; without a connection returns false and leaves it closed. Else runs `sql`
// with `params` bound and returns true (a failing query is shown and raised).
bool OpenSqlDataSet(DataSet& dataSet, const std::string& sql, Connection* connection, const Params& params = {});

// Closes the data set. Always true.
bool CloseSqlDataSet(DataSet& dataSet);

// Table search: true when the database has a table whose name, upper-cased and trimmed of blanks,
// equals `tableName` upper-cased. The argument itself is not trimmed (" Joints" is not found).
bool TableExists(Connection* connection, const std::string& tableName);

// Field search: false when the table is missing; else true when a column's name, upper-cased and trimmed,
// equals `fieldName` upper-cased.
bool FieldExists(Connection* connection, const std::string& tableName, const std::string& fieldName);

// Drops the table when it exists (true), else false.
bool DropTableIfExists(Connection* connection, const std::string& tableName);

// Drops table `dest` when it exists; then, when table `source` exists, creates `dest` as a copy of
// `source` (columns and rows) and returns true; else returns false. `dest` must be a plain name
// (letters, digits, underscore); any other name is refused with a message and false.
bool CopyTableAs(const std::string& dest, const std::string& source, Connection* connection);

// --- helpers shared with TMyConnection -------------------------------------------------------------

// The stored name of the table `tableName` by the table search above, with its messages under `caption`;
// empty when not found.
std::string findTable(Connection* connection, const std::string& tableName, const std::string& caption);

// True when `name` is a plain identifier: a letter or underscore, then letters, digits or underscores.
bool isPlainIdentifier(const std::string& name);

} // namespace db
