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

} // namespace kp
