#pragma once
// The parameters of "Thông số bố trí thép cột" as a column stack's design parameters: what the automatic
// column arrangement writes into each chosen stack before arranging it.

#include "app/input/RememberedDialogValues.h"
#include "shared/detailing/KDuLieuCot.h"

#include <string>

namespace kp {

// The design parameters the dialog's values give. The spacing of bar layers (TxtKCCaclopthep) is only
// remembered by the dialog; no stack carries it.
KThongSoTKCot thongSoBoTriCot(const TDLFormTuDongBoTriThepCot& d);

// Writes thongSoBoTriCot(d) into the first stack of `DuLieuCot` named `TenCot` (letter case ignored).
// False when there is none; nothing changes then.
bool ganThongSoBoTriCot(KDuLieuCot& DuLieuCot, const std::string& TenCot, const TDLFormTuDongBoTriThepCot& d);

} // namespace kp
