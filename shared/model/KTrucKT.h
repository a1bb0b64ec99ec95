#pragma once
// One architectural axis; the same record serves the X axes and the Y axes.

#include <string>

namespace kp {

struct KTrucKT {
    int ID = 0;              // 1-based position in its array, set by the readers
    bool ToaDoRong = false;  // not stored; false after reading
    std::string TenKT;       // axis label
    double ToaDo = 0;        // X of an X axis, Y of a Y axis, project length unit
    double KhoangCach = 0;   // distance to the next axis of the same array, 0 for the last; project length unit
    bool TrucChinh = false;  // main axis (true) or secondary axis
    bool HienThi = false;    // drawn in the views
    bool TraiDuoi = false;   // label bubble at the bottom (X axis) or left (Y axis) end; false: top or right
    int Mau = 0;             // line colour index
};

} // namespace kp
