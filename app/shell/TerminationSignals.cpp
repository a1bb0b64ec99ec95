#include "app/shell/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace kp {

namespace {

int g_tinHieuGhi = -1;
std::atomic<bool> g_daNhan{false};

constexpr int kTinHieu[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void nhanTinHieuKetThuc(int) {
    g_daNhan.store(true); // lock-free: safe in a handler
    const char c = 1;
    const ssize_t n = ::write(g_tinHieuGhi, &c, 1);
    (void)n;
}

} // namespace

TerminationSignals::TerminationSignals() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    m_doc = fds[0];
    g_tinHieuGhi = fds[1];
    m_notifier = new QSocketNotifier(m_doc, QSocketNotifier::Read);
    QObject::connect(m_notifier, &QSocketNotifier::activated, [this] {
        char buf[16];
        while (::read(m_doc, buf, sizeof buf) > 0) {
        }
        QCoreApplication::exit(0);
    });
    struct sigaction sa {};
    sa.sa_handler = nhanTinHieuKetThuc;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (const int s : kTinHieu) sigaction(s, &sa, nullptr);
}

TerminationSignals::~TerminationSignals() {
    for (const int s : kTinHieu) std::signal(s, SIG_DFL);
    delete m_notifier;
    if (m_doc >= 0) {
        ::close(m_doc);
        ::close(g_tinHieuGhi);
        g_tinHieuGhi = -1;
    }
}

bool TerminationSignals::received() { return g_daNhan; }

} // namespace kp
