#pragma once
// Line-type codes used by the drawings and the named line types they stand for. The codes are this system's
// own: 0 continuous, 100 and 108 centre lines (axes), 103 hidden (dashed), 2 dotted (minor grid lines);
// every other code draws continuous.

#include <string_view>
#include <vector>

namespace cad {

struct LineTypeDef {
    std::string_view name;         // DXF name
    std::string_view description;
    std::vector<double> pattern;   // dash (+) and gap (-) lengths in drawing units at scale 1; empty: solid
};

const LineTypeDef& lineTypeForCode(int code);
// Every named line type the codes can select, continuous first.
const std::vector<LineTypeDef>& allLineTypes();

} // namespace cad
