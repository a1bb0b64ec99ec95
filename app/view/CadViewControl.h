/*
 * Lets code that knows only the ViewControl interface drive a CAD view and its window title. The
 * object owns neither the view nor the window, so both must outlive it.
 */
#pragma once
// The view engine's control over a cad::CadView widget (see ViewControl).

#include "app/view/ViewControl.h"

class QWidget;

namespace cad {
class CadView;
}

namespace kp {

class CadViewControl final : public ViewControl {
public:
    // `window` carries the caption (the view's own window when null).
    explicit CadViewControl(cad::CadView& view, QWidget* window = nullptr) : m_view(view), m_window(window) {}

    cad::CadView& view() { return m_view; }

    cad::Document& document() override;
    const cad::Document& document() const override;
    cad::Viewport& viewport() override;
    // The window code passes a factor with mode "S" and leaves it at 0.0 for "W" and "E".
    bool zoom(std::string_view mode, double factor = 0.0) override;
    bool viewCommand(std::string_view name) override;
    void startPan() override;
    void startLineInput() override;
    void cancelCommand() override;
    bool isCommandRunning() const override;
    void repaint() override;
    void setMousePointer(int code) override;
    void setShowAxisIcon(bool on) override;
    void setGrips(int color, int size) override;
    std::map<std::string, double>& inertSettings() override;
    void setCaption(const std::string& text) override;
    std::string caption() const override;

private:
    cad::CadView& m_view;
    // May be null; the choice of title window is then made again on each caption call.
    QWidget* m_window;
};

} // namespace kp
