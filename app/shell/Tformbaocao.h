#pragma once
// The progress window of long operations (reading and writing a project, the archive): a top-most tool
// window, not modal, with the label LblBaocao and the bar ProgressBar1. It repaints after every change so
// that it stays current while the interface thread works.

#include "platform/ui/Progress.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace kp {

class Tformbaocao : public QWidget, public ui::Progress {
    Q_OBJECT
public:
    explicit Tformbaocao(QWidget* parent = nullptr);

    // Shows the window with `caption` as its title and label; `maximum` steps (0: unknown).
    void begin(const std::string& caption, long long maximum) override;
    // A position past the maximum shows a full bar.
    void step(long long position) override;
    void text(const std::string& text) override;
    // Hides the window.
    void end() override;

private:
    // Lets the window repaint; `always` false does so at most every 40 ms, so that a stage of many small
    // steps does not spend its time painting.
    void refresh(bool always = true);

    QLabel* m_label;
    QProgressBar* m_bar;
    QElapsedTimer m_sinceRefresh;
};

} // namespace kp
