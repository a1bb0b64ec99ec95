// The sheets built ahead on worker threads (ResultWorkbookExport::buildAhead) give the workbook, log and
// messages that the writers give one after another on the run's thread.
#include "../../../platform/xlsx/CommandOutput.h"
#include "ExportFixture.h"

#include "analysis/design/CombinationSheetParts.h"
#include "analysis/design/ResultWorkbookExport.h"
#include "shared/db/TableAppender.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/DataSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

using namespace exporttest;
using kp::design::CombinationSheetParts;
using kp::design::ResultWorkbookExport;
using db::TableAppender;
using kp::test::commandOutput;

namespace {

struct Outcome {
    bool ok = false;
    std::vector<std::string> log;
    std::vector<std::string> messages;
    std::string parts; // every part of the written workbook but its time stamp, as bytes
    int taken = 0;     // sheets taken from the workers
};

// Building ahead: not at all, started once the export is open, or started by the opening step before it
// writes the bare template (as the run does it).
enum class Ahead { None, AfterOpening, AtOpening };

// The export as the run does it, with or without building ahead; `biaxial`, `round` as the run's options;
// `parts`: the combination extremes read ahead from the combination step's files, when given.
Outcome exportOnce(ExportFixture& f, Ahead ahead, bool biaxial, bool round, CombinationSheetParts* parts = nullptr) {
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scoped(notes);
    kp::solver::RecordingRunLog log;
    Outcome o;
    {
        kp::design::ResultWorkbookRunData data = f.runData();
        data.combinationParts = parts;
        ResultWorkbookExport x(f.working, f.project, data, &log);
        bool ok = ahead == Ahead::AtOpening
                      ? x.MoFileKetQuaXLS("Nhà A", "v", 1, ResultWorkbookExport::AheadSheets{biaxial, round})
                      : x.MoFileKetQuaXLS("Nhà A", "v", 1);
        if (ok && ahead == Ahead::AfterOpening)
            x.buildAhead(biaxial, round);
        ok = ok && x.XuatNoiLucDaiHanXLS();
        ok = ok && x.XuatPhanLucXLS();
        ok = ok && x.XuatToHopNoiLucXLS();
        ok = ok && x.XuatThepDamXLS();
        ok = ok && x.XuatPhanLucToHopXLS() && x.XuatThepCotVaKetThucXLS(biaxial, round);
        o.ok = ok;
        o.taken = x.sheetsTakenAhead();
    }
    for (const auto& l : log.lines())
        o.log.push_back(std::to_string(l.kind) + " " + l.text);
    for (const auto& m : notes.messages())
        o.messages.push_back(m.text);
    o.parts = commandOutput("/usr/bin/python3 -c \"import sys, zipfile, hashlib\n"
                            "z = zipfile.ZipFile(sys.argv[1])\n"
                            "for n in z.namelist():\n"
                            "    if n != 'docProps/core.xml': print(n, hashlib.sha1(z.read(n)).hexdigest())\n\" '" +
                            ResultWorkbookExport::targetPath(f.project) + "' 2>&1");
    return o;
}

// Returns the sheets the exports with building ahead took from their workers (the fewer of the two).
int expectSame(const char* name, const std::vector<const char*>& sql, bool biaxial = false, bool round = true) {
    const Ahead modes[] = {Ahead::None, Ahead::AfterOpening, Ahead::AtOpening};
    Outcome o[3];
    for (int k = 0; k < 3; ++k) {
        ExportFixture f;
        f.fillResults();
        for (const char* s : sql)
            f.conn->execute(s);
        o[k] = exportOnce(f, modes[k], biaxial, round);
    }
    for (int k = 1; k < 3; ++k) {
        EXPECT_EQ(o[k].ok, o[0].ok) << name << " " << k;
        EXPECT_EQ(o[k].log, o[0].log) << name << " " << k;
        EXPECT_EQ(o[k].messages, o[0].messages) << name << " " << k;
        EXPECT_EQ(o[k].parts, o[0].parts) << name << " " << k;
    }
    EXPECT_NE(o[0].parts.find("xl/worksheets/sheet1.xml"), std::string::npos) << name << ": " << o[0].parts;
    EXPECT_EQ(o[0].taken, 0) << name;
    return std::min(o[1].taken, o[2].taken);
}

// Many members in member order (the extremes are split over workers), members whose names change within
// one ID and back, and a table out of member order (sorted instead).
const char* const ManyMembers =
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
    "INSERT INTO Bangkqtohop (ID, Frame, Station, Load, P, V2, V3, T, M2, M3, KieuGT) "
    "SELECT 3 + i / 12, CASE WHEN i / 12 = 7 AND i % 12 > 5 THEN 'X' ELSE 'F' || (i / 12) END, (i % 12) / 4 * 0.5, "
    "'THCB' || (i % 3), i * 0.25, -i, 1, 0, 2, i % 7, 'M3max' FROM n";

} // namespace

