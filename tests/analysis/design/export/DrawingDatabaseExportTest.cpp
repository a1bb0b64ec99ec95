// The drawing database "<project>_slv.mdb": its tables and rows, and a second export after a failed one.
#include "ExportFixture.h"

#include "analysis/design/DrawingDatabaseExport.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/DataSet.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace exporttest;
using kp::design::drawingDatabasePath;
using kp::design::XuatSoLieuBanVe;

namespace fs = std::filesystem;

namespace {

constexpr double kHeSoMm = 1000; // metre project

// Rows of a table of the drawing database, each as its values' texts joined by "|".
std::vector<std::string> rows(const std::string& file, const std::string& sql) {
    auto c = db::Connection::open(file, db::OpenMode::ReadOnly);
    db::DataSet q;
    q.open(*c, sql);
    std::vector<std::string> out;
    for (; !q.eof(); q.next()) {
        std::string line;
        for (std::size_t i = 0; i < q.fields().size(); ++i)
            line += (i ? "|" : "") + q.fieldByName(q.fields()[i].name).toString();
        out.push_back(line);
    }
    return out;
}

struct Drawing : ::testing::Test {
    void SetUp() override {
        f.fillResults();
        f.fillModel();
    }
    ExportFixture f;
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scoped{notes};
    kp::solver::RecordingRunLog log;
};

} // namespace

TEST(DrawingDatabasePath, ExtensionReplaced) {
    EXPECT_EQ(drawingDatabasePath("/d/Nhà A.tzk"), "/d/Nhà A_slv.mdb");
    EXPECT_EQ(drawingDatabasePath("/d/x"), "/d/x_slv.mdb");
}

TEST_F(Drawing, TablesAndRowsPerDirection) {
    const std::string target = drawingDatabasePath(f.project);
    ASSERT_TRUE(XuatSoLieuBanVe(*f.conn, f.project, false, kHeSoMm, &log));
    EXPECT_EQ(rows(target, "SELECT Frame, MatCat, Fad, Fat, Udai, Ddai, Caodo FROM BeamSteels ORDER BY rowid"),
              (std::vector<std::string>{"1|0|210|350|150|6|3000", "1|1.5|0|0|150|6|3000", "1|3|200|120|200|6|3000"}))
        << "station 9 has no member in Frames";
    EXPECT_EQ(rows(target, "SELECT Frame, MatCat, Fa21, Fa22, Fa31, Fa32, Kieu, Udai, Ddai FROM ColumnSteels "
                           "ORDER BY rowid"),
              (std::vector<std::string>{"3|0|600|600|400|400|1|200|6", "5|0|500|500|500|500|2|150|6"}));
    EXPECT_EQ(rows(target, "SELECT FRAME, JOINT_I, JOINT_J, TYPE, LOCAL_ANG, LENGTH, SHAPE, b, h, d, MBT, NCT, NCD, "
                           "SECTION, PARALLEL FROM Frames ORDER BY rowid"),
              (std::vector<std::string>{"1|1|2|2|0|6000|0|220|500|0|B20|AII|AI|D22x50|1",
                                        "3|3|1|1|90|3000|0|300|300|0|B20|AII|AI|C30X30|3",
                                        "5|4|2|1|0|3000|4|400|400|400|B20|AII|AI|TRON40|3"}))
        << "section names match without regard to case; a member without a section is left out";
    EXPECT_EQ(rows(target, "SELECT Direction, Name, Coordinate, LineType, LineColor, Visible, IsTrucKT, DoLechTruc "
                           "FROM GridLines ORDER BY rowid"),
              (std::vector<std::string>{"X|A|0|Primary|3|-1|-1|0", "X|B|6|Primary|3|-1|0|0.5"}));
    EXPECT_EQ(rows(target, "SELECT JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z FROM Joints ORDER BY rowid"),
              (std::vector<std::string>{"1|0|0|3000", "2|6000|0|3000", "3|0|0|0", "4|6000|0|0"}));
    EXPECT_EQ(rows(f.working, "SELECT name FROM pragma_database_list WHERE name <> 'main'"), std::vector<std::string>{})
        << "the file is detached";
}

