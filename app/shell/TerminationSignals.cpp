/*
 * Turns a termination signal into an ordinary exit of the Qt event loop. A thread waits on a
 * signalfd, records the request, then wakes the loop through a pipe watched by a socket notifier.
 * An eventfd lets the destructor stop that thread.
 */
#include "app/shell/TerminationSignals.h"

#include "platform/ui/Termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace kp {

namespace {

sigset_t tapTinHieu() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&set, s);
    return set;
}

} // namespace

void TerminationSignals::blockInEveryThread() {
    const sigset_t set = tapTinHieu();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // A child made by fork (QProcess::startDetached, the desktop's opener, the database helper) starts with
    // no signal blocked; QProcess::start makes its child without fork and sets childSignalMask itself.
    static const bool once = [] {
        // Fork handlers cannot be unregistered and add up, so the static registers this one once,
        // though the constructor calls this function again.
        pthread_atfork(nullptr, nullptr, &TerminationSignals::childSignalMask);
        return true;
    }();
    (void)once;
}

void TerminationSignals::childSignalMask() {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

TerminationSignals::TerminationSignals() {
    blockInEveryThread();
    const sigset_t set = tapTinHieu();
    int fds[2];
    m_signals = ::signalfd(-1, &set, SFD_CLOEXEC);
    m_stop = ::eventfd(0, EFD_CLOEXEC);
    // After an early return no thread runs and unopened descriptors stay -1, which the destructor
    // checks for.
    if (m_signals < 0 || m_stop < 0 || ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    m_doc = fds[0];
    m_ghi = fds[1];
    m_notifier = new QSocketNotifier(m_doc, QSocketNotifier::Read);
    QObject::connect(m_notifier, &QSocketNotifier::activated, [this] {
        char buf[16];
        // Empties the pipe, so bytes of several signals lead to one exit; the non-blocking end
        // makes the last read fail instead of hanging the interface thread.
        while (::read(m_doc, buf, sizeof buf) > 0) {
        }
        QCoreApplication::exit(0);
    });
    m_thread = std::thread([this] { take(); });
}

void TerminationSignals::take() {
    pollfd p[2] = {{m_signals, POLLIN, 0}, {m_stop, POLLIN, 0}};
    for (;;) {
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (p[1].revents) return;
        signalfd_siginfo info;
        if (!(p[0].revents & POLLIN) || ::read(m_signals, &info, sizeof info) != sizeof info) continue;
        ui::requestTermination();
        const char c = 1;
        // A full pipe drops the byte without harm, since the unread ones already wake the loop.
        const ssize_t n = ::write(m_ghi, &c, 1);
        (void)n;
    }
}

TerminationSignals::~TerminationSignals() {
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        const ssize_t n = ::write(m_stop, &one, sizeof one);
        (void)n;
        // Joined before the descriptors are closed, because the thread polls and writes them until
        // it returns.
        m_thread.join();
    }
    delete m_notifier;
    for (const int fd : {m_signals, m_stop, m_doc, m_ghi})
        if (fd >= 0) ::close(fd);
}

bool TerminationSignals::received() { return ui::terminationRequested(); }

} // namespace kp
