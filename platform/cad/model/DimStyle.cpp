/*
 * Stores a text or a number in the dimension style field that a position number selects; a
 * position that does not take that type of value changes nothing and returns false.
 */
#include "platform/cad/model/DimStyle.h"

#include <cmath>

namespace cad {

bool DimStyle::setSetting(int position, const std::variant<double, std::string>& value) {
    if (const auto* s = std::get_if<std::string>(&value)) {
        if (position == 1) arrowBlock = *s;
        else if (position == 3) textStyle = *s;
        else return false;
        return true;
    }
    const double v = std::get<double>(value);
    // Whole-number settings take the nearest integer, halves away from zero: 1.6 given for
    // position 7 stores 2.
    const int i = static_cast<int>(std::lround(v));
    switch (position) {
    case 2: arrowSize = v; break;
    case 4: textHeight = v; break;
    case 5: textGap = v; break;
    case 6: textInsideHorizontal = i; break;
    case 7: textVerticalPosition = i; break;
    case 8: textOutsideHorizontal = i; break;
    case 9: unitFormat = i; break;
    case 10: lineColor = i; break;
    case 11: extensionBeyond = v; break;
    case 12: extensionOffset = v; break;
    case 13: forceLineInside = i; break;
    case 14: scale = v; break;
    case 15: decimalPlaces = i; break;
    case 16: measureFactor = v; break;
    default: return false;
    }
    return true;
}

} // namespace cad
