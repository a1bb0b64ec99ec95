#pragma once
// The rows of a query read one after another, as the results workbook writers consume them: nothing is
// held beyond the current row and each field is found by name once, on the first row. Reads convert as
// db::DataSet does (a Null gives "" or 0); a field the query lacks raises db::DbError when first read.

#include "WorkbookRangeCopy.h"

#include "analysis/solver/RunCancel.h"
#include "shared/db/DbValue.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {
class Connection;
class Statement;
} // namespace db

namespace kp::design {

class StoredRows;

// Where a writer's rows come from: an open SQLite handle. `quiet`: a failure raises
// WorkbookQueryRows::Failed and shows nothing, for sheets built ahead on a worker thread (their writer then
// meets the same failure again on the run's thread, which shows it); otherwise failures are raised through
// db::raiseError, as by the database layer.
// `cancel`, when given, is asked between blocks of rows: a run asked to stop ends the reading with
// WorkbookQueryRows::Stopped.
struct RowSource {
    sqlite3* db = nullptr;
    bool quiet = false;
    const solver::RunCancel* cancel = nullptr;
};

// A read-only connection to the database file at `path` for a worker thread, used by that thread alone
// (no locking), that fails quietly (WorkbookQueryRows::Failed).
class QuietConnection {
public:
    explicit QuietConnection(const std::string& path);
    ~QuietConnection();
    QuietConnection(const QuietConnection&) = delete;
    QuietConnection& operator=(const QuietConnection&) = delete;
    sqlite3* get() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

class WorkbookQueryRows {
public:
    // A failure met in quiet mode.
    struct Failed : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // The run was asked to stop while its rows were read (RowSource::cancel).
    struct Stopped : std::runtime_error {
        Stopped() : std::runtime_error("Đã hủy") {}
    };
    // Rows read between two looks at the cancel request.
    static constexpr unsigned kRowsPerBlock = 1024;

    // Runs `sql` on `c`; the cursor is on the first row (eof() when there is none).
    WorkbookQueryRows(db::Connection& c, const std::string& sql, const db::Params& params = {});
    // `checkMemberOrder`: each row is checked as it is read, its fields ID and Station whole or real
    // numbers, in ascending (ID, Station) order (compared exactly, as SQLite compares them); a row that breaks
    // it, or a query without those fields, ends the reading as a failure does.
    WorkbookQueryRows(RowSource source, const std::string& sql, bool checkMemberOrder = false);
    // The rows of `table` (a fixed name of the code) as "select * from <table> order by ID,STATION" gives
    // them. The result tables are written member by member and station by station, so their stored order
    // is usually that order already: when every ID and Station is a number and no row stands before a row
    // with a smaller (ID, Station), the table is read in stored order without sorting it. The sort keeps
    // rows of equal ID and Station in stored order, so both give the same rows in the same order. Where every
    // record can be read from its page (StoredRows), the order is found by a walk of the pages and the rows in
    // stored order are read from them.
    static std::unique_ptr<WorkbookQueryRows> byMember(RowSource source, const std::string& table);
    static std::unique_ptr<WorkbookQueryRows> byMember(db::Connection& c, const std::string& table);
    // The rows of `table` with rowid in [first, end), in stored order, checked for member order as they are
    // read (see the constructor); keys() gives the first and last (ID, Station) read. They are read straight
    // from the file's pages where the table and its records allow it (StoredRows: the values "select *"
    // gives, checked on the first row against SQLite's), else through SQLite; a record that cannot be read
    // so part way ends the reading as a failure does.
    static std::unique_ptr<WorkbookQueryRows> ofRunInMemberOrder(RowSource source, const std::string& table,
                                                                 long long first, long long end);
    // The first rowid from `from` on whose member name (the field Frame, read as text) differs from that of
    // the row before it in stored order, a row with none before it included; `end` when no row from `from` on
    // (up to `end`) starts a member. Quiet: false when the table cannot be read so.
    static bool memberStartFrom(sqlite3* db, const std::string& table, long long from, long long end,
                                long long& start);
    // The last rowid in (`from`, `end`) whose member name differs from that of the row before it; `end` when
    // none of those rows starts a member. Quiet: false when the table cannot be read so.
    static bool lastMemberStart(sqlite3* db, const std::string& table, long long from, long long end,
                                long long& start);

    // The (ID, Station) of the first and last rows read with the member-order check.
    struct Keys {
        long double first[2] = {0, 0};
        long double last[2] = {0, 0};
        bool any = false;
    };
    const Keys& keys() const { return m_keys; }

    ~WorkbookQueryRows();
    WorkbookQueryRows(const WorkbookQueryRows&) = delete;
    WorkbookQueryRows& operator=(const WorkbookQueryRows&) = delete;

    bool eof() const { return !m_row; }
    // Whether the rows are being read from the file's pages (byMember, ofRunInMemberOrder).
    bool readsPages() const { return m_stored != nullptr; }
    void next();

    // A handle of a field for the reads below. A name the query lacks still gives a handle; reading it
    // raises db::DbError as db::DataSet does (Failed in quiet mode).
    int field(const std::string& name);

    std::string text(int field) const;
    double number(int field) const;
    bool isNull(int field) const;

private:
    // From the current (first) row on, the rows are read by `stored` when it gives that row as SQLite did.
    void readStored(std::unique_ptr<StoredRows> stored);
    int column(int field) const; // raises for a missing field or past the last row
    [[noreturn]] void fail(const std::string& text) const;
    bool step();

    struct Named {
        std::string name;
        int column; // -1 when the query has no such field
    };
    std::vector<Named> m_fields;
    std::unique_ptr<db::Statement> m_st; // not quiet
    // Set while the rows are read from the file's pages; the statement then stays on its first row, which
    // keeps the file's shared lock.
    std::unique_ptr<StoredRows> m_stored;
    sqlite3_stmt* m_handle = nullptr;
    sqlite3* m_db = nullptr;
    bool m_quiet = false;
    bool m_row = false;
    const solver::RunCancel* m_cancel = nullptr;
    unsigned m_rowsRead = 0;
    // The member-order check: the columns of ID and Station (-1 without the check) and the keys read.
    int m_idColumn = -1, m_stationColumn = -1;
    Keys m_keys;
};

// Stands for the current member before the first row; no member is named so.
inline constexpr const char* InitialMemberMarker = "Cực kỳ chuối 123456";

// Writes the rows of `q`, from 0-based `row` on, grouped by member (the field `frame`): a member's first
// row gets above it a member row, formatted as `memberRow` and holding the member's name in column A;
// `line(row)` writes each row of the query. Returns the row after the last one written.
template <class Line>
int writeByMember(WorkbookQueryRows& q, int frame, const FormatPattern& memberRow, xlsx::Worksheet& ws, int row,
                  Line&& line) {
    std::string current = InitialMemberMarker;
    for (; !q.eof(); q.next()) {
        std::string name = q.text(frame);
        if (name != current) {
            memberRow.apply(ws, row);
            ws.setText(row, 0, name);
            current = std::move(name);
            ++row;
        }
        line(row);
        ++row;
    }
    return row;
}

} // namespace kp::design
