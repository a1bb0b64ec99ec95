#pragma once
// The widget that hosts a CAD document: draws it through the renderer, owns its viewport and the active tool,
// and offers the view commands (zoom extents "E", all "A", scale "S", window "W", previous "P"; presets
// "VTOP", "VISW", "VISE"; orbit "VROT"; pan), picking, window selection, two-point line input and the user's
// point requests. Mouse, wheel and key events reach the host as signals with model coordinates before the
// active tool handles them.
//
// The drawing is rendered into a cached picture. A tool whose feedback moved asks for updateOverlay(): the
// next paint then draws the cached picture and the overlay only, as long as the view, the widget size and the
// render options are those the picture was made with and nobody has taken the document for changing since
// (document() without const). showAgain() gives back a picture taken with shownPicture() once the document has
// been put back as it was then; the next paint shows it on the same terms. A view moved by whole pixels (a pan)
// moves the picture and draws only the part uncovered and the pixels near its edges (kEdgeReach), with the
// pixels of the picture drawn afresh at the view; any other change of the view draws it again, the
// figures lying outside the widget passed over by their boxes, measured once for the document and kept until it
// is taken for changing or redraw() is called. Changes made to the document through a reference taken earlier
// therefore show only after redraw(). The screen's picture draws a figure within a pixel as a point
// (RenderOptions::pointsBelowPixel). On a large document (kFiguresForScaledPictures figures or more) the wheel's
// notches of a burst show the last picture drawn scaled to their view at once, and the picture drawn afresh
// follows by itself kExactAfterMs after the last notch (or at the first other change of the view).

#include "platform/cad/model/Document.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/cad/model/PointInput.h"
#include "platform/cad/render/QtTextMetrics.h"
#include "platform/cad/render/Render.h"
#include "platform/cad/render/Viewport.h"
#include "platform/cad/view/CadTool.h"
#include "platform/cad/view/Snap.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class QPrinter;

namespace cad {

// The selection set that window selection fills unless told otherwise.
inline constexpr const char* kPreviousSelection = "VDRAW_PREVIOUS_SELSET";

class CadView : public QWidget, public PointInput, public ViewCommands {
    Q_OBJECT
public:
    explicit CadView(QWidget* parent = nullptr);
    ~CadView() override;

    // Taking the document for changing makes the next paint render it again.
    Document& document() {
        m_pictureValid = false;
        m_kept.forget();
        return m_doc;
    }
    const Document& document() const { return m_doc; }
    Viewport& viewport() { return m_viewport; }
    const Viewport& viewport() const { return m_viewport; }
    RenderOptions& renderOptions() { return m_options; }

    // --- view commands
    // "E" extents, "A" all, "S" scale by `factor` (> 1 enlarges), "W" window picked by the user, "P" the
    // previous view. False for another mode.
    bool zoom(std::string_view mode, double factor = 0.0) override;
    void zoomWindow(Point3 a, Point3 b) override;
    // Renders the document again at the next paint, also after changes made through a reference to the
    // document taken earlier.
    void redraw() override;
    // "VTOP", "VISW", "VISE" set the view direction (the target stays); "VROT" starts the orbit tool.
    bool viewCommand(std::string_view name);
    void startPan();
    void startOrbit();
    void startZoomWindow();
    // The user drags a window; the entities in it fill the set `setName` (windowSelection signal).
    void startWindowSelection(const std::string& setName = kPreviousSelection);
    void startLineInput();
    // Line input whose first point is already given (a chain of lines going on from the last end).
    void startLineInput(Point3 from);
    // Ends the running tool (its point request gives nothing).
    void cancelCommand();
    bool isCommandRunning() const { return m_tool != nullptr; }
    void setTool(std::unique_ptr<CadTool> tool);
    CadTool* activeTool() const { return m_tool.get(); }
    // Called by a tool when it has done its work.
    void finishTool();

    // --- picking
    // The entity under the widget point within `pickAperture` pixels (hidden entities and hidden or locked
    // layers skipped; the last added wins); null when none.
    Entity* entityAt(QPointF screen);
    double pickAperture = 4.0; // pixels
    double snapAperture = 8.0; // pixels
    // The cursor moved to its snap point (when a snap flag of the document applies) and, from a base with
    // ortho on, constrained; `hit` receives the snap found.
    Point3 inputPoint(const ToolEvent& e, const std::optional<Point3>& base, std::optional<SnapResult>* hit = nullptr) const;
    Point3 cursorPosition() const { return m_cursor; }
    // The part of the plane z = 0 the widget shows (model units; corners of the widget mapped).
    Extents visibleWindow() const;

    // --- the user's point requests (PointInput): wait in a local event loop until the user clicks, presses
    // Escape or the command is cancelled. A request while another runs gives nothing.
    std::optional<Point3> getPoint(const std::string& prompt) override;
    std::optional<Point3> getSecondPoint(Point3 base, const std::string& prompt) override;

    // --- output
    // Draws the document on one page of `printer`, fitted to it; false when the printer cannot be opened,
    // with the reason in Vietnamese words in `error` where one is known. A printer writing a PDF file writes
    // it whole or not at all (written beside the file and renamed over it when complete); a target that is
    // a folder, device, pipe or socket is refused before anything is written. `stop` is asked as the drawing
    // goes (printDocument): true ends the print, false with `error` kStopped, the job aborted, no file left.
    bool print(QPrinter& printer, QString* error = nullptr, const std::function<bool(long long)>& stop = {});
    // The print preview of the document, shown modally. A print started from the preview whose printer cannot
    // be opened is handed to `failed`, with the reason where one is known. `prepare` sets the printer up before
    // the preview shows (its document name, the file a PDF export starts from).
    void printPreview(const std::function<void(QPrinter&, const QString&)>& failed = {},
                      const std::function<void(QPrinter&)>& prepare = {});

