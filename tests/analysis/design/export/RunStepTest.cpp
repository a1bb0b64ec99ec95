// The workbook and drawing-database steps as the design run calls them, from its run state.
#include "ExportFixture.h"

#include "analysis/design/DrawingDatabaseExport.h"
#include "analysis/design/DrawingDatabaseRunStep.h"
#include "analysis/design/ResultWorkbookExport.h"
#include "analysis/design/ResultWorkbookRunStep.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/DataSet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

using namespace exporttest;

namespace {

// The file whose next flush fails with EIO, once, as the system reports a write-back that failed: to the
// first flush that asks, and to none after it. Every other flush is the system's.
std::string g_failFlushOf;
std::atomic<bool> g_failFlush{false};

bool flushFails(int fd) {
    if (!g_failFlush.load())
        return false;
    char buffer[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buffer, sizeof buffer);
    return n > 0 && std::string(buffer, static_cast<std::size_t>(n)) == g_failFlushOf && g_failFlush.exchange(false);
}

} // namespace

// Stands in for the system's flush in this program (the libraries' calls come here first).
extern "C" int fsync(int fd) {
    if (flushFails(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto system = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return system(fd);
}

namespace {

kp::design::RunState runState(const ExportFixture& f, bool biaxial) {
    kp::design::RunState st;
    st.title = "KelvanePro 5.20";
    st.projectFile = f.project;
    st.workingDatabase = f.working;
    st.biaxial = biaxial ? 1 : 0;
    st.roundColumn = false;
    st.project.TCTK.Dam = "TCVN 356-2005";
    auto data = f.runData();
    st.context.loadCases = data.loadCases;
    st.combinations.insert(st.combinations.end(), data.combinations.begin(), data.combinations.end());
    st.model = f.model;
    st.context.HeSoDonViChay.HeSoMm = 1000;
    return st;
}

// A biaxial run's state over a fixture with results and model, its notes recorded and its log at a fixed time.
struct StepsScene {
    StepsScene() {
        f.fillResults();
        f.fillModel();
        st = runState(f, true);
    }
    ExportFixture f;
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scoped{notes};
    kp::design::RunState st;
    kp::design::RunLogLines log{[] { return std::string("00:00:00"); }};
};

} // namespace

TEST(RunSteps, WorkbookAndDrawingDatabaseFromTheRunState) {
    StepsScene scene;
    ExportFixture& f = scene.f;
    kp::design::RunState& st = scene.st;
    kp::design::RunLogLines& log = scene.log;

    ASSERT_TRUE(kp::design::resultWorkbookStep(st, log));
    EXPECT_TRUE(log.contains(kp::design::formatRunLogLine(1, "  + Xuất kết quả thiết kế cột sang excel (tệp .xlsx)", "00:00:00")));
    WorkbookReadBack b = readWorkbook(kp::design::ResultWorkbookExport::targetPath(f.project));
    EXPECT_EQ(b.sheets.back(), "Thép Cột lệch tâm xiên");
    EXPECT_EQ(b.text("Bìa", "A6"), "KelvanePro 5.20");
    EXPECT_EQ(b.text("Phản Lực TH", "B22"), "THCB3") << "the run's combinations from index 1";

    ASSERT_TRUE(kp::design::drawingDatabaseStep(st, log));
    auto c = db::Connection::open(kp::design::drawingDatabasePath(f.project), db::OpenMode::ReadOnly);
    db::DataSet q;
    q.open(*c, "SELECT Frame, Kieu FROM ColumnSteels ORDER BY rowid");
    ASSERT_EQ(q.recordCount(), 2) << "the biaxial results the run designed, and the round column";
    EXPECT_EQ(q.integer("Frame"), 4);
    EXPECT_EQ(q.integer("Kieu"), 2);
}

// The step flushes the finished drawing database to the disk itself; a flush that fails has taken the
// system's only report of the lost write-back (a later flush of the file, the run's commit's, finds nothing
// wrong), so the step fails there as any failed export does: the failure said in the log, the file removed.
TEST(RunSteps, ADrawingDatabaseWhoseFlushFailsFailsItsStepAndIsRemoved) {
    StepsScene scene;
    ExportFixture& f = scene.f;
    kp::design::RunState& st = scene.st;
    kp::design::RunLogLines& log = scene.log;
    const std::string target = kp::design::drawingDatabasePath(f.project);
    g_failFlushOf = (std::filesystem::weakly_canonical(std::filesystem::path(target).parent_path()) /
                     std::filesystem::path(target).filename())
                        .string();
    g_failFlush = true;
    const bool drawn = kp::design::drawingDatabaseStep(st, log);
    const bool flushFailed = !g_failFlush.exchange(false);
    ASSERT_TRUE(flushFailed) << "the step did not flush the file";
    EXPECT_FALSE(drawn);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(log.contains(kp::design::formatRunLogLine(
        3, "  Không ghi được tệp " + target + ": lỗi vào ra của ổ đĩa", "00:00:00")));
}
