#pragma once
// Where tie beams cross the outline of a footing drawn on the foundation plan: one record per side.

#include <array>

namespace kp::drawing {

// One side of a footing's outline. (X1, Y1) and (X2, Y2) are the two points where the crossing beam's outline
// lines meet the side, ordered by increasing x on the bottom and top sides and by increasing y on the left and
// right sides. Xgoc, YGoc (the footing's lower-left corner) are set in the bottom side's record only.
struct KGiaoDam_Mong {
    bool CoCat = false; // a tie beam crosses this side
    double Xgoc = 0;
    double YGoc = 0;
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;

    bool operator==(const KGiaoDam_Mong&) const = default;
};

// The four sides of one footing: 0 bottom, 1 top, 2 left, 3 right.
using AKGiaoDam_Mong = std::array<KGiaoDam_Mong, 4>;

} // namespace kp::drawing
