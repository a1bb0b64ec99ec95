#pragma once
// The editing commands of the beam reinforcement editor, installed into the window's command hooks: clicks on
// the elevation (picking, the stirrup-zone and area dialogs), the shape buttons, "Nhập mới", "Cập nhật",
// "Dịch thép lên"/"Dịch thép xuống", "Xóa thép", "Xóa toàn bộ thép" and "Thiết lập thông số tự động".
// Each command reads the window's bar controls, runs the headless operation of SuaThepDam.h on the window's
// working copy and drawings, and puts the result back into the controls and views.

#include "app/input/RememberedDialogValues.h"
#include "drawing/services/LibraryState.h"

namespace kp::reinforcement {

class TFormNhapThepDam;

// `state`: the drawing library's state (an accepted area dialog arranges the beam again); `DLfrmSHT`: the
// remembered values of "Thiết lập thép tự động". Both must outlive the window.
void CaiDatLenhSuaThep(TFormNhapThepDam& f, kp::drawing::LibraryState& state, TDLfrmSHT& DLfrmSHT);

} // namespace kp::reinforcement
