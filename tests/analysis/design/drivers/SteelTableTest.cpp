// The steel table row: coordinates in millimetres, the layout without a stirrup column, and the closing
// updates of the beam table and of Frames' steel texts, also when set ahead.

#include "analysis/design/RunLogLines.h"
#include "analysis/design/SteelTable.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

namespace kp::design {
namespace {

class SteelTable : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kp-steel-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        conn = db::Connection::open((dir / "t.db").string(), db::OpenMode::Create);
    }
    void TearDown() override {
        conn.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::unique_ptr<db::Connection> conn;
};

TEST_F(SteelTable, CoordinatesAreWholeMillimetres) {
    SteelTableRow beam;
    setCoordinates(beam, 0, 0, 3.2, 6.0, 0, 3.2);
    EXPECT_EQ(beam.xm, 3000);
    EXPECT_EQ(beam.ym, 0);
    EXPECT_EQ(beam.zm, 3200);
    SteelTableRow column;
    setCoordinates(column, 1.0, 2.0, 0.0, 1.0, 2.0, 3.6);
    EXPECT_EQ(column.zd, 0);
    EXPECT_EQ(column.zc, 3600);
    EXPECT_EQ(column.zm, 1800);
    // Halves go to the even millimetre: (0.0005 + 0.002)/2 m = 1.25 mm → 1; 0.0025 m = 2.5 mm → 2.
    SteelTableRow halves;
    setCoordinates(halves, 0.0005, 0, 0, 0.002, 0, 0.0025);
    EXPECT_EQ(halves.xm, 1);
    EXPECT_EQ(halves.zc, 2);
}

TEST_F(SteelTable, OlderLayoutWithoutStirrupDiameterStillGetsEveryRow) {
    conn->execute("CREATE TABLE BangThep (ID SMALLINT, Fadamt TEXT, fadamd TEXT, fa3cott TEXT, fa2cott TEXT, "
                  "Fadamt3MC TEXT, fadamd3Mc TEXT, xm DOUBLE, ym DOUBLE, zm DOUBLE, zd DOUBLE, zc DOUBLE)");
    SteelTableRow beam;
    beam.ID = 4;
    beam.texts = {"1.2-3.4", "5.6", "", "", "1.2   3.4", "5.6"};
    GhiBangThep(*conn, beam, false);
    SteelTableRow column;
    column.ID = 5;
    column.beam = false;
    column.texts.fa3cott = "4.52-3.8";
    column.texts.fa2cott = "N/A";
    column.zc = 3600;
    GhiBangThep(*conn, column, false);
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM BangThep").toInt(), 2);
    EXPECT_EQ(conn->scalar("SELECT Fadamt3MC FROM BangThep WHERE ID = 4").toString(), "1.2   3.4");
    EXPECT_EQ(conn->scalar("SELECT fa3cott FROM BangThep WHERE ID = 5").toString(), "4.52-3.8");
    EXPECT_EQ(conn->scalar("SELECT zc FROM BangThep WHERE ID = 5").toDouble(), 3600);
}

TEST_F(SteelTable, TextsWithQuotesAreStoredAsGiven) {
    conn->execute("CREATE TABLE BangThep (ID SMALLINT, Fadamt TEXT, fadamd TEXT, fa3cott TEXT, fa2cott TEXT, "
                  "Fadamt3MC TEXT, fadamd3Mc TEXT, xm DOUBLE, ym DOUBLE, zm DOUBLE, zd DOUBLE, zc DOUBLE, "
                  "DKDai BYTE DEFAULT 8)");
    SteelTableRow beam;
    beam.ID = 1;
    beam.texts.Fadamt = "a\"); DROP TABLE BangThep; --";
    beam.DKDai = 10;
    GhiBangThep(*conn, beam, true);
    EXPECT_EQ(conn->scalar("SELECT Fadamt FROM BangThep").toString(), beam.texts.Fadamt);
    EXPECT_EQ(conn->scalar("SELECT DKDai FROM BangThep").toInt(), 10);
}

// Rows held and written many per statement are the rows GhiBangThep inserts one by one: beams and columns
// interleaved, with and without the stirrup column, and an older layout where a column a beam leaves out
// has a default (written one by one then).
TEST_F(SteelTable, HeldRowsEqualRowsInsertedOneByOne) {
    const struct {
        const char* layout;
        bool dkdai;
    } cases[] = {{"zd DOUBLE, zc DOUBLE, DKDai BYTE DEFAULT 8", true},
                 {"zd DOUBLE, zc DOUBLE", false},
                 {"zd DOUBLE DEFAULT 0, zc DOUBLE, DKDai BYTE DEFAULT 8", true}};
    conn->execute("PRAGMA synchronous = OFF");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        for (const char* t : {"A", "B"}) {
            conn->execute(std::string("DROP TABLE IF EXISTS ") + t);
            conn->execute(std::string("CREATE TABLE ") + t +
                          " (ID SMALLINT, Fadamt TEXT, fadamd TEXT, fa3cott TEXT, fa2cott TEXT, Fadamt3MC TEXT, "
                          "fadamd3Mc TEXT, xm DOUBLE, ym DOUBLE, zm DOUBLE, " + c.layout + ")");
        }
        std::vector<SteelTableRow> rows;
        for (int i = 0; i < 150; ++i) {
            SteelTableRow r;
            r.ID = i / 2;
            r.beam = i % 3 != 0;
            r.texts = {"1.2-" + std::to_string(i), "", "N/A", i % 4 ? "4.52" : "", "  3.4", "5.6"};
            setCoordinates(r, 0.5 * i, 1.0, 3.3, 0.5 * i + 6.0, 1.0, 6.6);
            r.DKDai = 6 + i % 3;
            rows.push_back(r);
        }
        conn->begin();
        conn->execute("ALTER TABLE A RENAME TO BangThep");
        for (const SteelTableRow& r : rows)
            GhiBangThep(*conn, r, c.dkdai);
        conn->execute("ALTER TABLE BangThep RENAME TO A");
        conn->execute("ALTER TABLE B RENAME TO BangThep");
        {
            SteelTableRows held(*conn, c.dkdai);
            for (const SteelTableRow& r : rows)
                held.add(r);
            held.flush();
        }
        conn->execute("ALTER TABLE BangThep RENAME TO B");
        conn->commit();
        const auto dump = [&](const char* t) {
            std::string row = "quote(rowid)";
            for (const std::string& f : conn->fieldNames(t))
                row += " || ' ' || quote(" + f + ") || ':' || typeof(" + f + ")";
            return conn->scalar("SELECT group_concat(r, char(10)) FROM (SELECT " + row + " AS r FROM " + t +
                                " ORDER BY rowid)")
                .toString();
        };
        EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM B").toInt(), 150);
        EXPECT_EQ(dump("B"), dump("A"));
    }
}

