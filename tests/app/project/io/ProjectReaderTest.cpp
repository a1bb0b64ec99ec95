/*
 * Exercises DocCongTrinh, which fills a ProjectTables from a working database file, with current,
 * older, damaged and impossible contents. Tests mostly write a sample project to a file, alter it
 * with SQL, read it back and look at the tables, at the messages gathered in m_rec and at the
 * calls caught by Recorder. Failure tests start from a filled project and expect false, a message
 * and that project unchanged. The stored version picks the reader: above 43 the current layout,
 * otherwise the older one, whose behaviour changes again at version 42. laCauTrucMoi and
 * GanParallelVaTinhTrungDiem are also called directly, without a full read.
 */
#include "app/project/io/ProjectReader.h"
#include "app/project/io/ProjectWriter.h"
#include "shared/db/DbRoutines.h"

#include "../ProjectDbFixture.h"
#include "SampleProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace kp {
namespace {

// Common base of the tests that begin with a saved sample. The parameterised failure fixtures
// below derive from it as well, so a change here reaches them too.
class ProjectReader : public test::SampleDbTest {
protected:
    // Returns a new value on each call, so a test can set hooks, naming or progress on its own
    // copy. Those are pointers to objects in the test body and must stay alive until DocCongTrinh
    // has returned.
    ReaderSettings settings() const { return ReaderSettings{test::heThongFile(), test::TextHeight}; }
};

struct LayoutCase {
    const char* name;
    const char* table; // ProjInfors definition and rows
    // Expected return value of laCauTrucMoi: whether the table exists at all, whatever its
    // contents.
    bool hasProjInfors;
    // Expected value of the out-parameter; true needs a first row with a version above 43.
    bool current;
};

// Built on the plain database fixture because each case needs a file that holds just the tables it
// creates itself; a sample project would already bring its own ProjInfors.
class LayoutDispatch : public test::DbTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutDispatch, ChoosesTheReaderByTheStoredVersion) {
    db::Connection& c = emptyDb("d.mdb");
    // An unrelated table keeps the NoTable case from being an entirely empty database, so that
    // case turns on ProjInfors being absent and not on the file having no tables.
    c.execute("CREATE TABLE Other (x INTEGER)");
    // The NoTable case carries an empty text and creates nothing more.
    if (*GetParam().table) {
        c.execute(GetParam().table);
    }
    // Starts as true so that the cases expecting false also prove that laCauTrucMoi writes its
    // out-parameter, even when it returns false for NoTable.
    bool moi = true;
    EXPECT_EQ(laCauTrucMoi(c, moi), GetParam().hasProjInfors);
    EXPECT_EQ(moi, GetParam().current);
}

// The limit is strict: 43 is still the older layout and 43.5 is the current one. A Null version, a
// table without rows and a table without the column all count as older, not as errors. In
// FirstRowCounts the rows are 40 and 52; taking the last or the highest row would give true, so
// the expected false pins the choice to the first.
INSTANTIATE_TEST_SUITE_P(
    Versions, LayoutDispatch,
    ::testing::Values(
        LayoutCase{"Exactly43", "CREATE TABLE ProjInfors (PhienBan DOUBLE); INSERT INTO ProjInfors VALUES (43)", true,
                   false},
        LayoutCase{"Above43", "CREATE TABLE ProjInfors (PhienBan DOUBLE); INSERT INTO ProjInfors VALUES (43.5)", true,
                   true},
        LayoutCase{"Null", "CREATE TABLE ProjInfors (PhienBan DOUBLE); INSERT INTO ProjInfors VALUES (NULL)", true,
                   false},
        LayoutCase{"NoRow", "CREATE TABLE ProjInfors (PhienBan DOUBLE)", true, false},
        LayoutCase{"NoColumn", "CREATE TABLE ProjInfors (TenCT TEXT); INSERT INTO ProjInfors VALUES ('x')", true,
                   false},
        LayoutCase{"FirstRowCounts",
                   "CREATE TABLE ProjInfors (PhienBan DOUBLE); INSERT INTO ProjInfors VALUES (40); "
                   "INSERT INTO ProjInfors VALUES (52)",
                   true, false},
        LayoutCase{"NoTable", "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Records the calls the reader makes to the naming and view code.
struct Recorder : Naming, ProjectReaderHooks {
    // One list for both interfaces, in call order, so a test can compare the order of naming calls
    // against view calls.
    std::vector<std::string> calls;
    // Names every member whatever IDThanh says, as the older reader builds its basic groups from
    // these parent names. A beam with Ten 5 gets TenDamMe "D5" and a vertical member with Ten 4
    // gets TenCotMe "C4"; the group tests below expect exactly these names.
    void DanhTenTuDong(Model& model, int IDThanh, bool All, double /*HSmm*/) override {
        calls.push_back("DanhTenTuDong " + std::to_string(IDThanh) + (All ? " all" : ""));
        // Parallel 3 marks a vertical member. The conditional on the left yields a reference to
        // the field to be written, so each member gets one of the two names and its other field
        // keeps what it had.
        for (TGraphLine& t : model.MangThanh) {
            (t.Parallel == 3 ? t.TenCotMe : t.TenDamMe) = (t.Parallel == 3 ? "C" : "D") + std::to_string(t.Ten);
        }
    }
    void initGraphics(ProjectTables&) override { calls.push_back("initGraphics"); }
    void buildViews(ProjectTables&) override { calls.push_back("buildViews"); }
    void updateCommands(const ProjectTables&) override { calls.push_back("updateCommands"); }
};

TEST_F(ProjectReader, CurrentLayoutRunsTheViewsAfterTheProjectIsInPlace) {
    const std::string db = savedSample();
    Recorder rec;
    ReaderSettings s = settings();
    // The same object is given as hooks and as naming, so the exact list expected further down
    // also shows that a read of the current layout makes no naming call.
    s.hooks = &rec;
    s.naming = &rec;
    ui::RecordingProgress progress;
    s.progress = &progress;
    ProjectTables p;
    ASSERT_TRUE(DocCongTrinh(p, db, false, s));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"initGraphics", "buildViews", "updateCommands"}));
    // An ASSERT and not an EXPECT, because front() and back() below are undefined on an empty
    // list.
    ASSERT_FALSE(progress.events().empty());
    EXPECT_EQ(progress.events().front().text, "Đọc số liệu....");
    EXPECT_EQ(progress.events().front().value, 23);
    EXPECT_EQ(progress.events().back().kind, ui::ProgressEvent::Kind::End);
    EXPECT_EQ(p.CongTrinh.KieuBaiToan, "KG");
    // HSmm is millimetres per project length unit, so 1000 means the sample is kept in metres.
    EXPECT_DOUBLE_EQ(p.HS.HSmm, 1000);
    EXPECT_DOUBLE_EQ(p.CongTrinh.CaoChu, 0.25);
}

