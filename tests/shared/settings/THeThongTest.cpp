/*
 * Checks how THeThong loads the program settings from a user's copy of the installed system
 * database and stores them back. SetUp builds an installation in a temporary folder with a
 * read-only database, and Read makes the writable copy in the user data folder. Tests that need
 * other contents first get that copy through userCopy(), change it by SQL and then call Read on a
 * new or reused object. What they check is the Success flag, which fields were filled or kept, and
 * the recorded messages.
 */
#include "KpBuildPaths.h"
#include "shared/settings/THeThong.h"

#include "shared/db/Connection.h"
#include "platform/settings/SettingsFile.h"
#include "platform/ui/RecordingNotifier.h"

#include "../db/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace kp;
namespace fs = std::filesystem;

#ifndef KP_HAVE_TEMPLATES
// The six settings tables, for builds without the template databases.
const char* kSettingsTables = R"(
CREATE TABLE ThietKe (TenTieuChuan TEXT(50), HSGiamCD DOUBLE, DTThepCotMax DOUBLE, DomanhGHK DOUBLE,
    DomanhGHN DOUBLE, SaisochonNuy DOUBLE);
INSERT INTO ThietKe VALUES ('TCVN 5574-91', 1, 6, 400, 120, 5), ('TCVN 356-2005', 1, 6, 400, 120, 5);
CREATE TABLE KichThuoc (TextHeight DOUBLE, ArrowSize DOUBLE, TextDistance DOUBLE, ExtLD1 DOUBLE, ExtLD2 DOUBLE,
    PointMode DOUBLE, GripColor DOUBLE, GripSize DOUBLE, TextVerJust DOUBLE, DecimalPre DOUBLE);
INSERT INTO KichThuoc VALUES (200, 100, 50, 100, 100, 0, 1, 5, 1, 0);
CREATE TABLE KieuChu (Loai TEXT(50), FontType TEXT(255), FontSize DOUBLE);
INSERT INTO KieuChu VALUES ('TenPT', 'Arial', 10), ('CauKien', 'Arial', 10), ('VatLieu', 'Arial', 10),
    ('ThietKe', 'Arial', 10), ('GhiChu', 'Arial', 9);
CREATE TABLE NguoiDung (TenCongTrinh TEXT(255), HangMuc TEXT(255), DVCQ TEXT(255), TenCongTy TEXT(255),
    KysuTK TEXT(255), NguoiTD TEXT(255));
INSERT INTO NguoiDung VALUES ('', '', '', '', '', '');
CREATE TABLE PathInfo (PathInput TEXT(255), PathOutput TEXT(255), PathDrawing TEXT(255), PathTemplate TEXT(255));
INSERT INTO PathInfo VALUES ('', '', '', '');
CREATE TABLE BatDiem (BatTheoNut BOOLEAN, BatTheoTrungDiem BOOLEAN, BatTheoGiaoDiem BOOLEAN, BatVuongGoc BOOLEAN);
INSERT INTO BatDiem VALUES (-1, 0, 0, 0);
)";
#endif

class THeThongTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the settings file into the temporary folder, so LastDirOpen is unset unless a
        // test writes it, and the settings of whoever runs the tests are neither read nor changed.
        settings::setConfigFolder(tmp.file("config"));
        where.AppPath = tmp.file("app");
        where.installedSystemDatabase = tmp.file("app/Templates/HeThong.mdb");
        where.userDataFolder = tmp.file("data");
        fs::create_directories(tmp.file("app/Templates"));
#ifdef KP_HAVE_TEMPLATES
        const fs::path built = fs::path(KP_BINARY_DIR) / "Templates" / "HeThong.mdb";
        ASSERT_TRUE(fs::exists(built)) << built;
        fs::copy_file(built, where.installedSystemDatabase);
#else
        {
            // The inner scope closes this connection before the file is made read-only below.
            auto c = db::Connection::open(where.installedSystemDatabase, db::OpenMode::Create);
            // Executes the script one statement at a time by cutting at each semicolon, and stops
            // when just blanks and line ends remain. A semicolon inside a text value would cut a
            // statement in two, so the script must not contain one.
            for (std::string sql = kSettingsTables; !sql.empty();) {
                const auto end = sql.find(';');
                if (end == std::string::npos) break;
                c->execute(sql.substr(0, end));
                sql.erase(0, end + 1);
                if (sql.find_first_not_of(" \n") == std::string::npos) break;
            }
        }
#endif
        // Read-only like an installed file, so the first test can tell that the user's copy gains
        // the write permission instead of inheriting this one.
        fs::permissions(where.installedSystemDatabase, fs::perms::owner_read | fs::perms::group_read,
                        fs::perm_options::replace);
    }

    // The user's copy, made by a first read; `change` runs on it before the read under test.
    std::unique_ptr<db::Connection> userCopy() {
        // Read is what creates the copy and fills in TepHeThong, so it has to run before the file
        // can be opened. Called as userCopy()->execute(...), the returned connection closes at the
        // end of that statement, before the Read under test.
        THeThong first;
        first.Read(where);
        return db::Connection::open(first.Files.TepHeThong);
    }

    TempFolder tmp;
    SystemPaths where;
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scope{rec};
};

