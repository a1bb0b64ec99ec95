/*
 * Paints one page of a prepared report into a rectangle of a painter, or into an image of its own.
 * paintPage() scales the painter from template units to the target and draws fills, pictures,
 * texts, lines and the mark in that order, so later layers cover earlier ones. Texts go through a
 * PaintCache that keeps fonts and shaped glyphs. A cache passed in the options serves later pages
 * too; otherwise a temporary one lasts for the call. renderPageImage() derives the pixel size from
 * the paper and the resolution, then calls paintPage().
 */
#include "platform/report/render/PageRender.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QLineF>
#include <QList>
#include <QPen>
#include <QTextLayout>

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace report {

// A font at a resolution, with the single-line texts shaped in it: each text's glyphs placed from the
// top of its line, its advance and the ascent of its line.
struct ShapedFont {
    QFont font;
    QFontMetricsF metrics;
    double ascent = 0, height = 0;
    struct Shaped {
        QList<QGlyphRun> runs;
        double width = 0;
    };
    QHash<QString, Shaped> texts;

    ShapedFont(const QFont& f, const QPaintDevice* dev)
        : font(f), metrics(f, dev), ascent(metrics.ascent()), height(metrics.ascent() + metrics.descent()) {}
};

struct PaintCache::Impl {
    // key: face, point size, bold, italic, resolution
    std::map<std::tuple<QString, double, bool, bool, int>, std::unique_ptr<ShapedFont>> fonts;
    long hits = 0, misses = 0;

    // The resolution is part of the key because the metrics depend on it; without a device it is
    // taken as 96. Callers may hold the returned reference until clear(), as each font has its own
    // allocation.
    ShapedFont& font(const ItemStyle& s, double pointSize, QPaintDevice* dev) {
        const int dpi = dev ? dev->logicalDpiY() : 96;
        auto& slot = fonts[{s.fontFamily, pointSize, s.bold, s.italic, dpi}];
        if (!slot) {
            QFont f(s.fontFamily);
            f.setPointSizeF(pointSize);
            f.setBold(s.bold);
            f.setItalic(s.italic);
            f.setHintingPreference(QFont::PreferNoHinting);
            slot = std::make_unique<ShapedFont>(dev ? QFont(f, dev) : f, dev);
        }
        return *slot;
    }

    // The returned reference holds until the next call, which may insert into the table or empty
    // it. The limit applies to each font separately, and reaching it drops all texts of that font.
    const ShapedFont::Shaped& shaped(ShapedFont& f, const QString& text, QPaintDevice* dev) {
        if (auto it = f.texts.constFind(text); it != f.texts.cend()) {
            ++hits;
            return *it;
        }
        ++misses;
        if (f.texts.size() >= kTextsKept)
            f.texts.clear();
        ShapedFont::Shaped sh;
        sh.width = f.metrics.horizontalAdvance(text);
        QTextLayout layout(text, f.font, dev);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(sh.width + 1e6);
            // Puts the baseline at the font's own ascent even when a fallback font makes the line
            // taller. With a font ascent of 12 and a line ascent of 15, the line moves to -3 and
            // its baseline stays at 12.
            line.setPosition(QPointF(0, f.ascent - line.ascent()));
        }
        layout.endLayout();
        sh.runs = layout.glyphRuns();
        return *f.texts.insert(text, std::move(sh));
    }
};

PaintCache::PaintCache() : m_impl(std::make_unique<Impl>()) {}
PaintCache::~PaintCache() = default;
// Drops fonts and texts but leaves the hit and miss counters running. Must not be called while
// paintPage() is using the cache, since it holds pointers to the fonts.
void PaintCache::clear() { m_impl->fonts.clear(); }
long PaintCache::hits() const { return m_impl->hits; }
long PaintCache::misses() const { return m_impl->misses; }

