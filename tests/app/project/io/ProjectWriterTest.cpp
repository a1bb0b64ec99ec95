/*
 * Saves projects into real database files copied from the template and checks both what a save
 * leaves in the file and what it does to the project in memory. The failure tests that start from
 * a saved sample dump the database to text before the save and compare that text with a second
 * dump, so a partial write shows in whichever table it lands. The success tests read the project
 * back with DocCongTrinh, query the tables directly, or inspect the recorded progress. Since
 * GhiCongTrinh takes the project by reference and may renumber it, the order of copying, saving
 * and comparing matters throughout.
 */
#include "app/project/io/ProjectWriter.h"
#include "app/project/io/ProjectReader.h"
#include "shared/Version.h"
#include "shared/db/DataSet.h"

#include "../ProjectDbFixture.h"
#include "SampleProject.h"

#include <gtest/gtest.h>

namespace kp {
namespace {

// Every row of every table, as text, to tell whether a database changed.
std::string dump(const std::string& file) {
    // Read-only, so that taking a dump cannot itself change the file under comparison.
    auto c = db::Connection::open(file, db::OpenMode::ReadOnly);
    std::string out;
    std::vector<std::string> tables = c->tableNames();
    // Sorting keeps the text independent of the order in which the table names are returned.
    std::sort(tables.begin(), tables.end());
    for (const std::string& t : tables) {
        out += "[" + t + "]";
        // Column names go into the text too, so a changed layout shows even where a table has no
        // rows.
        for (const std::string& col : c->fieldNames(t)) {
            out += col + ",";
        }
        out += "\n";
        db::DataSet ds;
        // SQLite promises no row order without ORDER BY; rowid makes two dumps of the same data
        // identical.
        ds.open(*c, "SELECT * FROM " + db::Connection::quoteIdentifier(t) + " ORDER BY rowid");
        for (; !ds.eof(); ds.next()) {
            for (const db::Field& f : ds.fields()) {
                // The bar keeps cells apart: values 1 and 23 give "1|23|", while 12 and 3 give
                // "12|3|".
                out += ds.fieldByName(f.name).toString() + "|";
            }
            out += "\n";
        }
    }
    return out;
}

class ProjectWriter : public test::SampleDbTest {
protected:
    // The sample with changes in every part, so that a completed save would change every table group.
    static ProjectTables changed() {
        ProjectTables p = test::mauCongTrinh();
        p.CongTrinh.TenCT = "Đổi tên";
        p.model.MangNut[7].z = 4;
        // Removing the second beam group, and below the second beam of the first storey, changes
        // the number of records and not only cell values.
        p.groups.DsNhomDam.pop_back();
        p.foundations.DsCoc[0].Lcoc = 20;
        p.DuLieuDamLT[0].pop_back();
        p.DuLieuCot.TiLeMC = 50;
        // A successful save clears this flag, so it has to be set here for a failed save to be
        // seen leaving it alone.
        p.CongTrinhThayDoi = true;
        return p;
    }
};

// One way to make a save fail. The sql damages a saved database beforehand, and message is the
// last message the failed save must report. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct WriteFailCase {
    const char* name;
    const char* sql;
    const char* message;
};

class WriteFailure : public ProjectWriter, public ::testing::WithParamInterface<WriteFailCase> {};

TEST_P(WriteFailure, LeavesTheDatabaseAndTheProjectAsTheyWere) {
    const std::string db = savedSample();
    sql(db, GetParam().sql);
    // Taken after the damage, so the baseline already contains the dropped table or the added
    // trigger.
    const std::string before = dump(db);
    ProjectTables p = changed();
    // Copied before the save, because GhiCongTrinh works on p itself and could leave members
    // renumbered or values converted when it fails.
    const ProjectTables original = p;
    ui::RecordingProgress progress;
    EXPECT_FALSE(GhiCongTrinh(p, db, WriterSettings{&progress, {}}));
    EXPECT_EQ(dump(db), before);
    test::expectSameProject(original, p);
    // expectSameProject does not look at this flag, so it needs its own check.
    EXPECT_TRUE(p.CongTrinhThayDoi);
    EXPECT_EQ(m_rec.messages().back().text, GetParam().message);
    // Even a failed save has to close the progress display.
    EXPECT_EQ(progress.events().back().kind, ui::ProgressEvent::Kind::End);
}

// The two dropped tables must be reported by name or purpose. The two triggers leave the tables in
// place and fail on the first INSERT into them; RAISE(ABORT) undoes only that statement in SQLite,
// so an unchanged dump shows that the save itself took back what it had written earlier.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFailure,
    ::testing::Values(
        WriteFailCase{"MissingGridLines", "DROP TABLE GridLines",
                      "Không tồn tại bảng GridLines\rVui lòng kiểm tra hoặc cài lại chương trình"},
        WriteFailCase{"MissingColumnGroups", "DROP TABLE BangNhomCot",
                      "Không tồn tại bảng lưu số liệu nhóm cột\rVui lòng kiểm tra hoặc cài lại chương trình"},
        WriteFailCase{"TriggerInFoundations",
                      "CREATE TRIGGER hong BEFORE INSERT ON BangMongBang BEGIN SELECT RAISE(ABORT, 'hỏng'); END",
                      "Có lỗi khi lưu số liệu công trình"},
        WriteFailCase{"TriggerInColumnDetailing",
                      "CREATE TRIGGER hong BEFORE INSERT ON BVCot_Thep BEGIN SELECT RAISE(ABORT, 'hỏng'); END",
                      "Có lỗi khi lưu số liệu công trình"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectWriter, AMissingDatabaseWritesNothingAndKeepsTheProjectModified) {
    ProjectTables p = changed();
    EXPECT_FALSE(GhiCongTrinh(p, path("none_cache_mem"), WriterSettings{}));
    EXPECT_TRUE(p.CongTrinhThayDoi);
    EXPECT_EQ(m_rec.count("File không tồn tại !"), 1);
    // SQLite can create a missing file when it opens one, so the refusal must also leave no empty
    // database behind.
    EXPECT_FALSE(std::filesystem::exists(path("none_cache_mem")));
}

TEST_F(ProjectWriter, ProgressCountsTheStoreysOfTheBeamDetailing) {
    const std::string db = path("w");
    std::filesystem::copy_file(test::templateFile(), db);
    ProjectTables p = test::mauCongTrinh();
    // DuLieuDamLT now has three entries while the sample's MangTang has two, which tells apart the
    // two possible sources of the storey count.
    p.DuLieuDamLT.push_back({});
    ui::RecordingProgress progress;
    ASSERT_TRUE(GhiCongTrinh(p, db, WriterSettings{&progress, {}}));
    ASSERT_FALSE(progress.events().empty());
    EXPECT_EQ(progress.events().front().text, "Ghi số liệu....");
    EXPECT_EQ(progress.events().front().value, 35);
    int storeyLabels = 0;
    for (const ui::ProgressEvent& e : progress.events()) {
        // rfind with position 0 matches only at the start of the text, and the comparison adds 1
        // or 0.
        storeyLabels += e.text.rfind("Ghi số liệu vẽ dầm liên tục tầng ", 0) == 0;
    }
    EXPECT_EQ(storeyLabels, 2); // one per storey of the storey list
}

TEST_F(ProjectWriter, EachTableGroupIsAnnouncedAtItsPosition) {
    const std::string db = path("w");
    std::filesystem::copy_file(test::templateFile(), db);
    ProjectTables p = test::mauCongTrinh();
    ui::RecordingProgress progress;
    // The whole list is compared, so a missing, extra, reordered or repositioned label fails.
    // Positions may jump, as from 3 to 6, but must stay as listed.
    ASSERT_TRUE(GhiCongTrinh(p, db, WriterSettings{&progress, {}}));
    const std::vector<std::string> expected{"1 Ghi thông tin chung của công trình...",
                                            "2 Ghi số liệu nút...",
                                            "3 Ghi tải trọng nút...",
                                            "6 Ghi điều kiện biên...",
                                            "7 Ghi số liệu phần tử thanh...",
                                            "10 Ghi số liệu tải trọng thanh...",
                                            "13 Ghi số liệu phần tử tấm...",
                                            "15 Ghi số liệu trục kiến trúc...",
                                            "16 Ghi số liệu vật liệu thanh...",
                                            "17 Ghi số liệu tiết diện thanh và sàn...",
                                            "18 Ghi số liệu thiết kế thanh...",
                                            "19 Ghi số liệu phương án tải...",
                                            "20 Ghi số liệu tổ hợp tải...",
                                            "21 Ghi số liệu móng đơn và móng cọc...",
                                            "22 Ghi số liệu bố trí móng đơn và cọc...",
                                            "23 Ghi số liệu bố trí cọc...",
                                            "24 Ghi số liệu cọc...",
                                            "25 Ghi số liệu thép đài...",
                                            "26 Ghi số liệu móng băng...",
                                            "27 Ghi số liệu nền đất...",
                                            "28 Ghi số liệu vẽ dầm liên tục...",
                                            "29 Ghi số liệu vẽ dầm liên tục tầng 0 ...",
                                            "30 Ghi số liệu vẽ dầm liên tục tầng 1 ...",
                                            "31 Ghi số liệu vẽ cột..."};
    EXPECT_EQ(test::labelsWithPositions(progress), expected);
}

TEST_F(ProjectWriter, MembersAreStoredInAscendingLevelAndKeepTheStoredNames) {
    const std::string db = path("w");
    std::filesystem::copy_file(test::templateFile(), db);
    ProjectTables p = test::mauCongTrinh();
    // Member 7 (zm 3.5) now stands first and column 1 (zm 1.75) seventh. The save has to sort them
    // again and rename them 1 to 8 by position, in p as well as in the file.
    std::swap(p.model.MangThanh[0], p.model.MangThanh[6]); // a beam before the columns
    ASSERT_TRUE(GhiCongTrinh(p, db, WriterSettings{}));
    for (std::size_t i = 0; i < p.model.MangThanh.size(); ++i) {
        EXPECT_EQ(p.model.MangThanh[i].Ten, static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_LE(p.model.MangThanh[i - 1].zm, p.model.MangThanh[i].zm);
        }
    }
    ProjectTables r;
    ASSERT_TRUE(DocCongTrinh(r, db, false, ReaderSettings{test::heThongFile(), test::TextHeight}));
    // Compared with p as the save left it, since the names before the save no longer apply.
    test::expectSameModel(p.model, r.model);
}

// A database saved by an older version: its layout lacks a column of the current Frames, its ProjInfors
// says 42, and it holds analysis and design results.
void makeOlderVersion(db::Connection& c) {
    c.execute("UPDATE ProjInfors SET PhienBan = 42, FlgDaChayTH = -1, Flgcokqtk_dam = -1");
    // SQLite rejects dropping a column that a view still uses, so the view goes before the ALTER
    // TABLE.
    c.execute("DROP VIEW Bangslv");
    c.execute("ALTER TABLE Frames DROP COLUMN TenDamMe");
    c.execute("INSERT INTO FrameForces (ID,FRAME,LOAD,STATION,P,V2,V3,T,M2,M3) VALUES (1,'1','TT',0,1,2,3,4,5,6)");
    c.execute("INSERT INTO Bangkqthepdam (ID,Frame,Station,Fat) VALUES (5,'5',0,4.02)");
}

TEST_F(ProjectWriter, AnOlderVersionIsRebuiltWithItsResults) {
    const std::string db = savedSample();
    {
        // The inner scope closes this connection before the save, which has to rebuild the file.
        auto c = db::Connection::open(db);
        makeOlderVersion(*c);
    }
    ProjectTables p = test::mauCongTrinh();
    p.CongTrinh.Flag.FlgDaChayTH = true;
    p.CongTrinh.Flag.KQTK_Dam = true;
    // The template path supplies the current layout for the rebuild; the next test shows that
    // without it the save fails.
    ASSERT_TRUE(GhiCongTrinh(p, db, WriterSettings{nullptr, test::templateFile()}));
    EXPECT_FALSE(std::filesystem::exists(db + ".new"));
    auto c = db::Connection::open(db);
    EXPECT_EQ(c->scalar("SELECT PhienBan FROM ProjInfors").toDouble(), PhienBan);
    // A set flag is stored as -1, not 1.
    EXPECT_EQ(c->scalar("SELECT FlgDaChayTH FROM ProjInfors").toInt(), -1);
    EXPECT_EQ(c->scalar("SELECT COUNT(*) FROM FrameForces").toInt(), 1);
    // This row was inserted by SQL alone and is not part of p, so it can only have come across
    // from the old file.
    EXPECT_DOUBLE_EQ(c->scalar("SELECT Fat FROM Bangkqthepdam WHERE ID = 5").toDouble(), 4.02);
    // The current layout's Frames, written in full.
    EXPECT_EQ(c->scalar("SELECT COUNT(*) FROM Frames WHERE TenDamMe = 'D1'").toInt(), 1);
}

TEST_F(ProjectWriter, AnOlderVersionWithoutTheTemplateFailsAndStaysAsItWas) {
    const std::string db = savedSample();
    {
        auto c = db::Connection::open(db);
        makeOlderVersion(*c);
    }
    const std::string before = dump(db);
    ProjectTables p = test::mauCongTrinh();
    p.CongTrinhThayDoi = true;
    EXPECT_FALSE(GhiCongTrinh(p, db, WriterSettings{}));
    EXPECT_EQ(dump(db), before);
    EXPECT_TRUE(p.CongTrinhThayDoi);
    EXPECT_EQ(m_rec.messages().back().text, "Có lỗi khi lưu số liệu công trình");
}

TEST_F(ProjectWriter, AFailedRebuildLeavesTheOldFileInPlace) {
    const std::string db = savedSample();
    {
        auto c = db::Connection::open(db);
        makeOlderVersion(*c);
    }
    const std::string before = dump(db);
    // A template without the group tables cannot take the project.
    const std::string tpl = path("tpl.mdb");
    std::filesystem::copy_file(test::templateFile(), tpl);
    // The rebuild starts from this template and fails on the missing table, so the half-built
    // ".new" file must be removed and the original left untouched.
    sql(tpl, "DROP TABLE BangNhomDam");
    ProjectTables p = test::mauCongTrinh();
    EXPECT_FALSE(GhiCongTrinh(p, db, WriterSettings{nullptr, tpl}));
    EXPECT_EQ(dump(db), before);
    EXPECT_FALSE(std::filesystem::exists(db + ".new"));
}

TEST_F(ProjectWriter, SoundingTablesAreAddedToADatabaseWithoutThem) {
    const std::string db = savedSample();
    sql(db, "DROP TABLE BangXuyenTinh; DROP TABLE BangXuyenTC");
    ProjectTables p = test::mauCongTrinh();
    // No template path is given, so the save has to create the two tables itself, unlike a missing
    // GridLines, which makes it fail.
    ASSERT_TRUE(GhiCongTrinh(p, db, WriterSettings{}));
    ProjectTables r;
    ASSERT_TRUE(DocCongTrinh(r, db, false, ReaderSettings{test::heThongFile(), test::TextHeight}));
    EXPECT_EQ(r.foundations.DsXuyenTinh, p.foundations.DsXuyenTinh);
    EXPECT_EQ(r.foundations.DsXuyenTC, p.foundations.DsXuyenTC);
}

} // namespace
} // namespace kp
