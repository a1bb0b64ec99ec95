#pragma once
// The polygon finder: the closed regions (faces) that a set of straight segments in a plane encloses.
// The slab-panel builder of the model views and the slab re-cut of the analysis hand it the plan lines
// of one storey and turn every polygon it returns into a slab panel.
//
// Coordinates are whatever the caller passes; the callers pass whole numbers (model lengths in
// thousandths of the length unit, rounded). The tolerances (offset band 3, near points 3, closing 1,
// same point 0.01) are meant for that scale.
//
// Method: split the lines where they cross or touch; give every line two offset lines 1.5 units to
// either side; trim or extend the offsets at every node so that neighbouring offsets meet corner to
// corner, and cap the two offsets at a free line end just beyond that end; chain the offsets into
// rings; keep the closed rings that run inside their base lines (faces) and drop those that run round
// the outside of a connected group of lines; compute each polygon's centroid.
//
// One finder serves one search: create it, call AddLine once per line, call TimKiem once.

#include "shared/geometry/ClsLine.h"
#include "shared/geometry/TimDaGiacRecords.h"

#include <vector>

namespace kp::geometry {

class PointIndex; // items at points, found by a grid of cells (clsTimPoly.cpp)

class clsTimPoly {
public:
    // Appends a line from (X1, Y1) to (X2, Y2): note the argument order, both x first. A line of zero
    // length has no direction and encloses nothing; it is ignored.
    void AddLine(double X1, double X2, double Y1, double Y2);

    // Runs the search over the lines added so far and returns the polygons (a copy the caller owns).
    // Rings of zero area (as two coincident segments make) have no centroid and are not returned.
    TPol TimKiem();

    int SoPol = 0;       // number of polygons found
    double GTMinX = 0.0; // least base-vertex X of an accepted ring when below 0, else 0

    int NLine() const { return static_cast<int>(m_l0.size()); }
    const std::vector<ClsLine>& l0() const { return m_l0; } // base lines (after the search: the pieces)
    const std::vector<ClsLine>& l1() const { return m_l1; } // offset lines: 2i and 2i + 1 of base line i

private:
    struct NextLine {
        bool found = false;
        double farX = 0.0, farY = 0.0;   // far end of the offset line found
        double baseX = 0.0, baseY = 0.0; // the matching end of its base line
        int baseIndex = 0;
    };

    void splitLines();
    void makeOffsets();
    void processNodes();
    // `lines`: in ascending order, the base lines with an end within the same-point distance of P, and
    // possibly others (each is tested again).
    void processNode(double px, double py, const std::vector<int>& lines);
    void traceRings();
    void computeCentroids();
    // `ends`: the offset lines by both their ends.
    NextLine nextLine(double qx, double qy, const PointIndex& ends);

    std::vector<ClsLine> m_l0;
    std::vector<ClsLine> m_l1;
    std::vector<TCut> m_kqt;
    std::vector<TPoint> m_CutP;
    TPol m_DauRa;
};

} // namespace kp::geometry
