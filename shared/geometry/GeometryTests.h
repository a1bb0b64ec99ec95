#pragma once
// Geometric predicates and constructions over the model: points on a line, members in line, crossing
// members, the inner bisector of a corner and points in a plan polygon. They read the node and member
// arrays and the millimetre factor, write only their result and out-parameters, and draw nothing.
//
// Units: coordinates are in the project length unit. HSmm is the number of millimetres in one project
// length unit (1000 for metres, 10 for centimetres, 1 for millimetres), so 1/HSmm is one millimetre; a
// factor of zero or below counts as 1. The line tests on float arguments, and Kiemtra2ThanhThangHang, take
// node coordinates as 32-bit floats, as the stored results expect; the arithmetic itself is done in double
// precision.

#include "shared/model/NameIndex.h"
#include "shared/geometry/TimDaGiacRecords.h"
#include "shared/model/KDiem.h"
#include "shared/model/Model.h"

#include <vector>

namespace kp {

// True when the point (x, y, z) lies on the straight line through points 1 and 2, within one millimetre
// (1/HSmm) in each coordinate, strictly. The line parameter comes from the first of x, y, z in which the
// two defining points differ by more than one millimetre; the point may lie beyond either defining point.
// Two defining points that differ by no more than that in every coordinate define no line: false.
bool KiemtraDuongthang(float x, float y, float z, float x1, float y1, float z1, float x2, float y2, float z2,
                       double HSmm);

// The same test for the edits that change the model's geometry ("Gộp thanh"): in double precision on the
// nodes' own coordinates, each taken relative to the first defining point, so that the answer is the same
// far from the origin (site coordinates of hundreds of kilometres) as near it.
bool NamTrenDuongThang(const T3DPoint& p, const T3DPoint& a, const T3DPoint& b, double HSmm);

// The same test with the deviation DoLech (project length unit) in place of one millimetre.
bool KiemtraDuongthangkhighepdam(float x, float y, float z, float x1, float y1, float z1, float x2, float y2,
                                 float z2, float DoLech);

// True when member 1's end node lies on the straight line from member 1's start node to member 2's far
// node, within 10 mm (10/HSmm) in each of x, y and z, strictly. Member 2's far node is its start node when
// its end node is one of member 1's nodes, otherwise its end node. Arguments are positions in MangThanh.
// False when a position or a node is missing, or when the far node coincides with member 1's start node
// within 10 mm (no line).
bool Kiemtra2ThanhThangHang(const Model& model, int IdThanh1, int IdThanh2, double HSmm);
// The same with the node positions looked up in `nodes` (built from model.MangNut).
bool Kiemtra2ThanhThangHang(const Model& model, const NameIndex& nodes, int IdThanh1, int IdThanh2, double HSmm);

// Crossing point of the lines of two members (positions in MangThanh). The system A + s(B - A) =
// C + t(D - C) is solved in the first of the planes XY, YZ, ZX whose determinant is not zero, in double
// precision on the nodes' own coordinates taken relative to A, so that members far from the origin (site
// coordinates of hundreds of kilometres) cross where they do: the panels rebuilt after an edit get no
// virtual node centimetres off a node that stands at the crossing. With all three zero (parallel members)
// the result is false and x, y, z are left alone. Otherwise the point is written to x, y, z, and the result
// is true when the lines meet within one millimetre in each coordinate and the point lies within both
// members (|PA| + |PB| - |AB| and |PC| + |PD| - |CD| below one millimetre). A missing member or node gives
// false with nothing written.
bool InterSection(const Model& model, int IDPT1, int IDPT2, double& x, double& y, double& z, double HSmm);
// The same with the node positions looked up in `nodes` (built from model.MangNut).
bool InterSection(const Model& model, const NameIndex& nodes, int IDPT1, int IDPT2, double& x, double& y, double& z,
                  double HSmm);

// Plan point at the distance KcOffset (project length unit) from p2 on the inner bisector of the angle
// p1-p2-p3; only x and y are used and computed (z is 0). ThangHang becomes true, and p2 is returned,
// when p2 lies on the straight line between p1 and p3 or when p1 or p3 coincides with p2 (no bisector).
KDiem TimDiemQuaDuongPhanGiac(const KDiem& p1, const KDiem& p2, const KDiem& p3, double KcOffset,
                              bool& ThangHang);

// Even-odd crossing test in plan: true when Pt lies inside the polygon ArrDinh (vertices in order, the
// closing edge implied). An empty polygon contains nothing.
bool IsPtInPolygon(const std::vector<KDiem>& ArrDinh, const geometry::TPoint& Pt);

// True when every vertex lies in the window Pt1 (low corner) to Pt2 (high corner), edges included; the
// corners are not reordered. An empty polygon lies in every window.
bool IsPolyInwindow(const std::vector<KDiem>& ArrDinh, const geometry::TPoint& Pt1, const geometry::TPoint& Pt2);

} // namespace kp
