#include "platform/cad/render/Render.h"

#include "platform/cad/model/EntityGeometry.h"
#include "platform/cad/model/LineTypes.h"
#include "platform/cad/model/NameCompare.h"
#include "platform/cad/render/Palette.h"
#include "platform/cad/render/QtTextMetrics.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace cad {

QColor inkFor(const QColor& background) { return background.lightnessF() > 0.5 ? QColor(0, 0, 0) : QColor(255, 255, 255); }

namespace {

constexpr int kMaxDepth = 8;
// Lines of one pen handed to the painter at most this many at a time: the list is then made once and used
// again (a drawing of ten thousand members and their load symbols would grow it to megabytes, all fresh
// memory). The painter strokes lines sixteen at a time, or one by one, so a multiple of 16 draws the same
// pixels as one long list.
constexpr qsizetype kLineBatch = 4096;

Qt::BrushStyle patternBrush(const std::string& pattern) {
    const std::string p = foldName(pattern);
    if (p == "solid") return Qt::SolidPattern;
    if (p == "ansi33" || p == "ansi36" || p == "ansi34") return Qt::FDiagPattern;
    if (p == "ansi37" || p == "ansi38") return Qt::DiagCrossPattern;
    if (p == "hex" || p == "square" || p == "net") return Qt::CrossPattern;
    if (p == "ar-conc") return Qt::Dense6Pattern;
    if (p == "ar-sand") return Qt::Dense7Pattern;
    return Qt::BDiagPattern; // ANSI31 and the rest
}

// A point of a figure (where it starts, its centre or its insertion point), for telling where the figures lie.
std::optional<Point3> anchorOf(const Entity& e) {
    return std::visit(
        [](const auto& g) -> std::optional<Point3> {
            using T = std::decay_t<decltype(g)>;
            if constexpr (std::is_same_v<T, LineData>) return g.start;
            else if constexpr (std::is_same_v<T, CircleData> || std::is_same_v<T, ArcData> ||
                               std::is_same_v<T, EllipseData>)
                return g.center;
            else if constexpr (std::is_same_v<T, PolylineData> || std::is_same_v<T, HatchData>) {
                const auto& points = [&]() -> const std::vector<Point3>& {
                    if constexpr (std::is_same_v<T, PolylineData>) return g.vertices;
                    else return g.boundary;
                }();
                if (points.empty()) return std::nullopt;
                return points.front();
            } else if constexpr (std::is_same_v<T, RectData>) return g.corner;
            else if constexpr (std::is_same_v<T, DimensionData>) return g.p1;
            else return g.position; // points, texts, inserts, attribute definitions
        },
        e.data);
}

// The box of `points` widened by `reach` on every side: the length of its diagonal and its middle.
struct Within {
    double size;
    Point3 middle;
};
std::optional<Within> within(const std::vector<Point3>& points, double reach) {
    if (points.empty()) return std::nullopt;
    Point3 lo = points.front(), hi = lo;
    for (const Point3& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return Within{std::hypot(hi.x - lo.x, hi.y - lo.y, hi.z - lo.z) + 2 * reach, (lo + hi) * 0.5};
}

// For the kinds of figure a view draws as one point when small (circles, arcs, ellipses, rectangles, polylines
// and hatches): the length that must show shorter than a pixel (an orthographic view shows no length longer
// than its scale) and where the point goes. Nothing for the other kinds, or a polyline bowed more than a half
// turn.
std::optional<Within> pointShape(const Entity& e) {
    if (const auto* c = e.as<CircleData>()) return Within{2 * std::abs(c->radius), c->center};
    if (const auto* a = e.as<ArcData>()) return Within{2 * std::abs(a->radius), a->center};
    if (const auto* el = e.as<EllipseData>())
        return Within{2 * std::max(std::abs(el->majorRadius), std::abs(el->minorRadius)), el->center};
    if (const auto* r = e.as<RectData>()) {
        const Point3 ux{std::cos(r->rotation), std::sin(r->rotation), 0}, uy{-ux.y, ux.x, 0};
        return Within{std::hypot(r->width, r->height), r->corner + ux * (r->width / 2) + uy * (r->height / 2)};
    }
    if (const auto* pl = e.as<PolylineData>()) {
        // A bulge bows its segment out by at most half the chord while it is at most a half turn.
        double reach = 0.0;
        for (std::size_t i = 0; i < pl->bulges.size() && !pl->is3D; ++i) {
            if (pl->bulges[i] == 0.0) continue;
            if (!(std::abs(pl->bulges[i]) <= 1.0) || pl->vertices.empty()) return std::nullopt;
            const Point3 p0 = pl->vertices[i % pl->vertices.size()], p1 = pl->vertices[(i + 1) % pl->vertices.size()];
            reach = std::max(reach, std::hypot(p1.x - p0.x, p1.y - p0.y) / 2);
        }
        return within(pl->vertices, reach);
    }
    if (const auto* h = e.as<HatchData>()) return within(h->boundary, 0.0);
    return std::nullopt;
}

// The box of a dimension's lines and arrows, for drawing it as one point.
std::optional<Within> dimensionShape(const DimensionLayout& lay) {
    std::vector<Point3> ends;
    for (const LineData& l : lay.lines) ends.insert(ends.end(), {l.start, l.end});
    for (const auto& a : lay.arrows) ends.push_back(a.tip);
    // An arrow reaches about its size from its tip; twice that allows for a block drawn larger.
    return within(ends, 2 * std::abs(lay.arrowSize));
}

// The pen width an entity is drawn with, in drawing units: its own, or a wide polyline's.
double penReach(const Entity& e) {
    const auto* poly = e.as<PolylineData>();
    return std::max(e.penWidth, poly ? poly->width : 0.0);
}

// True when a pen of `units` wide draws a hairline at `scale` (see Renderer::makePen).
bool hairline(double units, double scale) { return !(units * scale >= 1.0); }

// The layer an entity of layer `name` is drawn on at the top level (as Document::layerOf).
const Layer& topLayer(const Document& doc, const std::string& name) {
    const Layer* found = doc.findLayer(name);
    return found ? *found : doc.layers().front();
}

class Renderer {
public:
    // `band`: the part of the surface drawn (a figure lying wholly outside it is passed over).
    Renderer(const Document& doc, const Viewport& vp, QPainter& p, const RenderOptions& o, const QRectF& band)
        : m_doc(doc), m_vp(vp), m_p(p), m_o(o), m_band(band) {
        findPixels();
        findLattice();
    }

    void drawEntity(const Entity& e, const Layer* parentLayer, const QColor& byBlock, int depth);
    // A top-level figure drawn as one point at `at` (drawing units) in colour number `color` (see drawEntity).
    // A figure `nearEdge` of the band is drawn so only when its point is set into the pixels (a point off them
    // then does nothing, as the figure off the band would): false, drawing nothing, when it is not.
    bool drawPoint(const Point3& at, int color, bool nearEdge);
    // A top-level line from `a` to `b` drawn as figure `sample` of its style is (see drawEntity): the pen of
    // the style, numbered `style`, is made once. With `judged`, nothing when it lies off the band (offScreen).
    void drawLine(const Point3& a, const Point3& b, int style, int sample, bool judged);
    // Draws the lines or points collected so far; called before anything else is drawn, so the order holds.
    void flush();
    // True when the entity certainly lies outside the surface (checked for the simple kinds only).
    bool offScreen(const Entity& e) const;
    // True when a line from `a` to `b` drawn `penWidth` wide certainly lies outside the surface.
    bool lineOffScreen(const Point3& a, const Point3& b, double penWidth) const;

private:
    QPointF pt(Point3 p) const {
        const Point3 s = m_vp.toScreen(p);
        return {s.x, s.y};
    }
    // The colour to draw in; `byBlock` has been resolved already.
    QColor resolve(int color, const Layer& layer, const QColor& byBlock, bool topLevel) const {
        if (color == kColorByBlock && !topLevel) return byBlock;
        const int index = color == kColorByLayer || color == kColorByBlock ? layer.color : color;
        const QColor c = aciColor(index, m_o.foreground);
        return m_o.ink ? m_o.ink(c) : c;
    }
    QPen makePen(const Entity& e, const Layer& layer, const QColor& c, double extraWidthUnits) const;
    // Where a figure lies on the surface when its outline stays within less than a pixel both ways (its box's
    // middle); nothing for a larger figure or one of the kinds not told so (lines, points, texts, dimensions,
    // inserts).
    std::optional<QPointF> belowPixel(const Entity& e) const;

    void addPoint(QPointF at, const QColor& c);
    // Sets the pixel holding `at` to `rgb` when it lies in the pixels drawn (see m_pixels), after the lines and
    // points gathered.
    void setPixel(QPointF at, QRgb rgb);
    // Adds a line to those drawn together, after the points and the lines of another pen before it.
    void addLine(const QLineF& line, const QPen& pen);
    // Adds `line` to those drawn together, or when it is longer than a piece (see m_cut) draws it at once in its
    // pieces.
    void addPieces(const QLineF& line);
    // Appends to `out` the points where the lattice's lines across the longer side of the segment from `a` to `b`
    // cross it, from `a` on, those of the tiles reaching the surface only (see m_cut); none for a segment no
    // longer than a piece.
    void addCrossings(const QPointF& a, const QPointF& b, QPolygonF& out) const;
    // The outline `poly` (`closed` or not) with the points where the lattice cuts its segments, when `pen` is a
    // hairline of one colour drawn in pieces; `poly` itself otherwise.
    const QPolygonF& cutOutline(const QPolygonF& poly, bool closed, const QPen& pen);
    // How the lines of `pen` are handed to the painter (see m_cut).
    enum class Cut { Whole, Pieces, DashedPieces };
    Cut cutOf(const QPen& pen) const;
    // Finds whether the points can be set straight into the pixels the painter draws on (see m_pixels).
    void findPixels();
    // Finds whether the lines are cut into pieces (see m_cut).
    void findLattice();
    const QBrush& fillBrush(const QColor& c, Qt::BrushStyle style);
    void drawPaths(const std::vector<Path>& paths, const QPen& pen, const QBrush* fill);
    void drawText(const TextData& t, const QColor& c);
    void drawDimension(const Entity& e, const Layer& layer, const QColor& c, const QPen& pen, int depth);
    void drawBlock(const Block& b, const InsertData& ins, const Layer& layer, const QColor& c, int depth);

    struct FontEntry {
        QFont font;
        double cap;
    };
    const FontEntry& font(const std::string& name, bool underline);
    // The layer an entity of layer `name` is drawn on, the last one found kept (neighbouring entities
    // mostly share a layer; the document does not change while it is drawn).
    const Layer& layerNamed(const std::string& name);

    // What an entity's colour and pen are made from; the colours and pens of the last few styles are used
    // again for an entity of the same (a drawing is mostly runs of entities drawn alike, or a few styles in
    // turn: a sheet's bar dots, outlines and texts).
    struct Style {
        const Layer* layer = nullptr;
        int color = 0;
        QColor byBlock;
        bool topLevel = false;
        double penWidth = 0.0;
        double extraWidth = 0.0;
        int lineType = 0;
        double lineTypeScale = 0.0;
        DisplayState displayState = DisplayState::Normal;
        bool operator==(const Style&) const = default;
    };
    struct Styled {
        std::optional<Style> style;
        QColor color;
        QPen pen;
    };
    std::array<Styled, 8> m_styles;
    std::size_t m_styleAt = 0, m_styleNext = 0; // the style in use, the one made next
    QColor m_styleColor;
    QPen m_stylePen;
    const Layer* m_layer = nullptr;
    std::string m_layerName;

    const Document& m_doc;
    const Viewport& m_vp;
    QPainter& m_p;
    const RenderOptions& m_o;
    QRectF m_band;
    QHash<QString, FontEntry> m_fonts;
    // Consecutive top-level lines drawn with one pen go to the painter together, and so do consecutive figures
    // drawn as points of one colour (one of the two lists holds some at a time).
    QPen m_linePen;
    std::vector<std::optional<QPen>> m_stylePens; // the pens of the lines' styles drawLine drew with
    std::optional<int> m_numberColor; // the colour number drawPoint drew last, and its colour
    QColor m_numberColorIs;
    QRgb m_numberRgb = 0; // its pixel, and whether it is opaque
    bool m_numberOpaque = false;
    QVector<QLineF> m_lines;
    // Where the painter draws on an image without a transform, a hairline of one colour is handed to it in pieces
    // cut where the lines of a lattice cross it (see kLinePiece): the painter cuts a line at the surface's edges,
    // which moves the pixels of the line all along, and cuts a piece only as far as it reaches. The lattice's
    // lines lie kLinePiece pixels apart across and down the surface, at whole pixels from where the model's origin
    // is shown, so that they stay with the drawing when it moves by whole pixels. A line (or a segment of an
    // outline) longer than a piece is cut across its longer side on the surface, at the lattice's lines across
    // that side, and its pieces are handed as one polyline: the painter draws its ends as those of the line and
    // no pixel twice where two pieces meet. A dashed line's pieces are handed one by one, each with its dashes
    // going on from where the line's start put them, and flat ends: the line's own ends are lengthened by the
    // half pixel the painter adds to a line's round ends.
    bool m_cut = false;
    double m_latticeX = 0.0, m_latticeY = 0.0; // where the lattice's lines pass, in pixels of the surface
    double m_surfaceWidth = 0.0, m_surfaceHeight = 0.0;
    Cut m_lineCut = Cut::Whole; // how the lines of m_linePen are handed
    QPolygonF m_pieces;
    QColor m_pointColor;
    QPen m_pointPen{Qt::NoPen};
    QVector<QPointF> m_points;
    // Where the painter draws on the pixels of a 32-bit image without a transform and clipped to one rectangle
    // at most, a point of an opaque colour is set into its pixel at once, as one pixel of its colour (a whole
    // sheet on show draws hundreds of thousands of them in turns of colours; the painter takes a pen for every
    // turn): the pixels, the bytes of a row and the rectangle the painter may draw in. Null otherwise.
    uchar* m_pixels = nullptr;
    qsizetype m_rowBytes = 0;
    QRect m_pixelsShown;
    // The brush of the last fill, used again while the fills are alike.
    QBrush m_fill;
};

void Renderer::flush() {
    if (!m_lines.isEmpty()) {
        m_p.setPen(m_linePen);
        m_p.drawLines(m_lines);
        m_lines.clear();
    }
    if (!m_points.isEmpty()) {
        if (m_pointPen.style() == Qt::NoPen || m_pointPen.color() != m_pointColor) {
            m_pointPen = QPen(m_pointColor);
            m_pointPen.setCosmetic(true);
            m_pointPen.setWidthF(0.0);
        }
        m_p.setPen(m_pointPen);
        m_p.drawPoints(m_points);
        m_points.clear();
    }
}

void Renderer::findPixels() {
    if (!m_o.pointsBelowPixel || !m_p.device() || m_p.device()->devType() != QInternal::Image) return;
    const auto* image = static_cast<const QImage*>(m_p.device());
    const QImage::Format f = image->format();
    if ((f != QImage::Format_ARGB32_Premultiplied && f != QImage::Format_ARGB32 && f != QImage::Format_RGB32) ||
        image->devicePixelRatio() != 1.0 || m_p.deviceTransform().type() != QTransform::TxNone ||
        m_p.compositionMode() != QPainter::CompositionMode_SourceOver || m_p.opacity() != 1.0)
        return;
    QRect shown = image->rect();
    if (m_p.hasClipping()) {
        const QRegion clip = m_p.clipRegion();
        if (clip.rectCount() != 1) return;
        shown &= clip.boundingRect();
    }
    // The memory the painter draws in (it made the image its own when it began).
    m_pixels = const_cast<uchar*>(image->constBits());
    m_rowBytes = image->bytesPerLine();
    m_pixelsShown = shown;
}

void Renderer::setPixel(QPointF at, QRgb rgb) {
    // A point off the pixels drawn sets none and leaves the lines gathered; one on them is set after them.
    const double x = std::floor(at.x()), y = std::floor(at.y());
    if (!(x >= m_pixelsShown.left() && x <= m_pixelsShown.right() && y >= m_pixelsShown.top() &&
          y <= m_pixelsShown.bottom()))
        return;
    if (!m_lines.isEmpty() || !m_points.isEmpty()) flush();
    reinterpret_cast<QRgb*>(m_pixels + static_cast<qsizetype>(y) * m_rowBytes)[static_cast<int>(x)] = rgb;
}

void Renderer::addPoint(QPointF at, const QColor& c) {
    if (m_pixels && c.alpha() == 255) {
        setPixel(at, c.rgb());
        return;
    }
    if (!m_lines.isEmpty() || (!m_points.isEmpty() && m_pointColor != c)) flush();
    m_pointColor = c;
    m_points.append(at);
    if (m_points.size() >= kLineBatch) flush();
}

const QBrush& Renderer::fillBrush(const QColor& c, Qt::BrushStyle style) {
    if (m_fill.style() != style || m_fill.color() != c) m_fill = QBrush(c, style);
    return m_fill;
}

std::optional<QPointF> Renderer::belowPixel(const Entity& e) const {
    const std::optional<Within> shape = pointShape(e);
    if (!shape || !(shape->size * m_vp.scale() < 1.0)) return std::nullopt;
    return pt(shape->middle);
}

void Renderer::drawLine(const Point3& a, const Point3& b, int style, int sample, bool judged) {
    if (judged && lineOffScreen(a, b, m_doc.item(sample).penWidth)) return;
    const auto at = static_cast<std::size_t>(style);
    if (at >= m_stylePens.size()) m_stylePens.resize(at + 1);
    if (!m_stylePens[at]) {
        const Entity& e = m_doc.item(sample);
        const Layer& layer = layerNamed(e.layer);
        m_stylePens[at] = makePen(e, layer, resolve(e.color, layer, QColor(), true), penReach(e));
    }
    addLine(QLineF(pt(a), pt(b)), *m_stylePens[at]);
}

void Renderer::addLine(const QLineF& line, const QPen& pen) {
    const bool samePen = pen == m_linePen;
    if (!m_points.isEmpty() || (!samePen && !m_lines.isEmpty())) flush();
    if (!samePen) {
        m_linePen = pen;
        m_lineCut = cutOf(pen);
    }
    if (m_lineCut != Cut::Whole) addPieces(line);
    else m_lines.append(line);
    if (m_lines.size() >= kLineBatch) flush();
}

Renderer::Cut Renderer::cutOf(const QPen& pen) const {
    // A hairline of one colour, which the painter draws along its longer side pixel by pixel (the outlines of
    // wider pens are filled, and those the painter draws wherever the surface lies).
    if (!m_cut || !pen.isCosmetic() || !(pen.widthF() <= 1.0) || pen.style() == Qt::NoPen ||
        pen.brush().style() != Qt::SolidPattern)
        return Cut::Whole;
    return pen.style() == Qt::SolidLine ? Cut::Pieces : Cut::DashedPieces;
}

void Renderer::addCrossings(const QPointF& a, const QPointF& b, QPolygonF& out) const {
    const QPointF d = b - a;
    // Cut across x when along x is the longer side; a line at 45 degrees (a leader) is cut across x wherever it
    // lies, whatever the last bits of its ends on the surface.
    const bool acrossX = std::abs(d.x()) >= std::abs(d.y()) * (1.0 - 1e-9);
    const double ua = acrossX ? a.x() : a.y(), ub = acrossX ? b.x() : b.y();
    const double va = acrossX ? a.y() : a.x(), vb = acrossX ? b.y() : b.x();
    // A segment of a piece's length at most reaches no further from an edge than a piece: it is handed whole.
    // (Just under a piece, so that a segment of exactly a piece's length is not judged by its last bits.)
    if (!(std::abs(ub - ua) > 0.99 * kLinePiece) || !std::isfinite(ua) || !std::isfinite(ub)) return;
    constexpr double kPiece = kLinePiece;
    const double at = acrossX ? m_latticeX : m_latticeY, side = acrossX ? m_surfaceWidth : m_surfaceHeight;
    // The lattice's lines strictly within the segment, of the tiles that reach the surface (two pixels to
    // spare): the parts beyond them lie off the surface, where the painter drops them whole.
    const double first = at + std::floor((-2.0 - at) / kPiece) * kPiece;
    const double last = at + (std::floor((side + 2.0 - at) / kPiece) + 1.0) * kPiece;
    const double from = std::max(at + (std::floor((std::min(ua, ub) - at) / kPiece) + 1.0) * kPiece, first);
    const double to = std::min(at + (std::ceil((std::max(ua, ub) - at) / kPiece) - 1.0) * kPiece, last);
    const auto point = [&](double w) {
        const double across = va + (w - ua) * (vb - va) / (ub - ua);
        return acrossX ? QPointF(w, across) : QPointF(across, w);
    };
    if (ua < ub)
        for (double w = from; w <= to; w += kPiece) out << point(w);
    else
        for (double w = to; w >= from; w -= kPiece) out << point(w);
}

void Renderer::addPieces(const QLineF& line) {
    QPointF a = line.p1(), b = line.p2();
    m_pieces.clear();
    if (m_lineCut == Cut::Pieces) {
        m_pieces << a;
        addCrossings(a, b, m_pieces);
        if (m_pieces.size() == 1) {
            m_lines.append(line);
            return;
        }
        m_pieces << b;
        flush();
        m_p.setPen(m_linePen);
        m_p.drawPolyline(m_pieces);
        return;
    }
    // Dashed: from the end of the lesser place along the longer side, where the dashes start.
    const QPointF d = b - a;
    const bool acrossX = std::abs(d.x()) >= std::abs(d.y()) * (1.0 - 1e-9);
    const auto u = [acrossX](const QPointF& p) { return acrossX ? p.x() : p.y(); };
    if (!(std::abs(u(b) - u(a)) > 0.99 * kLinePiece) || !std::isfinite(u(a)) || !std::isfinite(u(b))) {
        m_lines.append(line);
        return;
    }
    if (u(a) > u(b)) std::swap(a, b);
    if (m_linePen.capStyle() != Qt::FlatCap) {
        const QPointF half = (b - a) * (0.5 / (u(b) - u(a)));
        a -= half;
        b += half;
    }
    m_pieces << a;
    addCrossings(a, b, m_pieces);
    m_pieces << b;
    flush();
    // The dashes go along the longer side pixel by pixel, from the offset at a line's start: a piece starts them
    // as far on as it lies from the line's start.
    // The painter rounds each dash to 64ths of a pixel (at least one): an offset is taken within one round of
    // the dashes so rounded, so that a line reaching far off the surface counts no further than it holds.
    QPen pen = m_linePen;
    pen.setCapStyle(Qt::FlatCap);
    double round = 0.0;
    for (const qreal dash : pen.dashPattern()) round += std::floor(std::max(1.0, dash * 64.0));
    round /= 64.0;
    for (qsizetype i = 0; i + 1 < m_pieces.size(); ++i) {
        const double offset = m_linePen.dashOffset() + (u(m_pieces[i]) - u(a));
        pen.setDashOffset(round > 0.0 ? offset - std::floor(offset / round) * round : offset);
        m_p.setPen(pen);
        m_p.drawLine(QLineF(m_pieces[i], m_pieces[i + 1]));
    }
}

const QPolygonF& Renderer::cutOutline(const QPolygonF& poly, bool closed, const QPen& pen) {
    if (cutOf(pen) != Cut::Pieces) return poly;
    m_pieces.clear();
    for (qsizetype i = 0; i < poly.size(); ++i) {
        m_pieces << poly[i];
        if (i + 1 < poly.size()) addCrossings(poly[i], poly[i + 1], m_pieces);
        else if (closed) addCrossings(poly[i], poly.front(), m_pieces);
    }
    return m_pieces;
}

void Renderer::findLattice() {
    if (!m_o.linesInPieces || !m_p.device() || m_p.device()->devType() != QInternal::Image ||
        m_p.deviceTransform().type() != QTransform::TxNone || !m_p.testRenderHint(QPainter::Antialiasing))
        return;
    const Point3 origin = m_vp.toScreen({0, 0, 0});
    // An origin shown this far off places no lattice a double holds to the pixel: lines are handed whole.
    constexpr double kFar = 1e12;
    if (!(std::abs(origin.x) < kFar) || !(std::abs(origin.y) < kFar)) return;
    m_latticeX = std::floor(origin.x + 0.5);
    m_latticeY = std::floor(origin.y + 0.5);
    m_surfaceWidth = m_p.device()->width();
    m_surfaceHeight = m_p.device()->height();
    m_cut = true;
    // The patterns of hatches and fills are laid from the lattice's corner too, so that they move with the
    // drawing (the painter lays them from the surface's corner otherwise).
    m_p.setBrushOrigin(QPointF(m_latticeX, m_latticeY));
}

bool Renderer::drawPoint(const Point3& at, int color, bool nearEdge) {
    if (color != m_numberColor) {
        const QColor c = aciColor(color, m_o.foreground);
        m_numberColorIs = m_o.ink ? m_o.ink(c) : c;
        m_numberColor = color;
        m_numberRgb = m_numberColorIs.rgb();
        m_numberOpaque = m_numberColorIs.alpha() == 255;
    }
    if (m_pixels && m_numberOpaque) {
        setPixel(pt(at), m_numberRgb); // as addPoint sets it, the colour's pixel made once
        return true;
    }
    if (nearEdge) return false;
    addPoint(pt(at), m_numberColorIs);
    return true;
}

QPen Renderer::makePen(const Entity& e, const Layer& layer, const QColor& c, double extraWidthUnits) const {
    const double widthPx = std::max(e.penWidth, extraWidthUnits) * m_vp.scale();
    QPen pen(c);
    pen.setCosmetic(true);
    pen.setWidthF(widthPx >= 1.0 ? widthPx : 0.0);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    const int code = effectiveLineTypeCode(e.lineType, layer.lineType);
    const LineTypeDef& lt = lineTypeForCode(code);
    const bool highlighted = e.displayState == DisplayState::Highlighted;
    if (!lt.pattern.empty()) {
        const double unit = std::max(1.0, widthPx);
        const double k = e.lineTypeScale * m_vp.scale();
        double total = 0.0;
        QList<qreal> dashes;
        for (double d : lt.pattern) {
            const double px = std::max(1.0, std::abs(d) * k);
            total += px;
            dashes << px / unit;
        }
        if (total >= 4.0 && dashes.size() % 2 == 0) pen.setDashPattern(dashes);
    }
    if (highlighted) {
        pen.setStyle(Qt::DashLine);
        pen.setWidthF(std::max(2.0, pen.widthF() + 1.0));
    }
    return pen;
}

void Renderer::drawPaths(const std::vector<Path>& paths, const QPen& pen, const QBrush* fill) {
    flush();
    for (const Path& path : paths) {
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(path.points.size()));
        for (const Point3& p : path.points) poly << pt(p);
        if (fill && path.area && poly.size() > 2) {
            m_p.setPen(Qt::NoPen);
            m_p.setBrush(*fill);
            m_p.drawPolygon(poly);
            m_p.setBrush(Qt::NoBrush);
        }
        m_p.setPen(pen);
        if (poly.size() == 1) m_p.drawPoint(poly.front());
        else if (path.closed) m_p.drawPolygon(cutOutline(poly, true, pen));
        else m_p.drawPolyline(cutOutline(poly, false, pen));
    }
}

const Renderer::FontEntry& Renderer::font(const std::string& name, bool underline) {
    const QString key = QString::fromStdString(name) + (underline ? QStringLiteral("|u") : QString());
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        QFont f = cadFont(name);
        f.setUnderline(underline);
        it = m_fonts.insert(key, {f, capHeightOf(QFontMetricsF(f))});
    }
    return *it;
}

