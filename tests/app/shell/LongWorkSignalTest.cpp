// A termination signal that comes while a long write runs (the drawing's DXF export, a report printed into a
// PDF file, a save-as of a big building, the drawing printed into a PDF file) ends the program at the write's next question, not when the write
// would have ended: the program's status is 0, the write's target is absent (nothing half-written takes its
// name) and no temporary folder is left beside it.
//
// The program is this test program started again (the child test below), which runs the program's main block
// as main.cpp does (the signal thread, the main window, the event loop), starts the write from the event loop
// and sends itself SIGTERM from a thread of its own as soon as the write's private folder appears beside the
// target, that is, once the write has begun.

#include "DialogTestSupport.h"
#include "ShellFixture.h"

#include "GridShellProject.h"

#include "app/reports/KPageSetting.h"
#include "app/reports/ReportEntry.h"
#include "app/reports/TFrmRP_Print.h"
#include "app/reports/TFrmRP_PrintOption.h"
#include "app/reports/TReport.h"
#include "app/shell/CommandAreas.h"
#include "app/shell/DrawingCommands.h"
#include "app/shell/TerminationSignals.h"
#include "platform/ui/Termination.h"
#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "platform/report/preview/ReportPreview.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTimer>

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace kp::test {
namespace {

using input::test::onModal;

// What the parent tells the child: "<kind>|<project file>|<target>|<temporary folder>".
constexpr const char* kWriteChildVariable = "KP_TEST_SIGNAL_WRITE";

const bool kWriteChildBlocked = [] {
    if (std::getenv(kWriteChildVariable)) TerminationSignals::blockInEveryThread();
    return true;
}();

// The child's status when the write ended before the signal could be sent, and when it wrote its target.
constexpr int kWriteNoSignalSent = 4;
constexpr int kWriteCompleted = 5;

// True while `folder` holds a write's private folder (platform/files/StagedFile.h).
bool writeUnderWay(const fs::path& folder) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().rfind(".kp-ghi-", 0) == 0) return true;
    return false;
}

// A results database of `members` members with twelve force rows each: the member-force report of many pages.
void makeForceDatabase(const std::string& path, int members) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string sql = "CREATE TABLE Frames (ID INTEGER, Tenpt TEXT);"
                      "CREATE TABLE FrameForces (ID SMALLINT, FRAME TEXT, LOAD TEXT, STATION SINGLE, P SINGLE,"
                      " V2 SINGLE, V3 SINGLE, T SINGLE, M2 SINGLE, M3 SINGLE); BEGIN;";
    for (int m = 1; m <= members; ++m) {
        sql += "INSERT INTO Frames VALUES (" + std::to_string(m) + ", 'D" + std::to_string(m) + "');";
        for (int r = 0; r < 12; ++r)
            sql += "INSERT INTO FrameForces VALUES (" + std::to_string(m) + ", 'D" + std::to_string(m) + "', 'TH" +
                   std::to_string(r) + "', 0, 1, 2, 3, 4, 5, 6);";
    }
    sql += "COMMIT;";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

class LongWorkSignalChild : public ShellTest {};

// The program under the signal; run only by the test below, which sets kWriteChildVariable.
TEST_F(LongWorkSignalChild, RunsTheWriteUntilItsSignal) {
    const char* loiGoi = std::getenv(kWriteChildVariable);
    if (!loiGoi) GTEST_SKIP() << "started by LongWorkSignal only";
    std::vector<std::string> part;
    std::stringstream in(loiGoi);
    for (std::string s; std::getline(in, s, '|');) part.push_back(s);
    ASSERT_EQ(part.size(), 4u) << loiGoi;
    const std::string kind = part[0];
    const fs::path target = part[2];

    std::atomic<bool> sent{false}, done{false};
    int status = 0;
    {
        TerminationSignals tinHieu;
        ShellOptions o = options();
        o.tempRoot = part[3];
        TFormMain w(o);
        w.setFileChooser([&](const FileDialogRequest&) { return target.string(); });
        w.show();
        const bool shown = w.FormShow({QString::fromStdString(part[1])});
        std::unique_ptr<reports::TReport> report;
        if (kind == "print") {
            // The member-force report of 3,000 members, printed into a PDF file through the print dialog.
            const std::string database = (dir() / "ketqua.db").string();
            makeForceDatabase(database, 3000);
            reports::KPageSetting s;
            s.Create();
            s.PrinterName = reports::InRaTepPdf().toStdString();
            report = std::make_unique<reports::TReport>(
                reports::ELoaiBaoCao::eBCNLThanh, database, reports::ReportContext{"Nhà", "KN", "m", "5.20", ""},
                QString::fromUtf8(KP_SOURCE_DIR) + QStringLiteral("/data/reports"), s);
            report->PrintProgress = static_cast<ShellHost&>(w).tienTrinhVe();
            report->ChooseSaveFile = [&](const std::string&, const std::string&) { return target.string(); };
            ASSERT_TRUE(report->Prepare());
        }
        if (kind == "printdrawing") {
            // The drawing printed into a PDF file, the printer chosen so.
            w.setPrinterChooser([&](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(QString::fromStdString(target.string()));
                return true;
            });
        }
        if (kind == "dxf" || kind == "printdrawing") {
            // The drawing window holds a large drawing: 600,000 lines added to the plan view shown.
            w.KichHoatCuaSo("TForm2D");
            ASSERT_EQ(w.cuaSoDangChon(), 2);
            cad::Document& doc = w.views().form2D().control().document();
            for (int i = 0; i < 600000; ++i) doc.addLine({double(i % 1000), double(i / 1000), 0}, {double(i % 1000), 1e3, 0});
        }
        std::thread sender([&] {
            while (!done && !writeUnderWay(target.parent_path())) std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (done) return;
            sent = true;
            ::kill(::getpid(), SIGTERM);
        });
        QTimer::singleShot(0, &w, [&] {
            if (kind == "dxf") {
                DrawingCommands(w).midxftocad1Click();
            } else if (kind == "printdrawing") {
                PrintCommands(w).miprintClick();
            } else if (kind == "saveas") {
                ProjectLifeCycle(w).TBGhiTenKhacClick();
            } else if (kind == "print") {
                onModal("FrmRP_Print", [](QDialog* d) {
                    auto* f = static_cast<reports::TFrmRP_Print*>(d);
                    f->CbTrangIn->setCurrentIndex(0); // every page
                    f->btnPrint->click();
                });
                report->PreviewForm()->preview()->completeReport();
                report->PreviewForm()->preview()->triggerTool(report::ToolPrint);
            }
            done = true;
        });
        if (TerminationSignals::received()) status = 0;
        else status = shown ? QApplication::exec() : 1;
        done = true;
        sender.join();
        report.reset();
        for (const auto& m : notifier.messages()) std::fprintf(stderr, "message: %s\n", m.text.c_str());
    }
    if (status == 0 && !sent) status = kWriteNoSignalSent;
    if (status == 0 && fs::exists(target)) status = kWriteCompleted;
    TearDown();
    std::fflush(nullptr);
    std::exit(status);
}

