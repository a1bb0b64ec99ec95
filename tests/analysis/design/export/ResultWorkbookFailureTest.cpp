// What a failing step leaves in the results workbook, and what happens to an earlier file.
#include "ExportFixture.h"

#include "analysis/design/ResultWorkbookExport.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace exporttest;
using kp::design::exportResultWorkbook;
using kp::design::ResultWorkbookExport;

namespace fs = std::filesystem;

namespace {

// One way to break the export, with the sheets expected in the file afterwards, in their order.
struct FailureCase {
    const char* name;
    const char* sql; // makes the fixture fail at one step
    std::vector<std::string> sheets;
};

} // namespace

TEST(ResultWorkbookFailure, AFailingWriterLeavesTheSheetsOfItsRule) {
    // Sheets here keep the template's order, with the reaction sheets last, since the move to
    // third place is seen only in a completed export. How much is left depends on the step that
    // failed: without reactions even the long-term sheet is gone, while an unreadable column table
    // leaves all twelve template sheets, "temp" included.
    const FailureCase cases[] = {
        {"no long-term forces", "DELETE FROM BangTaiTrongDaiHan", {"Bìa", "Phản lực", "Phản Lực TH"}},
        {"no reactions", "DELETE FROM PhanLucNut", {"Bìa", "Phản Lực TH"}},
        {"no load cases", "DELETE FROM BangLoadCases", {"Bìa", "Nội lực dài hạn", "Phản lực", "Phản Lực TH"}},
        {"no selected combination",
         "UPDATE BangSLTHop SET chon = 0",
         {"Bìa", "Nội lực dài hạn", "Tổ hợp nội lực", "Phản lực", "Phản Lực TH"}},
        {"no combination extremes",
         "DELETE FROM Bangkqtohop",
         {"Bìa", "Nội lực dài hạn", "Tổ hợp nội lực", "Phản lực", "Phản Lực TH"}},
        {"beam table unreadable",
         "DROP TABLE Bangkqthepdam",
         {"Bìa", "Nội lực dài hạn", "Tổ hợp nội lực", "Thép dầm", "Phản lực", "Phản Lực TH"}},
        {"column table unreadable",
         "DROP TABLE Bangkqthepcotp3",
         {"Bìa", "Nội lực dài hạn", "Tổ hợp nội lực", "Thép dầm", "Thép cột-M2", "Thép cột-M3", "Thép Cột tổng hợp",
          "Thép Cột lệch tâm xiên", "Thép Cột tròn", "temp", "Phản lực", "Phản Lực TH"}},
    };
    for (const FailureCase& c : cases) {
        // A new fixture for each case, because the SQL changes the tables for good.
        ExportFixture f;
        f.fillResults();
        // Has to run after fillResults, which puts in the data that is removed here, and before
        // the export reads it.
        f.conn->execute(c.sql);
        ui::RecordingNotifier notes;
        ui::ScopedNotifier scoped(notes);
        kp::solver::RecordingRunLog log;
        // Does not stop the loop, so the other cases still run. The file is read back after the
        // failure too, as a failed export must leave a workbook that opens.
        EXPECT_FALSE(exportResultWorkbook(f.working, f.project, kp::TCongtrinh{}, "v", false, true, f.runData(), &log))
            << c.name;
        WorkbookReadBack b = readWorkbook(ResultWorkbookExport::targetPath(f.project));
        EXPECT_EQ(b.sheets, c.sheets) << c.name;
    }
}

// Drives the export step by step, as a caller of the class would. Once a writer has failed, the
// export is closed and the later writers return false without changing the file.
TEST(ResultWorkbookFailure, LaterWritersDoNothingOnceTheExportHasEnded) {
    ExportFixture f;
    f.fillResults();
    f.conn->execute("DELETE FROM PhanLucNut");
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scoped(notes);
    ResultWorkbookExport x(f.working, f.project, f.runData(), nullptr);
    // The opening must succeed for the steps below to mean anything, hence ASSERT.
    ASSERT_TRUE(x.MoFileKetQuaXLS("Nhà A", "v", 1));
    // Succeeds because only the reactions table was emptied.
    EXPECT_TRUE(x.XuatNoiLucDaiHanXLS());
    EXPECT_FALSE(x.XuatPhanLucXLS());
    EXPECT_FALSE(x.isOpen());
    EXPECT_FALSE(x.XuatToHopNoiLucXLS());
    EXPECT_FALSE(x.XuatThepCotVaKetThucXLS(false, false));
    WorkbookReadBack b = readWorkbook(x.target());
    // The long-term sheet is missing although its writer returned true: the rule for failed
    // reactions leaves just these two sheets, the same as in the table of cases above.
    EXPECT_EQ(b.sheets, (std::vector<std::string>{"Bìa", "Phản Lực TH"}));
}

