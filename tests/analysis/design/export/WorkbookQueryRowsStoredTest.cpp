// Rows read straight from the pages of the database file (StoredRows) against SQLite's own reading of the
// same rows: every value and its type, over b-trees of one to several levels, rowid ranges that start and end
// anywhere, and the tables and records that must be read through SQLite instead.
#include "analysis/design/WorkbookQueryRowsStored.h"
#include "analysis/design/WorkbookQueryRows.h"

#include "shared/db/Connection.h"
#include "tests/analysis/design/run/TestFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using kp::design::RowSource;
using kp::design::StoredRows;
using kp::design::WorkbookQueryRows;

namespace {

// A database file in a private temporary folder, open on one connection for the test's length.
struct OpenFile {
    kp::design::test::TestFolder folder;
    fs::path path;
    sqlite3* db = nullptr;
    explicit OpenFile(const char* name) : folder(name), path(folder.path / "t.db") {
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.string());
    }
    ~OpenFile() { sqlite3_close(db); }
};

void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
}

// A table of every kind of value the format stores, in columns of each affinity: integers of every width,
// reals (whole ones in a REAL column are stored as integers and read back as reals), -0.0, texts (empty,
// Vietnamese, with a NUL inside) and blobs; rows deleted here and there, so that the tree's keys are not
// the rows' own.
void fillValues(sqlite3* db, int rows) {
    exec(db, "CREATE TABLE t (ID INTEGER, Station SINGLE, R DOUBLE, Name TEXT(20), B BLOB, Any)");
    exec(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?, ?, ?, ?, ?)", -1, &st, nullptr), SQLITE_OK);
    const long long integers[] = {0,
                                  1,
                                  -1,
                                  127,
                                  -128,
                                  255,
                                  32767,
                                  -32768,
                                  8388607,
                                  -8388608,
                                  2147483647,
                                  -2147483648LL,
                                  140737488355327LL,
                                  -140737488355328LL,
                                  std::numeric_limits<long long>::max(),
                                  std::numeric_limits<long long>::min()};
    const double reals[] = {0.5, -0.0, 3.0, -1.25e300, 1e-300, 7.0, 123456789.125};
    const std::string texts[] = {"", "C12", "Dầm tầng 3 - trục A", std::string("a\0b", 3), "x"};
    for (int i = 0; i < rows; ++i) {
        sqlite3_reset(st);
        sqlite3_bind_int(st, 1, i / 3);
        if (i % 3 == 2)
            sqlite3_bind_double(st, 2, 0.25 * i);
        else
            sqlite3_bind_int(st, 2, i % 3);
        const double r = reals[i % 7];
        if (i % 11 == 0)
            sqlite3_bind_null(st, 3);
        else
            sqlite3_bind_double(st, 3, r + (i % 5 == 0 ? i : 0));
        const std::string& text = texts[i % 5];
        sqlite3_bind_text(st, 4, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        const unsigned char blob[] = {static_cast<unsigned char>(i), 0, 0xff};
        if (i % 4 == 0)
            sqlite3_bind_blob(st, 5, blob, i % 8 == 0 ? 0 : 3, SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(st, 5);
        switch (i % 4) {
        case 0:
            sqlite3_bind_int64(st, 6, integers[(i / 4) % 16]); // every width, either sign
            break;
        case 1:
            sqlite3_bind_double(st, 6, reals[i % 7] * i);
            break;
        case 2:
            sqlite3_bind_text(st, 6, "12", 2, SQLITE_STATIC);
            break;
        default:
            sqlite3_bind_null(st, 6);
            break;
        }
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    }
    sqlite3_finalize(st);
    exec(db, "DELETE FROM t WHERE rowid % 97 IN (3, 4, 5) OR rowid BETWEEN 400 AND 650");
    exec(db, "COMMIT");
}

// The rows of t with rowid in [first, end) read from the pages and by SQLite, compared value by value; the
// SQLite statement holds the file's lock meanwhile. Returns the rows compared.
int compareRange(sqlite3* db, long long first, long long end) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT rowid, * FROM t WHERE rowid >= " + std::to_string(first) + " AND rowid < " +
                            std::to_string(end) + " ORDER BY rowid";
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK);
    int rows = 0;
    int rc = sqlite3_step(st);
    std::unique_ptr<StoredRows> stored = StoredRows::open(db, "t", first, end, sqlite3_column_count(st) - 1);
    EXPECT_TRUE(stored);
    if (!stored) {
        sqlite3_finalize(st);
        return 0;
    }
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st), ++rows) {
        SCOPED_TRACE(testing::Message() << "row " << sqlite3_column_int64(st, 0));
        EXPECT_TRUE(stored->next());
        EXPECT_EQ(stored->rowid(), sqlite3_column_int64(st, 0));
        for (int k = 1; k < sqlite3_column_count(st); ++k) {
            const StoredRows::Value& v = stored->value(k - 1);
            const int type = sqlite3_column_type(st, k);
            EXPECT_EQ(v.type, type) << "column " << k;
            if (v.type != type)
                continue;
            if (type == SQLITE_INTEGER) {
                EXPECT_EQ(v.integer, sqlite3_column_int64(st, k));
            } else if (type == SQLITE_FLOAT) {
                const double d = sqlite3_column_double(st, k);
                EXPECT_EQ(std::memcmp(&v.real, &d, sizeof d), 0) << v.real << " " << d;
            } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                const void* p = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, k))
                                                    : sqlite3_column_blob(st, k);
                EXPECT_EQ(
                    std::string(v.bytes, static_cast<std::size_t>(v.size)),
                    std::string(static_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(st, k))));
            }
        }
    }
    EXPECT_EQ(rc, SQLITE_DONE);
    EXPECT_FALSE(stored->next());
    EXPECT_FALSE(stored->failed());
    sqlite3_finalize(st);
    return rows;
}

} // namespace