// A tie-beam section stored ahead of an ordinary section of the same name took every member of that name,
// and renaming it took them all along. On open the user is told, the members keep the ordinary section and
// the tie-beam section keeps its sizes under a name of its own.
TEST_F(ProjectReader, ATieBeamSectionNamedAsAnOrdinarySectionIsToldAndLeavesItsMembersToTheOrdinaryOne) {
    const std::string db = path("clash.mdb");
    // The writer is given a copy of the template, so the template shared by the tests stays as it
    // is.
    std::filesystem::copy_file(test::templateFile(), db);
    ProjectTables s = test::mauCongTrinh();
    // The positions used below depend on the sample's order: column section, beam section,
    // tie-beam section. This check and the one on GiangMong stop the test if that order changes.
    ASSERT_EQ(s.model.DsTietDien.size(), 3u);
    TTietDien gm = s.model.DsTietDien[2]; // GM22x45, stored first under the beams' section name
    ASSERT_TRUE(gm.GiangMong);
    // The new name differs from the beams' "D22x50" in case alone, so the clash shows up just for
    // a lookup that ignores case.
    gm.TenTietDien = gm.TenTietDienCu = "d22x50";
    // The tie-beam section goes first, so a lookup that takes the first match would hand it the
    // beams. With the ordinary section first the test would pass even without the handling it
    // checks.
    s.model.DsTietDien = {gm, s.model.DsTietDien[0], s.model.DsTietDien[1]};
    ASSERT_TRUE(GhiCongTrinh(s, db, WriterSettings{}));
    // Drops whatever writing the file may have recorded, so the count below covers the read alone.
    m_rec.clear();
    ProjectTables p;
    ASSERT_TRUE(DocCongTrinh(p, db, false, settings()));
    ASSERT_EQ(m_rec.messages().size(), 1u);
    // A reference into the recorder's list; it must not be used after m_rec.clear() further down.
    const std::string& text = m_rec.messages()[0].text;
    // Looks for the parts that matter, both section names and the kind of each section, and leaves
    // the wording between them free.
    for (const char* part : {"Tiết diện giằng móng \"d22x50\"", "tiết diện thanh (dầm, cột)", "\"d22x50_GM\""})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    EXPECT_TRUE(p.CongTrinhThayDoi) << "the renamed section is to be saved";

    // Counts members by an exact, case-sensitive comparison. Expecting 3 for "D22x50" therefore
    // also shows that the members hold the ordinary section's spelling and not "d22x50".
    auto onSection = [&p](const std::string& ten) {
        return std::count_if(p.model.MangThanh.begin(), p.model.MangThanh.end(),
                             [&](const TGraphLine& t) { return t.TD == ten; });
    };
    const int thuong = p.model.LayIDTietDien("D22x50");
    // The index is negative when the name is not found; cast to size_t it would become a huge
    // subscript, so the test has to stop here first.
    ASSERT_GE(thuong, 0);
    EXPECT_FALSE(p.model.DsTietDien[static_cast<std::size_t>(thuong)].GiangMong);
    // The heights tell the two sections apart whatever they are called: 0.5 belongs to D22x50, and
    // the 0.45 expected below belongs to GM22x45.
    EXPECT_DOUBLE_EQ(p.model.DsTietDien[static_cast<std::size_t>(thuong)].Chieucao, 0.5);
    EXPECT_EQ(onSection("D22x50"), 3);
    const int giang = p.model.LayIDTietDien("d22x50_GM");
    ASSERT_GE(giang, 0);
    EXPECT_TRUE(p.model.DsTietDien[static_cast<std::size_t>(giang)].GiangMong);
    EXPECT_DOUBLE_EQ(p.model.DsTietDien[static_cast<std::size_t>(giang)].Chieucao, 0.45);

    // Renaming the tie-beam section moves none of the beams.
    p.model.beginEdit(EditedList::TietDien);
    // The change goes into DsTietDien2, the list edited between beginEdit and commitEdit. The
    // index was found in DsTietDien, so this relies on both lists having the same order.
    p.model.DsTietDien2[static_cast<std::size_t>(giang)].TenTietDien = "GMMoi";
    p.model.commitEdit(EditedList::TietDien);
    // Both counts are needed: the first shows that the beams stayed, the second that no member
    // followed the tie-beam section to its new name.
    EXPECT_EQ(onSection("D22x50"), 3);
    EXPECT_EQ(onSection("GMMoi"), 0);

    // The project as the program writes it opens without the message.
    m_rec.clear();
    ProjectTables sample;
    ASSERT_TRUE(DocCongTrinh(sample, savedSample("plain.mdb"), false, settings()));
    // The streamed front() is evaluated only when the check fails, which means there is a message;
    // on the passing path the list is empty and front() is not called.
    EXPECT_TRUE(m_rec.messages().empty()) << m_rec.messages().front().text;
}

TEST_F(ProjectReader, EachTableGroupIsAnnouncedAtItsPosition) {
    const std::string db = savedSample();
    ReaderSettings s = settings();
    ui::RecordingProgress progress;
    s.progress = &progress;
    ProjectTables p;
    ASSERT_TRUE(DocCongTrinh(p, db, false, s));
    // Each entry is the progress position followed by the label. The positions have gaps, such as
    // 3 to 6 and 9 to 14, so they are not a running number of the labels.
    const std::vector<std::string> expected{"1 Đọc thông tin chung của công trình...",
                                            "2 Đọc thông tin tiết diện...",
                                            "3 Đọc số liệu tải trọng...",
                                            "6 Đọc số liệu thanh...",
                                            "9 Đọc số liệu tải trọng thanh...",
                                            "14 Đọc số liệu nút...",
                                            "15 Đọc tải trọng nút...",
                                            "17 Đọc thông tin tấm...",
                                            "19 Đọc điều kiện biên...",
                                            "21 Đọc số liệu dầm liên tục..."};
    std::vector<std::string> labels = test::labelsWithPositions(progress);
    // Needed before the resize: a shorter list would be padded with empty strings, and the failure
    // would then show blanks instead of the real count.
    ASSERT_GE(labels.size(), expected.size());
    // Cuts off labels after the tenth, so steps added after the table groups do not break this
    // test.
    labels.resize(expected.size());
    EXPECT_EQ(labels, expected);
}

TEST_F(ProjectReader, Version42ReadsItsOlderDetailingAndIsMarkedModified) {
    const std::string db = savedSample();
    {
        // The inner block closes this connection before DocCongTrinh opens the same file.
        auto c = db::Connection::open(db);
        c->execute("UPDATE ProjInfors SET PhienBan = 42");
        // Empties the beam detailing tables but leaves the column ones, which is why DaCoSLVeCot
        // is still expected to be true at the end.
        c->execute("DELETE FROM BVDam_SoLieuDamLienTuc; DELETE FROM BVDam_SoLieuNhip; DELETE FROM BVDam_SoLieuThep; "
                   "DELETE FROM BVDam_SoLieuGoi; DELETE FROM BVDam_DamPhu; DELETE FROM BVDam_ThongSoVe; "
                   "DELETE FROM BVDam_ThietKeDam");
        // The version 42 layout has three columns that the saved table lacks; SQLite would reject
        // ADD COLUMN if they were already there. They are added so that the older reader finds its
        // own columns.
        c->execute("ALTER TABLE BVDam_SoLieuDamLienTuc ADD COLUMN doan TEXT");
        c->execute("ALTER TABLE BVDam_SoLieuDamLienTuc ADD COLUMN smcthep SMALLINT");
        c->execute("ALTER TABLE BVDam_SoLieuDamLienTuc ADD COLUMN GhiTenMC TEXT");
        // The beam is stored under IDTang 2 with nothing under IDTang 1, so the read has to leave
        // a gap in front of it.
        c->execute("INSERT INTO BVDam_SoLieuDamLienTuc (IDTang,IDDam,STTDam,Ten,sld,kd,loaidam,sonhip,sogoi,sthepDuoi,"
                   "sthepTren,sothepCT,sthepdai,SoLuoiThepTren,SoLuoiThepDuoi,SoLuoiThepDoc,doan,smcthep,GhiTenMC) "
                   "VALUES (2,5,1,'D tầng 2',1,1,0,0,0,0,0,0,0,0,0,0,'',0,'')");
    }
    ProjectTables p;
    ASSERT_TRUE(DocCongTrinh(p, db, false, settings()));
    // The stored version is kept as read and not raised to the current one; the modified flag is
    // what tells that the project differs from its file.
    EXPECT_DOUBLE_EQ(p.CongTrinh.PhienBan, 42);
    EXPECT_TRUE(p.CongTrinhThayDoi);
    // The outer index is IDTang - 1, so IDTang 2 lands at index 1 and the list grows to 2 entries
    // with an empty one at index 0.
    ASSERT_EQ(p.DuLieuDamLT.size(), 2u);
    EXPECT_TRUE(p.DuLieuDamLT[0].empty());
    ASSERT_EQ(p.DuLieuDamLT[1].size(), 1u);
    EXPECT_EQ(p.DuLieuDamLT[1][0].Ten, "D tầng 2");
    EXPECT_TRUE(p.CongTrinh.Flag.DaCoSLVeDam);
    EXPECT_TRUE(p.CongTrinh.Flag.DaCoSLVeCot);
    // Stored groups and footings are kept from version 42 on.
    EXPECT_EQ(p.groups.DsNhomDam.size(), 2u);
    EXPECT_EQ(p.foundations.DsMangMongDon_Coc.size(), 2u);
    // The older layout reads no placement forces.
    EXPECT_DOUBLE_EQ(p.foundations.DsMangMongDon_Coc[0].Nz, 0);
}