// Members of every kind the export meets, in a millimetre project (factor 1): a section named twice
// without regard to case (the first, lowest STT, counts), a round section whose width disagrees with its
// diameter (b, h and d all take the diameter, stored in Chieucao), sections of another or no kind (no shape, no
// diameter), lengths and sizes halfway between two whole millimetres (halves to even), PARALLEL values that
// are a fraction (rounded to the nearest whole number before the column test), a text or missing, members
// without a section or with an unknown one (left out), and one member number given twice (in stored order).
TEST_F(Drawing, FramesRowsForEachKindOfValue) {
    f.conn->execute("DELETE FROM Frames");
    f.conn->execute("INSERT INTO BangTietDienZRM (TenTietDien, LoaiTietDien, Chieurong, Chieucao) VALUES "
                    "('d22X50', 1, 9, 9), ('KHAC', 2, 250.5, 351.5), ('RONG', NULL, 0.5, 1.5), "
                    "('Tron2', 1, 7, 2.5)");
    f.conn->execute("INSERT INTO Frames (ID, FRAME, JOINT_I, JOINT_J, SECTION, LENGTH, LOCAL_ANG, PARALLEL) VALUES "
                    "(8, 'F8', '1', '2', 'd22x50', 2.5, 0, 2.6), "
                    "(2, 'F2', '2', '3', 'khac', 3.5, 45.5, 'x'), "
                    "(4, 'F4', '3', '4', 'RONG', -2.5, 0, NULL), "
                    "(4, 'F4b', '4', '1', 'tron2', 4.5, 0, 3), "
                    "(5, 'F5', '1', '3', NULL, 1, 0, 1), "
                    "(6, 'F6', '1', '4', 'KHONGCO', 2, 0, 1), "
                    "(1, 'F1', '2', '4', 'TRON2', 1000.5, 0, 2.4)");
    ASSERT_TRUE(XuatSoLieuBanVe(*f.conn, f.project, false, 1, &log));
    EXPECT_EQ(rows(drawingDatabasePath(f.project),
                   "SELECT FRAME, JOINT_I, JOINT_J, TYPE, typeof(TYPE), LOCAL_ANG, LENGTH, typeof(LENGTH), SHAPE, "
                   "typeof(SHAPE), b, h, d, typeof(d), MBT, NCT, NCD, SECTION, PARALLEL, typeof(PARALLEL) "
                   "FROM Frames ORDER BY rowid"),
              (std::vector<std::string>{
                  "1|2|4|2|integer|0|1000|real|4|integer|2|2|2|real|B20|AII|AI|TRON2|2.4|real",
                  "2|2|3|2|integer|45.5|4|real||null|250|352||null|B20|AII|AI|khac|x|text",
                  "4|3|4||null|0|-2|real||null|0|2||null|B20|AII|AI|RONG||null",
                  "4|4|1|1|integer|0|4|real|4|integer|2|2|2|real|B20|AII|AI|tron2|3|integer",
                  "8|1|2|1|integer|0|2|real|0|integer|0|0|0|real|B20|AII|AI|d22x50|2.6|real"}));
}

// Stations stored out of their order, a station stored twice (in stored order), and a member listed twice
// in Frames (each of its stations written once for each listing): the rows come in member and station
// order all the same.
TEST_F(Drawing, StationsStoredOutOfOrderComeInStationOrder) {
    f.conn->execute("INSERT INTO Bangkqthepdam (ID, Frame, Station, Fat, Fad, kctd) VALUES "
                    "(1, '1', 2.25, 1, 1, 100), (1, '1', 0, 7, 8, 300), (2, '2', 1, 5, 6, 100), (2, '2', 0, 3, 4, 100)");
    f.conn->execute("INSERT INTO Frames (ID, FRAME, JOINT_I, JOINT_J, SECTION, LENGTH, LOCAL_ANG, PARALLEL, zm) VALUES "
                    "(2, 'F2', '1', '3', 'D22x50', 6, 0, 1, 3), (2, 'F2b', '3', '1', 'D22x50', 6, 0, 1, 4.5)");
    f.conn->execute("INSERT INTO Bangkqthepcottonghop (ID, Frame, Station, Fa3, Fa2, Kctd) VALUES "
                    "(3, '3', 2.5, 2, 4, 100), (3, '3', 1, 6, 8, 150)");
    ASSERT_TRUE(XuatSoLieuBanVe(*f.conn, f.project, false, kHeSoMm, &log));
    const std::string target = drawingDatabasePath(f.project);
    EXPECT_EQ(rows(target, "SELECT Frame, MatCat, Fad, Fat, Udai, Caodo FROM BeamSteels ORDER BY rowid"),
              (std::vector<std::string>{"1|0|210|350|150|3000", "1|0|800|700|300|3000", "1|1.5|0|0|150|3000",
                                        "1|2.25|100|100|100|3000", "1|3|200|120|200|3000", "2|0|400|300|100|3000",
                                        "2|0|400|300|100|4500", "2|1|600|500|100|3000", "2|1|600|500|100|4500"}));
    EXPECT_EQ(rows(target, "SELECT Frame, MatCat, Fa21, Fa31, Udai FROM ColumnSteels ORDER BY rowid"),
              (std::vector<std::string>{"3|0|600|400|200", "3|1|300|400|150", "3|2.5|100|200|100",
                                        "5|0|500|500|150"}));
}

