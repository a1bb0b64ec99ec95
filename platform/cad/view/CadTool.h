#pragma once
// An interactive tool of the CAD view (pan, orbit, window zoom, window selection, point and line input).
// The view owns the active tool, calls activate when it becomes active and deactivate when it ends or is
// cancelled, and hands it events already converted to model coordinates.

#include "platform/cad/model/Geometry.h"

#include <QPointF>
#include <Qt>

class QPainter;

namespace cad {

class CadView;
class Viewport;

struct ToolEvent {
    Point3 model;                 // cursor on the plane z = 0 (see Viewport::toModel)
    QPointF screen;               // widget pixels
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
};

class CadTool {
public:
    virtual ~CadTool() = default;

    virtual void activate(CadView& view) { m_view = &view; }
    // Called once when the tool ends, by finishing or by cancel (`cancelled` true).
    virtual void deactivate(bool cancelled) {
        (void)cancelled;
        m_view = nullptr;
    }
    virtual void mousePress(const ToolEvent&) {}
    virtual void mouseMove(const ToolEvent&) {}
    virtual void mouseRelease(const ToolEvent&) {}
    // Draws the tool's feedback (rubber band, snap marker) over the drawing, in widget pixels.
    virtual void paintOverlay(QPainter&, const Viewport&) const {}

protected:
    CadView* m_view = nullptr;
};

} // namespace cad
