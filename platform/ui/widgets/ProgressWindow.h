#pragma once
// The common part of the program's progress windows: a top-most tool window, not modal unless it can be
// cancelled, with the bar ProgressBar1. A stage shows the window centred on the screen with the stage's caption as its
// title; the window repaints after every change so that it stays current while the interface thread works, and is taken
// off the screen at the end of the stage.

#include "platform/ui/Progress.h"

#include <QElapsedTimer>
#include <QWidget>

class QProgressBar;

namespace kp {

class ProgressWindow : public QWidget, public ui::Progress {
    Q_OBJECT
public:
    // Shows the window with `caption` as its title; `maximum` steps (0: unknown).
    void begin(const std::string& caption, long long maximum) override;
    // A position past the maximum shows a full bar.
    void step(long long position) override;
    // The window has no text of its own; a window with a label shows it there.
    void text(const std::string& text) override;
    // Takes the window off the screen (hidden, so that the owner can show it again for the next stage).
    void end() override;

    // True once the user has asked to stop (a window with a cancel button); a stage begun while the window is
    // off the screen starts without it. A window with a cancel button is also cancelled once a termination
    // signal has come, so that the work it shows stops at its next step as "Huỷ bỏ" stops it and the program
    // ends; the work of the other windows (a save) runs to its end first. Asked while a window with a cancel
    // button is on show, it lets the window take the user's input first (at most every 40 ms, as a step does), so
    // that work that asks between long parts without steps of its own sees a press at its next question.
    bool cancelled() const override;

    QProgressBar* ProgressBar1() const { return m_bar; }

protected:
    // `flags` are added to those of a top-most tool window.
    explicit ProgressWindow(QWidget* parent, Qt::WindowFlags flags = {});
    // Called by begin with the stage's caption, before the window is shown.
    virtual void showCaption(const QString& caption);
    // Lets the window repaint; `always` false does so at most every 40 ms, so that a stage of many small
    // steps does not spend its time painting.
    void refresh(bool always = true) const;
    // Makes the window one the user can stop the work with: it keeps the other windows from the user's input
    // while it is shown (it is modal) and takes the user's input itself while the work goes on.
    void coTheHuy();
    // The user asked to stop: cancelled() is true until a new stage begins with the window off the screen.
    void yeuCauHuy() { m_huy = true; }

private:
    QProgressBar* m_bar;
    mutable QElapsedTimer m_sinceRefresh;
    bool m_coTheHuy = false;
    bool m_huy = false;
};

} // namespace kp
