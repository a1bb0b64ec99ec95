#pragma once
// Line-type codes used by the drawings and the named line types they stand for. The codes are this system's
// own: 0 continuous, 100 and 108 centre lines (axes), 103 and 120 hidden (dashed), 2 dotted (minor grid
// lines), 999 the line type of the figure's layer; every other code draws continuous.

#include <string_view>
#include <vector>

namespace cad {

struct LineTypeDef {
    std::string_view name;         // DXF name
    std::string_view description;
    std::vector<double> pattern;   // dash (+) and gap (-) lengths in drawing units at scale 1; empty: solid
};

// The code 999 (and the entity's "by layer" value -1) give continuous here: resolve them first.
const LineTypeDef& lineTypeForCode(int code);
// The code an entity draws with: its own, or its layer's when the entity's code follows the layer (the
// "by layer" value -1 or the code 999).
int effectiveLineTypeCode(int entityCode, int layerCode);
// True when an entity with this code takes its layer's line type.
bool lineTypeFollowsLayer(int entityCode);
// Every named line type the codes can select, continuous first.
const std::vector<LineTypeDef>& allLineTypes();

} // namespace cad
