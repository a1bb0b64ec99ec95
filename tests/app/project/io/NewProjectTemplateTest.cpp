// A new project started from the settings of an existing project file: the file's version, load cases,
// combinations, wind zone and libraries, its lengths and concrete names brought to the new project.

#include "app/project/io/NewProject.h"
#include "app/project/io/ProjectWriter.h"
#include "shared/materials/ConcreteNames.h"
#include "archive/Norvikcsdl.h"
#include "shared/Version.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"

#include "SampleProject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kp {
namespace {

namespace fs = std::filesystem;

// Fixture for the tests below: tepMau writes a project into a database, changes it by SQL if asked
// and packs it as Mau.tzk, and docMau reads that file into a fresh project. Both work under m_dir,
// where the "work" subdirectory is the one handed to the reader.
class NewProjectTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the directory, so tests run side by side do not share files.
        // It is cleared first because a run that was cut short never reached TearDown.
        m_dir = fs::temp_directory_path() / ("kp_newtemplate_" + std::string(::testing::UnitTest::GetInstance()
                                                                                   ->current_test_info()
                                                                                   ->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "work");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Writes `p` as a project file; `sua` then changes its database before it is archived.
    std::string tepMau(ProjectTables p, const std::vector<std::string>& sua = {}) {
        // The writer gets a copy of the template database to fill, so the template itself stays as
        // it was for the other tests.
        const fs::path db = m_dir / "mau.mdb";
        fs::copy_file(test::templateFile(), db, fs::copy_options::overwrite_existing);
        // A notifier of its own keeps messages of this preparation out of the member `notifier`,
        // which belongs to the reading in docMau.
        ui::RecordingNotifier quiet;
        ui::ScopedNotifier scope(quiet);
        EXPECT_TRUE(GhiCongTrinh(p, db.string(), WriterSettings{nullptr, test::templateFile()}));
        if (!sua.empty()) {
            // The SQL runs after the project is written, so it can drop or add to tables that
            // GhiCongTrinh has filled. The connection's scope ends before the database is packed.
            auto c = db::Connection::open(db.string());
            for (const std::string& sql : sua) c->execute(sql);
        }
        const fs::path tzk = m_dir / "Mau.tzk";
        EXPECT_TRUE(norvikcsdl::GhiVaProtectFile(db.string(), tzk.string()));
        // Only the packed file is left, so the reading cannot pick up the plain database by
        // accident.
        fs::remove(db);
        return tzk.string();
    }
    // The template path into a fresh project of code `code`, centimetres.
    bool docMau(ProjectTables& moi, const std::string& tzk, std::string& loi, const char* code = "TCVN 356-2005") {
        // The code and the units are set before the reading, since the concrete names taken from
        // the file depend on the new project's code.
        moi.CongTrinh.TCTK.Dam = code;
        moi.CongTrinh.DVMoiLuc = "Ton";
        moi.CongTrinh.DVMoiDai = "Cm";
        DatPhienBanCongTrinhMoi(moi);
        ui::ScopedNotifier scope(notifier);
        return DocThuVienTepMauCongTrinhMoi(moi, test::heThongFile(), tzk, (m_dir / "work").string(), loi);
    }
    // True when the reading has left no working copy behind; tests check it after success and
    // after refusal alike.
    bool workEmpty() const { return fs::is_empty(m_dir / "work"); }

    ui::RecordingNotifier notifier;
    fs::path m_dir;
};

TEST_F(NewProjectTemplate, TakesTheFilesLibrariesCasesCombinationsAndLastWindZone) {
    ProjectTables mau = test::mauCongTrinh();
    // The row is added behind the zone the project itself saved, so finding Đà Nẵng below shows
    // that the last row wins.
    const std::string tzk =
        tepMau(mau, {"INSERT INTO VungGio (VungAL, Tinh, KhuVuc, HesoVT) VALUES ('III.B', 'Đà Nẵng', 'Ngoại thành', 1.1)"});
    ProjectTables moi;
    // Nine cases are put in beforehand; the size compared below would differ if the reader added
    // to the list instead of replacing it.
    moi.model.DsTruongHopTai.resize(9); // nothing of another project stays
    std::string loi;
    ASSERT_TRUE(docMau(moi, tzk, loi)) << loi;
    EXPECT_TRUE(workEmpty());
    EXPECT_EQ(moi.CongTrinh.PhienBan, mau.CongTrinh.PhienBan);
    ASSERT_EQ(moi.model.DsTruongHopTai.size(), mau.model.DsTruongHopTai.size());
    EXPECT_EQ(moi.model.DsTruongHopTai[0].Tentai, mau.model.DsTruongHopTai[0].Tentai);
    EXPECT_EQ(moi.CongTrinh.SoTHTai, static_cast<int>(mau.model.DsTruongHopTai.size()));
    EXPECT_EQ(moi.model.DsToHop.size(), mau.model.DsToHop.size());
    EXPECT_EQ(moi.CongTrinh.SoToHop, static_cast<int>(mau.model.DsToHop.size()));
    EXPECT_FALSE(moi.Beside.CoSoLieuToHop);
    EXPECT_EQ(moi.model.VungGioCT.Tinh, "Đà Nẵng");
    EXPECT_EQ(moi.model.VungGioCT.KhuVuc, "Ngoại thành");
    ASSERT_EQ(moi.model.DsTietDien.size(), 3u);
    EXPECT_TRUE(moi.model.DsTietDien[2].GiangMong);
    EXPECT_EQ(moi.foundations.DsMongDon_Coc.size(), mau.foundations.DsMongDon_Coc.size());
    EXPECT_FALSE(moi.model.DsThuVienTaiSan.empty());
    EXPECT_FALSE(moi.model.DsThuVienTaiTuong.empty());
    // Metres in the file, centimetres in the new project once the libraries are converted.
    DoiDonViThuVien(moi);
    // Reading leaves the lengths in the file's metres and DoiDonViThuVien converts them as a
    // separate step: 0.22 m becomes 22 cm.
    EXPECT_DOUBLE_EQ(moi.model.DsTietDien[1].Chieurong, 22);
}

TEST_F(NewProjectTemplate, AFileWithoutVersionIsOfVersionFourWithoutFootingsAndTieBeams) {
    ProjectTables mau = test::mauCongTrinh();
    // The replacement table has no version column but keeps the length unit. The footing and
    // section tables are not touched, so what is absent below follows from the version assumed,
    // not from the file's contents.
    const std::string tzk = tepMau(mau, {"DROP TABLE ProjInfors", "CREATE TABLE ProjInfors (TenCT TEXT, DVMoiDai TEXT)",
                                         "INSERT INTO ProjInfors VALUES ('A', 'm')"});
    ProjectTables moi;
    std::string loi;
    ASSERT_TRUE(docMau(moi, tzk, loi)) << loi;
    EXPECT_DOUBLE_EQ(moi.CongTrinh.PhienBan, 4.0);
    EXPECT_TRUE(moi.foundations.DsMongDon_Coc.empty());
    EXPECT_TRUE(moi.foundations.DsCoc.empty());
    ASSERT_EQ(moi.model.DsTietDien.size(), 3u);
    // The first test reads this same third section with GiangMong set; here the section is kept
    // and only the flag is lost.
    EXPECT_FALSE(moi.model.DsTietDien[2].GiangMong); // six columns only
}

TEST_F(NewProjectTemplate, AFileWithoutMaterialsIsRefusedAndItsCopyRemoved) {
    // The rest of the file stays valid, so the refusal can come only from the dropped materials
    // table.
    const std::string tzk = tepMau(test::mauCongTrinh(), {"DROP TABLE VatlieuZRM"});
    ProjectTables moi;
    std::string loi;
    EXPECT_FALSE(docMau(moi, tzk, loi));
    EXPECT_EQ(loi, "Không tồn tại bảng số liệu vật liệu\rVui lòng kiểm tra lại");
    EXPECT_TRUE(workEmpty());
}

TEST_F(NewProjectTemplate, AMissingSystemDatabaseIsNamed) {
    const std::string tzk = tepMau(test::mauCongTrinh());
    ProjectTables moi;
    moi.CongTrinh.PhienBan = kp::PhienBan;
    std::string loi;
    // Called directly because docMau passes the real system database. none.mdb is never created,
    // while the project file is a good one.
    EXPECT_FALSE(DocThuVienTepMauCongTrinhMoi(moi, (m_dir / "none.mdb").string(), tzk, (m_dir / "work").string(), loi));
    EXPECT_EQ(loi, "Không tồn tại tệp hệ thống, vui lòng kiểm tra lại");
}

TEST_F(NewProjectTemplate, ASystemFileThatIsNotADatabaseIsNamedInTheOneMessage) {
    const std::string tzk = tepMau(test::mauCongTrinh());
    const std::string tep = (m_dir / "junk.mdb").string();
    {
        // The inner block closes the stream, so all 4096 bytes are on disk before the reader opens
        // the file. The file exists, which takes a different message from the missing one above.
        std::ofstream junk(tep, std::ios::binary);
        junk << std::string(4096, 'x');
    }
    ProjectTables moi;
    moi.CongTrinh.PhienBan = kp::PhienBan;
    std::string loi;
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scope(rec);
    EXPECT_FALSE(DocThuVienTepMauCongTrinhMoi(moi, tep, tzk, (m_dir / "work").string(), loi));
    EXPECT_TRUE(rec.messages().empty()); // the caller shows `loi`, and only it
    // The text joins the path, the database engine's own cause and the advice, parted by carriage
    // returns.
    EXPECT_EQ(loi, "Có lỗi khi mở tệp hệ thống: " + tep +
                       "\rfile is not a database\rVui lòng kiểm tra lại hoặc cài lại chương trình");
    EXPECT_TRUE(fs::is_empty(m_dir / "work"));
}

TEST_F(NewProjectTemplate, ConcreteNamesFollowTheNewProjectsCode) {
    ProjectTables mau = test::mauCongTrinh();
    mau.model.DsVatLieu[0].LoaiVatLieu = "B20";
    // The file mixes both ways of naming: one material by class (B20) and a copy of it by grade
    // (250).
    TVatLieu mac = mau.model.DsVatLieu[0];
    mac.TenVatLieu = "BT250";
    mac.LoaiVatLieu = "250";
    mau.model.DsVatLieu.push_back(mac);
    const std::string tzk = tepMau(mau);
    struct Case {
        const char* code;
        const char* first;
        const char* second;
    };
    // Under the first code B20 becomes 250 and 250 stays; under the second B20 stays and 250
    // becomes B20. Each pass therefore tests one conversion and one name left alone.
    for (const Case& k : {Case{"TCVN 5574-91", "250", "250"}, Case{"TCVN 356-2005", "B20", "B20"}}) {
        SCOPED_TRACE(k.code);
        ProjectTables moi;
        std::string loi;
        ASSERT_TRUE(docMau(moi, tzk, loi, k.code)) << loi;
        ASSERT_EQ(moi.model.DsVatLieu.size(), 2u);
        EXPECT_EQ(moi.model.DsVatLieu[0].LoaiVatLieu, k.first);
        EXPECT_EQ(moi.model.DsVatLieu[1].LoaiVatLieu, k.second);
    }
}

// Kind 1 turns a class into a grade (B12.5 to 150) and kind 2 a grade into a class (150 to B12.5).
// A name already of the wanted sort comes back unchanged, as B20 does under kind 3.
TEST(ConcreteNames, ClassesAndGradesByTheTable) {
    struct Case {
        int kind;
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{1, "B12.5", "150"}, Case{1, "B60", "600"}, Case{1, "250", "250"}, Case{2, "150", "B12.5"},
                          Case{2, "700", "B55"}, Case{2, "B20", "B20"}, Case{3, "B20", "B20"}}) {
        EXPECT_EQ(DoiMacCapDoBeTong(c.kind, c.in), c.out) << c.kind << " " << c.in;
    }
}

} // namespace
} // namespace kp
