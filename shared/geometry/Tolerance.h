#pragma once
// The program's one notion of "the same point" and "on this line", and of "a vertical member", in metres.
// The clean-up of the model, the analysis's subdivision, the tracing of its slab panels and the tests of
// which drawn slab they cover, the views' slab panels from the beams and the analysis's local axes all
// take their tolerances from here, so that what one of them sees as one point, one line or a vertical
// member, the others see so too, whatever the project's length unit.
//
// Coordinates typed to the millimetre (or written so by another program) lie up to half a millimetre off
// in each coordinate: a point up to 0.87 mm off where it was meant (0.71 mm in plan), and the line through
// two such points as much again, so a junction lies up to 1.73 mm off the line of the member it stands on,
// wherever the model stands (site coordinates of hundreds of metres included). Two millimetres holds
// that, and stays far below any distance between members meant to be apart.

#include <cmath>

namespace kp::geometry {

// Two points whose coordinates differ by less than this in each of x, y and z are the same point; a
// point closer than this to a line lies on it. Metres.
inline constexpr double geometricTolerance = 0.002;

// A member whose ends lie no further apart than this in plan is vertical: its local axes are those of a
// column, and turning it round keeps its angle. Metres.
inline constexpr double verticalTolerance = 0.01;

// Two storey levels closer than this are one level: storey insertion takes every node within it of a level
// as a node of that storey (and copies it with the storey), so no storey may stand less than this above
// the one below. Metres.
inline constexpr double storeyLevelTolerance = 0.01;

// What the conversion of a coordinate to metres may add to a distance: a head typed exactly 10 mm off
// reads 0.0099999999999998 m in a metre project and 0.0100000000000002 m in a millimetre one. Far below
// any distance typed on purpose (a tenth of a millimetre), so 9.9, 10 and 10.1 mm give one answer in every
// unit. Metres.
inline constexpr double conversionSlack = 1e-6;

// True when a member whose ends lie `dx` and `dy` apart in plan (metres) is vertical: no further apart than
// verticalTolerance straight across (within conversionSlack). The member classifier, the clean-up, the
// column sheet and the analysis's local axes all ask this, so that a member named a column is analysed,
// designed and drawn as one in every unit.
inline bool isVerticalInPlan(double dx, double dy) {
    return !(std::hypot(dx, dy) > verticalTolerance + conversionSlack);
}

// A length in metres in a project length unit of `mmPerUnit` millimetres (M 1000, CM 10, MM 1).
constexpr double inProjectUnit(double metres, double mmPerUnit) {
    return metres * 1000.0 / mmPerUnit;
}

} // namespace kp::geometry