// A building of 24 x 24 columns and 10 storeys (6,250 nodes, over 17,000 members): its save-as writes the
// working database and compresses it for longer than the signal takes.
ProjectTables bigBuilding() {
    constexpr bench::LuoiNha nha{24, 10, 6.0, 3.5};
    return gridShellProject(nha);
}

class LongWorkSignal : public ShellTest {};

TEST_F(LongWorkSignal, EndsTheProgramDuringTheWriteAndLeavesNoPartOfIt) {
    const fs::path project = makeProjectFile(projects() / "Lon.tzk", bigBuilding());
    for (const char* kind : {"dxf", "print", "saveas", "printdrawing"}) {
        SCOPED_TRACE(kind);
        const fs::path out = dir() / (std::string("out-") + kind);
        const fs::path tmp = dir() / (std::string("tmp-") + kind);
        fs::create_directories(out);
        fs::create_directories(tmp);
        const std::string k = kind;
        const std::string extension = k == "dxf" ? ".dxf" : k == "print" || k == "printdrawing" ? ".pdf" : ".tzk";
        const fs::path target = out / ("KetQua" + extension);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kWriteChildVariable, QString::fromStdString(std::string(kind) + "|" + project.string() + "|" +
                                                          target.string() + "|" + tmp.string()));
        env.insert("TMPDIR", QString::fromStdString(tmp.string()));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=LongWorkSignalChild.RunsTheWriteUntilItsSignal"});
        ASSERT_TRUE(p.waitForStarted(20000));
        const bool ended = p.waitForFinished(300000);
        if (!ended) p.kill();
        p.waitForFinished();
        const std::string output = p.readAll().toStdString();
        ASSERT_TRUE(ended) << output;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << output;
        // 0: the signal came while the write ran and ended the program with nothing written.
        EXPECT_EQ(p.exitCode(), 0) << output;
        EXPECT_FALSE(fs::exists(target));
        EXPECT_TRUE(fs::is_empty(out)) << fs::directory_iterator(out)->path();
        EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
    }
}

// The views of a project read, made while the program is asked to end: the 3D view is made, the views after it
// are left empty (the program ends at once). Run in a process of its own (the request stays for the process).
constexpr const char* kViewsChildVariable = "KP_TEST_VIEWS_ENDING";

class ViewsWhileEndingChild : public ShellTest {};

TEST_F(ViewsWhileEndingChild, LeavesTheViewsAfterTheRequestEmpty) {
    const char* project = std::getenv(kViewsChildVariable);
    if (!project) GTEST_SKIP() << "started by ViewsWhileEnding only";
    int status = 1;
    {
        TFormMain w(options());
        ASSERT_TRUE(w.FormShow({QString::fromUtf8(project)}));
        ModelViews& views = w.views();
        // The plan of the first floor: the 2D view has its members to show.
        views.DoHoa()->Cp.Plane = "XY";
        views.DoHoa()->Cp.CposZ = 1;
        const auto madeAgain = [&views] {
            views.Vdraw2D().document().eraseAll();
            views.Vdraw3D().document().eraseAll();
            views.buildViews();
            return std::pair{views.Vdraw3D().document().count(), views.Vdraw2D().document().count()};
        };
        const auto [whole3D, whole2D] = madeAgain();
        EXPECT_GT(whole2D, 0);
        ui::requestTermination();
        const auto [ending3D, ending2D] = madeAgain();
        EXPECT_EQ(ending3D, whole3D);
        EXPECT_EQ(ending2D, 0);
        if (whole2D > 0 && ending3D == whole3D && ending2D == 0) status = 0;
    }
    TearDown();
    std::fflush(nullptr);
    std::exit(status);
}

TEST_F(LongWorkSignal, ViewsMadeWhileTheProgramEndsStopAfterTheirFirstView) {
    const fs::path project = makeProjectFile(projects() / "Nha.tzk", gridShellProject({6, 3, 6.0, 3.5}));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kViewsChildVariable, QString::fromStdString(project.string()));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {"--gtest_filter=ViewsWhileEndingChild.LeavesTheViewsAfterTheRequestEmpty"});
    ASSERT_TRUE(p.waitForStarted(20000));
    ASSERT_TRUE(p.waitForFinished(300000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
}

} // namespace
} // namespace kp::test
