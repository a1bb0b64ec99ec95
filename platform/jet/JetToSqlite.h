#pragma once
// Conversion of a Jet database into a new SQLite database: every user table with its columns (declared
// with the Jet type names, so readers know text, number and yes/no columns) and all its rows.

#include "platform/jet/TableSource.h"

#include <string>

namespace jet {

// Declared SQLite type for a Jet column ("VARCHAR(50)", "DOUBLE", "BIT", ...).
std::string sqliteTypeOf(const JetColumn& column);

// Writes the tables of the Jet file `jetFile` into a new SQLite file `sqliteFile`, in one transaction.
// A file already at `sqliteFile` is replaced. Returns false and sets `error` (in English, for logs) when
// the source cannot be read or the target cannot be written; `sqliteFile` is then removed.
bool convertJetToSqlite(const std::string& jetFile, const std::string& sqliteFile, std::string& error);

// Writes every table of `source` into a new SQLite file `sqliteFile`, in one transaction; the same
// contract as convertJetToSqlite.
bool copyTablesToSqlite(const TableSource& source, const std::string& sqliteFile, std::string& error);

} // namespace jet
