/*
 * Turns mouse events into view changes, selections and picked points. Pan and orbit apply the
 * movement since the previous event at once, while the rectangle tools first gather two screen
 * corners and pass them to finished(), which each derived tool implements. The point tool resolves
 * positions through the view's inputPoint() and reports through a callback. Tools that complete
 * call the view's finishTool() and from then on work with locals only.
 */
#include "platform/cad/view/ViewTools.h"

#include "platform/cad/model/EntityGeometry.h"
#include "platform/cad/model/Pick.h"
#include "platform/cad/view/CadView.h"

#include <QPainter>

#include <cmath>
#include <vector>

namespace cad {

void PanTool::mousePress(const ToolEvent& e) {
    if (e.button == Qt::LeftButton) m_last = e.screen;
}

void PanTool::mouseMove(const ToolEvent& e) {
    // The button state is checked as well as m_last, so a release that never reached the tool does
    // not leave the picture stuck to the cursor.
    if (!m_last || !(e.buttons & Qt::LeftButton)) return;
    const QPointF d = e.screen - *m_last;
    m_view->viewport().pan(d.x(), d.y());
    // Moving the reference point makes each event apply only its own step; otherwise earlier
    // movement would be added again.
    m_last = e.screen;
    m_view->update();
}

void PanTool::mouseRelease(const ToolEvent& e) {
    if (e.button == Qt::LeftButton) m_last.reset();
}

void OrbitTool::mousePress(const ToolEvent& e) {
    if (e.button == Qt::LeftButton) m_last = e.screen;
}

void OrbitTool::mouseMove(const ToolEvent& e) {
    if (!m_last || !(e.buttons & Qt::LeftButton)) return;
    const QPointF d = e.screen - *m_last;
    constexpr double kRadiansPerPixel = 0.01;
    // At this scale a drag of 100 pixels turns by 1 radian; the horizontal part is passed with its
    // sign reversed.
    m_view->viewport().orbit(-d.x() * kRadiansPerPixel, d.y() * kRadiansPerPixel);
    m_last = e.screen;
    m_view->update();
}

void OrbitTool::mouseRelease(const ToolEvent& e) {
    if (e.button == Qt::LeftButton) m_last.reset();
}

void RectangleTool::mousePress(const ToolEvent& e) {
    if (e.button != Qt::LeftButton) return;
    if (!m_first) {
        m_first = e.screen;
        m_current = e.screen;
        m_dragged = false;
        return;
    }
    const QPointF first = *m_first;
    // Cleared before finished(), which may end the tool; the release that follows this second
    // click then finds no first corner and does nothing.
    m_first.reset();
    finished(first, e.screen);
}

void RectangleTool::mouseMove(const ToolEvent& e) {
    if (!m_first) return;
    m_current = e.screen;
    // Tells a drag from two clicks. The limit is on |dx| + |dy|: a shift of (2, 1) gives 3 and
    // still waits for a second click, (2, 2) gives 4 and lets the release finish the rectangle.
    // Once set, the flag stays set even if the cursor comes back.
    if ((e.buttons & Qt::LeftButton) && (e.screen - *m_first).manhattanLength() > 3) m_dragged = true;
    m_view->updateOverlay();
}

void RectangleTool::mouseRelease(const ToolEvent& e) {
    if (e.button != Qt::LeftButton || !m_first || !m_dragged) return;
    const QPointF first = *m_first;
    m_first.reset();
    finished(first, e.screen);
}

void RectangleTool::paintOverlay(QPainter& p, const Viewport&) const {
    if (!m_first) return;
    QPen pen(QColor(128, 128, 255));
    pen.setCosmetic(true);
    // The same leftward test makes a window selection crossing, so the dashes announce that mode.
    pen.setStyle(m_current.x() < m_first->x() ? Qt::DashLine : Qt::SolidLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(*m_first, m_current).normalized());
}

void ZoomWindowTool::finished(QPointF a, QPointF b) {
    CadView* view = m_view;
    const Viewport& vp = view->viewport();
    // A rectangle whose corners nearly coincide leaves the view as it is, but the tool still ends.
    // The corners are converted before zoomWindow() runs, while the viewport still shows the
    // picture they were picked in.
    if ((a - b).manhattanLength() >= 2) {
        view->pushView();
        view->zoomWindow(vp.toModel(a.x(), a.y()), vp.toModel(b.x(), b.y()));
    }
    view->finishTool();
}

void WindowSelectTool::finished(QPointF a, QPointF b) {
    CadView* view = m_view;
    Document& doc = view->document();
    const Viewport& vp = view->viewport();
    const QRectF window = QRectF(a, b).normalized();
    // Read from the raw corners, since normalized() loses the direction of the drag.
    const bool crossing = b.x() < a.x();
    std::vector<Handle> caught;
    const Projection project = [&vp](const Point3& p) { return vp.toScreen(p); };
    for (int i = 0; i < doc.count(); ++i) {
        const Entity& e = doc.item(i);
        if (e.displayState == DisplayState::Hidden) continue;
        const Layer& layer = doc.layerOf(e);
        if (layer.hidden || layer.locked) continue;
        bool allInside = true, anyInside = false, anyPoint = false;
        const std::vector<Path> paths = entityPaths(e, doc);
        for (const Path& path : paths)
            for (const Point3& p : path.points) {
                const Point3 s = vp.toScreen(p);
                const bool in = window.contains(QPointF(s.x, s.y));
                allInside = allInside && in;
                anyInside = anyInside || in;
                anyPoint = true;
            }
        // A figure without a single point (a hatch without a boundary) lies in no window.
        bool take = allInside && anyPoint;
        if (!take && crossing) {
            // Crossing: any point inside, or an outline that passes through the window's middle area.
            take = anyInside || projectedDistance(e, doc, project, Point3{window.center().x(), window.center().y(), 0}) <=
                                    std::min(window.width(), window.height()) / 2;
        }
        if (take) caught.push_back(e.handle);
    }
    // Each entity is visited once, so the handles are distinct.
    const int count = static_cast<int>(caught.size());
    doc.selectionSet(m_setName).assign(std::move(caught));
    view->finishTool();
    view->emitWindowSelection(count);
}

void PointTool::mouseMove(const ToolEvent& e) {
    std::optional<SnapResult> hit;
    m_current = m_view->inputPoint(e, m_base, &hit);
    m_snap = hit ? std::optional<Point3>(hit->point) : std::nullopt;
    m_view->updateOverlay();
}

void PointTool::mousePress(const ToolEvent& e) {
    if (e.button != Qt::LeftButton) return;
    const Point3 p = m_view->inputPoint(e, m_base);
    // Set before finishTool(), so that a deactivate() during that call does not also report a
    // cancel. The callback is copied and called last, when the tool has ended, so it depends on no
    // member.
    m_delivered = true;
    auto done = m_done;
    m_view->finishTool();
    if (done) done(p);
}

// Ending without a click reports an empty point, whatever `cancelled` says. The flag is set before
// the callback runs, so a nested call cannot report twice.
void PointTool::deactivate(bool cancelled) {
    if (!m_delivered && m_done) {
        m_delivered = true;
        m_done(std::nullopt);
    }
    CadTool::deactivate(cancelled);
}

void PointTool::paintOverlay(QPainter& p, const Viewport& vp) const {
    QPen pen(QColor(255, 255, 255));
    pen.setCosmetic(true);
    p.setPen(pen);
    const Point3 c = vp.toScreen(m_current);
    if (m_base) {
        const Point3 b = vp.toScreen(*m_base);
        p.drawLine(QPointF(b.x, b.y), QPointF(c.x, c.y));
    }
    if (m_snap) {
        pen.setColor(QColor(255, 255, 0));
        p.setPen(pen);
        const Point3 s = vp.toScreen(*m_snap);
        p.drawRect(QRectF(s.x - 5, s.y - 5, 10, 10));
    }
}

} // namespace cad
