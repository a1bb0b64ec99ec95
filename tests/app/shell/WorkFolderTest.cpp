// The work folder's note of the folders a run saves into: a start after a killed save removes the staging
// folder that save left beside the project file, and nothing else there.

#include "app/shell/WorkFolder.h"

#include "platform/files/StagedFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace kp {
namespace {

namespace fs = std::filesystem;

class KilledSave : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("kp_killed_save_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "tmp");
        fs::create_directories(m_root / "du an");
    }
    void TearDown() override { fs::remove_all(m_root); }

    std::set<std::string> names(const fs::path& folder) const {
        std::set<std::string> n;
        for (const auto& e : fs::directory_iterator(folder)) n.insert(e.path().filename().string());
        return n;
    }

    // A run that notes the project's folder, starts saving "NhaA.tzk" there, writes part of the archive and
    // is killed: nothing of it cleans up.
    void killedSave() {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto* w = new WorkFolder((m_root / "tmp").string());
            w->noteSaveFolder((m_root / "du an").string());
            auto* staged = new files::StagedFile;
            std::string why;
            if (!staged->begin((m_root / "du an" / "NhaA.tzk").string(), why)) ::_exit(2);
            std::ofstream(staged->path()) << std::string(4096, 'z');
            ::kill(::getpid(), SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    fs::path m_root;
};

TEST_F(KilledSave, TheNextStartRemovesItsStagingFolderAndNothingElse) {
    const fs::path du = m_root / "du an";
    std::ofstream(du / "NhaA.tzk") << "the project as saved before";
    // The user's own files, one of them named nearly in the staging shape.
    fs::create_directories(du / ".kp-ghi-cuatoi");
    std::ofstream(du / ".kp-ghi-cuatoi" / "ghichu.txt") << "mine";
    std::ofstream(du / "ghichu.tam") << "mine too";
    killedSave();
    std::set<std::string> truoc = names(du);
    ASSERT_EQ(truoc.size(), 4u); // the staging folder of the killed save is there
    // A save of another run that is still going on in the same folder.
    files::LockedFolder dangGhi((du / files::StagingPrefix).string(), files::StagingSuffix);
    ASSERT_TRUE(dangGhi.valid());
    ASSERT_EQ(names(m_root / "tmp").size(), 1u); // the killed run's work folder

    {
        WorkFolder next((m_root / "tmp").string());
        ASSERT_TRUE(next.ok());
        EXPECT_EQ(names(du), (std::set<std::string>{"NhaA.tzk", ".kp-ghi-cuatoi", "ghichu.tam",
                                                    fs::path(dangGhi.path()).filename().string()}));
        EXPECT_EQ(names(m_root / "tmp"), (std::set<std::string>{fs::path(next.path()).filename().string()}));
    }
    std::ifstream in(du / "NhaA.tzk");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "the project as saved before");
    EXPECT_TRUE(fs::exists(du / ".kp-ghi-cuatoi" / "ghichu.txt"));
    EXPECT_TRUE(fs::exists(dangGhi.path()));
}

// A run that is still going on is never read from: its noted folders keep their staging folders.
TEST_F(KilledSave, TheNoteOfARunningProgramIsLeftAlone) {
    const fs::path du = m_root / "du an";
    WorkFolder running((m_root / "tmp").string());
    running.noteSaveFolder(du.string());
    running.noteSaveFolder(du.string());
    files::StagedFile staged;
    std::string why;
    ASSERT_TRUE(staged.begin((du / "NhaA.tzk").string(), why)) << why;
    EXPECT_EQ(WorkFolder::removeKilledSaves((m_root / "tmp").string()), 0);
    EXPECT_EQ(names(du).size(), 1u);
    // The folder is noted once, by its absolute path.
    std::ifstream note(fs::path(running.path()) / WorkFolder::SaveFoldersNote, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(note), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, fs::absolute(du).string() + std::string(1, '\0'));
}

} // namespace
} // namespace kp
