// Rows written many per statement must be the rows one INSERT per row writes: same rowids, values and
// stored types, in the same order, across statement boundaries and for the rows of a final part statement,
// both through the virtual table of held rows and through VALUES lists.
#include "analysis/design/TableAppender.h"

#include "shared/db/Connection.h"
#include "shared/db/DbValue.h"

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

} // namespace
} // namespace kp::design
