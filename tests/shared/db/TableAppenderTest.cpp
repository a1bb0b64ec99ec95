// Rows written many per statement must be the rows one INSERT per row writes: same rowids, values and
// stored types, in the same order, across statement boundaries and for the rows of a final part statement,
// both through the virtual table of held rows and through VALUES lists.
#include "shared/db/TableAppender.h"

#include "shared/db/Connection.h"
#include "shared/db/DbValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

namespace db {
namespace {

class TableAppenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kp-append-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        conn = db::Connection::open((dir / "t.db").string(), db::OpenMode::Create);
        conn->execute("PRAGMA synchronous = OFF");
        for (const char* t : {"A", "B"}) {
            // The shapes of the result tables: a NOT NULL column with a default taken on conflict, numeric
            // affinities that store whole reals as integers, an index.
            conn->execute(std::string("CREATE TABLE ") + t +
                          " (XuatBC BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT -1, ID INTEGER, Frame TEXT(255), "
                          "Station SINGLE, P DOUBLE, Flag BOOLEAN, Note TEXT(50))");
            conn->execute(std::string("CREATE INDEX ") + t + "_ID ON " + t + " (ID)");
        }
    }
    void TearDown() override {
        conn.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Every row in rowid order: each value quoted as SQL text with its stored type.
    std::string dump(const std::string& table) {
        std::string row;
        for (const char* c : {"rowid", "XuatBC", "ID", "Frame", "Station", "P", "Flag", "Note"})
            row += std::string(row.empty() ? "" : " || ' ' || ") + "quote(" + c + ") || ':' || typeof(" + c + ")";
        return conn->scalar("SELECT group_concat(r, char(10)) FROM (SELECT " + row + " AS r FROM " + table +
                            " ORDER BY rowid)")
            .toString();
    }

    std::filesystem::path dir;
    std::unique_ptr<db::Connection> conn;
};

TEST_F(TableAppenderTest, RowsEqualOneInsertPerRow) {
    // Held rows go 256 to a statement: the counts around it and a few statements' worth.
    for (const int count : {0, 1, 63, 64, 65, 129, 200, 255, 256, 257, 769}) {
        SCOPED_TRACE(count);
        conn->execute("DELETE FROM A");
        conn->execute("DELETE FROM B");
        // Rowids continue after rows already there, and after a gap.
        conn->execute("INSERT INTO A (rowid, ID) VALUES (7, 0)");
        conn->execute("INSERT INTO B (rowid, ID) VALUES (7, 0)");
        {
            TableAppender a(*conn, "A", {"ID", "Frame", "Station", "P", "Flag", "Note"});
            EXPECT_TRUE(a.readsHeldRows());
            std::vector<db::DbValue> kept; // values every other row refers to until they are written
            kept.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                const db::DbValue frame = i % 5 == 0 ? db::DbValue() : i % 5 == 1 ? db::DbValue(i * 0.5)
                                          : i % 5 == 2                             ? db::DbValue(i)
                                                                                   : db::DbValue("F" + std::to_string(i));
                const double station = i % 3 == 0 ? 2.0 : 0.1 * i;
                const float p = static_cast<float>(i) / 3.0f;
                const std::string note = i % 4 == 0 ? std::string() : "Mmax " + std::string(static_cast<std::size_t>(i % 40), 'x');
                conn->execute("INSERT INTO B (ID, Frame, Station, P, Flag, Note) VALUES (?, ?, ?, ?, ?, ?)",
                              {i, frame, station, p, i % 2 == 0, note});
                kept.push_back(frame);
                if (i % 2)
                    a.add(i, TableAppender::Kept{kept.back()}, station, p, i % 2 == 0, note);
                else
                    a.add(i, frame, station, p, i % 2 == 0, note);
            }
            a.flush();
            EXPECT_EQ(a.pending(), 0u);
        }
        EXPECT_EQ(dump("A"), dump("B"));
    }
}