// Frames and BangThep as a run leaves them for the closing: Frames with its index on ID, rows whose texts
// an earlier run set, a member with two Frames rows, one without BangThep rows and one without an ID;
// BangThep filled by rows in `batches` (each a list of member IDs), a member's rows spread over several
// batches, beams (no column texts) and columns, a member without a Frames row, a row without an ID.
class FramesTextsAhead : public SteelTable {
protected:
    void SetUp() override {
        SteelTable::SetUp();
        conn->execute("CREATE TABLE Frames (ID INTEGER, FRAMEBC TEXT(255), TENTK TEXT(30), Fadamt TEXT(255), "
                      "fadamd TEXT(255), fa3cott TEXT(50), fa3cotp TEXT(50), fa2cott TEXT(50), Fadamt3MC TEXT(255), "
                      "fadamd3Mc TEXT(255), LechTKTB DOUBLE)");
        conn->execute("CREATE INDEX Frames_ID ON Frames (ID)");
        conn->execute("CREATE TABLE BangThep (ID SMALLINT, Fadamt TEXT(255), fadamd TEXT(255), fa3cott TEXT(50), "
                      "fa2cott TEXT(50), Fadamt3MC TEXT(255), fadamd3Mc TEXT(255), xm DOUBLE, ym DOUBLE, zm DOUBLE, "
                      "zd DOUBLE, zc DOUBLE, DKDai BYTE DEFAULT 8)");
        for (int id = 1; id <= 30; ++id)
            conn->execute("INSERT INTO Frames (ID, FRAMEBC, TENTK, Fadamt, fa3cott, fa2cott, LechTKTB) VALUES "
                          "(?, ?, 'DAM1', ?, ?, NULL, 0.5)",
                          {id, "F" + std::to_string(id), id % 3 ? db::DbValue("cũ " + std::to_string(id)) : db::DbValue(),
                           id % 4 ? db::DbValue() : db::DbValue("N/A")});
        conn->execute("INSERT INTO Frames (ID, FRAMEBC, Fadamt) VALUES (7, 'F7b', 'cũ 7b'), (NULL, 'X', 'cũ X')");
        before = frames();
    }
    // Adds BangThep rows for the members of one batch: even members beams, odd ones columns; the texts name
    // the member and the row's place.
    void addRows(const std::vector<int>& members) {
        for (int id : members) {
            ++added;
            if (id < 0) {
                conn->execute("INSERT INTO BangThep (ID, Fadamt) VALUES (NULL, 'không tên')");
                continue;
            }
            SteelTableRow r;
            r.ID = id;
            r.beam = id % 2 == 0;
            const std::string k = std::to_string(id) + "/" + std::to_string(added);
            if (r.beam)
                r.texts = {"t" + k, "d" + k, "", "", "0.93      " + k, ""};
            else
                r.texts = {"", "", "c3 " + k, added % 5 ? "N/A" : "c2 " + k, "", ""};
            GhiBangThep(*conn, r, true);
        }
    }
    std::string frames() {
        std::string row = "quote(rowid)";
        for (const std::string& f : conn->fieldNames("Frames"))
            row += " || ' ' || quote(" + f + ") || ':' || typeof(" + f + ")";
        return conn->scalar("SELECT group_concat(r, char(10)) FROM (SELECT " + row + " AS r FROM Frames ORDER BY rowid)")
            .toString();
    }
    void closing(long long through, bool rowsOnce = false) {
        RunLogLines log([] { return std::string(); });
        ClosingValuesWritten all;
        all.damFrame = all.cotp2Frame = all.cotp3Frame = all.cottonghopFrame = all.cotlechtamxienFrame =
            all.cottronFrame = all.beamLimits = all.directionCopies = true;
        CapNhatKetQuaThietKe(*conn, true, false, log, all, through, rowsOnce);
    }
    long long temporaryTables() { return conn->scalar("SELECT count(*) FROM sqlite_temp_master").toInt(); }

