#pragma once
// SIGTERM, SIGHUP and SIGINT (a logout, `kill`, Ctrl+C in a terminal) end the program as closing its window
// does. The handler only writes a byte into a pipe; the event loop, woken by it, leaves every loop it runs
// (QCoreApplication::exit(0)), so the windows are destroyed and the work folder removed; the project file is
// left as it was last saved. What runs when the signal comes ends first: a save in progress finishes (it
// runs on the interface thread), and a design run is cancelled through its cancel path and waited for by
// its run window before the window returns (TFormTienTrinh), so no thread of it outlives the window.

#include <atomic>

class QSocketNotifier;

namespace kp {

class TerminationSignals {
public:
    // Installs the handlers; the event loop of the thread that makes the object (the interface thread)
    // takes the signals.
    TerminationSignals();
    // Gives the three signals back their default action.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // True once one of the signals has been taken. A signal taken before the main event loop starts (while
    // the project given on the command line opens) ends the program as soon as the loop would start.
    static bool received();

private:
    int m_doc = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace kp
