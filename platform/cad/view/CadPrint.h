#pragma once
// Printing a document: the drawing fitted to the printer's page on white paper, through the one render path,
// its light colours printed dark enough to read.

#include "platform/cad/model/Document.h"
#include "platform/cad/render/Viewport.h"

#include <QColor>

class QPaintDevice;

namespace cad {

// The colour `c` of a drawing is printed in on white paper. A colour too light to read on white (yellow,
// cyan, green, light grey: the colours chosen to stand out on the screen's black) takes the darker shade of
// its own hue that has a contrast of 4.5:1 with the paper; darker colours print as they are. Colour 7 (the
// screen's white) is printed black by the print's foreground.
QColor printedColor(const QColor& c);

// Draws `doc` on one page of `page` (a printer, or an image standing for its page), looking along
// `direction`'s view direction, in the printed colours. False when the page cannot be painted on (a printer
// that cannot be opened).
bool printDocument(const Document& doc, QPaintDevice& page, const Viewport& direction = {});

} // namespace cad