TEST_F(ProjectReader, Version41TakesSystemFoundationsNamesMembersAndBuildsBasicGroups) {
    const std::string db = savedSample();
    sql(db, "UPDATE ProjInfors SET PhienBan = 41");
    Recorder rec;
    ReaderSettings s = settings();
    // Only the naming is attached, no hooks, so every recorded call comes from the naming step.
    s.naming = &rec;
    ProjectTables p;
    ASSERT_TRUE(DocCongTrinh(p, db, false, s));
    ASSERT_FALSE(rec.calls.empty());
    // Id 0 together with the "all" flag asks for the whole model to be named in one call.
    EXPECT_EQ(rec.calls.front(), "DanhTenTuDong 0 all");
    // Footing, pile, cap and strip types of the system database; no placements, soil or footing groups.
    ASSERT_EQ(p.foundations.DsMongDon_Coc.size(), 2u);
    EXPECT_EQ(p.foundations.DsMongDon_Coc[0].Ten, "MD1");
    // No size check covers DsCoc, so at(0) is used: on an empty list it throws, which gtest
    // reports as a failure, where [0] would be undefined.
    EXPECT_EQ(p.foundations.DsCoc.at(0).Ten, "COC1");
    EXPECT_TRUE(p.foundations.DsMangMongDon_Coc.empty());
    EXPECT_TRUE(p.foundations.DsNenDat.empty());
    EXPECT_TRUE(p.groups.DsNhomMong.empty());
    // One basic group per beam (4) and per column (4), from the names the naming gave.
    ASSERT_EQ(p.groups.DsNhomDam.size(), 4u);
    EXPECT_FALSE(p.groups.DsNhomDam[0].KieuNhom);
    // The first beam of the sample is member 5, after the four columns 1 to 4, so Recorder's
    // naming gives "D5" here and "C4" for the last column below.
    EXPECT_EQ(p.groups.DsNhomDam[0].DanhSachDam, std::vector<std::string>{"D5"});
    ASSERT_EQ(p.groups.DsNhomCot.size(), 4u);
    EXPECT_EQ(p.groups.DsNhomCot[3].Ten, "C4");
    // No detailing below version 42.
    EXPECT_TRUE(p.DuLieuDamLT.empty());
    EXPECT_TRUE(p.DuLieuCot.mtcot.empty());
    EXPECT_FALSE(p.CongTrinh.Flag.DaCoSLVeDam);
    EXPECT_TRUE(p.CongTrinhThayDoi);
}

TEST_F(ProjectReader, WithoutAVersionColumnTheOlderReaderTakesVersionFour) {
    const std::string db = savedSample();
    // SQLite refuses to drop a column that a view still uses, so the view is removed first.
    sql(db, "DROP VIEW Bangslv; ALTER TABLE ProjInfors DROP COLUMN PhienBan");
    ProjectTables p;
    ASSERT_TRUE(DocCongTrinh(p, db, false, settings()));
    // With no column to read, the version falls back to 4. That is below 42, so no detailing is
    // read and the project is marked modified.
    EXPECT_DOUBLE_EQ(p.CongTrinh.PhienBan, 4);
    EXPECT_TRUE(p.CongTrinhThayDoi);
    EXPECT_TRUE(p.DuLieuDamLT.empty());
    EXPECT_TRUE(p.foundations.DsMangMongDon_Coc.empty());
    // Without the naming code the members keep no parent names, so no basic group is made.
    EXPECT_TRUE(p.groups.DsNhomDam.empty());
    EXPECT_TRUE(p.groups.DsNhomCot.empty());
}

TEST_F(ProjectReader, AConversionReadDesignsColumnSectionsAsColumnsAndMarksTheProject) {
    const std::string db = savedSample();
    // Gives every section the beam design type, so a "COT1" after the read can only have been set
    // by the reader.
    sql(db, "UPDATE BangTietDienZRM SET KieuThietKe = 'DAM1'");
    ProjectTables p;
    // The third argument turns on the conversion read; the other tests pass false.
    ASSERT_TRUE(DocCongTrinh(p, db, true, settings()));
    // The file has the current layout, so the flag is due to the conversion and not to an old
    // version.
    EXPECT_TRUE(p.CongTrinhThayDoi);
    EXPECT_EQ(p.CongTrinh.TrucKTTheoGridline, 2);
    EXPECT_EQ(p.model.DsTietDien[0].Kieuthietke, "COT1"); // C30x30 carries the columns
    // The section that carries beams keeps the type it was stored with, which shows that the
    // change is limited to sections carrying columns.
    EXPECT_EQ(p.model.DsTietDien[1].Kieuthietke, "DAM1");
}

TEST_F(ProjectReader, AFlatModelIsAPlaneProblem) {
    const std::string db = savedSample();
    // Changes the coordinates and nothing in ProjInfors, so the "P" below has to come from the
    // nodes. The untouched sample reads as "KG".
    sql(db, "UPDATE Joints SET GLOBAL_Y = 0");
    ProjectTables p;
    ASSERT_TRUE(DocCongTrinh(p, db, false, settings()));
    EXPECT_EQ(p.CongTrinh.KieuBaiToan, "P");
}

struct FailCase {
    const char* name;
    // Run on a freshly saved sample to break it in one place before the read.
    const char* sql;
    const char* message; // empty: the database layer's own message
};

class ReadFailure : public ProjectReader, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ReadFailure, LeavesThePreviousProjectInPlace) {
    const std::string db = savedSample();
    sql(db, GetParam().sql);
    ProjectTables previous = test::mauCongTrinh();
    // Makes the open project differ from the sample in the file: one node fewer, another name and
    // the modified flag set. Without this, a failed read that had already copied part of the file
    // over it could go unnoticed.
    previous.model.MangNut.pop_back();
    previous.CongTrinh.TenCT = "Công trình đang mở";
    previous.CongTrinhThayDoi = true;
    const ProjectTables before = previous;
    Recorder rec;
    ReaderSettings s = settings();
    s.hooks = &rec;
    EXPECT_FALSE(DocCongTrinh(previous, db, false, s));
    test::expectSameProject(before, previous);
    EXPECT_TRUE(previous.CongTrinhThayDoi);
    // No view call may be made for a read that failed, since the project on screen is still the
    // previous one.
    EXPECT_TRUE(rec.calls.empty());
    ASSERT_FALSE(m_rec.messages().empty());
    // For an empty text it is enough that some message was given; its wording is not compared.
    if (*GetParam().message) {
        // The database layer's message comes in words under the failed-read line that names the file, without
        // the layer's "Exception message = ".
        const std::string prefix = "Exception message = ";
        const std::string message = GetParam().message;
        // rfind with start position 0 can match only at the beginning, so this is a "starts with"
        // test. "Exception message = X" becomes the failed-read line with the file path, a
        // carriage return and X; a text without the prefix is expected word for word.
        const std::string expected = message.rfind(prefix, 0) == 0
                                         ? "Có lỗi khi đọc số liệu công trình: " + db + "\r" + message.substr(prefix.size())
                                         : message;
        // Compares the last message, so earlier ones are allowed here.
        EXPECT_EQ(m_rec.messages().back().text, expected);
    }
}

