#include "shared/db/Connection.h"

#include "shared/db/DbError.h"
#include "shared/db/Statement.h"

#include <QString>
#include <sqlite3.h>

namespace db {

namespace {

int compareNoCase(void*, int n1, const void* s1, int n2, const void* s2) {
    const QString a = QString::fromUtf8(static_cast<const char*>(s1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(s2), n2);
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void foldFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    const QByteArray folded = QString::fromUtf8(p, n).toCaseFolded().toUtf8();
    sqlite3_result_text(ctx, folded.constData(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

std::unique_ptr<Connection> Connection::open(const std::string& fileName, OpenMode mode) {
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (mode) {
    case OpenMode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case OpenMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case OpenMode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fileName.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string text = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        raiseError(text + ": " + fileName, rc);
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_create_collation_v2(db, "VN_NOCASE", SQLITE_UTF8, nullptr, compareNoCase, nullptr);
    sqlite3_create_function_v2(db, "VN_FOLD", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, foldFunction,
                               nullptr, nullptr, nullptr);
    // Reading the schema reads the file header: a file that is not a database fails here.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string text = sqlite3_errmsg(db);
        sqlite3_close(db);
        raiseError(text + ": " + fileName, rc);
    }
    return std::unique_ptr<Connection>(new Connection(db, fileName));
}

Connection::~Connection() {
    if (m_db) {
        if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_db);
    }
}

void Connection::close() {
    if (!m_db) return;
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

sqlite3* Connection::checkedHandle() const {
    if (!m_db) raiseError("Kết nối đã đóng: " + m_fileName);
    return m_db;
}

void Connection::execute(const std::string& sql, const Params& params) {
    // Values bind to the first statement; further statements in the text run after it and take none.
    std::string rest = sql;
    const Params none;
    bool first = true;
    do {
        Statement st(checkedHandle(), rest, first ? params : none);
        while (st.step()) {
        }
        rest.erase(0, st.consumed());
        first = false;
    } while (!Statement::isEmptySql(m_db, rest));
}

DbValue Connection::scalar(const std::string& sql, const Params& params) {
    Statement st(checkedHandle(), sql, params);
    if (st.step() && st.columnCount() > 0) return st.column(0);
    return DbValue();
}

long long Connection::lastInsertRowId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

int Connection::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }

std::vector<std::string> Connection::tableNames() {
    std::vector<std::string> names;
    Statement st(checkedHandle(),
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                 {});
    while (st.step()) names.push_back(st.column(0).toString());
    return names;
}

std::optional<std::string> Connection::storedTableName(const std::string& table) {
    const QString wanted = QString::fromStdString(table);
    for (const auto& n : tableNames())
        if (QString::compare(QString::fromStdString(n), wanted, Qt::CaseInsensitive) == 0) return n;
    return std::nullopt;
}

std::vector<std::string> Connection::fieldNames(const std::string& table) {
    std::vector<std::string> names;
    const auto stored = storedTableName(table);
    if (!stored) return names;
    Statement st(checkedHandle(), "SELECT name FROM pragma_table_info(?) ORDER BY cid", {DbValue(*stored)});
    while (st.step()) names.push_back(st.column(0).toString());
    return names;
}

void Connection::begin() { execute("BEGIN IMMEDIATE"); }

void Connection::commit() { execute("COMMIT"); }

void Connection::rollback() {
    if (m_db && !sqlite3_get_autocommit(m_db)) execute("ROLLBACK");
}

bool Connection::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

std::string Connection::quoteIdentifier(const std::string& name) {
    std::string q = "\"";
    for (char c : name) {
        if (c == '"') q += '"';
        q += c;
    }
    q += '"';
    return q;
}

} // namespace db
