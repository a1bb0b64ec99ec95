/*
 * Serves a query's rows one at a time from one of three sources: a db::Statement, a bare sqlite3
 * statement in quiet mode, or a StoredRows walk of the file's pages. The constructors read the
 * first row, so a caller tests eof(), reads fields through handles from field(), and calls next().
 * All advancing goes through step(), which picks the source and, when the ID and Station columns
 * are set, checks the member order. byMember() and ofRunInMemberOrder() prepare a statement first
 * and hand over to the pages only after readStored() has compared the first row. The statement
 * stays open behind the page reader, since it holds the file's lock and still supplies the column
 * names.
 */
#include "WorkbookQueryRows.h"
#include "WorkbookQueryRowsStored.h"

#include "shared/db/Connection.h"
#include "shared/db/DbError.h"
#include "shared/db/Statement.h"

#include <QString>
#include <cstring>
#include <limits>
#include <sqlite3.h>
#include <string_view>

namespace kp::design {

WorkbookQueryRows::WorkbookQueryRows(db::Connection& c, const std::string& sql, const db::Params& params) {
    m_db = c.handle();
    if (!m_db)
        db::raiseError("Kết nối đã đóng: " + c.fileName());
    // The Statement owns the sqlite3 handle here and m_handle only borrows it, which is why the
    // destructor finalizes m_handle in quiet mode alone.
    m_st = std::make_unique<db::Statement>(m_db, sql, params);
    m_handle = m_st->handle();
    m_row = step();
}

// Takes the same route as the other constructor when the source is not quiet. In quiet mode the
// object prepares and owns the sqlite3 statement itself, so each failure path below has to release
// it.
WorkbookQueryRows::WorkbookQueryRows(RowSource source, const std::string& sql, bool checkMemberOrder)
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
    try {
        if (checkMemberOrder) {
            // field() is borrowed for its name lookup and leaves an entry in m_fields for each
            // name. Only the column numbers are kept, and the entries are cleared so that the
            // caller's first handle is 0.
            m_idColumn = m_fields[static_cast<std::size_t>(field("ID"))].column;
            m_stationColumn = m_fields[static_cast<std::size_t>(field("Station"))].column;
            m_fields.clear();
            // A missing column must stop the reading here, because step() takes a negative
            // m_idColumn to mean that no check was asked for.
            if (m_idColumn < 0 || m_stationColumn < 0)
                fail("Không tồn tại trường ID hoặc Station");
        }
        // Comes after the columns are set, so that the first row is checked too and its key stored
        // in m_keys.
        m_row = step();
    } catch (...) {
        // No destructor runs for an object whose constructor fails.
        if (m_quiet)
            sqlite3_finalize(m_handle);
        m_handle = nullptr;
        throw;
    }
}

// Leaves m_stored empty on any early return, and the rows then go on coming from SQLite with
// nothing lost, as the statement has not moved. Must be called while the statement is on its first
// row, with `stored` opened but not yet advanced.
void WorkbookQueryRows::readStored(std::unique_ptr<StoredRows> stored) {
    if (!m_row || !stored || !stored->next())
        return;
    // The first row read both ways: the same values of the same types, else SQLite reads on.
    for (int i = 0, n = sqlite3_column_count(m_handle); i < n; ++i) {
        const StoredRows::Value& v = stored->value(i);
        const int type = sqlite3_column_type(m_handle, i);
        // Types are compared before values, as only the members of a Value that belong to its type
        // are filled for this row; the others may be left from an earlier one.
        if (type != v.type)
            return;
        if ((type == SQLITE_INTEGER && sqlite3_column_int64(m_handle, i) != v.integer) ||
            (type == SQLITE_FLOAT && sqlite3_column_double(m_handle, i) != v.real))
            return;
        if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
            const void* p = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(m_handle, i))
                                                : sqlite3_column_blob(m_handle, i);
            // Asked after the text or blob call, since fetching text may convert the value and the
            // count is that of the converted form.
            const int bytes = sqlite3_column_bytes(m_handle, i);
            // An empty value may come with a null pointer, so memcmp is called only when there are
            // bytes to compare.
            if (bytes != v.size || (bytes > 0 && std::memcmp(p, v.bytes, static_cast<std::size_t>(bytes)) != 0))
                return;
        }
    }
    // Both readers now stand on row one. The next step() moves only the page reader, to row two.
    m_stored = std::move(stored);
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

