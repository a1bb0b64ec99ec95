#pragma once

namespace kp {

// Caption of the program's notices and questions.
inline constexpr const char* kThongBao = "Thông báo";

} // namespace kp
