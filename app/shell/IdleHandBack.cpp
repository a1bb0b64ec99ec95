/*
 * One single-shot timer, shared through wait(), puts off the return of free heap memory: each
 * request restarts it, a starting command stops it, and its timeout picks the measured or the
 * immediate hand-back.
 */
#include "app/shell/IdleHandBack.h"

#include "app/shell/ProgramHeap.h"
#include "platform/ui/Termination.h"

#include <QCoreApplication>
#include <QTimer>

namespace kp {

namespace {

struct Wait {
    QTimer* timer = nullptr;
    bool dropped = false;
    unsigned long made = 0;
};

Wait& wait() {
    static Wait w;
    if (!w.timer && QCoreApplication::instance()) {
        // Owned by the application, so that it goes with it.
        w.timer = new QTimer(QCoreApplication::instance());
        w.timer->setSingleShot(true);
        w.timer->setInterval(kIdleBeforeHandBackMs);
        // The pointer is still set while this runs, so wait() makes no second timer here;
        // afterwards it is null and requests take the direct path once the application is gone.
        QObject::connect(w.timer, &QTimer::destroyed, [] { wait().timer = nullptr; });
        QObject::connect(w.timer, &QTimer::timeout, [] {
            // Read and cleared before the hand-back, so the next wait starts without it. Stopping
            // the timer leaves the flag set.
            const bool all = wait().dropped;
            wait().dropped = false;
            ++wait().made;
            // A program asked to end leaves at once.
            if (ui::terminationRequested()) return;
            if (all)
                giveBackFreeMemoryNow();
            else
                giveBackFreeMemory();
        });
    }
    return w;
}

} // namespace

void handBackFreeMemoryWhenIdle(bool dropped) {
    Wait& w = wait();
    w.dropped = w.dropped || dropped;
    if (w.timer)
        w.timer->start();
    else if (dropped)
        giveBackFreeMemoryNow(); // no event loop to wait in
    else
        giveBackFreeMemory();
}

unsigned long idleHandBacks() { return wait().made; }

void holdFreeMemoryHandBack() {
    if (Wait& w = wait(); w.timer) w.timer->stop();
}

} // namespace kp