namespace {

// The key of the member-order check from a value: a whole or real number, else none.
bool orderKey(int type, long long integer, double real, long double& key) {
    // A long double with a 64-bit mantissa holds every 64-bit integer. A double would round
    // 9007199254740993 to 9007199254740992 and make two different IDs look equal.
    if (type == SQLITE_INTEGER)
        key = static_cast<long double>(integer);
    else if (type == SQLITE_FLOAT)
        key = real;
    else
        return false;
    return true;
}

// A value read from the file's pages as the database layer gives it (db::Statement::columnValue).
db::DbValue dbValue(const StoredRows::Value& v) {
    // Text and blobs are copied out, because v.bytes points into the page buffer, which is
    // overwritten when further pages are read.
    switch (v.type) {
    case SQLITE_INTEGER:
        return db::DbValue(v.integer);
    case SQLITE_FLOAT:
        return db::DbValue(v.real);
    case SQLITE_TEXT:
        return db::DbValue(std::string(v.bytes, static_cast<std::size_t>(v.size)));
    case SQLITE_BLOB: {
        const auto* p = reinterpret_cast<const std::uint8_t*>(v.bytes);
        return db::DbValue(db::Blob(p, p + v.size));
    }
    default:
        return db::DbValue();
    }
}

} // namespace

bool WorkbookQueryRows::step() {
    bool row = false;
    if (m_stored) {
        // next() returns false both at the end and on a damaged or unsupported record. Only
        // failed() tells them apart; without it a broken table would look like a short one.
        row = m_stored->next();
        if (!row && m_stored->failed())
            fail("bảng không đọc được");
    } else if (!m_quiet) {
        row = m_st->step();
    } else {
        const int rc = sqlite3_step(m_handle);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail(sqlite3_errmsg(m_db));
        row = rc == SQLITE_ROW;
    }
    // Runs for a row from any of the three sources, so the order check carries on unchanged when
    // reading moves from SQLite to the pages.
    if (row && m_idColumn >= 0) {
        long double key[2];
        const int columns[2] = {m_idColumn, m_stationColumn};
        for (int i = 0; i < 2; ++i) {
            bool number;
            if (m_stored) {
                const StoredRows::Value& v = m_stored->value(columns[i]);
                number = orderKey(v.type, v.integer, v.real, key[i]);
            } else {
                const int type = sqlite3_column_type(m_handle, columns[i]);
                number = orderKey(type, type == SQLITE_INTEGER ? sqlite3_column_int64(m_handle, columns[i]) : 0,
                                  type == SQLITE_FLOAT ? sqlite3_column_double(m_handle, columns[i]) : 0.0, key[i]);
            }
            if (!number)
                fail("bảng không theo thứ tự cấu kiện");
        }
        const long double* last = m_keys.last;
        // Equal keys are allowed. After (3, 2.5), the rows (3, 2.5) and (4, 0) pass, while (3, 1)
        // and (2, 9) end the reading.
        if (m_keys.any && (key[0] < last[0] || (key[0] == last[0] && key[1] < last[1])))
            fail("bảng không theo thứ tự cấu kiện");
        if (!m_keys.any) {
            m_keys.first[0] = key[0];
            m_keys.first[1] = key[1];
            m_keys.any = true;
        }
        m_keys.last[0] = key[0];
        m_keys.last[1] = key[1];
    }
    return row;
}

QuietConnection::QuietConnection(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, and it must be closed. The
        // destructor does not run after a throw from the constructor.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw WorkbookQueryRows::Failed("không mở được tệp " + path);
    }
    // Waits up to 2000 ms for a lock held by another connection before a call reports the database
    // as busy.
    sqlite3_busy_timeout(m_db, 2000);
}

QuietConnection::~QuietConnection() {
    // Unlike sqlite3_close, this form accepts statements that are still open and frees the
    // connection once the last of them is finalized.
    sqlite3_close_v2(m_db);
}

void WorkbookQueryRows::next() {
    // Without a cancel object nothing is counted. With one, the 1024th call is the first to ask,
    // then the 2048th, and Stopped is thrown before the reader moves. The counter may wrap, as
    // 2^32 is a multiple of 1024 and the spacing stays even.
    if (m_cancel && ++m_rowsRead % kRowsPerBlock == 0 && m_cancel->requested())
        throw Stopped();
    // Past the last row the call does nothing. Stepping a finished sqlite3 statement again could
    // restart the query.
    if (m_row)
        m_row = step();
}