namespace {

QColor colourOf(std::uint32_t argb) { return QColor::fromRgba(argb); }

// A pen of `widthPt` points in the template's unit (the painter is scaled to it).
QPen penFor(LineStyle style, double widthPt, std::uint32_t colour, Unit unit) {
    QPen pen(colourOf(colour));
    // Negative widths become 0, which Qt draws as a line one device pixel wide at any scale.
    pen.setWidthF(std::max(0.0, fromPoints(widthPt, unit)));
    // Ends lines exactly at their end points; Qt's default square cap would extend them by half
    // the width.
    pen.setCapStyle(Qt::FlatCap);
    switch (style) {
    case LineStyle::Solid: pen.setStyle(Qt::SolidLine); break;
    case LineStyle::Dot: pen.setStyle(Qt::DotLine); break;
    case LineStyle::Dash: pen.setStyle(Qt::DashLine); break;
    case LineStyle::AltDot: pen.setDashPattern({1.0, 1.0}); break; // every other dot
    }
    return pen;
}

int alignmentFlags(const ItemStyle& s) {
    int f = 0;
    switch (s.hAlign) {
    case HAlign::Left: f |= Qt::AlignLeft; break;
    case HAlign::Center: f |= Qt::AlignHCenter; break;
    case HAlign::Right: f |= Qt::AlignRight; break;
    case HAlign::Justify: f |= Qt::AlignJustify; break;
    }
    switch (s.vAlign) {
    case VAlign::Top: f |= Qt::AlignTop; break;
    case VAlign::Center: f |= Qt::AlignVCenter; break;
    case VAlign::Bottom: f |= Qt::AlignBottom; break;
    }
    if (s.wordWrap)
        f |= Qt::TextWordWrap;
    return f;
}

} // namespace

