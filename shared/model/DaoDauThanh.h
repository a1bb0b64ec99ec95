#pragma once
// Turning a member round: its two ends exchanged while its loads, its section and everything it holds per
// end stay where they are in space.

#include "shared/model/T3DPoint.h"
#include "shared/model/TGraphLine.h"
#include "shared/model/TTaiThanh.h"

namespace kp {

// A member's local axes: axis 1 from the start node to the end node; axis 2 from the global directions and
// the angle beta (for a vertical member, its ends within the program's vertical tolerance of each other in
// plan: X turned by beta about the upward Z, whichever way the member runs; otherwise the upward direction
// square to the member turned by beta about axis 1); axis 3 = axis 1 x axis 2. The axes of the analysis and
// of the load drawings. HSmm: millimetres per project length unit (M 1000, CM 10, MM 1), so that a member is
// vertical here exactly when the analysis, which works in metres, takes it so.
struct TrucDiaPhuong {
    double truc1[3] = {0, 0, 0};
    double truc2[3] = {0, 0, 0};
    double truc3[3] = {0, 0, 0};
};
// False when the two points coincide.
bool TinhTrucDiaPhuong(const T3DPoint& dau, const T3DPoint& cuoi, double beta, double HSmm, TrucDiaPhuong& out);

// True when the member from `dau` to `cuoi` is vertical for its local axes (coordinates in a project length
// unit of HSmm millimetres).
bool LaThanhDung(const T3DPoint& dau, const T3DPoint& cuoi, double HSmm);

// The angle beta that keeps a member's axis 2 where it is once the member is turned round: the same angle
// for a vertical member (its axis 2 does not depend on the direction), the opposite one for any other
// (whose upward reference stays while the direction square to it turns over).
double GocBetaKhiDaoThanh(const T3DPoint& dau, const T3DPoint& cuoi, double beta, double HSmm);

// The load `t` of a member as the turned member holds it (axis 1 reversed, axis 2 kept, axis 3 reversed):
// every position x becomes 1 - x, each value staying with its point (the points of a distributed load are
// put back in increasing order, the unused ones (0, 0)); forces and moments along local axes 1 and 3 change
// sign, those along axis 2 and the global ones keep it. The load acts at the same points of space, in the
// same directions.
TTaiThanh TaiKhiDaoThanh(const TTaiThanh& t);

// Turns member `t` round: `dau` and `cuoi` are its start and end nodes as it stands. The ends are
// exchanged, beta is set by GocBetaKhiDaoThanh, every load of every case is mirrored by TaiKhiDaoThanh and
// the end data kept per end (the rigid end lengths) are exchanged.
void DaoDauThanh(TGraphLine& t, const T3DPoint& dau, const T3DPoint& cuoi, double HSmm);

} // namespace kp
