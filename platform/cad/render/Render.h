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

class QImage;
class QPainter;

namespace cad {

struct RenderOptions {
    QColor background = QColor(0, 0, 0);
    QColor foreground = QColor(255, 255, 255); // ink of colour 7
    bool paintBackground = true;
    double minimumTextPixels = 1.0;             // smaller texts are skipped
    // Applied to every colour of the drawing (not to the background); printing maps light colours to dark
    // ones with it. Null: the colours as they are.
    QColor (*ink)(const QColor&) = nullptr;

    friend bool operator==(const RenderOptions&, const RenderOptions&) = default;
};

// The foreground that stands out on `background` (black on light backgrounds, white on dark ones).
QColor inkFor(const QColor& background);

void render(const Document& doc, const Viewport& viewport, QPainter& painter, const RenderOptions& options = {});

// What render() draws through one painter on the whole of `image`, drawn on up to `threads` threads: the image
// is cut into bands of columns or of rows, across the direction in which the figures spread most and each
// holding about as many of them; each thread draws the figures that reach its band, in their order and
// clipped to the band, on an image of its own of the same size, and its band is copied into `image`. The
// pixels are those of one painter. One thread (the calling one) draws it all when `threads` is 1 or less, when
// the image has a device pixel ratio other than 1, is not of 32-bit pixels or is small, or when the document's
// text metrics serve one thread at a time.
void renderInBands(const Document& doc, const Viewport& viewport, QImage& image, const RenderOptions& options,
                   int threads);

} // namespace cad
