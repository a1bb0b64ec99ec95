#include "WorkbookQueryRows.h"

#include "shared/db/Connection.h"
#include "shared/db/DbError.h"
#include "shared/db/Statement.h"

#include <QString>
#include <sqlite3.h>

namespace kp::design {

WorkbookQueryRows::WorkbookQueryRows(db::Connection& c, const std::string& sql, const db::Params& params) {
    m_db = c.handle();
    if (!m_db)
        db::raiseError("Kết nối đã đóng: " + c.fileName());
    m_st = std::make_unique<db::Statement>(m_db, sql, params);
    m_handle = m_st->handle();
    m_row = m_st->step();
}

WorkbookQueryRows::~WorkbookQueryRows() = default;

namespace {

// True when the rows of `table`, in stored order, stand in ascending order of (ID, Station) and every ID
// and Station is a whole or real number (compared exactly, as SQLite compares them).
bool storedInMemberOrder(sqlite3* db, const std::string& table) {
    try {
        db::Statement st(db, "select ID, Station from " + table + " order by rowid", {});
        sqlite3_stmt* h = st.handle();
        long double previous[2] = {0, 0};
        bool first = true;
        while (st.step()) {
            long double key[2];
            for (int i = 0; i < 2; ++i) {
                const int type = sqlite3_column_type(h, i);
                if (type == SQLITE_INTEGER)
                    key[i] = static_cast<long double>(sqlite3_column_int64(h, i));
                else if (type == SQLITE_FLOAT)
                    key[i] = sqlite3_column_double(h, i);
                else
                    return false;
            }
            if (!first && (key[0] < previous[0] || (key[0] == previous[0] && key[1] < previous[1])))
                return false;
            previous[0] = key[0];
            previous[1] = key[1];
            first = false;
        }
        return true;
    } catch (const std::exception&) {
        return false; // the sorted query below meets the same fault and reports it
    }
}

} // namespace

std::unique_ptr<WorkbookQueryRows> WorkbookQueryRows::byMember(db::Connection& c, const std::string& table) {
    sqlite3* db = c.handle();
    const bool stored = db && storedInMemberOrder(db, table);
    return std::make_unique<WorkbookQueryRows>(
        c, "select * from " + table + (stored ? " order by rowid" : " order by ID,STATION"));
}

void WorkbookQueryRows::next() {
    if (m_row)
        m_row = m_st->step();
}

int WorkbookQueryRows::field(const std::string& name) {
    const QString wanted = QString::fromStdString(name);
    int column = -1;
    const int n = sqlite3_column_count(m_handle);
    for (int i = 0; i < n && column < 0; ++i) {
        const char* have = sqlite3_column_name(m_handle, i);
        if (QString::compare(QString::fromStdString(have ? have : ""), wanted, Qt::CaseInsensitive) == 0)
            column = i;
    }
    m_fields.push_back({name, column});
    return static_cast<int>(m_fields.size()) - 1;
}

int WorkbookQueryRows::column(int field) const {
    const Named& f = m_fields.at(static_cast<std::size_t>(field));
    if (f.column < 0)
        db::raiseError("Không tồn tại trường " + f.name);
    if (!m_row)
        db::raiseError("Không có bản ghi hiện hành");
    return f.column;
}

// The value is taken once through sqlite3_column_value and read through the sqlite3_value calls, which
// do not lock the connection again for each call (the connection serves this reader's thread alone).
std::string WorkbookQueryRows::text(int field) const {
    const int i = column(field);
    sqlite3_value* v = sqlite3_column_value(m_handle, i);
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
    }
    return db::Statement::columnValue(m_handle, i).toString();
}

double WorkbookQueryRows::number(int field) const {
    const int i = column(field);
    sqlite3_value* v = sqlite3_column_value(m_handle, i);
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return sqlite3_value_double(v);
    return db::Statement::columnValue(m_handle, i).toDouble();
}

bool WorkbookQueryRows::isNull(int field) const {
    return sqlite3_column_type(m_handle, column(field)) == SQLITE_NULL;
}

} // namespace kp::design
