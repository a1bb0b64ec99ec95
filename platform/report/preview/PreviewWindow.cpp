/*
 * Wraps a ReportPreview in a maximised modal dialog. A key press goes out as a signal, then to the
 * host's handler, then meets the lock check; Escape leaves full screen before it can close the
 * window. Closing ends in reject(), where the lock or the host's guard can refuse it.
 */
#include "platform/report/preview/PreviewWindow.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace report {

PreviewWindow::PreviewWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_preview = new ReportPreview(this);
    l->addWidget(m_preview);
    resize(1200, 850);
}

int PreviewWindow::runModal(const QString& caption) {
    setWindowTitle(caption);
    setWindowState(windowState() | Qt::WindowMaximized);
    return exec();
}

// Locks the preview as well as disabling the window, because reject() and keyPressEvent() test the
// lock, not the enabled state.
void PreviewWindow::setBusy(bool busy) {
    m_preview->setLocked(busy);
    setEnabled(!busy);
}

void PreviewWindow::reject() {
    // The title bar's close, Escape and the close tool all come here (QDialog's close event rejects).
    if (m_preview->isLocked() || (m_closeGuard && !m_closeGuard()))
        return;
    QDialog::reject();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    emit keyPressed(event->key());
    if (m_keyHandler && m_keyHandler(event->key(), event->modifiers()))
        return;
    if (m_preview->isLocked())
        return;
    if (event->key() == Qt::Key_Escape && m_preview->isFullScreen()) {
        m_preview->setFullScreen(false);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace report
