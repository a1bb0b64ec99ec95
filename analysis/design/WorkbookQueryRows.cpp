#include "WorkbookQueryRows.h"

#include "shared/db/Connection.h"
#include "shared/db/DbError.h"
#include "shared/db/Statement.h"

#include <QString>
#include <string_view>
#include <system_error>
#include <thread>
#include <sqlite3.h>

namespace kp::design {

WorkbookQueryRows::WorkbookQueryRows(db::Connection& c, const std::string& sql, const db::Params& params) {
    m_db = c.handle();
    if (!m_db)
        db::raiseError("Kết nối đã đóng: " + c.fileName());
    m_st = std::make_unique<db::Statement>(m_db, sql, params);
    m_handle = m_st->handle();
    m_row = step();
}

WorkbookQueryRows::WorkbookQueryRows(RowSource source, const std::string& sql)
    : m_db(source.db), m_quiet(source.quiet), m_cancel(source.cancel) {
    if (!m_db)
        fail("Kết nối đã đóng");
    if (!m_quiet) {
        m_st = std::make_unique<db::Statement>(m_db, sql, db::Params{});
        m_handle = m_st->handle();
    } else if (sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &m_handle, nullptr) != SQLITE_OK ||
               !m_handle) {
        sqlite3_finalize(m_handle);
        m_handle = nullptr;
        fail(sqlite3_errmsg(m_db));
    }
    m_row = step();
}

WorkbookQueryRows::~WorkbookQueryRows() {
    if (m_quiet && m_handle)
        sqlite3_finalize(m_handle);
}

void WorkbookQueryRows::fail(const std::string& text) const {
    if (m_quiet)
        throw Failed(text);
    db::raiseError(text);
}

bool WorkbookQueryRows::step() {
    if (!m_quiet)
        return m_st->step();
    const int rc = sqlite3_step(m_handle);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(sqlite3_errmsg(m_db));
}

QuietConnection::QuietConnection(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw WorkbookQueryRows::Failed("cannot open " + path);
    }
    sqlite3_busy_timeout(m_db, 2000);
}

QuietConnection::~QuietConnection() {
    sqlite3_close_v2(m_db);
}

void WorkbookQueryRows::next() {
    if (m_cancel && ++m_rowsRead % kRowsPerBlock == 0 && m_cancel->requested())
        throw Stopped();
    if (m_row)
        m_row = step();
}

namespace {

// A statement of the order checks: prepared and finalized quietly.
struct QuietStatement {
    sqlite3_stmt* st = nullptr;
    QuietStatement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            st = nullptr;
        }
    }
    ~QuietStatement() { sqlite3_finalize(st); }
    QuietStatement(const QuietStatement&) = delete;
    QuietStatement& operator=(const QuietStatement&) = delete;
};

// Walks the rows of `table` in stored order while they stand in ascending order of (ID, Station), every ID
// and Station a whole or real number (compared exactly, as SQLite compares them), calling row(rowid,
// statement) for each; `more` adds columns after ID, Station and rowid. False when a row breaks the order
// or the table cannot be read so; nothing is shown.
// The (ID, Station) of the first and last rows walked.
struct WalkedKeys {
    long double first[2] = {0, 0};
    long double last[2] = {0, 0};
    bool any = false;
};

template <class Row>
bool walkMemberOrder(sqlite3* db, const std::string& table, const std::string& more, Row&& row,
                     const std::string& where = "", WalkedKeys* keys = nullptr) {
    QuietStatement q(db, "select ID, Station, rowid" + more + " from " + table + where + " order by rowid");
    if (!q.st)
        return false;
    long double previous[2] = {0, 0};
    bool first = true;
    int rc;
    while ((rc = sqlite3_step(q.st)) == SQLITE_ROW) {
        long double key[2];
        for (int i = 0; i < 2; ++i) {
            const int type = sqlite3_column_type(q.st, i);
            if (type == SQLITE_INTEGER)
                key[i] = static_cast<long double>(sqlite3_column_int64(q.st, i));
            else if (type == SQLITE_FLOAT)
                key[i] = sqlite3_column_double(q.st, i);
            else
                return false;
        }
        if (!first && (key[0] < previous[0] || (key[0] == previous[0] && key[1] < previous[1])))
            return false;
        if (first && keys) {
            keys->first[0] = key[0];
            keys->first[1] = key[1];
            keys->any = true;
        }
        previous[0] = key[0];
        previous[1] = key[1];
        first = false;
        row(static_cast<long long>(sqlite3_column_int64(q.st, 2)), q.st);
    }
    if (keys) {
        keys->last[0] = previous[0];
        keys->last[1] = previous[1];
    }
    return rc == SQLITE_DONE;
}

} // namespace

std::unique_ptr<WorkbookQueryRows> WorkbookQueryRows::byMember(RowSource source, const std::string& table) {
    const bool stored = source.db && walkMemberOrder(source.db, table, "", [](long long, sqlite3_stmt*) {});
    return std::make_unique<WorkbookQueryRows>(
        source, "select * from " + table + (stored ? " order by rowid" : " order by ID,STATION"));
}

