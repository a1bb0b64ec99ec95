/*
 * Runs the database helper functions against a real SQLite file in a temporary folder and checks
 * their results, the state they leave and the messages they show. Each test starts from a new
 * two-row Joints table, with a recording notifier installed so that message texts and counts can
 * be compared. An absent connection, table or file comes back as false, whereas failing SQL shows
 * one message and then raises DbError.
 */
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"

#include "platform/ui/RecordingNotifier.h"

#include "TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

namespace {

using namespace db;

// Members are destroyed in reverse order, so scope goes before the rec it refers to, and conn goes
// before the tmp folder that holds its file.
class DbRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        path = tmp.file("w.db");
        conn = Connection::open(path, OpenMode::Create);
        conn->execute("CREATE TABLE Joints (ID INTEGER, JOINT TEXT(255), GLOBAL_X DOUBLE)");
        conn->execute("INSERT INTO Joints VALUES (1, 'N1', 0.5), (2, 'N2', 1.5)");
    }
    TempFolder tmp;
    std::string path;
    std::unique_ptr<Connection> conn;
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scope{rec};
};

TEST_F(DbRoutines, TableSearchIgnoresCaseButNotALeadingBlank) {
    // " Joints" would be found if the name were trimmed, and "Joint" if a prefix were enough; both
    // must miss.
    struct {
        const char* asked;
        bool found;
    } cases[] = {{"Joints", true}, {"joints", true}, {"JOINTS", true}, {" Joints", false}, {"Joint", false}};
    for (const auto& c : cases) EXPECT_EQ(TableExists(conn.get(), c.asked), c.found) << c.asked;
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(DbRoutines, TableSearchMessages) {
    EXPECT_FALSE(TableExists(nullptr, "Joints"));
    EXPECT_EQ(rec.count("Không tồn tại Connect"), 1);
    EXPECT_EQ(rec.messages().back().caption, "Thông báo!");

    // A database without tables has its own message, unlike a miss among existing tables, which
    // stays silent.
    auto empty = Connection::open(tmp.file("empty.db"), OpenMode::Create);
    EXPECT_FALSE(TableExists(empty.get(), "Joints"));
    EXPECT_EQ(rec.count("Không có bảng nào trong CSDL"), 1);
}

TEST_F(DbRoutines, FieldSearchIgnoresCaseButNotALeadingBlank) {
    EXPECT_TRUE(FieldExists(conn.get(), "joints", "global_x"));
    EXPECT_TRUE(FieldExists(conn.get(), "Joints", "JOINT"));
    EXPECT_FALSE(FieldExists(conn.get(), "Joints", " JOINT"));
    EXPECT_FALSE(FieldExists(conn.get(), "Joints", "PhienBan"));
    // A missing table gives false here, not an exception.
    EXPECT_FALSE(FieldExists(conn.get(), "Frames", "ID"));
}

TEST_F(DbRoutines, CopyTableAsCopiesRowsAndReplacesTheDestination) {
    // The old destination has one column, so the three columns counted below can come only from a
    // replacement, not from rows added to it.
    conn->execute("CREATE TABLE Joints2 (x INTEGER)");
    EXPECT_TRUE(CopyTableAs("Joints2", "joints", conn.get()));
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM Joints2").toInt(), 2);
    EXPECT_EQ(conn->fieldNames("Joints2").size(), 3u);
    DataSet ds;
    OpenSqlDataSet(ds, "SELECT * FROM Joints2 ORDER BY ID", conn.get());
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.text("JOINT"), "N1");
    // SQLite's own CREATE TABLE AS SELECT would reduce this type to TEXT, so the length shows that
    // the declaration itself was carried over.
    EXPECT_EQ(ds.fields()[1].declaredType, "TEXT(255)") << "the copy keeps the declared types";
    EXPECT_EQ(ds.fields()[2].kind, FieldKind::Number);
}

TEST_F(DbRoutines, CopyTableAsWithAMissingSourceDropsTheDestination) {
    conn->execute("CREATE TABLE Dich (x INTEGER)");
    EXPECT_FALSE(CopyTableAs("Dich", "KhongCo", conn.get()));
    // The destination is lost even though the copy returned false, so a caller can't count on its
    // old contents after a failure.
    EXPECT_FALSE(TableExists(conn.get(), "Dich"));
}

TEST_F(DbRoutines, CopyTableAsRefusesANameThatIsNotPlain) {
    EXPECT_FALSE(CopyTableAs("x\"; DROP TABLE Joints; --", "Joints", conn.get()));
    EXPECT_TRUE(TableExists(conn.get(), "Joints"));
    EXPECT_TRUE(rec.contains("Tên bảng không hợp lệ"));
}

TEST_F(DbRoutines, DropTableIfExists) {
    EXPECT_FALSE(DropTableIfExists(conn.get(), "KhongCo"));
    EXPECT_TRUE(DropTableIfExists(conn.get(), "JOINTS"));
    EXPECT_TRUE(conn->tableNames().empty());
}

