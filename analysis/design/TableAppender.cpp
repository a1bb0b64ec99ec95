#include "analysis/design/TableAppender.h"

#include "shared/db/DbError.h"
#include "shared/db/Statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace kp::design {

namespace {

// Rows per statement: enough to spread the cost of running a statement over many rows, few enough that
// the values of one statement stay small.
constexpr std::size_t kRowsPerStatement = 64;

} // namespace

TableAppender::TableAppender(db::Connection& connection, std::string table, std::vector<std::string> columns)
    : m_connection(connection), m_table(std::move(table)), m_columns(std::move(columns)) {
    if (m_columns.empty())
        throw std::invalid_argument("TableAppender: no columns");
    const int limit = sqlite3_limit(m_connection.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    const std::size_t byLimit = std::max<std::size_t>(1, static_cast<std::size_t>(std::max(limit, 1)) / m_columns.size());
    m_rowsPerStatement = std::min(kRowsPerStatement, byLimit);
    m_full = m_rowsPerStatement * m_columns.size();
    m_values.reserve(m_full);
}

TableAppender::~TableAppender() {
    sqlite3_finalize(m_fullStatement);
    sqlite3_finalize(m_oneRow);
}

void TableAppender::checkWidth(std::size_t n) const {
    if (n != m_columns.size())
        throw std::invalid_argument("TableAppender: " + std::to_string(n) + " values for " +
                                    std::to_string(m_columns.size()) + " columns of " + m_table);
}

sqlite3_stmt* TableAppender::statementFor(std::size_t rows) {
    sqlite3_stmt*& kept = rows == 1 ? m_oneRow : m_fullStatement;
    if (kept)
        return kept;
    std::string sql = "INSERT INTO " + db::Connection::quoteIdentifier(m_table) + " (";
    for (std::size_t k = 0; k < m_columns.size(); ++k)
        sql += (k ? ", " : "") + db::Connection::quoteIdentifier(m_columns[k]);
    sql += ") VALUES ";
    std::string row = "(?";
    for (std::size_t k = 1; k < m_columns.size(); ++k)
        row += ", ?";
    row += ")";
    for (std::size_t r = 0; r < rows; ++r)
        sql += (r ? ", " : "") + row;
    sqlite3* db = m_connection.handle();
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &kept, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(kept);
        kept = nullptr;
        db::raiseError(sqlite3_errmsg(db), rc);
    }
    return kept;
}

void TableAppender::put(const db::DbValue& v) {
    switch (v.type()) {
    case db::DbValue::Type::Null: m_values.emplace_back(std::monostate{}); return;
    case db::DbValue::Type::Integer: m_values.emplace_back(v.toInt()); return;
    case db::DbValue::Type::Real: m_values.emplace_back(v.toDouble()); return;
    case db::DbValue::Type::Text: m_values.emplace_back(v.toString()); return;
    case db::DbValue::Type::Blob: break;
    }
    throw std::invalid_argument("TableAppender: binary value for " + m_table);
}

void TableAppender::bindRows(sqlite3_stmt* st, std::size_t firstValue, std::size_t rows) {
    sqlite3* db = m_connection.handle();
    const std::size_t n = rows * m_columns.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Value& v = m_values[firstValue + k];
        const int i = static_cast<int>(k) + 1;
        int rc = SQLITE_OK;
        switch (v.index()) {
        case 0: rc = sqlite3_bind_null(st, i); break;
        case 1: rc = sqlite3_bind_int64(st, i, std::get<1>(v)); break;
        case 2: rc = sqlite3_bind_double(st, i, std::get<2>(v)); break;
        default: {
            // The text stays in m_values until the statement has run.
            const std::string& t = std::get<3>(v);
            rc = sqlite3_bind_text(st, i, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
            break;
        }
        }
        if (rc != SQLITE_OK)
            db::raiseError(sqlite3_errmsg(db), rc);
    }
}

void TableAppender::run(sqlite3_stmt* st, std::size_t firstValue, std::size_t rows) {
    sqlite3* db = m_connection.handle();
    struct Reset {
        sqlite3_stmt* st;
        ~Reset() {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    } reset{st};
    bindRows(st, firstValue, rows);
    while (db::Statement::stepOnce(db, st)) {
    }
}

void TableAppender::flush() {
    if (m_values.empty())
        return;
    const std::size_t width = m_columns.size();
    const std::size_t rows = m_values.size() / width;
    try {
        std::size_t done = 0;
        if (rows == m_rowsPerStatement) {
            run(statementFor(rows), 0, rows);
            done = rows;
        }
        // A part statement is written row by row: it comes once per table at the end of a run.
        for (; done < rows; ++done)
            run(statementFor(1), done * width, 1);
    } catch (...) {
        m_values.clear();
        throw;
    }
    m_values.clear();
}

} // namespace kp::design