// Row numbers in the messages count from 1 in reading order, so OFFSET 2 picks the row reported as
// "dòng thứ 3". "1,234.5" is refused because it holds both a comma and a point, while a lone
// decimal comma is accepted, as a later test shows. SQLite turns 1e999 into infinity, hence "inf"
// in the expected text. An UPDATE without WHERE spoils every row, and the first one is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFailure,
    ::testing::Values(FailCase{"MissingJoints", "DROP TABLE Joints",
                               "Không tồn tại bảng số liệu nút\rVui lòng kiểm tra lại"},
                      FailCase{"MissingBeamGroups", "DROP TABLE BangNhomDam",
                               "Không tồn tại bảng số liệu nhóm dầm\rVui lòng kiểm tra lại"},
                      FailCase{"MissingFootingTypes", "DROP TABLE BangMongDon_Coc",
                               "Không tồn tại bảng móng đơn và cọc của công trình\rVui lòng kiểm tra lại"},
                      FailCase{"MissingProjInfors", "DROP TABLE ProjInfors",
                               "Không tồn tại bảng thông tin công trình\rVui lòng kiểm tra lại"},
                      FailCase{"BadBarText", "UPDATE BVDam_SoLieuThep SET TDThep = 'x'", ""},
                      FailCase{"BadNodeName", "UPDATE Joints SET JOINT = 'abc' WHERE ID = 3", ""},
                      // Number columns holding a text that is not a number, or a real that is not finite,
                      // are named with their row instead of being read as 0.
                      FailCase{"TextCoordinate",
                               "UPDATE Joints SET GLOBAL_X = '2,5 m' "
                               "WHERE ID = (SELECT ID FROM Joints ORDER BY ID LIMIT 1 OFFSET 2)",
                               "Exception message = Giá trị \"2,5 m\" của cột GLOBAL_X trong bảng Joints (dòng thứ 3) "
                               "không phải là số"},
                      FailCase{"TwoDecimalSeparators",
                               "UPDATE Joints SET GLOBAL_Y = '1,234.5' "
                               "WHERE ID = (SELECT ID FROM Joints ORDER BY ID LIMIT 1 OFFSET 1)",
                               "Exception message = Giá trị \"1,234.5\" của cột GLOBAL_Y trong bảng Joints (dòng thứ 2) "
                               "không phải là số"},
                      FailCase{"InfiniteAngle",
                               "UPDATE Frames SET ANPHA = 1e999 "
                               "WHERE ID = (SELECT ID FROM Frames ORDER BY ID LIMIT 1 OFFSET 1)",
                               "Exception message = Giá trị \"inf\" của cột ANPHA trong bảng Frames (dòng thứ 2) "
                               "không phải là số"},
                      FailCase{"TextSectionCount", "UPDATE Frames SET SoMCBaoCao = '3 mặt cắt'",
                               "Exception message = Giá trị \"3 mặt cắt\" của cột SoMCBaoCao trong bảng Frames "
                               "(dòng thứ 1) không phải là số"},
                      FailCase{"TextSpanLength", "UPDATE BVDam_SoLieuNhip SET ChieuDaiNhip = 'abc'",
                               "Exception message = Giá trị \"abc\" của cột ChieuDaiNhip trong bảng "
                               "BVDam_SoLieuNhip (dòng thứ 1) không phải là số"}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts and values no building has (counts that would size arrays without end, negative sizes and depths,
// bar diameters past 100 mm, coordinates out of any range) are refused as they are read, with a message
// naming the table, the row and the column, or the count and the limit; the project that was open stays.
struct HostileCase {
    const char* name;
    const char* sql;
    // Searched for as a substring, so it may stop before wording that the case does not depend on.
    const char* says; // a part of the message
};

// Kept apart from ReadFailure because its cases match a part of the message instead of the full
// text.
class HostileValue : public ProjectReader, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileValue, IsRefusedWithItsNameAndTheOpenProjectStays) {
    const std::string db = savedSample();
    sql(db, GetParam().sql);
    ProjectTables previous = test::mauCongTrinh();
    previous.CongTrinh.TenCT = "Công trình đang mở";
    const ProjectTables before = previous;
    EXPECT_FALSE(DocCongTrinh(previous, db, false, settings()));
    test::expectSameProject(before, previous);
    ASSERT_FALSE(m_rec.messages().empty());
    const std::string& text = m_rec.messages().back().text;
    EXPECT_NE(text.find(GetParam().says), std::string::npos) << text;
    // The user must not see the database layer's raw prefix, whatever the rest of the message
    // says.
    EXPECT_EQ(text.find("Exception message"), std::string::npos) << text;
}

// Rows made by a recursive query: `n` rows of `values` into `table`.
#define KP_ROWS(table, columns, n, values)                                                                             \
    "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < " #n ") INSERT INTO " table " (" columns \
    ") SELECT " values " FROM k"

// KP_ROWS turns its count into SQL text, so it takes a plain number: with 10001 the query yields i
// from 1 to 10001. NegativeLayer is reported as row 4, so its insert comes after three stored
// layers. In "3@3@500@50" the first part is checked as a count and the third as a diameter, so 500
// fails the limit of 100 and "-3" fails as a count. The two piles differ only in case, and the
// message quotes the first spelling.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileValue,
    ::testing::Values(
        HostileCase{"SoilLayers", KP_ROWS("BangNenDat", "STT, Ten, STTLopDat, ChieuDay", 10001, "1, 'N', i, 1.0"),
                    "Bảng BangNenDat"},
        HostileCase{"NegativeLayer", "INSERT INTO BangNenDat (STT, Ten, STTLopDat, ChieuDay) VALUES (1, 'N', 1, -2)",
                    "Giá trị \"-2\" của cột ChieuDay trong bảng BangNenDat (dòng thứ 4) nằm ngoài giới hạn"},
        HostileCase{"SptRows", KP_ROWS("BangXuyenTC", "Ten, STTCocDong, CaoDo, SoNhatBua", 100001, "'S', i, i, 10"),
                    "Bảng BangXuyenTC"},
        HostileCase{"SptBlows", "INSERT INTO BangXuyenTC (Ten, STTCocDong, CaoDo, SoNhatBua) VALUES ('S', 1, 1, 2000000)",
                    "của cột SoNhatBua trong bảng BangXuyenTC"},
        HostileCase{"NegativeSoundingDepth",
                    "INSERT INTO BangXuyenTinh (Ten, STTMuiKhoan, DoSau, Qc) VALUES ('X', 1, -50, 1)",
                    "của cột DoSau trong bảng BangXuyenTinh"},
        HostileCase{"ColumnStoreys",
                    "DELETE FROM BVCot_DuLieuCot; INSERT INTO BVCot_DuLieuCot (CaoDoChanCot, KieuNoiThep, sotang, socot) "
                    "VALUES (0, 0, 2147483647, 1)",
                    "của cột sotang trong bảng BVCot_DuLieuCot"},
        HostileCase{"NegativeStoreys",
                    "DELETE FROM BVCot_DuLieuCot; INSERT INTO BVCot_DuLieuCot (CaoDoChanCot, KieuNoiThep, sotang, socot) "
                    "VALUES (0, 0, -5, 1)",
                    "của cột sotang trong bảng BVCot_DuLieuCot"},
        HostileCase{"StoreyHeight", "INSERT INTO BVCot_Tang (tentang, sltang, htang) VALUES ('T', 1, 1e300)",
                    "của cột htang trong bảng BVCot_Tang"},
        HostileCase{"NegativeSection", "UPDATE BangTietDienZRM SET Chieurong = -1",
                    "của cột Chieurong trong bảng BangTietDienZRM"},
        HostileCase{"FarJoint", "UPDATE Joints SET GLOBAL_X = 9.2e18 WHERE ID = (SELECT MIN(ID) FROM Joints)",
                    "của cột GLOBAL_X trong bảng Joints"},
        HostileCase{"InfiniteJoint", "UPDATE Joints SET GLOBAL_Z = 1e999 WHERE ID = (SELECT MIN(ID) FROM Joints)",
                    "của cột GLOBAL_Z trong bảng Joints"},
        // The detailing tables' counts, bar diameters (0, none chosen, to 100 mm), section sizes and text
        // heights: each refusal names the table, the row and the column.
        HostileCase{"ColumnDrawingDiameter", "UPDATE BVCot_DuLieuCot SET DkThep = -1",
                    "Giá trị \"-1\" của cột DkThep trong bảng BVCot_DuLieuCot (dòng thứ 1) nằm ngoài giới hạn "
                    "cho phép (từ 0 đến 100)"},
        HostileCase{"ColumnDrawingDiameterHuge", "UPDATE BVCot_DuLieuCot SET DkThep = 1e300",
                    "của cột DkThep trong bảng BVCot_DuLieuCot (dòng thứ 1) nằm ngoài giới hạn"},
        HostileCase{"ColumnTextHeight", "UPDATE BVCot_DuLieuCot SET CaoChu = -1",
                    "Giá trị \"-1\" của cột CaoChu trong bảng BVCot_DuLieuCot (dòng thứ 1) nằm ngoài giới hạn"},
        HostileCase{"ColumnSectionWidth",
                    "UPDATE BVCot_MCThepCot SET bmc = -1 WHERE rowid = "
                    "(SELECT rowid FROM BVCot_MCThepCot ORDER BY IDCot, IDMC, rowid LIMIT 1 OFFSET 1)",
                    "Giá trị \"-1\" của cột bmc trong bảng BVCot_MCThepCot (dòng thứ 2) nằm ngoài giới hạn"},
        HostileCase{"ColumnSectionDepth", "UPDATE BVCot_MCThepCot SET hmc = -1",
                    "Giá trị \"-1\" của cột hmc trong bảng BVCot_MCThepCot (dòng thứ 1) nằm ngoài giới hạn"},
        HostileCase{"ColumnSectionBars", "UPDATE BVCot_MCThepCot SET sthep = -3",
                    "của cột sthep trong bảng BVCot_MCThepCot (dòng thứ 1) nằm ngoài giới hạn"},
        HostileCase{"ColumnBarDiameter", "UPDATE BVCot_Thep SET dk = 101",
                    "Giá trị \"101\" của cột dk trong bảng BVCot_Thep (dòng thứ 1) nằm ngoài giới hạn"},
        HostileCase{"ColumnDesignDiameter", "UPDATE BVCot_ThongSoTKCot SET DKThepMax = 200",
                    "Giá trị \"200\" của cột DKThepMax trong bảng BVCot_ThongSoTKCot (dòng thứ 1) nằm ngoài giới hạn"},
        HostileCase{"ColumnSectionBarsNotANumber", "UPDATE BVCot_MCThepCot SET sltd = 2.5",
                    "Giá trị \"2.5\" của cột sltd trong bảng BVCot_MCThepCot (dòng thứ 1) không phải là số nguyên"},
        HostileCase{"BeamSecondaryWidth", "UPDATE BVDam_DamPhu SET bdp = -220",
                    "Giá trị \"-220\" của cột bdp trong bảng BVDam_DamPhu (dòng thứ 1) nằm ngoài giới hạn"},
        HostileCase{"BeamSecondaryDepth", "UPDATE BVDam_DamPhu SET hdp = -1",
                    "của cột hdp trong bảng BVDam_DamPhu (dòng thứ 1) nằm ngoài giới hạn"},
        HostileCase{"BeamHangerDiameter", "UPDATE BVDam_DamPhu SET ThepGC = '3@3@500@50'",
                    "Giá trị \"500\" của cột ThepGC trong bảng BVDam_DamPhu (dòng thứ 1) nằm ngoài giới hạn"},
        HostileCase{"BeamHangerCount", "UPDATE BVDam_DamPhu SET ThepGC = '-3@3@8@50'",
                    "Giá trị \"-3\" của cột ThepGC trong bảng BVDam_DamPhu (dòng thứ 1) nằm ngoài giới hạn"},
        HostileCase{"BeamSupportWidth",
                    "UPDATE BVDam_SoLieuGoi SET bgt = -1 WHERE rowid = "
                    "(SELECT rowid FROM BVDam_SoLieuGoi ORDER BY IDTang, IDDam, IDGoi, rowid LIMIT 1 OFFSET 1)",
                    "của cột bgt trong bảng BVDam_SoLieuGoi (dòng thứ 2) nằm ngoài giới hạn"},
        HostileCase{"BeamSpanWidth", "UPDATE BVDam_SoLieuNhip SET Rong = -300",
                    "của cột Rong trong bảng BVDam_SoLieuNhip (dòng thứ 1) nằm ngoài giới hạn"},
        HostileCase{"BeamCount", "UPDATE BVDam_SoLieuDamLienTuc SET sld = -2",
                    "của cột sld trong bảng BVDam_SoLieuDamLienTuc (dòng thứ 1) nằm ngoài giới hạn"},
        HostileCase{"BeamBarDiameter", "UPDATE BVDam_SoLieuThep SET DK = 101",
                    "của cột DK trong bảng BVDam_SoLieuThep (dòng thứ 1) nằm ngoài giới hạn"},
        HostileCase{"BeamDesignDiameter", "UPDATE BVDam_ThietKeDam SET DKGiaCuong = 200",
                    "Giá trị \"200\" của cột DKGiaCuong trong bảng BVDam_ThietKeDam (dòng thứ 1) nằm ngoài giới hạn"},
        HostileCase{"BeamTextHeight", "UPDATE BVDam_ThongSoVe SET CaoChu = 70000",
                    "Giá trị \"70000\" của cột CaoChu trong bảng BVDam_ThongSoVe (dòng thứ 1) nằm ngoài giới hạn"},
        // Two entries of one name (names are looked up without regard to case) or of one beam key.
        HostileCase{"TwoFootingTypesOfOneName",
                    "INSERT INTO BangMongDon_Coc (Ten, KieuMongDon) VALUES ('Móng M9', 1), ('Móng M9', 0)",
                    "Bảng BangMongDon_Coc có hai loại móng cùng tên \"Móng M9\""},
        HostileCase{"TwoStripFootingsOfOneName", "INSERT INTO BangMongBang (Ten) VALUES ('MB9'), ('MB9')",
                    "Bảng BangMongBang có hai móng băng cùng tên \"MB9\""},
        HostileCase{"TwoPilesOfOneName", "INSERT INTO BangCoc (Ten) VALUES ('Cọc 9'), ('cọc 9')",
                    "Bảng BangCoc có hai cọc cùng tên \"Cọc 9\""},
        HostileCase{"TwoBeamsOfOneKey",
                    "INSERT INTO BVDam_SoLieuDamLienTuc SELECT * FROM BVDam_SoLieuDamLienTuc "
                    "WHERE rowid = (SELECT MAX(rowid) FROM BVDam_SoLieuDamLienTuc)",
                    "Bảng BVDam_SoLieuDamLienTuc có hai dầm cùng khóa (IDTang "}),
    [](const auto& info) { return std::string(info.param.name); });

