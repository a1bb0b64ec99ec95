#pragma once
// The wait window: a small borderless window with a busy indicator, a bold title and a one-line message.
// Two ways of use: Start runs a task on a worker thread while the window is shown modally and closes
// itself when the task ends; StartNormal / StatusNormal / CloseWait show it without blocking while the
// caller works on the interface thread. The operations keep their own reference to the window in use.

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;

namespace kp {

class TFormWait : public QDialog {
    Q_OBJECT
public:
    explicit TFormWait(QWidget* parent = nullptr);

    // Runs `task` on a new worker thread while the window shows `title` modally; returns when the task has
    // ended and the window has closed. An exception the task throws is thrown again here.
    static void Start(const QString& title, std::function<void()> task);
    // Shows the window without blocking, with `title`, and the hourglass cursor for the whole program.
    static void StartNormal(const QString& title);
    // Sets the message from any thread; the change is made on the interface thread. Nothing without a window.
    static void Status(const QString& message);
    // Sets the message on the interface thread, first opening the window with "Vui lòng chờ" when none shows.
    static void StatusNormal(const QString& message);
    // Closes the window in use, if any, and restores the default cursor.
    static void CloseWait();

    // The window in use; null when none.
    static TFormWait* current();

    QLabel* WaitTitle;
    QLabel* WaitMessage;
    QProgressBar* ProgressBar;
};

} // namespace kp
