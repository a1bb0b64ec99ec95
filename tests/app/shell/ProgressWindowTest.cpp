// The program's two progress windows: the drawing library's (bar and cancel button) and that of long operations
// (label and bar), one behaviour through their common part.

#include "app/shell/TerminationSignals.h"
#include "app/shell/Tformbaocao.h"
#include "platform/ui/widgets/Tfrmtientrinh.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <signal.h>
#include <unistd.h>

namespace kp {
namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "progress_window_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

class ProgressWindows : public ::testing::Test {
protected:
    void SetUp() override { app(); }
};

TEST_F(ProgressWindows, DrawingProgressWindowHoldsTheBarAndTheCancelButtonWithoutBorderIcons) {
    Tfrmtientrinh w;
    EXPECT_EQ(w.objectName(), "frmtientrinh");
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Tiến trình"));
    const auto bars = w.findChildren<QProgressBar*>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars[0]->objectName(), "ProgressBar1");
    EXPECT_TRUE(w.findChildren<QLabel*>().isEmpty());
    const auto buttons = w.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->objectName(), "Bt_Huy");
    EXPECT_EQ(buttons[0]->text(), QString::fromUtf8("&Huỷ bỏ"));
    const Qt::WindowFlags f = w.windowFlags();
    EXPECT_EQ(w.windowType(), Qt::Tool);
    EXPECT_TRUE(f.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(w.isVisible()) << "shown by the first stage";

    w.begin("Đang tiến hành xử lý số liệu vẽ dầm...", 4);
    EXPECT_EQ(w.size(), QSize(424, 64));
    EXPECT_EQ(bars[0]->geometry(), QRect(8, 9, 410, 18));
    EXPECT_GT(buttons[0]->geometry().top(), bars[0]->geometry().bottom());
    EXPECT_LE(buttons[0]->geometry().bottom(), w.height());
    if (QScreen* s = QApplication::primaryScreen()) {
        EXPECT_LE((w.frameGeometry().center() - s->availableGeometry().center()).manhattanLength(), 8);
    }
}

// Both windows: shown and on top for a stage (modal the drawing library's, which can be cancelled) whose caption is
// their title; the bar follows the positions (clamped to the stage); gone after the end; the next stage shows them
// again with its caption.
TEST_F(ProgressWindows, StagesShowMoveAndCloseTheWindow) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ProgressWindow>()> make;
        bool label;
        bool modal;
    };
    const Case cases[] = {
        {"frmtientrinh", [] { return std::make_unique<Tfrmtientrinh>(); }, false, true},
        {"formbaocao", [] { return std::make_unique<Tformbaocao>(); }, true, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ProgressWindow> w = c.make();
        ui::Progress& p = *w;
        QProgressBar* bar = w->findChild<QProgressBar*>("ProgressBar1");
        ASSERT_NE(bar, nullptr) << c.name;
        QLabel* label = w->findChild<QLabel*>("LblBaocao");
        EXPECT_EQ(label != nullptr, c.label) << c.name;

        p.begin("Đang tiến hành xử lý số liệu vẽ dầm...", 4);
        EXPECT_TRUE(w->isVisible()) << c.name;
        EXPECT_EQ(w->isModal(), c.modal) << c.name;
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << c.name;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Đang tiến hành xử lý số liệu vẽ dầm...")) << c.name;
        if (label) {
            EXPECT_EQ(label->text(), w->windowTitle()) << c.name;
        }
        EXPECT_EQ(bar->maximum(), 4) << c.name;
        EXPECT_EQ(bar->value(), 0) << c.name;
        for (long long i = 1; i <= 4; ++i) {
            p.step(i);
            EXPECT_EQ(bar->value(), i) << c.name;
            if (i == 2)
                if (const char* d = std::getenv("KP_GRAB_DIR"))
                    w->grab().save(QString::fromStdString(
                        (std::filesystem::path(d) / (std::string("progress-") + c.name + ".png")).string()));
        }
        p.step(9);
        EXPECT_EQ(bar->value(), 4) << c.name << ": a position past the maximum fills the bar";
        p.text("Bước cuối");
        if (label) {
            EXPECT_EQ(label->text(), QString::fromUtf8("Bước cuối")) << c.name;
        }
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Đang tiến hành xử lý số liệu vẽ dầm...")) << c.name;
        p.end();
        EXPECT_FALSE(w->isVisible()) << c.name;

        p.begin("Đang tiến hành xử lý số liệu vẽ cột...", 4);
        EXPECT_TRUE(w->isVisible()) << c.name;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Đang tiến hành xử lý số liệu vẽ cột...")) << c.name;
        EXPECT_EQ(bar->value(), 0) << c.name << ": a new stage starts empty";
        p.end();
        EXPECT_FALSE(w->isVisible()) << c.name;
    }
}

// A click on `button` posted to it, as the user's press reaches the window while work runs: it is taken only
// when the window next processes its events.
void postClick(QPushButton* button) {
    const QPointF centre = QRectF(button->rect()).center();
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                        button->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                                                        Qt::NoModifier));
}

