#pragma once
// The program's notifier: messages and questions as Qt message boxes owned by the active window, with the
// given caption and the icon of their kind. Callable from any thread: from a worker thread the box is
// shown on the interface thread while the caller waits for the answer. A text taller than the screen is shown
// in a scrolling area of the box, which then fits the screen with its buttons.

#include "platform/ui/Notifier.h"

namespace kp {

class QtNotifier final : public ui::Notifier {
public:
    void message(ui::MessageKind kind, const std::string& caption, const std::string& text) override;
    ui::Answer question(const std::string& caption, const std::string& text, ui::Buttons buttons) override;
};

} // namespace kp
