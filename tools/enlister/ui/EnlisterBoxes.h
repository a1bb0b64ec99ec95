#pragma once
// What the registration utility shows when it runs with a display: each message in a message box with its
// caption, its text and the icon of its kind, so that a user who started it from a file manager or an
// installer sees the outcome. Without a display the messages go to standard error.

#include "platform/ui/Notifier.h"

#include <memory>

namespace enlister {

class BoxNotifier final : public ui::Notifier {
public:
    void message(ui::MessageKind kind, const std::string& caption, const std::string& text) override;
    // The utility asks nothing; a question gets its non-destructive answer.
    ui::Answer question(const std::string& caption, const std::string& text, ui::Buttons buttons) override;
};

// True when the environment names a display: a non-empty DISPLAY (X11) or WAYLAND_DISPLAY.
bool hasDisplay(const char* display, const char* waylandDisplay);

// The application and the box notifier, installed for the life of the session.
class BoxSession {
public:
    virtual ~BoxSession() = default;
};

// When the environment names a display that can be reached: a session that shows the messages in boxes.
// Otherwise none, and the messages stay on standard error. `programName` is the program's argv[0]; the
// program's other arguments are not handed to the application.
std::unique_ptr<BoxSession> startBoxes(char* programName);

} // namespace enlister
