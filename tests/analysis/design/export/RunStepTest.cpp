// The workbook and drawing-database steps as the design run calls them, from its run state.
#include "ExportFixture.h"

#include "analysis/design/DrawingDatabaseExport.h"
#include "analysis/design/DrawingDatabaseRunStep.h"
#include "analysis/design/ResultWorkbookExport.h"
#include "analysis/design/ResultWorkbookRunStep.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/DataSet.h"

#include <gtest/gtest.h>

using namespace exporttest;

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

} // namespace

TEST(RunSteps, WorkbookAndDrawingDatabaseFromTheRunState) {
    ExportFixture f;
    f.fillResults();
    f.fillModel();
    ui::RecordingNotifier notes;
    ui::ScopedNotifier scoped(notes);
    kp::design::RunState st = runState(f, true);
    kp::design::RunLogLines log([] { return std::string("00:00:00"); });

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