#undef KP_ROWS

// A number stored as a text with a decimal comma is read as the number it shows.
TEST_F(ProjectReader, DecimalCommaReadsAsDecimalPoint) {
    const std::string db = savedSample();
    // A read of the unaltered file serves as the reference, so the test needs no knowledge of the
    // sample's coordinates.
    ProjectTables before;
    ASSERT_TRUE(DocCongTrinh(before, db, false, settings()));
    sql(db, "UPDATE Joints SET GLOBAL_X = '2,5' WHERE ID = (SELECT ID FROM Joints ORDER BY ID LIMIT 1 OFFSET 2)");
    ProjectTables p;
    ASSERT_TRUE(DocCongTrinh(p, db, false, settings()));
    EXPECT_TRUE(m_rec.messages().empty()) << m_rec.messages().front().text;
    // The loop below walks both lists with one index, so their lengths must agree first.
    ASSERT_EQ(p.model.MangNut.size(), before.model.MangNut.size());
    int changed = 0;
    for (std::size_t k = 0; k < p.model.MangNut.size(); ++k) {
        // Exact comparison of doubles is right here: both values come from the same stored number
        // by the same read, so an untouched node gives equal bits.
        if (p.model.MangNut[k].x == before.model.MangNut[k].x) continue;
        EXPECT_DOUBLE_EQ(p.model.MangNut[k].x, 2.5);
        ++changed;
    }
    // Exactly one node may differ. Zero would mean that the text was ignored, more that other rows
    // were affected.
    EXPECT_EQ(changed, 1);
}

