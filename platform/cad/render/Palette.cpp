/*
 * Turns a colour index into a colour: fixed values for the named ones, a computed hue, saturation
 * and brightness for 10..249, a table of greys above, and the caller's foreground for what is
 * left, index 7 included.
 */
#include "platform/cad/render/Palette.h"

#include <array>

namespace cad {

QColor aciColor(int index, const QColor& foreground) {
    switch (index) {
    case 1: return QColor(255, 0, 0);
    case 2: return QColor(255, 255, 0);
    case 3: return QColor(0, 255, 0);
    case 4: return QColor(0, 255, 255);
    case 5: return QColor(0, 0, 255);
    case 6: return QColor(255, 0, 255);
    case 8: return QColor(128, 128, 128);
    case 9: return QColor(192, 192, 192);
    default: break;
    }
    if (index >= 10 && index <= 249) {
        static constexpr std::array<double, 5> kValue = {1.0, 0.8, 0.6, 0.5, 0.3};
        // Index 35: hue (25 / 10) * 15 = 30 degrees in whole division, step 5 / 2 = 2 for
        // brightness 0.6, and odd, so half saturation.
        const int hue = ((index - 10) / 10) * 15;
        const int step = (index % 10) / 2;
        const bool pale = index % 2 == 1;
        return QColor::fromHsvF(hue / 360.0, pale ? 0.5 : 1.0, kValue[static_cast<size_t>(step)]).toRgb();
    }
    if (index >= 250 && index <= 255) {
        static constexpr std::array<int, 6> kGrey = {51, 80, 105, 130, 190, 255};
        const int g = kGrey[static_cast<size_t>(index - 250)];
        return QColor(g, g, g);
    }
    return foreground;
}

} // namespace cad
