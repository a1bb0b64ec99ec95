#pragma once
// Automatic subdivision of the analysis model: a node wherever two members cross, every member cut at
// the nodes lying on it, and the loaded slab panels of every storey level re-cut into the closed
// polygons that the members of that level form. Each piece remembers its parent member and its
// position along it so that loads on the parent and forces reported for the parent can be mapped.
//
// Lengths are in metres; every geometric comparison uses the program's geometric tolerance
// (subdivisionTolerance) unless a function says otherwise. Slab-panel corners and centres are in
// thousandths of a metre.

#include "analysis/solver/AnalysisModel.h"
#include "shared/geometry/Tolerance.h"

#include <vector>

namespace kp::solver {

inline constexpr double subdivisionTolerance = geometry::geometricTolerance; // metres

// A point in space, metres.
struct Diem3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Subdivides the model in place: appends crossing nodes to DsNut (names TenNutMax + 1, ...), copies the
// members into DsPhanTuGoc (TenPTMe there := the number of its pieces), rebuilds DsPhanTu as the pieces
// (SoPhanTu := their number) and re-cuts the kind-1 slab panels of every storey level.
//
// One rule says where a node lies on a member: within the tolerance of its line, between its ends and
// not within the tolerance of either end. Every member is cut at every such node; where two members
// cross, a node within the tolerance of the crossing, or near it within the tolerance of both members,
// stands for it, and only where there is none is a node added. The panels of a level are the regions
// that the level's pieces enclose in plan, traced round exactly those pieces and their nodes (no node
// twice), so a panel's edges are always elements. A polygon of a level lying wholly inside another is an
// opening in the slab around it (it takes only a slab drawn on it, not the surrounding one) and goes into
// the surrounding panel's panelOpenings.
//
// A level with a loaded panel whose pieces still cross or touch in plan without a common node (members
// a little apart in height, or meeting at two different nodes) cannot be cut: the call throws
// std::runtime_error with a message naming the members, the level and the place, and DsTam and
// panelOpenings are left as they were (the panels are rebuilt in a copy and taken over only when every
// level succeeded). With no members nothing happens and the result is true.
//
// A re-cut panel takes the slab (section, loads) of one old panel; an old panel that the re-cut panels cover
// goes, one they do not cover stays as drawn with its own load and gives its slab to none. Where part of such
// a panel went to a panel with another slab, or with none, the panel and the load of that part are listed in
// panelsLeftOut, for the run's log. A re-cut panel that the old panels cover only in part (a bay with a slab
// and one without joined where a beam went) carries its slab's load over the part they cover, spread over
// its area: its share in panelLoadShare is below 1, the drawn outlines over it are in panelDrawnParts (its
// edges take the load of the parts in their regions), and it is listed in panelsSpread, for the run's log.
bool TuDongChiaPhanTu(AnalysisModel& m);

// Crossing point of elements a and b (1-based indexes into DsPhanTu), when their lines meet within the
// tolerance at a point that lies on both segments (shared end nodes included). Parallel members have none.
bool GiaoDiemPhanTu(const AnalysisModel& m, int a, int b, Diem3& p);

// True when some node of DsNut lies within the tolerance of `p` in each of x, y and z.
bool DaCoNut(const AnalysisModel& m, const Diem3& p);

// True when `p` lies within the tolerance of the line through s and e (measured square to the line, so
// that the answer does not depend on how the line is turned to the axes). A segment whose ends agree
// within the tolerance has no direction; no point lies on it.
bool DiemTrenDuongThang(const Diem3& s, const Diem3& e, const Diem3& p);

// Even-odd test of point (px, py) against the polygon corners[0 .. last - 1] (corners[last] repeats the
// first corner and is not used). An edge counts when py is at or above one end and below the other and
// the edge's x at py is greater than px.
bool DiemTrongDaGiac(const std::vector<KDiem>& corners, int last, double px, double py);

// The first node of `levelNodes` (indexes into DsNut) whose x·1000 and y·1000 lie within 1 of X and Y,
// or -1.
int TimNutTheoToaDo(const AnalysisModel& m, const std::vector<int>& levelNodes, double Y, double X);

} // namespace kp::solver
