#pragma once
// Draws a CAD document through a QPainter as a viewport shows it. The one drawing path of the system: the
// view widget, printing, PDF, SVG and PNG all call it.
//
// Colours: 256 (by layer) and, outside a block, 0 (by block) take the layer's colour; inside an insert, 0
// takes the insert's colour. Colour 7 is drawn in `foreground`. Hidden entities and entities on hidden layers
// are not drawn; highlighted ones are drawn dashed and one pixel wider. Figures with a fill are drawn
// before all the others, so lines and texts always show over a filled area.

#include "platform/cad/model/Document.h"
#include "platform/cad/render/Viewport.h"

#include <QColor>
#include <QRect>

#include <atomic>
#include <functional>
#include <cstddef>
#include <cstdint>
#include <vector>

class QImage;
class QPainter;

namespace cad {

struct RenderOptions {
    QColor background = QColor(0, 0, 0);
    QColor foreground = QColor(255, 255, 255); // ink of colour 7
    bool paintBackground = true;
    double minimumTextPixels = 1.0;             // smaller texts are skipped
    // A figure whose outline lies within less than a pixel both ways on the surface (a circle, an arc, an
    // ellipse, a rectangle, a polyline or a hatch drawn with a hairline pen) is drawn as one point of its
    // colour (the pixel holding its middle, where the painter draws on an image): a view of a whole sheet shows
    // half a million of them. Off for files and prints, which draw every figure whole (the exports turn it off).
    bool pointsBelowPixel = false;
    // A hairline drawn on an image is handed to the painter in pieces that stay with the drawing when it moves
    // by whole pixels (see kLinePiece), and the patterns of hatches and fills are laid from a point that moves
    // with it, so that a picture moved so keeps the pixels of one drawn afresh away from its edges (kEdgeReach).
    // The screen's picture, which moves on a pan, sets it; files and prints draw each line whole.
    bool linesInPieces = false;
    // Applied to every colour of the drawing (not to the background); printing maps light colours to dark
    // ones with it. Null: the colours as they are.
    QColor (*ink)(const QColor&) = nullptr;
    // Asked every 1,024 figures gone through, with the count gone through so far out of twice the document's
    // (the figures are gone through once for the filled ones, once for the rest): true ends the picture there,
    // unfinished. Null: never asked. For the exports, which draw the whole document on their own.
    const std::function<bool(long long)>* stop = nullptr;

