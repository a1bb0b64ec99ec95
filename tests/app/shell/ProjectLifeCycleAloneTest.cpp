// The project life cycle over a stand-in for the main window: a file that cannot be opened is named and leaves
// the open project as it was, a modified project asks before it is replaced (Cancel stops, a Yes whose save
// does not happen stops too), an untitled project's save goes to save-as, and a replaced project's working
// folder goes with it.

#include "FakeShellHost.h"

#include "app/shell/CommandAreas.h"
#include "app/shell/WorkFolder.h"
#include "platform/ui/Notifier.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kp::test {
namespace {

namespace fs = std::filesystem;

// An open project "NhaA.tzk" with one node, its working database in a folder of the stand-in's work folder.
class ProjectLifeCycleAlone : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = ui::setNotifier(&notifier);
        w.project().CongTrinh.TepVesk = (folder() / "NhaA.tzk").string();
        w.project().model.MangNut.resize(1);
        workingDb = (fs::path(w.workFolder().newSubfolder("mo")) / "NhaA_cache_mem").string();
        std::ofstream(workingDb) << "db";
        w.setTepCSDLLamViec(workingDb);
        w.setDaMoCongTrinh(true);
    }
    void TearDown() override { ui::setNotifier(m_previous); }

    fs::path folder() const { return dir.path().toStdString(); }
    // The open project is the one SetUp made.
    void expectTheOpenProjectKept() {
        EXPECT_EQ(w.project().CongTrinh.TepVesk, (folder() / "NhaA.tzk").string());
        EXPECT_EQ(w.project().model.MangNut.size(), 1u);
        EXPECT_EQ(w.TepCSDLLamViec(), workingDb);
        EXPECT_TRUE(fs::exists(workingDb));
    }

    QApplication& app = shellAloneApp(); // before the views of the stand-in
    QTemporaryDir dir;
    ui::RecordingNotifier notifier;
    FakeShellHost w;
    std::string workingDb;

private:
    ui::Notifier* m_previous = nullptr;
};

TEST_F(ProjectLifeCycleAlone, AFileThatCannotBeOpenedIsNamedAndTheOpenProjectStays) {
    const fs::path missing = folder() / "KhongCo.tzk";
    std::ofstream(folder() / "Hong.tzk") << "not an archive";
    for (const fs::path& file : {missing, folder() / "Hong.tzk"}) {
        SCOPED_TRACE(file.string());
        notifier.clear();
        EXPECT_FALSE(ProjectLifeCycle(w).OpenExittingFileFromMRU(file.string()));
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages()[0].kind, ui::MessageKind::Error);
        EXPECT_NE(notifier.messages()[0].text.find("Có lỗi khi mở tệp tin!"), std::string::npos);
        EXPECT_NE(notifier.messages()[0].text.find(file.filename().string()), std::string::npos)
            << notifier.messages()[0].text;
        expectTheOpenProjectKept();
        EXPECT_TRUE(w.DaMoCongTrinh());
        EXPECT_EQ(w.recentFileRefreshes, 0);
        EXPECT_TRUE(w.shellSettings().MRUList.items().empty());
    }
}

TEST_F(ProjectLifeCycleAlone, AModifiedProjectAsksBeforeItIsReplaced) {
    w.project().CongTrinhThayDoi = true;
    const fs::path other = folder() / "NhaB.tzk";

    // Cancel: nothing happens, and nothing is saved.
    notifier.scriptAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(ProjectLifeCycle(w).OpenExittingFileFromMRU(other.string()));
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_TRUE(notifier.messages()[0].question);
    EXPECT_EQ(notifier.messages()[0].text,
              "Tệp tin " + (folder() / "NhaA.tzk").string() + " có thay đổi!\rBạn có muốn lưu lại hay không?");
    EXPECT_EQ(w.saves, 0);

    // Yes, but the save does not happen (the user cancels its dialog): the open stops there too.
    notifier.clear();
    notifier.scriptAnswer(ui::Answer::Yes);
    EXPECT_FALSE(ProjectLifeCycle(w).OpenExittingFileFromMRU(other.string()));
    EXPECT_EQ(w.saves, 1);
    ASSERT_EQ(notifier.messages().size(), 1u); // the question only: the file was never tried
    expectTheOpenProjectKept();
    EXPECT_TRUE(w.project().CongTrinhThayDoi);

    // No: the open goes on (and fails on the missing file, which it names).
    notifier.clear();
    notifier.scriptAnswer(ui::Answer::No);
    EXPECT_FALSE(ProjectLifeCycle(w).OpenExittingFileFromMRU(other.string()));
    EXPECT_EQ(w.saves, 1);
    EXPECT_TRUE(notifier.contains("NhaB.tzk"));
}

TEST_F(ProjectLifeCycleAlone, AnUntitledProjectIsSavedThroughSaveAs) {
    w.project().CongTrinh.TepVesk = "Untitled";
    w.project().CongTrinhThayDoi = true;
    w.shellSettings().ThuMucCuoi = folder().string();
    EXPECT_FALSE(ProjectLifeCycle(w).tbGhiTepClick()); // nextFile empty: the save-as dialog is cancelled
    ASSERT_EQ(w.fileRequests.size(), 1u);
    EXPECT_TRUE(w.fileRequests[0].save);
    EXPECT_EQ(w.fileRequests[0].title, "Lưu tệp");
    EXPECT_EQ(w.fileRequests[0].folder, folder().string());
    EXPECT_EQ(w.fileRequests[0].filter, "Tệp tin Kelvane (*.tzk)");
    EXPECT_TRUE(w.project().CongTrinhThayDoi);
    EXPECT_EQ(w.project().CongTrinh.TepVesk, "Untitled");
    // The two save items are as they were once the save has ended.
    EXPECT_EQ(w.items.state("tbGhiTep"), 1);
    EXPECT_EQ(w.items.state("misave"), 1);
}

TEST_F(ProjectLifeCycleAlone, AReplacedProjectTakesItsWorkingFolderAlong) {
    w.lockProjectFile();
    ProjectTables moi;
    moi.CongTrinh.TepVesk = "Untitled";
    const std::string newDb = w.workFolder().newSubfolder("moi") + "/DataCache";
    ProjectLifeCycle(w).thayCongTrinh(std::move(moi), newDb);
    EXPECT_FALSE(w.locked);
    EXPECT_EQ(w.project().CongTrinh.TepVesk, "Untitled");
    EXPECT_TRUE(w.project().model.MangNut.empty());
    EXPECT_EQ(w.TepCSDLLamViec(), newDb);
    EXPECT_FALSE(fs::exists(fs::path(workingDb).parent_path()));
    EXPECT_TRUE(fs::exists(fs::path(newDb).parent_path()));

    // Only folders of the work folder are ever removed.
    const fs::path outside = folder() / "ngoai" / "Data.db";
    fs::create_directories(outside.parent_path());
    std::ofstream(outside) << "db";
    ProjectLifeCycle(w).removeWorkingFolder(outside.string());
    EXPECT_TRUE(fs::exists(outside));
}

} // namespace
} // namespace kp::test
