// The connection keeps the statements it runs for queries and row changes and runs them again for the
// same SQL text. These tests change the tables under a kept statement and check that the next run sees
// the tables as they are (or fails with a clean DbError), and that every run binds its own values.

#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/db/Transaction.h"

#include "platform/ui/RecordingNotifier.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using namespace db;

// Walks SQLite's own list of statements not yet finalized on this handle. An open DataSet could
// add to the count, so the tests call it with none open.
int preparedOnHandle(const Connection& c) {
    int n = 0;
    for (sqlite3_stmt* st = sqlite3_next_stmt(c.handle(), nullptr); st; st = sqlite3_next_stmt(c.handle(), st)) ++n;
    return n;
}

class StatementReuseTest : public ::testing::Test {
protected:
    void SetUp() override {
        conn = Connection::open(tmp.file("r.db"), OpenMode::Create);
        conn->execute("CREATE TABLE T (A INTEGER, B TEXT)");
    }
    // Ordering by rowid gives insertion order here, so r[0] is the first row inserted. Another
    // query must also return columns named A and B.
    std::vector<std::pair<DbValue, DbValue>> rows(const std::string& sql = "SELECT A, B FROM T ORDER BY rowid") {
        std::vector<std::pair<DbValue, DbValue>> out;
        DataSet ds;
        ds.open(*conn, sql);
        for (; !ds.eof(); ds.next()) out.emplace_back(ds.fieldByName("A"), ds.fieldByName("B"));
        return out;
    }
    TempFolder tmp;
    std::unique_ptr<Connection> conn;
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scope{rec};
};

// Statements are reused by SQL text, so sharing one constant makes the runs candidates for the
// same kept statement. Naming the columns keeps the text valid when T is made again with another
// column order.
const char* kInsert = "INSERT INTO T (A, B) VALUES (?, ?)";

TEST_F(StatementReuseTest, ARepeatedInsertBindsTheValuesOfEachRun) {
    conn->execute(kInsert, {1, "một"});
    // The null moves from B to A in the next run, so a value left over from the run before would
    // show: B would read "một" here, and A would read 2 there.
    conn->execute(kInsert, {2, nullptr});
    conn->execute(kInsert, {DbValue(), "ba"});
    // An INTEGER column in SQLite keeps 4.5 as a real, since converting it would lose the
    // fraction, and a blob is stored unchanged.
    conn->execute(kInsert, {4.5, Blob{1, 2}});
    const auto r = rows();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], std::make_pair(DbValue(1), DbValue("một")));
    EXPECT_EQ(r[1], std::make_pair(DbValue(2), DbValue()));
    EXPECT_EQ(r[2], std::make_pair(DbValue(), DbValue("ba")));
    EXPECT_EQ(r[3], std::make_pair(DbValue(4.5), DbValue(Blob{1, 2})));
}

TEST_F(StatementReuseTest, ARefusedRunLeavesNoValueForTheNext) {
    conn->execute(kInsert, {1, "a"});
    // One value for two placeholders, then three for two: both are refused with a message each.
    // The null in the run after them would come out as "b" if the refused values had stayed bound.
    EXPECT_THROW(conn->execute(kInsert, {2}), DbError);
    EXPECT_THROW(conn->execute(kInsert, {2, "b", 3}), DbError);
    conn->execute(kInsert, {3, nullptr});
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1], std::make_pair(DbValue(3), DbValue()));
    EXPECT_EQ(rec.messages().size(), 2u);
}

TEST_F(StatementReuseTest, AFailedRunLeavesTheStatementReadyForTheNext) {
    conn->execute("CREATE UNIQUE INDEX TA ON T (A)");
    conn->execute(kInsert, {1, "a"});
    // The unique index rejects this run while the statement is executing. SQLite doesn't accept
    // new bindings until such a statement is reset, so the next insert works only if the failure
    // path resets it.
    EXPECT_THROW(conn->execute(kInsert, {1, "again"}), DbError);
    conn->execute(kInsert, {2, "b"});
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(conn->changes(), 1);
    // The rejected insert used up no rowid, so the second stored row gets 2.
    EXPECT_EQ(conn->lastInsertRowId(), 2);
}

TEST_F(StatementReuseTest, ARepeatedQueryReadsTheCurrentRows) {
    // A query without rows yields a null value, not an error. Its text is then run again after an
    // insert and an update, and must read the row afresh each time.
    EXPECT_TRUE(conn->scalar("SELECT B FROM T WHERE A = ?", {1}).isNull());
    conn->execute(kInsert, {1, "a"});
    EXPECT_EQ(conn->scalar("SELECT B FROM T WHERE A = ?", {1}).toString(), "a");
    conn->execute("UPDATE T SET B = ? WHERE A = ?", {"b", 1});
    EXPECT_EQ(conn->scalar("SELECT B FROM T WHERE A = ?", {1}).toString(), "b");
    EXPECT_TRUE(conn->scalar("SELECT B FROM T WHERE A = ?", {2}).isNull());
}

