#pragma once
// The arrangement's error messages: shown in the library's information box captioned "Thông báo".

#include "platform/ui/Notifier.h"

#include <string>

namespace kp::drawing {

inline void showArrangementMessage(const std::string& text) { ui::notifier().information("Thông báo", text); }

} // namespace kp::drawing
