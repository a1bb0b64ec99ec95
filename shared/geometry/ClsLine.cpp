#include "shared/geometry/ClsLine.h"

#include <cmath>

namespace kp::geometry {

void ClsLine::MakeLine() {
    constexpr double axisTolerance = 0.01;
    if (std::abs(X2 - X1) < axisTolerance) {
        a = 1.0;
        b = 0.0;
        c = -X1;
    }
    if (std::abs(Y2 - Y1) < axisTolerance) {
        a = 0.0;
        b = 1.0;
        c = -Y1;
    }
    if (std::abs(X2 - X1) > axisTolerance && std::abs(Y2 - Y1) > axisTolerance) {
        a = Y2 - Y1;
        b = X1 - X2;
        c = -Y1 * (X1 - X2) - X1 * (Y2 - Y1);
    }
}

void ClsLine::Offset(ClsLine& l1, ClsLine& l2, double Day) const {
    const double h = Day / 2.0;
    const double len = std::sqrt((X1 - X2) * (X1 - X2) + (Y1 - Y2) * (Y1 - Y2));
    const double dx = (X1 - X2) / len;
    const double dy = (Y1 - Y2) / len;
    const double sx = std::abs(dy) * h; // shift across the line, x part
    const double sy = std::abs(dx) * h; // shift across the line, y part
    // For dx·dy >= 0 the normal towards larger y points to smaller x, otherwise to larger x.
    const double s1x = (dx * dy >= 0.0) ? -sx : sx;
    l1.X1 = X1 + s1x;
    l1.Y1 = Y1 + sy;
    l1.X2 = X2 + s1x;
    l1.Y2 = Y2 + sy;
    l2.X1 = X1 - s1x;
    l2.Y1 = Y1 - sy;
    l2.X2 = X2 - s1x;
    l2.Y2 = Y2 - sy;
    for (ClsLine* l : {&l1, &l2}) {
        l->ID = ID;
        l->Layer = std::string(1, '1');
        l->MakeLine();
        l->IsCut = false;
    }
}

} // namespace kp::geometry