// Stored files mean 0 by a blank number, as by a Null.
TEST_F(ProjectReader, BlankNumbersReadAsZero) {
    const std::string db = savedSample();
    // Covers both kinds of blank, the empty text and a single space, and sets them in every row so
    // that the loops below can check all entries.
    sql(db, "UPDATE Joints SET GLOBAL_Z = ''; UPDATE Frames SET ANPHA = ' '");
    ProjectTables p;
    ASSERT_TRUE(DocCongTrinh(p, db, false, settings()));
    EXPECT_TRUE(m_rec.messages().empty()) << m_rec.messages().front().text;
    // Without nodes the loop would check nothing and the test would pass without proof.
    ASSERT_FALSE(p.model.MangNut.empty());
    for (const auto& n : p.model.MangNut) {
        EXPECT_EQ(n.z, 0.0);
    }
    for (const auto& t : p.model.MangThanh) {
        EXPECT_EQ(t.beta, 0.0);
    }
}

// Working databases that fail to read, each made here; every one ends the read with exactly one message that
// names the failure in words, and the open project stays as it was.
struct BrokenDb {
    const char* name;
    // Spoils the saved file in place. A connection that has to stay open during the read is put
    // into held, which the test owns; the others close when the function returns. Being a plain
    // function pointer, it takes only lambdas without captures.
    void (*make)(const std::string& db, std::vector<std::unique_ptr<db::Connection>>& held);
    const char* text;    // part of the one message
    bool namesTheFile;   // the message carries the working database's path
};

void overwrite(const std::string& file, const std::string& bytes) {
    // Mode "wb" empties the file first, so none of the saved database is left behind even when
    // bytes is empty or shorter.
    std::FILE* f = std::fopen(file.c_str(), "wb");
    // Leaves just this function on failure, not the calling test, which goes on with the file
    // unchanged; gtest allows ASSERT only in functions returning void.
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

class BrokenWorkingDb : public ProjectReader, public ::testing::WithParamInterface<BrokenDb> {};

TEST_P(BrokenWorkingDb, GivesOneMessageNamingTheFailure) {
    const std::string db = savedSample();
    // Lives until the end of the test, so the lock taken in the Locked case is still held while
    // DocCongTrinh runs.
    std::vector<std::unique_ptr<db::Connection>> held;
    GetParam().make(db, held);
    ProjectTables previous = test::mauCongTrinh();
    previous.CongTrinh.TenCT = "Công trình đang mở";
    const ProjectTables before = previous;
    Recorder rec;
    ReaderSettings s = settings();
    s.hooks = &rec;
    ui::RecordingProgress progress;
    s.progress = &progress;
    EXPECT_FALSE(DocCongTrinh(previous, db, false, s));
    test::expectSameProject(before, previous);
    EXPECT_TRUE(rec.calls.empty());
    // Exactly one: a failure reported by both the database layer and the reader would give the
    // user two messages.
    ASSERT_EQ(m_rec.messages().size(), 1u);
    const std::string& text = m_rec.messages().front().text;
    EXPECT_NE(text.find(GetParam().text), std::string::npos) << text;
    // EmptyFile is the case without a path in its text: SQLite opens a file of zero bytes as a
    // database without tables, so the read fails at the missing project table and not at the file
    // itself.
    if (GetParam().namesTheFile) {
        EXPECT_NE(text.find(db), std::string::npos) << text;
    }
    // A progress window that was opened is closed again.
    if (!progress.events().empty()) {
        EXPECT_EQ(progress.events().back().kind, ui::ProgressEvent::Kind::End);
    }
}

// The cases fail at different depths: the file is no database, has no tables, has lost pages, is
// locked, has a table without the expected column, or has one bad value. The texts checked differ
// accordingly, so a general "cannot read" message would not pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenWorkingDb,
    ::testing::Values(
        BrokenDb{"NotADatabase", [](const std::string& db, auto&) { overwrite(db, std::string(4096, 'x')); },
                 "tệp không phải là cơ sở dữ liệu", true},
        BrokenDb{"EmptyFile", [](const std::string& db, auto&) { overwrite(db, ""); },
                 "Không tồn tại bảng thông tin công trình", false},
        BrokenDb{"Truncated",
                 [](const std::string& db, auto&) {
                     // A third of the file still begins with the database header, so it is
                     // recognised as a database but lacks pages that the header counts. This leads
                     // to another message than the 4096 bytes of 'x'.
                     std::filesystem::resize_file(db, std::filesystem::file_size(db) / 3);
                 },
                 "tệp bị hỏng", true},
        BrokenDb{"Locked",
                 [](const std::string& db, auto& held) {
                     held.push_back(db::Connection::open(db));
                     // The transaction is never committed. It blocks the reader's connection until
                     // held is destroyed, which closes the connection and discards the update.
                     held.back()->execute("BEGIN EXCLUSIVE");
                     held.back()->execute("UPDATE ProjInfors SET TenCT = 'x'");
                 },
                 "tệp đang được một chương trình khác dùng", true},
        BrokenDb{"JointsOfTheWrongShape",
                 [](const std::string& db, auto&) {
                     auto c = db::Connection::open(db);
                     // The table exists, so a check for missing tables passes and the failure
                     // comes from the column ID not being there.
                     c->execute("DROP TABLE Joints; CREATE TABLE Joints (x INTEGER); INSERT INTO Joints VALUES (1)");
                 },
                 "thiếu cột ID", true},
        BrokenDb{"NodeNameNotANumber",
                 [](const std::string& db, auto&) {
                     auto c = db::Connection::open(db);
                     // The same damage as BadNodeName above, where any message will do; here it
                     // must be a single one that quotes the bad value.
                     c->execute("UPDATE Joints SET JOINT = 'abc' WHERE ID = 3");
                 },
                 "abc", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectReader, AMissingFileReadsNothing) {
    ProjectTables p = test::mauCongTrinh();
    EXPECT_FALSE(DocCongTrinh(p, path("none_cache_mem"), false, settings()));
    // Counts this exact text, so a second report of the same missing file would fail the test.
    EXPECT_EQ(m_rec.count("File không tồn tại !"), 1);
    test::expectSameProject(test::mauCongTrinh(), p);
}

} // namespace
} // namespace kp