namespace {

// A statement of the order checks: prepared and finalized quietly.
struct QuietStatement {
    // Null after a failed prepare, which callers test before stepping.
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
// and Station a whole or real number (compared exactly, as SQLite compares them). False when a row breaks
// the order or the table cannot be read so; nothing is shown.
bool inMemberOrder(sqlite3* db, const std::string& table) {
    QuietStatement q(db, "select ID, Station from " + table + " order by rowid");
    if (!q.st)
        return false;
    long double previous[2] = {0, 0};
    // A flag is needed because the zeros in `previous` are no real key: a first row with ID -1
    // would otherwise count as out of order.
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
        previous[0] = key[0];
        previous[1] = key[1];
        first = false;
    }
    // Any other code, such as busy or corrupt, means that part of the table was not seen, so its
    // order is not proven.
    return rc == SQLITE_DONE;
}

// The member name of the current row of `st` at `column` as the writers compare it: as text, a value of
// another type by its text (`other` holds it then).
std::string_view memberName(sqlite3_stmt* st, int column, std::string& other) {
    // The returned view points into SQLite's row or into `other`. It is valid only until the
    // statement steps or is finalized, or `other` is reused, so callers copy a name they keep.
    if (sqlite3_column_type(st, column) == SQLITE_TEXT) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        return std::string_view(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, column)));
    }
    other = db::Statement::columnValue(st, column).toString();
    return other;
}

// The first column of `st` named `name` as SQLite matches names (letter case aside); -1 when there is none.
int columnNamed(sqlite3_stmt* st, const char* name) {
    for (int i = 0, n = sqlite3_column_count(st); i < n; ++i) {
        const char* have = sqlite3_column_name(st, i);
        if (have && sqlite3_stricmp(have, name) == 0)
            return i;
    }
    return -1;
}

} // namespace

std::unique_ptr<WorkbookQueryRows> WorkbookQueryRows::byMember(RowSource source, const std::string& table) {
    const std::string stored = "select * from " + table + " order by rowid";
    if (source.db && QuietStatement(source.db, stored).st) { // else as below, where a failure is told as before
        // The rows in stored order, the statement on the first row holding the file's shared lock while the
        // pages are walked once for the member order (as inMemberOrder walks the table) and then read. When
        // a record cannot be read from its page, the table is walked and read through SQLite as below.
        auto rows = std::make_unique<WorkbookQueryRows>(source, stored);
        // An empty table has no order to find, and the statement already reports eof().
        if (rows->eof())
            return rows;
        const int id = columnNamed(rows->m_handle, "ID");
        const int station = columnNamed(rows->m_handle, "Station");
        const int columns = sqlite3_column_count(rows->m_handle);
        const long long all[2] = {std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()};
        // Null when a key column is missing or when StoredRows refuses the table; the order is
        // then found by inMemberOrder() below.
        std::unique_ptr<StoredRows> walk =
            id < 0 || station < 0 ? nullptr : StoredRows::open(source.db, table, all[0], all[1], columns);
        if (walk) {
            bool ordered = true;
            long double previous[2] = {0, 0};
            for (bool first = true; ordered && walk->next(); first = false) {
                long double key[2];
                for (int i = 0; i < 2 && ordered; ++i) {
                    const StoredRows::Value& v = walk->value(i == 0 ? id : station);
                    ordered = orderKey(v.type, v.integer, v.real, key[i]);
                }
                if (ordered && !first && (key[0] < previous[0] || (key[0] == previous[0] && key[1] < previous[1])))
                    ordered = false;
                previous[0] = key[0];
                previous[1] = key[1];
            }
            // A walk stopped by a row out of order has not failed and leads to the sorted query. A
            // walk that failed part way proves nothing, so control falls through to SQLite.
            if (!walk->failed()) {
                if (ordered) {
                    // A second reader is opened because the walk only goes forward and is used up.
                    // Should readStored() turn it down, `rows` still gives the same rows through
                    // its statement.
                    rows->readStored(StoredRows::open(source.db, table, all[0], all[1], columns));
                    return rows;
                }
                // Ends the first statement before the sorting one is prepared.
                rows.reset();
                return std::make_unique<WorkbookQueryRows>(source, "select * from " + table + " order by ID,STATION");
            }
        }
        rows.reset();
    }
    const bool inOrder = source.db && inMemberOrder(source.db, table);
    return std::make_unique<WorkbookQueryRows>(source,
                                               inOrder ? stored : "select * from " + table + " order by ID,STATION");
}

std::unique_ptr<WorkbookQueryRows> WorkbookQueryRows::byMember(db::Connection& c, const std::string& table) {
    if (!c.handle())
        db::raiseError("Kết nối đã đóng: " + c.fileName());
    return byMember(RowSource{c.handle(), false}, table);
}

// The range is half open, so neighbouring runs share their boundary: [1, 5001) and [5001, 9001)
// cover rows 1 to 9000 once each. The first row is checked by the constructor through SQLite,
// later ones by step() from whichever source is in use.
std::unique_ptr<WorkbookQueryRows> WorkbookQueryRows::ofRunInMemberOrder(RowSource source, const std::string& table,
                                                                         long long first, long long end) {
    auto rows =
        std::make_unique<WorkbookQueryRows>(source,
                                            "select * from " + table + " where rowid >= " + std::to_string(first) +
                                                " and rowid < " + std::to_string(end) + " order by rowid",
                                            true);
    // The statement, on its first row, holds the file's shared lock while the pages are read.
    if (!rows->eof())
        rows->readStored(StoredRows::open(rows->m_db, table, first, end, sqlite3_column_count(rows->m_handle)));
    return rows;
}