void Renderer::drawText(const TextData& t, const QColor& c) {
    // Files and prints end the list of lines at every text, as they always did (wide lines stroked together
    // in one list overlap otherwise than stroked apart); a view keeps collecting past a text passed over.
    if (!m_o.pointsBelowPixel) flush();
    // A text clearly smaller than the least shown (its own height, or its style's, on the screen) is passed
    // over before it is measured: a whole sheet on show holds a hundred thousand texts below a pixel. Those
    // near the limit are measured and judged as below.
    if (t.height > 0.0 && t.height * m_vp.scale() < 0.999 * m_o.minimumTextPixels) return;
    const TextFrame f = textFrame(t, m_doc);
    if (f.shown.empty() || f.height <= 0.0) return;
    const QPointF o = pt(f.origin), ax = pt(f.origin + f.xAxis) - o, ay = pt(f.origin + f.yAxis) - o;
    if (std::hypot(ay.x(), ay.y()) * f.height < m_o.minimumTextPixels) return;
    flush();
    const FontEntry& fe = font(f.font, f.underline);
    const double k1 = f.height * f.widthFactor / fe.cap, k2 = f.height / fe.cap;
    const QTransform tr(ax.x() * k1, ax.y() * k1, -ay.x() * k2, -ay.y() * k2, o.x(), o.y());
    m_p.save();
    m_p.setTransform(tr, true);
    m_p.setFont(fe.font);
    m_p.setPen(QPen(c));
    m_p.drawText(QPointF(0, 0), QString::fromStdString(f.shown));
    m_p.restore();
}

