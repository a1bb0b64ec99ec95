/*
 * Copies the tables of a source into a fresh SQLite file inside one transaction. The Jet entry
 * point opens the database and passes it on as a TableSource; the general one guards the copy
 * against exceptions and deletes the target on failure. For each table the columns give both the
 * CREATE and the INSERT statement, and the source's row callback then feeds the prepared INSERT. A
 * false result travels up unchanged with its message, and the database is closed before the file
 * is removed.
 */
#include "platform/jet/JetToSqlite.h"

#include "platform/jet/JetDatabase.h"

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace jet {
namespace {

struct SqliteClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqlitePtr = std::unique_ptr<sqlite3, SqliteClose>;

struct StatementFinalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

// Doubling inner quotes keeps the name one identifier: a"b becomes "a""b". Names with spaces or
// SQL keywords work for the same reason.
std::string quoteIdentifier(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

// The message is allocated by SQLite, so it is copied into `error` before sqlite3_free releases
// it; freeing null is harmless.
bool run(sqlite3* db, const std::string& sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// `position` counts from 1. SQLITE_TRANSIENT makes SQLite take its own copy of texts and bytes,
// because the source may reuse the row's memory. A value matching none of the four types is Null.
bool bindValue(sqlite3_stmt* statement, int position, const JetValue& value) {
    if (std::holds_alternative<long long>(value))
        return sqlite3_bind_int64(statement, position, std::get<long long>(value)) == SQLITE_OK;
    if (std::holds_alternative<double>(value))
        return sqlite3_bind_double(statement, position, std::get<double>(value)) == SQLITE_OK;
    if (std::holds_alternative<std::string>(value)) {
        const auto& text = std::get<std::string>(value);
        return sqlite3_bind_text64(statement, position, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
               SQLITE_OK;
    }
    if (std::holds_alternative<std::vector<unsigned char>>(value)) {
        const auto& bytes = std::get<std::vector<unsigned char>>(value);
        return sqlite3_bind_blob64(statement, position, bytes.data(), bytes.size(), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    return sqlite3_bind_null(statement, position) == SQLITE_OK;
}

bool copyTable(const TableSource& source, sqlite3* db, const std::string& table, std::string& error) {
    std::vector<JetColumn> columns;
    if (!source.columns(table, columns, error))
        return false;
    if (columns.empty())
        return true; // a table without columns cannot exist in SQLite; nothing to copy

    // Both statements grow in the same loop so that placeholders and columns stay in step. For a
    // table T with a long integer id and a 50-character name they become CREATE TABLE "T" ("id"
    // INTEGER, "name" VARCHAR(50)) and INSERT INTO "T" VALUES (?, ?).
    std::string create = "CREATE TABLE " + quoteIdentifier(table) + " (";
    std::string insert = "INSERT INTO " + quoteIdentifier(table) + " VALUES (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        create += (i ? ", " : "") + quoteIdentifier(columns[i].name) + " " + sqliteTypeOf(columns[i]);
        insert += i ? ", ?" : "?";
    }
    create += ")";
    insert += ")";
    if (!run(db, create, error))
        return false;

    sqlite3_stmt* raw = nullptr;
    // The table must already exist here, since SQLite resolves its name while preparing.
    if (sqlite3_prepare_v2(db, insert.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    StatementPtr statement(raw);
    // Kept apart from `error` because readRows writes its own general message there once the
    // callback returns false; the SQLite reason replaces it afterwards.
    std::string insertError;
    const bool read = source.readRows(
        table,
        [&](const std::vector<JetValue>& values) {
            // A statement that has been stepped refuses new bindings until it is reset. Old
            // bindings survive the reset, but each row supplies a value for every column and so
            // overwrites them.
            sqlite3_reset(statement.get());
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (!bindValue(statement.get(), static_cast<int>(i) + 1, values[i])) {
                    insertError = sqlite3_errmsg(db);
                    return false;
                }
            }
            if (sqlite3_step(statement.get()) != SQLITE_DONE) {
                insertError = sqlite3_errmsg(db);
                return false;
            }
            return true;
        },
        error);
    if (!insertError.empty())
        error = "Bảng " + table + ": " + insertError;
    return read;
}

bool copyAll(const TableSource& source, const std::string& sqliteFile, std::string& error) {
    // An old file would bring its own tables, and CREATE TABLE would fail on equal names. The
    // result is ignored, as usually there is nothing to remove.
    std::remove(sqliteFile.c_str());
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(sqliteFile.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite normally hands back a handle even when opening fails, so it is owned before the
    // result is tested. It is null when memory for it ran out, hence the second message below.
    SqlitePtr db(raw);
    if (opened != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : "không tạo được cơ sở dữ liệu " + sqliteFile;
        return false;
    }
    // Without an explicit transaction SQLite would commit after each inserted row, which is far
    // slower.
    if (!run(db.get(), "BEGIN", error))
        return false;
    for (const std::string& table : source.tableNames()) {
        if (!copyTable(source, db.get(), table, error))
            return false; // closing without COMMIT rolls back
    }
    if (!run(db.get(), "COMMIT", error))
        return false;
    db.reset();
    return true;
}

} // namespace

// The declared name also sets SQLite's column affinity: INTEGER and SMALLINT prefer integers,
// VARCHAR prefers text. A type code outside the enum passes the switch and is declared BLOB, which
// leaves values as they are bound.
std::string sqliteTypeOf(const JetColumn& column) {
    switch (static_cast<JetType>(column.type)) {
    case JetType::Boolean:
        return "BIT";
    case JetType::Byte:
        return "BYTE";
    case JetType::Integer:
        return "SMALLINT";
    case JetType::LongInteger:
        return "INTEGER";
    case JetType::Currency:
        return "CURRENCY";
    case JetType::Single:
        return "SINGLE";
    case JetType::Double:
        return "DOUBLE";
    case JetType::DateTime:
        return "DATETIME";
    case JetType::Binary:
        return "BINARY";
    case JetType::Text:
        // A text column reporting no size is declared VARCHAR(255).
        return "VARCHAR(" + std::to_string(column.size > 0 ? column.size : 255) + ")";
    case JetType::OleObject:
        return "LONGBINARY";
    case JetType::Memo:
        return "MEMO";
    case JetType::ReplicationId:
        return "GUID";
    case JetType::Numeric:
        return "NUMERIC";
    case JetType::Complex:
        return "INTEGER";
    }
    return "BLOB";
}

// An exception leaves `ok` false, so it ends in the same cleanup as an ordinary failure. By then
// copyAll has unwound and closed the database.
bool copyTablesToSqlite(const TableSource& source, const std::string& sqliteFile, std::string& error) {
    bool ok = false;
    try {
        ok = copyAll(source, sqliteFile, error);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "Không chuyển đổi được cơ sở dữ liệu Access";
    }
    if (!ok)
        std::remove(sqliteFile.c_str());
    return ok;
}

bool convertJetToSqlite(const std::string& jetFile, const std::string& sqliteFile, std::string& error) {
    std::unique_ptr<JetDatabase> source;
    try {
        source = JetDatabase::open(jetFile, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    // The target is removed here as well, so an earlier file at that path is not mistaken for the
    // result of this call.
    if (!source) {
        std::remove(sqliteFile.c_str());
        return false;
    }
    return copyTablesToSqlite(*source, sqliteFile, error);
}

} // namespace jet
