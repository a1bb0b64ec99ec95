/*
 * Passes view requests on to the wrapped CAD view and returns what it answers. The document,
 * viewport and settings map come back as references, so callers work on live state. The caption is
 * the exception: it is read from and written to a Qt window title.
 */
#include "app/view/CadViewControl.h"

#include "platform/cad/view/CadView.h"

#include <utility>

namespace kp {

cad::Document& CadViewControl::document() { return m_view.document(); }
// m_view is a reference member, so it stays non-const even in a const method; as_const makes the
// call take the const overload.
const cad::Document& CadViewControl::document() const { return std::as_const(m_view).document(); }
cad::Viewport& CadViewControl::viewport() { return m_view.viewport(); }
bool CadViewControl::zoom(std::string_view mode, double factor) { return m_view.zoom(mode, factor); }
bool CadViewControl::viewCommand(std::string_view name) { return m_view.viewCommand(name); }
void CadViewControl::startPan() { m_view.startPan(); }
void CadViewControl::startLineInput() { m_view.startLineInput(); }
void CadViewControl::cancelCommand() { m_view.cancelCommand(); }
bool CadViewControl::isCommandRunning() const { return m_view.isCommandRunning(); }
void CadViewControl::repaint() { m_view.update(); }
void CadViewControl::setMousePointer(int code) { m_view.setMousePointer(code); }
void CadViewControl::setShowAxisIcon(bool on) { m_view.setShowAxisIcon(on); }
void CadViewControl::setGrips(int color, int size) { m_view.setGrips(color, size); }
std::map<std::string, double>& CadViewControl::inertSettings() { return m_view.inertSettings; }

// With no window given, the title belongs to whichever top-level widget holds the view at the time
// of the call.
void CadViewControl::setCaption(const std::string& text) {
    (m_window ? m_window : m_view.window())->setWindowTitle(QString::fromStdString(text));
}

std::string CadViewControl::caption() const {
    return (m_window ? m_window : m_view.window())->windowTitle().toStdString();
}

} // namespace kp
