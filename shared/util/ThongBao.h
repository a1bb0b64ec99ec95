#pragma once
// The program's common warning box: OK button, warning icon, caption "Thông báo" unless given.

#include <string>

namespace kp {

void ThongBao(const std::string& text, const std::string& caption = "Thông báo");

} // namespace kp
