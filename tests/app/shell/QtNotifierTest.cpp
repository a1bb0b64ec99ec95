// The program's notifier: message boxes with the given caption, and questions asked from a worker thread
// shown on the interface thread while the worker waits.

#include "app/shell/QtNotifier.h"

#include "ShellFixture.h"

#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

namespace kp::test {
namespace {

// Answers the next message box with `button`, recording its caption, text and thread.
struct BoxAnswerer {
    explicit BoxAnswerer(QMessageBox::StandardButton button) {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            caption = box->windowTitle().toStdString();
            text = box->text().toStdString();
            icon = box->icon();
            thread = box->thread();
            box->button(button)->click();
        });
        timer.start();
    }
    QTimer timer;
    std::string caption;
    std::string text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QThread* thread = nullptr;
};

TEST(QtNotifierTest, AMessageShowsItsCaptionIconAndLines) {
    qapp();
    QtNotifier n;
    BoxAnswerer answer(QMessageBox::Ok);
    n.error("Thông báo!", "Có lỗi\rkhi mở tệp tin!");
    EXPECT_EQ(answer.caption, "Thông báo!");
    EXPECT_EQ(answer.text, "Có lỗi\nkhi mở tệp tin!");
    EXPECT_EQ(answer.icon, QMessageBox::Critical);
}

TEST(QtNotifierTest, AQuestionFromAWorkerIsAskedOnTheInterfaceThread) {
    qapp();
    QtNotifier n;
    BoxAnswerer answer(QMessageBox::No);
    std::atomic<bool> done{false};
    ui::Answer got = ui::Answer::Cancel;
    std::thread worker([&] {
        got = n.question("Thông báo", "Lưu lại?", ui::Buttons::YesNoCancel);
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    worker.join();
    EXPECT_EQ(got, ui::Answer::No);
    EXPECT_EQ(answer.thread, qApp->thread());
    EXPECT_EQ(answer.caption, "Thông báo");
}

} // namespace
} // namespace kp::test
