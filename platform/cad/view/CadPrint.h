#pragma once
// Printing a document: the drawing fitted to the printer's page on white paper, through the one render path,
// its light colours printed dark enough to read.

#include "platform/cad/model/Document.h"
#include "platform/cad/render/Viewport.h"

#include <QColor>

#include <functional>

class QPaintDevice;
class QPrinter;
class QString;

namespace cad {

// The colour `c` of a drawing is printed in on white paper. A colour too light to read on white (yellow,
// cyan, green, light grey: the colours chosen to stand out on the screen's black) takes the darker shade of
// its own hue that has a contrast of 4.5:1 with the paper; darker colours print as they are. Colour 7 (the
// screen's white) is printed black by the print's foreground.
QColor printedColor(const QColor& c);

// Draws `doc` on one page of `page` (a printer, or an image standing for its page), looking along
// `direction`'s view direction, in the printed colours. False when the page cannot be painted on (a printer
// that cannot be opened). `stop` (none: never asked) is asked as the drawing goes (RenderOptions::stop: every
// 1,024 figures, with the count gone through out of twice the document's); true ends the drawing there, sets
// `stopped` and aborts a printer's job (nothing is sent).
bool printDocument(const Document& doc, QPaintDevice& page, const Viewport& direction = {},
                   const std::function<bool(long long)>& stop = {}, bool* stopped = nullptr);

// Prints `doc` on one page of `printer` as printDocument does; false when the printer cannot be opened, with
// the reason in Vietnamese words in `error` where one is known. A printer writing a PDF file writes it whole or
// not at all (written beside the file and renamed over it when complete, Export.h); a target that is a folder,
// device, pipe or socket is refused before anything is written. Stopped by `stop`: false with `error` kStopped,
// a job aborted, no file left (an old one as it was).
bool printOnPrinter(const Document& doc, QPrinter& printer, const Viewport& direction, QString* error,
                    const std::function<bool(long long)>& stop = {});

} // namespace cad
