#include "platform/cad/render/Render.h"

#include "platform/cad/model/EntityGeometry.h"
#include "platform/cad/model/LineTypes.h"
#include "platform/cad/model/NameCompare.h"
#include "platform/cad/render/Palette.h"
#include "platform/cad/render/QtTextMetrics.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <optional>
#include <string>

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

class Renderer {
public:
    Renderer(const Document& doc, const Viewport& vp, QPainter& p, const RenderOptions& o)
        : m_doc(doc), m_vp(vp), m_p(p), m_o(o) {}

    void drawEntity(const Entity& e, const Layer* parentLayer, const QColor& byBlock, int depth);
    // Draws the lines collected so far; called before anything else is drawn, so the order holds.
    void flushLines();
    // True when the entity certainly lies outside the surface (checked for the simple kinds only).
    bool offScreen(const Entity& e) const;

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

    // What an entity's colour and pen are made from; the last entity's colour and pen are used again for
    // the next when it is the same (a drawing is mostly runs of entities drawn alike).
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
    std::optional<Style> m_style;
    QColor m_styleColor;
    QPen m_stylePen;
    const Layer* m_layer = nullptr;
    std::string m_layerName;

    const Document& m_doc;
    const Viewport& m_vp;
    QPainter& m_p;
    const RenderOptions& m_o;
    QHash<QString, FontEntry> m_fonts;
    // Consecutive top-level lines drawn with one pen go to the painter together.
    QPen m_linePen;
    QVector<QLineF> m_lines;
};

void Renderer::flushLines() {
    if (m_lines.isEmpty()) return;
    m_p.setPen(m_linePen);
    m_p.drawLines(m_lines);
    m_lines.clear();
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
    flushLines();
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
        else if (path.closed) m_p.drawPolygon(poly);
        else m_p.drawPolyline(poly);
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
    flushLines();
    // A text clearly smaller than the least shown (its own height, or its style's, on the screen) is passed
    // over before it is measured: a whole sheet on show holds a hundred thousand texts below a pixel. Those
    // near the limit are measured and judged as below.
    if (t.height > 0.0 && t.height * m_vp.scale() < 0.999 * m_o.minimumTextPixels) return;
    const TextFrame f = textFrame(t, m_doc);
    if (f.shown.empty() || f.height <= 0.0) return;
    const QPointF o = pt(f.origin), ax = pt(f.origin + f.xAxis) - o, ay = pt(f.origin + f.yAxis) - o;
    if (std::hypot(ay.x(), ay.y()) * f.height < m_o.minimumTextPixels) return;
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
    QPen linePen = pen;
    linePen.setColor(lineColor);
    m_p.setPen(linePen);
    for (const LineData& l : lay.lines) m_p.drawLine(pt(l.start), pt(l.end));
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

bool Renderer::offScreen(const Entity& e) const {
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    const auto add = [&](Point3 p, double r) {
        const Point3 q = m_vp.toScreen(p);
        x0 = std::min(x0, q.x - r);
        x1 = std::max(x1, q.x + r);
        y0 = std::min(y0, q.y - r);
        y1 = std::max(y1, q.y + r);
    };
    const double margin = 2.0 + e.penWidth * m_vp.scale();
    if (const auto* l = e.as<LineData>()) {
        add(l->start, margin);
        add(l->end, margin);
    } else if (const auto* c = e.as<CircleData>()) {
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
    return x1 < 0 || y1 < 0 || x0 > m_vp.screenWidth() || y0 > m_vp.screenHeight();
}

const Layer& Renderer::layerNamed(const std::string& name) {
    if (!m_layer || name != m_layerName) {
        const Layer* found = m_doc.findLayer(name);
        m_layer = found ? found : &m_doc.layers().front(); // as Document::layerOf
        m_layerName = name;
    }
    return *m_layer;
}

void Renderer::drawEntity(const Entity& e, const Layer* parentLayer, const QColor& byBlock, int depth) {
    if (depth > kMaxDepth || e.displayState == DisplayState::Hidden) return;
    const bool topLevel = parentLayer == nullptr;
    const Layer& layer = (!topLevel && e.layer == "0") ? *parentLayer : layerNamed(e.layer);
    if (layer.hidden) return;
    const auto* poly = e.as<PolylineData>();
    const Style style{&layer,     e.color,         byBlock,       topLevel, e.penWidth, poly ? poly->width : 0.0,
                      e.lineType, e.lineTypeScale, e.displayState};
    if (!m_style || !(*m_style == style)) {
        m_styleColor = resolve(e.color, layer, byBlock, topLevel);
        m_stylePen = makePen(e, layer, m_styleColor, style.extraWidth);
        m_style = style;
    }
    // Copies: the entities of a block or a dimension drawn below make their own.
    const QColor c = m_styleColor;
    const QPen pen = m_stylePen;

    std::visit(
        [&](const auto& g) {
            using T = std::decay_t<decltype(g)>;
            if constexpr (std::is_same_v<T, LineData>) {
                if (!m_lines.isEmpty() && !(pen == m_linePen)) flushLines();
                m_linePen = pen;
                m_lines.append(QLineF(pt(g.start), pt(g.end)));
                if (m_lines.size() >= kLineBatch) flushLines();
                return;
            }
            flushLines();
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
                const QBrush brush(c, g.solid ? Qt::SolidPattern : patternBrush(g.pattern));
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
                    const QBrush brush(fc, e.fill.style == FillStyle::Solid ? Qt::SolidPattern : patternBrush(e.fill.pattern));
                    drawPaths(paths, pen, &brush);
                } else {
                    drawPaths(paths, pen, nullptr);
                }
            }
        },
        e.data);
}

} // namespace

void render(const Document& doc, const Viewport& viewport, QPainter& painter, const RenderOptions& options) {
    painter.save();
    if (options.paintBackground)
        painter.fillRect(QRectF(0, 0, viewport.screenWidth(), viewport.screenHeight()), options.background);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    Renderer r(doc, viewport, painter, options);
    const QColor foreground = options.ink ? options.ink(options.foreground) : options.foreground;
    // Filled figures first, in their order, then everything else: a filled area never covers the lines and
    // texts of the drawing, whenever it was added.
    for (bool filled : {true, false})
        for (int i = 0; i < doc.count(); ++i) {
            const Entity& e = doc.item(i);
            if ((e.fill.style != FillStyle::None) != filled) continue;
            if (!r.offScreen(e)) r.drawEntity(e, nullptr, foreground, 0);
        }
    r.flushLines();
    painter.restore();
}

} // namespace cad
