/*
 * An event filter on the view turns a resize into one queued call of zoom, and m_pending absorbs
 * further resizes until that call runs.
 */
#include "app/reinforcement/ui/ZoomAgainOnResize.h"

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <utility>

namespace kp::reinforcement {

namespace {

class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QWidget* view, std::function<void()> zoom) : QObject(view), m_zoom(std::move(zoom)) {
        view->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize && !m_pending) {
            m_pending = true;
            // With this as its context, the queued call is dropped if the view dies first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Cleared before m_zoom runs, so a resize arriving during the zoom queues
                    // another call.
                    m_pending = false;
                    m_zoom();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_zoom;
    bool m_pending = false;
};

} // namespace

void zoomAgainOnResize(QWidget* view, std::function<void()> zoom) {
    new ResizeWatcher(view, std::move(zoom));
}

} // namespace kp::reinforcement
