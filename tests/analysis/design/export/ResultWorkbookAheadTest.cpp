// The sheets built ahead on worker threads (ResultWorkbookExport::buildAhead) give the workbook, log and
// messages that the writers give one after another on the run's thread.
#include "../../../platform/xlsx/CommandOutput.h"
#include "ExportFixture.h"

#include "analysis/design/ResultWorkbookExport.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

using namespace exporttest;
using kp::design::ResultWorkbookExport;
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

// The export as the run does it, with or without building ahead; `biaxial`, `round` as the run's options.
Outcome exportOnce(ExportFixture& f, Ahead ahead, bool biaxial, bool round) {
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scoped(notes);
    kp::solver::RecordingRunLog log;
    Outcome o;
    {
        ResultWorkbookExport x(f.working, f.project, f.runData(), &log);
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