// A table of more columns than the virtual table of held rows has takes VALUES lists; its rows are the
// same as one insert per row gives, across statement boundaries.
TEST_F(TableAppenderTest, WideTableRowsEqualOneInsertPerRow) {
    std::string columns, marks;
    std::vector<std::string> names;
    for (int k = 0; k < 30; ++k) {
        names.push_back("v" + std::to_string(k));
        columns += (k ? ", " : "") + names.back() + (k % 3 == 0 ? " TEXT" : k % 3 == 1 ? " DOUBLE" : " SINGLE");
        marks += k ? ", ?" : "?";
    }
    conn->execute("CREATE TABLE W1 (" + columns + ")");
    conn->execute("CREATE TABLE W2 (" + columns + ")");
    {
        TableAppender a(*conn, "W1", names);
        EXPECT_FALSE(a.readsHeldRows());
        TableAppender narrow(*conn, "A", {"ID"});
        EXPECT_TRUE(narrow.readsHeldRows());
        conn->begin();
        std::vector<db::DbValue> kept; // the first values, which the rows refer to until they are written
        kept.reserve(140);
        for (int i = 0; i < 140; ++i) {
            db::Params p;
            for (int k = 0; k < 30; ++k)
                p.push_back(k % 3 == 0 ? db::DbValue("t" + std::to_string(i * k)) : db::DbValue(0.5 * i + k));
            conn->execute("INSERT INTO W2 (" + [&] {
                std::string c;
                for (const auto& n : names)
                    c += (c.empty() ? "" : ", ") + n;
                return c;
            }() + ") VALUES (" + marks + ")",
                          p);
            kept.push_back(p[0]);
            a.add(TableAppender::Kept{kept.back()}, p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15],
                  p[16], p[17], p[18], p[19], p[20], p[21], p[22], p[23], p[24], p[25], p[26], p[27], p[28], p[29]);
        }
        a.flush();
        conn->commit();
    }
    std::string row = "quote(rowid)";
    for (const auto& n : names)
        row += " || ' ' || quote(" + n + ") || ':' || typeof(" + n + ")";
    const auto dumpOf = [&](const char* t) {
        return conn->scalar("SELECT group_concat(r, char(10)) FROM (SELECT " + row + " AS r FROM " + t +
                            " ORDER BY rowid)")
            .toString();
    };
    EXPECT_EQ(dumpOf("W1"), dumpOf("W2"));
}

TEST_F(TableAppenderTest, HeldRowsAreWrittenOnlyByFlush) {
    TableAppender a(*conn, "A", {"ID", "Note"});
    a.add(1, "a");
    a.add(2, std::string("b"));
    EXPECT_EQ(a.pending(), 2u);
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM A").toInt(), 0);
    a.flush();
    EXPECT_EQ(conn->scalar("SELECT group_concat(ID || Note, ',') FROM (SELECT * FROM A ORDER BY rowid)").toString(),
              "1a,2b");
    {
        TableAppender dropped(*conn, "A", {"ID", "Note"});
        dropped.add(3, "c");
    }
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM A").toInt(), 2);
    EXPECT_THROW(a.add(1), std::invalid_argument);
}

// A row with a refused value (a blob) is left out whole: the rows after it keep their columns.
TEST_F(TableAppenderTest, ARefusedRowLeavesNothingBehind) {
    TableAppender a(*conn, "A", {"ID", "Frame", "Note"});
    a.add(1, "x", "a");
    EXPECT_ANY_THROW(a.add(2, "y", db::DbValue(db::Blob{1, 2})));
    EXPECT_EQ(a.pending(), 1u);
    a.add(3, "z", "c");
    a.flush();
    EXPECT_EQ(conn->scalar("SELECT group_concat(ID || Frame || Note, ',') FROM (SELECT * FROM A ORDER BY rowid)")
                  .toString(),
              "1xa,3zc");
}


