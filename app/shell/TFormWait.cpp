/*
 * Keeps at most one wait window in use, through a guarded pointer that turns null when the window
 * is destroyed. Start hands the task to a worker thread and spins a local event loop until it
 * ends; StartNormal, StatusNormal and CloseWait serve callers that work on the interface thread
 * itself. Status can be called from inside a running task, because it passes its text to the
 * interface thread and waits until it is painted.
 */
#include "app/shell/TFormWait.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

#include <exception>
#include <thread>

namespace kp {

namespace {

QPointer<TFormWait> g_current;
bool g_cursorSet = false;

TFormWait* windowInUse() {
    if (!g_current) g_current = new TFormWait(QApplication::activeWindow());
    return g_current;
}

// Override cursors form a stack in Qt and StatusNormal calls this for every message, so the flag
// keeps repeated calls from pushing one cursor each.
void setWaitCursor() {
    if (!g_cursorSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        g_cursorSet = true;
    }
}

void restoreCursor() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    g_cursorSet = false;
}

} // namespace

TFormWait::TFormWait(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), WaitTitle(new QLabel(QStringLiteral("Vui lòng chờ"))),
      WaitMessage(new QLabel(QStringLiteral("Đang kiểm tra kết nối Internet ... "))),
      ProgressBar(new QProgressBar) {
    setObjectName("FormWait");
    // Closing only hides the window; Start and CloseWait delete it with deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(224, 55);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
    setPalette(p);
    setCursor(Qt::WaitCursor);

    WaitTitle->setObjectName("WaitTitle");
    QFont bold = WaitTitle->font();
    bold.setBold(true);
    WaitTitle->setFont(bold);
    WaitMessage->setObjectName("WaitMessage");
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setRange(0, 0); // busy
    ProgressBar->setTextVisible(false);
    ProgressBar->setFixedSize(42, 16);

    auto* text = new QVBoxLayout;
    text->setContentsMargins(3, 3, 0, 0);
    text->addWidget(WaitTitle);
    text->addWidget(WaitMessage);
    text->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 3);
    layout->addWidget(ProgressBar);
    layout->addLayout(text, 1);
}

TFormWait* TFormWait::current() { return g_current; }

void TFormWait::Start(const QString& title, std::function<void()> task) {
    QPointer<TFormWait> w = windowInUse();
    w->WaitTitle->setText(title);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    // The worker wakes this loop when the task has ended. The loop lives on this stack until the worker
    // has been joined, so the wake-up never reaches a window that something else may have closed.
    QEventLoop loop;
    // Written by the worker and read only after join, so it needs no lock.
    std::exception_ptr error;
    std::thread worker([&error, &loop, task = std::move(task)] {
        try {
            task();
        } catch (...) {
            error = std::current_exception();
        }
        // Queued, so that a task ending before exec begins still ends the loop: the quit waits as
        // an event, whereas a direct quit would be lost and exec would not return.
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    if (w) {
        w->hide();
        // A CloseWait during the task may have dropped this window already, so the shared pointer
        // is cleared only if it still names it.
        if (g_current == w) {
            g_current = nullptr;
            w->deleteLater();
        }
    }
    if (error) std::rethrow_exception(error);
}

void TFormWait::StartNormal(const QString& title) {
    TFormWait* w = windowInUse();
    w->WaitTitle->setText(title);
    w->show();
    setWaitCursor();
}

void TFormWait::Status(const QString& message) {
    auto apply = [message] {
        if (TFormWait* w = g_current) {
            w->WaitMessage->setText(message);
            w->repaint();
        }
    };
    // A blocking queued call to the caller's own thread would deadlock, hence the direct call
    // here.
    if (QThread::currentThread() == qApp->thread()) {
        apply();
    } else {
        QMetaObject::invokeMethod(qApp, apply, Qt::BlockingQueuedConnection);
    }
}

void TFormWait::StatusNormal(const QString& message) {
    if (!g_current) StartNormal(QStringLiteral("Vui lòng chờ"));
    g_current->WaitMessage->setText(message);
    g_current->repaint();
    setWaitCursor();
    // Lets the window be drawn while the caller is busy, but holds back clicks and keys, which
    // could start another operation in the middle of it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormWait::CloseWait() {
    restoreCursor();
    if (TFormWait* w = g_current) {
        g_current = nullptr;
        w->hide();
        w->deleteLater();
    }
}

} // namespace kp
