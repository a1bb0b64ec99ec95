// The new-project kind chooser: its answers, the file dialog it asks for, its texts and hints.

#include "app/project/ui/TFormChonKieuTaoMoi.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kp {
namespace {

// Runs the new-project chooser in a real modal loop and presses its own buttons, comparing the
// result of exec with the public fields the dialog leaves behind. The file dialog is replaced by a
// callback that records what was asked and returns a prepared answer, where an empty answer stands
// for a cancelled dialog. A timer started before exec performs the clicks, since exec blocks the
// test until the chooser closes. The application object is fetched before each test because
// widgets cannot exist without one.
QApplication& qapp() {
    static int argc = 1;
    static char name[] = "chooser_tests";
    static char* argv[] = {name, nullptr};
    // The other dialog tests of this program may have made the one application object already; a second
    // one would replace the first one's global state (and lose it).
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return *existing;
    }
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

struct Request {
    std::string folder, title, filter;
};

class Chooser : public ::testing::Test {
protected:
    // The chooser is a widget, so the application object has to exist before a test body
    // constructs it.
    void SetUp() override { qapp(); }
    // Shows `f` modally and runs `steps` once it is shown; the result of exec.
    static int run(TFormChonKieuTaoMoi& f, std::function<void()> steps) {
        // The zero timer cannot fire before exec starts its event loop, so the steps meet a shown
        // dialog. With `f` as the context object, a timer still pending is dropped when the dialog
        // is destroyed.
        QTimer::singleShot(0, &f, [&f, steps] {
            steps();
            // Whatever the steps left open ends here, so that the test ends.
            QTimer::singleShot(200, &f, [&f] {
                // The result -1 is neither Accepted (1) nor Rejected (0), so a test can tell a
                // dialog that closed itself from one ended here.
                if (f.isVisible()) f.done(-1);
            });
        });
        return f.exec();
    }
    std::vector<Request> requests;
    std::string answer;
    // The callback keeps `this` and reads `answer` only when called, so a test may set the answer
    // after building the dialog but before the click.
    TFormChonKieuTaoMoi::ChonTep chonTep() {
        return [this](const std::string& folder, const std::string& title, const std::string& filter) {
            requests.push_back({folder, title, filter});
            return answer;
        };
    }
};

TEST_F(Chooser, DefaultsCloseWithOkAndNoFile) {
    TFormChonKieuTaoMoi f(nullptr, chonTep());
    EXPECT_EQ(run(f, [&f] { f.findChild<QPushButton*>("BtnMacDinh")->click(); }), QDialog::Accepted);
    EXPECT_FALSE(f.ChonFile);
    EXPECT_TRUE(requests.empty());
}

TEST_F(Chooser, AChosenFileClosesWithOkAndItsPath) {
    TFormChonKieuTaoMoi f(nullptr, chonTep());
    answer = "/tmp/du an/A.tzk";
    EXPECT_EQ(run(f, [&f] { f.findChild<QPushButton*>("BtnTuTepZRM")->click(); }), QDialog::Accepted);
    EXPECT_TRUE(f.ChonFile);
    EXPECT_EQ(f.TenFileBatDau, "/tmp/du an/A.tzk");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Lựa chọn file cần lấy thông số");
    EXPECT_EQ(requests[0].filter, "Tệp tin ZRM (*.tzk)");
    EXPECT_EQ(requests[0].folder, QCoreApplication::applicationDirPath().toStdString());
}

TEST_F(Chooser, CancellingTheFileDialogKeepsTheChooserOpen) {
    TFormChonKieuTaoMoi f(nullptr, chonTep());
    bool openAfter = false;
    // The chooser is expected to survive the click, so exec returns here through the fallback of
    // run() with -1.
    EXPECT_NE(run(f,
                  [&] {
                      f.findChild<QPushButton*>("BtnTuTepZRM")->click();
                      // Visibility is read inside the steps, because the dialog is already hidden
                      // once exec has returned.
                      openAfter = f.isVisible();
                  }),
              QDialog::Accepted);
    EXPECT_TRUE(openAfter);
    EXPECT_FALSE(f.ChonFile);
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(Chooser, EscapeOrClosingGivesNoOkWhateverWasClicked) {
    for (bool escape : {true, false}) {
        TFormChonKieuTaoMoi f(nullptr, chonTep());
        const int r = run(f, [&f, escape] {
            f.findChild<QPushButton*>("BtnTuTepZRM")->click(); // file dialog cancelled
            if (escape) {
                QTest::keyClick(&f, Qt::Key_Escape);
            } else {
                f.close();
            }
        });
        // Rejected also proves that Escape or close ended the dialog: had it stayed open, run()
        // would have given -1.
        EXPECT_EQ(r, QDialog::Rejected) << escape;
        EXPECT_FALSE(f.ChonFile);
    }
    TFormChonKieuTaoMoi f(nullptr, chonTep());
    EXPECT_EQ(run(f, [&f] { f.findChild<QPushButton*>("BtnThoat")->click(); }), QDialog::Rejected);
}

TEST_F(Chooser, ShowsItsNoteAndGivesTheHintsWhenTheMouseMoves) {
    TFormChonKieuTaoMoi f(nullptr, chonTep());
    auto* tuTep = f.findChild<QPushButton*>("BtnTuTepZRM");
    auto* macDinh = f.findChild<QPushButton*>("BtnMacDinh");
    EXPECT_EQ(f.windowTitle().toStdString(), "Lựa chọn khởi tạo công trình mới");
    EXPECT_TRUE(tuTep->toolTip().isEmpty());
    EXPECT_EQ(macDinh->toolTip().toStdString(), TFormChonKieuTaoMoi::kGoiYMacDinh);
    std::string label;
    bool focus = false;
    run(f, [&] {
        label = f.findChild<QLabel*>("Label1")->text().toStdString();
        // focusWidget() names the child holding the focus within this window, even when the window
        // itself is not the active one.
        focus = f.focusWidget() == tuTep;
        for (QPushButton* b : {tuTep, macDinh}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), b->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            // sendEvent delivers the move before it returns, so both hints are set by the time the
            // dialog is rejected.
            QApplication::sendEvent(b, &move);
        }
        f.reject();
    });
    EXPECT_EQ(label, "Để lấy các thông số đã có trong một tệp công trình Kelvane cho\ncông trình mới, bạn hãy bấm "
                     "chọn Từ tệp .tzk !");
    EXPECT_TRUE(focus);
    EXPECT_EQ(tuTep->toolTip().toStdString(), "Khi chọn chế độ này chương trình sẽ lấy các thông số\ntính toán cho "
                                              "công trình mới trong tệp Kelvane mà bạn đã chọn");
    EXPECT_EQ(macDinh->toolTip().toStdString(),
              "Khi chọn chế độ này, chương trình sẽ tạo mới công trình\n với thông số mặc định của chương trình");
    // Saves a picture only when the environment variable is set; no expectation depends on it.
    if (const char* dir = std::getenv("KP_GRAB_DIR")) {
        f.show();
        QApplication::processEvents();
        f.grab().save(QString(dir) + "/TFormChonKieuTaoMoi.png");
        f.hide();
    }
}

} // namespace
} // namespace kp