TEST_F(DbRoutines, OpenSqlDataSetWithoutConnectionLeavesAClosedSet) {
    DataSet ds;
    // The set is opened first so that the call with a null connection has something to close; a
    // set never opened would pass the check below trivially.
    ASSERT_TRUE(OpenSqlDataSet(ds, "SELECT * FROM Joints", conn.get()));
    EXPECT_TRUE(ds.isOpen());
    EXPECT_FALSE(OpenSqlDataSet(ds, "SELECT * FROM Joints", nullptr));
    EXPECT_FALSE(ds.isOpen());
    EXPECT_TRUE(CloseSqlDataSet(ds));
}

TEST_F(DbRoutines, ValuesAreBoundNotSpliced) {
    DataSet ds;
    // Spliced between quotes, this value would make the condition JOINT = 'N1' OR '1'='1' and
    // match both rows. Bound, it is only an odd name: 0 rows match before the insert and 1 after.
    const std::string name = "N1' OR '1'='1";
    OpenSqlDataSet(ds, "SELECT * FROM Joints WHERE JOINT = ?", conn.get(), {name});
    EXPECT_EQ(ds.recordCount(), 0);
    conn->execute("INSERT INTO Joints (ID, JOINT) VALUES (?, ?)", {3, name});
    OpenSqlDataSet(ds, "SELECT * FROM Joints WHERE JOINT = ?", conn.get(), {name});
    EXPECT_EQ(ds.recordCount(), 1);
}

TEST_F(DbRoutines, FailingSqlIsShownOnceAndRaised) {
    DataSet ds;
    EXPECT_THROW(OpenSqlDataSet(ds, "SELECT * FROM KhongCo", conn.get()), DbError);
    ASSERT_EQ(rec.messages().size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(rec.messages()[0].text.rfind("Exception message = ", 0), 0u);
    EXPECT_TRUE(rec.contains("no such table"));
}

TEST_F(DbRoutines, OpenJetConnectionOnBadFiles) {
    std::unique_ptr<Connection> c;
    EXPECT_FALSE(OpenJetConnection(c, tmp.file("khongco.mdb")));
    EXPECT_EQ(rec.count("File không tồn tại !"), 1);
    EXPECT_EQ(rec.messages().back().caption, "Thông báo!");
    EXPECT_EQ(c, nullptr);
    // SQLite can create a missing file on opening, so the failed call must also leave none behind.
    EXPECT_FALSE(std::filesystem::exists(tmp.file("khongco.mdb")));

    const std::string junk = tmp.file("junk.mdb");
    // The unnamed stream closes at the end of this statement, so all 4096 bytes are on disk before
    // the file is opened.
    std::ofstream(junk) << std::string(4096, 'x');
    rec.clear();
    EXPECT_FALSE(OpenJetConnection(c, junk));
    EXPECT_EQ(c, nullptr);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_TRUE(rec.contains("Exception message = file is not a database"));

    EXPECT_TRUE(OpenJetConnection(c, path));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(TableExists(c.get(), "Joints"));
    // Closing ends the connection but leaves the object with c, which is why isOpen can still be
    // asked and a second close still returns true.
    EXPECT_TRUE(CloseJetConnection(c.get()));
    EXPECT_FALSE(c->isOpen());
    EXPECT_TRUE(CloseJetConnection(c.get()));
    EXPECT_TRUE(CloseJetConnection(nullptr));
}

// A serialized connection carries the engine's lock, taken on every call; one opened for one thread at a
// time has none and works the same, also when it passes from one thread to another.
TEST_F(DbRoutines, ThreadingModeOfTheConnection) {
    EXPECT_NE(sqlite3_db_mutex(conn->handle()), nullptr);
    std::unique_ptr<Connection> serialized, single;
    ASSERT_TRUE(OpenJetConnection(serialized, path));
    ASSERT_TRUE(OpenJetConnection(single, path, Threading::OneThreadAtATime));
    EXPECT_NE(sqlite3_db_mutex(serialized->handle()), nullptr);
    EXPECT_EQ(sqlite3_db_mutex(single->handle()), nullptr);
    conn.reset();

    single->execute("INSERT INTO Joints VALUES (3, 'N3', 2.5)");
    long long counted = 0;
    // join returns before single is used again, so the connection changes threads without ever
    // being used by two at once, and counted is safe to read.
    std::thread([&] { counted = single->scalar("SELECT count(*) FROM Joints").toInt(); }).join();
    EXPECT_EQ(counted, 3);
    DataSet ds;
    ds.openForward(*single, "SELECT GLOBAL_X FROM Joints ORDER BY ID");
    double sum = 0;
    for (; !ds.eof(); ds.next()) sum += ds.number("GLOBAL_X");
    // 0.5 + 1.5 from the fixture and 2.5 from the row added above.
    EXPECT_DOUBLE_EQ(sum, 4.5);
    EXPECT_TRUE(rec.messages().empty());
}

} // namespace