    friend bool operator==(const RenderOptions&, const RenderOptions&) = default;
};

// The foreground that stands out on `background` (black on light backgrounds, white on dark ones).
QColor inkFor(const QColor& background);

// What a view keeps between its pictures of one document, so that a picture after a pan or a zoom costs what it
// shows rather than what the document holds: the box in the drawing of each figure, measured once, by which a
// figure lying wholly off the part drawn is passed over before anything of it is laid out, and for the lines,
// the small figures and the texts what it takes to draw them, or pass them over, without going to the figures
// (see Sketch). They are taken at the first picture drawn with the cache and kept until forget(), which the
// owner calls whenever the document may have changed (a document of another count of figures is measured again
// anyway). Nothing in the pictures depends on it: a picture drawn with the cache has the pixels of one drawn
// without.
class RenderCache {
public:
    // Forgets the figures and gives back the memory they took (tens of megabytes for a whole sheet).
    void forget();
    // Measures the figures of `doc` when not done yet (called before the threads of one picture start).
    void prepare(const Document& doc);
    // Counts for the tests: the times the figures were measured, the figures passed over by their box and those
    // handed to the drawing, since the cache was made.
    std::size_t measures() const { return m_measures; }
    std::size_t passedOver() const { return m_passedOver.load(); }
    std::size_t handedOn() const { return m_handedOn.load(); }

private:
    friend class CacheUse;
    // A figure's box widened by its reach (a text's glyphs may stand out of its measured box), in floats rounded
    // outwards; `always` for a figure whose box could not be told (drawn whenever it is reached).
    struct Box {
        float x0, y0, z0, x1, y1, z1;
        std::uint8_t filled; // the figure has a fill: drawn in the first pass
        std::uint8_t always;
        std::uint8_t never = 0; // hidden, or on a hidden layer: never drawn
        std::int32_t sketch = -1; // its entry in m_sketches, or -1
        // A text's height rounded up (0 for other figures): most texts of a whole sheet are passed over by it
        // without their sketch being read; one near the least height is judged by its exact height.
        float textAtMost = 0.0F;
    };
    // The little a view needs of a figure to pass it over or draw it without going to the figure itself (a whole
    // sheet on show passes over, or draws as points or short lines, most of half a million figures scattered in
    // memory). Kept for the figures shown normally at the top level:
    //  - a text: `b.x` its height (passed over below the least text height shown);
    //  - a figure drawn as one point when within a pixel (see RenderOptions): `a` where the point goes, `b.x`
    //    the length that must show shorter than a pixel, `b.y` its pen's width, `code` the colour number it is
    //    drawn in (its layer's where it takes it);
    //  - a line, shown normally or highlighted: `a` and `b` its ends, `code` its style (m_styles);
    //  - a dimension shown normally: as a figure drawn as one point, and `b.z` the height of its text (it is
    //    drawn as a point only while its text is passed over).
    // The figures are judged by the very lengths the drawing compares, so a picture is the same either way.
    struct Sketch {
        enum Kind : std::uint8_t { Text, Point, Line, Dimension };
        Point3 a, b;
        int code = 0;
        Kind kind = Text;
    };
    std::vector<Box> m_boxes;
    std::vector<Sketch> m_sketches;
    // For each style of the lines (their layer, colour, pen width, line type and scale, and how they are shown):
    // one of its lines, whose pen the picture makes once.
    std::vector<int> m_styles;
    std::vector<Point3> m_anchors; // a point of every 16th figure, where it has one: where the bands part
    std::vector<int> m_order; // the figures in the order drawn: the filled ones first
    std::vector<std::vector<int>> m_lists; // the figures of each band of the last picture drawn in bands
    const Document* m_doc = nullptr;
    bool m_made = false;
    std::size_t m_measures = 0;
    std::atomic<std::size_t> m_passedOver{0}, m_handedOn{0}; // added to by the threads of a picture
};

// Pixels from an edge of the surface within which what a picture shows depends on where that edge lies. The
// painter cuts an antialiased hairline reaching over an edge at the edge, which moves the line's pixels by parts
// of a shade all along it; with RenderOptions::linesInPieces a line longer than kLinePiece pixels is handed to
// the painter in pieces of at most that, cut at places that move with the drawing, so that only a piece reaching
// over an edge comes out otherwise: a picture moved by whole pixels has the pixels of one drawn afresh but for
// those within kEdgeReach of its edges, old and new.
inline constexpr int kLinePiece = 16;
inline constexpr int kEdgeReach = kLinePiece + 4;

void render(const Document& doc, const Viewport& viewport, QPainter& painter, const RenderOptions& options = {},
            RenderCache* cache = nullptr);

// What render() draws within `region` of the surface (pixels), the rest of the surface left as it is: a view
// that moved its picture by whole pixels draws the part uncovered so.
void renderRegion(const Document& doc, const Viewport& viewport, QPainter& painter, const RenderOptions& options,
                  const QRect& region, RenderCache* cache = nullptr);

// What renderRegion() draws within each of `regions` (side by side in order along x with `columns`, else along
// y): with the boxes kept in `cache` the figures of all of them are found in one pass over the document.
void renderRegions(const Document& doc, const Viewport& viewport, QPainter& painter, const RenderOptions& options,
                   const std::vector<QRect>& regions, bool columns, RenderCache* cache = nullptr);

// What render() draws through one painter on the whole of `image`, drawn on up to `threads` threads: the image
// is cut into bands of columns or of rows, across the direction in which the figures spread most and each
// holding about as many of them; each thread draws the figures that reach its band, in their order and
// clipped to the band, straight into the pixels of `image` through a painter of its own. The pixels are those
// of one painter. One thread (the calling one) draws it all when `threads` is 1 or less, when
// the image has a device pixel ratio other than 1, is not of 32-bit pixels or is small, or when the document's
// text metrics serve one thread at a time.
void renderInBands(const Document& doc, const Viewport& viewport, QImage& image, const RenderOptions& options,
                   int threads, RenderCache* cache = nullptr);

} // namespace cad
