#pragma once
// The small tools of the CAD view: interactive pan, orbit, window zoom, window selection and picking one
// point (with a rubber band from a base point).

#include "platform/cad/view/CadTool.h"

#include <functional>
#include <optional>
#include <string>

namespace cad {

// Drag with the left button to move the picture.
class PanTool final : public CadTool {
public:
    void mousePress(const ToolEvent& e) override;
    void mouseMove(const ToolEvent& e) override;
    void mouseRelease(const ToolEvent& e) override;

private:
    std::optional<QPointF> m_last;
};

// Drag with the left button to turn the view: horizontal movement turns about z, vertical tilts.
class OrbitTool final : public CadTool {
public:
    void mousePress(const ToolEvent& e) override;
    void mouseMove(const ToolEvent& e) override;
    void mouseRelease(const ToolEvent& e) override;

private:
    std::optional<QPointF> m_last;
};

// Two clicks (or a drag) give the corners of a rectangle on screen; `done` receives it and the tool ends.
// Used by window zoom and window selection.
class RectangleTool : public CadTool {
public:
    void mousePress(const ToolEvent& e) override;
    void mouseMove(const ToolEvent& e) override;
    void mouseRelease(const ToolEvent& e) override;
    void paintOverlay(QPainter& p, const Viewport& vp) const override;

protected:
    virtual void finished(QPointF first, QPointF second) = 0;

private:
    std::optional<QPointF> m_first;
    QPointF m_current;
    bool m_dragged = false;
};

class ZoomWindowTool final : public RectangleTool {
protected:
    void finished(QPointF first, QPointF second) override;
};

// Window selection into a named set: dragged left to right takes what lies wholly inside, right to left
// also what crosses the window. Hidden entities and hidden or locked layers are skipped.
class WindowSelectTool final : public RectangleTool {
public:
    explicit WindowSelectTool(std::string setName) : m_setName(std::move(setName)) {}

protected:
    void finished(QPointF first, QPointF second) override;

private:
    std::string m_setName;
};

// One point, snapped and (from a base, with ortho on) constrained; with a base a rubber band follows the
// cursor. `done` receives the point, or nothing when the tool is cancelled.
class PointTool final : public CadTool {
public:
    PointTool(std::optional<Point3> base, std::function<void(std::optional<Point3>)> done)
        : m_base(base), m_done(std::move(done)) {}
    void mouseMove(const ToolEvent& e) override;
    void mousePress(const ToolEvent& e) override;
    void deactivate(bool cancelled) override;
    void paintOverlay(QPainter& p, const Viewport& vp) const override;

private:
    std::optional<Point3> m_base;
    std::function<void(std::optional<Point3>)> m_done;
    Point3 m_current;
    std::optional<Point3> m_snap;
    bool m_delivered = false;
};

} // namespace cad