// Every value, over trees of one leaf, two levels and three or more (small pages), and ranges of rowids
// that start before the first row, inside deleted runs, at a page's first or last row, or past the end.
TEST(StoredRows, ValuesAreThoseSqliteGives) {
    struct Case {
        int pageSize;
        int rows;
    } cases[] = {{4096, 40}, {4096, 3000}, {1024, 12000}, {512, 6000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows in pages of " << c.pageSize);
        OpenFile temp("stored-rows");
        sqlite3* db = temp.db;
        exec(db, "PRAGMA page_size = " + std::to_string(c.pageSize));
        fillValues(db, c.rows);
        const long long last = c.rows;
        for (const auto& [first, end] : std::vector<std::pair<long long, long long>>{
                 {std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()},
                 {0, 1},
                 {1, 2},
                 {2, 100},
                 {101, 102},
                 {400, 651},
                 {399, 652},
                 {451, 2000},
                 {last / 3, last / 2},
                 {last - 5, last + 5},
                 {last + 1, last + 100},
                 {-50, 5},
                 {97 + 3, 97 + 6},
                 {7, 7}}) {
            SCOPED_TRACE(testing::Message() << "rowids " << first << " to " << end);
            sqlite3_stmt* count = nullptr;
            const std::string sql = "SELECT count(*) FROM t WHERE rowid >= " + std::to_string(first) + " AND rowid < " +
                                    std::to_string(end);
            ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &count, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
            const int expected = sqlite3_column_int(count, 0);
            sqlite3_finalize(count);
            EXPECT_EQ(compareRange(db, first, end), expected);
        }
    }
}

// Through the workbook's reader: a run of rows read from the pages gives the texts and numbers that the
// same rows read through SQLite give, field by field, and the same member-order keys.
TEST(StoredRows, TheWorkbookReaderGivesWhatSqliteGives) {
    OpenFile temp("stored-reader");
    sqlite3* db = temp.db;
    exec(db, "PRAGMA page_size = 1024");
    fillValues(db, 5000);
    for (const auto& [first, end] : std::vector<std::pair<long long, long long>>{{1, 5001}, {300, 2000}, {651, 652}}) {
        SCOPED_TRACE(testing::Message() << "rowids " << first << " to " << end);
        const std::unique_ptr<WorkbookQueryRows> pages =
            WorkbookQueryRows::ofRunInMemberOrder(RowSource{db, true}, "t", first, end);
        // The same query read through SQLite alone.
        WorkbookQueryRows plain(RowSource{db, true},
                                "select * from t where rowid >= " + std::to_string(first) + " and rowid < " +
                                    std::to_string(end) + " order by rowid",
                                true);
        EXPECT_TRUE(pages->readsPages());
        EXPECT_FALSE(plain.readsPages());
        const char* names[] = {"ID", "Station", "R", "Name", "B", "Any"};
        int a[6], b[6];
        for (int k = 0; k < 6; ++k) {
            a[k] = pages->field(names[k]);
            b[k] = plain.field(names[k]);
        }
        int rows = 0;
        for (; !plain.eof(); plain.next(), pages->next(), ++rows) {
            ASSERT_FALSE(pages->eof());
            for (int k = 0; k < 6; ++k) {
                EXPECT_EQ(pages->text(a[k]), plain.text(b[k])) << names[k];
                const double x = pages->number(a[k]), y = plain.number(b[k]);
                EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << names[k];
                EXPECT_EQ(pages->isNull(a[k]), plain.isNull(b[k])) << names[k];
            }
        }
        EXPECT_TRUE(pages->eof());
        EXPECT_GT(rows, 0);
        EXPECT_EQ(pages->keys().any, plain.keys().any);
        EXPECT_EQ(pages->keys().first[0], plain.keys().first[0]);
        EXPECT_EQ(pages->keys().last[0], plain.keys().last[0]);
        EXPECT_EQ(pages->keys().last[1], plain.keys().last[1]);
    }
}

// What the pages are not read for: a key column (it may stand for the rowid), a file in WAL mode (newer pages
// stand in its log), a table unknown; and rows that cannot be read from their page (a record spilling to
// overflow pages, older rows lacking a column added since) end the reading as failed instead of giving other
// values; through the workbook's reader, such a run fails as a run out of member order does.
TEST(StoredRows, WhatCannotBeReadSoIsLeftToSqlite) {
    OpenFile temp("stored-refused");
    sqlite3* db = temp.db;
    exec(db, "CREATE TABLE keyed (ID INTEGER PRIMARY KEY, Station REAL)");
    exec(db, "INSERT INTO keyed VALUES (1, 0), (2, 1)");
    exec(db, "CREATE TABLE t (ID INTEGER, Station REAL, Name TEXT)");
    exec(db, "INSERT INTO t VALUES (1, 0, 'a'), (1, 1, 'b'), (2, 0, 'c')");
    exec(db, "INSERT INTO t VALUES (2, 1, '" + std::string(5000, 'x') + "'), (3, 0, 'e')");
    exec(db, "CREATE TABLE grown (ID INTEGER, Station REAL)");
    exec(db, "INSERT INTO grown VALUES (1, 0), (1, 1)");
    exec(db, "ALTER TABLE grown ADD COLUMN Extra INTEGER DEFAULT 7");
    exec(db, "INSERT INTO grown VALUES (2, 0, 8)");

    EXPECT_FALSE(StoredRows::open(db, "keyed", 1, 3, 2));
    EXPECT_FALSE(StoredRows::open(db, "missing", 1, 3, 2));
    EXPECT_FALSE(StoredRows::open(db, "t", 1, 3, 2)); // not the table's width
    // A row spilling to overflow pages after three that are read from the pages: the reading fails there.
    {
        std::unique_ptr<StoredRows> stored = StoredRows::open(db, "t", 1, 100, 3);
        ASSERT_TRUE(stored);
        int rows = 0;
        while (stored->next())
            ++rows;
        EXPECT_TRUE(stored->failed());
        EXPECT_EQ(rows, 3);
        const std::unique_ptr<WorkbookQueryRows> reader =
            WorkbookQueryRows::ofRunInMemberOrder(RowSource{db, true}, "t", 1, 100);
        EXPECT_TRUE(reader->readsPages());
        const int station = reader->field("Station");
        EXPECT_THROW(
            {
                for (; !reader->eof(); reader->next())
                    (void)reader->number(station);
            },
            WorkbookQueryRows::Failed);
    }
    // Rows written before a column was added lack its field: not read from the pages, and the workbook's
    // reader, finding its first row so, reads the rows through SQLite (the column's default in place).
    {
        std::unique_ptr<StoredRows> stored = StoredRows::open(db, "grown", 1, 100, 3);
        ASSERT_TRUE(stored);
        EXPECT_FALSE(stored->next());
        EXPECT_TRUE(stored->failed());
        const std::unique_ptr<WorkbookQueryRows> reader =
            WorkbookQueryRows::ofRunInMemberOrder(RowSource{db, true}, "grown", 1, 100);
        EXPECT_FALSE(reader->readsPages());
        const int extra = reader->field("Extra");
        std::vector<double> values;
        for (; !reader->eof(); reader->next())
            values.push_back(reader->number(extra));
        EXPECT_EQ(values, (std::vector<double>{7, 7, 8}));
    }
    // Rows of the range before the one that cannot be read are read from the pages.
    {
        std::unique_ptr<StoredRows> stored = StoredRows::open(db, "t", 2, 4, 3);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(stored->next());
        EXPECT_EQ(std::string(stored->value(2).bytes, 1), "b");
        EXPECT_TRUE(stored->next());
        EXPECT_FALSE(stored->next());
        EXPECT_FALSE(stored->failed());
    }
    exec(db, "PRAGMA journal_mode = WAL");
    EXPECT_FALSE(StoredRows::open(db, "t", 1, 3, 3));
}

// Reading the pages leaves the locks SQLite holds on the file in place: while this process reads the table
// (a read transaction open), another process finds the file's shared lock taken, also once a reading of the
// pages has ended. (A descriptor of the reader's own, opened on the file and closed, gave up every lock the
// process held on it, and another process could have written underneath the open reading.)
TEST(StoredRows, TheFileStaysLockedForOtherProcesses) {
    OpenFile temp("stored-locks");
    sqlite3* db = temp.db;
    fillValues(db, 200);
    // Whether another process finds the bytes of SQLite's shared lock (from the 1 GiB offset on, past the
    // pending and reserved bytes) held. Asked of the system directly in a child process: SQLite's own state,
    // copied into a forked child, would answer from this process's bookkeeping.
    const auto sharedLockSeen = [&] {
        const pid_t child = ::fork();
        if (child == 0) {
            const int fd = ::open(temp.path.c_str(), O_RDWR);
            struct flock probe {};
            probe.l_type = F_WRLCK;
            probe.l_whence = SEEK_SET;
            probe.l_start = 0x40000000 + 2;
            probe.l_len = 510;
            const bool held = fd >= 0 && ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
            ::_exit(held ? 0 : 1);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    ASSERT_FALSE(sharedLockSeen()); // nothing read yet
    exec(db, "BEGIN");
    sqlite3_stmt* hold = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &hold, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(hold), SQLITE_ROW);
    const int count = sqlite3_column_int(hold, 0);
    EXPECT_TRUE(sharedLockSeen());
    {
        std::unique_ptr<StoredRows> stored = StoredRows::open(db, "t", 1, 1000, 6);
        ASSERT_TRUE(stored);
        int rows = 0;
        while (stored->next())
            ++rows;
        EXPECT_FALSE(stored->failed());
        EXPECT_EQ(rows, count);
        EXPECT_TRUE(sharedLockSeen());
    }
    EXPECT_TRUE(sharedLockSeen());
    sqlite3_finalize(hold);
    exec(db, "COMMIT");
}