void Renderer::drawBlock(const Block& b, const InsertData& ins, const Layer& layer, const QColor& c, int depth) {
    for (const Entity& be : b.entities) {
        if (be.as<AttDefData>()) continue; // definitions show only as attribute values, which inserts do not carry
        Entity placed = be;
        placeBlockEntity(placed, b.base, ins);
        drawEntity(placed, &layer, c, depth + 1);
    }
}

void Renderer::drawDimension(const Entity& e, const Layer& layer, const QColor& c, const QPen& pen, int depth) {
    const auto& d = *e.as<DimensionData>();
    const DimStyle& style = m_doc.dimStyleOf(d);
    const DimensionLayout lay = layoutDimension(d, style);
    const QColor lineColor = resolve(style.lineColor, layer, c, false);
    // A dimension within a pixel whose text is passed over (see drawText): one point of its lines' colour.
    if (m_o.pointsBelowPixel && e.displayState == DisplayState::Normal && pen.widthF() == 0.0 &&
        lay.text.height > 0.0 && lay.text.height * m_vp.scale() < 0.999 * m_o.minimumTextPixels) {
        const std::optional<Within> box = dimensionShape(lay);
        if (box && box->size * m_vp.scale() < 1.0) {
            addPoint(pt(box->middle), lineColor);
            return;
        }
    }
    flush();
    QPen linePen = pen;
    linePen.setColor(lineColor);
    m_p.setPen(linePen);
    for (const LineData& l : lay.lines) {
        const QPolygonF ends{pt(l.start), pt(l.end)};
        const QPolygonF& cut = cutOutline(ends, false, linePen);
        if (cut.size() > 2) m_p.drawPolyline(cut);
        else m_p.drawLine(ends[0], ends[1]);
    }
    const Block* arrow = lay.arrowBlock.empty() ? nullptr : m_doc.findBlock(lay.arrowBlock);
    for (const auto& a : lay.arrows) {
        if (arrow) {
            drawBlock(*arrow, InsertData{arrow->name, a.tip, lay.arrowSize, lay.arrowSize, lay.arrowSize, a.angle},
                      layer, lineColor, depth);
        } else {
            const Point3 dir{std::cos(a.angle), std::sin(a.angle), 0};
            const Point3 perp{-dir.y, dir.x, 0};
            const Point3 back = a.tip - dir * lay.arrowSize;
            QPolygonF tri;
            tri << pt(a.tip) << pt(back + perp * (lay.arrowSize / 6)) << pt(back - perp * (lay.arrowSize / 6));
            m_p.setPen(linePen);
            m_p.setBrush(lineColor);
            m_p.drawPolygon(tri);
            m_p.setBrush(Qt::NoBrush);
        }
    }
    drawText(lay.text, c);
}