namespace kp {
namespace {

// A working database of version 40 built table by table: the older layout's columns only, no slab
// sections, no foundation, group or detailing tables.
void makeVersion40(db::Connection& c) {
    // The order of these columns matters: the row below is inserted without a column list, so a
    // column added here needs its value at the same place there.
    c.execute(
        "CREATE TABLE ProjInfors (PhienBan DOUBLE, TenCT TEXT, DDXD TEXT, ChuDT TEXT, NguoiTinh TEXT, "
        "NguoiKiem TEXT, TepVESK TEXT, TepNoiluc TEXT, Tepsolieu TEXT, CTTinh TEXT, DVGocDai TEXT, DVGocLuc TEXT, "
        "DVMoiDai TEXT, DVMoiLuc TEXT, HienThi SMALLINT, KieuBaiToan TEXT, TTDH TEXT, CaoChu DOUBLE, "
        "FontName TEXT, SoToHop SMALLINT, SoKieuTK SMALLINT, SoTHTai SMALLINT, SoThanh SMALLINT, SoTam SMALLINT, "
        "Flgcokqtk_dam BOOLEAN, Flgcokqtk_cot BOOLEAN, FlgCoSLTK BOOLEAN, FlgDaganTK BOOLEAN, "
        "FlgDaChayTK BOOLEAN, FlgCoSLCK BOOLEAN, FlgDaGanSLCK BOOLEAN, FlgCoSLTH BOOLEAN, FlgDaChayTH BOOLEAN, "
        "FlgCoBCTH BOOLEAN, FlgDaBoTriThep BOOLEAN, TCTKDam TEXT, TCTKCot TEXT, TCTKSan TEXT, TCTKThep TEXT, "
        "TCToHop TEXT, FlgSolieutohop BOOLEAN, TrucKTtheoGridline BYTE, PPTinh BOOLEAN, THTaiNow BYTE)");
    // Two of these values are not expected to survive the read: KieuBaiToan 'KG' becomes "P"
    // because the nodes are flat, and CaoChu 0.3 becomes 0.25. SoThanh 2 matches the two rows put
    // into Frames.
    c.execute("INSERT INTO ProjInfors VALUES (40,'Nhà cũ','','','','','None','None','None','ZRM','M','TON','M','TON',0,"
              "'KG','',0.3,'Arial',1,1,1,2,1,0,0,0,0,0,0,0,-1,0,0,0,'TCVN 5574-91','TCVN 5574-91','','','TCVN 2737-95',"
              "-1,0,0,0)");
    c.execute("CREATE TABLE VatLieuZRM (STT INTEGER PRIMARY KEY, Tenvatlieu TEXT, Kieuthietke BYTE, Loaivatlieu TEXT, "
              "E DOUBLE, HSPoatXong DOUBLE, KLRieng DOUBLE, TLRieng DOUBLE, HSGianno DOUBLE, Rn SINGLE, Rk SINGLE, "
              "Anpha SINGLE)");
    c.execute("INSERT INTO VatLieuZRM (Tenvatlieu,Kieuthietke,Loaivatlieu,E) VALUES ('BTB200',0,'Bê tông',2400000)");
    c.execute("CREATE TABLE BangSLTK (STT INTEGER PRIMARY KEY, Tentk TEXT, Kieutk TEXT, Sntd INTEGER, dktd DOUBLE, "
              "BV DOUBLE, KCTT DOUBLE, Giatri DOUBLE, Phimax DOUBLE, Phimin DOUBLE, HSDKLV DOUBLE, Muymin DOUBLE, "
              "KieuLK TEXT, Tdai TEXT, Tdoc TEXT)");
    c.execute("INSERT INTO BangSLTK (Tentk,Kieutk,Sntd) VALUES ('DAM1','DAM',2), ('COT1','COT',2)");
    c.execute("CREATE TABLE GridLines (STT INTEGER PRIMARY KEY, GridDir TEXT, Tentruc TEXT, GridCoord DOUBLE, "
              "KieuTruc TEXT, KhoangCach DOUBLE, Visible BOOLEAN, Vitri TEXT)");
    // The Z line has Null in KieuTruc and Vitri, so the read also has to cope with Null in text
    // columns.
    c.execute("INSERT INTO GridLines (GridDir,Tentruc,GridCoord,KieuTruc,KhoangCach,Visible,Vitri) "
              "VALUES ('X','1',0,'Trục chính',6,-1,'Dưới'), ('Z','Tầng 1',3.2,NULL,3.2,-1,NULL)");
    c.execute("CREATE TABLE Joints (ID SMALLINT, JOINT TEXT, GLOBAL_X SINGLE, GLOBAL_Y SINGLE, GLOBAL_Z SINGLE)");
    // All three nodes have GLOBAL_Y 0, which makes the model a plane one. The names 10 to 12
    // differ from the ids 1 to 3, so mixing the two up would leave the members and the support
    // without their nodes.
    c.execute("INSERT INTO Joints VALUES (1,'10',0,0,0), (2,'11',0,0,3.2), (3,'12',6,0,3.2)");
    c.execute("CREATE TABLE DieuKienBien (JOINT TEXT, Kieu BYTE, LKCung TEXT, Fx DOUBLE, Fy DOUBLE, Fz DOUBLE, "
              "Mx DOUBLE, My DOUBLE, Mz DOUBLE)");
    c.execute("INSERT INTO DieuKienBien (JOINT,Kieu,LKCung) VALUES ('10',1,'111111')");
    c.execute("CREATE TABLE Frames (ID INTEGER, FRAME TEXT, Tenpt TEXT, JOINT_I TEXT, JOINT_J TEXT, xm DOUBLE, "
              "ym DOUBLE, zm DOUBLE, SECTION TEXT, ANPHA DOUBLE, PARALLEL SMALLINT, SoMCBaoCao BYTE)");
    // A vertical member from node 10 to node 11; its stored middle is 3.2 / 2 = 1.6. PARALLEL 3
    // makes it a column, and so the source of group "C7".
    c.execute("INSERT INTO Frames VALUES (7,'7','C1','10','11',0,0,1.6,'C30x30',0,3,2)");
    // A member along X at height 3.2, the source of group "D9" with CaoDo "3.2". Its section is
    // Null, which must not make the read fail.
    c.execute("INSERT INTO Frames VALUES (9,'9','D1','11','12',3,0,3.2,NULL,0,1,3)");
    c.execute("CREATE TABLE BangTietDienZRM (STT INTEGER PRIMARY KEY, TenTietDien TEXT, LoaiTietDien BYTE, "
              "LoaiVatLieu TEXT, KieuThietKe TEXT, Chieurong DOUBLE, Chieucao DOUBLE)");
    // The only section stored is not a tie-beam one, so a tie-beam section found after the read
    // must have been added by the reader.
    c.execute("INSERT INTO BangTietDienZRM (TenTietDien,LoaiTietDien,LoaiVatLieu,KieuThietKe,Chieurong,Chieucao) "
              "VALUES ('C30x30',0,'BTB200','COT1',0.3,0.3)");
    c.execute("CREATE TABLE BangLoadCases (ID INTEGER PRIMARY KEY, TenTHTai TEXT, KieuTaiTrong TEXT, HSCB1 DOUBLE, "
              "HSCB2 DOUBLE, HSDB1 SINGLE, HSDB2 DOUBLE, HSTLBT DOUBLE, MaxTTPB SINGLE, MaxTTTT SINGLE)");
    c.execute("INSERT INTO BangLoadCases (TenTHTai,KieuTaiTrong,HSTLBT) VALUES ('TT','TT',1.1)");
}

TEST_F(ProjectReader, Version40BuiltFromItsOwnTablesOpensWithTheOlderConversions) {
    const std::string file = path("old40_cache_mem");
    {
        // Create mode, as the file does not exist yet. The block closes the connection before the
        // read.
        auto c = db::Connection::open(file, db::OpenMode::Create);
        makeVersion40(*c);
    }
    Recorder rec;
    ReaderSettings s = settings();
    s.naming = &rec;
    s.hooks = &rec;
    ProjectTables p;
    ASSERT_TRUE(DocCongTrinh(p, file, false, s));
    EXPECT_TRUE(m_rec.messages().empty()) << m_rec.messages().front().text;
    EXPECT_DOUBLE_EQ(p.CongTrinh.PhienBan, 40);
    EXPECT_TRUE(p.CongTrinhThayDoi);         // to be rewritten in the current layout
    EXPECT_EQ(p.CongTrinh.KieuBaiToan, "P"); // all nodes in the plane y = 0
    // Not the 0.3 stored in the file; the current-layout test expects the same 0.25.
    EXPECT_DOUBLE_EQ(p.CongTrinh.CaoChu, 0.25);
    EXPECT_EQ(p.model.MangThanh.size(), 2u);
    EXPECT_EQ(p.model.DemThanh, 2);
    EXPECT_TRUE(p.model.DsTietDienSan.empty());
    // A tie-beam section comes from the system database.
    EXPECT_TRUE(std::any_of(p.model.DsTietDien.begin(), p.model.DsTietDien.end(),
                            [](const TTietDien& t) { return t.GiangMong; }));
    // Foundation types of the system database, no placements, no soil.
    ASSERT_FALSE(p.foundations.DsMongDon_Coc.empty());
    EXPECT_EQ(p.foundations.DsMongDon_Coc[0].Ten, "MD1");
    EXPECT_TRUE(p.foundations.DsMangMongDon_Coc.empty());
    // Named by the naming code, then one basic group per beam and per column.
    ASSERT_EQ(rec.calls.size(), 4u);
    // The four calls are this one and the three view calls. Naming has to come first because the
    // basic groups are made from the names it gives.
    EXPECT_EQ(rec.calls[0], "DanhTenTuDong 0 all");
    ASSERT_EQ(p.groups.DsNhomDam.size(), 1u);
    EXPECT_EQ(p.groups.DsNhomDam[0].Ten, "D9");
    // The elevation is kept as text, so it is compared as a string and must carry no trailing
    // zeros.
    EXPECT_EQ(p.groups.DsNhomDam[0].CaoDo, "3.2");
    ASSERT_EQ(p.groups.DsNhomCot.size(), 1u);
    EXPECT_EQ(p.groups.DsNhomCot[0].Ten, "C7");
    EXPECT_TRUE(p.DuLieuDamLT.empty());
    EXPECT_FALSE(p.CongTrinh.Flag.DaCoSLVeDam);
}

} // namespace
} // namespace kp

