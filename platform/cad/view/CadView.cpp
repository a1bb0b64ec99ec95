#include "platform/cad/view/CadView.h"

#include "platform/cad/model/Pick.h"
#include "platform/cad/render/Export.h"
#include "platform/cad/view/CadPrint.h"
#include "platform/cad/view/LineTool.h"
#include "platform/cad/view/ViewTools.h"
#include "platform/threads/ThreadCount.h"

#include <QEventLoop>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace cad {

CadView::CadView(QWidget* parent) : QWidget(parent) {
    m_doc.setTextMetrics(&m_metrics);
    // The screen shows a figure within a pixel as a point; prints and files draw their own pictures whole.
    m_options.pointsBelowPixel = true;
    // Its picture moves on a pan: the lines are drawn in pieces that move with it.
    m_options.linesInPieces = true;
    m_exactTimer.setSingleShot(true);
    m_exactTimer.setInterval(kExactAfterMs);
    connect(&m_exactTimer, &QTimer::timeout, this, [this] {
        endWheelBurst();
        update();
    });
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_viewport.setScreenSize(width(), height());
}

CadView::~CadView() {
    // A tool ended by the destruction reports nothing to the host any more.
    blockSignals(true);
    if (m_tool) endTool(true);
    m_doc.setTextMetrics(nullptr);
}

void CadView::pushView() { m_previous = m_viewport; }

bool CadView::zoom(std::string_view mode, double factor) {
    if (mode == "E" || mode == "e") {
        pushView();
        const Extents e = m_doc.extents();
        m_viewport.zoomExtents(e);
        if (e.isEmpty()) m_fit.reset();
        else m_fit = std::make_pair(m_viewport, e);
    } else if (mode == "A" || mode == "a") {
        pushView();
        m_viewport.zoomAll(m_doc.extents());
    } else if (mode == "S" || mode == "s") {
        if (factor <= 0.0) return false;
        pushView();
        m_viewport.zoomScale(factor);
    } else if (mode == "W" || mode == "w") {
        startZoomWindow();
    } else if (mode == "P" || mode == "p") {
        if (!m_previous) return false;
        std::swap(m_viewport, *m_previous);
        m_viewport.setScreenSize(width(), height());
    } else {
        return false;
    }
    update();
    return true;
}

void CadView::redraw() {
    endWheelBurst();
    m_pictureValid = false;
    m_kept.forget();
    m_pictureShown = false;
    m_overlayOnly = false;
    update();
}

std::optional<CadView::ShownPicture> CadView::shownPicture() const {
    if (!m_pictureShown || !m_pictureDrawn || !isVisible() || !m_options.paintBackground) return std::nullopt;
    return ShownPicture{m_picture, m_pictureViewport, m_pictureOptions};
}

void CadView::showAgain(const ShownPicture& shown) {
    endWheelBurst();
    m_kept.forget(); // the document was put back: its figures are measured again
    m_pictureDrawn = true;
    m_picture = shown.image;
    m_pictureViewport = shown.viewport;
    m_pictureOptions = shown.options;
    m_pictureValid = true;
    // Painted as an overlay's repaint is: the picture is used when it still fits the widget and the view.
    m_overlayOnly = true;
    update();
}

void CadView::zoomWindow(Point3 a, Point3 b) {
    m_viewport.zoomWindow(a, b);
    update();
}

bool CadView::viewCommand(std::string_view name) {
    if (name == "VROT") {
        startOrbit();
        return true;
    }
    if (!m_viewport.setPreset(name)) return false;
    update();
    return true;
}

void CadView::startPan() { setTool(std::make_unique<PanTool>()); }
void CadView::startOrbit() { setTool(std::make_unique<OrbitTool>()); }
void CadView::startZoomWindow() { setTool(std::make_unique<ZoomWindowTool>()); }
void CadView::startWindowSelection(const std::string& setName) { setTool(std::make_unique<WindowSelectTool>(setName)); }
void CadView::startLineInput() {
    setTool(std::make_unique<LineTool>());
    emit prompt(QStringLiteral("Điểm thứ nhất:"));
}

void CadView::startLineInput(Point3 from) {
    setTool(std::make_unique<LineTool>(from));
    emit prompt(QStringLiteral("Điểm thứ hai:"));
}

void CadView::setTool(std::unique_ptr<CadTool> tool) {
    if (m_tool) endTool(true);
    m_tool = std::move(tool);
    if (m_tool) {
        m_tool->activate(*this);
        emit commandStarted();
    }
    update();
}

