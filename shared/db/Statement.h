#pragma once
// A prepared SQLite statement with its values bound; used inside the database layer.

#include "shared/db/DbValue.h"

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Statement {
public:
    // Prepares the first statement of `sql` and binds `params` to its `?` placeholders in order.
    // Raises DbError (shown) on a preparation error or when the number of values differs from the number
    // of placeholders.
    Statement(sqlite3* db, const std::string& sql, const Params& params);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Steps once: true when a row is available, false when done. Raises DbError (shown) on failure.
    bool step();
    int columnCount() const;
    DbValue column(int i) const;
    sqlite3_stmt* handle() const { return m_stmt; }
    // Number of bytes of the SQL text that the statement took; the rest may hold further statements.
    std::size_t consumed() const { return m_consumed; }

    // True when `sql` holds no statement (only blanks and comments).
    static bool isEmptySql(sqlite3* db, const std::string& sql);

    // The same steps on a statement owned elsewhere (the connection keeps some prepared for reuse):
    // binding `params` in order (a count that differs from the placeholders raises, nothing bound),
    // stepping once and reading a column. Errors are raised as by the members above.
    static void bindValues(sqlite3* db, sqlite3_stmt* st, const Params& params);
    static bool stepOnce(sqlite3* db, sqlite3_stmt* st);
    static DbValue columnValue(sqlite3_stmt* st, int i);
    // The system's error number under the failure `rc` of `db` (DbError::systemError): given for a failed
    // file operation (SQLITE_IOERR, SQLITE_CANTOPEN) only, 0 for any other failure.
    static int systemErrorOf(sqlite3* db, int rc);

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    std::size_t m_consumed = 0;
};

} // namespace db