    const std::vector<std::vector<int>> batches = {{1, 2, 3, 4, 7, 7}, {5, 6, 7, 8, 2, 12},  {9, 10, 0, 11, 14},
                                                   {7, 13, -1, 2, 15, 16}, {17, 18, 19, 20, 21}, {22, 2, 23, 24, 4}};
    std::string before;
    int added = 0;
};

TEST_F(FramesTextsAhead, SetInTurnAsRowsComeTheyEqualTheClosingsUpdateOverAllRows) {
    // The closing alone over every row.
    conn->begin();
    for (const auto& b : batches)
        addRows(b);
    closing(0);
    const std::string once = frames();
    conn->rollback();
    ASSERT_EQ(frames(), before);
    ASSERT_NE(once, before);

    // Ahead after each batch but the last, the closing after the last.
    added = 0;
    conn->begin();
    SteelTextsAhead ahead(*conn);
    EXPECT_FALSE(ahead.apply()) << "no rows yet";
    for (std::size_t k = 0; k < batches.size(); ++k) {
        addRows(batches[k]);
        if (k + 1 == batches.size())
            break;
        EXPECT_TRUE(ahead.apply());
        EXPECT_FALSE(ahead.apply()) << "nothing new";
        EXPECT_EQ(ahead.through(), conn->scalar("SELECT max(rowid) FROM BangThep").toInt());
    }
    EXPECT_NE(frames(), before);
    closing(ahead.through());
    EXPECT_EQ(frames(), once);
    EXPECT_EQ(temporaryTables(), 0) << "the texts kept aside are dropped";
    conn->commit();
    EXPECT_EQ(frames(), once);
    EXPECT_EQ(conn->scalar("PRAGMA integrity_check").toString(), "ok");
}

TEST_F(FramesTextsAhead, PutBackWhenTheStepStopsBeforeItsClosing) {
    conn->begin();
    SteelTextsAhead ahead(*conn);
    ahead.restore(); // nothing set: nothing to do
    for (std::size_t k = 0; k < 3; ++k) {
        addRows(batches[k]);
        ASSERT_TRUE(ahead.apply());
    }
    ASSERT_NE(frames(), before);
    ahead.restore();
    EXPECT_EQ(frames(), before);
    EXPECT_EQ(ahead.through(), 0);
    EXPECT_EQ(temporaryTables(), 0);
    conn->commit();
    EXPECT_EQ(frames(), before);
}

