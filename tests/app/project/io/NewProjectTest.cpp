/*
 * Checks the steps that fill a new project from the system database: version, defaults, libraries,
 * then conversion of the library lengths to the project's unit. The first test runs them in that
 * order for two design codes and compares the database byte for byte before and after. The second
 * gives the library step files that cannot be opened and checks the error text. The last runs the
 * conversion alone on libraries filled by hand, with no database read.
 */
#include "KpBuildPaths.h"
#include "app/project/io/NewProject.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/Version.h"

#include "../ProjectDbFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kp {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as stored, so two results are equal only if the files are. A file
// that cannot be opened gives an empty string.
std::string docTep(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class NewProjectSteps : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("kp_newproject_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // Each test works on its own copy, so even a step that wrote to it could not spoil the
        // database in the build directory.
        m_heThong = (m_dir / "HeThong.mdb").string();
        fs::copy_file(fs::path(KP_BINARY_DIR) / "Templates" / "HeThong.mdb", m_heThong);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
    std::string m_heThong;
};

// A design code and the concrete name that each library section must carry once read under it.
struct CodeCase {
    const char* code;
    const char* concrete;
};

TEST_F(NewProjectSteps, DefaultsPathReadsTheCodesLibrariesAndLeavesTheSystemDatabaseAlone) {
    // Taken once before the loop and compared after it, so neither code's pass may change the
    // file.
    const std::string before = docTep(m_heThong);
    for (const CodeCase& k : {CodeCase{"TCVN 5574-91", "BTB200"}, CodeCase{"TCVN 356-2005", "BTB20"}}) {
        SCOPED_TRACE(k.code);
        ProjectTables p;
        p.CongTrinh.TCTK.Dam = k.code;
        p.CongTrinh.DVMoiLuc = "Ton";
        p.CongTrinh.DVMoiDai = "m";
        DatPhienBanCongTrinhMoi(p);
        GanMacDinhCongTrinhMoi(p);
        std::string loi;
        ASSERT_TRUE(DocThuVienHeThongCongTrinhMoi(p, m_heThong, loi)) << loi;
        DoiDonViThuVien(p);

        EXPECT_EQ(p.CongTrinh.PhienBan, kp::PhienBan);
        ASSERT_EQ(p.model.DsTruongHopTai.size(), 6u);
        const char* ten[] = {"TINHTAI", "HOATTAI1", "GXDuong", "GXAm", "GYDuong", "GYAm"};
        const char* kieu[] = {"TT", "HT1", "GX+", "GX-", "GY+", "GY-"};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(p.model.DsTruongHopTai[i].Tentai, ten[i]);
            EXPECT_EQ(p.model.DsTruongHopTai[i].Kieutai, kieu[i]);
            // Only the first case, TINHTAI, has a factor of 1.1; the other five must be exactly 0.
            EXPECT_DOUBLE_EQ(p.model.DsTruongHopTai[i].HesoTLBT, i == 0 ? 1.1 : 0.0);
        }
        EXPECT_EQ(p.CongTrinh.SoTHTai, 6);
        ASSERT_EQ(p.model.DsToHop.size(), 1u);
        EXPECT_EQ(p.model.DsToHop[0].Tentohop, "THTD1");
        EXPECT_EQ(p.model.DsToHop[0].Thanhphan, "1.00 [TINHTAI]");
        EXPECT_TRUE(p.model.DsToHop[0].Chon);
        EXPECT_EQ(p.model.VungGioCT.Tinh, "Hà Nội");
        EXPECT_EQ(p.model.VungGioCT.KhuVuc, "Nội thành");
        EXPECT_EQ(p.model.VungGioCT.VungAL, "II.BA");
        EXPECT_DOUBLE_EQ(p.model.VungGioCT.HesoVT, 1.2);
        EXPECT_TRUE(p.Beside.CoTruongHopTai);
        // The flag stays false although the project already holds the default combination THTD1.
        EXPECT_FALSE(p.Beside.CoSoLieuToHop);

        EXPECT_FALSE(p.model.DsVatLieu.empty());
        EXPECT_FALSE(p.model.DsKieuThietKe.empty());
        EXPECT_FALSE(p.model.DsTietDienSan.empty());
        EXPECT_FALSE(p.model.DsThuVienTaiSan.empty());
        // Without this check an empty library would pass the loop below without testing a single
        // section.
        ASSERT_FALSE(p.model.DsTietDien.empty());
        for (const TTietDien& t : p.model.DsTietDien) EXPECT_EQ(t.LoaiVatLieu, k.concrete);
    }
    EXPECT_EQ(docTep(m_heThong), before);
}

TEST_F(NewProjectSteps, ASystemDatabaseThatCannotBeOpenedIsNamedInTheOneMessage) {
    // The fixture supplies each bad file with the cause expected for it, so one message pattern
    // serves them all.
    for (const test::UnopenableDatabase& c : test::unopenableDatabases(m_dir)) {
        SCOPED_TRACE(c.file);
        const std::string& tep = c.path;
        ProjectTables p;
        p.CongTrinh.TCTK.Dam = "TCVN 5574-91";
        DatPhienBanCongTrinhMoi(p);
        std::string loi;
        ui::RecordingNotifier rec;
        ui::ScopedNotifier scope(rec);
        EXPECT_FALSE(DocThuVienHeThongCongTrinhMoi(p, tep, loi));
        // The caller shows `loi`: nothing may have been shown before it.
        EXPECT_TRUE(rec.messages().empty());
        EXPECT_EQ(loi, "Có lỗi khi mở tệp hệ thống: " + tep + "\r" + c.cause +
                           "\rVui lòng kiểm tra lại hoặc cài lại chương trình");
    }
}

TEST_F(NewProjectSteps, LibraryLengthsFollowTheProjectUnitStepListsPartByPart) {
    ProjectTables p;
    p.CongTrinh.DVMoiLuc = "Ton";
    p.CongTrinh.DVMoiDai = "cm";
    TTietDien g;
    g.GiangMong = true;
    g.Chieurong = 0.3;
    // A list of two steps parted by "@": each part is multiplied by 100 on its own, giving
    // "30@50". Read as a single number, the text would lose its second step.
    g.Hbac = "0.3@0.5";
    g.BBac = "0.2";
    p.model.DsTietDien.push_back(g);
    TTietDienSan s;
    s.ChieuDay = 0.12;
    p.model.DsTietDienSan.push_back(s);
    DoiDonViThuVien(p);
    // Compared as text, so the converted numbers must be written without trailing zeros or
    // rounding residue.
    EXPECT_EQ(p.model.DsTietDien[0].Hbac, "30@50");
    EXPECT_EQ(p.model.DsTietDien[0].BBac, "20");
    EXPECT_DOUBLE_EQ(p.model.DsTietDien[0].Chieurong, 30);
    EXPECT_DOUBLE_EQ(p.model.DsTietDienSan[0].ChieuDay, 12);
}

} // namespace
} // namespace kp
