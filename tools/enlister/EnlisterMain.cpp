// enlister <path of a component library>: registers it. With a display the messages are shown in message
// boxes; without one (no DISPLAY or WAYLAND_DISPLAY, or no window system reachable) they are written to
// standard error. Exit status 0 only when the component was registered; after a time-out the program ends
// at once, leaving the registration thread and its library to the end of the process.

#include "tools/enlister/Enlister.h"

#ifdef KP_ENLISTER_BOXES
#include "tools/enlister/ui/EnlisterBoxes.h"
#endif

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // KP_ENLISTER_TIMEOUT_MS: a shorter wait than the usual 10 seconds (whole milliseconds from 1).
    int timeoutMs = enlister::DefaultTimeoutMs;
    if (const char* t = std::getenv("KP_ENLISTER_TIMEOUT_MS")) {
        int v = 0;
        const auto r = std::from_chars(t, t + std::strlen(t), v);
        if (r.ec == std::errc() && *r.ptr == '\0' && v >= 1 && v <= enlister::DefaultTimeoutMs) timeoutMs = v;
    }

#ifdef KP_ENLISTER_BOXES
    const std::unique_ptr<enlister::BoxSession> boxes = enlister::startBoxes(argv[0]);
#endif

    const enlister::Outcome outcome = enlister::Run(enlister::pathFromArguments(arguments), timeoutMs);
    std::fflush(stderr);
    if (outcome == enlister::Outcome::TimedOut) std::_Exit(enlister::exitStatus(outcome));
    return enlister::exitStatus(outcome);
}