TEST_F(StatementReuseTest, AnInsertAfterTheTableIsDroppedFailsCleanly) {
    conn->execute(kInsert, {1, "a"});
    conn->execute("DROP TABLE T");
    EXPECT_THROW(conn->execute(kInsert, {2, "b"}), DbError);
    EXPECT_TRUE(rec.contains("no such table"));
    EXPECT_THROW(conn->scalar("SELECT count(*) FROM T"), DbError);
}

TEST_F(StatementReuseTest, AnInsertAfterTheTableIsMadeAgainUsesTheNewColumns) {
    conn->execute(kInsert, {1, "a"});
    EXPECT_EQ(conn->scalar("SELECT * FROM T").toInt(), 1);
    conn->execute("DROP TABLE T");
    // A moves from first to last and C takes its place, so a result still laid out for the old
    // table would show. SELECT * gave 1 before and must now give the default "c", while the insert
    // by name still fills A and B.
    conn->execute("CREATE TABLE T (C TEXT DEFAULT 'c', B TEXT, A INTEGER)");
    conn->execute(kInsert, {2, "b"});
    EXPECT_EQ(conn->scalar("SELECT * FROM T").toString(), "c") << "the first column of the new table";
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], std::make_pair(DbValue(2), DbValue("b")));
}

TEST_F(StatementReuseTest, AStatementAfterTheTableIsAlteredSeesTheChange) {
    conn->execute(kInsert, {1, "a"});
    EXPECT_EQ(conn->scalar("SELECT * FROM T").toInt(), 1);
    conn->execute("ALTER TABLE T RENAME COLUMN A TO A0");
    // T now has A0 and B, so the insert text no longer compiles even though it ran before.
    EXPECT_THROW(conn->execute(kInsert, {2, "b"}), DbError) << "column A is gone";
    conn->execute("ALTER TABLE T ADD COLUMN A INTEGER DEFAULT 9");
    conn->execute(kInsert, {3, "c"});
    EXPECT_EQ(conn->scalar("SELECT A FROM T WHERE B = ?", {"c"}).toInt(), 3);
    // The first row existed before the new A was added, so it reads the default 9; its old value 1
    // is now in A0. The row inserted afterwards has its own 3.
    EXPECT_EQ(conn->scalar("SELECT A FROM T WHERE B = ?", {"a"}).toInt(), 9);
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM T").toInt(), 2);
}

TEST_F(StatementReuseTest, AQueryAfterCreateTableInAnotherSchemaSeesTheNewTable) {
    // The unqualified name T resolves to a temporary table once one exists.
    conn->execute(kInsert, {1, "main"});
    EXPECT_EQ(conn->scalar("SELECT B FROM T").toString(), "main");
    conn->execute("CREATE TEMP TABLE T (A INTEGER, B TEXT)");
    conn->execute(kInsert, {2, "temp"});
    EXPECT_EQ(conn->scalar("SELECT B FROM T").toString(), "temp");
    // Only the first insert reached main.T; the second, with the same text, went to the temporary
    // table.
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM main.T").toInt(), 1);
}

TEST_F(StatementReuseTest, AQueryAfterDetachFailsCleanlyAndSeesTheNextAttach) {
    {
        // Both files define U, but V is the first column in one and the second in the other. A
        // query still bound to the first layout could not return 9 later.
        auto other = Connection::open(tmp.file("o1.db"), OpenMode::Create);
        other->execute("CREATE TABLE U (V INTEGER)");
        other->execute("INSERT INTO U VALUES (5)");
        auto third = Connection::open(tmp.file("o2.db"), OpenMode::Create);
        third->execute("CREATE TABLE U (W TEXT, V INTEGER)");
        third->execute("INSERT INTO U VALUES ('x', 9)");
    }
    conn->execute("ATTACH DATABASE ? AS o", {tmp.file("o1.db")});
    EXPECT_EQ(conn->scalar("SELECT V FROM U").toInt(), 5);
    // SQLite refuses to detach a database that a statement is still reading, so the scalar call
    // above must have ended its read even though its statement may be kept.
    conn->execute("DETACH DATABASE o");
    EXPECT_THROW(conn->scalar("SELECT V FROM U"), DbError);
    conn->execute("ATTACH DATABASE ? AS o", {tmp.file("o2.db")});
    EXPECT_EQ(conn->scalar("SELECT V FROM U").toInt(), 9);
}

