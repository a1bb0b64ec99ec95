#pragma once
// A dimension style. Its settings follow the order in which the drawings give them:
//   1 arrowBlock, 2 arrowSize, 3 textStyle, 4 textHeight, 5 textGap, 6 textInsideHorizontal,
//   7 textVerticalPosition, 8 textOutsideHorizontal, 9 unitFormat, 10 lineColor, 11 extensionBeyond,
//   12 extensionOffset, 13 forceLineInside, 14 scale, 15 decimalPlaces, 16 measureFactor.
// Lengths are drawing units before `scale`; each maps to the AutoCAD dimension variable named beside it.

#include <string>
#include <variant>

namespace cad {

struct DimStyle {
    std::string name;
    std::string arrowBlock;            // DIMBLK: a block drawn as the arrow; empty: a filled arrowhead
    double arrowSize = 2.5;            // DIMASZ
    std::string textStyle;             // DIMTXSTY
    double textHeight = 2.5;           // DIMTXT
    double textGap = 0.625;            // DIMGAP: clearance between text and dimension line
    int textVerticalPosition = 1;      // DIMTAD: 0 centred on the line, 1 above it
    int textInsideHorizontal = 0;      // DIMTIH: 1 keeps text horizontal inside
    int textOutsideHorizontal = 0;     // DIMTOH
    int unitFormat = 2;                // DIMLUNIT: 2 decimal
    int lineColor = 0;                 // DIMCLRD and DIMCLRE: colour index, 0 by block (the dimension's colour)
    double extensionBeyond = 1.25;     // DIMEXE: extension lines beyond the dimension line
    double extensionOffset = 0.625;    // DIMEXO: gap between the measured point and the extension line
    int forceLineInside = 0;           // DIMTOFL
    double scale = 1.0;                // DIMSCALE: multiplies every size above
    int decimalPlaces = 0;             // DIMDEC
    double measureFactor = 1.0;        // DIMLFAC: measured length multiplied by this for the text

    // Sets the setting at `position` (1..16, order above). Texts go to positions 1 and 3, numbers to the
    // others. Returns false for a position outside 1..16 or a value of the wrong type.
    bool setSetting(int position, const std::variant<double, std::string>& value);
};

} // namespace cad
