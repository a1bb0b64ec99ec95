#pragma once
// Plan polygons of the slab panels: area, centroid, point tests, a point inside a panel with openings,
// clipping by a convex polygon, the region from which a whole polygon is seen, and the nesting of the
// polygons that the members of one level enclose.
//
// A ring is the list of a polygon's corners (x, y; z unused) without the closing repeat of the first
// corner, in any one length unit (the subdivision passes thousandths of a metre, the slab loads metres);
// it runs either way round unless a function says otherwise.

#include "shared/model/KDiem.h"

#include <vector>

namespace kp::solver {

using PlanRing = std::vector<KDiem>;

// Area by the shoelace formula: positive when the ring runs anticlockwise.
double signedArea(const PlanRing& ring);

// Centroid of the ring's area; the mean of its corners when the area is 0. An empty ring gives (0, 0).
KDiem areaCentroid(const PlanRing& ring);

// Even-odd test of (x, y) against the ring; an edge counts when y is at or above one end and below the
// other and the edge's x at y is greater than x (DiemTrongDaGiac's rule).
bool insideRing(const PlanRing& ring, double x, double y);

// Least distance from (x, y) to the edges of the ring.
double distanceToRing(const PlanRing& ring, double x, double y);

// A point inside `outer` and outside every ring of `holes`: `centroid` when it lies so at least `margin`
// from every edge; else the middle of the widest stretch inside, on the line of constant y through the
// middle of the band between corner heights that holds the centroid (or the widest band, when that
// stretch is empty). `centroid` is usually the outer ring's.
KDiem interiorPoint(const PlanRing& outer, const std::vector<PlanRing>& holes, const KDiem& centroid, double margin);

// The part of `subject` (any simple ring) inside `clip` (a convex ring running anticlockwise), by
// clipping against each edge's inner half-plane in turn. The area of the result is the area of the
// overlap; the result may hold edges of zero width where the overlap falls into separate pieces.
PlanRing clipToConvex(const PlanRing& subject, const PlanRing& clip);

// Area of the overlap of two simple rings (either way round), corners lying on the other ring's edges,
// or on a straight line between their neighbours, included: `a` clipped by the triangles of a fan over
// `b`. The area moves with the corners alone; no corner is taken to lie on an edge or not.
double overlapArea(const PlanRing& a, const PlanRing& b);

// The kernel of an anticlockwise ring: the convex region inside every edge's inner half-plane, from
// which every edge is seen from the inside. Empty (or of zero area) when no such region exists.
PlanRing kernelOf(const PlanRing& anticlockwise);

// The nesting of the polygons one level's members enclose (faces of the plan, which never overlap but
// may lie wholly inside one another when a ring of members stands free inside a bay).
struct FaceNesting {
    std::vector<int> parent;       // index of the face directly enclosing each face, -1 if none
    std::vector<KDiem> matchPoint; // a point inside each face and outside the faces it directly encloses
};

// `centroids[i]` is face i's centroid as the polygon finder gives it; it is face i's match point
// whenever it lies inside the face (more than one unit from its edges) and outside its enclosed faces.
// Faces are rings in thousandths of a metre.
FaceNesting nestFaces(const std::vector<PlanRing>& faces, const std::vector<KDiem>& centroids);

} // namespace kp::solver