TEST_F(StatementReuseTest, AnInsertAfterARolledBackCreateFailsCleanly) {
    {
        // The transaction is never committed, so leaving the block rolls back table N and its row
        // together. The insert that ran inside it must not work from its earlier preparation.
        Transaction t(*conn);
        conn->execute("CREATE TABLE N (X INTEGER)");
        conn->execute("INSERT INTO N (X) VALUES (?)", {1});
    }
    EXPECT_THROW(conn->execute("INSERT INTO N (X) VALUES (?)", {2}), DbError);
}

TEST_F(StatementReuseTest, AChangeMadeThroughAnotherConnectionIsSeen) {
    conn->execute(kInsert, {1, "a"});
    EXPECT_EQ(conn->scalar("SELECT * FROM T").toInt(), 1);
    {
        // The change goes through a second connection, so conn isn't told of it and has to find
        // out on its next run. The drop also removes row 1, which leaves the new row as the only
        // one, with B as its first column.
        auto other = Connection::open(conn->fileName());
        other->execute("DROP TABLE T");
        other->execute("CREATE TABLE T (B TEXT, A INTEGER)");
    }
    conn->execute(kInsert, {2, "b"});
    EXPECT_EQ(conn->scalar("SELECT * FROM T").toString(), "b");
}

TEST_F(StatementReuseTest, KeptStatementsAreFinalizedWhenTheTablesChangeAndOnClose) {
    conn->execute(kInsert, {1, "a"});
    conn->scalar("SELECT count(*) FROM T");
    // One for the insert and one for the count; the CREATE TABLE from SetUp isn't kept.
    EXPECT_EQ(preparedOnHandle(*conn), 2);
    conn->execute("CREATE TABLE V (X)");
    EXPECT_EQ(preparedOnHandle(*conn), 0);
    conn->execute(kInsert, {2, "b"});
    conn->execute("PRAGMA user_version = 3");
    EXPECT_EQ(preparedOnHandle(*conn), 0);
    conn->execute(kInsert, {3, "c"});
    EXPECT_EQ(preparedOnHandle(*conn), 1);
    conn->close();
    EXPECT_FALSE(conn->isOpen());
    EXPECT_THROW(conn->execute(kInsert, {4, "d"}), DbError);
    auto again = Connection::open(tmp.file("r.db"));
    // The rows are 1, 2 and 3; the insert tried after close stored nothing.
    EXPECT_EQ(again->scalar("SELECT count(*) FROM T").toInt(), 3);
}

TEST_F(StatementReuseTest, OnlyABoundedNumberOfStatementsIsKept) {
    // The number is written into the text for B, which makes 300 different texts, while A is
    // bound. The checks below fix no exact limit, only that some statements are kept and some let
    // go.
    for (int i = 0; i < 300; ++i) conn->execute("INSERT INTO T (A, B) VALUES (?, '" + std::to_string(i) + "')", {i});
    EXPECT_GT(preparedOnHandle(*conn), 0);
    EXPECT_LT(preparedOnHandle(*conn), 300);
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM T").toInt(), 300);
    EXPECT_EQ(conn->scalar("SELECT B FROM T WHERE A = 299").toString(), "299");
}

TEST_F(StatementReuseTest, SeveralStatementsInOneTextStillRunInOrder) {
    // The single value goes to the first statement's placeholder, and the trailing comment needs
    // none. In the second run the UPDATE still looks for A = 1, so the row with 2 keeps a null B.
    conn->execute("INSERT INTO T (A) VALUES (?); UPDATE T SET B = 'x' WHERE A = 1; -- done", {1});
    conn->execute("INSERT INTO T (A) VALUES (?); UPDATE T SET B = 'x' WHERE A = 1; -- done", {2});
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], std::make_pair(DbValue(1), DbValue("x")));
    EXPECT_EQ(r[1], std::make_pair(DbValue(2), DbValue()));
    const std::string twice = "INSERT INTO T (A) VALUES (?); INSERT INTO T (A) VALUES (5)";
    // scalar inserts a 4 but no 5, then execute inserts both, which gives two rows with 4 and one
    // with 5.
    conn->scalar(twice, {4});
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM T WHERE A = 5").toInt(), 0) << "scalar runs the first only";
    conn->execute(twice, {4});
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM T WHERE A = 4").toInt(), 2);
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM T WHERE A = 5").toInt(), 1) << "execute runs every statement";
    // The text starts as a plain insert, yet the DROP behind it must take effect as well, so the
    // insert that follows finds no table.
    conn->execute("INSERT INTO T (A) VALUES (?) ; DROP TABLE T", {3});
    EXPECT_THROW(conn->execute("INSERT INTO T (A) VALUES (?)", {4}), DbError);
}

} // namespace