bool Renderer::lineOffScreen(const Point3& a, const Point3& b, double penWidth) const {
    const double margin = 2.0 + penWidth * m_vp.scale();
    const Point3 p = m_vp.toScreen(a), q = m_vp.toScreen(b);
    return std::max(p.x, q.x) + margin < m_band.left() || std::max(p.y, q.y) + margin < m_band.top() ||
           std::min(p.x, q.x) - margin > m_band.right() || std::min(p.y, q.y) - margin > m_band.bottom();
}

bool Renderer::offScreen(const Entity& e) const {
    if (const auto* l = e.as<LineData>()) return lineOffScreen(l->start, l->end, e.penWidth);
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    const auto add = [&](Point3 p, double r) {
        const Point3 q = m_vp.toScreen(p);
        x0 = std::min(x0, q.x - r);
        x1 = std::max(x1, q.x + r);
        y0 = std::min(y0, q.y - r);
        y1 = std::max(y1, q.y + r);
    };
    const double margin = 2.0 + e.penWidth * m_vp.scale();
    if (const auto* c = e.as<CircleData>()) {
        add(c->center, c->radius * m_vp.scale() + margin);
    } else if (const auto* p = e.as<PointData>()) {
        add(p->position, m_doc.pointDisplaySize * m_vp.scale() + margin);
    } else if (const auto* pl = e.as<PolylineData>()) {
        for (double b : pl->bulges)
            if (b != 0.0) return false;
        for (const Point3& v : pl->vertices) add(v, margin + pl->width * m_vp.scale());
    } else {
        return false;
    }
    return x1 < m_band.left() || y1 < m_band.top() || x0 > m_band.right() || y0 > m_band.bottom();
}