TEST(ResultWorkbookAhead, SameWorkbookLogAndMessages) {
    // The long-term, combination, beam and column sheets come from the workers when nothing fails.
    EXPECT_GE(expectSame("fixture", {}), 4);
    EXPECT_GE(expectSame("fixture, biaxial, no round columns", {}, true, false), 4);
    EXPECT_GE(expectSame("many members", {ManyMembers}), 4);
    expectSame("many members, one cut", {ManyMembers, "UPDATE Bangkqtohop SET Station = 9 WHERE rowid = 100"});
    expectSame("many members out of order", {ManyMembers, "UPDATE Bangkqtohop SET ID = 1 WHERE rowid = 200"});
    expectSame("a text station", {ManyMembers, "UPDATE Bangkqtohop SET Station = 'a' WHERE rowid = 50"});
    // The combination sheet's parts (twelve on the four workers) start at the first member starting in each
    // twelfth of the rowids (1, 26, 51, 77, 102, ... here, after the fixture's four rows; ID 9 starts at
    // rowid 77): one member over two parts with no rowid in several others, a member named as the writers'
    // start marker where a part starts, member names that are numbers, a row out of order where a part starts.
    expectSame("a member over two quarters, no rowid in another",
               {ManyMembers, "DELETE FROM Bangkqtohop WHERE rowid BETWEEN 60 AND 160",
                "UPDATE Bangkqtohop SET Frame = 'F' WHERE ID BETWEEN 16 AND 25"});
    expectSame("the start marker's name where a part starts",
               {ManyMembers, "UPDATE Bangkqtohop SET Frame = 'Cực kỳ chuối 123456' WHERE ID = 9"});
    expectSame("names that are numbers", {ManyMembers, "UPDATE Bangkqtohop SET Frame = ID % 4"});
    expectSame("out of order where a part starts", {ManyMembers, "UPDATE Bangkqtohop SET ID = 0 WHERE rowid = 77"});
    expectSame("long-term forces out of order",
               {"INSERT INTO BangTaiTrongDaiHan (ID, FRAME, Taitrong, STATION, M3dh) VALUES (1, '1', 'TTDH', 1, 7)"});
}

