/*
 * Tests TMyConnection and TMyRs, thin objects whose instances work on one common database
 * connection and one common record set, and the reading of registry-style values from a settings
 * file. Each test works in its own TempFolder. Where failures show a message, a RecordingNotifier
 * installed through ScopedNotifier collects it, so a test can count messages and match their text.
 */
#include "shared/db/DbError.h"
#include "shared/db/RegistryValue.h"
#include "shared/db/TMyConnection.h"
#include "shared/db/TMyRs.h"

#include "platform/settings/SettingsFile.h"
#include "platform/ui/RecordingNotifier.h"

#include "TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace db;

TEST(CurrentDb, AllInstancesShareOneConnectionAndDataSet) {
    TempFolder tmp;
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scope(rec);
    const std::string f = tmp.file("HeThong.mdb");
    {
        // This separate connection goes out of scope with the block, before the same file is
        // opened through the wrapper.
        auto c = Connection::open(f, OpenMode::Create);
        c->execute("CREATE TABLE NguoiDung (TenCongTy TEXT(255), KysuTK TEXT(255))");
        c->execute("INSERT INTO NguoiDung VALUES (?, NULL)", {"Công ty ZRM"});
    }
    TMyConnection a;
    ASSERT_TRUE(a.Connect(f));
    TMyConnection b;
    // b never calls Connect; it sees what a opened.
    EXPECT_EQ(b.connection(), a.connection());
    EXPECT_TRUE(b.TableExit("nguoidung"));
    EXPECT_FALSE(b.TableExit("ThietKe"));

    TMyRs rs1;
    ASSERT_TRUE(rs1.Open("SELECT * FROM NguoiDung", b.connection()));
    TMyRs rs2;
    // rs2 was never opened either and reads the row that rs1 selected.
    EXPECT_EQ(rs2.RecordCount(), 1u);
    EXPECT_FALSE(rs2.Eof());
    EXPECT_EQ(rs2.RsValue("TenCongTy", true).toString(), "Công ty ZRM");
    // KysuTK was stored as NULL: with true it reads as empty text, with false it stays Null.
    EXPECT_EQ(rs2.RsValue("KysuTK", true).toString(), "");
    EXPECT_TRUE(rs2.RsValue("KysuTK", false).isNull());
    rs2.Close();
    EXPECT_FALSE(rs1.RecordSet().isOpen());

    EXPECT_TRUE(a.Excutive("UPDATE NguoiDung SET KysuTK = ?", {"Nguyễn Văn A"}));
    EXPECT_TRUE(a.DropTable("NGUOIDUNG"));
    // The drop above matched despite its capitals, so no table is left here; the call returns
    // false and shows one message.
    EXPECT_FALSE(a.DropTable("NguoiDung"));
    EXPECT_EQ(rec.count("Không có bảng nào trong CSDL"), 1);
    EXPECT_EQ(rec.messages().back().caption, "Thông báo");

    a.Close();
    EXPECT_FALSE(b.connection()->isOpen());
    EXPECT_THROW(rs1.Open("SELECT 1", nullptr), DbError);
}

TEST(CurrentDb, ConnectToANonDatabaseFailsWithItsMessage) {
    TempFolder tmp;
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scope(rec);
    const std::string f = tmp.file("x.mdb");
    // A file that exists but has no database header, as opposed to the missing file below. Each
    // failure shows one message, hence two.
    std::ofstream(f) << std::string(2048, 'z');
    TMyConnection c;
    EXPECT_FALSE(c.Connect(f));
    EXPECT_FALSE(c.Connect(tmp.file("missing.mdb")));
    EXPECT_EQ(rec.messages().size(), 2u);
    EXPECT_TRUE(rec.contains("Exception message = file is not a database"));
}

TEST(RegistryValue, ReadsFromTheSettingsFile) {
    TempFolder tmp;
    settings::setConfigFolder(tmp.path());
    // The leading backslash is dropped, the others become slashes and the value's name is the last
    // segment.
    EXPECT_EQ(registrySettingsKey("\\Software\\ZRM", "LastDirOpen"), "Software/ZRM/LastDirOpen");
    // Asked before anything is written: an absent value reads as empty text, not as an error.
    EXPECT_EQ(ReadRegistryValue(RegistryRoot::CurrentUser, "\\Software\\ZRM", "LastDirOpen"), "");
    ASSERT_TRUE(settings::writeText("Software/ZRM/LastDirOpen", "/home/kỹ sư/Công trình"));
    EXPECT_EQ(ReadRegistryValue(RegistryRoot::CurrentUser, "\\Software\\ZRM", "LastDirOpen"),
              "/home/kỹ sư/Công trình");
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(settings::filePath().rfind(tmp.path(), 0), 0u);
}

} // namespace
