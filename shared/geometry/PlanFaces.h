#pragma once
// The regions that the beams of one storey enclose in plan, found as the faces of a plane graph whose
// vertices are nodes and whose edges are the pieces of the beams between nodes.
//
// One rule decides where lines meet, for the slab re-cut of the analysis and for the slab panels that
// the model views build from the beams: a line is cut at every point (node) lying within the tolerance
// of it between its ends, and where two lines cross, the crossing is snapped to a point within the
// tolerance of it or lying within the tolerance of both lines near it; only where there is none does the
// crossing become a new point. The faces are then traced round the pieces, so an outline consists of
// exactly those pieces and their points, and never passes a point twice.

#include <utility>
#include <vector>

namespace kp::geometry {

struct PlanPoint {
    double x = 0.0;
    double y = 0.0;
};

// Distance from p to the line through a and b (to a when the two coincide).
double planLineDistance(const PlanPoint& a, const PlanPoint& b, const PlanPoint& p);

// True when p lies on the segment a-b by the rule above: within `tol` of its line, its foot strictly
// between the ends and p farther than `tol` from both ends.
bool planInside(const PlanPoint& a, const PlanPoint& b, const PlanPoint& p, double tol);

// The bounded faces of the plane graph of `points` and `edges` (pairs of point indexes): each face is
// the ring of point indexes round it, anticlockwise, without its closing repeat, no point twice. Edges
// that bound no face (a beam hanging free into a bay, a beam joining two separate frames) belong to none,
// repeated edges count once, and a face whose boundary touches itself at a point is split there into
// its loops (a loop running the other way round is the outside of what stands inside the face, and is
// no face). The faces come in the order of the first edge (in `edges` order) that bounds them. The graph
// is taken as drawn: edges meet only at their end points (callers cut the lines first).
std::vector<std::vector<int>> boundedFaces(const std::vector<PlanPoint>& points,
                                           const std::vector<std::pair<int, int>>& edges);

// Lines between points cut by the rule above. A point within the tolerance of an earlier one stands for
// it (the pieces name the earlier one); `points` gains the crossings that have no point; lines not longer
// than twice the tolerance are left out. The pieces come line by line, each line's from its first point
// to its second.
struct PlanCut {
    std::vector<PlanPoint> points;
    std::vector<std::pair<int, int>> pieces;
    std::vector<int> lineOfPiece; // index into the lines given
};
PlanCut cutPlanLines(std::vector<PlanPoint> points, const std::vector<std::pair<int, int>>& lines, double tol);

// Signed area of a ring of points (positive anticlockwise) and its area centroid.
double ringArea(const std::vector<PlanPoint>& points, const std::vector<int>& ring);
PlanPoint ringCentroid(const std::vector<PlanPoint>& points, const std::vector<int>& ring);

// The ring moved inwards by `inset` (a ring running anticlockwise): each corner where the two moved
// sides meet.
std::vector<PlanPoint> insetRing(const std::vector<PlanPoint>& points, const std::vector<int>& ring, double inset);

} // namespace kp::geometry
