#pragma once
// The modal window around the report preview: caption, maximised, with the host's hooks for key presses
// and for the close request.

#include "platform/report/preview/ReportPreview.h"

#include <QDialog>

#include <functional>

namespace report {

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    ReportPreview* preview() const { return m_preview; }

    // Shows the window maximised with `caption` and runs it modally until it is closed.
    int runModal(const QString& caption);

    // Asked when the window is to close (the close tool, the title bar, Escape); false keeps it open.
    void setCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }
    // Receives every key press first; answering true consumes it. Unconsumed, Escape closes the window.
    void setKeyHandler(std::function<bool(int key, Qt::KeyboardModifiers)> handler) {
        m_keyHandler = std::move(handler);
    }

    // Disables the window and locks the preview (while printing), or gives both back.
    void setBusy(bool busy);

signals:
    void keyPressed(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    ReportPreview* m_preview = nullptr;
    std::function<bool()> m_closeGuard;
    std::function<bool(int, Qt::KeyboardModifiers)> m_keyHandler;
};

} // namespace report
