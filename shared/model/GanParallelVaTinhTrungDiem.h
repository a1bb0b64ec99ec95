#pragma once
// Direction class and midpoint of members, and the defaults of a member just added.

#include "shared/model/Model.h"

#include <string>
#include <vector>

namespace kp {

// The section and result stations given to members added with the mouse or generated (the new-member
// window sets them for a program run; they are not saved with the project).
struct ThongSoThanhMoi {
    std::string TietDienThanhMoi; // section name; looked up without regard to letter case
    int SoMatCatThanhMoi = 2;
};

// True when the member from `dau` to `cuoi` (coordinates in a project length unit of HSmm millimetres) is a
// column: vertical (LaThanhDung, its ends within the vertical tolerance in plan, in metres) and rising more
// than that tolerance. The one test of a column: the classifier (Parallel 3), the column sheet and its
// schedule take its answer, and the analysis gives such a member a column's axes.
bool LaCot(const T3DPoint& dau, const T3DPoint& cuoi, double HSmm);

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

// A member designed as a column (its section's design type is not a beam's) that is not a column (LaCot):
// its name and how far its ends lie apart in plan, in millimetres.
struct ThanhCotKhongDung {
    int Ten = 0;
    double LechMm = 0;
};

// Those members, in member order; a member without its nodes, its section or its design type is left out.
std::vector<ThanhCotKhongDung> ThanhThietKeCotKhongDung(const Model& model, double HSmm);

// The message of the column sheet naming them ("Các thanh ... 12 (lệch 10.5 mm), 13 (lệch 10.04 mm), ...": a
// lean to a tenth of a millimetre, or finer where a tenth would not show it past the 10 mm limit); empty for
// none.
std::string ThongBaoCotKhongVe(const std::vector<ThanhCotKhongDung>& ds);

} // namespace kp