    // --- settings of the hosting code
    // Cursor shape by the drawings' pointer code: 10 up arrow, 0 and 1 arrow, others arrow.
    void setMousePointer(int code);
    void setShowAxisIcon(bool on) { m_axisIcon = on; update(); }
    // Kept for the callers; they change nothing in this view (there are no grips and no undo).
    void setGrips(int color, int size) { m_gripColor = color; m_gripSize = size; }
    void setUndoMode(bool on) { m_undoMode = on; }
    // Further settings of the hosting code whose meaning is open (action options, pick mode, view setting
    // 4006 ...): stored under the caller's name, read back, never interpreted.
    std::map<std::string, double> inertSettings;

    // --- used by tools
    void emitLineInput(Point3 a, Point3 b) { emit lineInput(a, b); }
    void emitWindowSelection(int count) { emit windowSelection(count); }
    void pushView();
    // Repaints the tool's overlay over the cached picture of the drawing (see the class comment).
    void updateOverlay();
    // How many times the document has been rendered so far (paints that could not use the cached picture), and
    // how many of those drew only the part a pan uncovered (and the pixels near the edges).
    int documentRenders() const { return m_documentRenders; }
    int partRenders() const { return m_partRenders; }
    // How many pictures were the last one drawn scaled for a wheel's notch (see the class comment), and whether
    // the picture is one drawn at its view (not a scaled one waiting for it).
    int scaledPictures() const { return m_scaledPictures; }
    bool pictureDrawn() const { return m_pictureDrawn; }
    static constexpr int kFiguresForScaledPictures = 100000;
    static constexpr int kExactAfterMs = 150;
    // What the view keeps of the document between its pictures (its counts tell what a picture drew).
    const RenderCache& renderCache() const { return m_kept; }

    // The picture the view shows with what it was made with, taken beside a copy of the document that may be put
    // back as it was (a drawing the user cancels): empty while the view is hidden, has not painted its picture
    // yet, or was asked to draw the document again since it last did.
    struct ShownPicture {
        QImage image;
        Viewport viewport;
        RenderOptions options;
    };
    std::optional<ShownPicture> shownPicture() const;
    // The document has been put back as it was when `shown` was taken: the next paint shows `shown` without
    // rendering the document, as long as the widget's size, the view and the render options are those it was
    // made with and nothing asks for the document to be drawn again before it; otherwise the document is drawn.
    void showAgain(const ShownPicture& shown);

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, cad::Point3 point);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, cad::Point3 point);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, cad::Point3 point);
    void wheelTurned(int delta);
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void lineInput(cad::Point3 start, cad::Point3 end);
    void windowSelection(int count);
    void commandStarted();
    void commandEnded();
    void prompt(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ToolEvent toolEvent(const QPointF& pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers modifiers) const;
    std::optional<Point3> waitForPoint(std::optional<Point3> base, const std::string& text);
    void endTool(bool cancelled);
    void paintAxisIcon(QPainter& p) const;
    // Brings the cached picture up to date for a paint; `overlayOnly` when only the overlay asked for it.
    void preparePicture(bool overlayOnly);
    // Moves the cached picture by the whole pixels the view moved since it was made and draws the part
    // uncovered and the pixels near its edges; false (nothing done) when the view changed otherwise or by a part
    // of a pixel.
    bool movePicture();
    // Shows the picture drawn last (m_base) scaled and moved to the view, for a wheel's notch; false when the
    // view turned or the widget changed since.
    bool scalePicture();
    // Ends a burst of the wheel: the picture is drawn afresh at the next paint when it was a scaled one.
    void endWheelBurst();

    Document m_doc;
    QtTextMetrics m_metrics;
    Viewport m_viewport;
    std::optional<Viewport> m_previous;
    // The view the last "E" made and the box it fitted: while the view is still that one, a new widget size
    // fits the box again, so that a window resized after showing the whole drawing still shows all of it.
    std::optional<std::pair<Viewport, Extents>> m_fit;
    RenderOptions m_options;
    std::unique_ptr<CadTool> m_tool;
    std::unique_ptr<CadTool> m_endedTool; // kept alive until the event that ended it returns
    Point3 m_cursor;
    bool m_axisIcon = false;
    bool m_waiting = false;
    int m_gripColor = 0, m_gripSize = 0;
    bool m_undoMode = true;
    // The cached picture of the drawing and what it was made with.
    QImage m_picture;
    Viewport m_pictureViewport;
    RenderOptions m_pictureOptions;
    bool m_pictureValid = false;
    bool m_overlayOnly = false; // every repaint request since the last paint came from updateOverlay
    bool m_pictureShown = false; // the last paint showed m_picture and no redraw was asked for since
    int m_documentRenders = 0;
    int m_partRenders = 0;
    int m_scaledPictures = 0;
    RenderCache m_kept;
    // A burst of the wheel on a large document: the picture drawn before it, which its notches show scaled, and
    // the timer after whose time the picture is drawn afresh.
    bool m_pictureDrawn = true; // m_picture was drawn at m_pictureViewport (not scaled from m_base)
    QImage m_base;
    Viewport m_baseViewport;
    Viewport m_wheelViewport; // the view the last notch made: a view changed otherwise is drawn at once
    QTimer m_exactTimer;
};

} // namespace cad

Q_DECLARE_METATYPE(cad::Point3)