void CadView::endTool(bool cancelled) {
    if (!m_tool) return;
    m_endedTool = std::move(m_tool);
    m_endedTool->deactivate(cancelled);
    update();
    emit commandEnded();
}

void CadView::finishTool() { endTool(false); }
void CadView::cancelCommand() { endTool(true); }

ToolEvent CadView::toolEvent(const QPointF& pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                             Qt::KeyboardModifiers modifiers) const {
    return {m_viewport.toModel(pos.x(), pos.y()), pos, button, buttons, modifiers};
}

Point3 CadView::inputPoint(const ToolEvent& e, const std::optional<Point3>& base, std::optional<SnapResult>* hit) const {
    const std::optional<SnapResult> snap =
        m_doc.snapMode ? findSnap(m_doc, m_viewport, {e.screen.x(), e.screen.y(), 0}, m_doc.snapMode, base, snapAperture)
                       : std::nullopt;
    if (hit) *hit = snap;
    if (snap) return snap->point;
    if (base && m_doc.orthoMode) return orthoPoint(*base, e.model);
    return e.model;
}

Entity* CadView::entityAt(QPointF screen) {
    const Viewport& vp = m_viewport;
    const Handle h = pickEntity(m_doc, [&vp](const Point3& p) { return vp.toScreen(p); },
                                {screen.x(), screen.y(), 0}, pickAperture);
    return m_doc.find(h);
}

std::optional<Point3> CadView::waitForPoint(std::optional<Point3> base, const std::string& text) {
    if (m_waiting) return std::nullopt;
    m_waiting = true;
    std::optional<Point3> result;
    QEventLoop loop;
    bool finished = false;
    setTool(std::make_unique<PointTool>(base, [&](std::optional<Point3> p) {
        result = p;
        finished = true;
        loop.quit();
    }));
    emit prompt(QString::fromStdString(text));
    const QPointer<CadView> self(this);
    if (!finished) loop.exec();
    if (self) m_waiting = false; // the view may have gone while the user was asked
    return result;
}

std::optional<Point3> CadView::getPoint(const std::string& text) { return waitForPoint(std::nullopt, text); }
std::optional<Point3> CadView::getSecondPoint(Point3 base, const std::string& text) { return waitForPoint(base, text); }

bool CadView::print(QPrinter& printer, QString* error, const std::function<bool(long long)>& stop) {
    return printOnPrinter(m_doc, printer, m_viewport, error, stop);
}

void CadView::printPreview(const std::function<void(QPrinter&, const QString&)>& failed,
                           const std::function<void(QPrinter&)>& prepare) {
    QPrinter printer(QPrinter::HighResolution);
    if (prepare) prepare(printer);
    QPrintPreviewDialog dialog(&printer, this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this, &failed](QPrinter* p) {
        QString why;
        if (!print(*p, &why) && failed) failed(*p, why);
    });
    dialog.exec();
}

Extents CadView::visibleWindow() const {
    Extents e;
    e.add(m_viewport.toModel(0, 0));
    e.add(m_viewport.toModel(width(), height()));
    return e;
}

void CadView::setMousePointer(int code) { setCursor(code == 10 ? Qt::UpArrowCursor : Qt::ArrowCursor); }

void CadView::paintAxisIcon(QPainter& p) const {
    const QPointF origin(30, height() - 30);
    const struct {
        Point3 axis;
        const char* name;
        QColor color;
    } axes[] = {{{1, 0, 0}, "X", QColor(255, 0, 0)}, {{0, 1, 0}, "Y", QColor(0, 255, 0)}, {{0, 0, 1}, "Z", QColor(0, 0, 255)}};
    for (const auto& a : axes) {
        const QPointF d(dot(a.axis, m_viewport.right()) * 20, -dot(a.axis, m_viewport.up()) * 20);
        if (std::hypot(d.x(), d.y()) < 2) continue;
        p.setPen(QPen(a.color, 0));
        p.drawLine(origin, origin + d);
        p.drawText(origin + d * 1.2, QString::fromLatin1(a.name));
    }
}

void CadView::updateOverlay() {
    m_overlayOnly = true;
    update();
}

