#pragma once
// The program's common warning box: OK button, warning icon, caption "Thông báo" unless given.

#include <string>

namespace kp {

// Caption of the program's notices and questions.
inline constexpr const char* kThongBao = "Thông báo";

void ThongBao(const std::string& text, const std::string& caption = kThongBao);

} // namespace kp
