/*
 * Assigns a value-initialised aggregate, so the member initialisers alone define the reset state.
 */
#include "app/input/RememberedDialogValues.h"

namespace kp {

void KhoiTaoDuLieuMacDinh(RememberedDialogValues& values) {
    values = RememberedDialogValues{};
}

} // namespace kp