// Rows copied as whole records are the rows one INSERT per row writes, value by value with their stored
// types: integers of every width and the limits of each column kind (a REAL column keeps an integer that
// needs eight bytes as a real; a numeric column keeps a real without fraction as an integer, but not -2^63
// or 2^63), -0.0, NaN (NULL), infinities, texts across the lengths where their type takes a second byte,
// Vietnamese texts, the left-out column's default; and rows the encoding leaves to statements (a text for a
// numeric column, a number for a text column, a row longer than a page), in their place. The rows go over
// several files (the last of nine taking all that are left), after rows already in the table, and reach
// the table handed over in order as well as written at once.
TEST_F(TableAppenderTest, WholeRecordsEqualOneInsertPerRow) {
    const char* shape = " (XuatBC BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT -1, ID INTEGER, Frame TEXT(255), "
                        "Station SINGLE, P DOUBLE, Cnt SMALLINT, Raw, Note TEXT(50))";
    for (const char* t : {"C", "D", "E"})
        conn->execute(std::string("CREATE TABLE ") + t + shape);
    const double inf = std::numeric_limits<double>::infinity();
    const long long big = std::numeric_limits<long long>::max(), small = std::numeric_limits<long long>::min();
    const std::vector<db::DbValue> numbers = {
        0, 1, -1, 2, 127, 128, -128, -129, 32767, 32768, -32768, -32769, 8388607, 8388608, -8388609,
        2147483647LL, 2147483648LL, -2147483649LL, 140737488355327LL, 140737488355328LL, -140737488355329LL,
        big, small, 0.0, -0.0, 1.0, -3.0, 2.5, 1e-310, 1e300, -1e300, inf, -inf, std::nan(""),
        9007199254740992.0, 140737488355328.0, 9223372036854775808.0, -9223372036854775808.0,
        9223372036854774784.0, 1e19, 0.1};
    const std::vector<db::DbValue> texts = {db::DbValue(), std::string(), "a", "Tổ hợp nội lực",
                                            std::string(57, 'x'), std::string(58, 'y'), std::string(1000, 'z'),
                                            std::string(1500, 'w'), "12", "1.5e3"};
    // Values each column keeps as given (a real with a fraction in the integer column at row 400); at rows
    // 401 and 1700 one that is converted, or too long.
    const auto cell = [&](int i, int k) -> db::DbValue {
        const auto n = [&](int j) { return numbers[static_cast<std::size_t>(j) % numbers.size()]; };
        const auto t = [&](int j) { return texts[static_cast<std::size_t>(j) % 8]; };
        switch (k) {
        case 0: return i == 400 ? db::DbValue(2.5) : db::DbValue(i);
        case 1: return i == 401 ? db::DbValue(i) : t(i);
        case 2: return i == 1700 ? db::DbValue("abc") : n(i);
        case 3: return n(i * 7);
        case 4: return n(i * 3 + 1);
        case 5: return i % 2 ? n(i) : texts[static_cast<std::size_t>(i) % texts.size()];
        default: return i == 401 ? db::DbValue(std::string(5000, 'L')) : t(i * 5);
        }
    };
    const int count = 2600;
    conn->begin();
    for (const char* t : {"C", "D", "E"})
        conn->execute(std::string("INSERT INTO ") + t + " (rowid, ID) VALUES (7, 0)");
    std::vector<std::vector<db::DbValue>> rows(count);
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < 7; ++k)
            rows[static_cast<std::size_t>(i)].push_back(cell(i, k));
        const auto& r = rows[static_cast<std::size_t>(i)];
        conn->execute("INSERT INTO D (ID, Frame, Station, P, Cnt, Raw, Note) VALUES (?, ?, ?, ?, ?, ?, ?)", r);
    }
    const std::vector<std::string> columns = {"ID", "Frame", "Station", "P", "Cnt", "Raw", "Note"};
    {
        // Written at once, files of 150 rows.
        TableAppender a(*conn, "C", columns);
        ASSERT_TRUE(a.copyWholeRecords(150));
        ASSERT_NE(a.recordLayout(), nullptr);
        for (const auto& r : rows)
            a.add(r[0], TableAppender::Kept{r[1]}, r[2], r[3], r[4], r[5], r[6]);
        a.flush();
        EXPECT_EQ(a.pending(), 0u);
        // A file ends at a row written by statement; the ninth takes the rows up to 1700, the rest go by
        // statement.
        EXPECT_EQ(a.filesCopied(), 9u);
        EXPECT_EQ(a.rowsCopied(), 1699u);
    }
    // The files stay attached until the connection closes.
    conn->commit();
    conn = db::Connection::open((dir / "t.db").string());
    conn->begin();
    {
        // Handed over and written in the order given, files of 600 rows.
        TableAppender a(*conn, "E", columns);
        ASSERT_TRUE(a.copyWholeRecords(600));
        std::vector<TableAppender::Values> handed;
        a.setHandOff([&](TableAppender::Values v) { handed.push_back(std::move(v)); });
        for (const auto& r : rows)
            a.add(r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
        handed.push_back(a.takeHeld());
        for (auto& v : handed) {
            a.write(v);
            a.recycle(std::move(v));
        }
        EXPECT_GT(a.filesCopied(), 1u);
    }
    conn->commit();
    const auto dumpOf = [&](const char* t) {
        std::string row = "quote(rowid)";
        for (const char* c : {"XuatBC", "ID", "Frame", "Station", "P", "Cnt", "Raw", "Note"})
            row += std::string(" || ' ' || quote(") + c + ") || ':' || typeof(" + c + ")";
        return conn->scalar("SELECT group_concat(r, char(10)) FROM (SELECT " + row + " AS r FROM " + t +
                            " ORDER BY rowid)")
            .toString();
    };
    const std::string expected = dumpOf("D");
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM D").toInt(), count + 1);
    EXPECT_EQ(dumpOf("C"), expected);
    EXPECT_EQ(dumpOf("E"), expected);
    EXPECT_EQ(conn->scalar("PRAGMA integrity_check").toString(), "ok");
    // The files are gone once copied.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files += e.path().filename().string().find(".rows") != std::string::npos;
    EXPECT_EQ(files, 0);
}

