#pragma once
// A node of the model.

#include "shared/model/TTaiNut.h"

#include <string>
#include <vector>

namespace kp {

struct T3DPoint {
    // Restraint code of a free node: one character per freedom (ux, uy, uz, rx, ry, rz), '1' restrained.
    static constexpr const char* TuDo = "000000";

    int Ten = 0;            // node name (positive), independent of the position in the array
    double x = 0;           // coordinates, project length unit
    double y = 0;
    double z = 0;
    bool select = false;    // selected in the views
    std::string DKB = TuDo; // restraint code, six characters '0'/'1'
    TTaiNut DKDH;           // spring constants in the six directions (force per length, moment per radian)
    std::vector<TTaiNut> TT; // nodal forces, one entry per load case
    std::vector<TTaiNut> CV; // imposed displacements, one entry per load case
    char show = 'C';        // 'K' hides the node in the views
    bool NutAo = false;     // virtual node

    // Every field compared: a copy equal to the original holds the same data.
    bool operator==(const T3DPoint&) const = default;
};

} // namespace kp
