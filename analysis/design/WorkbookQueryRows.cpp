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

std::string WorkbookQueryRows::text(int field) const {
    const int i = column(field);
    if (sqlite3_column_type(m_handle, i) == SQLITE_TEXT) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_handle, i));
        return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(m_handle, i)));
    }
    return db::Statement::columnValue(m_handle, i).toString();
}

double WorkbookQueryRows::number(int field) const {
    const int i = column(field);
    if (sqlite3_column_type(m_handle, i) == SQLITE_FLOAT)
        return sqlite3_column_double(m_handle, i);
    return db::Statement::columnValue(m_handle, i).toDouble();
}

bool WorkbookQueryRows::isNull(int field) const {
    return sqlite3_column_type(m_handle, column(field)) == SQLITE_NULL;
}

} // namespace kp::design
