// The program's notifier: message boxes with the given caption, and questions asked from a worker thread
// shown on the interface thread while the worker waits.

#include "app/shell/QtNotifier.h"

#include "ShellFixture.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <set>
#include <vector>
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
            for (QAbstractButton* b : box->buttons()) buttons.push_back(b->text().toStdString());
            thread = box->thread();
            box->button(button)->click();
        });
        timer.start();
    }
    QTimer timer;
    std::string caption;
    std::string text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<std::string> buttons; // the texts of the box's buttons, in the box's order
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

// The standard buttons speak Vietnamese, in the offscreen platform as on a desktop.
TEST(QtNotifierTest, ButtonsAreInVietnamese) {
    qapp();
    QtNotifier n;
    struct Case {
        ui::Buttons buttons;
        QMessageBox::StandardButton press;
        std::set<std::string> texts;
    };
    for (const Case& c : {Case{ui::Buttons::YesNoCancel, QMessageBox::Cancel, {"Có", "Không", "Hủy bỏ"}},
                          Case{ui::Buttons::YesNo, QMessageBox::Yes, {"Có", "Không"}},
                          Case{ui::Buttons::OkCancel, QMessageBox::Ok, {"Đồng ý", "Hủy bỏ"}},
                          Case{ui::Buttons::AbortRetryIgnore, QMessageBox::Retry, {"Dừng", "Thử lại", "Bỏ qua"}},
                          Case{ui::Buttons::RetryCancel, QMessageBox::Retry, {"Thử lại", "Hủy bỏ"}}}) {
        BoxAnswerer answer(c.press);
        const ui::Answer got = n.question("Thông báo", "Lưu lại?", c.buttons);
        EXPECT_EQ(std::set<std::string>(answer.buttons.begin(), answer.buttons.end()), c.texts);
        const ui::Answer expected = c.press == QMessageBox::Cancel ? ui::Answer::Cancel
                                    : c.press == QMessageBox::Yes  ? ui::Answer::Yes
                                    : c.press == QMessageBox::Ok   ? ui::Answer::Ok
                                                                   : ui::Answer::Retry;
        EXPECT_EQ(got, expected);
    }
    BoxAnswerer answer(QMessageBox::Ok);
    n.information("Thông báo", "Đã ghi.");
    EXPECT_EQ(answer.buttons, std::vector<std::string>{"Đồng ý"});
}

} // namespace
} // namespace kp::test