namespace kp {
namespace {

// Hostile projects made in the test: a huge project name, 100,000 load cases, an endless combination text,
// infinite or out-of-range numbers in the project information. Each is refused with one message that names
// what failed and quotes at most the first 200 characters of the value; the open project stays as it was.
TEST_F(ProjectReader, OutsizedOrImpossibleValuesAreRefusedAndThePreviousProjectStays) {
    // hex() writes two digits for each byte, so zeroblob(50000) gives a text of 100,000 zeros, and
    // the 3000 bytes of LongGroupOfAMember give 6000 characters, above the limit of 4096. The load
    // case text stops at "có 100" because rows already in the sample may add to the 100,000.
    // CountBeyondInt must be refused before any conversion, as 1e300 does not fit an int.
    struct {
        const char* name;
        const char* sql;
        const char* says;
    } cases[] = {
        {"LongProjectName", "UPDATE ProjInfors SET TenCT = hex(zeroblob(50000))",
         "Giá trị ở cột TenCT của bảng ProjInfors \"000"},
        // Megabytes are never loaded: the database refuses the value before memory is taken for it.
        {"HugeProjectName", "UPDATE ProjInfors SET TenCT = hex(zeroblob(5000000))",
         "FROM ProjInfors\" dài hơn 263168 byte cho phép"},
        {"HundredThousandLoadCases",
         "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 100000) "
         "INSERT INTO BangLoadCases (TenTHTai, KieuTaiTrong) SELECT 'X' || k, 'TT' FROM n",
         "Bảng BangLoadCases có 100"},
        {"LongCombination", "UPDATE BangSLTHop SET ThanhPhan = hex(zeroblob(40000))",
         "cột ThanhPhan trong bảng BangSLTHop (dòng thứ 1)"},
        {"InfiniteTextHeight", "UPDATE ProjInfors SET CaoChu = -1e999", "không phải là số hữu hạn"},
        {"CountBeyondInt", "UPDATE ProjInfors SET SoThanh = 1e300", "nằm ngoài khoảng 0 đến 2147483647"},
        {"LongSectionName", "UPDATE BangTietDienZRM SET TenTietDien = hex(zeroblob(2100))",
         "Giá trị của cột TenTietDien trong bảng BangTietDienZRM (dòng thứ 1) \"0000"},
        {"LongGroupOfAMember", "UPDATE Frames SET NhomDam = hex(zeroblob(3000)) WHERE ID = 2",
         "vượt giới hạn 4096 ký tự"},
        // A long text where a number belongs is quoted by its first 200 characters only.
        {"LongTextForANumber",
         "UPDATE Joints SET GLOBAL_X = 'x' || hex(zeroblob(50000)) "
         "WHERE ID = (SELECT ID FROM Joints ORDER BY ID LIMIT 1)",
         "0000…\" của cột GLOBAL_X trong bảng Joints (dòng thứ 1) không phải là số"},
        // A text of megabytes in a column without a limit of its own is never loaded.
        {"HugeMemberSection", "UPDATE Frames SET SECTION = hex(zeroblob(1000000)) WHERE ID = 2", "FROM Frames ORDER BY ID\" dài hơn"},
    };
    for (const auto& c : cases) {
        // Each case gets a file of its own, so the damage of one does not carry over to the next.
        const std::string db = savedSample(std::string(c.name) + "_cache_mem");
        if (std::string(c.name) == "LongCombination") {
            // Gives the UPDATE of this case a row to work on; an UPDATE on an empty table changes
            // nothing and the read would then succeed.
            sql(db, "INSERT INTO BangSLTHop (Tenth, ThanhPhan) VALUES ('TH1', '1.00 [TT]')");
        }
        sql(db, c.sql);
        ProjectTables previous = test::mauCongTrinh();
        previous.CongTrinh.TenCT = "Công trình đang mở";
        const ProjectTables before = previous;
        // All cases run in one test with one recorder, so it is emptied each time for the count of
        // one to hold.
        m_rec.clear();
        EXPECT_FALSE(DocCongTrinh(previous, db, false, settings())) << c.name;
        test::expectSameProject(before, previous);
        // A failure here ends the whole test, so the cases after it are not run.
        ASSERT_EQ(m_rec.messages().size(), 1u) << c.name;
        const std::string& text = m_rec.messages().front().text;
        EXPECT_NE(text.find(c.says), std::string::npos) << c.name << ": " << text;
        // Guards the shortening of quoted values: a text of 100,000 characters quoted in full
        // would break the limit at once. size() counts bytes, and accented letters take two or
        // three each, so the bound leaves room for them.
        EXPECT_LT(text.size(), 1000u) << c.name;
    }
}

struct ParallelCase {
    const char* name;
    double dx, dy, dz; // end node relative to the start node, project length unit
    double HSmm;       // millimetres per project length unit
    // Expected result: 1 along X, 2 along Y, 3 vertical, 0 inclined.
    int Parallel;
};

// Needs no database, since the function under test works on a Model built in memory.
class MemberDirection : public ::testing::TestWithParam<ParallelCase> {};

TEST_P(MemberDirection, ClassifiesByTheEndsWithinTenMillimetres) {
    const ParallelCase& c = GetParam();
    Model m;
    // The start node is at (1, 2, 3) and not at the origin, so a result taken from the coordinates
    // of one end instead of their difference would come out wrong.
    m.MangNut = {test::nut(1, 1, 2, 3), test::nut(2, 1 + c.dx, 2 + c.dy, 3 + c.dz)};
    TGraphLine t;
    t.StartPoint = 1;
    t.StopPoint = 2;
    // 9 is none of the expected results, so the inclined cases, which expect 0, also prove that
    // the field was written.
    t.Parallel = 9;
    m.MangThanh = {t};
    GanParallelVaTinhTrungDiem(m, -1, c.HSmm);
    EXPECT_EQ(m.MangThanh[0].Parallel, c.Parallel);
    // For Vertical this is 3 + 3.5 / 2 = 4.75, the middle between the ends and not half the
    // length.
    EXPECT_DOUBLE_EQ(m.MangThanh[0].zm, 3 + c.dz / 2);
}

// The sideways offset is measured as one distance in millimetres, not per axis. 0.006 and 0.007 at
// 1000 mm per unit are 6 and 7 mm, about 9.2 mm together, so the member counts as vertical; 9 and
// 9 give 12.7 mm and it is inclined. MillimetreModel has an offset of 9 with a factor of 1, so 9
// mm still counts as along Y; with a factor of 1000 the same 9 would be 9 metres.
INSTANTIATE_TEST_SUITE_P(Cases, MemberDirection,
                         ::testing::Values(ParallelCase{"AlongX", 6, 0, 0, 1000, 1},
                                           ParallelCase{"AlongY", 0, -5, 0, 1000, 2},
                                           ParallelCase{"Vertical", 0, 0, 3.5, 1000, 3},
                                           ParallelCase{"VerticalWithin10mm", 0.006, 0.007, 3.5, 1000, 3},
                                           // 9 mm in X and in Y is 12.7 mm across: the analysis leans it.
                                           ParallelCase{"NineAndNineIsInclined", 0.009, 0.009, 3.5, 1000, 0},
                                           ParallelCase{"Beyond10mmIsInclined", 0.011, 0, 3.5, 1000, 0},
                                           ParallelCase{"MillimetreModel", 9, 6000, 0, 1, 2},
                                           ParallelCase{"Inclined", 3, 4, 0, 1000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kp