bool CadView::movePicture() {
    const Viewport& was = m_pictureViewport;
    const Viewport& now = m_viewport;
    if (m_picture.devicePixelRatio() != 1.0 || m_picture.depth() != 32 || was.scale() != now.scale() ||
        was.screenWidth() != now.screenWidth() || was.screenHeight() != now.screenHeight() ||
        !(was.viewDirection() == now.viewDirection()) || !(was.right() == now.right()) || !(was.up() == now.up()))
        return false;
    // Where the target's old place is shown now: the picture moves by that much.
    const Point3 at = now.toScreen(was.target());
    const double fx = at.x - now.screenWidth() / 2, fy = at.y - now.screenHeight() / 2;
    const double dxr = std::round(fx), dyr = std::round(fy);
    constexpr double kWhole = 1e-6; // pixels: a move this close to whole pixels draws what a whole one does
    if (std::abs(fx - dxr) > kWhole || std::abs(fy - dyr) > kWhole) return false;
    const int w = m_picture.width(), h = m_picture.height();
    if (std::abs(dxr) >= w || std::abs(dyr) >= h) return false; // nothing of the picture stays
    const int dx = static_cast<int>(dxr), dy = static_cast<int>(dyr);
    // The rows moved in place, taken in the order that reads each before it is written over.
    const int depth = m_picture.depth() / 8;
    const auto bytes = static_cast<std::size_t>(w - std::abs(dx)) * static_cast<std::size_t>(depth);
    const int from = std::max(0, -dx), to = std::max(0, dx);
    const auto moveRow = [&](int y) {
        std::memmove(m_picture.scanLine(y + dy) + to * depth, m_picture.constScanLine(y) + from * depth, bytes);
    };
    if (dy > 0)
        for (int y = h - 1 - dy; y >= 0; --y) moveRow(y);
    else
        for (int y = -dy; y < h; ++y) moveRow(y);
    // The strips uncovered, and beside each edge of the picture that the move put elsewhere, the pixels within
    // kEdgeReach of it, where and as far as the painter cut figures at the edge: the picture drawn at the view
    // before cut them at its own edges, one drawn afresh cuts them at these. The columns of the two sides are
    // drawn in one pass over the figures, then the rows between them.
    QPainter p(&m_picture);
    const int left = dx != 0 ? std::min(w, std::max(dx, 0) + kEdgeReach) : 0;
    const int right = dx != 0 ? std::min(w - left, std::max(-dx, 0) + kEdgeReach) : 0;
    renderRegions(m_doc, m_viewport, p, m_options, {QRect(0, 0, left, h), QRect(w - right, 0, right, h)}, true,
                  &m_kept);
    if (dy != 0 && left + right < w) {
        const int top = std::min(h, std::max(dy, 0) + kEdgeReach);
        const int bottom = std::min(h - top, std::max(-dy, 0) + kEdgeReach);
        renderRegions(m_doc, m_viewport, p, m_options,
                      {QRect(left, 0, w - left - right, top), QRect(left, h - bottom, w - left - right, bottom)}, false,
                      &m_kept);
    }
    return true;
}

void CadView::preparePicture(bool overlayOnly) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const bool fits = m_pictureValid && m_picture.size() == pixels && m_picture.devicePixelRatio() == ratio &&
                      m_pictureOptions == m_options;
    const bool burst = m_exactTimer.isActive();
    if (overlayOnly && fits && m_pictureViewport == m_viewport && m_pictureDrawn) return;
    // A scaled picture stays for every paint while its burst lasts and the view is its own (a tool's overlay
    // moved over it, the window shown again): the picture drawn at the view comes when the burst ends.
    if (burst && fits && m_pictureViewport == m_viewport && !m_pictureDrawn) return;
    if (burst && fits && m_viewport == m_wheelViewport && !(m_pictureViewport == m_viewport) && scalePicture()) {
        ++m_scaledPictures;
        m_pictureViewport = m_viewport;
        m_pictureDrawn = false;
        return;
    }
    endWheelBurst(); // any other change of the view ends the burst: the picture is drawn at it below
    // A pan: the picture moved and the part uncovered drawn. A repaint of the same view draws it all again, as
    // the hosting code may have changed figures in place and asked only for a repaint.
    if (fits && m_pictureDrawn && !(m_pictureViewport == m_viewport) && movePicture()) {
        ++m_partRenders;
        ++m_documentRenders;
        m_pictureViewport = m_viewport;
        return;
    }
    if (m_picture.size() != pixels) m_picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_picture.setDevicePixelRatio(ratio);
    // A large drawing is drawn in bands on several threads (a whole sheet of sections holds half a million
    // figures); a small one on this thread.
    constexpr int kFiguresForBands = 20000;
    cad::renderInBands(m_doc, m_viewport, m_picture, m_options,
                       m_doc.count() >= kFiguresForBands ? kp::piecewiseThreads() : 1, &m_kept);
    ++m_documentRenders;
    m_pictureValid = true;
    m_pictureDrawn = true;
    m_pictureViewport = m_viewport;
    m_pictureOptions = m_options;
}

