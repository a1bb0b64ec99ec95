#pragma once
// Names of placed footings from the axes through them: "M " + the y part + "-" + the x part, each part
// the axis name, the position of an unnamed axis, the two names around it joined by "_", or empty
// beyond the outermost axis (axisPart, with the bound of one millimetre included).

#include "shared/foundation/FoundationLists.h"
#include "shared/model/Model.h"

namespace kp {

// Names the placed footing at position IDMong of foundations.DsMangMongDon_Coc, or every placed footing
// in array order when IDMong is -1. Only TenMong changes. A position outside the array names nothing.
// HSmm: millimetres per project length unit (one millimetre is 1/HSmm).
void DanhTenMongDon_Coc(const Model& model, FoundationLists& foundations, int IDMong, double HSmm);

// After the model's geometry or axes changed and its members were named again: every placed footing whose node
// (TMangMongDon_Coc::Ten) is still in the model takes that node's plan coordinates, and every placed footing is
// named again from the axes, so that a footing keeps the name of the axes of the column it stands under.
// A footing whose node is gone keeps its coordinates.
void DanhTenMongTheoNut(const Model& model, FoundationLists& foundations, double HSmm);

} // namespace kp
