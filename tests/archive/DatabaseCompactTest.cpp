// Compaction in place: the data survive, the file shrinks, and every failure leaves the database as it was.

#include "TestFiles.h"
#include "archive/Norvikcsdl.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

using norvikcsdl::DatabaseCompact;
using testfiles::listFolder;
using testfiles::readFile;
using testfiles::writeFile;

namespace {

// Builds SQLite databases in a scratch folder, runs DatabaseCompact on them and compares the file,
// the folder listing and the rows before and after. One test frees most of a table's pages and
// expects a smaller file with the remaining rows intact. The others hand over paths that hold no
// database, or a database locked by a second connection, and expect a refusal that changes nothing
// on disk.
void execSql(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
}

// Gives -1 when the query yields no row. The callers expect counts and sums of zero or more, so a
// failed query cannot pass for a right answer.
long long scalar(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK);
    long long value = -1;
    if (sqlite3_step(s) == SQLITE_ROW)
        value = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return value;
}

// A database with 2000 rows of which all but every tenth were deleted, so it has free pages to reclaim.
void makeFragmentedDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    execSql(db, "CREATE TABLE BangLoadCases (TenTHTai TEXT, KieuTaiTrong TEXT, HSCB1 DOUBLE)");
    execSql(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO BangLoadCases VALUES (?, 'TT', ?)", -1, &insert, nullptr), SQLITE_OK);
    for (int i = 0; i < 2000; ++i) {
        // The 200 padding characters make each row large enough for the table to span many pages,
        // which the later delete can then free.
        const std::string name = "TẢI TRỌNG " + std::to_string(i) + std::string(200, 'x');
        // SQLITE_TRANSIENT makes SQLite copy the text, because name is destroyed at the end of
        // each pass.
        sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 2, i * 0.5);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    execSql(db, "COMMIT");
    // Rowids run from 1 to 2000, so 10, 20, ... 2000 stay: 200 rows, whose i values are 9, 19, ...
    // 1999.
    execSql(db, "DELETE FROM BangLoadCases WHERE rowid % 10 <> 0");
    sqlite3_close(db);
}

off_t fileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

class DatabaseCompactTest : public ::testing::Test {
protected:
    testfiles::ScratchFolder folder;
};

TEST_F(DatabaseCompactTest, CompactsInPlaceKeepingDataAndPermissions) {
    const std::string db = folder / "Dữ liệu công trình.mdb";
    makeFragmentedDatabase(db);
    ::chmod(db.c_str(), 0640);
    const off_t before = fileSize(db);

    ASSERT_TRUE(DatabaseCompact(db));
    EXPECT_LT(fileSize(db), before / 2);
    EXPECT_EQ(listFolder(folder.path()), std::set<std::string>{"Dữ liệu công trình.mdb"});
    struct stat st {};
    ASSERT_EQ(::stat(db.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    sqlite3* check = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &check, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(scalar(check, "SELECT count(*) FROM BangLoadCases"), 200);
    // HSCB1 is i * 0.5, so doubling the sum gives the sum of the kept i: 10 * (0 + ... + 199) + 9
    // * 200 = 199000 + 1800 = 200800.
    EXPECT_EQ(scalar(check, "SELECT sum(HSCB1) * 2 FROM BangLoadCases"), 199 * 200 / 2 * 10 + 9 * 200);
    sqlite3_close(check);
}

TEST_F(DatabaseCompactTest, FilesThatAreNotDatabasesFailUnchanged) {
    const std::string text = folder / "text.mdb";
    writeFile(text, "This is a text file, not a database. It is long enough to have a header.\n");
    const std::string empty = folder / "empty.mdb";
    writeFile(empty, "");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"text file", text}, {"missing file", folder / "missing.mdb"}, {"a folder", folder.path()}};
    for (const auto& [what, path] : cases) {
        const std::string before = readFile(path);
        EXPECT_FALSE(DatabaseCompact(path)) << what;
        EXPECT_EQ(readFile(path), before) << what;
        // The listing also shows that trying the missing path did not create missing.mdb.
        EXPECT_EQ(listFolder(folder.path()), (std::set<std::string>{"empty.mdb", "text.mdb"})) << what;
    }
}

TEST_F(DatabaseCompactTest, ADatabaseInUseByAnotherConnectionIsLeftAlone) {
    const std::string db = folder / "busy.mdb";
    makeFragmentedDatabase(db);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, and the open transaction keeps it until the
    // COMMIT below.
    execSql(other, "BEGIN IMMEDIATE");
    execSql(other, "INSERT INTO BangLoadCases VALUES ('GIOX', 'GX+', 1)");
    const std::string before = readFile(db);

    EXPECT_FALSE(DatabaseCompact(db));
    EXPECT_EQ(readFile(db), before);
    // The journal belongs to the other connection's open transaction, so it has to survive the
    // refused compaction.
    EXPECT_EQ(listFolder(folder.path()), (std::set<std::string>{"busy.mdb", "busy.mdb-journal"}));

    execSql(other, "COMMIT");
    EXPECT_EQ(scalar(other, "SELECT count(*) FROM BangLoadCases"), 201);
    sqlite3_close(other);
}

} // namespace