// Files of whole records of rows handed over: once copied, each is removed unless a keeper takes it; rows
// dropped unwritten (a writer that failed drops what it was handed) leave no file behind.
TEST_F(TableAppenderTest, HandedOverRecordFilesGoWithTheirRows) {
    conn->execute("CREATE TABLE C (ID INTEGER, Note TEXT(50))");
    const auto files = [&] {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().find(".rows") != std::string::npos)
                found.push_back(e.path().string());
        return found;
    };
    std::vector<std::string> kept;
    conn->begin();
    {
        TableAppender a(*conn, "C", {"ID", "Note"});
        ASSERT_TRUE(a.copyWholeRecords(100));
        a.keepFilesWith([&](const std::string& path, long long, long long) {
            kept.push_back(path);
            return kept.size() == 1; // the first file only
        });
        std::vector<TableAppender::Values> handed;
        a.setHandOff([&](TableAppender::Values v) { handed.push_back(std::move(v)); });
        for (int i = 0; i < 350; ++i)
            a.add(i, "x");
        handed.push_back(a.takeHeld());
        ASSERT_EQ(handed.size(), 4u);
        for (std::size_t k = 0; k < 2; ++k) {
            a.write(handed[k]);
            a.recycle(std::move(handed[k]));
        }
        handed.clear();
        EXPECT_EQ(a.rowsCopied(), 200u);
    }
    conn->commit();
    EXPECT_EQ(conn->scalar("SELECT count(*) || ' ' || min(ID) || ' ' || max(ID) FROM C").toString(), "200 0 199");
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(files(), std::vector<std::string>{kept[0]});
}