// Many members whose stations are stored out of their order (no station twice): the steel rows come in
// member and station order whatever indexes the tables carry: the template's on ID, none, or one on
// (ID, Station), through which SQLite finds a member's rows in station order and may then sort them by
// rowid.
TEST(DrawingSteelOrder, StationOrderWhateverTheIndexes) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> indexSetups = {
        {"the template's", {}},
        {"none", {"DROP INDEX Bangkqthepdam_ID", "DROP INDEX Bangkqthepcottonghop_ID", "DROP INDEX Frames_ID"}},
        {"on (ID, Station)",
         {"DROP INDEX Bangkqthepdam_ID", "DROP INDEX Bangkqthepcottonghop_ID",
          "CREATE INDEX Bangkqthepdam_ID_Station ON Bangkqthepdam (ID, Station)",
          "CREATE INDEX Bangkqthepcottonghop_ID_Station ON Bangkqthepcottonghop (ID, Station)"}},
    };
    constexpr int first = 100, last = 399;
    const double stored[] = {0.5, 0, 1.25}; // each member's stations as stored
    std::vector<std::string> expected;
    for (int id = first; id <= last; ++id)
        for (const char* station : {"0", "0.5", "1.25"})
            expected.push_back(std::to_string(id) + "|" + station);
    for (const auto& [name, statements] : indexSetups) {
        SCOPED_TRACE(name);
        ExportFixture f;
        f.fillResults();
        f.fillModel();
        ui::RecordingNotifier notes;
        ui::ScopedNotifier scoped{notes};
        kp::solver::RecordingRunLog log;
        for (const std::string& sql : statements)
            f.conn->execute(sql);
        f.conn->begin();
        for (int id = first; id <= last; ++id) {
            f.conn->execute("INSERT INTO Frames (ID, FRAME, JOINT_I, JOINT_J, SECTION, LENGTH, LOCAL_ANG, PARALLEL, zm) "
                            "VALUES (?, 'F', '1', '3', 'D22x50', 6, 0, 1, 3)",
                            {id});
            for (double station : stored) {
                f.conn->execute("INSERT INTO Bangkqthepdam (ID, Frame, Station, Fat, Fad, kctd) VALUES (?, 'B', ?, 1, 1, 100)",
                                {id, station});
                f.conn->execute("INSERT INTO Bangkqthepcottonghop (ID, Frame, Station, Fa3, Fa2, Kctd) "
                                "VALUES (?, 'C', ?, 2, 4, 100)",
                                {id, station});
            }
        }
        f.conn->commit();
        f.conn->execute("ANALYZE");
        ASSERT_TRUE(XuatSoLieuBanVe(*f.conn, f.project, false, kHeSoMm, &log));
        const std::string target = drawingDatabasePath(f.project);
        EXPECT_EQ(rows(target, "SELECT Frame, MatCat FROM BeamSteels WHERE Frame >= 100 ORDER BY rowid"), expected);
        EXPECT_EQ(rows(target, "SELECT Frame, MatCat FROM ColumnSteels WHERE Frame >= 100 ORDER BY rowid"), expected);
    }
}

TEST_F(Drawing, BiaxialOptionExportsTheBiaxialResultsOnly) {
    ASSERT_TRUE(XuatSoLieuBanVe(f.working, f.project, true, kHeSoMm, &log));
    EXPECT_EQ(rows(drawingDatabasePath(f.project), "SELECT Frame, Fa21, Fa32, Kieu FROM ColumnSteels ORDER BY rowid"),
              (std::vector<std::string>{"4|400|400|2", "5|500|500|2"}));
}

