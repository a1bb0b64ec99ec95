#pragma once
// Automatic subdivision of the analysis model: a node wherever two members cross, every member cut at
// the nodes lying on it, and the loaded slab panels of every storey level re-cut into the closed
// polygons that the members of that level form. Each piece remembers its parent member and its
// position along it so that loads on the parent and forces reported for the parent can be mapped.
//
// Lengths are in metres; every geometric comparison uses the tolerance subdivisionTolerance (0.001 m)
// unless a function says otherwise. Slab-panel corners and centres are in thousandths of a metre.

#include "analysis/solver/AnalysisModel.h"

#include <vector>

namespace kp::solver {

inline constexpr double subdivisionTolerance = 0.001; // metres

// A point in space, metres.
struct Diem3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Subdivides the model in place: appends crossing nodes to DsNut (names TenNutMax + 1, ...), copies the
// members into DsPhanTuGoc (TenPTMe there := 1 + the number of nodes found on the member), rebuilds
// DsPhanTu as the pieces (SoPhanTu := their number) and re-cuts the kind-1 slab panels of every storey
// level. A polygon of a level lying wholly inside another is an opening in the slab around it (it takes
// only a slab drawn on it, not the surrounding one) and goes into the surrounding panel's panelOpenings.
// Returns false when a corner of a re-cut panel has no node; DsTam and panelOpenings are then left as they
// were before the call (the panels are rebuilt in a copy and taken over only when every level succeeded).
// With no members nothing happens and the result is true.
bool TuDongChiaPhanTu(AnalysisModel& m);

// Crossing point of elements a and b (1-based indexes into DsPhanTu), when their lines meet within the
// tolerance at a point that lies on both segments (shared end nodes included). Parallel members have none.
bool GiaoDiemPhanTu(const AnalysisModel& m, int a, int b, Diem3& p);

// True when some node of DsNut lies within the tolerance of `p` in each of x, y and z.
bool DaCoNut(const AnalysisModel& m, const Diem3& p);

// True when `p` lies on the line through s and e: the parameter t is taken from the first coordinate
// (x, y, z) whose difference e - s exceeds the tolerance, and s + t·(e - s) must agree with p within the
// tolerance in all three coordinates. A segment whose ends agree within the tolerance has no direction;
// no point lies on it.
bool DiemTrenDuongThang(const Diem3& s, const Diem3& e, const Diem3& p);

// Even-odd test of point (px, py) against the polygon corners[0 .. last - 1] (corners[last] repeats the
// first corner and is not used). An edge counts when py is at or above one end and below the other and
// the edge's x at py is greater than px.
bool DiemTrongDaGiac(const std::vector<KDiem>& corners, int last, double px, double py);

// The first node of `levelNodes` (indexes into DsNut) whose x·1000 and y·1000 lie within 1 of X and Y,
// or -1.
int TimNutTheoToaDo(const AnalysisModel& m, const std::vector<int>& levelNodes, double Y, double X);

} // namespace kp::solver
