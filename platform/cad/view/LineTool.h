#pragma once
// Two-point line input: the first click gives the start, a rubber band follows the cursor, the second click
// gives the end. Both points honour the document's snap flags; the end honours its ortho mode when no snap
// applies. The view announces the two points (lineInput) and the tool ends; Escape cancels it.

#include "platform/cad/view/CadTool.h"

#include <optional>

namespace cad {

class LineTool final : public CadTool {
public:
    LineTool() = default;
    // Input that goes on from a given start: the next click gives the end.
    explicit LineTool(Point3 start) : m_start(start), m_current(start) {}
    void mousePress(const ToolEvent& e) override;
    void mouseMove(const ToolEvent& e) override;
    void paintOverlay(QPainter& p, const Viewport& vp) const override;

private:
    std::optional<Point3> m_start;
    Point3 m_current;
    std::optional<Point3> m_snap;
};

} // namespace cad