TEST(ResultWorkbookFailure, AnEarlierFileIsReplacedByAFreshOne) {
    ExportFixture f;
    f.fillResults();
    const std::string target = ResultWorkbookExport::targetPath(f.project);
    // Closed at the end of the statement, so the text is on disk before the export starts. As it
    // is no workbook, an export that tried to open and extend the old file could not succeed.
    std::ofstream(target) << "an old file that is not even a workbook";
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scoped(notes);
    ASSERT_TRUE(exportResultWorkbook(f.working, f.project, kp::TCongtrinh{}, "v", false, false, f.runData(), nullptr));
    WorkbookReadBack b = readWorkbook(target);
    // Ten sheets less the one for round columns, which are switched off in this call.
    EXPECT_EQ(b.sheets.size(), 9u);
    EXPECT_TRUE(b.error.empty()) << b.error;
    for (const auto& e : fs::directory_iterator(f.dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "no temporary file stays";
}

TEST(ResultWorkbookFailure, ATargetThatCannotBeRemovedStopsTheExportWithAMessage) {
    ExportFixture f;
    f.fillResults();
    const std::string target = ResultWorkbookExport::targetPath(f.project);
    fs::create_directory(target); // a folder with content cannot be removed as a file
    // The file inside keeps the folder from being removed, and it serves below to show that
    // nothing was deleted.
    std::ofstream(fs::path(target) / "keep") << "x";
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scoped(notes);
    ResultWorkbookExport x(f.working, f.project, f.runData(), nullptr);
    EXPECT_FALSE(x.MoFileKetQuaXLS("Nhà A", "v", 1));
    // The message must appear exactly once and name the file, so that the user knows which one to
    // close.
    EXPECT_EQ(notes.count("Tệp tin " + target +
                          " đang được mở bằng ứng dụng khác, vui lòng đóng các ứng dụng và tính toán lại!"),
              1);
    EXPECT_FALSE(x.XuatNoiLucDaiHanXLS()) << "no writer runs";
    EXPECT_TRUE(fs::exists(fs::path(target) / "keep")) << "the old file is untouched";
}

TEST(ResultWorkbookFailure, ATemplateThatCannotBeWrittenEndsTheExportWithTheSheetsStartedAhead) {
    ExportFixture f;
    f.fillResults();
    // The folder "missing" is not created, so no file can be written at the target derived from
    // this path.
    const std::string project = (f.dir / "missing" / "project.qzd").string();
    kp::solver::RecordingRunLog log;
    ResultWorkbookExport x(f.working, project, f.runData(), &log);
    EXPECT_FALSE(x.MoFileKetQuaXLS("Nhà A", "v", 1, ResultWorkbookExport::AheadSheets{false, true}));
    EXPECT_FALSE(x.isOpen());
    EXPECT_FALSE(x.XuatNoiLucDaiHanXLS()) << "no writer runs";
    // ASSERT, because back() on an empty container is undefined.
    ASSERT_FALSE(log.lines().empty());
    // rfind with position 0 tests whether the text starts with the prefix. The reason after the
    // colon is left open, since it can differ between systems.
    EXPECT_EQ(log.lines().back().text.rfind("  Không ghi được tệp " + x.target() + ": ", 0), 0u)
        << log.lines().back().text;
    // The export reports the missing folder and must not create it.
    EXPECT_FALSE(fs::exists(f.dir / "missing"));
}

// The bare template is flushed and put in place beside the sheets; an export that ends after its opening,
// whether released by a writer's end or simply dropped (a run stopped between the writers), leaves it
// whole at the target and nothing of its writing beside it.
TEST(ResultWorkbookFailure, AnExportEndedAfterItsOpeningLeavesTheBareTemplate) {
    // Runs both endings: dropped first, then ended by a failing writer.
    for (const bool released : {false, true}) {
        ExportFixture f;
        f.fillResults();
        if (released)
            f.conn->execute("DELETE FROM BangTaiTrongDaiHan"); // the first writer fails
        ui::RecordingNotifier notes;
        ui::ScopedNotifier scoped(notes);
        {
            // The inner block destroys the export before the target is read. In the dropped case
            // that is what ends it, so reading earlier could meet a file that is still being put
            // in place.
            ResultWorkbookExport x(f.working, f.project, f.runData(), nullptr);
            ASSERT_TRUE(x.MoFileKetQuaXLS("Nhà A", "v", 1, ResultWorkbookExport::AheadSheets{false, true}));
            if (released) {
                EXPECT_FALSE(x.XuatNoiLucDaiHanXLS());
            }
        }
        const std::string target = ResultWorkbookExport::targetPath(f.project);
        WorkbookReadBack b = readWorkbook(target);
        EXPECT_TRUE(b.error.empty()) << b.error;
        if (released) {
            // The same three sheets as in the case without long-term forces above.
            EXPECT_EQ(b.sheets, (std::vector<std::string>{"Bìa", "Phản lực", "Phản Lực TH"}));
        } else {
            EXPECT_EQ(b.sheets.size(), 12u) << "the bare template";
        }
        // Looks beside the target for names that start with the prefix; a position of 0 would be a
        // leftover.
        for (const auto& e : fs::directory_iterator(fs::path(target).parent_path()))
            EXPECT_NE(e.path().filename().string().rfind(".kp-ghi-", 0), 0u) << e.path();
    }
}
