/*
 * Drives the preview window as a user would, with clicks, keys and tool commands on real widgets,
 * and checks pages, zoom, search, closing and PDF output. The fixture lays out a master-detail
 * report, hands the prepared pages to the preview and shows the window, so each test starts on
 * page 1 of a finished report. Pages are numbered from 1 in currentPage but from 0 in search hits.
 * Some tests replace that report with one still being laid out, or lend the preview a progress
 * window; what they lend has to outlive its use.
 */
#include "platform/report/layout/Report.h"
#include "platform/report/preview/PageView.h"
#include "platform/report/preview/PreviewWindow.h"

#include "../ReportTestSupport.h"
#include "WatchedProgress.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <cstdlib>

namespace report {
namespace {

using test::fixture;
using test::MasterDetailData;

// Gives each test a report and a window of its own, so page, zoom and search position do not carry
// over.
class ReportPreviewTest : public ::testing::Test {
protected:
    // Widgets need a QApplication and a process may hold just one, so an existing one is used.
    // QApplication keeps references to argc and argv, which is why they are static and not locals.
    static void SetUpTestSuite() {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "report_preview_test";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }
    // The order matters: data sets and variables must be set before prepare lays out the pages,
    // and the preview gets the result only after that.
    void SetUp() override {
        report.load(fixture("master_detail.json"));
        report.setDataSet(QStringLiteral("MasterRP"), &data.masters);
        report.setDataSet(QStringLiteral("DetailRP"), &data.details);
        // A variable's value is an expression, so plain text has to be turned into a quoted
        // literal first.
        report.setVariable(QStringLiteral("TenCongTrinh"), Report::quoted(QStringLiteral("CÔNG TRÌNH C12")));
        report.prepare();
        window.preview()->setReport(&report.prepared());
        window.resize(1200, 850);
        window.show();
        // Lets the show and resize events take effect before a test clicks on anything.
        QApplication::processEvents();
    }
    ReportPreview* preview() { return window.preview(); }
    // Gives null when the window has no tool button of that name.
    QToolButton* button(const char* name) { return window.findChild<QToolButton*>(QString::fromLatin1(name)); }

    // Declared before the report because the report is given pointers to its data sets. Members
    // are destroyed in reverse order, so the window goes first, then the report, then the data.
    MasterDetailData data{14, 12};
    Report report;
    PreviewWindow window;
};

// The names are the buttons' object names, by which the tests and findChild reach them; renaming a
// tool breaks these lookups.
TEST_F(ReportPreviewTest, StandardToolsPagesAndZoom) {
    for (const char* name : {"PrintB", "PageSettingsB", "OpenB", "SaveB", "OutlineB", "DesignerB", "FirstB", "PriorB",
                             "NextB", "LastB", "ZoomMinusB", "ZoomPlusB", "ThumbB", "FullScreenBtn", "FindB",
                             "ExportPdfB", "CancelB"})
        EXPECT_NE(button(name), nullptr) << name;
    auto* zoomCombo = window.findChild<QComboBox*>(QStringLiteral("ZoomCB"));
    ASSERT_NE(zoomCombo, nullptr);
    EXPECT_EQ(preview()->toolAt(preview()->toolCount() - 1), button("CancelB"));

    // With fewer pages, Next and Last could land on the same page and the steps below would prove
    // little.
    ASSERT_GE(preview()->pageCount(), 4);
    EXPECT_EQ(preview()->currentPage(), 1);
    QTest::mouseClick(button("NextB"), Qt::LeftButton);
    EXPECT_EQ(preview()->currentPage(), 2);
    QTest::mouseClick(button("LastB"), Qt::LeftButton);
    EXPECT_EQ(preview()->currentPage(), preview()->pageCount());
    // On the last page there is nowhere further to go, so Next must be disabled.
    EXPECT_FALSE(button("NextB")->isEnabled());
    QTest::mouseClick(button("FirstB"), Qt::LeftButton);
    EXPECT_EQ(preview()->currentPage(), 1);
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("PageE"))->text(), QStringLiteral("1"));