TEST_F(Drawing, ProjectWithoutColumnResultsStillGetsTheOtherTables) {
    f.conn->execute("DELETE FROM Bangkqthepcottonghop; DELETE FROM Bangkqthepcottron");
    ASSERT_TRUE(XuatSoLieuBanVe(*f.conn, f.project, false, kHeSoMm, &log));
    const std::string target = drawingDatabasePath(f.project);
    EXPECT_TRUE(rows(target, "SELECT * FROM ColumnSteels").empty());
    EXPECT_EQ(rows(target, "SELECT * FROM Frames").size(), 3u);
    EXPECT_EQ(rows(target, "SELECT * FROM Joints").size(), 4u);
    EXPECT_EQ(rows(target, "SELECT * FROM GridLines").size(), 2u);
    EXPECT_EQ(rows(target, "SELECT * FROM BeamSteels").size(), 3u);
}

TEST_F(Drawing, ASecondExportAfterAFailedOneSucceedsAndNothingIsLeftBehind) {
    const std::string target = drawingDatabasePath(f.project);
    f.conn->execute("CREATE TABLE BeamSteelsTam (Frame INTEGER)"); // left by an older version
    const auto tablesBefore = f.conn->tableNames();

    f.conn->execute(
        "PRAGMA legacy_alter_table = ON; ALTER TABLE GridLines RENAME TO GridLinesAside"); // the grid step fails
    EXPECT_FALSE(XuatSoLieuBanVe(*f.conn, f.project, false, kHeSoMm, &log));
    EXPECT_FALSE(fs::exists(target)) << "no half-written drawing database stays";
    EXPECT_EQ(rows(f.working, "SELECT name FROM pragma_database_list WHERE name <> 'main'"),
              std::vector<std::string>{});
    EXPECT_FALSE(f.conn->inTransaction());
    for (const std::string& t : f.conn->tableNames()) {
        EXPECT_NE(t, "FrameTam");
        EXPECT_NE(t, "BeamSteelsTam");
    }

    f.conn->execute("ALTER TABLE GridLinesAside RENAME TO GridLines");
    ASSERT_TRUE(XuatSoLieuBanVe(*f.conn, f.project, false, kHeSoMm, &log));
    EXPECT_EQ(rows(target, "SELECT * FROM BeamSteels").size(), 3u);
    auto tablesAfter = f.conn->tableNames();
    auto expected = tablesBefore;
    std::erase(expected, std::string("BeamSteelsTam"));
    EXPECT_EQ(tablesAfter, expected) << "the working database gains no table";
}

TEST_F(Drawing, ATargetThatCannotBeRemovedGivesFalseAtOnce) {
    const std::string target = drawingDatabasePath(f.project);
    fs::create_directory(target);
    std::ofstream(fs::path(target) / "keep") << "x";
    EXPECT_FALSE(XuatSoLieuBanVe(*f.conn, f.project, false, kHeSoMm, &log));
    EXPECT_TRUE(fs::exists(fs::path(target) / "keep"));
}

// The export only reads the working database: it is written while another connection holds an uncommitted
// write of it (a run's member-force report), with the rows it gives otherwise, and that writer commits
// afterwards.
TEST_F(Drawing, WrittenBesideAnUncommittedWriterOfTheWorkingDatabase) {
    const std::string target = drawingDatabasePath(f.project);
    ASSERT_TRUE(XuatSoLieuBanVe(f.working, f.project, false, kHeSoMm, &log));
    const auto tables = {"BeamSteels", "ColumnSteels", "Frames", "GridLines", "Joints"};
    std::vector<std::vector<std::string>> alone;
    for (const char* t : tables)
        alone.push_back(rows(target, std::string("SELECT * FROM ") + t + " ORDER BY rowid"));

    auto writer = db::Connection::open(f.working);
    writer->begin();
    writer->execute("DELETE FROM FrameForces");
    writer->execute("INSERT INTO FrameForces (ID, FRAME, LOAD) VALUES (1, '1', 'TT')");
    ASSERT_TRUE(XuatSoLieuBanVe(f.working, f.project, false, kHeSoMm, &log)) << (log.lines().empty() ? std::string() : log.lines().back().text);
    std::size_t k = 0;
    for (const char* t : tables)
        EXPECT_EQ(rows(target, std::string("SELECT * FROM ") + t + " ORDER BY rowid"), alone[k++]) << t;
    EXPECT_NO_THROW(writer->commit());
    EXPECT_EQ(f.conn->scalar("SELECT COUNT(*) FROM FrameForces").toInt(), 1);
}
