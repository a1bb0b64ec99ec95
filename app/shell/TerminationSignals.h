#pragma once
// SIGTERM, SIGHUP and SIGINT (a logout, `kill`, Ctrl+C in a terminal) end the program as closing its window
// does. The three signals are blocked in every thread of the program from the first line of main (before Qt
// or any library starts a thread: threads inherit the mask), and one thread of the program's own takes them
// from a signalfd. No signal is ever delivered to a handler, so a library that installs handlers of its own
// for a while (METIS, behind the sparse solver, installs SIGTERM and SIGABRT handlers that jump back into
// its own stack, and puts the old ones back with one-shot semantics) never sees one, whichever thread it
// runs on and however often the signal comes.
//
// The taking thread sets received() at once (ui::requestTermination, platform/ui/Termination.h), so that a
// long operation on the interface thread stops at its next question: a drawing or an arrangement that asks
// its progress window whether it is cancelled, and an export, a print, an open or a save that asks
// ui::stopRequested, each leaving what it writes whole or absent. It then writes a byte into a pipe; the event loop, woken by it, leaves every loop it runs (QCoreApplication::exit(0)), so
// the windows are destroyed and the work folder removed; the project file is left as it was last saved. A
// design run is cancelled through its cancel path and waited for by its run window before the window
// returns (TFormTienTrinh), so no thread of it outlives the window.

#include <atomic>
#include <thread>

class QSocketNotifier;

namespace kp {

class TerminationSignals {
public:
    // Blocks the three signals in the calling thread, and so in every thread it starts afterwards. main
    // calls it first, before anything that may start a thread; the signals stay blocked until the process
    // ends, so that one coming after the taking thread has stopped is dropped with the process. A child
    // process made by fork gets an empty mask back (childSignalMask, run after every fork).
    static void blockInEveryThread();
    // Restores the empty signal mask in a child process between its fork and its exec, so that a program
    // the program starts (a viewer, a helper) can be ended by these signals as usual; a QProcess started
    // with start() is made without fork and takes it as its child process modifier. Async-signal-safe.
    static void childSignalMask();

    // Starts the taking thread; the event loop of the thread that makes the object (the interface thread)
    // ends on a signal. Blocks the signals in the calling thread too, for a caller that did not
    // (blockInEveryThread must still come before any other thread exists for the signals to be safe).
    TerminationSignals();
    // Stops the taking thread.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // True once one of the signals has been taken (ui::terminationRequested). A signal taken before the main event loop starts (while
    // the project given on the command line opens) ends the program as soon as the loop would start.
    static bool received();

private:
    void take();

    int m_signals = -1; // the signalfd
    int m_stop = -1;    // an eventfd that ends the taking thread
    int m_doc = -1;     // the pipe's reading end, watched by the event loop
    int m_ghi = -1;     // its writing end
    std::thread m_thread;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace kp
