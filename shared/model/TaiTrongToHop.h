#pragma once
// Operations on member loads and combinations shared by the load and combination dialogs.

#include "shared/model/Model.h"

#include <vector>

namespace kp {

// Turns four absolute distances from the start node of member `MemberIndex` (0-based position in
// MangThanh; distances in the project length unit of HSmm millimetres: M 1000, CM 10, MM 1) into fractions
// of the member length, in the order Ratio1, Ratio2, Ratio3, Ratio4. ErrorIndex 0: all four are valid. A
// distance within the model's geometric tolerance (geometry::geometricTolerance, in metres whatever the
// unit) of the length is the length (fraction 1), so a span typed as it reads is the whole span even where
// the nodes' coordinates make the member a hair shorter. A distance further beyond the end node shows "Sai
// khoảng cách tuyệt đối", sets ErrorIndex to its number (1 to 4) and stops: later ratios are left untouched. A member
// that does not exist, names a missing node or has no length shows a message of its own and gives ErrorIndex 1 with
// every ratio untouched.
void DoiKhoangCachTuyetDoiSangTuongDoi(const Model& model, int MemberIndex, double& Ratio1, double& Ratio2,
                                       double Distance1, double Distance2, double Distance3, double Distance4,
                                       double& Ratio3, double& Ratio4, int& ErrorIndex, double HSmm);

// Removes the combination at the 0-based `Index`, keeping the order of the others. An index outside the
// list changes nothing.
void XoaPhanTuToHop(std::vector<TTohoptaitrong>& Combinations, int Index);

} // namespace kp
