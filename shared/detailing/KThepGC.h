#pragma once
// A bar drawn in a column section view: where its mark is written and whether it is drawn yet. The column
// section drawings keep one list of them per section. Lengths in mm of the drawing, diameters in whole mm.

#include <cstdint>
#include <vector>

namespace kp {

struct KThepGC {
    double X_InS = 0; // insertion point of the mark
    double Y_Ins = 0;
    int SH = 0;             // bar mark
    std::uint8_t DK = 0;    // diameter
    bool DaVe = false;      // already drawn

    bool operator==(const KThepGC&) const = default;
};

using KThepGCCot = std::vector<KThepGC>;

} // namespace kp
