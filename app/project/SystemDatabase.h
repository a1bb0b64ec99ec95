#pragma once
// Opening the system database with one message for the user when it cannot be opened.

#include "shared/db/Connection.h"

#include <memory>
#include <string>

namespace kp {

// The advice that closes the message when the program's own database cannot be opened.
inline constexpr const char* kLoiKhuyenCaiLai = "Vui lòng kiểm tra lại hoặc cài lại chương trình";

// Opens the system database `tepHeThong` for reading and writing without the database layer's own
// messages. When it cannot be opened: null, with `loi` := "Có lỗi khi mở tệp hệ thống: " + the file, a
// line break, the cause ("Tệp không tồn tại" or the database's text), a line break and `loiKhuyen`, so
// that the caller tells the user once what failed and why. Nothing is shown here.
std::unique_ptr<db::Connection> moTepHeThong(const std::string& tepHeThong, std::string& loi,
                                             const std::string& loiKhuyen = kLoiKhuyenCaiLai);

} // namespace kp
