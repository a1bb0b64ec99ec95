#include "platform/ui/widgets/ProgressWindow.h"

#include "platform/ui/Termination.h"

#include <QApplication>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>

namespace kp {

ProgressWindow::ProgressWindow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | flags), m_bar(new QProgressBar(this)) {
    m_bar->setObjectName("ProgressBar1");
    m_bar->setRange(0, 100);
}

void ProgressWindow::begin(const std::string& caption, long long maximum) {
    const QString c = QString::fromStdString(caption);
    setWindowTitle(c);
    showCaption(c);
    m_bar->setRange(0, static_cast<int>(std::clamp<long long>(maximum, 0, 1 << 30)));
    m_bar->setValue(0);
    if (!isVisible()) {
        m_huy = false;
        adjustSize();
        if (QScreen* s = QApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
        show();
    }
    refresh();
}

void ProgressWindow::step(long long position) {
    // The bar repaints itself at once whenever its shown percentage changes, which on a stage of many
    // steps (a project of ten thousand members) costs more than the work shown; here it is only marked
    // for painting, done by the next refresh.
    m_bar->setUpdatesEnabled(false);
    m_bar->setValue(static_cast<int>(std::clamp<long long>(position, 0, m_bar->maximum())));
    m_bar->setUpdatesEnabled(true);
    refresh(false);
}

void ProgressWindow::text(const std::string&) {}

void ProgressWindow::end() {
    hide();
    refresh();
}

bool ProgressWindow::cancelled() const {
    if (m_coTheHuy && !m_huy && isVisible())
        refresh(false);
    return m_huy || (m_coTheHuy && ui::terminationRequested());
}

void ProgressWindow::showCaption(const QString&) {}

void ProgressWindow::coTheHuy() {
    m_coTheHuy = true;
    setWindowModality(Qt::ApplicationModal);
}

void ProgressWindow::refresh(bool always) const {
    if (!always && m_sinceRefresh.isValid() && m_sinceRefresh.elapsed() < 40) return;
    // A window that can be cancelled is modal: the user's input reaches its button only.
    QCoreApplication::processEvents(m_coTheHuy && isVisible() ? QEventLoop::AllEvents
                                                              : QEventLoop::ExcludeUserInputEvents);
    m_sinceRefresh.restart();
}

} // namespace kp
