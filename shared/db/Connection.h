#pragma once
// A connection to one SQLite database file. The file is opened and checked when the connection is made,
// so a missing file or a file that is not a database fails there with its message, not at a later query.
//
// Every connection registers:
//  - the collation VN_NOCASE: Unicode-aware case-insensitive comparison (Vietnamese letters such as Đ/đ
//    and Ầ/ầ fold too), for SQL that compares names the way the old Jet databases did
//    ("... WHERE TenMong = ? COLLATE VN_NOCASE");
//  - the SQL function VN_FOLD(text): the case-folded text, for GROUP BY / DISTINCT / IN over names.
//
// Failures of the engine are shown once ("Exception message = " + text) and raised as DbError.
//
// execute and scalar keep the statements they prepare for queries and row changes (SELECT, INSERT,
// UPDATE, DELETE, ...) and reuse them when the same SQL text comes again, so a statement run once per
// row is parsed once. A kept statement is reset and its values unbound after every use; a bounded
// number are kept (the least recently used is dropped first). All are finalized before any other kind
// of statement runs through the connection (CREATE, DROP, ALTER, ATTACH, DETACH, PRAGMA, ROLLBACK, ...),
// since that may change the tables they were prepared against, and before the connection closes.

#include "shared/db/DbValue.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace db {

enum class OpenMode {
    ReadWrite, // the file must exist
    ReadOnly,  // the file must exist; nothing is written
    Create     // created empty when missing
};

// How the engine guards a connection against use by several threads.
enum class Threading {
    // Calls from several threads at once are taken in turn: the engine locks the connection on every
    // call (every bind, step and column read). For a connection that threads share.
    Serialized,
    // Never used by two threads at once (it may pass from one thread to another): no lock per call, which
    // saves a tenth of the time of reading a big table. Using it from two threads at once corrupts it.
    OneThreadAtATime
};

class Connection {
public:
    // Opens `fileName` (UTF-8 path). Raises DbError (shown) when the file cannot be opened or is not an
    // SQLite database.
    static std::unique_ptr<Connection> open(const std::string& fileName, OpenMode mode = OpenMode::ReadWrite,
                                            Threading threading = Threading::Serialized);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& fileName() const { return m_fileName; }
    bool isOpen() const { return m_db != nullptr; }
    // Closes the file; a connection that is already closed is left alone. An open transaction is rolled back.
    void close();

    // Executes the statements of `sql`; `?` placeholders of the first are bound to `params` in order, later
    // statements take no values. Result rows are discarded.
    void execute(const std::string& sql, const Params& params = {});
    // Executes one statement and returns the first column of its first row (Null when there is no row).
    DbValue scalar(const std::string& sql, const Params& params = {});
    // Rowid of the last inserted row and number of rows changed by the last statement.
    long long lastInsertRowId() const;
    int changes() const;

    // Names of the user tables, in the order the database lists them.
    std::vector<std::string> tableNames();
    // Names of the columns of `table` in their order; empty when there is no such table. The name is
    // matched against the database's own list (case-insensitively), never placed in SQL text as given.
    std::vector<std::string> fieldNames(const std::string& table);
    // Whether `table` has a column named `field`, both matched ignoring letter case; nothing is shown (db::FieldExists
    // tells the user when the table is missing).
    bool hasField(const std::string& table, const std::string& field);
    // The stored spelling of the table whose name equals `table` ignoring case; none when missing.
    std::optional<std::string> storedTableName(const std::string& table);

    // Transactions. Prefer the Transaction guard.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    // The underlying handle, for code that needs the SQLite API directly (never null while open).
    sqlite3* handle() const { return m_db; }

    // Quotes an identifier for SQL text ("name" with inner quotes doubled). Only for names that come from
    // the database's own lists or from fixed lists in the code.
    static std::string quoteIdentifier(const std::string& name);

private:
    class StatementCache;
    class CachedStatement;

    Connection(sqlite3* db, std::string fileName);
    sqlite3* checkedHandle() const;
    // Runs the statements of `sql` one by one without keeping them (the multi-statement and DDL path).
    void executeEach(const std::string& sql, const Params& params);

    sqlite3* m_db = nullptr;
    std::string m_fileName;
    std::unique_ptr<StatementCache> m_cache;
};

} // namespace db
