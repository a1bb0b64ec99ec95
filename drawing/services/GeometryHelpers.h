#pragma once
// Plane geometry of the plan drawings: distances, point-on-segment and point-in-panel tests, the crossing of
// two lines and points beside a segment. Coordinates are plan units (millimetres); only X and Y of a point
// take part.

#include "drawing/services/KCacMatBangKetCau.h"

#include <cstdint>

namespace kp::drawing {

// Distance between (x1, y1) and (x2, y2).
double KhoangCachHaiDiem(double x1, double y1, double x2, double y2);

// True when P lies on the segment from (x1, y1) to (x2, y2): within the segment's box and on its line, each
// test with a tolerance of 0.001 on the product it computes (square plan units).
bool DiemThuocDoan(double px, double py, double x1, double y1, double x2, double y2);

// Crossing of line P1P2 with line P3P4. Parallel or collinear lines give false and leave x, y as they were;
// otherwise x, y receive the crossing, and the result says whether it lies where `mode` asks: 0 on both
// segments, 1 on the second segment, 2 on the first, 3 anywhere (any other mode gives false). The segment
// parameters are rounded to 5 decimals and may pass an end by 0.0001.
bool GiaoDiemHaiDoan(double& x, double& y, std::uint8_t mode, double x1, double y1, double x2, double y2, double x3,
                     double y3, double x4, double y4);

// B moved by d to the left of the direction from A to B (A itself when A and B coincide within 0.0001). The
// factor d / |AB| is kept in single precision. Only X and Y of `result` are written.
void DiemDichVuongGoc(const KToaDoDiem& A, const KToaDoDiem& B, KToaDoDiem& result, float d);

// The point a before P2 on P1P2, moved b to the left of the direction from P1 to P2. P1 and P2 coinciding
// give P2 (the segment has no direction).
void DiemLechTuCuoiDoan(const KToaDoDiem& P1, const KToaDoDiem& P2, KToaDoDiem& result, double a, double b);

// True when P lies inside the panel's outline (even-odd rule; a point on a lower edge is inside, on an upper
// edge outside).
bool DiemTrongOSan(const KToaDoDiem& P, const KOSan& O);

} // namespace kp::drawing
