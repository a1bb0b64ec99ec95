#pragma once
// One straight segment of the polygon finder with its line equation a·x + b·y + c = 0.

#include <string>

namespace kp::geometry {

class ClsLine {
public:
    double X1 = 0.0, Y1 = 0.0; // start point
    double X2 = 0.0, Y2 = 0.0; // end point
    double a = 0.0, b = 0.0, c = 0.0; // line equation, set by MakeLine
    // Role of the line: "0" an input line or a piece of one, "1" an offset line.
    std::string Layer;
    int ID = 0;          // copied from a line to its two offset lines; input lines keep 0
    bool IsCut = false;  // an end of this offset line was trimmed or extended at the node being processed
    bool Used = false;   // the ring tracer has taken this offset line

    // Sets a, b, c from the end points. A segment whose x (or y) extent is below 0.01 is taken as exactly
    // vertical (or horizontal).
    void MakeLine();

    // Writes into `l1` and `l2` the two lines parallel to this one at distance Day / 2, each end shifted
    // square to the line. `l1` lies on the side of larger y (of smaller x for a vertical line), `l2` on
    // the other. Both get this line's ID, Layer "1", their equation and IsCut false. This line must have
    // a non-zero length.
    void Offset(ClsLine& l1, ClsLine& l2, double Day) const;
};

} // namespace kp::geometry