TEST_F(THeThongTest, ReadsTheUsersCopyOfTheSystemDatabase) {
    THeThong ht;
    ht.Read(where);
    EXPECT_TRUE(ht.Success);
    EXPECT_EQ(ht.Files.TepHeThong, tmp.file("data/HeThong.mdb"));
    EXPECT_TRUE(fs::exists(ht.Files.TepHeThong));
    EXPECT_NE(fs::status(ht.Files.TepHeThong).permissions() & fs::perms::owner_write, fs::perms::none);

    auto c = db::Connection::open(ht.Files.TepHeThong, db::OpenMode::ReadOnly);
    // Expected values are queried from the copy itself instead of being written as numbers, so the
    // test holds for the built template as well as for the fallback tables.
    const auto col = [&](const char* sql) { return c->scalar(sql).toDouble(); };
    EXPECT_EQ(ht.ThietKe.TCVN5574.DTthepcotMax,
              col("SELECT DTThepCotMax FROM ThietKe WHERE TenTieuChuan = 'TCVN 5574-91'"));
    EXPECT_EQ(ht.ThietKe.TCVN356.SaisoNuy, col("SELECT SaisochonNuy FROM ThietKe WHERE TenTieuChuan = 'TCVN 356-2005'"));
    EXPECT_EQ(ht.KichThuoc.TextVerJ, col("SELECT TextVerJust FROM KichThuoc"));
    EXPECT_EQ(ht.KieuChu.GhiChu.FontSize, col("SELECT FontSize FROM KieuChu WHERE Loai = 'GhiChu'"));
    EXPECT_EQ(ht.KieuChu.TenPhanTu.FontType, c->scalar("SELECT FontType FROM KieuChu WHERE Loai = 'TenPT'").toString());
    EXPECT_GT(ht.KichThuoc.TextHeight, 0);
    EXPECT_EQ(ht.Paths.Samples, where.AppPath + "/Samples");
    EXPECT_EQ(ht.Paths.Congtrinh, where.AppPath + "/Samples");
    EXPECT_EQ(ht.Paths.Language, 1);
    EXPECT_EQ(ht.Paths.OutPuts, where.AppPath + "/Output");
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(THeThongTest, WithoutSystemDatabaseOnlyTheFoldersAreSet) {
    fs::remove(where.installedSystemDatabase);
    THeThong ht;
    // Markers: with no database to read, these two values must come through unchanged, while the
    // file name and the folders are still set.
    ht.ThietKe.TCVN5574.HesoGiamCD = 0.85;
    ht.Snap.SnapMode = 3;
    ht.Read(where);
    EXPECT_FALSE(ht.Success);
    EXPECT_EQ(ht.Files.TepHeThong, tmp.file("data/HeThong.mdb"));
    EXPECT_EQ(ht.Paths.Help, where.AppPath + "/Help");
    EXPECT_EQ(ht.Paths.OutPuts, where.AppPath + "/Output");
    EXPECT_EQ(ht.ThietKe.TCVN5574.HesoGiamCD, 0.85);
    EXPECT_EQ(ht.Snap.SnapMode, 3);
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(THeThongTest, MissingTableStopsTheReadingThere) {
    // The tables are read in a fixed order. Dimensions and fonts come before NguoiDung and are
    // therefore filled; NguoiDung and the snap options keep the markers set below.
    userCopy()->execute("DROP TABLE NguoiDung");
    THeThong ht;
    ht.NguoiDung.KysuTK = "giữ nguyên";
    ht.Snap.SnapMode = 7;
    ht.Read(where);
    EXPECT_FALSE(ht.Success);
    EXPECT_GT(ht.KichThuoc.TextHeight, 0);
    EXPECT_FALSE(ht.KieuChu.GhiChu.FontType.empty());
    EXPECT_EQ(ht.NguoiDung.KysuTK, "giữ nguyên");
    EXPECT_EQ(ht.Snap.SnapMode, 7);
}

TEST_F(THeThongTest, OutputFolderFromSettingsFileThenFromPathInfo) {
    // The output folder has three sources: a non-empty PathOutput wins, then LastDirOpen from the
    // settings file, then Output under the application folder. This test covers the first two, and
    // the default is checked in the tests above.
    ASSERT_TRUE(settings::writeText("Software/ZRM/LastDirOpen", "/srv/công trình"));
    auto c = userCopy();
    THeThong ht;
    ht.Read(where);
    EXPECT_EQ(ht.Paths.OutPuts, "/srv/công trình") << "an empty PathOutput chooses no folder";

    // Now that PathOutput has a value, a second Read on the same object must replace the folder
    // taken from the settings file.
    c->execute("UPDATE PathInfo SET PathOutput = ?, PathInput = ?", {"/srv/ketqua", "/srv/vao"});
    ht.Read(where);
    EXPECT_EQ(ht.Paths.OutPuts, "/srv/ketqua");
    EXPECT_EQ(ht.Paths.InPuts, "/srv/vao");
}

TEST_F(THeThongTest, SnapModeFromTheFourOptions) {
    auto c = userCopy();
    // The mode is a sum of one number per option: node 1, midpoint 2, intersection 1024,
    // perpendicular 16. All four give 1043, and midpoint with perpendicular gives 18. True is
    // stored as -1.
    struct {
        int nut, trung, giao, vuong;
        int mode;
    } cases[] = {{-1, -1, -1, -1, 1043}, {-1, 0, 0, 0, 1}, {0, -1, 0, -1, 18}, {0, 0, 0, 0, 0}};
    for (const auto& k : cases) {
        c->execute("UPDATE BatDiem SET BatTheoNut = ?, BatTheoTrungDiem = ?, BatTheoGiaoDiem = ?, BatVuongGoc = ?",
                   {k.nut, k.trung, k.giao, k.vuong});
        THeThong ht;
        ht.Read(where);
        EXPECT_EQ(ht.Snap.SnapMode, k.mode);
        EXPECT_TRUE(ht.Success);
    }
}

TEST_F(THeThongTest, MissingFontRowGivesEmptyFont) {
    userCopy()->execute("DELETE FROM KieuChu WHERE Loai = 'GhiChu'");
    THeThong ht;
    // Preset so that the check tells clearing from leaving: a missing row empties the font and the
    // reading still succeeds, whereas a missing table stops it and keeps the old values.
    ht.KieuChu.GhiChu = {"Cũ", 12};
    ht.Read(where);
    EXPECT_TRUE(ht.Success);
    EXPECT_EQ(ht.KieuChu.GhiChu.FontType, "");
    EXPECT_EQ(ht.KieuChu.GhiChu.FontSize, 0);
}

TEST_F(THeThongTest, BrokenDatabasesReportFailureWithoutCrashing) {
    // The table is still there but lacks a column, which must count as a failure and be reported.
    userCopy()->execute("ALTER TABLE KichThuoc DROP COLUMN ArrowSize");
    THeThong ht;
    ht.Read(where);
    EXPECT_FALSE(ht.Success) << "a settings table without its columns is not a success";
    EXPECT_TRUE(rec.contains("Exception message = "));

    // Overwrites the existing copy; the temporary stream closes at the end of the statement, so
    // the bytes are on file before the Read. The failure expected below also shows that a damaged
    // copy is not replaced by the installed database.
    std::ofstream(tmp.file("data/HeThong.mdb"), std::ios::trunc) << std::string(3000, 'x');
    // Drops the message of the first failure, so the check below sees what the second one
    // reported.
    rec.clear();
    THeThong bad;
    bad.Read(where);
    EXPECT_FALSE(bad.Success);
    EXPECT_TRUE(rec.contains("Exception message = file is not a database"));
}

TEST_F(THeThongTest, WriteStoresEachCodesOwnValues) {
    THeThong ht;
    ht.Read(where);
    // Different numbers for the two codes, so a write that stored one code's value in both rows,
    // or swapped them, would be noticed.
    ht.ThietKe.TCVN5574.HesoGiamCD = 0.9;
    ht.ThietKe.TCVN356.HesoGiamCD = 0.8;
    ht.NguoiDung.TenCongTy = "Công ty \"Xây dựng\" số 1";
    ht.Snap.BatVuongGoc = true;
    ASSERT_TRUE(ht.Write());

    THeThong again;
    again.Read(where);
    EXPECT_EQ(again.ThietKe.TCVN5574.HesoGiamCD, 0.9);
    EXPECT_EQ(again.ThietKe.TCVN356.HesoGiamCD, 0.8);
    EXPECT_EQ(again.NguoiDung.TenCongTy, "Công ty \"Xây dựng\" số 1");
    // Setting BatVuongGoc does not touch ht.Snap.SnapMode, which still holds the mode of the first
    // read. The second read works it out anew from the stored options, adding 16 for the
    // perpendicular one. This relies on that option being off in the installed database.
    EXPECT_EQ(again.Snap.SnapMode, ht.Snap.SnapMode + 16);
    // The installed database is never written.
    auto installed = db::Connection::open(where.installedSystemDatabase, db::OpenMode::ReadOnly);
    EXPECT_NE(installed->scalar("SELECT HSGiamCD FROM ThietKe WHERE TenTieuChuan = 'TCVN 356-2005'").toDouble(), 0.8);
}

} // namespace
