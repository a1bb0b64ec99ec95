#pragma once
// The AutoCAD colour index palette: 1..9 the named colours, 10..249 hues in 24 steps of 15 degrees with five
// brightness levels each (even indexes full colour, odd ones pale), 250..255 greys.

#include <QColor>

namespace cad {

// Colour of index 1..255; colour 7 (and any index outside 1..255) gives `foreground`, the ink that stands out
// on the background (white on screen, black on paper).
QColor aciColor(int index, const QColor& foreground = Qt::white);

} // namespace cad
