/*
 * Turns left clicks into a start and an end point, each resolved by the view's inputPoint() with
 * the start, once known, as base. Mouse moves store the rubber band's end and the snap marker that
 * the overlay then draws.
 */
#include "platform/cad/view/LineTool.h"

#include "platform/cad/view/CadView.h"

#include <QPainter>

namespace cad {

void LineTool::mousePress(const ToolEvent& e) {
    if (e.button != Qt::LeftButton) return;
    const Point3 p = m_view->inputPoint(e, m_start);
    if (!m_start) {
        m_start = p;
        m_current = p;
        emit m_view->prompt(QStringLiteral("Điểm thứ hai:"));
        return;
    }
    // The start and the view are copied to locals so that nothing after finishTool() reads a
    // member, whether or not the tool outlives that call.
    const Point3 start = *m_start;
    CadView* view = m_view;
    view->finishTool();
    view->emitLineInput(start, p);
}

void LineTool::mouseMove(const ToolEvent& e) {
    std::optional<SnapResult> hit;
    m_current = m_view->inputPoint(e, m_start, &hit);
    m_snap = hit ? std::optional<Point3>(hit->point) : std::nullopt;
    m_view->updateOverlay();
}

void LineTool::paintOverlay(QPainter& p, const Viewport& vp) const {
    QPen pen(QColor(255, 255, 255));
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (m_start) {
        const Point3 a = vp.toScreen(*m_start), b = vp.toScreen(m_current);
        p.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
    }
    if (m_snap) {
        pen.setColor(QColor(255, 255, 0));
        p.setPen(pen);
        const Point3 s = vp.toScreen(*m_snap);
        p.drawRect(QRectF(s.x - 5, s.y - 5, 10, 10));
    }
}

} // namespace cad