TEST(ResultWorkbookAhead, FailuresAreReportedAsWithoutIt) {
    expectSame("no long-term forces", {"DELETE FROM BangTaiTrongDaiHan"});
    expectSame("no load cases", {"DELETE FROM BangLoadCases"});
    expectSame("no selected combination", {"UPDATE BangSLTHop SET chon = 0"});
    expectSame("no combination extremes", {"DELETE FROM Bangkqtohop"});
    expectSame("extremes without a field",
               {"DROP TABLE Bangkqtohop",
                "CREATE TABLE Bangkqtohop (ID INTEGER, Frame TEXT, Station SINGLE, Load TEXT, P DOUBLE, V2 DOUBLE, "
                "V3 DOUBLE, T DOUBLE, M2 DOUBLE, M3 DOUBLE)",
                "INSERT INTO Bangkqtohop VALUES (1, '1', 0, 'TH', 1, 2, 3, 4, 5, 6), (2, '2', 0, 'TH', 1, 2, 3, 4, 5, 6)"});
    expectSame("load cases without a field",
               {"DROP TABLE BangLoadCases", "CREATE TABLE BangLoadCases (TenTHTai TEXT, KieuTaiTrong TEXT, HSCB1 DOUBLE)",
                "INSERT INTO BangLoadCases VALUES ('TT', 'TT', 1)"});
    expectSame("beam table unreadable", {"DROP TABLE Bangkqthepdam"});
    expectSame("column table unreadable", {"DROP TABLE Bangkqthepcotp3"});
    expectSame("round column table unreadable", {"DROP TABLE Bangkqthepcottron"});
    expectSame("steel without a field",
               {"DROP TABLE Bangkqthepdam", "CREATE TABLE Bangkqthepdam (ID INTEGER, Frame TEXT, Station SINGLE, Fat DOUBLE)",
                "INSERT INTO Bangkqthepdam VALUES (1, '1', 0, 2), (2, '2', 0, 3)"});
}

namespace {

// Files of whole records left in the fixture's folder.
std::vector<std::string> recordFiles(const ExportFixture& f) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(f.dir))
        if (e.path().filename().string().find(".rows") != std::string::npos)
            out.push_back(e.path().filename().string());
    return out;
}

// How the combination step's rows reach Bangkqtohop, and what happens to the table before the workbook.
struct StepFiles {
    const char* name;
    std::vector<const char*> before; // on the fixture's results, before the rows are written again
    int rowsPerFile;                  // of the files of whole records
    std::vector<const char*> after;   // once the files are written
    long long taken;                  // table rows read ahead at least
};

} // namespace