// Tables whose inserts do more than store the rows, or whose left-out columns take what the records do not
// carry, keep their statements.
TEST_F(TableAppenderTest, WholeRecordsOnlyWhereAnInsertOnlyStoresTheRow) {
    struct Case {
        const char* name;
        const char* create; // of table T
        const char* extra;  // another statement, or none
        bool whole;
    };
    const Case cases[] = {
        {"plain", "CREATE TABLE T (a INTEGER, b TEXT, c DEFAULT 5)", nullptr, true},
        {"index", "CREATE TABLE T (a INTEGER, b TEXT)", "CREATE INDEX T_a ON T (a)", false},
        {"trigger", "CREATE TABLE T (a INTEGER, b TEXT)",
         "CREATE TRIGGER T_t AFTER INSERT ON T BEGIN SELECT 1; END", false},
        {"temp trigger", "CREATE TABLE T (a INTEGER, b TEXT)",
         "CREATE TEMP TRIGGER T_t AFTER INSERT ON main.T BEGIN SELECT 1; END", false},
        {"check", "CREATE TABLE T (a INTEGER CHECK (a > 0), b TEXT)", nullptr, false},
        {"primary key", "CREATE TABLE T (a INTEGER PRIMARY KEY, b TEXT)", nullptr, false},
        {"unique", "CREATE TABLE T (a INTEGER UNIQUE, b TEXT)", nullptr, false},
        {"not null given", "CREATE TABLE T (a INTEGER NOT NULL, b TEXT)", nullptr, false},
        {"text default", "CREATE TABLE T (a INTEGER, b TEXT, c DEFAULT 'x')", nullptr, false},
        {"number default in text", "CREATE TABLE T (a INTEGER, b TEXT, c TEXT DEFAULT 1)", nullptr, false},
        {"generated", "CREATE TABLE T (a INTEGER, b TEXT, c AS (a + 1))", nullptr, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        conn->execute("DROP TABLE IF EXISTS T");
        conn->execute(k.create);
        if (k.extra)
            conn->execute(k.extra);
        {
            TableAppender a(*conn, "T", {"a", "b"});
            EXPECT_EQ(a.copyWholeRecords(), k.whole);
            EXPECT_EQ(a.recordLayout() != nullptr, k.whole);
            a.add(1, "x");
            a.add(2, "y");
            a.flush();
            EXPECT_EQ(a.rowsCopied(), k.whole ? 2u : 0u);
        }
        EXPECT_EQ(conn->scalar("SELECT group_concat(a || b, ',') FROM (SELECT * FROM T ORDER BY rowid)").toString(),
                  "1x,2y");
        conn->execute("DROP TRIGGER IF EXISTS temp.T_t");
    }
    // A database in memory has no folder for the files.
    auto memory = db::Connection::open(":memory:", db::OpenMode::Create);
    memory->execute("CREATE TABLE T (a INTEGER, b TEXT)");
    TableAppender m(*memory, "T", {"a", "b"});
    EXPECT_FALSE(m.copyWholeRecords());
}

// Appenders of one connection share its room to attach files (ten databases): the first takes up to nine,
// the next what is left, a third none and keeps its statements; every row arrives either way.
TEST_F(TableAppenderTest, AppendersOfOneConnectionShareItsRoomToAttach) {
    for (const char* t : {"P1", "P2", "P3"})
        conn->execute(std::string("CREATE TABLE ") + t + " (a INTEGER, b TEXT)");
    conn->begin();
    {
        TableAppender first(*conn, "P1", {"a", "b"}), second(*conn, "P2", {"a", "b"}), third(*conn, "P3", {"a", "b"});
        EXPECT_TRUE(first.copyWholeRecords(10));
        EXPECT_TRUE(second.copyWholeRecords(10));
        EXPECT_FALSE(third.copyWholeRecords(10));
        for (int i = 0; i < 200; ++i)
            for (TableAppender* a : {&first, &second, &third})
                a->add(i, "r" + std::to_string(i));
        for (TableAppender* a : {&first, &second, &third})
            a->flush();
        EXPECT_EQ(first.filesCopied(), 9u);
        EXPECT_EQ(first.rowsCopied(), 200u);
        EXPECT_EQ(second.filesCopied(), 1u);
        EXPECT_EQ(second.rowsCopied(), 200u);
        EXPECT_EQ(third.rowsCopied(), 0u);
    }
    conn->commit();
    for (const char* t : {"P1", "P2", "P3"})
        EXPECT_EQ(conn->scalar(std::string("SELECT COUNT(*) || ' ' || SUM(a) || ' ' || MAX(b) FROM ") + t).toString(),
                  "200 19900 r99");
}

// Taking up whole records leaves the locks of the database file's other connections in place: a reader's
// shared lock, held while another connection empties and refills a table, is still there once the appender
// has looked the file over (a descriptor of its own on the file, once closed, gave up every lock the process
// held on it, and other processes could have written underneath).
TEST_F(TableAppenderTest, WholeRecordsKeepTheReadersLock) {
    conn->execute("INSERT INTO A (ID, Frame) VALUES (1, 'a'), (2, 'b')");
    conn->execute("CREATE TABLE C (ID INTEGER, Frame TEXT(255))"); // no index: taken up as whole records
    const std::string path = (dir / "t.db").string();
    // Sees this process's own locks too (a lock of an open file description).
    const int probe = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    const auto sharedBytesLocked = [&] {
        struct flock f {};
        f.l_type = F_WRLCK;
        f.l_whence = SEEK_SET;
        f.l_start = 0x40000000 + 2; // SQLite's shared lock bytes, past the pending and reserved bytes
        f.l_len = 510;
        EXPECT_EQ(::fcntl(probe, F_OFD_GETLK, &f), 0);
        return f.l_type != F_UNLCK;
    };
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT * FROM A", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_TRUE(sharedBytesLocked());
    {
        auto writer = db::Connection::open(path, db::OpenMode::ReadWrite);
        writer->begin();
        writer->execute("DELETE FROM C");
        TableAppender out(*writer, "C", {"ID", "Frame"});
        EXPECT_TRUE(out.copyWholeRecords());
        EXPECT_TRUE(sharedBytesLocked()) << "the reader's lock is gone";
        writer->rollback();
    }
    sqlite3_finalize(st);
    sqlite3_close(reader);
    ::close(probe);
}

} // namespace
} // namespace db
