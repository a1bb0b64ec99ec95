#pragma once
// The drawing library's polygon finder: the closed faces that a set of straight segments forms in the plane,
// each given back as the ring of segment end points around it (its centre-line polygon), with the segment
// along every edge and the ring's area, smallest area first. The slab panels of a plan are the faces that its
// beam spans enclose. Coordinates are plan units (millimetres).
//
// Method: every segment gets two parallel copies 0.5 to either side (kp::geometry::ClsLine::Offset with a
// band of 1); at every end point the copies ending there are trimmed or extended against each other so that
// the copies inside a face join end to end, and at a bend the two outer copies are extended to their corner;
// the copies are then followed end to end into loops. A loop that closes and runs inside its centre-line
// polygon is a face; the loop around the outside of a connected set runs outside it and is dropped, as is a
// loop that ends at a free end. Points closer than 0.01 in x and in y are one point.
//
// Unlike the model views' finder (shared/geometry/clsTimPoly.h), segments are not split where they cross:
// the plan's spans are cut at their crossings before they come here.
//
// One finder serves one search: create it, add every segment, call TimKiem once.

#include "shared/geometry/ClsLine.h"

#include <vector>

namespace kp::drawing {

// A vertex of a centre-line polygon; `vt` is the index (in the order added) of the segment along which the
// ring reaches this vertex.
struct TPoint {
    double X = 0;
    double Y = 0;
    int vt = 0;
};

// One copy that ends at the point being processed.
struct TCut {
    int LPos = 0;   // index of the copy (2i and 2i + 1 belong to segment i)
    int CutPos = 0; // 1: segment i starts at the point, 2: it ends there
};

// One face. `Dinh` holds the n corners in ring order with the first repeated at the end; the ring may run
// either way round. The first vertex carries the same `vt` as the last (the segment that closes the ring).
struct TDaGiac {
    std::vector<TPoint> Dinh;
    double S = 0; // area, square plan units
    std::vector<int> link; // left empty: nothing reads it
};

struct TPol {
    std::vector<TDaGiac> DGiac;
};

class clsTimPoly {
public:
    // Appends the segment from (X1, Y1) to (X2, Y2): both x values first. A segment shorter than 0.01 has no
    // direction; it keeps its index but takes no part in any face.
    void AddLine(double X1, double X2, double Y1, double Y2);

    // Runs the search over the segments added so far and returns the faces, smallest area first (equal areas
    // in the order an exchange sort leaves them).
    TPol TimKiem();

    int SoPol = 0;     // faces found
    double GTMinX = 0; // smallest x of the faces' corners (0 when there is none)

    int NLine() const { return static_cast<int>(m_l0.size()); }
    const std::vector<geometry::ClsLine>& l0() const { return m_l0; } // the segments
    const std::vector<geometry::ClsLine>& l1() const { return m_l1; } // their copies after the search

private:
    struct NextCopy {
        int index = -1; // the copy found, -1 for none
        double farX = 0, farY = 0;
        TPoint base; // the matching end of its segment
    };

    void processPoint(double px, double py);
    NextCopy nextCopy(double qx, double qy);
    void followLoop(int k);

    std::vector<geometry::ClsLine> m_l0;
    std::vector<geometry::ClsLine> m_l1;
    std::vector<bool> m_degenerate; // per segment: shorter than 0.01
    std::vector<TCut> m_kqt;
    std::vector<TPoint> m_CutP;
    TPol m_DauRa;
};

} // namespace kp::drawing
