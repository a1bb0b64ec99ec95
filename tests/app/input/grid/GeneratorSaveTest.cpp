// A generated model saved with the project writer and read back with the sqlite3 shell.

#include "KpBuildPaths.h"
#include "app/project/io/ProjectWriter.h"

#include "GeneratorFixture.h"
#include "platform/ui/RecordingNotifier.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>

namespace kp {
namespace {

// Gives each test its own folder and its own copy of the template database, so that rows written
// by one test cannot show up in the counts of another.
class GeneratorSave : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kpgrid-XXXXXX").string();
        // mkdtemp replaces the XXXXXX inside the buffer itself, so pattern holds the real folder
        // name only after this call; m_dir must be set after it.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_db = (m_dir / "work.mdb").string();
        std::filesystem::copy_file(std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", m_db);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string sql(const std::string& query) const {
        QProcess p;
        p.start("sqlite3", QStringList{QString::fromStdString(m_db), QString::fromStdString(query)});
        EXPECT_TRUE(p.waitForFinished(20000));
        // The shell ends its output with a newline; trimming it lets the tests compare with plain
        // text such as "216".
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toStdString();
    }

    std::filesystem::path m_dir;
    std::string m_db;
    ui::RecordingNotifier m_rec;
    // Declared after m_rec because it is built from it; members are destroyed in reverse order, so
    // the guard goes first.
    ui::ScopedNotifier m_guard{m_rec};
};

TEST_F(GeneratorSave, TheSavedTablesHoldTheGeneratedModel) {
    ProjectTables p = test::generated(test::defaults());
    p.CongTrinh.TenCT = "Thử";
    ASSERT_TRUE(GhiCongTrinh(p, m_db, WriterSettings{}));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM Joints"), "216");
    // 300 beams and 180 columns.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM Frames"), "480");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM DieuKienBien"), "36");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM GridLines"), "18");
    EXPECT_EQ(sql("SELECT group_concat(Tentruc, ',') FROM GridLines WHERE GridDir = 'X'"), "1,2,3,4,5,6");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM DieuKienBien WHERE LKCung = '111111'"), "36");

    // A member added next gets a name above every existing one.
    const int next = p.model.DemThanh + 1;
    // Starts the search for the largest member name, which the counter must not lag behind.
    int largest = 0;
    for (const TGraphLine& t : p.model.MangThanh) largest = std::max(largest, t.Ten);
    EXPECT_GT(next, largest);
    EXPECT_GT(p.model.TenNutLonNhat, 0);
    for (const T3DPoint& n : p.model.MangNut) EXPECT_LE(n.Ten, p.model.TenNutLonNhat);
}

} // namespace
} // namespace kp
