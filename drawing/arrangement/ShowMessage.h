#pragma once
// The arrangement's error messages: shown in the library's information box captioned "Thông báo".

#include "drawing/services/TextHelpers.h"

#include <string>

namespace kp::drawing {

inline void showArrangementMessage(const std::string& text) {
    HienThongBao(text);
}

} // namespace kp::drawing
