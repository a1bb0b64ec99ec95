/*
 * Runs one SQL statement many times with fresh parameters, and walks the rows of a query with
 * access to its columns by name. An insert is prepared once, and each run binds its values, steps
 * to the end and returns the statement to a clean state for the next. On the reading side, next()
 * copies a row into memory; the typed reads then fetch from that copy and pass the table, column
 * and row number on for the error message. A value can be read only after next() has returned
 * true.
 */
#include "app/project/io/ProjectTablesStatement.h"

#include "app/project/TableText.h"
#include "shared/db/DbError.h"
#include "shared/util/InputLimits.h"

#include <sqlite3.h>
#include <strings.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace kp {

PreparedStatement::PreparedStatement(db::Connection& c, const std::string& sql) : m_db(c.handle()) {
    const int rc = sqlite3_prepare_v3(m_db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &m_stmt, nullptr);
    // The destructor does not run for an object whose constructor throws, so the handle is
    // released here.
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        db::raiseError(sqlite3_errmsg(m_db), rc);
    }
}

PreparedStatement::~PreparedStatement() {
    sqlite3_finalize(m_stmt);
}

void PreparedStatement::run(const db::Params& params) {
    // Checked before anything is bound, since SQLite treats an unbound parameter as NULL and a
    // short list would store blanks silently.
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(m_stmt)) {
        db::raiseError("Số giá trị không khớp với số tham số của câu lệnh");
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] goes to parameter 1.
        const int k = static_cast<int>(i) + 1;
        const db::DbValue& v = params[i];
        int rc = SQLITE_OK;
        switch (v.type()) {
        case db::DbValue::Type::Null:
            rc = sqlite3_bind_null(m_stmt, k);
            break;
        case db::DbValue::Type::Integer:
            rc = sqlite3_bind_int64(m_stmt, k, v.toInt());
            break;
        case db::DbValue::Type::Real:
            rc = sqlite3_bind_double(m_stmt, k, v.toDouble());
            break;
        case db::DbValue::Type::Text: {
            const std::string s = v.toString();
            // SQLITE_TRANSIENT makes SQLite take its own copy; `s` is gone by the time the
            // statement is stepped.
            rc = sqlite3_bind_text(m_stmt, k, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
        case db::DbValue::Type::Blob:
            rc = sqlite3_bind_blob(m_stmt, k, v.blob().data(), static_cast<int>(v.blob().size()), SQLITE_TRANSIENT);
            break;
        }
        if (rc != SQLITE_OK) {
            sqlite3_reset(m_stmt);
            db::raiseError(sqlite3_errmsg(m_db), rc);
        }
    }
    int rc = sqlite3_step(m_stmt);
    // Rows the statement returns are discarded, but it must be stepped to SQLITE_DONE to finish
    // its work.
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(m_stmt);
    }
    // Reset and cleared before the result is checked, so a failed run also leaves the statement
    // ready for another; `rc` still holds the step's result.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (rc != SQLITE_DONE) {
        db::raiseError(sqlite3_errmsg(m_db), rc);
    }
}

RowCursor::RowCursor(db::Connection& c, const std::string& sql, const db::Params& params)
    : m_st(c.handle(), sql, params) {
    const int n = m_st.columnCount();
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(m_st.handle(), i);
        m_names.emplace_back(name ? name : "");
        // Null for a column computed by an expression, which is kept as an empty table name.
        const char* table = sqlite3_column_table_name(m_st.handle(), i);
        m_tables.emplace_back(table ? table : "");
    }
}

bool RowCursor::next() {
    if (!m_st.step()) {
        // With the row emptied, a read past the end raises instead of returning the last row's
        // values.
        m_row.clear();
        return false;
    }
    ++m_rowNo;
    m_row.resize(m_names.size());
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        m_row[i] = m_st.column(static_cast<int>(i));
    }
    return true;
}

int RowCursor::find(const char* name) const {
    // Column names of the project tables are ASCII; they match without regard to case. Names of another
    // length can never match, so only those of the same length are compared.
    const std::size_t n = std::strlen(name);
    // When two columns share a name, the first in the query wins.
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i].size() == n && strcasecmp(m_names[i].c_str(), name) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const db::DbValue& RowCursor::fieldByName(const char* name) const {
    const int i = find(name);
    if (i < 0 || m_row.empty()) {
        db::raiseError(std::string("Không có cột ") + name + " trong kết quả truy vấn");
    }
    return m_row[static_cast<std::size_t>(i)];
}

double RowCursor::number(const char* name) const {
    const db::DbValue& v = fieldByName(name);
    // fieldByName has already raised for an unknown column, so find cannot give -1 here.
    return tabletext::readNumber(v, m_tables[static_cast<std::size_t>(find(name))], name, m_rowNo);
}

long long RowCursor::integer(const char* name) const {
    const db::DbValue& v = fieldByName(name);
    return tabletext::readInteger(v, m_tables[static_cast<std::size_t>(find(name))], name, m_rowNo);
}

int readInt(const RowCursor& row, const char* table, const char* column) {
    return tabletext::readInt(row.fieldByName(column), table, column, row.row());
}

int readByte(const RowCursor& row, const char* table, const char* column) {
    return tabletext::readByte(row.fieldByName(column), table, column, row.row());
}

double numberIn(const RowCursor& row, const char* table, const char* column, double lo, double hi) {
    // A Null is read as 0 before the range check, so with lo = 1 it raises, and with lo = 0 it
    // passes.
    return tabletext::inRange(row.number(column), table, column, row.row(), lo, hi);
}

int intIn(const RowCursor& row, const char* table, const char* column, int lo, int hi) {
    return tabletext::countIn(readInt(row, table, column), table, column, row.row(), lo, hi);
}

} // namespace kp
