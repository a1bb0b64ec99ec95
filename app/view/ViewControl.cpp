/*
 * Carries out view commands without a widget: extents, all, scale and presets act on the viewport
 * at once, while window zoom and orbit only record a name in m_command.
 */
#include "app/view/ViewControl.h"

namespace kp {

DocumentView::DocumentView(double width, double height) { m_viewport.setScreenSize(width, height); }

bool DocumentView::zoom(std::string_view mode, double factor) {
    if (mode == "E" || mode == "e") {
        m_viewport.zoomExtents(m_doc.extents());
    } else if (mode == "A" || mode == "a") {
        m_viewport.zoomAll(m_doc.extents());
    } else if (mode == "S" || mode == "s") {
        // Also catches the default factor 0, so "S" without a factor changes nothing.
        if (factor <= 0.0) return false;
        m_viewport.zoomScale(factor);
    } else if (mode == "W" || mode == "w") {
        m_command = "W";
    } else {
        return false;
    }
    return true;
}

bool DocumentView::viewCommand(std::string_view name) {
    if (name == "VROT") {
        m_command = "VROT";
        return true;
    }
    return m_viewport.setPreset(name);
}

} // namespace kp