void paintPage(QPainter& painter, const PreparedReport& r, int page, const QRectF& target,
               const PaintOptions& options) {
    if (page < 0 || page >= r.pageCount())
        return;
    const PreparedPage& pg = r.pages[static_cast<std::size_t>(page)];
    if (pg.width <= 0 || pg.height <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (options.paperBackground)
        painter.fillRect(target, Qt::white);
    // From here the origin is the target's corner, still in the target's units. The failure text
    // is drawn before scaling, so its margin of 20 counts in those units, and its early return
    // needs its own restore().
    painter.translate(target.topLeft());
    if (!pg.failure.isEmpty()) {
        // A page that could not be laid out again shows why on its paper instead of passing for blank.
        painter.setPen(Qt::darkRed);
        painter.drawText(QRectF(QPointF(0, 0), target.size()).adjusted(20, 20, -20, -20),
                         Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Không lập lại được trang này: %1").arg(pg.failure));
        painter.restore();
        return;
    }
    const double scale = target.width() / pg.width;
    painter.scale(scale, target.height() / pg.height);

    for (const FillItem& f : pg.fills)
        painter.fillRect(f.rect, colourOf(f.color));

    // Fits each picture into its box with its proportions kept, and centres it. A 400 by 200 image
    // in a 100 by 100 box is drawn 100 by 50, with 25 free above and below.
    for (const PictureItem& p : pg.pictures) {
        QSizeF s = p.image.size();
        s.scale(p.rect.size(), Qt::KeepAspectRatio);
        const QRectF box(p.rect.left() + (p.rect.width() - s.width()) / 2,
                         p.rect.top() + (p.rect.height() - s.height()) / 2, s.width(), s.height());
        painter.drawImage(box, p.image);
    }

    // Font sizes in points become sizes in the template's unit: the painter is scaled from that unit to
    // the device, and a font's point size is taken at the device's resolution.
    QPaintDevice* dev = painter.device();
    const double dpi = dev ? dev->logicalDpiY() : 96.0;
    // For a unit of 25.4 to the inch at 96 dpi the factor is about 0.265: a 12 point font is
    // requested at 3.175 points, which is 4.23 pixels, and the painter's scale takes those as 4.23
    // units, the true 12 points.
    const double ptFactor = unitsPerInch(r.unit) / dpi;
    PaintCache ownCache;
    PaintCache::Impl& cache = (options.cache ? *options.cache : ownCache).impl();
    // Indexed by the text's style number, so each text must carry a valid index into r.styles.
    std::vector<ShapedFont*> fonts(r.styles.size(), nullptr); // by style, found once a page
    int lastStyle = -1;
    bool fontSet = false;
    ShapedFont* sf = nullptr;
    for (const TextItem& t : pg.texts) {
        const ItemStyle& s = r.style(t.style);
        if (t.style != lastStyle) {
            ShapedFont*& slot = fonts[static_cast<std::size_t>(t.style)];
            if (!slot)
                slot = &cache.font(s, s.fontSize * ptFactor, dev);
            sf = slot;
            painter.setPen(colourOf(s.color));
            // The painter's font is set later, when a text really needs drawText(); glyph runs
            // bring their own font.
            fontSet = false;
            lastStyle = t.style;
        }
        const QRectF box = t.rect.adjusted(s.padding, 0, -s.padding, 0);
        // A single line that fits is placed by hand and drawn from its glyphs shaped once: the general
        // path lays the text out anew for every call and costs several times as much.
        if (s.hAlign != HAlign::Justify && !t.text.contains(QLatin1Char('\n'))) {
            const ShapedFont::Shaped& sh = cache.shaped(*sf, t.text, dev);
            const double w = sh.width;
            const double h = sf->height;
            // Texts too wide or too high fall through to drawText() below, which can wrap them
            // when the style allows.
            if (w <= box.width() && h <= box.height()) {
                // For a box from 10 to 110 and a text 40 wide, x is 10 at left, 40 centred and 70
                // at right.
                double x = box.left();
                if (s.hAlign == HAlign::Center)
                    x += (box.width() - w) / 2;
                else if (s.hAlign == HAlign::Right)
                    x = box.right() - w;
                double y = box.top();
                if (s.vAlign == VAlign::Center)
                    y += (box.height() - h) / 2;
                else if (s.vAlign == VAlign::Bottom)
                    y = box.bottom() - h;
                for (const QGlyphRun& run : sh.runs)
                    painter.drawGlyphRun(QPointF(x, y), run);
                continue;
            }
        }
        if (!fontSet) {
            painter.setFont(sf->font);
            fontSet = true;
        }
        painter.drawText(box, alignmentFlags(s), t.text);
    }

    // Frame sides and lines, gathered by pen and drawn in one call per pen.
    struct PenKey {
        LineStyle style;
        double width;
        std::uint32_t colour;
        // Compares all three fields, so lines share a batch when style, width and colour are
        // equal.
        bool operator<(const PenKey& o) const {
            return std::tie(style, width, colour) < std::tie(o.style, o.width, o.colour);
        }
    };
    std::map<PenKey, QList<QLineF>> batches;
    for (const FrameItem& f : pg.frames) {
        const QRectF& b = f.rect;
        const auto side = [&](const FrameSide& fs, QPointF a, QPointF c) {
            // Frame sides are drawn in opaque black and join the batch of any line with the same
            // pen.
            if (fs.shown)
                batches[{fs.style, fs.width, 0xFF000000}].append(QLineF(a, c));
        };
        side(f.frame.left, b.topLeft(), b.bottomLeft());
        side(f.frame.top, b.topLeft(), b.topRight());
        side(f.frame.right, b.topRight(), b.bottomRight());
        side(f.frame.bottom, b.bottomLeft(), b.bottomRight());
    }
    for (const LineItem& l : pg.lines)
        batches[{l.lineStyle, l.width, l.color}].append(QLineF(l.from, l.to));
    // Batches come out in key order, not item order: where lines with different pens cross, style,
    // then width, then colour decides which lies on top.
    for (const auto& [key, lines] : batches) {
        painter.setPen(penFor(key.style, key.width, key.colour, r.unit));
        painter.drawLines(lines);
    }

    // An index that is negative or past the page's texts marks nothing.
    if (options.markedText >= 0 && options.markedText < static_cast<int>(pg.texts.size())) {
        QPen pen(options.markColor);
        pen.setWidthF(fromPoints(1.5, r.unit));
        painter.setPen(pen);
        // drawRect() fills with the current brush, so one set by the caller would cover the marked
        // text.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(pg.texts[static_cast<std::size_t>(options.markedText)].rect);
    }
    painter.restore();
}

QImage renderPageImage(const PreparedReport& r, int page, double dpi, const PaintOptions& options) {
    if (page < 0 || page >= r.pageCount())
        return {};
    const PageSheet& pg = r.pages.sheet(static_cast<std::size_t>(page));
    // Paper 210 mm wide at 96 dpi gives 793.7, rounded to 794 pixels.
    const QSize size(static_cast<int>(std::lround(pg.paperWidthMm / 25.4 * dpi)),
                     static_cast<int>(std::lround(pg.paperHeightMm / 25.4 * dpi)));
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // Set before painting, because paintPage() reads the resolution back from the image to size
    // its fonts. 96 dpi is stored as 3780 dots per metre.
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // A new QImage holds undefined pixels, so the fill is needed even when the options leave out
    // the paper background.
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, r, page, QRectF(QPointF(0, 0), QSizeF(size)), options);
    return img;
}

} // namespace report