const Layer& Renderer::layerNamed(const std::string& name) {
    if (!m_layer || name != m_layerName) {
        m_layer = &topLayer(m_doc, name);
        m_layerName = name;
    }
    return *m_layer;
}

void Renderer::drawEntity(const Entity& e, const Layer* parentLayer, const QColor& byBlock, int depth) {
    if (depth > kMaxDepth || e.displayState == DisplayState::Hidden) return;
    // A view passes over a text clearly below the least height shown before anything else (as drawText would).
    if (m_o.pointsBelowPixel && e.displayState == DisplayState::Normal) {
        const double height = e.as<TextData>() ? e.as<TextData>()->height : e.as<AttDefData>() ? e.as<AttDefData>()->height : 0.0;
        if (height > 0.0 && height * m_vp.scale() < 0.999 * m_o.minimumTextPixels) return;
    }
    const bool topLevel = parentLayer == nullptr;
    const Layer& layer = (!topLevel && e.layer == "0") ? *parentLayer : layerNamed(e.layer);
    if (layer.hidden) return;
    const auto* poly = e.as<PolylineData>();
    const Style style{&layer,     e.color,         byBlock,       topLevel, e.penWidth, poly ? poly->width : 0.0,
                      e.lineType, e.lineTypeScale, e.displayState};
    if (!m_styles[m_styleAt].style || !(*m_styles[m_styleAt].style == style)) {
        std::size_t at = 0;
        while (at < m_styles.size() && !(m_styles[at].style && *m_styles[at].style == style)) ++at;
        if (at == m_styles.size()) {
            at = m_styleNext;
            m_styleNext = (m_styleNext + 1) % m_styles.size();
            Styled& made = m_styles[at];
            made.color = resolve(e.color, layer, byBlock, topLevel);
            made.pen = makePen(e, layer, made.color, style.extraWidth);
            made.style = style;
        }
        m_styleAt = at;
        m_styleColor = m_styles[at].color;
        m_stylePen = m_styles[at].pen;
    }
    // A figure within a pixel, drawn with a hairline: one point (see RenderOptions). RenderCache::Sketch judges
    // by the same rule.
    if (m_o.pointsBelowPixel && e.displayState == DisplayState::Normal && m_stylePen.widthF() == 0.0)
        if (const std::optional<QPointF> at = belowPixel(e)) {
            addPoint(*at, m_styleColor);
            return;
        }
    // Copies: the entities of a block or a dimension drawn below make their own.
    const QColor c = m_styleColor;
    const QPen pen = m_stylePen;

    std::visit(
        [&](const auto& g) {
            using T = std::decay_t<decltype(g)>;
            if constexpr (std::is_same_v<T, LineData>) {
                addLine(QLineF(pt(g.start), pt(g.end)), pen);
                return;
            }
            // A view's texts and dimensions end the lists themselves when they draw (most pass over).
            constexpr bool flushesItself =
                std::is_same_v<T, TextData> || std::is_same_v<T, AttDefData> || std::is_same_v<T, DimensionData>;
            if (!flushesItself || !m_o.pointsBelowPixel) flush();
            if constexpr (std::is_same_v<T, LineData>) {
            } else if constexpr (std::is_same_v<T, PointData>) {
                const QPointF p = pt(g.position);
                const double r = m_doc.pointDisplaySize * m_vp.scale() / 2;
                m_p.setPen(pen);
                if (r < 1.5) {
                    m_p.drawPoint(p);
                } else {
                    m_p.drawLine(p - QPointF(r, 0), p + QPointF(r, 0));
                    m_p.drawLine(p - QPointF(0, r), p + QPointF(0, r));
                }
            } else if constexpr (std::is_same_v<T, TextData>) {
                drawText(g, c);
                if (e.displayState == DisplayState::Highlighted) {
                    flush();
                    QPolygonF box;
                    for (const Point3& p : textCorners(textFrame(g, m_doc))) box << pt(p);
                    m_p.setPen(pen);
                    m_p.drawPolygon(box);
                }
            } else if constexpr (std::is_same_v<T, AttDefData>) {
                drawText(TextData{g.tag, g.position, g.height, 0.0, 1.0, {}, g.hAlign, g.vAlign, {}}, c);
            } else if constexpr (std::is_same_v<T, DimensionData>) {
                drawDimension(e, layer, c, pen, depth);
            } else if constexpr (std::is_same_v<T, InsertData>) {
                if (const Block* b = m_doc.findBlock(g.blockName)) drawBlock(*b, g, layer, c, depth);
            } else if constexpr (std::is_same_v<T, HatchData>) {
                const QBrush& brush = fillBrush(c, g.solid ? Qt::SolidPattern : patternBrush(g.pattern));
                QPolygonF polygon;
                for (const Point3& p : g.boundary) polygon << pt(p);
                m_p.setPen(Qt::NoPen);
                m_p.setBrush(brush);
                m_p.drawPolygon(polygon);
                m_p.setBrush(Qt::NoBrush);
            } else {
                const std::vector<Path> paths = entityPaths(e, m_doc);
                if (e.fill.style != FillStyle::None) {
                    const QColor fc = e.fill.color == kColorByBlock ? c : resolve(e.fill.color, layer, byBlock, topLevel);
                    drawPaths(paths, pen,
                              &fillBrush(fc, e.fill.style == FillStyle::Solid ? Qt::SolidPattern : patternBrush(e.fill.pattern)));
                } else {
                    drawPaths(paths, pen, nullptr);
                }
            }
        },
        e.data);
}

} // namespace

