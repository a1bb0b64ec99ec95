#pragma once
// Direction class and midpoint of members, and the defaults of a member just added.

#include "shared/model/Model.h"

#include <string>

namespace kp {

// The section and result stations given to members added with the mouse or generated (the new-member
// window sets them for a program run; they are not saved with the project).
struct ThongSoThanhMoi {
    std::string TietDienThanhMoi; // section name; looked up without regard to letter case
    int SoMatCatThanhMoi = 2;
};

// Classifies every member (IDThanh below 0) or the one at IDThanh by its end nodes (the first node of each
// name), with the tolerance 10 mm (10 / HSmm in the project length unit): Parallel 1 when the ends differ by
// at most that in Y and Z, else 2 when in X and Z, else 3 when they lie within it straight across in plan
// (LaThanhDung: the analysis's vertical member), else 0; and sets the midpoint xm, ym, zm. A member naming
// a missing node is left as it is.
void GanParallelVaTinhTrungDiem(Model& model, int IDThanh, double HSmm);

// The same, and with `MacDinh` (not null) also the defaults of a new member: TD and SoMC from it, LechTKTB
// -2 (centred) when a section of that name exists, else -1 (a face on the axis); CanMatDam the same code
// for columns (Parallel 3) and 0 for the other members.
void GanParallelVaTinhTrungDiem(Model& model, int IDThanh, double HSmm, const ThongSoThanhMoi* MacDinh);

} // namespace kp