bool CadView::scalePicture() {
    const Viewport& was = m_baseViewport;
    const Viewport& now = m_viewport;
    if (m_base.isNull() || m_base.size() != m_picture.size() || m_base.devicePixelRatio() != 1.0 ||
        m_picture.devicePixelRatio() != 1.0 || was.screenWidth() != now.screenWidth() ||
        was.screenHeight() != now.screenHeight() || !(was.viewDirection() == now.viewDirection()) ||
        !(was.right() == now.right()) || !(was.up() == now.up()) || !(was.scale() > 0.0))
        return false;
    // The views differ by a scale about a point: the middle of the old picture (its target) is shown at the
    // target's place now, every length k times as long.
    const Point3 at = now.toScreen(was.target());
    const double k = now.scale() / was.scale();
    QImage scaled(m_picture.size(), m_picture.format());
    QPainter p(&scaled);
    p.fillRect(scaled.rect(), m_options.background);
    p.translate(at.x, at.y);
    p.scale(k, k);
    p.translate(-was.screenWidth() / 2, -was.screenHeight() / 2);
    p.drawImage(QPointF(0, 0), m_base);
    p.end();
    m_picture = scaled;
    return true;
}

void CadView::endWheelBurst() {
    m_exactTimer.stop();
    m_base = QImage();
}

void CadView::paintEvent(QPaintEvent*) {
    const bool overlayOnly = m_overlayOnly;
    m_overlayOnly = false;
    QPainter p(this);
    if (m_options.paintBackground) {
        preparePicture(overlayOnly);
        p.drawImage(QPointF(0, 0), m_picture);
        m_pictureShown = true;
    } else {
        // Without a background of its own the drawing goes straight over what the widget shows.
        cad::render(m_doc, m_viewport, p, m_options);
        ++m_documentRenders;
        m_pictureValid = false;
        m_pictureShown = false;
    }
    if (m_tool) m_tool->paintOverlay(p, m_viewport);
    if (m_axisIcon) paintAxisIcon(p);
}

void CadView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool fitted = m_fit && m_fit->first == m_viewport;
    m_viewport.setScreenSize(width(), height());
    if (fitted) {
        m_viewport.zoomExtents(m_fit->second);
        m_fit->first = m_viewport;
    }
}

void CadView::mousePressEvent(QMouseEvent* event) {
    const ToolEvent e = toolEvent(event->position(), event->button(), event->buttons(), event->modifiers());
    m_cursor = e.model;
    emit mouseDown(event->button(), event->modifiers(), e.model);
    if (m_tool) m_tool->mousePress(e);
    m_endedTool.reset();
}

void CadView::mouseMoveEvent(QMouseEvent* event) {
    const ToolEvent e = toolEvent(event->position(), Qt::NoButton, event->buttons(), event->modifiers());
    m_cursor = e.model;
    emit mouseMoved(event->buttons(), event->modifiers(), e.model);
    if (m_tool) m_tool->mouseMove(e);
    m_endedTool.reset();
}

void CadView::mouseReleaseEvent(QMouseEvent* event) {
    const ToolEvent e = toolEvent(event->position(), event->button(), event->buttons(), event->modifiers());
    emit mouseUp(event->button(), event->modifiers(), e.model);
    if (m_tool) m_tool->mouseRelease(e);
    m_endedTool.reset();
}

void CadView::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    emit wheelTurned(delta);
    if (delta == 0) return;
    const double steps = delta / 120.0;
    const QPointF pos = event->position();
    // A notch of a large drawing starts or goes on with a burst: the picture drawn last is kept to be shown
    // scaled until the burst ends.
    if (m_doc.count() >= kFiguresForScaledPictures && m_options.paintBackground && m_pictureValid) {
        if (!m_exactTimer.isActive() && m_pictureDrawn && m_pictureViewport == m_viewport) {
            m_base = m_picture;
            m_baseViewport = m_pictureViewport;
        }
        if (!m_base.isNull()) m_exactTimer.start();
    }
    m_viewport.zoomAt(std::pow(1.1, steps), pos.x(), pos.y());
    m_wheelViewport = m_viewport;
    update();
}

void CadView::keyPressEvent(QKeyEvent* event) {
    emit keyDown(event->key(), event->modifiers());
    if (event->key() == Qt::Key_Escape) cancelCommand();
    m_endedTool.reset();
}

void CadView::hideEvent(QHideEvent* event) {
    if (m_waiting) cancelCommand();
    m_pictureShown = false;
    QWidget::hideEvent(event);
}

} // namespace cad