namespace {

} // namespace

// Tells, by the boxes a RenderCache keeps, the figures lying wholly outside a part of the surface.
class CacheUse {
public:
    CacheUse(RenderCache* cache, const Viewport& vp, const RenderOptions& options, const QRectF& band)
        : m_cache(cache), m_band(band), m_o(options), m_scale(vp.scale()) {
        if (!cache) return;
        const Point3 r = vp.right() * vp.scale(), u = vp.up() * vp.scale();
        m_rx = {r.x, r.y, r.z};
        m_ux = {u.x, u.y, u.z};
        // Screen x = ox + r . p, screen y = oy - u . p.
        m_ox = vp.screenWidth() / 2 - dot(vp.target(), r);
        m_oy = vp.screenHeight() / 2 + dot(vp.target(), u);
    }
    bool used() const { return m_cache != nullptr; }
    bool filled(int i) const { return m_cache->m_boxes[static_cast<std::size_t>(i)].filled != 0; }
    // The box of figure `i` on the surface, widened by the margin: false for a figure drawn whenever reached.
    struct Span {
        double x0, y0, x1, y1;
    };
    bool onSurface(int i, Span& box) const {
        const RenderCache::Box& b = m_cache->m_boxes[static_cast<std::size_t>(i)];
        if (b.always) return false;
        const double c[3] = {(double(b.x0) + b.x1) / 2, (double(b.y0) + b.y1) / 2, (double(b.z0) + b.z1) / 2};
        const double h[3] = {(double(b.x1) - b.x0) / 2, (double(b.y1) - b.y0) / 2, (double(b.z1) - b.z0) / 2};
        double sx = m_ox, sy = m_oy, hx = kMargin, hy = kMargin;
        for (int k = 0; k < 3; ++k) {
            sx += m_rx[k] * c[k];
            sy -= m_ux[k] * c[k];
            hx += std::abs(m_rx[k]) * h[k];
            hy += std::abs(m_ux[k]) * h[k];
        }
        box = {sx - hx, sy - hy, sx + hx, sy + hy};
        return true;
    }
    // True when a figure of `box` on the surface certainly draws nothing in `band`.
    static bool apart(const Span& box, const QRectF& band) {
        return box.x1 < band.left() || box.x0 > band.right() || box.y1 < band.top() || box.y0 > band.bottom();
    }
    // True when figure `i` certainly draws nothing in the band.
    bool outside(int i) const {
        Span box{};
        return onSurface(i, box) && apart(box, m_band);
    }
    // True when the box of figure `i` lies a pixel or more inside the band.
    bool inside(int i) const {
        Span box{};
        return onSurface(i, box) && wellInside(box, m_band);
    }
    static bool wellInside(const Span& box, const QRectF& band) {
        return box.x0 >= band.left() + 1 && box.x1 <= band.right() - 1 && box.y0 >= band.top() + 1 &&
               box.y1 <= band.bottom() - 1;
    }
    // True when figure `i` draws nothing wherever it lies: hidden, or a text below the least height shown.
    bool showsNothing(int i) const {
        const RenderCache::Box& b = m_cache->m_boxes[static_cast<std::size_t>(i)];
        if (b.never) return true;
        if (!(b.textAtMost > 0.0F) || !m_o.pointsBelowPixel) return false;
        const double least = 0.999 * m_o.minimumTextPixels;
        if (b.textAtMost * m_scale < least) return true; // below by its height rounded up
        const RenderCache::Sketch* s = sketch(b);
        return s && s->kind == RenderCache::Sketch::Text && s->b.x * m_scale < least;
    }
    // Figure `i` when it is drawn as one point here (its place and colour) or is a line (its ends and style).
    const RenderCache::Sketch* pointOrLine(int i) const {
        const RenderCache::Sketch* s = sketch(m_cache->m_boxes[static_cast<std::size_t>(i)]);
        if (!s || s->kind == RenderCache::Sketch::Text) return nullptr;
        if (s->kind == RenderCache::Sketch::Line) return s;
        // A point: within a pixel and drawn with a hairline; a dimension's text passed over besides.
        if (!(m_o.pointsBelowPixel && hairline(s->b.y, m_scale) && s->b.x * m_scale < 1.0)) return nullptr;
        if (s->kind == RenderCache::Sketch::Dimension && !(s->b.z * m_scale < 0.999 * m_o.minimumTextPixels))
            return nullptr;
        return s;
    }
    // Draws through `r` a point or a line pointOrLine() gave, as the figure itself would be drawn; a line
    // `nearEdge` of the band is first judged whether it lies off it, as the figure would be, and a point there
    // only when it is set into the pixels. False when the figure is left to be drawn by itself.
    template <class Drawer> bool draw(Drawer& r, const RenderCache::Sketch& s, bool nearEdge) const {
        if (s.kind != RenderCache::Sketch::Line) return r.drawPoint(s.a, s.code, nearEdge);
        r.drawLine(s.a, s.b, s.code, m_cache->m_styles[static_cast<std::size_t>(s.code)], nearEdge);
        return true;
    }
    // For each of `bands` (parts of the surface, side by side in order along x with `columns`, else along y),
    // the figures that may draw something in it, the filled ones first, then the others, each in the
    // document's order. A figure whose box lies a pixel or more inside its
    // band is set down as i, one nearer its edge or drawn whenever reached as ~i (negative): only these may
    // still lie off the band (Renderer::offScreen), the others certainly reach into it.
    const std::vector<std::vector<int>>& bandLists(const std::vector<QRectF>& bands, bool columns) const {
        // The lists of the picture before are written over: their memory is used again.
        std::vector<std::vector<int>>& lists = m_cache->m_lists;
        lists.resize(bands.size());
        for (std::vector<int>& list : lists) list.clear();
        Span box{};
        for (const int i : m_cache->m_order) {
            if (showsNothing(i)) continue;
            if (!onSurface(i, box)) {
                for (std::vector<int>& list : lists) list.push_back(~i);
                continue;
            }
            for (std::size_t k = 0; k < bands.size(); ++k) {
                const QRectF& band = bands[k];
                // The bands follow each other along x or y: those past the box's end are all apart from it.
                if (columns ? band.left() > box.x1 : band.top() > box.y1) break;
                if (apart(box, band)) continue;
                lists[k].push_back(wellInside(box, band) ? i : ~i);
            }
        }
        return lists;
    }
    const std::vector<Point3>& anchors() const { return m_cache->m_anchors; }
    // Adds to the cache's counts what one part of a picture passed over and handed on.
    void count(std::size_t passedOver, std::size_t handedOn) const {
        if (!m_cache) return;
        m_cache->m_passedOver += passedOver;
        m_cache->m_handedOn += handedOn;
    }

private:
    const RenderCache::Sketch* sketch(const RenderCache::Box& b) const {
        return b.sketch < 0 ? nullptr : &m_cache->m_sketches[static_cast<std::size_t>(b.sketch)];
    }
    // Pixels every box is widened by: a pen's rounding and a highlighted figure's wider dashed pen.
    static constexpr double kMargin = 4.0;
    RenderCache* m_cache;
    QRectF m_band;
    const RenderOptions& m_o;
    double m_scale;
    std::array<double, 3> m_rx{}, m_ux{};
    double m_ox = 0, m_oy = 0;
};