// With rows 1 to 4 named A, A, B, B, `from` = 2 finds A before it and gives 3, while `from` = 1
// has no row before it and gives 1. `start` means something only when the result is true.
bool WorkbookQueryRows::memberStartFrom(sqlite3* db, const std::string& table, long long from, long long end,
                                        long long& start) {
    std::string before, other;
    bool anyBefore = false;
    {
        QuietStatement q(db, "select Frame from " + table + " where rowid < " + std::to_string(from) +
                                 " order by rowid desc limit 1");
        if (!q.st)
            return false;
        const int rc = sqlite3_step(q.st);
        if (rc == SQLITE_ROW) {
            // Copied, as the view ends with this block's statement, and `other` is used again by
            // the second query.
            before.assign(memberName(q.st, 0, other));
            anyBefore = true;
        } else if (rc != SQLITE_DONE) {
            return false;
        }
    }
    QuietStatement q(db, "select rowid, Frame from " + table + " where rowid >= " + std::to_string(from) +
                             " and rowid < " + std::to_string(end) + " order by rowid");
    if (!q.st)
        return false;
    int rc;
    while ((rc = sqlite3_step(q.st)) == SQLITE_ROW) {
        if (!anyBefore || memberName(q.st, 1, other) != before) {
            start = sqlite3_column_int64(q.st, 0);
            return true;
        }
    }
    start = end;
    return rc == SQLITE_DONE;
}

// With rows 1 to 4 named A, A, B, B and the range [1, 5), the rows 4 and 3 match, row 2 differs,
// and `start` becomes 3. With [3, 5) both rows are B and `start` is 5: the row at `from` is not
// reported, because the one before it is not read.
bool WorkbookQueryRows::lastMemberStart(sqlite3* db, const std::string& table, long long from, long long end,
                                        long long& start) {
    // From the last row down: the first row whose name differs from the one after it ends the last member's
    // rows.
    QuietStatement q(db, "select rowid, Frame from " + table + " where rowid >= " + std::to_string(from) +
                             " and rowid < " + std::to_string(end) + " order by rowid desc");
    if (!q.st)
        return false;
    std::string after, other;
    long long afterRowid = end;
    bool any = false;
    int rc;
    while ((rc = sqlite3_step(q.st)) == SQLITE_ROW) {
        const std::string_view name = memberName(q.st, 1, other);
        if (any && name != after) {
            start = afterRowid;
            return true;
        }
        // Set once is enough, since the loop goes on only while the names are equal.
        if (!any)
            after.assign(name);
        any = true;
        afterRowid = sqlite3_column_int64(q.st, 0);
    }
    start = end;
    return rc == SQLITE_DONE;
}

// The handle is an index into m_fields, not a column number. The first matching column wins, and
// each call adds an entry, even for a name asked before, so look a field up once and not per row.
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

// Each read passes through here. A handle that field() did not give makes at() throw
// std::out_of_range, and a missing field is reported before a missing row.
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
    if (m_stored) {
        const StoredRows::Value& v = m_stored->value(i);
        // Text is copied directly as the common case; other types go through DbValue, so that a
        // number or Null becomes the same string whichever source the row came from.
        return v.type == SQLITE_TEXT ? std::string(v.bytes, static_cast<std::size_t>(v.size)) : dbValue(v).toString();
    }
    sqlite3_value* v = sqlite3_column_value(m_handle, i);
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
    }
    return db::Statement::columnValue(m_handle, i).toString();
}

double WorkbookQueryRows::number(int field) const {
    const int i = column(field);
    if (m_stored) {
        const StoredRows::Value& v = m_stored->value(i);
        // Only a real is returned directly. Whole numbers, text and Null take the DbValue
        // conversion, as in the SQLite branch below.
        return v.type == SQLITE_FLOAT ? v.real : dbValue(v).toDouble();
    }
    sqlite3_value* v = sqlite3_column_value(m_handle, i);
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return sqlite3_value_double(v);
    return db::Statement::columnValue(m_handle, i).toDouble();
}

bool WorkbookQueryRows::isNull(int field) const {
    // column() runs first in both branches, so a missing field or a read past the end raises an
    // error and is not reported as Null.
    if (m_stored)
        return m_stored->value(column(field)).type == SQLITE_NULL;
    return sqlite3_column_type(m_handle, column(field)) == SQLITE_NULL;
}

} // namespace kp::design