// "&Huỷ bỏ" clicked while a drawing runs (the click reaches the window while the drawing lets it refresh) asks
// the drawing to stop: cancelled() stays true through the stages of that drawing, and the next drawing (a
// stage begun with the window off the screen) starts with the button ready again. A close asked for otherwise
// is refused and cancels nothing. The window of long operations cannot be cancelled.
// The drawing library's window shows a stage's text on its bar (the pages of a print), the next stage without it;
// grabbed to DrawingProgressWindowPages.png where KP_GRAB_DIR asks.
TEST_F(ProgressWindows, TheDrawingProgressWindowShowsTheStagesTextOnItsBar) {
    Tfrmtientrinh w;
    QProgressBar* bar = w.ProgressBar1();
    w.begin("Đang in báo cáo...", 380);
    EXPECT_FALSE(bar->isTextVisible());
    w.text("Trang 12/380");
    w.step(12);
    QApplication::processEvents();
    EXPECT_TRUE(bar->isTextVisible());
    EXPECT_EQ(bar->text(), QStringLiteral("Trang 12/380"));
    if (const char* dir = std::getenv("KP_GRAB_DIR"))
        w.grab().save(QString::fromLocal8Bit(dir) + "/DrawingProgressWindowPages.png");
    w.end();
    w.begin("Đang tiến hành vẽ cột...", 4);
    EXPECT_FALSE(bar->isTextVisible()) << "a new stage without the last one's text";
    w.end();
}

TEST_F(ProgressWindows, TheCancelButtonStopsTheDrawingUntilTheNextOne) {
    Tfrmtientrinh w;
    ui::Progress& p = w;
    QPushButton* huy = w.findChild<QPushButton*>("Bt_Huy");
    ASSERT_NE(huy, nullptr);
    p.begin("Đang tiến hành vẽ cột...", 10);
    EXPECT_FALSE(p.cancelled());
    EXPECT_TRUE(huy->isEnabled());
    postClick(huy);
    p.begin("Đang tiến hành vẽ cột...", 10); // a stage of the same drawing: the window refreshes
    EXPECT_TRUE(p.cancelled());
    EXPECT_FALSE(huy->isEnabled());
    p.step(2);
    EXPECT_TRUE(p.cancelled());
    p.end();
    EXPECT_TRUE(p.cancelled()) << "the drawing reads it after its stage";

    p.begin("Đang tiến hành vẽ Dầm...", 3);
    EXPECT_FALSE(p.cancelled());
    EXPECT_TRUE(huy->isEnabled());
    w.close();
    EXPECT_FALSE(p.cancelled());
    EXPECT_TRUE(w.isVisible()) << "the stage ends it";
    p.end();

    Tformbaocao report;
    ui::Progress& r = report;
    r.begin("Đọc số liệu....", 3);
    EXPECT_TRUE(report.findChildren<QPushButton*>().isEmpty());
    EXPECT_FALSE(r.cancelled());
    r.end();
}

// Work that asks whether to stop between long parts, with no step of its own (a database read, the arrangement of
// the stacks): its question lets the window take the press, so the first question after the press sees it.
TEST_F(ProgressWindows, TheQuestionItselfTakesAPressMadeDuringWorkWithoutSteps) {
    Tfrmtientrinh w;
    ui::Progress& p = w;
    QPushButton* huy = w.findChild<QPushButton*>("Bt_Huy");
    ASSERT_NE(huy, nullptr);
    p.begin("Đang tiến hành xử lý số liệu vẽ cột...", 4);
    p.step(1);
    EXPECT_FALSE(p.cancelled());
    postClick(huy);
    QThread::msleep(60); // the work goes on past the window's refresh interval
    EXPECT_TRUE(p.cancelled()) << "seen at the first question";
    p.end();
}

// A termination signal that comes while a drawing runs stops it as "&Huỷ bỏ" does: the drawing's window reads
// as cancelled from then on, its next drawing too, so that the program ends within a step of the work. The
// window of long operations (a save) is not cancelled by it: that work runs to its end. Checked in a child
// process, as the signal is taken once for the whole program.
TEST_F(ProgressWindows, ATerminationSignalStopsTheDrawingAndNotTheSave) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TerminationSignals tinHieu;
            Tfrmtientrinh w;
            Tformbaocao report;
            ui::Progress& p = w;
            ui::Progress& r = report;
            p.begin("Đang tiến hành vẽ cột...", 10);
            r.begin("Ghi số liệu...", 3);
            if (p.cancelled() || r.cancelled()) std::_Exit(2);
            ::kill(::getpid(), SIGTERM);
            // The flag is set by whatever takes the signal; it is waited for, the windows' answers are not.
            QElapsedTimer waited;
            waited.start();
            while (!TerminationSignals::received() && waited.elapsed() < 10000) QThread::msleep(1);
            if (!TerminationSignals::received()) std::_Exit(3);
            const bool drawing = p.cancelled();
            p.end();
            p.begin("Đang tiến hành vẽ Dầm...", 3);
            const bool nextDrawing = p.cancelled();
            const bool save = r.cancelled();
            std::_Exit(drawing && nextDrawing && !save ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Counts the paint events of the object it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The bar is not repainted step by step (Qt repaints a progress bar at once whenever its percentage
// changes): a thousand quick steps paint it at the window's refreshes only, at most one per 40 ms.
TEST_F(ProgressWindows, QuickStepsRepaintTheBarOnlyAtTheRefreshes) {
    Tformbaocao w;
    ui::Progress& p = w;
    QProgressBar* bar = w.findChild<QProgressBar*>("ProgressBar1");
    ASSERT_NE(bar, nullptr);
    p.begin("Đọc số liệu....", 1000);
    PaintCounter counter;
    bar->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    for (long long i = 1; i <= 1000; ++i) p.step(i);
    const qint64 took = clock.elapsed();
    EXPECT_EQ(bar->value(), 1000);
    EXPECT_LE(counter.paints, static_cast<int>(took / 40) + 2) << "in " << took << " ms";
    p.end();
}

} // namespace
} // namespace kp
