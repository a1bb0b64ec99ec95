#pragma once
// A text style: a font by name ("Arial" in every drawing) and its default height and width factor.

#include <string>

namespace cad {

struct TextStyle {
    std::string name;
    std::string font = "Arial";
    double height = 0.0;      // 0: each text gives its own height
    double widthFactor = 1.0;
    int styleCode = 0;        // kept as given; the drawings' "style code" has no effect here
};

} // namespace cad
