#pragma once
// Records of the polygon finder (clsTimPoly): points, the offset lines met at a node, one polygon and
// the list of polygons it returns. Coordinates are in whatever unit the caller passes (callers pass
// thousandths of the model length unit, rounded to whole numbers).

#include <vector>

namespace kp::geometry {

// A point of the finder. In a polygon's base vertices `vt` is the index of the base line along which
// the edge ending at this vertex runs (0 for the first vertex); `vt1` is not set by the finder.
struct TPoint {
    double X = 0.0;
    double Y = 0.0;
    int vt = 0;
    int vt1 = 0;
};

// One offset line met at the node being processed.
struct TCut {
    int LPos = 0;   // index of the offset line
    int CutPos = 0; // 1: the node is the start of that line's base line, 2: its end
};

// One polygon found. Dinh and DinhOffset have the same length n + 1; the last vertex closes the ring
// (the same node as the first in Dinh, a point within 1 unit of the first in DinhOffset). The ring runs
// either way round.
struct TDaGiac {
    std::vector<TPoint> Dinh;       // corners on the lines themselves (base vertices)
    std::vector<TPoint> DinhOffset; // the matching corners of the offset ring just inside the region
    double S = 0.0;                 // area: not computed by the finder (stays 0)
    TPoint Tam;                     // centroid of the base vertices
    std::vector<int> link;          // not used by the finder (stays empty)
};

// The polygons of one search.
struct TPol {
    std::vector<TDaGiac> DGiac;
};

} // namespace kp::geometry