    const int twoHundred = zoomCombo->findText(QStringLiteral("200%"));
    ASSERT_GE(twoHundred, 0);
    zoomCombo->setCurrentIndex(twoHundred);
    // Setting the index in code does not emit activated, which Qt keeps for a choice by the user,
    // so the test emits it itself.
    emit zoomCombo->activated(twoHundred);
    EXPECT_DOUBLE_EQ(preview()->zoom(), 2.0);
    QTest::mouseClick(button("ZoomPlusB"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(preview()->zoom(), 3.0);
    QTest::mouseClick(button("ZoomMinusB"), Qt::LeftButton);
    QTest::mouseClick(button("ZoomMinusB"), Qt::LeftButton);
    // The buttons move along a list of fixed steps and do not scale by a factor: from 300% two
    // steps down lead over 200% to 150%. The box must then show the step reached.
    EXPECT_DOUBLE_EQ(preview()->zoom(), 1.5);
    EXPECT_EQ(zoomCombo->currentText(), QStringLiteral("150%"));
    const int whole = zoomCombo->findText(QStringLiteral("Cả trang"));
    emit zoomCombo->activated(whole);
    EXPECT_LT(preview()->zoom(), 1.0); // a whole A4 page fits the window
    EXPECT_GT(preview()->zoom(), 0.2);

    QTest::mouseClick(button("ThumbB"), Qt::LeftButton);
    EXPECT_TRUE(preview()->thumbnailsVisible());
}

// A hit is a page index from 0 together with the index of a text on that page, which is how the
// test can look the text up in the prepared report.
TEST_F(ReportPreviewTest, FindMarksShowsAndGoesOn) {
    const PreparedReport& r = report.prepared();
    ASSERT_TRUE(preview()->find(QStringLiteral("C12")));
    const FindHit first = preview()->currentHit();
    EXPECT_EQ(first.page, 0);
    EXPECT_TRUE(r.pages[0].texts[std::size_t(first.text)].text.contains(QStringLiteral("C12")));
    ASSERT_TRUE(preview()->findNext());
    const FindHit second = preview()->currentHit();
    // The next hit must come later in order: on a later page, or further on in the texts of the
    // same page.
    EXPECT_TRUE(second.page > first.page || (second.page == first.page && second.text > first.text));
    EXPECT_EQ(preview()->currentPage(), second.page + 1);
    // Searching anew with 1 as the second argument lands on the first hit again instead of going
    // on from the second.
    ASSERT_TRUE(preview()->find(QStringLiteral("C12"), 1));
    EXPECT_EQ(preview()->currentHit().page, first.page);
    EXPECT_EQ(preview()->currentHit().text, first.text);

    // A member's title on a later page: that page is shown.
    ASSERT_TRUE(preview()->find(QStringLiteral("cấu kiện: c12")));
    // The search text has a small c where the report has C12, so a hit also shows that case is
    // ignored.
    EXPECT_GT(preview()->currentHit().page, 0);
    EXPECT_EQ(preview()->currentPage(), preview()->currentHit().page + 1);
    EXPECT_FALSE(preview()->find(QStringLiteral("không có ở đâu")));
}

TEST_F(ReportPreviewTest, HostToolsAtIndexesReachTheHostAndCloseCanBeRefused) {
    // Tools are inserted by position and known by id afterwards, so the host can find its button
    // again through tool(1000) wherever it stands.
    QToolButton* wide = preview()->insertTool(3, {999, QStringLiteral("ColWidthB"), QStringLiteral("Độ rộng cột"),
                                                  QStringLiteral("Độ rộng cột"), {}});
    wide->setEnabled(false);
    // Position 21 already counts the tool inserted at 3, so the two insertions must stay in this
    // order.
    QToolButton* close = preview()->insertTool(21, {1000, QStringLiteral("CloseB"), QStringLiteral("Đóng"),
                                                    QStringLiteral("Đóng"), {}});
    EXPECT_EQ(preview()->toolAt(3), wide);
    EXPECT_EQ(preview()->toolAt(21), close);
    EXPECT_EQ(preview()->tool(1000), close);

    std::vector<int> clicked;
    // The handler hears of clicks on the host's tools and on the built-in ones. It returns true
    // for its own Close tool and false for the rest, which leaves Next to its built-in action.
    preview()->setToolHandler([&](int id) {
        clicked.push_back(id);
        return id == 1000;
    });
    QTest::mouseClick(close, Qt::LeftButton);
    QTest::mouseClick(button("NextB"), Qt::LeftButton);
    EXPECT_EQ(clicked, (std::vector<int>{1000, ToolNext}));
    EXPECT_EQ(preview()->currentPage(), 2); // the built-in action ran after the host saw the click

    bool allow = false;
    int asked = 0;
    // The guard decides whether the window may close. It reads allow by reference, so the test can
    // change the answer later without setting a new guard.
    window.setCloseGuard([&] {
        ++asked;
        return allow;
    });
    window.close();
    QTest::mouseClick(button("CancelB"), Qt::LeftButton);
    QTest::keyClick(&window, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    // Closing the window, the Cancel button and the Escape key each asked the guard exactly once.
    EXPECT_EQ(asked, 3);

    // Saves a picture of page 1 at 100% when KP_GRAB_DIR names a folder; without that variable the
    // step is skipped and the test is the same.
    if (const char* grab = std::getenv("KP_GRAB_DIR")) {
        preview()->setCurrentPage(1);
        preview()->setZoom(1.0);
        QApplication::processEvents();
        window.grab().save(QDir(QString::fromLocal8Bit(grab)).filePath(QStringLiteral("report_preview_page1.png")));
    }

    allow = true;
    window.close();
    EXPECT_FALSE(window.isVisible());
}

// The report is first laid out in full to learn its number of pages, then started again with one
// page to see the preview fill up.
TEST_F(ReportPreviewTest, AReportStillBeingLaidOutShowsItsFirstPageAndGrowsWhileIdle) {
    MasterDetailData more(50, 12);
    report.setDataSet(QStringLiteral("MasterRP"), &more.masters);
    report.setDataSet(QStringLiteral("DetailRP"), &more.details);
    report.prepare();
    const int whole = report.pageCount();
    ASSERT_GE(whole, 8);
    // Starts the layout anew with a single page and gives the preview two callbacks: one that adds
    // a little and tells whether more is to come, and one that finishes the rest at once.
    const auto stepwise = [this] {
        report.beginPreparing(1);
        preview()->setReport(&report.prepared());
        // One page a step, as a slow layout would give them.
        preview()->setPreparation(
            [this](int) {
                // A call to prepareMore(0) may return without a new page, so the loop goes on
                // until the count rises or the layout ends. This keeps the growth to one page a
                // step, or the preview could be complete before the test looks at it.
                const int before = report.pageCount();
                while (report.isPreparing() && report.pageCount() == before)
                    report.prepareMore(0);
                return report.isPreparing();
            },
            [this] { report.finishPreparing(); });
    };
    stepwise();
    EXPECT_EQ(preview()->pageCount(), 1);
    EXPECT_FALSE(preview()->isComplete());
    EXPECT_EQ(preview()->currentPage(), 1);
    // The preview shows its pages as they come, and stays on the page the user went to.
    QApplication::processEvents();
    QApplication::processEvents();
    const int some = preview()->pageCount();
    EXPECT_GT(some, 1);
    // Still short of the whole after two rounds of events, which shows that the preview does not
    // finish the layout in one go while idle.
    EXPECT_LT(some, whole);
    preview()->setCurrentPage(2);
    // The limit of ten rounds a page makes a stalled layout fail the checks below instead of
    // hanging the test.
    for (int i = 0; i < 10 * whole && !preview()->isComplete(); ++i)
        QApplication::processEvents();
    EXPECT_TRUE(preview()->isComplete());
    EXPECT_EQ(preview()->pageCount(), whole);
    // Pages arriving at the end must not move the reader away from page 2.
    EXPECT_EQ(preview()->currentPage(), 2);
    EXPECT_TRUE(report.isPrepared());

    // What needs every page lays the rest out at once: the last page, find, the report itself.
    stepwise();
    preview()->triggerTool(ToolLast);
    EXPECT_TRUE(preview()->isComplete());
    EXPECT_EQ(preview()->currentPage(), whole);
    // The layout is started again before each check, since the previous one has completed it.
    stepwise();
    // C50 asks for a preview that searches pages not laid out yet, not just the ones it already
    // shows.
    ASSERT_TRUE(preview()->find(QStringLiteral("C50")));
    EXPECT_EQ(preview()->pageCount(), whole);
    stepwise();
    // Asking for the report itself also completes it, so a caller does not receive half a report.
    ASSERT_NE(preview()->report(), nullptr);
    EXPECT_EQ(preview()->report()->pageCount(), whole);
    EXPECT_TRUE(preview()->isComplete());
}

TEST_F(ReportPreviewTest, LockedPreviewIgnoresItsTools) {
    // While busy, both ways to a tool are shut, the click and the direct triggerTool call, and the
    // window refuses to close.
    window.setBusy(true);
    QTest::mouseClick(button("NextB"), Qt::LeftButton);
    preview()->triggerTool(ToolNext);
    EXPECT_EQ(preview()->currentPage(), 1);
    window.close();
    EXPECT_TRUE(window.isVisible());
    // Releasing the lock must bring the tools back; the ignored commands are not caught up on, so
    // one Next leads to page 2 and not further.
    window.setBusy(false);
    preview()->triggerTool(ToolNext);
    EXPECT_EQ(preview()->currentPage(), 2);
}

// "Xuất ra tệp PDF" writes the pages under the program's progress window, which the main window owns: while
// they are written the progress stands over the preview (so the window system keeps the preview, not the main
// window, in front, and hands it back the input when the progress goes), "Huỷ bỏ" answering; afterwards it is
// the main window's own again, off the screen, and the main window was not made the active one.
TEST_F(ReportPreviewTest, APdfIsWrittenUnderAProgressStandingOverThePreview) {
    QWidget main;
    main.setObjectName(QStringLiteral("main"));
    main.resize(800, 600);
    main.show();
    window.activateWindow();
    QApplication::processEvents();
    // Created as a child of main but declared after it, so it is destroyed first and main does not
    // delete it a second time.
    test::WatchedProgress progress(&main);
    preview()->setOutputProgress(&progress);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("baocao.pdf"));
    // The file dialog keeps its settings (the last folder) in a folder of the test's own, not in the user's.
    for (const QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(f, QSettings::UserScope, dir.path());
    // The save dialog is answered with the file's whole path in its name box; one that would not close with it
    // is cancelled, so that the test ends either way.
    QTimer answer;
    // triggerTool does not return until the modal save dialog is closed, so the answer must come
    // from a timer that runs inside the dialog's own event loop.
    QObject::connect(&answer, &QTimer::timeout, [&answer, &pdf] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = d ? d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        // The dialog may not be up yet; the timer then tries again at its next tick, 20
        // milliseconds later.
        if (!name)
            return;
        // Stopped before the dialog is accepted, so that another box opened by accept would not
        // set this off again.
        answer.stop();
        name->setText(pdf);
        // Called by name because QFileDialog declares accept as protected.
        QMetaObject::invokeMethod(d, "accept");
        if (d->isVisible())
            d->reject();
    });
    answer.start(20);
    preview()->triggerTool(ToolExportPdf);
    answer.stop();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // Without a recorded stage the loop below would check nothing and still pass.
    ASSERT_FALSE(progress.stages.empty());
    // WatchedProgress records a stage at each begin, so these values show the state while the file
    // was being written, not after it.
    for (const test::WatchedProgress::Stage& s : progress.stages) {
        EXPECT_EQ(s.over, window.windowHandle()) << "the progress stands over the preview";
        EXPECT_TRUE(s.huyAnswers);
    }
    QApplication::processEvents();
    EXPECT_FALSE(progress.isVisible());
    // The Qt parent and the window system's transient parent are separate things; both have to
    // point back to the main window.
    EXPECT_EQ(progress.parentWidget(), &main);
    ASSERT_NE(progress.windowHandle(), nullptr);
    EXPECT_EQ(progress.windowHandle()->transientParent(), main.windowHandle()) << "the main window's own again";
    EXPECT_TRUE(window.isVisible());
    EXPECT_NE(QApplication::activeWindow(), &main);
    // The progress is a local of this test while the window belongs to the fixture and lives
    // longer, so the preview must let go of it here.
    preview()->setOutputProgress(nullptr);
}

} // namespace
} // namespace report
