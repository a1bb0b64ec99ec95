// The report component's print goes out with the program's progress window, as report printing does: one step a
// page, the program's events handled, and "Huỷ bỏ" pressed while it prints (here when the bar shows ten pages)
// stops it at the next page with no file left and nothing said.

#include "com/framerep/ui/ClsIn.h"
#include "platform/report/layout/Report.h"
#include "platform/ui/RecordingNotifier.h"
#include "platform/ui/widgets/Tfrmtientrinh.h"

#include "tests/platform/report/ReportTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace framerep {
namespace {

TEST(ReportComponentPrint, ShowsItsPagesInTheProgressWindowAndStopsAtHuyBo) {
    static int argc = 1;
    static char name[] = "framerep_print_test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
    report::test::MasterDetailData data(60, 150);
    report::Report r;
    r.load(report::test::fixture("master_detail.json"));
    r.setDataSet(QStringLiteral("MasterRP"), &data.masters);
    r.setDataSet(QStringLiteral("DetailRP"), &data.details);
    r.prepare();
    const int pages = r.pageCount();
    ASSERT_GE(pages, 100);
    for (const bool press : {false, true}) {
        SCOPED_TRACE(press ? "Huỷ bỏ pressed" : "printed");
        ui::RecordingNotifier said;
        ui::ScopedNotifier installed(said);
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("báo cáo.pdf")));
        kp::Tfrmtientrinh window;
        bool shown = false;
        int pressedAt = -1;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!window.isVisible()) return;
            shown = true;
            if (press && pressedAt < 0 && window.ProgressBar1()->value() >= 10) {
                pressedAt = window.ProgressBar1()->value();
                window.Bt_Huy()->click();
            }
        });
        watch.start(0);
        const bool printed = printChosen(r.prepared(), printer, window);
        watch.stop();
        EXPECT_TRUE(shown) << "events were handled while it printed";
        EXPECT_EQ(window.ProgressBar1()->maximum(), pages);
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(said.messages().empty()) << said.messages().front().text;
        const QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (press) {
            EXPECT_FALSE(printed);
            ASSERT_GE(pressedAt, 10);
            EXPECT_LE(window.ProgressBar1()->value(), pressedAt + 1); // no page after the one under way
            EXPECT_LT(window.ProgressBar1()->value(), pages / 2);
            EXPECT_EQ(left, QStringList());
        } else {
            EXPECT_TRUE(printed);
            EXPECT_EQ(window.ProgressBar1()->value(), pages);
            EXPECT_EQ(left, QStringList{QStringLiteral("báo cáo.pdf")});
        }
    }
}

} // namespace
} // namespace framerep
