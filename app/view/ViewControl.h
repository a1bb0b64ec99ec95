#pragma once
// One model view as the view engine drives it: a CAD document with the view commands of the drawing
// control (zoom "E", "A", "S", "W"; presets "VTOP", "VISW", "VISE", orbit "VROT"; pan; cancel; whether a
// command runs; line input; repaint; mouse-pointer code; axis icon; grips). The view windows provide it
// over their cad::CadView (CadViewControl); code and tests without a widget use DocumentView, a document
// with a viewport of its own.

#include "platform/cad/model/Document.h"
#include "platform/cad/render/Viewport.h"

#include <map>
#include <string>
#include <string_view>

namespace kp {

class ViewControl {
public:
    virtual ~ViewControl() = default;

    // The document for changing (a widget's view then draws it afresh), and for reading.
    virtual cad::Document& document() = 0;
    virtual const cad::Document& document() const = 0;
    virtual cad::Viewport& viewport() = 0;

    // "E" extents, "A" all (with the origin), "S" scale by `factor` (> 1 enlarges), "W" the user picks a
    // window. False for another mode.
    virtual bool zoom(std::string_view mode, double factor = 0.0) = 0;
    // "VTOP", "VISW", "VISE" turn the view; "VROT" starts the orbit. False for another name.
    virtual bool viewCommand(std::string_view name) = 0;
    virtual void startPan() = 0;
    // Two-point line input (the add-member mode).
    virtual void startLineInput() = 0;
    // Ends the running command, if any.
    virtual void cancelCommand() = 0;
    virtual bool isCommandRunning() const = 0;
    // Shows the document's current state.
    virtual void repaint() = 0;
    // Pointer code of the drawings: 10 up arrow, 0 and 1 arrow.
    virtual void setMousePointer(int code) = 0;
    virtual void setShowAxisIcon(bool on) = 0;
    // Kept for the callers; no grips are drawn.
    virtual void setGrips(int color, int size) = 0;
    // Settings of the control whose meaning the drawings leave open; stored, never interpreted.
    virtual std::map<std::string, double>& inertSettings() = 0;
    // Caption of the window that shows the view (UTF-8).
    virtual void setCaption(const std::string& text) = 0;
    virtual std::string caption() const = 0;
};

// A view without a widget: a document and a viewport of the given size. Interactive commands ("W", "VROT",
// pan, line input) only mark a command as running until it is cancelled; `runningCommand` names it.
class DocumentView final : public ViewControl {
public:
    explicit DocumentView(double width = 800, double height = 600);

    cad::Document& document() override { return m_doc; }
    const cad::Document& document() const override { return m_doc; }
    cad::Viewport& viewport() override { return m_viewport; }
    bool zoom(std::string_view mode, double factor = 0.0) override;
    bool viewCommand(std::string_view name) override;
    void startPan() override { m_command = "PAN"; }
    void startLineInput() override { m_command = "LINE"; }
    void cancelCommand() override { m_command.clear(); }
    bool isCommandRunning() const override { return !m_command.empty(); }
    void repaint() override { ++repaints; }
    void setMousePointer(int code) override { mousePointer = code; }
    void setShowAxisIcon(bool on) override { axisIcon = on; }
    void setGrips(int color, int size) override {
        gripColor = color;
        gripSize = size;
    }
    std::map<std::string, double>& inertSettings() override { return m_inert; }
    void setCaption(const std::string& text) override { m_caption = text; }
    std::string caption() const override { return m_caption; }

    const std::string& runningCommand() const { return m_command; }
    int repaints = 0;
    int mousePointer = 0;
    bool axisIcon = false;
    int gripColor = 0;
    int gripSize = 0;

private:
    cad::Document m_doc;
    cad::Viewport m_viewport;
    std::string m_command;
    std::string m_caption;
    std::map<std::string, double> m_inert;
};

} // namespace kp
