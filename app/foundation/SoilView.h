#pragma once
// The drawing view of the soil-profile and sounding dialogs: a CAD view named "VDView" with its view menu
// "Popup_tool2D" (right click): "Xem theo cửa sổ", "Phóng to", "Thu nhỏ", "Xem toàn bộ", "Dịch chuyển sơ
// đồ". During the window zoom the program's point highlighting is off (when the dialog gives its flag).

class QWidget;

namespace cad {
class CadView;
}

namespace kp::foundation {

// A new view in `parent`; `choPhepBatDiem` (may be null) is the program's point-highlight flag, switched
// off around "Xem theo cửa sổ".
cad::CadView* taoVDView(QWidget* parent, bool* choPhepBatDiem);

} // namespace kp::foundation