// The combination extremes read ahead from the files of whole records through which the combination step
// copies Bangkqtohop's rows give the sheet that reading the table gives; a file whose rows the table no longer
// holds as they were, and the rows around the files' runs, are read from the table.
TEST(ResultWorkbookAhead, TheCombinationSheetReadFromTheStepsFilesIsTheOneReadFromTheTable) {
    // A row whose load name is a number cannot be a whole record of the table: it goes by statement,
    // after the rows before it (the file then ends early).
    const char* const byStatement = "UPDATE Bangkqtohop SET Load = 7 WHERE rowid IN (60, 61, 150)";
    const StepFiles cases[] = {
        {"files and rows by statement", {ManyMembers, byStatement}, 40, {}, 150},
        {"one member over several files", {ManyMembers, "UPDATE Bangkqtohop SET Frame = 'F' WHERE ID BETWEEN 16 AND 19"},
         25, {}, 100},
        {"names that are numbers", {ManyMembers, "UPDATE Bangkqtohop SET Frame = ID % 4"}, 50, {}, 150},
        {"a file's first row changed after it was copied", {ManyMembers}, 40, {"UPDATE Bangkqtohop SET M3 = 99 WHERE rowid = 41"}, 100},
        {"a file's last row removed after it was copied", {ManyMembers}, 40, {"DELETE FROM Bangkqtohop WHERE rowid = 160"}, 100},
        {"out of order inside a file", {ManyMembers, "UPDATE Bangkqtohop SET ID = 0 WHERE rowid = 200"}, 40, {}, 0},
        {"out of order where a run starts", {ManyMembers, "UPDATE Bangkqtohop SET ID = 0 WHERE rowid = 77"}, 40, {}, 0},
        {"the start marker's name where a run starts",
         {ManyMembers, "UPDATE Bangkqtohop SET Frame = 'Cực kỳ chuối 123456' WHERE ID = 9"}, 40, {}, 0},
    };
    for (const StepFiles& c : cases) {
        ExportFixture f;
        f.fillResults();
        for (const char* s : c.before)
            f.conn->execute(s);
        // The rows written again as the step writes them, each file kept once copied.
        const std::vector<std::string> columns = {"ID", "Frame", "Station", "Load", "P", "V2",
                                                  "V3", "T", "M2", "M3", "KieuGT"};
        std::vector<std::vector<db::DbValue>> rows;
        {
            std::string sql = "SELECT ";
            for (std::size_t k = 0; k < columns.size(); ++k)
                sql += (k ? ", " : "") + columns[k];
            db::DataSet q;
            q.open(*f.conn, sql + " FROM Bangkqtohop ORDER BY rowid");
            for (; !q.eof(); q.next()) {
                std::vector<db::DbValue>& r = rows.emplace_back();
                for (const std::string& name : columns)
                    r.push_back(q.fieldByName(name));
            }
        }
        CombinationSheetParts parts(3, 15);
        f.conn->execute("DELETE FROM Bangkqtohop");
        f.conn->begin();
        {
            TableAppender a(*f.conn, "Bangkqtohop", columns);
            ASSERT_TRUE(a.copyWholeRecords(static_cast<std::size_t>(c.rowsPerFile))) << c.name;
            a.keepFilesWith([&](const std::string& path, long long first, long long n) { return parts.keep(path, first, n); });
            for (const auto& r : rows)
                a.add(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10]);
            a.flush();
            EXPECT_GE(a.filesCopied(), 4u) << c.name;
        }
        f.conn->commit();
        EXPECT_FALSE(recordFiles(f).empty()) << c.name;
        parts.start();
        parts.lastFileKept();
        parts.waitUntilRead();
        for (const char* s : c.after)
            f.conn->execute(s);

        const Outcome fromTable = exportOnce(f, Ahead::AtOpening, false, true);
        const Outcome fromFiles = exportOnce(f, Ahead::AtOpening, false, true, &parts);
        EXPECT_TRUE(fromFiles.ok) << c.name;
        EXPECT_EQ(fromFiles.log, fromTable.log) << c.name;
        EXPECT_EQ(fromFiles.messages, fromTable.messages) << c.name;
        EXPECT_EQ(fromFiles.parts, fromTable.parts) << c.name;
        EXPECT_GE(fromFiles.taken, 4) << c.name;
        EXPECT_GE(parts.rowsTaken(), c.taken) << c.name;
        EXPECT_TRUE(recordFiles(f).empty()) << c.name << ": " << recordFiles(f).front();
    }
}

// The files taken over go when the reading is abandoned, or when the parts end untaken; a file offered after
// that is not taken (its writer removes it).
TEST(ResultWorkbookAhead, TheStepsFilesGoWhenTheirPartsAreAbandonedOrEnd) {
    for (const bool abandon : {true, false}) {
        ExportFixture f;
        f.fillResults();
        f.conn->execute(ManyMembers);
        std::vector<std::string> kept;
        {
            CombinationSheetParts parts(2, 15);
            f.conn->begin();
            {
                TableAppender a(*f.conn, "Bangkqtohop", {"ID", "Frame", "Station", "Load", "KieuGT"});
                ASSERT_TRUE(a.copyWholeRecords(30));
                a.keepFilesWith([&](const std::string& path, long long first, long long n) {
                    kept.push_back(path);
                    return parts.keep(path, first, n);
                });
                for (int i = 0; i < 100; ++i)
                    a.add(100 + i / 5, "G" + std::to_string(i / 5), 0.5 * (i % 5), "THCB1", "M3max");
                a.flush();
            }
            f.conn->commit();
            ASSERT_EQ(kept.size(), 4u);
            ASSERT_EQ(recordFiles(f).size(), 4u);
            parts.start();
            if (abandon) {
                parts.abandon();
                EXPECT_TRUE(recordFiles(f).empty()) << recordFiles(f).front();
                EXPECT_FALSE(parts.keep(kept.front(), 1, 30));
            }
        }
        EXPECT_TRUE(recordFiles(f).empty()) << recordFiles(f).front();
    }
}