TEST(SteelRowMembers, OnceUntilAMemberIsNamedTwice) {
    struct Case {
        const char* name;
        std::vector<int> members;
        bool once;
    };
    const Case cases[] = {
        {"no rows", {}, true},
        {"in order", {1, 2, 3}, true},
        {"out of order, member 0 among them", {30, 2, 17, 0}, true},
        {"a large number, then smaller ones", {70000, 5, 6}, true},
        {"the largest number counted", {1 << 24, 1}, true},
        {"named again later", {1, 2, 3, 2}, false},
        {"named twice in a row", {4, 4}, false},
        {"named again after a larger number", {3, 70000, 3}, false},
        {"named twice, then new ones", {8, 8, 9, 10}, false},
        {"a negative number", {1, -1}, false},
        {"a number past the largest counted", {(1 << 24) + 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteelRowMembers members;
        for (int m : c.members)
            members.add(m);
        EXPECT_EQ(members.once(), c.once);
    }
}

// With the rows counted as they are added, Frames' texts come out as the closing's update over all rows
// (each member's last row) sets them: rows that name each member once are used as they stand, and from
// the first member named twice on each member's last row is found again. Set ahead batch by batch and
// then closed, or closed at once.
TEST_F(FramesTextsAhead, RowsCountedByMemberGiveTheClosingsTexts) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> batches;
    };
    const Case cases[] = {
        {"each member once (40 has no Frames row)", {{1, 2, 3, 4}, {5, 6, 8, 9}, {10, 11, 0, 12}, {13, 40, 14}}},
        {"a member named again in a later batch", {{1, 2, 3}, {4, 5, 2}, {6, 7, 1}, {8, 9}}},
        {"a member named twice in the last batch", {{1, 2, 3}, {4, 5}, {6, 7, 7}}},
        {"members named again within and across batches", batches},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conn->begin();
        added = 0;
        for (const auto& b : c.batches)
            addRows(b);
        closing(0);
        const std::string all = frames();
        conn->rollback();
        ASSERT_EQ(frames(), before);
        ASSERT_NE(all, before);

        for (const bool setAhead : {true, false}) {
            SCOPED_TRACE(setAhead ? "set ahead" : "at the closing");
            conn->begin();
            added = 0;
            SteelRowMembers members;
            SteelTextsAhead ahead(*conn, &members);
            for (std::size_t k = 0; k < c.batches.size(); ++k) {
                for (int id : c.batches[k]) {
                    if (id >= 0)
                        members.add(id);
                }
                addRows(c.batches[k]);
                if (setAhead && k + 1 < c.batches.size()) {
                    EXPECT_TRUE(ahead.apply());
                }
            }
            closing(ahead.through(), members.once());
            EXPECT_EQ(frames(), all);
            EXPECT_EQ(temporaryTables(), 0);
            EXPECT_EQ(conn->scalar("PRAGMA integrity_check").toString(), "ok");
            conn->rollback();
            ASSERT_EQ(frames(), before);
        }
    }
}

// Where the update may do more than set the texts, or fails, nothing is set ahead: the closing does it all
// (and meets the failure) as it does without the texts set ahead.
TEST_F(FramesTextsAhead, NothingIsSetAheadWhereTheUpdateMayDoMoreOrFails) {
    const char* cases[] = {
        "CREATE TRIGGER watch AFTER UPDATE OF Fadamt ON Frames BEGIN UPDATE Frames SET LechTKTB = 1; END",
        "CREATE TEMP TRIGGER watch AFTER UPDATE ON main.Frames BEGIN SELECT 1; END",
        "ALTER TABLE Frames DROP COLUMN fadamd3Mc",
    };
    for (const char* sql : cases) {
        SCOPED_TRACE(sql);
        conn->begin();
        conn->execute(sql);
        const std::string unchanged = frames();
        SteelTextsAhead ahead(*conn);
        addRows(batches[0]);
        EXPECT_FALSE(ahead.apply());
        addRows(batches[1]);
        EXPECT_FALSE(ahead.apply());
        EXPECT_EQ(ahead.through(), 0);
        EXPECT_EQ(frames(), unchanged);
        conn->rollback();
    }
}

// A failure that ends the transaction (here a full disk: SQLite then rolls back the whole transaction, not
// the statement) is raised, not left to the closing: the step's later writes would each be committed on
// their own.
TEST_F(FramesTextsAhead, AFailureThatEndsTheTransactionIsRaised) {
    conn->begin();
    for (int id = 31; id <= 3000; ++id)
        conn->execute("INSERT INTO Frames (ID, FRAMEBC) VALUES (?, ?)", {id, "F" + std::to_string(id)});
    for (int id = 1; id <= 3000; ++id)
        conn->execute("INSERT INTO BangThep (ID, Fadamt, fadamd) VALUES (?, ?, ?)",
                      {id, std::string(300, 'x'), std::string(300, 'y')});
    const long long framesInTransaction = conn->scalar("SELECT count(*) FROM Frames").toInt();
    const long long pages = conn->scalar("PRAGMA page_count").toInt();
    conn->scalar("PRAGMA max_page_count = " + std::to_string(pages + 1)); // the disk is full
    SteelTextsAhead ahead(*conn);
    bool raised = false;
    try {
        EXPECT_FALSE(ahead.apply());
    } catch (const db::DbError&) {
        raised = true;
    }
    EXPECT_TRUE(conn->inTransaction() || raised) << "apply() ended the transaction and said nothing";
    if (conn->inTransaction()) {
        EXPECT_EQ(conn->scalar("SELECT count(*) FROM Frames").toInt(), framesInTransaction);
        conn->rollback();
    }
}

} // namespace
} // namespace kp::design