void RenderCache::forget() {
    if (!m_made) return;
    m_made = false;
    m_boxes = {};
    m_sketches = {};
    m_styles = {};
    m_anchors = {};
    m_order = {};
    m_lists = {};
}

void RenderCache::prepare(const Document& doc) {
    if (m_made && m_doc == &doc && m_boxes.size() == static_cast<std::size_t>(doc.count())) return;
    m_boxes.resize(static_cast<std::size_t>(doc.count()));
    m_sketches.clear();
    m_styles.clear();
    m_anchors.clear();
    // The lines' styles found so far, by what their pens are made from (the numbers by their bits: one pen for
    // every line of the same, whatever it holds), and the last one found (lines mostly come in runs of one).
    struct LineStyle {
        const Layer* layer;
        int color;
        std::uint64_t penWidth;
        int lineType;
        std::uint64_t lineTypeScale;
        DisplayState displayState;
        bool operator==(const LineStyle&) const = default;
    };
    struct LineStyleHash {
        std::size_t operator()(const LineStyle& k) const {
            std::size_t h = std::hash<const void*>()(k.layer);
            for (const std::uint64_t v : {std::uint64_t(std::uint32_t(k.color)), k.penWidth, std::uint64_t(std::uint32_t(k.lineType)),
                                          k.lineTypeScale, std::uint64_t(k.displayState)})
                h = (h ^ std::hash<std::uint64_t>()(v)) * 0x100000001b3ULL;
            return h;
        }
    };
    std::unordered_map<LineStyle, int, LineStyleHash> styles;
    LineStyle lastKey{};
    int lastStyle = -1;
    for (int i = 0; i < doc.count(); ++i) {
        const Entity& e = doc.item(i);
        if (i % 16 == 0)
            if (const std::optional<Point3> a = anchorOf(e)) m_anchors.push_back(*a);
        Box& b = m_boxes[static_cast<std::size_t>(i)];
        const Layer& layer = topLayer(doc, e.layer);
        b.never = e.displayState == DisplayState::Hidden || layer.hidden;
        b.sketch = -1;
        b.textAtMost = 0.0F;
        Sketch sketch;
        bool kept = false;
        const bool normal = e.displayState == DisplayState::Normal;
        const auto* t = e.as<TextData>();
        const auto* d = e.as<AttDefData>();
        const double height = t ? t->height : d ? d->height : 0.0;
        if (b.never) {
        } else if (const auto* l = e.as<LineData>()) {
            const LineStyle style{&layer,
                                  e.color,
                                  std::bit_cast<std::uint64_t>(e.penWidth),
                                  e.lineType,
                                  std::bit_cast<std::uint64_t>(e.lineTypeScale),
                                  e.displayState};
            if (lastStyle < 0 || !(lastKey == style)) {
                const auto [at, added] = styles.try_emplace(style, static_cast<int>(m_styles.size()));
                if (added) m_styles.push_back(i);
                lastKey = style;
                lastStyle = at->second;
            }
            sketch = {l->start, l->end, lastStyle, Sketch::Line};
            kept = true;
        } else if (normal && height > 0.0) {
            sketch = {{}, {height, 0.0, 0.0}, 0, Sketch::Text};
            b.textAtMost = std::nextafter(static_cast<float>(height), HUGE_VALF);
            kept = true;
        } else if (const auto* dim = normal ? e.as<DimensionData>() : nullptr) {
            // As Renderer::drawDimension judges it.
            const DimStyle& style = doc.dimStyleOf(*dim);
            const DimensionLayout lay = layoutDimension(*dim, style);
            if (const std::optional<Within> shape = dimensionShape(lay); shape && lay.text.height > 0.0) {
                const int own = e.color == kColorByLayer || e.color == kColorByBlock ? layer.color : e.color;
                const int color = style.lineColor == kColorByBlock   ? own
                                  : style.lineColor == kColorByLayer ? layer.color
                                                                     : style.lineColor;
                sketch = {shape->middle, {shape->size, penReach(e), lay.text.height}, color, Sketch::Dimension};
                kept = true;
            }
        } else if (const std::optional<Within> shape = normal ? pointShape(e) : std::nullopt) {
            const int color = e.color == kColorByLayer || e.color == kColorByBlock ? layer.color : e.color;
            sketch = {shape->middle, {shape->size, penReach(e), 0.0}, color, Sketch::Point};
            kept = true;
        }
        if (kept) {
            b.sketch = static_cast<std::int32_t>(m_sketches.size());
            m_sketches.push_back(sketch);
        }
        b.filled = e.fill.style != FillStyle::None;
        b.always = 1;
        const Extents x = doc.extentsOf(e);
        if (x.isEmpty() || !std::isfinite(x.min.x) || !std::isfinite(x.min.y) || !std::isfinite(x.min.z) ||
            !std::isfinite(x.max.x) || !std::isfinite(x.max.y) || !std::isfinite(x.max.z))
            continue;
        // The reach beyond the box: the pen's width (and a wide polyline's); the points' marks; for the figures
        // holding texts, a quarter of the box's larger side (glyphs may stand out of a text's measured box), for
        // inserts half of it (the figures of a block may carry pens of their own).
        double reach = e.penWidth;
        if (const auto* pl = e.as<PolylineData>()) reach = std::max(reach, pl->width);
        if (e.as<PointData>()) reach = std::max(reach, doc.pointDisplaySize);
        const double side = std::max({x.max.x - x.min.x, x.max.y - x.min.y, x.max.z - x.min.z});
        if (e.as<TextData>() || e.as<AttDefData>() || e.as<DimensionData>()) reach += side / 4;
        else if (e.as<InsertData>()) reach += side / 2;
        reach = std::abs(reach);
        const auto down = [](double v) { return std::nextafter(static_cast<float>(v), -HUGE_VALF); };
        const auto up = [](double v) { return std::nextafter(static_cast<float>(v), HUGE_VALF); };
        b = {down(x.min.x - reach), down(x.min.y - reach), down(x.min.z - reach), up(x.max.x + reach),
             up(x.max.y + reach), up(x.max.z + reach), b.filled, 0, b.never, b.sketch, b.textAtMost};
        if (!std::isfinite(b.x0) || !std::isfinite(b.y0) || !std::isfinite(b.z0) || !std::isfinite(b.x1) ||
            !std::isfinite(b.y1) || !std::isfinite(b.z1))
            b.always = 1; // beyond a float's range
    }
    m_order.clear();
    m_order.reserve(m_boxes.size());
    for (const bool filled : {true, false})
        for (int i = 0; i < doc.count(); ++i)
            if ((m_boxes[static_cast<std::size_t>(i)].filled != 0) == filled) m_order.push_back(i);
    m_doc = &doc;
    m_made = true;
    ++m_measures;
}

