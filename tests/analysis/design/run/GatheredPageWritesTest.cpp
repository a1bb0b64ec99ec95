// Page writes gathered into larger writes must leave the file exactly as SQLite's own writes do, whatever
// the transaction does (pages given up by a small cache in the middle of it, pages read back, a commit, a
// rollback), and a write that fails while its pages are held must fail the transaction, never let it commit.
#include "analysis/design/GatheredPageWrites.h"

#include "TestFolder.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace kp::design {
namespace {

std::string bytesOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A database with an indexed table of some thousands of rows and a table without an index.
void makeDatabase(const std::filesystem::path& p) {
    auto c = db::Connection::open(p.string(), db::OpenMode::Create);
    c->execute("CREATE TABLE F (ID INTEGER, Name TEXT(255), T1 TEXT(255), T2 TEXT(50))");
    c->execute("CREATE INDEX F_ID ON F (ID)");
    c->execute("CREATE TABLE R (ID INTEGER, Frame TEXT(255), Station SINGLE, P DOUBLE)");
    c->execute("INSERT INTO F (ID, Name) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
               "4000) SELECT i, 'F' || i FROM n");
}

// The rows written in one transaction: appended rows of both tables, rows made wider (moved between
// pages), with reads of what was written and given up by the cache in between. `sums` receives what the
// reads returned.
void writeRows(db::Connection& c, std::string& sums) {
    c.execute("INSERT INTO R (ID, Frame, Station, P) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
              "WHERE i < 30000) SELECT i / 7, 'F' || (i / 7), (i % 7) * 0.5, i * 0.25 FROM n");
    sums += c.scalar("SELECT total(P) || ':' || count(*) FROM R WHERE ID % 97 = 3").toString() + ";";
    c.execute("UPDATE F SET T1 = printf('%d-%d-%d', ID, ID * 3, ID * 7), T2 = 'x' WHERE ID % 3 = 0");
    c.execute("INSERT INTO F (ID, Name) WITH RECURSIVE n(i) AS (SELECT 4001 UNION ALL SELECT i + 1 FROM n WHERE "
              "i < 9000) SELECT i, 'G' || i FROM n");
    sums += c.scalar("SELECT group_concat(T1) FROM F WHERE ID IN (3, 2997, 3999, 4002)").toString() + ";";
    c.execute("DELETE FROM R WHERE ID % 5 = 1");
    sums += c.scalar("SELECT total(P) || ':' || count(*) FROM R").toString() + ";";
}

struct Case {
    const char* name;
    int cachePages;  // the connection's page cache: small, so that pages reach the file during the transaction
    bool commit;     // else rolled back
    std::size_t heldBytes = 0x1f000; // pages held before they are written: the default, or some hundreds of pages
};

class GatheredPageWritesTest : public ::testing::TestWithParam<Case> {};

TEST_P(GatheredPageWritesTest, LeavesTheFileAsSQLiteWritesIt) {
    const Case& k = GetParam();
    test::TestFolder dir("kp-gather");
    const std::filesystem::path plain = dir.path / "plain.db", gathered = dir.path / "gathered.db";
    makeDatabase(plain);
    std::filesystem::copy_file(plain, gathered);
    const std::string before = bytesOf(plain);

    std::string sums[2];
    for (int g = 0; g < 2; ++g) {
        auto c = db::Connection::open((g ? gathered : plain).string());
        c->execute("PRAGMA synchronous = OFF");
        c->execute("PRAGMA cache_size = " + std::to_string(k.cachePages));
        if (g) {
            ASSERT_TRUE(gatherPageWrites(*c, k.heldBytes));
            EXPECT_TRUE(gathersPageWrites(*c));
            EXPECT_FALSE(gatherPageWrites(*c)); // once
        } else {
            EXPECT_FALSE(gathersPageWrites(*c));
        }
        c->begin();
        writeRows(*c, sums[g]);
        if (k.commit)
            c->commit();
        else
            c->rollback();
        // After the transaction, the file as another connection reads it, while this one is still open.
        auto reader = db::Connection::open((g ? gathered : plain).string(), db::OpenMode::ReadOnly);
        sums[g] += reader->scalar("SELECT count(*) || ':' || total(P) FROM R").toString() + ";";
        sums[g] += reader->scalar("SELECT count(*) || ':' || count(T1) FROM F").toString();
    }
    EXPECT_EQ(sums[1], sums[0]);
    const std::string written = bytesOf(plain);
    EXPECT_EQ(written == before, !k.commit);
    EXPECT_TRUE(bytesOf(gathered) == written) << "the files differ";
    EXPECT_FALSE(std::filesystem::exists(gathered.string() + "-journal"));
    auto c = db::Connection::open(gathered.string());
    EXPECT_EQ(c->scalar("PRAGMA integrity_check").toString(), "ok");
}

INSTANTIATE_TEST_SUITE_P(Transactions, GatheredPageWritesTest,
                         ::testing::Values(Case{"SmallCacheCommitted", 20, true},
                                           Case{"SmallCacheRolledBack", 20, false},
                                           Case{"CacheHoldsAllCommitted", 4000, true},
                                           Case{"CacheHoldsAllRolledBack", 4000, false},
                                           // Pages given up in any order, held far longer than they come.
                                           Case{"SmallCacheManyHeldCommitted", 20, true, 1 << 20},
                                           Case{"SmallCacheManyHeldRolledBack", 20, false, 1 << 20},
                                           Case{"SmallCacheFewHeldCommitted", 20, true, 3 * 4096},
                                           Case{"CacheHoldsAllManyHeldCommitted", 4000, true, 1 << 20}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// Pages reach the file with the bytes they were last written with, in whatever order and however often they
// came while held, when the held pages fill the buffer, are read back or the file's size is asked for:
// checked against the writes applied one by one. Written straight through the file's methods, beyond the
// database's last page (a page apart from it, left a hole).
TEST(GatheredPageWrites, PagesInAnyOrderAndWrittenAgainReachTheFileWithTheirLastBytes) {
    test::TestFolder dir("kp-gather");
    const std::filesystem::path path = dir.path / "t.db";
    makeDatabase(path);
    std::string model = bytesOf(path);
    auto c = db::Connection::open(path.string());
    const auto page = static_cast<std::size_t>(c->scalar("PRAGMA page_size").toInt());
    ASSERT_TRUE(gatherPageWrites(*c, 32 * page));
    sqlite3_file* f = nullptr;
    ASSERT_EQ(sqlite3_file_control(c->handle(), "main", SQLITE_FCNTL_FILE_POINTER, &f), SQLITE_OK);
    const std::size_t first = model.size() / page + 1;
    // Pages counted from `first`: a run longer than one call (124 KiB) backwards, filling the buffer once,
    // then pages apart, some of them again (3 after the buffer was written, 45 and 50 while held).
    std::vector<int> pages;
    for (int p = 39; p >= 0; --p)
        pages.push_back(p);
    for (const int p : {50, 45, 47, 46, 45, 50, 3, 49})
        pages.push_back(p);
    int stamp = 0;
    for (const int p : pages) {
        std::string bytes(page, static_cast<char>('a' + stamp % 26));
        bytes.replace(0, 8, std::to_string(10000000 + stamp++));
        const std::size_t at = (first + static_cast<std::size_t>(p)) * page;
        ASSERT_EQ(f->pMethods->xWrite(f, bytes.data(), static_cast<int>(page), static_cast<sqlite3_int64>(at)),
                  SQLITE_OK);
        if (model.size() < at + page)
            model.resize(at + page, '\0');
        model.replace(at, page, bytes);
    }
    for (const int p : {45, 50, 3}) {
        SCOPED_TRACE(p);
        const std::size_t at = (first + static_cast<std::size_t>(p)) * page;
        std::string back(page, '\0');
        ASSERT_EQ(f->pMethods->xRead(f, back.data(), static_cast<int>(page), static_cast<sqlite3_int64>(at)),
                  SQLITE_OK);
        EXPECT_EQ(back, model.substr(at, page));
    }
    sqlite3_int64 size = 0;
    ASSERT_EQ(f->pMethods->xFileSize(f, &size), SQLITE_OK);
    EXPECT_EQ(static_cast<std::size_t>(size), model.size());
    EXPECT_TRUE(bytesOf(path) == model) << "the file differs from the writes applied in turn";
}

// The file's methods below the gathering, failing every write past a given offset with SQLITE_FULL, as a
// full disk does, and the write call numbered `failCall` (from 1) with `failCode`, once, as an error that
// does not last does. One file at a time: the methods find their state through `current` (the file's method
// pointer is the gathering's once it is installed above them).
struct FailingWrites {
    sqlite3_io_methods methods{};
    const sqlite3_io_methods* original = nullptr;
    sqlite3_int64 limit = 0;
    int failCall = 0;
    int failCode = SQLITE_IOERR_WRITE;
    int calls = 0; // write calls so far
    static inline FailingWrites* current = nullptr;

    static int write(sqlite3_file* f, const void* p, int n, sqlite3_int64 offset) {
        if (++current->calls == current->failCall)
            return current->failCode;
        if (offset + n > current->limit)
            return SQLITE_FULL;
        return current->original->xWrite(f, p, n, offset);
    }
    static int close(sqlite3_file* f) {
        f->pMethods = current->original;
        return f->pMethods->xClose(f);
    }

    // Installed on the main file of `c` (version 1 methods: no memory mapping, no shared memory).
    void install(db::Connection& c, sqlite3_int64 failPast) {
        sqlite3_file* f = nullptr;
        ASSERT_EQ(sqlite3_file_control(c.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &f), SQLITE_OK);
        current = this;
        original = f->pMethods;
        limit = failPast;
        methods = *original;
        methods.iVersion = 1;
        methods.xWrite = write;
        methods.xClose = close;
        f->pMethods = &methods;
    }
    ~FailingWrites() { current = nullptr; }
};

TEST(GatheredPageWrites, AWriteThatFailsWhileItsPagesAreHeldFailsTheCommit) {
    test::TestFolder dir("kp-gather");
    const std::filesystem::path path = dir.path / "t.db";
    makeDatabase(path);
    const auto size = static_cast<sqlite3_int64>(std::filesystem::file_size(path));
    FailingWrites failing;
    {
        auto c = db::Connection::open(path.string());
        c->execute("PRAGMA synchronous = OFF");
        c->execute("PRAGMA cache_size = 4000"); // every page of the transaction written by the commit
        failing.install(*c, size + 8192);         // the file may grow by two pages, no more
        ASSERT_TRUE(gatherPageWrites(*c));
        const db::QuietErrors quiet;
        c->begin();
        // Some pages more than the file may take, few enough to be held together until the commit's end:
        // the failure can only come from the last of the commit's calls on the file.
        c->execute("UPDATE F SET T1 = printf('%d-%d', ID, ID * 3) WHERE ID % 3 = 0");
        c->execute("INSERT INTO R (ID, Frame, Station, P) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                   "FROM n WHERE i < 600) SELECT i, 'F' || i, 0.5, i * 0.25 FROM n");
        EXPECT_THROW(c->commit(), db::DbError);
    }
    auto c = db::Connection::open(path.string());
    EXPECT_EQ(c->scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(c->scalar("SELECT count(*) FROM R").toInt(), 0);
    EXPECT_EQ(c->scalar("SELECT count(*) || ':' || count(T1) FROM F").toString(), "4000:0");
}

// Whichever write call of a transaction fails, the transaction must fail and the database open afterwards
// as it was before it: also when the call writes held pages for a call of SQLite that does not look at the
// result (the size hint sent before pages are given up by the cache). Each write call reaching the file is
// failed in turn, once, with an error that does not last and with a full disk, with and without the
// gathering; the pages are given up a few at a time by a small cache while the file grows.
TEST(GatheredPageWrites, WhicheverWriteFailsTheTransactionFailsAndTheDatabaseStaysAsItWas) {
    test::TestFolder dir("kp-gather");
    const std::filesystem::path original = dir.path / "original.db", path = dir.path / "t.db";
    makeDatabase(original);
    for (const int code : {SQLITE_IOERR_WRITE, SQLITE_FULL}) {
        for (const std::size_t held : {std::size_t{0}, std::size_t{0x1f000}, std::size_t{1} << 20}) {
            const bool gather = held > 0;
            for (int call = 1;; ++call) {
                SCOPED_TRACE(std::string(gather ? "gathered " + std::to_string(held) : "plain") + ", error " +
                             std::to_string(code) + ", write call " + std::to_string(call));
                std::filesystem::remove(path);
                std::filesystem::copy_file(original, path);
                FailingWrites failing;
                failing.failCall = call;
                failing.failCode = code;
                bool failed = false;
                {
                    auto c = db::Connection::open(path.string());
                    c->execute("PRAGMA synchronous = OFF");
                    c->execute("PRAGMA cache_size = 10");
                    failing.install(*c, std::numeric_limits<sqlite3_int64>::max());
                    if (gather) {
                        ASSERT_TRUE(gatherPageWrites(*c, held));
                    }
                    const db::QuietErrors quiet;
                    try {
                        c->begin();
                        c->execute("INSERT INTO R (ID, Frame, Station, P) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                   "SELECT i + 1 FROM n WHERE i < 4000) SELECT i / 7, 'F' || (i / 7), 0.5, i * 0.25 "
                                   "FROM n");
                        c->execute("UPDATE F SET T1 = printf('%d-%d', ID, ID * 3) WHERE ID % 3 = 0");
                        c->commit();
                    } catch (const db::DbError&) {
                        failed = true;
                    }
                    // The same connection reads the database as it was (rolled back, or its journal played back
                    // once the failed transaction has given the file up).
                    EXPECT_EQ(c->scalar("SELECT (SELECT count(*) FROM R) || ':' || count(T1) FROM F").toString(),
                              failed ? "0:0" : "4000:1333");
                }
                if (failing.calls < call) { // the transaction made fewer write calls: each has been failed
                    EXPECT_FALSE(failed);
                    EXPECT_GT(call, 2);
                    break;
                }
                EXPECT_TRUE(failed) << "a failed write was taken for success";
                auto c = db::Connection::open(path.string());
                EXPECT_EQ(c->scalar("PRAGMA integrity_check").toString(), "ok");
                EXPECT_EQ(c->scalar("SELECT count(*) FROM R").toInt(), 0);
                EXPECT_EQ(c->scalar("SELECT count(*) || ':' || count(T1) FROM F").toString(), "4000:0");
                if (::testing::Test::HasFailure())
                    return;
            }
        }
    }
}


// Only a rollback journal in a file brings back pages written before a failure: with a WAL, a journal in
// memory or none the file's methods are left as SQLite has them.
TEST(GatheredPageWrites, OnlyWithARollbackJournalInAFile) {
    test::TestFolder dir("kp-gather");
    const std::filesystem::path path = dir.path / "t.db";
    makeDatabase(path);
    const struct {
        const char* mode;
        bool gathers;
    } cases[] = {{"DELETE", true}, {"TRUNCATE", true}, {"PERSIST", true},
                 {"WAL", false},   {"MEMORY", false},  {"OFF", false}};
    for (const auto& m : cases) {
        SCOPED_TRACE(m.mode);
        auto c = db::Connection::open(path.string());
        c->scalar(std::string("PRAGMA journal_mode = ") + m.mode);
        EXPECT_EQ(gatherPageWrites(*c), m.gathers);
        EXPECT_EQ(gathersPageWrites(*c), m.gathers);
        std::string sums;
        c->begin();
        writeRows(*c, sums);
        c->rollback();
        c->scalar("PRAGMA journal_mode = DELETE");
    }
}

} // namespace
} // namespace kp::design