std::unique_ptr<WorkbookQueryRows> WorkbookQueryRows::byMember(db::Connection& c, const std::string& table) {
    if (!c.handle())
        db::raiseError("Kết nối đã đóng: " + c.fileName());
    return byMember(RowSource{c.handle(), false}, table);
}

std::unique_ptr<WorkbookQueryRows> WorkbookQueryRows::ofRun(RowSource source, const std::string& table,
                                                            const MemberRun& run) {
    return std::make_unique<WorkbookQueryRows>(source, "select * from " + table + " where rowid >= " +
                                                           std::to_string(run.first) + " and rowid < " +
                                                           std::to_string(run.end) + " order by rowid");
}

std::vector<MemberRun> WorkbookQueryRows::memberRuns(const std::string& path, sqlite3* db, const std::string& table,
                                                    int parts) {
    std::vector<MemberRun> runs;
    if (parts < 1)
        return runs;
    long long low = 0, high = -1;
    {
        QuietStatement q(db, "select min(rowid), max(rowid) from " + table);
        if (!q.st || sqlite3_step(q.st) != SQLITE_ROW || sqlite3_column_type(q.st, 0) != SQLITE_INTEGER)
            return runs;
        low = sqlite3_column_int64(q.st, 0);
        high = sqlite3_column_int64(q.st, 1);
    }
    // The table is walked in `parts` stretches of rowids side by side (the first on `db`, the others on
    // connections of their own); each notes where the member name changes within it.
    struct Change {
        long long rowid, rowsBefore; // rows before it within its stretch
    };
    struct Stretch {
        bool ok = false;
        WalkedKeys keys;
        std::vector<Change> changes; // the first row of the stretch included
        std::string firstName, lastName;
        long long rows = 0, last = 0;
        bool marked = false; // a member named as the writers' start marker is written differently in a run
    };
    std::vector<Stretch> stretches(static_cast<std::size_t>(parts));
    const long double span = static_cast<long double>(high - low) + 1;
    auto walk = [&](std::size_t k, sqlite3* c) {
        Stretch& st = stretches[k];
        const long long from = low + static_cast<long long>(span * k / parts);
        const long long to = k + 1 == stretches.size() ? high + 1 : low + static_cast<long long>(span * (k + 1) / parts);
        std::string current;
        st.ok = walkMemberOrder(
            c, table, ", Frame",
            [&](long long rowid, sqlite3_stmt* s) {
                // The name as the writers compare it: as text, a value of another type by its text.
                std::string_view name;
                std::string other;
                if (sqlite3_column_type(s, 3) == SQLITE_TEXT) {
                    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
                    name = std::string_view(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 3)));
                } else {
                    other = db::Statement::columnValue(s, 3).toString();
                    name = other;
                }
                if (st.rows == 0 || name != current) {
                    st.changes.push_back({rowid, st.rows});
                    current.assign(name);
                    st.marked = st.marked || current == InitialMemberMarker;
                    if (st.rows == 0)
                        st.firstName = current;
                }
                st.last = rowid;
                ++st.rows;
            },
            " where rowid >= " + std::to_string(from) + " and rowid < " + std::to_string(to), &st.keys);
        st.lastName = current;
    };
    std::vector<std::thread> workers;
    for (std::size_t k = 1; k < stretches.size(); ++k) {
        try {
            workers.emplace_back([&, k] {
                try {
                    QuietConnection c(path);
                    walk(k, c.get());
                } catch (...) {
                    stretches[k].ok = false;
                }
            });
        } catch (const std::system_error&) {
            walk(k, db); // no thread: walked here
        }
    }
    walk(0, db);
    for (std::thread& w : workers)
        w.join();

    // The stretches joined: in order across their borders, the changes numbered over the whole table.
    std::vector<Change> changes;
    long long rows = 0, last = 0;
    const Stretch* before = nullptr;
    for (const Stretch& st : stretches) {
        if (!st.ok || st.marked)
            return runs;
        if (st.rows == 0)
            continue;
        if (before) {
            const long double* a = before->keys.last;
            const long double* b = st.keys.first;
            if (b[0] < a[0] || (b[0] == a[0] && b[1] < a[1]))
                return runs;
        }
        for (std::size_t i = 0; i < st.changes.size(); ++i)
            if (i > 0 || !before || st.firstName != before->lastName)
                changes.push_back({st.changes[i].rowid, rows + st.changes[i].rowsBefore});
        rows += st.rows;
        last = st.last;
        before = &st;
    }
    if (rows == 0)
        return runs;
    std::size_t c = 0;
    for (int k = 0; k < parts && c < changes.size(); ++k) {
        const long long target = rows * (k + 1) / parts;
        std::size_t e = c + 1;
        while (e < changes.size() && (k + 1 == parts || changes[e].rowsBefore < target))
            ++e;
        MemberRun run;
        run.first = changes[c].rowid;
        run.end = e < changes.size() ? changes[e].rowid : last + 1;
        run.rows = (e < changes.size() ? changes[e].rowsBefore : rows) - changes[c].rowsBefore;
        run.members = static_cast<long long>(e - c);
        runs.push_back(run);
        c = e;
    }
    return runs;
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
        fail("Không tồn tại trường " + f.name);
    if (!m_row)
        fail("Không có bản ghi hiện hành");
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
