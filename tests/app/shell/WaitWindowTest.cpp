// The wait window's two ways of use.

#include "app/shell/TFormWait.h"

#include "ShellFixture.h"

#include <QLabel>

#include <stdexcept>
#include <thread>

namespace kp::test {
namespace {

// Checks the wait window in both its uses: Start runs a task on a worker thread and returns when
// the task has ended, while StartNormal and StatusNormal open the window and leave it open until
// CloseWait. The tests share one static window, reached through current(), and the application's
// override cursor. TearDown therefore closes the window after each test, so that nothing carries
// over into the next one.
class WaitWindow : public ::testing::Test {
protected:
    // Qt widgets need an application object, so it has to exist before the first window is opened.
    void SetUp() override { qapp(); }
    void TearDown() override { TFormWait::CloseWait(); }
};

TEST_F(WaitWindow, ATaskThatRaisesClosesTheWindowAndStartRaisesTheSameError) {
    bool ran = false;
    try {
        TFormWait::Start("Đang tính", [&] {
            ran = true;
            throw std::runtime_error("hỏng");
        });
        // Reached only if Start returns normally, that is, if the task's error was lost on its way
        // to the caller.
        FAIL() << "no error raised";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "hỏng");
    }
    EXPECT_TRUE(ran);
    EXPECT_EQ(TFormWait::current(), nullptr);
}

TEST_F(WaitWindow, ATaskRunsOnAWorkerThreadAndCanReportStatus) {
    std::thread::id worker;
    TFormWait::Start("Đang tính", [&] {
        // Written on the worker and read after Start returns, which works because Start waits for
        // the task.
        worker = std::this_thread::get_id();
        TFormWait::Status("Bước 1");
    });
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(TFormWait::current(), nullptr);
}

TEST_F(WaitWindow, StatusNormalAloneOpensTheWindow) {
    TFormWait::StatusNormal("Đang đọc");
    TFormWait* w = TFormWait::current();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // No title was given, so the default one must appear above the message.
    EXPECT_EQ(w->WaitTitle->text().toStdString(), "Vui lòng chờ");
    EXPECT_EQ(w->WaitMessage->text().toStdString(), "Đang đọc");
    EXPECT_EQ(w->size(), QSize(224, 55));
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
}

TEST_F(WaitWindow, CloseWaitWithoutAWindowOnlyResetsTheCursor) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFormWait::CloseWait();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(TFormWait::current(), nullptr);
}

TEST_F(WaitWindow, TwoStartNormalReuseOneWindow) {
    TFormWait::StartNormal("Một");
    TFormWait* first = TFormWait::current();
    TFormWait::StartNormal("Hai");
    EXPECT_EQ(TFormWait::current(), first);
    EXPECT_EQ(first->WaitTitle->text().toStdString(), "Hai");
    TFormWait::Status("Tin");
    EXPECT_EQ(first->WaitMessage->text().toStdString(), "Tin");
    TFormWait::CloseWait();
    EXPECT_EQ(TFormWait::current(), nullptr);
    // Qt keeps override cursors on a stack. Two StartNormal calls followed by a single CloseWait
    // must still leave none behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace kp::test
