#pragma once
// Where a drawing routine draws: the document, and, when a view shows it, that view's commands. The view
// widget implements ViewCommands, so drawing code can zoom and repaint without knowing any widget; headless
// callers (tests, batch output) give no view and the commands then do nothing.

#include "platform/cad/model/Document.h"
#include "platform/cad/model/Geometry.h"

#include <string_view>

namespace cad {

// The commands of the view that shows a document, as drawing code uses them.
class ViewCommands {
public:
    virtual ~ViewCommands() = default;
    // Zoom by mode text: "E" to the drawing's extents, "S" by `factor` (> 1 enlarges). False for a mode the
    // view does not take this way.
    virtual bool zoom(std::string_view mode, double factor = 0.0) = 0;
    // The "W" zoom: shows the window with corners `a` and `b`.
    virtual void zoomWindow(Point3 a, Point3 b) = 0;
    // Draws the document again.
    virtual void redraw() = 0;
};

class DrawingTarget {
public:
    explicit DrawingTarget(Document& document, ViewCommands* view = nullptr) : m_document(&document), m_view(view) {}

    Document& document() const { return *m_document; }
    ViewCommands* view() const { return m_view; }

    // The view's commands; each does nothing without a view. The "W" zoom goes through zoomWindow with its two
    // points: as a mode of zoom a view would ask the user for the window, which drawing code never does.
    void zoom(std::string_view mode, double factor = 0.0) const {
        if (m_view && mode != "W" && mode != "w") m_view->zoom(mode, factor);
    }
    void zoomWindow(Point3 a, Point3 b) const {
        if (m_view) m_view->zoomWindow(a, b);
    }
    void redraw() const {
        if (m_view) m_view->redraw();
    }

private:
    Document* m_document;
    ViewCommands* m_view;
};

} // namespace cad