namespace {

// Draws `doc` through `painter` as `viewport` shows it, the figures reaching `band` of the surface. With the
// boxes kept in `cache`, the figures looked at are those of `near` (the band's list from CacheUse::bandLists)
// when given, else all.
void renderPart(const Document& doc, const Viewport& viewport, QPainter& painter, const RenderOptions& options,
                const QRectF& band, RenderCache* cache, const std::vector<int>* near = nullptr) {
    painter.save();
    if (options.paintBackground)
        painter.fillRect(QRectF(0, 0, viewport.screenWidth(), viewport.screenHeight()), options.background);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    Renderer r(doc, viewport, painter, options, band);
    const CacheUse kept(cache, viewport, options, band);
    const QColor foreground = options.ink ? options.ink(options.foreground) : options.foreground;
    std::size_t passedOver = 0, handedOn = 0;
    if (kept.used() && near) {
        // The figures near the surface, in the order drawn below.
        passedOver = static_cast<std::size_t>(doc.count()) - near->size();
        handedOn = near->size();
        for (const int i : *near) {
            // A line or a figure drawn as a point is drawn from what was kept.
            if (const auto* s = kept.pointOrLine(i < 0 ? ~i : i); s && kept.draw(r, *s, i < 0)) continue;
            const Entity& e = doc.item(i < 0 ? ~i : i);
            if (i >= 0 || !r.offScreen(e)) r.drawEntity(e, nullptr, foreground, 0);
        }
        r.flush();
        painter.restore();
        kept.count(passedOver, handedOn);
        return;
    }
    // Filled figures first, in their order, then everything else: a filled area never covers the lines and
    // texts of the drawing, whenever it was added.
    for (bool filled : {true, false})
        for (int i = 0; i < doc.count(); ++i) {
            if (options.stop && (i & 1023) == 0 && (*options.stop)(i + (filled ? 0LL : doc.count()))) break;
            if (kept.used()) {
                if (kept.filled(i) != filled) continue;
                if (kept.outside(i) || kept.showsNothing(i)) {
                    ++passedOver;
                    continue;
                }
                ++handedOn;
                if (const auto* s = kept.pointOrLine(i); s && kept.draw(r, *s, !kept.inside(i))) continue;
            }
            const Entity& e = doc.item(i);
            if ((e.fill.style != FillStyle::None) != filled) continue;
            if (!r.offScreen(e)) r.drawEntity(e, nullptr, foreground, 0);
        }
    r.flush();
    painter.restore();
    kept.count(passedOver, handedOn);
}

// Where the bands of `image` part: `bands` + 1 edges along x (`columns`) or y, from 0 to the image's side,
// placed so that each band holds about as many figures (every 16th figure's point on the screen counted),
// along the direction in which the figures spread most. Bands narrower than `least` are merged.
std::vector<int> bandEdges(const std::vector<Point3>& anchors, const Viewport& viewport, const QImage& image,
                           int bands, int least, bool& columns) {
    std::vector<double> xs, ys;
    for (const Point3& a : anchors) {
        const Point3 q = viewport.toScreen(a);
        if (q.x < 0 || q.y < 0 || q.x >= image.width() || q.y >= image.height()) continue;
        xs.push_back(q.x);
        ys.push_back(q.y);
    }
    const auto spread = [](std::vector<double>& v) {
        if (v.size() < 2) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() * 19 / 20] - v[v.size() / 20];
    };
    const double sx = spread(xs), sy = spread(ys);
    columns = sx > sy;
    const std::vector<double>& along = columns ? xs : ys;
    const int side = columns ? image.width() : image.height();
    std::vector<int> edges{0};
    for (int k = 1; k < bands; ++k) {
        const int at = along.size() < static_cast<size_t>(bands)
                           ? static_cast<int>(static_cast<long long>(side) * k / bands)
                           : static_cast<int>(along[along.size() * static_cast<size_t>(k) / static_cast<size_t>(bands)]);
        if (at - edges.back() >= least && side - at >= least) edges.push_back(at);
    }
    edges.push_back(side);
    return edges;
}

} // namespace

void render(const Document& doc, const Viewport& viewport, QPainter& painter, const RenderOptions& options,
            RenderCache* cache) {
    if (cache) cache->prepare(doc);
    renderPart(doc, viewport, painter, options, QRectF(0, 0, viewport.screenWidth(), viewport.screenHeight()), cache);
}

void renderRegion(const Document& doc, const Viewport& viewport, QPainter& painter, const RenderOptions& options,
                  const QRect& region, RenderCache* cache) {
    if (region.isEmpty()) return;
    if (cache) cache->prepare(doc);
    painter.save();
    painter.setClipRect(region, Qt::IntersectClip);
    renderPart(doc, viewport, painter, options, QRectF(region), cache);
    painter.restore();
}

void renderRegions(const Document& doc, const Viewport& viewport, QPainter& painter, const RenderOptions& options,
                   const std::vector<QRect>& regions, bool columns, RenderCache* cache) {
    std::vector<QRect> parts;
    for (const QRect& r : regions)
        if (!r.isEmpty()) parts.push_back(r);
    if (!cache || parts.size() < 2) {
        for (const QRect& r : parts) renderRegion(doc, viewport, painter, options, r, cache);
        return;
    }
    cache->prepare(doc);
    const CacheUse whole(cache, viewport, options, QRectF(0, 0, viewport.screenWidth(), viewport.screenHeight()));
    const std::vector<QRectF> bands(parts.begin(), parts.end());
    const std::vector<std::vector<int>>& near = whole.bandLists(bands, columns);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        painter.save();
        painter.setClipRect(parts[k], Qt::IntersectClip);
        renderPart(doc, viewport, painter, options, bands[k], cache, &near[k]);
        painter.restore();
    }
}

void renderInBands(const Document& doc, const Viewport& viewport, QImage& image, const RenderOptions& options,
                   int threads, RenderCache* cache) {
    // A band narrower than this is not worth a thread.
    constexpr int kLeast = 32;
    if (threads <= 1 || image.devicePixelRatio() != 1.0 || image.depth() != 32 || !doc.textMetrics().sharedByThreads() ||
        std::max(image.width(), image.height()) < 2 * kLeast) {
        QPainter p(&image);
        render(doc, viewport, p, options, cache);
        return;
    }
    if (cache) cache->prepare(doc);
    bool columns = false;
    std::vector<Point3> anchors; // made afresh without a cache, kept with one
    if (!cache)
        for (int i = 0; i < doc.count(); i += 16)
            if (const std::optional<Point3> a = anchorOf(doc.item(i))) anchors.push_back(*a);
    const CacheUse whole(cache, viewport, options, QRectF(0, 0, viewport.screenWidth(), viewport.screenHeight()));
    const std::vector<int> edges = bandEdges(cache ? whole.anchors() : anchors, viewport, image, threads, kLeast, columns);
    const int bands = static_cast<int>(edges.size()) - 1;
    const auto rect = [&](int band) {
        const int a = edges[static_cast<size_t>(band)], b = edges[static_cast<size_t>(band) + 1];
        return columns ? QRect(a, 0, b - a, image.height()) : QRect(0, a, image.width(), b - a);
    };
    // With the boxes kept, the figures of each band are found in one pass over those near the image.
    const std::vector<std::vector<int>>* near = nullptr;
    if (cache) {
        std::vector<QRectF> parts;
        for (int band = 0; band < bands; ++band) parts.emplace_back(rect(band));
        near = &whole.bandLists(parts, columns);
    }
    const auto nearList = [&](int band) { return near ? &(*near)[static_cast<size_t>(band)] : nullptr; };
    // Each band is drawn straight into the image's pixels by a painter of its own on an image of the image's size
    // over the same memory, clipped to the band: every figure is drawn at the coordinates of one painter (a
    // painter moved onto an image of the band's size alone gives other pixels), and a painter writes within its
    // clip only, so the threads touch pixels of their own. Nothing is copied and no memory is taken.
    uchar* const bits = image.bits(); // the image made its own before the threads start
    std::vector<std::exception_ptr> errors(static_cast<size_t>(bands));
    const auto draw = [&](int band) {
        try {
            QImage part(bits, image.width(), image.height(), image.bytesPerLine(), image.format());
            QPainter p(&part);
            p.setClipRect(rect(band));
            renderPart(doc, viewport, p, options, QRectF(rect(band)), cache, nearList(band));
        } catch (...) {
            errors[static_cast<size_t>(band)] = std::current_exception();
        }
    };
    std::vector<std::thread> others;
    for (int band = 1; band < bands; ++band) {
        try {
            others.emplace_back(draw, band);
        } catch (...) {
            break; // a thread that cannot be started: the bands left are drawn below on this one
        }
    }
    draw(0);
    for (int band = static_cast<int>(others.size()) + 1; band < bands; ++band) draw(band);
    for (std::thread& t : others) t.join();
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}

} // namespace cad
