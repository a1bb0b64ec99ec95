#pragma once
// The edit lock where the user looks: the two "Khóa" items show a closed or an open padlock and are ticked
// while the project is locked (their tool tip stays their caption, as on every toolbar item), status panel 6 says "Đã khóa", and every item the lock keeps greyed
// (MucTatKhiKhoa) says why in its tool tip, in the menus as on the toolbars.

#include <QString>

#include <functional>
#include <string>

class QAction;

namespace kp {

// The texts the lock shows.
inline constexpr const char* kTrangThaiKhoa = "Đã khóa";
inline constexpr const char* kLyDoKhoa =
    "Công trình đang khóa (sau lần chạy thiết kế hoặc bằng lệnh Khóa); mở khóa bằng Thiết kế › Khóa để gán "
    "thông số hoặc sửa sơ đồ";

// Shows `khoa` on the items that `item` finds by objectName (null for a name the window lacks) and in
// `statusPanel6`, which receives the panel's text.
void hienTrangThaiKhoa(const std::function<QAction*(const std::string&)>& item,
                       const std::function<void(const QString&)>& statusPanel6, bool khoa);

} // namespace kp
