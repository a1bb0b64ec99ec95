/*
 * Wraps one prepared SQLite statement from compiling to finalizing. The constructor compiles the
 * first statement of the text and binds its parameters; step then moves row by row, and column
 * copies a value out of the current row, so it has meaning only after step has returned true. The
 * static forms do the same work on raw handles, and failures leave through raiseError.
 */
#include "shared/db/Statement.h"

#include "shared/db/DbError.h"
#include "shared/util/InputLimits.h"

#include <sqlite3.h>

namespace db {

Statement::Statement(sqlite3* db, const std::string& sql, const Params& params) : m_db(db) {
    if (!db) raiseError("Không tồn tại Connect");
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &m_stmt, &tail);
    // The number of bytes the first statement took, so a caller can go on from there: "SELECT 1;
    // SELECT 2" gives 9.
    m_consumed = tail ? static_cast<std::size_t>(tail - sql.c_str()) : sql.size();
    if (rc != SQLITE_OK) {
        // Copied before finalizing, because later calls on the connection may overwrite SQLite's
        // message buffer.
        std::string text = sqlite3_errmsg(db);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        raiseError(text, rc);
    }
    // SQLite reports success with a null statement for text holding only blanks or comments;
    // isEmptySql goes by the same sign.
    if (!m_stmt) raiseError("Câu lệnh SQL rỗng", SQLITE_MISUSE);
    try {
        bindValues(db, m_stmt, params);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the statement
        // must be released here.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw;
    }
}

void Statement::bindValues(sqlite3* db, sqlite3_stmt* st, const Params& params) {
    const int expected = sqlite3_bind_parameter_count(st);
    // SQLite would run with unbound parameters as NULL, so a wrong count is refused before
    // anything is bound.
    if (expected != static_cast<int>(params.size())) {
        raiseError("Số giá trị (" + std::to_string(params.size()) + ") khác số tham số (" +
                       std::to_string(expected) + ") của câu lệnh SQL",
                   SQLITE_RANGE);
    }
    for (int i = 0; i < expected; ++i) {
        const DbValue& v = params[static_cast<std::size_t>(i)];
        int brc = SQLITE_OK;
        switch (v.type()) {
        // SQLite numbers parameters from 1: params[0] goes to parameter 1.
        case DbValue::Type::Null: brc = sqlite3_bind_null(st, i + 1); break;
        case DbValue::Type::Integer: brc = sqlite3_bind_int64(st, i + 1, v.toInt()); break;
        case DbValue::Type::Real: brc = sqlite3_bind_double(st, i + 1, v.toDouble()); break;
        case DbValue::Type::Text: {
            std::string s = v.toString();
            // SQLITE_TRANSIENT makes SQLite take its own copy; s is gone at the end of this case,
            // long before the statement is stepped.
            brc = sqlite3_bind_text(st, i + 1, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
        case DbValue::Type::Blob: {
            const Blob& b = v.blob();
            brc = sqlite3_bind_blob(st, i + 1, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (brc != SQLITE_OK) raiseError(sqlite3_errmsg(db), brc);
    }
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

int Statement::systemErrorOf(sqlite3* db, int rc) {
    // Reduces an extended code to its primary one: SQLITE_IOERR_WRITE, 778, becomes SQLITE_IOERR,
    // 10. Other kinds of failure give 0, since the errno kept by the connection need not belong to
    // them.
    const int primary = rc & 0xff;
    return db && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) ? sqlite3_system_errno(db) : 0;
}

bool Statement::isEmptySql(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr);
    const bool empty = rc == SQLITE_OK && st == nullptr;
    sqlite3_finalize(st);
    return empty;
}

bool Statement::step() { return stepOnce(m_db, m_stmt); }

bool Statement::stepOnce(sqlite3* db, sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    if (rc == SQLITE_TOOBIG) {
        // A value beyond the connection's length limit: say which query met it and what the limit is.
        const char* sql = sqlite3_sql(st);
        // A limit of -1 only reads the current setting and changes nothing.
        raiseError("Một giá trị trong kết quả của câu lệnh " + kp::quotedValue(sql ? sql : "") + " dài hơn " +
                       std::to_string(sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1)) + " byte cho phép (" +
                       sqlite3_errmsg(db) + ")",
                   rc);
    }
    // raiseError does not return, so no value is needed after it.
    raiseError(sqlite3_errmsg(db), rc, systemErrorOf(db, rc));
}

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }

DbValue Statement::column(int i) const { return columnValue(m_stmt, i); }

DbValue Statement::columnValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return DbValue(static_cast<long long>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return DbValue(sqlite3_column_double(st, i));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        // Asked after sqlite3_column_text, so the count is that of the UTF-8 form. Building the
        // string by length keeps zero bytes inside the text.
        int n = sqlite3_column_bytes(st, i);
        return DbValue(std::string(p ? p : "", static_cast<std::size_t>(n)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(st, i));
        int n = sqlite3_column_bytes(st, i);
        // For an empty blob SQLite gives a null pointer and length 0, which makes an empty Blob.
        // The copy is needed because the pointer does not outlive the next step.
        return DbValue(Blob(p, p + n));
    }
    default: return DbValue();
    }
}

} // namespace db
