// The program's notifier: message boxes with the given caption, and questions asked from a worker thread
// shown on the interface thread while the worker waits.

#include "app/shell/QtNotifier.h"

#include "ShellFixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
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
    // The timer fires only while this thread runs an event loop, so an answerer must exist before
    // the call that opens the box; it then ticks from within that call. The handler captures this,
    // and the connection ends with the timer member.
    explicit BoxAnswerer(QMessageBox::StandardButton button) {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A tick that comes before the box is up does nothing; the timer repeats, so the next
            // one looks again 10 ms later.
            if (!box) return;
            caption = box->windowTitle().toStdString();
            text = box->text().toStdString();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons()) buttons.push_back(b->text().toStdString());
            thread = box->thread();
            // The click comes last because it closes the box, whose properties must be read first.
            // The box has to carry this button, since button() returns null for one it lacks.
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
    // The carriage return in the message must reach the box as a line feed, which the text check
    // below relies on.
    n.error("Thông báo!", "Có lỗi\rkhi mở tệp tin!");
    EXPECT_EQ(answer.caption, "Thông báo!");
    EXPECT_EQ(answer.text, "Có lỗi\nkhi mở tệp tin!");
    EXPECT_EQ(answer.icon, QMessageBox::Critical);
}

TEST(QtNotifierTest, AQuestionFromAWorkerIsAskedOnTheInterfaceThread) {
    qapp();
    QtNotifier n;
    BoxAnswerer answer(QMessageBox::No);
    // Tells the loop below when to stop. That loop has to keep processing events: joining the
    // worker at once would leave it waiting for an answer that this thread could no longer give.
    std::atomic<bool> done{false};
    ui::Answer got = ui::Answer::Cancel;
    std::thread worker([&] {
        got = n.question("Thông báo", "Lưu lại?", ui::Buttons::YesNoCancel);
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The join orders the worker's write to got before the read below, so got itself need not be
    // atomic.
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
        // A new answerer for each case starts with an empty button list, and the previous one's
        // timer is gone before the next box opens.
        BoxAnswerer answer(c.press);
        const ui::Answer got = n.question("Thông báo", "Lưu lại?", c.buttons);
        // Compared as sets because Qt orders a box's buttons by platform convention.
        EXPECT_EQ(std::set<std::string>(answer.buttons.begin(), answer.buttons.end()), c.texts);
        // Any press other than Cancel, Yes or Ok counts as Retry, so a case pressing No, Abort or
        // Ignore would need its own branch.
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

// The column drawing's shortfall message on a building with 200 short sections: the box stays on the screen
// (the offscreen screen, 600 pixels high, shorter than the 800 of a small laptop), its text scrolls and its
// button is in view; a short message keeps the plain box.
TEST(QtNotifierTest, AMessageTallerThanTheScreenScrollsAndItsButtonStaysInView) {
    qapp();
    std::string text = "Các tiết diện cột sau không đủ thép yêu cầu (có ghi chú trên bản vẽ):";
    // Adds 200 lines to the heading, 201 in all; on a 600 pixel screen they would fit only at
    // under 3 pixels each. Floors cycle through 1 to 40: i = 1 gives 2, i = 39 gives 40 and i = 40
    // gives 1.
    for (int i = 1; i <= 200; ++i)
        text += "\rC" + std::to_string(i) + " - Tầng " + std::to_string(1 + i % 40) +
                ", mặt trên: thiếu 214 mm2 (yêu cầu 1.220, bố trí 1.006)";
    // A snapshot of the box taken while it is open. The box and available rectangles are in screen
    // coordinates, the button in the box's own.
    struct Seen {
        QRect box, available, button;
        bool buttonShown = false, scrolls = false;
        int textHeight = 0, areaHeight = 0;
    };
    const auto show = [](const std::string& message) {
        Seen seen;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Waits until the box is visible, as its geometry is not settled before it is shown.
            if (!box || !box->isVisible())
                return;
            seen.box = box->frameGeometry();
            seen.available = box->screen()->availableGeometry();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            seen.buttonShown = ok->isVisible();
            seen.button = QRect(ok->mapTo(box, QPoint(0, 0)), ok->size());
            // When no such area exists, scrolls stays false and both heights stay 0, which is what
            // the short message expects.
            if (auto* area = box->findChild<QScrollArea*>("CuonThongBao")) {
                seen.scrolls = area->isVisible();
                seen.areaHeight = area->height();
                // The inner widget has the full height of the text, while the area has only the
                // height given to it on screen.
                seen.textHeight = area->widget()->height();
            }
            ok->click();
        });
        timer.start();
        QtNotifier().warning("Thông báo", message);
        return seen;
    };
    const Seen tall = show(text);
    // A default rectangle is invalid, so this stops the test if no box was ever measured.
    ASSERT_TRUE(tall.available.isValid());
    ASSERT_LE(tall.available.height(), 800);
    EXPECT_TRUE(tall.available.contains(tall.box)) << "box " << tall.box.height() << " px high";
    EXPECT_TRUE(tall.scrolls);
    EXPECT_GT(tall.textHeight, tall.areaHeight) << "the text is taller than its area and scrolls";
    EXPECT_TRUE(tall.buttonShown);
    EXPECT_TRUE(QRect(QPoint(0, 0), tall.box.size()).contains(tall.button)) << "the button lies inside the box";

    const Seen shortOne = show("Có lỗi\rkhi mở tệp tin!");
    EXPECT_FALSE(shortOne.scrolls);
    EXPECT_TRUE(shortOne.buttonShown);
}

} // namespace
} // namespace kp::test
