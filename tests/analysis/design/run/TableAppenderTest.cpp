// Rows written many per statement must be the rows one INSERT per row writes: same rowids, values and
// stored types, in the same order, across statement boundaries and for the rows of a final part statement.
#include "analysis/design/TableAppender.h"

#include "shared/db/Connection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include <stdlib.h>

namespace kp::design {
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
    for (const int count : {0, 1, 63, 64, 65, 129, 200}) {
        SCOPED_TRACE(count);
        conn->execute("DELETE FROM A");
        conn->execute("DELETE FROM B");
        // Rowids continue after rows already there, and after a gap.
        conn->execute("INSERT INTO A (rowid, ID) VALUES (7, 0)");
        conn->execute("INSERT INTO B (rowid, ID) VALUES (7, 0)");
        {
            TableAppender a(*conn, "A", {"ID", "Frame", "Station", "P", "Flag", "Note"});
            for (int i = 0; i < count; ++i) {
                const db::DbValue frame = i % 5 == 0 ? db::DbValue() : i % 5 == 1 ? db::DbValue(i * 0.5)
                                          : i % 5 == 2                             ? db::DbValue(i)
                                                                                   : db::DbValue("F" + std::to_string(i));
                const double station = i % 3 == 0 ? 2.0 : 0.1 * i;
                const float p = static_cast<float>(i) / 3.0f;
                const std::string note = i % 4 == 0 ? std::string() : "Mmax " + std::string(static_cast<std::size_t>(i % 40), 'x');
                conn->execute("INSERT INTO B (ID, Frame, Station, P, Flag, Note) VALUES (?, ?, ?, ?, ?, ?)",
                              {i, frame, station, p, i % 2 == 0, note});
                a.add(i, frame, station, p, i % 2 == 0, note);
            }
            a.flush();
            EXPECT_EQ(a.pending(), 0u);
        }
        EXPECT_EQ(dump("A"), dump("B"));
    }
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

} // namespace
} // namespace kp::design
